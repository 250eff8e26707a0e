#pragma once
// Showing only the boxes a frame redrew, where the GL's own swap always sends
// the whole window: Mesa's software EGL on X11 offers no swap with damage,
// and each swap copies the whole back buffer to the window (8 MB at
// 1080 x 1920) though the frame redrew only a blinking outline. Its back
// buffer is plain memory kept across swaps, and its swap is only that copy:
// this copies the redrawn boxes of the back buffer to the window instead.
//
// A blink alternates between two pictures. The boxes of a frame shown this
// way are kept, by the picture the window showed before and the one it shows
// after, so that a change back to a picture shown a moment ago is put on the
// window from the kept pixels, without drawing, reading back or swapping.
// The back buffer then still holds the picture GL drew last: the window
// differs from it in the boxes put since ("behind"), which the next frame
// GL draws shows too.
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
    // buffer, which now holds `picture` (the frame's hash), to the window,
    // with those where the window is ahead of the back buffer. False, having
    // shown nothing, when it cannot: the caller swaps the whole buffer and
    // calls Swapped. `keep`: the boxes are kept for a change back.
    bool Present(const std::vector<PixelBox>& boxes, int drawW, int drawH, uint64_t picture,
                 bool keep);
    // The whole back buffer, which holds `picture`, reached the window.
    void Swapped(uint64_t picture);
    // Puts `picture` on the window from the boxes kept when it last followed
    // the picture the window shows now; false, having done nothing, when
    // none are kept. The GL draws nothing for it.
    bool PutKept(uint64_t picture, int drawW, int drawH);
    // Whether PutKept would put it.
    bool CanPut(uint64_t picture, int drawW, int drawH) const;
    // The window shows another picture than the back buffer holds.
    bool behind() const { return !behind_.empty(); }
    // The boxes where the window differs from the back buffer, added to `boxes`.
    void AddBehind(std::vector<PixelBox>* boxes) const;
    // The back buffer was drawn up to the picture the window shows.
    void CaughtUp() {
        back_ = shown_;
        behind_.clear();
    }
    // Drops the kept boxes; the next frame is drawn by the GL (a resize, an
    // expose, pictures painted again, a lost context), and shows the boxes
    // where the window is ahead of the back buffer too.
    void Forget();
    int64_t framesPut() const { return framesPut_; }
    // The window's pixels as the X server holds them: RGB rows from the top;
    // empty when not ready.
    std::vector<uint8_t> ReadWindow(int width, int height);

  private:
    struct X;
    // The pixels of the boxes the window got going from one picture to another.
    struct Kept {
        uint64_t from = 0, to = 0;
        int drawW = 0, drawH = 0;
        std::vector<PixelBox> boxes;
        std::vector<std::vector<uint32_t>> pixels;  // the window's words, rows from the top
        std::vector<unsigned long> pixmaps;         // the same on the server, once put again
    };
    // Sends bw x bh words to the window or a pixmap at (dx, dy) from the top-left.
    bool PutBox(unsigned long target, int bw, int bh, int dx, int dy, uint32_t* pixels);
    bool KeepOnServer(Kept& k);
    void Recycle(std::vector<std::vector<uint32_t>>* pixels);

    std::unique_ptr<X> x_;
    SDL_Window* window_ = nullptr;
    std::vector<uint8_t> rgba_;
    uint64_t shown_ = 0,
             back_ = 0;  // the pictures on the window and in the back buffer; 0: unknown
    std::vector<PixelBox> behind_;
    std::vector<Kept> kept_;  // the newest last
    std::vector<std::vector<uint32_t>> spare_;
    int64_t framesPut_ = 0;
};

}  // namespace platform::sdl
