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

// An X error while the kept boxes go to the server (no memory for a
// pixmap): caught, where Xlib's own handler would end the program.
int xError = 0;
int CatchXError(Display*, XErrorEvent* e) {
    xError = e->error_code;
    return 0;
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
BoxPresenter::~BoxPresenter() {
    Stop();
}

void BoxPresenter::Stop() {
    Forget();
    behind_.clear();  // the whole swap it is, from now on
    x_.reset();
    window_ = nullptr;
}

bool BoxPresenter::Start([[maybe_unused]] SDL_Window* window) {
    x_.reset();
    Forget();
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

namespace {
#ifdef LS_BOX_PRESENT
// At most this many pictures' boxes are kept, each at most this part of the
// window: a blink's two, not a played game's frames.
constexpr size_t kMostKept = 2;
constexpr long long kKeptShare = 16;
#endif
constexpr size_t kMostSpare = 2;  // words of boxes no longer kept, to be used again
}  // namespace

void BoxPresenter::Forget() {
#ifdef LS_BOX_PRESENT
    if (x_) {
        for (const Kept& k : kept_) {
            for (unsigned long p : k.pixmaps) {
                if (p) XFreePixmap(x_->display, p);
            }
        }
    }
#endif
    kept_.clear();
    spare_.clear();
    spare_.shrink_to_fit();
    // Where the window is ahead of the back buffer it still is: the next
    // frame shows those boxes too.
    shown_ = back_ = 0;
}

void BoxPresenter::Recycle(std::vector<std::vector<uint32_t>>* pixels) {
    for (std::vector<uint32_t>& p : *pixels) {
        if (spare_.size() < kMostSpare) spare_.push_back(std::move(p));
    }
    pixels->clear();
}

void BoxPresenter::Swapped(uint64_t picture) {
    shown_ = back_ = picture;
    behind_.clear();
}

void BoxPresenter::AddBehind(std::vector<PixelBox>* boxes) const {
    boxes->insert(boxes->end(), behind_.begin(), behind_.end());
}

bool BoxPresenter::PutBox([[maybe_unused]] unsigned long target, [[maybe_unused]] int bw,
                          [[maybe_unused]] int bh, [[maybe_unused]] int dx, [[maybe_unused]] int dy,
                          [[maybe_unused]] uint32_t* pixels) {
#ifdef LS_BOX_PRESENT
    X& x = *x_;
    XImage* image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels), static_cast<unsigned>(bw),
                                 static_cast<unsigned>(bh), 32, bw * 4);
    if (!image) return false;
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
    XPutImage(x.display, target, x.gc, image, 0, 0, dx, dy, static_cast<unsigned>(bw),
              static_cast<unsigned>(bh));
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
    return true;
#else
    return false;
#endif
}

bool BoxPresenter::KeepOnServer([[maybe_unused]] Kept& k) {
#ifdef LS_BOX_PRESENT
    // Each box becomes a pixmap of the server's, so that putting it again
    // sends no pixels.
    X& x = *x_;
    XSync(x.display, False);
    xError = 0;
    auto* before = XSetErrorHandler(CatchXError);
    k.pixmaps.assign(k.boxes.size(), 0);
    bool made = true;
    for (size_t i = 0; i < k.boxes.size() && made; ++i) {
        const PixelBox& b = k.boxes[i];
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        k.pixmaps[i] = XCreatePixmap(x.display, x.window, static_cast<unsigned>(bw),
                                     static_cast<unsigned>(bh), static_cast<unsigned>(x.depth));
        made = k.pixmaps[i] && PutBox(k.pixmaps[i], bw, bh, 0, 0, k.pixels[i].data());
        if (!x_) {
            // Stopped (the server cannot take these pixels), the kept boxes with it.
            XSetErrorHandler(before);
            return false;
        }
    }
    XSync(x.display, False);
    XSetErrorHandler(before);
    if (!made || xError) {
        if (xError) {
            // The ids of pixmaps the server could not make are not to be freed.
            k.pixmaps.assign(k.boxes.size(), 0);
        }
        for (unsigned long& p : k.pixmaps) {
            if (p) XFreePixmap(x.display, p);
            p = 0;
        }
        k.pixmaps.clear();
        return false;
    }
    Recycle(&k.pixels);
    return true;
#else
    return false;
#endif
}

bool BoxPresenter::Present([[maybe_unused]] const std::vector<PixelBox>& boxes,
                           [[maybe_unused]] int drawW, [[maybe_unused]] int drawH,
                           [[maybe_unused]] uint64_t picture, [[maybe_unused]] bool keepBoxes) {
#ifdef LS_BOX_PRESENT
    if (!x_ || boxes.empty()) return false;
    // Window units are pixels on X11; a window of another size than the
    // picture (a resize under way) takes the whole swap.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != drawW || h != drawH) return false;
    // Where the window is ahead of the back buffer, the back buffer holds
    // this picture too, drawn or not: it did not change there.
    std::vector<PixelBox> all = boxes;
    AddBehind(&all);
    Kept k;
    k.from = shown_;
    k.to = picture;
    k.drawW = drawW;
    k.drawH = drawH;
    long long area = 0;
    bool keep = keepBoxes && shown_ != 0 && picture != 0 && picture != shown_;
    X& x = *x_;
    for (const PixelBox& raw : all) {
        const PixelBox b{std::max(raw.x0, 0), std::max(raw.y0, 0), std::min(raw.x1, drawW),
                         std::min(raw.y1, drawH)};
        if (b.empty()) continue;
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        area += b.area();
        keep = keep && area * kKeptShare <= static_cast<long long>(drawW) * drawH;
        rgba_.resize(static_cast<size_t>(bw) * bh * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(b.x0, b.y0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
        // GL's rows from the bottom, the window's from the top.
        std::vector<uint32_t> pixels;
        if (keep) {
            // A played game keeps its frames' boxes one after another: the
            // words of those dropped are used again, not allocated afresh.
            if (!spare_.empty()) {
                pixels.swap(spare_.back());
                spare_.pop_back();
            }
            pixels.resize(static_cast<size_t>(bw) * bh);
        } else {
            x.pixels.resize(static_cast<size_t>(bw) * bh);
        }
        uint32_t* words = keep ? pixels.data() : x.pixels.data();
        for (int row = 0; row < bh; ++row) {
            const uint8_t* from = rgba_.data() + static_cast<size_t>(bh - 1 - row) * bw * 4;
            uint32_t* to = words + static_cast<size_t>(row) * bw;
            for (int i = 0; i < bw; ++i, from += 4) {
                to[i] = (uint32_t{from[0]} << x.red) | (uint32_t{from[1]} << x.green) |
                        (uint32_t{from[2]} << x.blue);
            }
        }
        // A failure: the whole swap shows every box.
        if (!PutBox(x.window, bw, bh, b.x0, drawH - b.y1, words)) return false;
        if (keep) {
            k.boxes.push_back(b);
            k.pixels.push_back(std::move(pixels));
        }
    }
    if (area == 0) return false;  // every box lay outside the window
    XFlush(x.display);
    if (!keep) Recycle(&k.pixels);  // grown past the share kept
    if (keep && !k.boxes.empty()) {
        // The newest replaces one kept for the same change, else the oldest.
        auto same = std::find_if(kept_.begin(), kept_.end(),
                                 [&](const Kept& o) { return o.from == k.from && o.to == k.to; });
        auto drop = same != kept_.end()         ? same
                    : kept_.size() >= kMostKept ? kept_.begin()
                                                : kept_.end();
        if (drop != kept_.end()) {
            for (unsigned long p : drop->pixmaps) {
                if (p) XFreePixmap(x.display, p);
            }
            Recycle(&drop->pixels);
            kept_.erase(drop);
        }
        kept_.push_back(std::move(k));
    }
    Swapped(picture);
    return true;
#else
    return false;
#endif
}

bool BoxPresenter::CanPut(uint64_t picture, int drawW, int drawH) const {
    if (!x_ || shown_ == 0 || picture == 0 || picture == shown_) return false;
    return std::any_of(kept_.begin(), kept_.end(), [&](const Kept& o) {
        return o.from == shown_ && o.to == picture && o.drawW == drawW && o.drawH == drawH;
    });
}

bool BoxPresenter::PutKept([[maybe_unused]] uint64_t picture, [[maybe_unused]] int drawW,
                           [[maybe_unused]] int drawH) {
#ifdef LS_BOX_PRESENT
    if (!x_ || shown_ == 0 || picture == 0 || picture == shown_) return false;
    auto k = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& o) {
        return o.from == shown_ && o.to == picture && o.drawW == drawW && o.drawH == drawH;
    });
    if (k == kept_.end()) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != drawW || h != drawH) return false;
    // Put the first time it comes back, the boxes then stay on the server.
    if (k->pixmaps.empty() && !KeepOnServer(*k)) {
        if (!x_) return false;
        kept_.erase(k);
        return false;
    }
    X& x = *x_;
    for (size_t i = 0; i < k->boxes.size(); ++i) {
        const PixelBox& b = k->boxes[i];
        XCopyArea(x.display, k->pixmaps[i], x.window, x.gc, 0, 0,
                  static_cast<unsigned>(b.x1 - b.x0), static_cast<unsigned>(b.y1 - b.y0), b.x0,
                  drawH - b.y1);
    }
    XFlush(x.display);
    shown_ = picture;
    if (shown_ == back_) {
        // Back where the back buffer is: the boxes put made the window whole again.
        behind_.clear();
    } else {
        behind_.insert(behind_.end(), k->boxes.begin(), k->boxes.end());
    }
    ++framesPut_;
    return true;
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
