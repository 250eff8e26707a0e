// The pictures of the statistics page, the continue mark of a level cell, the
// keyboard focus and the stars a win earns.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "art/palette.h"

namespace art {
namespace {

// A five-pointed star, point up, centred on (cx, cy): `outer` the points'
// radius, the notches at 0.45 of it. Each pixel is covered by 4 x 4 samples.
void FillStar(Image& img, float cx, float cy, float outer, const Rgba& top, const Rgba& bottom) {
    Vec2 p[10];
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : outer * 0.45f;
        const float a = 3.14159265f * (i / 5.0f) - 3.14159265f * 0.5f;
        p[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    auto inside = [&p](float x, float y) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        }
        return in;
    };
    const int x0 = std::max(0, static_cast<int>(cx - outer) - 1);
    const int x1 = std::min(img.width() - 1, static_cast<int>(cx + outer) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - outer) - 1);
    const int y1 = std::min(img.height() - 1, static_cast<int>(cy + outer) + 1);
    for (int y = y0; y <= y1; ++y) {
        const Rgba c =
            Mix(top, bottom, std::clamp((y - (cy - outer)) / (2.0f * outer), 0.0f, 1.0f));
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            }
            if (hits > 0) img.Blend(x, y, c, hits / 16.0f);
        }
    }
}

}  // namespace

Image Art::FeaturePicture(const std::string& name, int w, int h) {
    if (name == "ui/stats") {
        // Three rising bars on a round wooden button.
        Image img = Button(w, h, true, kWoodTop, kWoodBottom);
        const float s = std::min(w, h);
        const float base = h * 0.68f, barW = s * 0.13f, gap = s * 0.05f;
        const float heights[3] = {0.18f, 0.30f, 0.42f};
        const float x0 = w * 0.5f - 1.5f * barW - gap;
        for (int i = 0; i < 3; ++i) {
            const float x = x0 + i * (barW + gap), bh = s * heights[i];
            img.RoundRect(x + 2, base - bh + 3, barW, bh, barW * 0.2f, RgbaHex(0x2A1606, 0.6f));
            img.RoundRectGradient(x, base - bh, barW, bh, barW * 0.2f, kGoldLight, kGoldDark);
        }
        img.Line(w * 0.5f - 1.9f * barW - gap, base + 2, w * 0.5f + 1.9f * barW + gap, base + 2,
                 std::max(2.0f, s * 0.025f), kCream);
        return img;
    }
    if (name == "ui/star") {
        // Gold, with a dark rim and a soft shadow; a lighter star inside for the shine.
        Image img(w, h);
        const float s = std::min(w, h), cx = w * 0.5f, cy = h * 0.53f, r = s * 0.46f;
        FillStar(img, cx + s * 0.02f, cy + s * 0.03f, r, RgbaHex(0x000000, 0.35f),
                 RgbaHex(0x000000, 0.35f));
        FillStar(img, cx, cy, r, kOutline, kOutline);
        FillStar(img, cx, cy, r - s * 0.06f, kGoldLight, kGoldDark);
        FillStar(img, cx, cy - s * 0.04f, r * 0.42f, RgbaHex(0xFFF6C8, 0.6f),
                 RgbaHex(0xFFE58A, 0.0f));
        return img;
    }
    if (name == "ui/bar") {
        // White to light grey, rounded at the top, with a shine down its left.
        Image img(w, h);
        const float r = std::min(w, h) * 0.25f;
        img.RoundRectGradient(0, 0, w, h + r, r, RgbaHex(0xFFFFFF), RgbaHex(0xC8C8C8));
        img.RoundRect(w * 0.15f, r * 0.5f, w * 0.2f, h - r, w * 0.1f, RgbaHex(0xFFFFFF, 0.35f));
        return img;
    }
    if (name == "ui/continue") {
        // A gold ribbon with a play triangle and "CONTINUE".
        Image img(w, h);
        const float r = h * 0.45f;
        img.SoftRoundRect(2, h * 0.12f, w - 4.0f, h * 0.86f, r, h * 0.1f, RgbaHex(0x000000, 0.45f));
        img.RoundRect(1, 1, w - 2.0f, h - 4.0f, r, kOutline);
        img.RoundRectGradient(h * 0.06f, h * 0.06f, w - h * 0.12f, h - 4.0f - h * 0.1f, r * 0.9f,
                              RgbaHex(0x56D67A), RgbaHex(0x1E7A3C));
        const float cy = (h - 4.0f) * 0.5f, t = h * 0.24f, tx = h * 0.42f;
        img.Triangle({tx, cy - t}, {tx, cy + t}, {tx + t * 1.6f, cy}, kCream);
        Mask m = TrimMask(Glyph("CONTINUE", FontKind::SansBold, static_cast<int>(h * 0.5f)));
        const float room = w - (tx + t * 2.2f) - h * 0.3f;
        if (m.width > room) {
            m = TrimMask(
                Glyph("CONTINUE", FontKind::SansBold, static_cast<int>(h * 0.5f * room / m.width)));
        }
        const float x = tx + t * 2.2f + (room - m.width) * 0.5f, y = cy - m.height * 0.5f;
        img.DrawMask(m, x + 1, y + 2, RgbaHex(0x000000, 0.5f));
        img.DrawMask(m, x, y, kCream);
        return img;
    }
    if (name == "ui/focus") {
        // A glowing gold frame; the middle stays clear.
        Image img(w, h);
        const float s = std::min(w, h), pad = s * 0.06f, r = s * 0.12f;
        for (int i = 0; i < 4; ++i) {
            const float g = pad * (1.0f - i * 0.25f);
            img.RoundRectStroke(g, g, w - 2 * g, h - 2 * g, r, s * 0.03f,
                                RgbaHex(0xFFD54A, 0.18f + 0.07f * i));
        }
        img.RoundRectStroke(pad, pad, w - 2 * pad, h - 2 * pad, r, s * 0.05f, kGoldLight);
        img.RoundRectStroke(pad + s * 0.03f, pad + s * 0.03f, w - 2 * pad - s * 0.06f,
                            h - 2 * pad - s * 0.06f, r * 0.8f, s * 0.012f, RgbaHex(0xFFFFFF, 0.8f));
        return img;
    }
    return Image();
}

}  // namespace art
