#pragma once
// Showing only the boxes a frame redrew, where the GL's own swap always sends
// the whole window: Mesa's software EGL on X11 offers no swap with damage,
// and each swap copies the whole back buffer to the window (8 MB at
// 1080 x 1920) though the frame redrew only a blinking outline. Its back
// buffer is plain memory kept across swaps, and its swap is only that copy:
// this copies the redrawn boxes of the back buffer to the window instead.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/gl.h"

namespace platform::sdl {

class BoxPresenter {
  public:
    BoxPresenter();
    ~BoxPresenter();
    BoxPresenter(const BoxPresenter&) = delete;
    BoxPresenter& operator=(const BoxPresenter&) = delete;
    // With the window's GL context current: true when the window is an X11
    // one drawn by a software GL through EGL, in 24-bit true colour. Never
    // on a GPU, whose swap the window's pixels come from.
    bool Start(SDL_Window* window);
    bool ready() const { return x_ != nullptr; }
    void Stop();
    // Copies the boxes (drawable pixels from the bottom-left) of the back
    // buffer to the window. False, having shown nothing, when it cannot: the
    // caller swaps the whole buffer.
    bool Present(const std::vector<PixelBox>& boxes, int drawW, int drawH);
    // The window's pixels as the X server holds them: RGB rows from the top;
    // empty when not ready.
    std::vector<uint8_t> ReadWindow(int width, int height);

  private:
    struct X;
    std::unique_ptr<X> x_;
    SDL_Window* window_ = nullptr;
    std::vector<uint8_t> rgba_;
};

}  // namespace platform::sdl
