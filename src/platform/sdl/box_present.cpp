#include "platform/sdl/box_present.h"

#include <algorithm>
#include <cstring>

#if defined(LS_X11) && !defined(__EMSCRIPTEN__)
#include <EGL/egl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define LS_BOX_PRESENT 1
#endif

namespace platform::sdl {

#ifdef LS_BOX_PRESENT
namespace {

// The place of an 8-bit channel in a pixel; -1 when the mask is not one.
int ChannelShift(unsigned long mask) {
    for (int s = 0; s + 8 <= 32; ++s) {
        if ((mask >> s) == 0xffUL) return s;
    }
    return -1;
}

bool SoftwareRenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r &&
           (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"));
}

}  // namespace

struct BoxPresenter::X {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int red = 0, green = 0, blue = 0;  // the channels' shifts
    std::vector<uint32_t> pixels;
    ~X() {
        if (gc) XFreeGC(display, gc);
    }
};
#else
struct BoxPresenter::X {};
#endif

BoxPresenter::BoxPresenter() = default;
BoxPresenter::~BoxPresenter() = default;

void BoxPresenter::Stop() {
    x_.reset();
    window_ = nullptr;
}

bool BoxPresenter::Start([[maybe_unused]] SDL_Window* window) {
    x_.reset();
#ifdef LS_BOX_PRESENT
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT || !SoftwareRenderer()) return false;
    auto x = std::make_unique<X>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    XWindowAttributes a;
    if (!XGetWindowAttributes(x->display, x->window, &a) || !a.visual || a.depth != 24 ||
        a.visual->c_class != TrueColor)
        return false;
    x->visual = a.visual;
    x->depth = a.depth;
    x->red = ChannelShift(a.visual->red_mask);
    x->green = ChannelShift(a.visual->green_mask);
    x->blue = ChannelShift(a.visual->blue_mask);
    if (x->red < 0 || x->green < 0 || x->blue < 0) return false;
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (!x->gc) return false;
    x_ = std::move(x);
    window_ = window;
    return true;
#else
    return false;
#endif
}

bool BoxPresenter::Present([[maybe_unused]] const std::vector<PixelBox>& boxes,
                           [[maybe_unused]] int drawW, [[maybe_unused]] int drawH) {
#ifdef LS_BOX_PRESENT
    if (!x_ || boxes.empty()) return false;
    // Window units are pixels on X11; a window of another size than the
    // picture (a resize under way) takes the whole swap.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != drawW || h != drawH) return false;
    X& x = *x_;
    bool shown = false;
    for (const PixelBox& raw : boxes) {
        const PixelBox b{std::max(raw.x0, 0), std::max(raw.y0, 0), std::min(raw.x1, drawW),
                         std::min(raw.y1, drawH)};
        if (b.empty()) continue;
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        rgba_.resize(static_cast<size_t>(bw) * bh * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(b.x0, b.y0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
        // GL's rows from the bottom, the window's from the top.
        x.pixels.resize(static_cast<size_t>(bw) * bh);
        for (int row = 0; row < bh; ++row) {
            const uint8_t* from = rgba_.data() + static_cast<size_t>(bh - 1 - row) * bw * 4;
            uint32_t* to = x.pixels.data() + static_cast<size_t>(row) * bw;
            for (int i = 0; i < bw; ++i, from += 4) {
                to[i] = (uint32_t{from[0]} << x.red) | (uint32_t{from[1]} << x.green) |
                        (uint32_t{from[2]} << x.blue);
            }
        }
        XImage* image =
            XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                         reinterpret_cast<char*>(x.pixels.data()), static_cast<unsigned>(bw),
                         static_cast<unsigned>(bh), 32, bw * 4);
        if (!image) return false;  // the whole swap shows every box
        if (image->bits_per_pixel != 32) {
            // The server packs this depth otherwise: the whole swap it is, from now on.
            image->data = nullptr;
            XDestroyImage(image);
            Stop();
            return false;
        }
        // The pixels are this machine's words: Xlib turns them into the
        // server's order.
        const uint32_t one = 1;
        uint8_t first = 0;
        std::memcpy(&first, &one, 1);
        image->byte_order = first ? LSBFirst : MSBFirst;
        XPutImage(x.display, x.window, x.gc, image, 0, 0, b.x0, drawH - b.y1,
                  static_cast<unsigned>(bw), static_cast<unsigned>(bh));
        image->data = nullptr;  // ours, not Xlib's to free
        XDestroyImage(image);
        shown = true;
    }
    if (shown) XFlush(x.display);
    return shown;
#else
    return false;
#endif
}

std::vector<uint8_t> BoxPresenter::ReadWindow([[maybe_unused]] int width,
                                              [[maybe_unused]] int height) {
    std::vector<uint8_t> rgb;
#ifdef LS_BOX_PRESENT
    if (!x_ || width <= 0 || height <= 0) return rgb;
    X& x = *x_;
    XSync(x.display, False);
    XImage* image = XGetImage(x.display, x.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return rgb;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    uint8_t* to = rgb.data();
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; ++i, to += 3) {
            const unsigned long p = XGetPixel(image, i, y);
            to[0] = static_cast<uint8_t>(p >> x.red);
            to[1] = static_cast<uint8_t>(p >> x.green);
            to[2] = static_cast<uint8_t>(p >> x.blue);
        }
    }
    XDestroyImage(image);
#endif
    return rgb;
}

}  // namespace platform::sdl
