#include "art/cell_marks.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"

namespace art {
namespace {

using platform::Vec2;
using platform::sdl::Image;
using platform::sdl::Rgba;
using platform::sdl::RgbaHex;

// A five-pointed star, point up, filled as ten triangles about its middle.
void Star(Image& img, float cx, float cy, float outer, const Rgba& c) {
    const float inner = outer * 0.45f;
    Vec2 p[10];
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + i * 0.6283185f;
        const float r = i % 2 == 0 ? outer : inner;
        p[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    for (int i = 0; i < 10; ++i) img.Triangle({cx, cy}, p[i], p[(i + 1) % 10], c);
}

Image StarPicture(int w, int h, bool won) {
    Image img(w, h);
    const float s = std::min(w, h), cx = w * 0.5f, cy = h * 0.53f, r = s * 0.47f;
    Star(img, cx + s * 0.02f, cy + s * 0.04f, r, RgbaHex(0x000000, 0.45f));  // shadow
    Star(img, cx, cy, r, kOutline);
    if (won) {
        Star(img, cx, cy, r * 0.8f, kGoldDark);
        Star(img, cx, cy - s * 0.03f, r * 0.62f, kGoldLight);
    } else {
        // Still to win: a dark star with a faint rim, clearly not gold.
        Star(img, cx, cy, r * 0.8f, RgbaHex(0x8A8A7A));
        Star(img, cx, cy, r * 0.62f, RgbaHex(0x2E3A33));
    }
    return img;
}

}  // namespace

Image CellMarkPicture(const std::string& name, int w, int h) {
    if (name == "ui/cell_star") return StarPicture(w, h, true);
    if (name == "ui/cell_star_empty") return StarPicture(w, h, false);
    if (name == "ui/cell_records") {
        // A darker band across the foot of the cell with three small bars at
        // its right: the level's records, a tap away from its statistics.
        Image img(w, h);
        const float r = std::min(w, h) * 0.14f;
        img.RoundRect(0, 0, w, h, r, RgbaHex(0x000000, 0.32f));
        img.RoundRectStroke(1, 1, w - 2.0f, h - 2.0f, r, std::max(2.0f, h * 0.02f),
                            RgbaHex(0xFFE58A, 0.55f));
        const float s = h * 0.34f, barW = s * 0.26f, gap = s * 0.1f;
        const float base = h * 0.86f, x0 = w - s * 1.25f;
        const float heights[3] = {0.4f, 0.7f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            const float x = x0 + i * (barW + gap), bh = s * heights[i];
            img.RoundRectGradient(x, base - bh, barW, bh, barW * 0.25f, kGoldLight, kGoldDark);
        }
        return img;
    }
    if (name == "ui/cell_resume") {
        // A green tag with a light rim, lifted off the cell by its shadow;
        // the word is drawn over it.
        Image img(w, h);
        const float r = h * 0.28f, inset = h * 0.05f, body = h * 0.84f;
        img.SoftRoundRect(0, h * 0.1f, w, h * 0.9f, r, h * 0.12f, RgbaHex(0x000000, 0.4f));
        img.RoundRectGradient(inset, h * 0.04f, w - 2 * inset, body, r * 0.92f, RgbaHex(0x3FC56A),
                              RgbaHex(0x17693A));
        img.RoundRectStroke(inset, h * 0.04f, w - 2 * inset, body, r * 0.92f,
                            std::max(1.5f, h * 0.05f), RgbaHex(0xE8F7D0, 0.8f));
        return img;
    }
    return Image();
}

}  // namespace art
