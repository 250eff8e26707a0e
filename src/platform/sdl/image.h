#pragma once
// A picture in memory while the art paints it: premultiplied RGBA, 8 bits a
// channel, row 0 at the top. Shapes are filled from signed distances, so every
// edge is antialiased; text comes in as alpha masks from the text module.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform::sdl {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
};
constexpr Rgba RgbaHex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Rgba Mix(const Rgba& a, const Rgba& b, float t);

// An 8-bit coverage mask (text from SDL_ttf), row 0 at the top.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class Image {
  public:
    Image() = default;
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    bool empty() const { return pixels_.empty(); }

    // Paints colour `c` over the pixel with coverage 0..1.
    void Blend(int x, int y, const Rgba& c, float coverage);
    Rgba Pixel(int x, int y) const;  // straight colour

    // --- shapes; coordinates in pixels, fractional allowed
    void Fill(const Rgba& c);
    void RoundRect(float x, float y, float w, float h, float radius, const Rgba& c);
    // A rounded rectangle painted with a vertical gradient from top to bottom.
    void RoundRectGradient(float x, float y, float w, float h, float radius, const Rgba& top,
                           const Rgba& bottom);
    void RoundRectStroke(float x, float y, float w, float h, float radius, float width,
                         const Rgba& c);
    // Soft (blurred) rounded rectangle: the edge fades over `blur` pixels.
    void SoftRoundRect(float x, float y, float w, float h, float radius, float blur, const Rgba& c);
    void Circle(float cx, float cy, float r, const Rgba& c);
    void Ring(float cx, float cy, float r, float width, const Rgba& c);
    // An arc of a ring between two angles (radians, 0 = +x, y downwards).
    void Arc(float cx, float cy, float r, float width, float a0, float a1, const Rgba& c);
    void Line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Rgba& color);
    // A radial glow: full colour at the centre, fading to nothing at r.
    void Glow(float cx, float cy, float r, const Rgba& c, float falloff = 2.0f);

    // Paints a mask at (x, y) in colour c; rotated by 180 degrees when `flip`.
    void DrawMask(const Mask& m, float x, float y, const Rgba& c, bool flip = false);
    // Paints a mask scaled to fit the box (w, h), centred.
    void DrawMaskFit(const Mask& m, float x, float y, float w, float h, const Rgba& c);
    // Copies another image over this one at (x, y) with "over" blending.
    void Draw(const Image& src, int x, int y);
    // Multiplies the image by a coverage: pixels outside the rounded rectangle go.
    void ClipRoundRect(float x, float y, float w, float h, float radius);

    // Box-filtered copy at a smaller size.
    Image Downscaled(int width, int height) const;

  private:
    template <typename Sd, typename Col>
    void Shape(float x0, float y0, float x1, float y1, Sd sd, Col col);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Signed distance from a point to a rounded rectangle (negative inside).
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float radius);

}  // namespace platform::sdl
