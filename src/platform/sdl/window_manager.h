#pragma once
// What the desktop's window manager does for the window.
#include <SDL.h>

namespace platform::sdl {

// Whether asking for full screen (SDL_WINDOW_FULLSCREEN_DESKTOP) gives one.
// On an X server with no window manager, or one without the EWMH full-screen
// state, nothing answers the request: SDL reports the desktop's size while
// the window keeps its own. Elsewhere (Wayland, the offscreen driver, a
// browser) the answer is yes.
bool WindowManagerGivesFullscreen(SDL_Window* window);

}  // namespace platform::sdl
