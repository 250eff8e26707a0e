#include "platform/sdl/window_manager.h"

#ifdef LS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#endif

namespace platform::sdl {

#ifdef LS_X11
namespace {

bool xError = false;

int NoteXError(Display*, XErrorEvent*) {
    xError = true;
    return 0;
}

// The window named by a window-typed property; 0 when there is none, or the
// property names a window that is gone.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        std::memcpy(&found, data, sizeof found);
    }
    if (data) XFree(data);
    return found;
}

bool ListsAtom(Display* display, Window window, Atom property, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace
#endif

bool WindowManagerGivesFullscreen([[maybe_unused]] SDL_Window* window) {
#ifdef LS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Window root = DefaultRootWindow(display);
    // A running EWMH window manager names its check window on the root, and
    // the check window names itself; a name left behind by one that has
    // gone leads to no window (an X error, caught here).
    XSync(display, False);
    xError = false;
    const auto previous = XSetErrorHandler(NoteXError);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window manager = WindowProperty(display, root, check);
    bool gives = manager && WindowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (xError) gives = false;
    return gives && ListsAtom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                              XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
#else
    return true;
#endif
}

}  // namespace platform::sdl
