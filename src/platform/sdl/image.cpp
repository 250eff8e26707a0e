/*
 * Draws antialiased shapes, glows, masks and other images in software into one buffer of 8-bit
 * RGBA pixels, rows in order of rising y. The buffer holds premultiplied colour, while the colours
 * passed in are straight. Most outlines are given as a signed distance, negative inside, which
 * Shape turns into coverage per pixel and hands to Blend; soft shapes and masks work out their own
 * coverage and call Blend directly. Each call composites over what is already there, so the order
 * of calls is the stacking order, and ClipRoundRect cuts only what was drawn before it.
 */
#include "platform/sdl/image.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

// Interpolates the straight components, alpha included. t is not clamped here, so callers keep it
// within 0 to 1.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The buffer starts as zeros, which is transparent. The width is widened to size_t first so that
// the product is not computed in int.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

// Source-over for one pixel: the straight colour is premultiplied by alpha times coverage, then
// added to what remains of the old pixel. White at coverage 0.5 over opaque black gives 128, 128,
// 128, 255. Pixels off the image are dropped here, so callers such as DrawMask need no clipping of
// their own.
void Image::Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    const float a = std::min(1.0f, c.a * coverage);
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1.0f - a;
    const float src[4] = {c.r * a, c.g * a, c.b * a, a};
    for (int i = 0; i < 4; ++i) {
        const float v = src[i] * 255.0f + p[i] * keep;
        // Adding 0.5 rounds to nearest; the cap keeps a full channel from passing 255 and going
        // out of range in the cast.
        p[i] = static_cast<uint8_t>(std::min(255.0f, v + 0.5f));
    }
}

// Gives the straight colour back by dividing out the alpha. There is no bounds check, so x and y
// must lie inside the image.
Rgba Image::Pixel(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float a = p[3] / 255.0f;
    // A transparent pixel has no colour to recover, and the division below would be by zero.
    if (a <= 0.0f) return {0, 0, 0, 0};
    return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
}

// Replaces the pixels, alpha too, instead of blending. Components must be within 0 to 1, since
// nothing clamps them before the cast.
void Image::Fill(const Rgba& c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * c.a * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(c.g * c.a * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(c.b * c.a * 255.0f + 0.5f);
            p[3] = static_cast<uint8_t>(c.a * 255.0f + 0.5f);
        }
    }
}

// Rasterises any outline: sd gives the signed distance in pixels at a point, col the straight
// colour there. The box passed in only limits the pixels visited, so it must enclose the whole
// outline, strokes included; a part outside it would be cut off.
template <typename Sd, typename Col>
void Image::Shape(float x0, float y0, float x1, float y1, Sd sd, Col col) {
    // One extra pixel on each side keeps the antialiased rim, and clamping to the image leaves an
    // empty loop for shapes wholly outside it.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The edge ramp is one pixel wide: a centre on the outline gets 0.5, half a pixel
            // inside gets 1, half a pixel outside gets 0.
            const float cov = std::clamp(0.5f - sd(px, py), 0.0f, 1.0f);
            if (cov > 0.0f) Blend(x, y, col(px, py), cov);
        }
    }
}

// Signed distance to a rounded rectangle, found by shrinking it by the radius, measuring to that
// inner box and subtracting the radius. For a 10 by 10 box at the origin with radius 2, the point
// (11, 5) gives qx = 3, qy = -3 and so 3 + 0 - 2 = 1 outside; the centre gives 0 - 3 - 2 = -5.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
    // A radius above half the shorter side would make the inner box negative, so it is limited to
    // a pill shape.
    radius = std::min(radius, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - radius);
    const float qy = std::fabs(py - cy) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Image::RoundRect(float x, float y, float w, float h, float radius, const Rgba& c) {
    Shape(
        x, y, x + w, y + h,
        [&](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); },
        [&](float, float) { return c; });
}

void Image::RoundRectGradient(float x, float y, float w, float h, float radius, const Rgba& top,
                              const Rgba& bottom) {
    // The clamp in the colour matters on the rim: a pixel centre may lie just above y or below y +
    // h and still have coverage.
    Shape(
        x, y, x + w, y + h,
        [&](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); },
        [&](float, float py) { return Mix(top, bottom, std::clamp((py - y) / h, 0.0f, 1.0f)); });
}

// The absolute distance turns the filled shape into a band centred on its outline: a width of 4
// reaches 2 pixels inward and 2 outward, hence the enlarged box.
void Image::RoundRectStroke(float x, float y, float w, float h, float radius, float width,
                            const Rgba& c) {
    Shape(
        x - width, y - width, x + w + width, y + h + width,
        [&](float px, float py) {
            return std::fabs(RoundRectDistance(px, py, x, y, w, h, radius)) - width * 0.5f;
        },
        [&](float, float) { return c; });
}

// A rounded rectangle with a blurred edge, computed from distance alone. The fade spans blur
// pixels centred on the outline, so with blur 8 it is full 4 pixels inside and gone 4 pixels
// outside.
void Image::SoftRoundRect(float x, float y, float w, float h, float radius, float blur,
                          const Rgba& c) {
    const int ix0 = std::max(0, static_cast<int>(x - blur) - 1);
    const int iy0 = std::max(0, static_cast<int>(y - blur) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(x + w + blur) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(y + h + blur) + 1);
    for (int py = iy0; py <= iy1; ++py) {
        for (int px = ix0; px <= ix1; ++px) {
            const float d = RoundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            // The lower limit on blur avoids a division by zero and leaves a nearly hard edge.
            float t = std::clamp(0.5f - d / std::max(blur, 0.01f), 0.0f, 1.0f);
            // Smoothstep, so the fade has no visible crease where it starts and ends; 0.25 becomes
            // about 0.16.
            t = t * t * (3.0f - 2.0f * t);
            if (t > 0.0f) Blend(px, py, c, t);
        }
    }
}

void Image::Circle(float cx, float cy, float r, const Rgba& c) {
    Shape(
        cx - r, cy - r, cx + r, cy + r,
        [&](float px, float py) { return std::hypot(px - cx, py - cy) - r; },
        [&](float, float) { return c; });
}

void Image::Ring(float cx, float cy, float r, float width, const Rgba& c) {
    Shape(
        cx - r - width, cy - r - width, cx + r + width, cy + r + width,
        [&](float px, float py) {
            return std::fabs(std::hypot(px - cx, py - cy) - r) - width * 0.5f;
        },
        [&](float, float) { return c; });
}

// Angles are in radians and a1 must not be below a0: a negative half would match no angle and
// leave just the two end caps.
void Image::Arc(float cx, float cy, float r, float width, float a0, float a1, const Rgba& c) {
    const Vec2 p0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
    const Vec2 p1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    const float mid = (a0 + a1) * 0.5f, half = (a1 - a0) * 0.5f;
    Shape(
        cx - r - width, cy - r - width, cx + r + width, cy + r + width,
        [&](float px, float py) {
            // The angle is measured from the arc's middle and wrapped to within half a turn, so
            // arcs across the atan2 seam work. For 3.0 to 4.0 the middle is 3.5; a pixel at -2.8
            // gives -6.3, wrapped to about -0.02, which is inside.
            float ang = std::atan2(py - cy, px - cx) - mid;
            while (ang > 3.14159265f) ang -= 6.2831853f;
            while (ang < -3.14159265f) ang += 6.2831853f;
            if (std::fabs(ang) <= half) {
                return std::fabs(std::hypot(px - cx, py - cy) - r) - width * 0.5f;
            }
            // Round caps at the ends.
            const float d0 = std::hypot(px - p0.x, py - p0.y),
                        d1 = std::hypot(px - p1.x, py - p1.y);
            return std::min(d0, d1) - width * 0.5f;
        },
        [&](float, float) { return c; });
}

void Image::Line(float x0, float y0, float x1, float y1, float width, const Rgba& c) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor keeps a line of zero length from dividing by zero; it comes out as a round dot.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    Shape(
        std::min(x0, x1) - width, std::min(y0, y1) - width, std::max(x0, x1) + width,
        std::max(y0, y1) + width,
        [&](float px, float py) {
            // The nearest point on the segment, as a fraction of its length. Clamping it makes
            // distances beyond the ends run to the end points, which gives round caps.
            const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
            return std::hypot(px - (x0 + dx * t), py - (y0 + dy * t)) - width * 0.5f;
        },
        [&](float, float) { return c; });
}

void Image::Triangle(Vec2 a, Vec2 b, Vec2 c, const Rgba& color) {
    // Signed distance to a convex polygon: the largest edge distance.
    const Vec2 pts[3] = {a, b, c};
    // Twice the signed area; its sign tells the winding, so the corners may come in either order.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const float sign = area > 0 ? 1.0f : -1.0f;
    Shape(
        std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
        std::max({a.y, b.y, c.y}),
        [&](float px, float py) {
            float d = -1e9f;
            for (int i = 0; i < 3; ++i) {
                const Vec2 p = pts[i], q = pts[(i + 1) % 3];
                const Vec2 e = q - p;
                const float len = std::max(std::hypot(e.x, e.y), 1e-6f);
                // Negative on the inner side of this edge. For (0,0), (4,0), (0,4) the point (1,1)
                // gives -1, -1.41 and -1, so the largest, -1, is its depth inside.
                const float dist = -sign * (e.x * (py - p.y) - e.y * (px - p.x)) / len;
                d = std::max(d, dist);
            }
            return d;
        },
        [&](float, float) { return color; });
}

void Image::Glow(float cx, float cy, float r, const Rgba& c, float falloff) {
    const int ix0 = std::max(0, static_cast<int>(cx - r)),
              iy0 = std::max(0, static_cast<int>(cy - r));
    const int ix1 = std::min(width_ - 1, static_cast<int>(cx + r) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(cy + r) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Beyond the radius the base of the power would be negative.
            if (d >= 1.0f) continue;
            // A higher falloff gathers the light at the centre: halfway out, 1 gives 0.5 and 2
            // gives 0.25.
            Blend(x, y, c, std::pow(1.0f - d, falloff));
        }
    }
}

// The position is rounded to whole pixels, so mask values are used unresampled. flip mirrors both
// axes, which is a half turn.
void Image::DrawMask(const Mask& m, float x, float y, const Rgba& c, bool flip) {
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    for (int j = 0; j < m.height; ++j) {
        for (int i = 0; i < m.width; ++i) {
            const uint8_t a = flip ? m.at(m.width - 1 - i, m.height - 1 - j) : m.at(i, j);
            if (a) Blend(ox + i, oy + j, c, a / 255.0f);
        }
    }
}

void Image::DrawMaskFit(const Mask& m, float x, float y, float w, float h, const Rgba& c) {
    if (m.width == 0 || m.height == 0) return;
    // The smaller ratio keeps the proportions and the rest is split evenly: a 10 by 20 mask in a
    // 40 by 40 box is scaled by 2 to 20 by 40, with 10 pixels free at left and right.
    const float s = std::min(w / m.width, h / m.height);
    const float dw = m.width * s, dh = m.height * s;
    const float ox = x + (w - dw) * 0.5f, oy = y + (h - dh) * 0.5f;
    // Each target pixel averages the mask under it (box filter, 2x2 samples).
    for (int py = static_cast<int>(oy); py < static_cast<int>(std::ceil(oy + dh)); ++py) {
        for (int px = static_cast<int>(ox); px < static_cast<int>(std::ceil(ox + dw)); ++px) {
            float sum = 0.0f;
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    const float mx = (px + 0.25f + 0.5f * sx - ox) / s;
                    const float my = (py + 0.25f + 0.5f * sy - oy) / s;
                    const int ix = static_cast<int>(mx), iy = static_cast<int>(my);
                    if (ix >= 0 && iy >= 0 && ix < m.width && iy < m.height) sum += m.at(ix, iy);
                }
            }
            // Always divided by four samples, so those that fell outside the mask count as empty
            // and soften the border.
            if (sum > 0.0f) Blend(px, py, c, sum / (4.0f * 255.0f));
        }
    }
}

// Source-over of another image at its own size. Its pixels are already premultiplied, so they are
// added as they are and only the destination is scaled.
void Image::Draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            const int dx = x + i, dy = y + j;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const uint8_t* s = src.data() + (static_cast<size_t>(j) * src.width() + i) * 4;
            if (s[3] == 0) continue;
            uint8_t* d = &pixels_[(static_cast<size_t>(dy) * width_ + dx) * 4];
            const float keep = 1.0f - s[3] / 255.0f;
            for (int k = 0; k < 4; ++k)
                d[k] = static_cast<uint8_t>(std::min(255.0f, s[k] + d[k] * keep + 0.5f));
        }
    }
}

// Visits the whole image, since everything outside the rectangle has to be erased. Scaling all
// four channels alike keeps the pixels premultiplied.
void Image::ClipRoundRect(float x, float y, float w, float h, float radius) {
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            const float cov = std::clamp(
                0.5f - RoundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius), 0.0f, 1.0f);
            if (cov >= 1.0f) continue;
            uint8_t* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(p[k] * cov);
        }
    }
}

// Averages the block of source pixels under each target pixel. Going from 5 wide to 2, the blocks
// are columns 0 to 1 and 2 to 4. Averaging premultiplied values keeps transparent pixels from
// tinting the edges.
Image Image::Downscaled(int width, int height) const {
    Image out(width, height);
    const float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int j = y0; j < y1 && j < height_; ++j) {
                for (int i = x0; i < x1 && i < width_; ++i) {
                    const uint8_t* p = &pixels_[(static_cast<size_t>(j) * width_ + i) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                    ++n;
                }
            }
            uint8_t* d = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(acc[k] / std::max(n, 1) + 0.5f);
        }
    }
    return out;
}

}  // namespace platform::sdl
