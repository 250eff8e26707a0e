// The pictures of the screens: felt, effects, pop-ups, titles, help, splash,
// buttons, panels, level cells, padlock and icons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/art.h"
#include "art/cell_marks.h"
#include "art/palette.h"

namespace art {
namespace {

// Paints the screens' pictures in code at the size asked for. MakePicture is the way in by name:
// it offers the name to FeaturePicture and CellMarkPicture, then compares exact names, then looks
// for words in the part after the last slash, and returns an empty Image when nothing fits. The
// painters build on one another: Icon draws its glyph on a Button, lettering goes through
// DrawMaskStyled, and Splash and Help place cards from MakeFace with DrawRotated. Layers are
// painted from back to front, so the order of the calls decides what covers what.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}
// Gives the same value from 0 to 1 for the same x, y and seed, so a picture comes out alike on any
// run. The unsigned constants turn the products into unsigned arithmetic, which may wrap; the low
// 16 bits of the hash make the result.
float Noise01(int x, int y, uint32_t seed) {
    return (Hash(x * 73856093u ^ y * 19349663u ^ seed) & 0xFFFF) / 65535.0f;
}

bool Contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

}  // namespace

// Paints the outline first and the letters over it, so the outline also lies beneath them. It
// reaches up to ceil(outline) pixels beyond the mask, and the caller's picture needs that much
// room around the text. The position is rounded to whole pixels, which keeps the mask's own soft
// edges as they were rendered.
void DrawMaskStyled(Image& img, const Mask& m, float x, float y, const Rgba& top,
                    const Rgba& bottom, float outline, const Rgba& outlineColor) {
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    if (outline > 0.0f) {
        // A round outline: the mask's coverage spread by a disc.
        const int r = static_cast<int>(std::ceil(outline));
        // Starts r pixels outside the mask on all sides, since the spread coverage lands there
        // too.
        for (int j = -r; j < m.height + r; ++j) {
            for (int i = -r; i < m.width + r; ++i) {
                int best = 0;
                // Coverage cannot exceed 255, so no further rows are searched once a pixel is
                // full. This matters because the search visits up to (2r + 1) squared mask pixels
                // for one output pixel.
                for (int dy = -r; dy <= r && best < 255; ++dy) {
                    const int yy = j + dy;
                    if (yy < 0 || yy >= m.height) continue;
                    for (int dx = -r; dx <= r; ++dx) {
                        const int xx = i + dx;
                        if (xx < 0 || xx >= m.width) continue;
                        const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                        if (d > outline + 0.5f) continue;
                        // Softens the disc's rim over one pixel. With an outline of 2, a mask
                        // pixel 1 away counts in full, one 2 away counts half, and one at 2.24
                        // about a quarter.
                        const float fall = std::clamp(outline + 0.5f - d, 0.0f, 1.0f);
                        best = std::max(best, static_cast<int>(m.at(xx, yy) * fall));
                    }
                }
                if (best) img.Blend(ox + i, oy + j, outlineColor, best / 255.0f);
            }
        }
    }
    for (int j = 0; j < m.height; ++j) {
        // The colour runs from top on the first row to bottom on the last. A mask one row high
        // would divide by zero here, so it takes the top colour.
        const Rgba c = Mix(top, bottom, m.height > 1 ? j / static_cast<float>(m.height - 1) : 0.0f);
        for (int i = 0; i < m.width; ++i) {
            const uint8_t a = m.at(i, j);
            if (a) img.Blend(ox + i, oy + j, c, a / 255.0f);
        }
    }
}

// Returns a picture just large enough for the text, its outline and its shadow, with the text pad
// pixels in from the left and the top. The picture is therefore larger than the rendered mask, by
// 2 * pad both ways.
Image Art::MakeText(const std::string& utf8, FontKind kind, int pixels, const Rgba& color,
                    float outline, bool shadow) {
    const Mask m = fonts_.Render(utf8, kind, pixels);
    // Text that renders to nothing gives an empty Image, not a small transparent one.
    if (m.width == 0) return Image();
    // Room on each side for the outline and the shadow, plus one spare pixel. An outline of 3 at
    // 48 pixels with a shadow gives 3 + 3 + 1 = 7; the shadow then sits 2.4 pixels down and stays
    // inside.
    const int pad =
        static_cast<int>(std::ceil(outline)) + (shadow ? std::max(2, pixels / 16) : 0) + 1;
    Image img(m.width + 2 * pad, m.height + 2 * pad);
    if (shadow) {
        const float off = std::max(1.5f, pixels / 20.0f);
        img.DrawMask(m, pad + off * 0.6f, pad + off, RgbaHex(0x000000, 0.45f));
    }
    DrawMaskStyled(img, m, static_cast<float>(pad), static_cast<float>(pad), color, color, outline,
                   RgbaHex(0x10140F, 0.85f));
    return img;
}

// Returns an opaque grey square. The noise is a sum of four octaves and a grain value for the
// single pixel; the costly part, finding the lattice cell of a column or row, is done once per
// octave in axis().
Image Art::MakeFelt(int size) {
    // Octaves of smooth value noise, each tiling with its period. Each
    // octave's lattice, and where each column and row falls in it, is worked
    // out once rather than at every pixel: the felt is painted before the
    // first frame, and in the browser every millisecond of that shows.
    struct Axis {
        std::vector<int> lo, hi;  // the lattice lines either side
        std::vector<float> u;     // the smoothed fraction between them
    };
    auto axis = [size](float cell, int period) {
        Axis a;
        for (int x = 0; x < size; ++x) {
            const float p = x / cell;
            const int i = static_cast<int>(std::floor(p));
            const float f = p - i;
            a.lo.push_back(((i % period) + period) % period);
            a.hi.push_back((((i + 1) % period) + period) % period);
            // The smoothed fraction has no slope at either lattice line, so neighbouring cells
            // join without a visible crease. A fraction of 0.25 becomes about 0.16, while 0.5
            // stays 0.5.
            a.u.push_back(f * f * (3 - 2 * f));
        }
        return a;
    };
    struct Octave {
        Axis across, down;
        int period;
        std::vector<float> lattice;
        // Blends the four lattice values round the pixel, first across on both rows and then down
        // between them. x and y index the tables directly and must lie from 0 to size - 1.
        float At(int x, int y) const {
            const float* row0 = &lattice[static_cast<size_t>(down.lo[y]) * period];
            const float* row1 = &lattice[static_cast<size_t>(down.hi[y]) * period];
            const float ux = across.u[x], uy = down.u[y];
            const float a = row0[across.lo[x]], b = row0[across.hi[x]];
            const float c = row1[across.lo[x]], d = row1[across.hi[x]];
            return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
        }
    };
    auto octave = [&](float cellX, float cellY, int period, uint32_t seed) {
        // A size below 32 would give the broadest octave a period of 0, and with it a remainder by
        // zero and an empty lattice.
        period = std::max(1, period);
        // The values follow the order of Octave's fields. The lattice starts zeroed and is filled
        // below, one noise value for each crossing.
        Octave o{axis(cellX, period), axis(cellY, period), period,
                 std::vector<float>(static_cast<size_t>(period) * period)};
        for (int j = 0; j < period; ++j)
            for (int i = 0; i < period; ++i)
                o.lattice[static_cast<size_t>(j) * period + i] = Noise01(i, j, seed);
        return o;
    };
    // Broad cloudy variation, fine fibres and a little grain.
    const Octave broad1 = octave(32.0f, 32.0f, size / 32, 11);
    // Each octave has its own seed; with a shared one their lattices would repeat the same values
    // and the patterns would show together.
    const Octave broad2 = octave(16.0f, 16.0f, size / 16, 23);
    // Cells of 2 by 6 change quickly across and slowly down, which gives upright strands; the next
    // octave swaps the two and gives level ones.
    const Octave fibre1 = octave(2.0f, 6.0f, size / 2, 37);
    const Octave fibre2 = octave(6.0f, 2.0f, size / 2, 41);
    Image img(size, size);
    // Walks the pixels row by row, four bytes at a time, so the loops below must keep y outside
    // and x inside.
    uint8_t* out = img.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float broad = broad1.At(x, y) * 0.6f + broad2.At(x, y) * 0.4f;
            const float fibre = fibre1.At(x, y) * 0.5f + fibre2.At(x, y) * 0.5f;
            const float grain = Noise01(x, y, 53);
            // The parts add up to between 0.86 and 1.02, so the greys run from 219 to 255. Without
            // the limit in the next line the brightest sums would not fit a byte.
            const float v = 0.86f + broad * 0.08f + fibre * 0.05f + grain * 0.03f;
            const uint8_t grey = static_cast<uint8_t>(std::min(255.0f, v * 255.0f + 0.5f));
            out[0] = out[1] = out[2] = grey;
            out[3] = 255;
            out += 4;
        }
    }
    return img;
}

// The effects have fixed sizes of their own, whatever size MakePicture was asked for. A name that
// matches none of the tests gets the plain glow at the end, so the result is not empty.
Image Art::MakeEffect(const std::string& name) {
    if (name == "fx/ring") {
        Image img(128, 128);
        img.Ring(64, 64, 50, 10, RgbaHex(0xFFFFFF, 0.35f));
        img.Ring(64, 64, 50, 4, RgbaHex(0xFFFFFF, 1.0f));
        img.Glow(64, 64, 62, RgbaHex(0xFFFFFF, 0.15f), 1.0f);
        return img;
    }
    if (name == "fx/spark") {
        Image img(64, 64);
        img.Glow(32, 32, 32, RgbaHex(0xFFFFFF, 1.0f), 2.5f);
        img.Line(32, 6, 32, 58, 2.0f, RgbaHex(0xFFFFFF, 0.7f));
        img.Line(6, 32, 58, 32, 2.0f, RgbaHex(0xFFFFFF, 0.7f));
        return img;
    }
    if (name == "fx/flower") {
        // Five white petals round a pale heart; the particle's colour tints it.
        Image img(48, 48);
        for (int k = 0; k < 5; ++k) {
            // Steps of 72 degrees. The petals' centres lie 11 pixels out with a radius of 9, so
            // they reach 20 of the 24 pixels to the edge.
            const float a = k * 6.2831853f / 5.0f;
            img.Circle(24 + std::cos(a) * 11.0f, 24 + std::sin(a) * 11.0f, 9.0f, RgbaHex(0xFFFFFF));
        }
        img.Circle(24, 24, 6.5f, RgbaHex(0xFFF2A0));
        return img;
    }
    if (name == "fx/confetti") {
        Image img(32, 32);
        img.RoundRect(6, 10, 20, 12, 2, RgbaHex(0xFFFFFF));
        return img;
    }
    Image img(64, 64);  // fx/glow
    img.Glow(32, 32, 32, RgbaHex(0xFFFFFF, 1.0f), 1.6f);
    return img;
}

// Both sides are held between 16 and 256, so the result can differ from the size asked for: 1000
// by 10 gives 256 by 16. The lower bound also keeps the fixed insets below from using up the
// picture.
Image Art::MakeFallback(int w, int h) {
    w = std::clamp(w, 16, 256);
    h = std::clamp(h, 16, 256);
    Image img(w, h);
    const float r = std::min(w, h) * 0.12f;
    img.RoundRect(1, 1, w - 2.0f, h - 2.0f, r, RgbaHex(0x8A8F94, 0.85f));
    img.RoundRectStroke(3, 3, w - 6.0f, h - 6.0f, r, 2.0f, RgbaHex(0xD5D8DB, 0.9f));
    img.Line(w * 0.3f, h * 0.3f, w * 0.7f, h * 0.7f, 2.0f, RgbaHex(0xD5D8DB, 0.7f));
    img.Line(w * 0.7f, h * 0.3f, w * 0.3f, h * 0.7f, 2.0f, RgbaHex(0xD5D8DB, 0.7f));
    return img;
}

Image Art::Button(int w, int h, bool round, const Rgba& top, const Rgba& bottom) {
    Image img(w, h);
    const float m = std::min(w, h) * 0.06f;
    // For a square button the round radius is half the rim's width: at 100 pixels m is 6 and r is
    // 44, while the other shape gets 32.
    const float r = round ? std::min(w, h) * 0.5f - m : std::min(w, h) * 0.32f;
    // Drop shadow, dark rim, wood body with grain, glossy top.
    img.SoftRoundRect(m, m * 1.6f, w - 2 * m, h - 2 * m, r, m * 1.2f, RgbaHex(0x000000, 0.45f));
    // The shape is shortened by 2.8 margins but starts one margin down, so more room stays below
    // it for the shadow. At 100 pixels it runs from 6 to 89.2.
    img.RoundRect(m, m, w - 2 * m, h - 2 * m * 1.4f, r, kOutline);
    const float b = m * 0.9f;
    // The wood has a layer of its own so that the grain can be clipped to the rounded body.
    // Clipping img itself would cut away the shadow and the rim already painted there.
    Image body(w, h);
    body.RoundRectGradient(m + b, m + b, w - 2 * (m + b), h - 2 * m * 1.4f - 2 * b, r - b, top,
                           bottom);
    for (int i = 0; i < 9; ++i) {
        const float y = m + b + (h - 2 * (m + b)) * (0.1f + i * 0.1f);
        // The sine tilts the nine grain lines by different amounts, yet the same way for any
        // button of this size.
        const float wave = std::sin(i * 1.7f) * h * 0.02f;
        body.Line(m + b, y + wave, w - m - b, y - wave, std::max(1.0f, h * 0.008f),
                  RgbaHex(0x3B1E08, 0.12f));
    }
    body.ClipRoundRect(m + b, m + b, w - 2 * (m + b), h - 2 * m * 1.4f - 2 * b, r - b);
    img.Draw(body, 0, 0);
    img.RoundRectGradient(m + b * 2, m + b * 1.5f, w - 2 * (m + b * 2), (h - 2 * m) * 0.42f,
                          r - b * 2, RgbaHex(0xFFFFFF, 0.32f), RgbaHex(0xFFFFFF, 0.04f));
    img.RoundRectStroke(m + b, m + b, w - 2 * (m + b), h - 2 * m * 1.4f - 2 * b, r - b,
                        std::max(1.5f, h * 0.015f), RgbaHex(0xF2C77E, 0.75f));
    return img;
}

// The insets and the 3-pixel rim are fixed in pixels, while the corner radius follows the shorter
// side. The rim goes on last, over the body and its faint highlight.
Image Art::Panel(int w, int h) {
    // Grey body, white rim: the scene's tint makes the colour, the rim stays lighter.
    Image img(w, h);
    const float r = std::min(w, h) * 0.08f;
    img.RoundRect(2, 2, w - 4.0f, h - 4.0f, r, RgbaHex(0xB4B4B4, 1.0f));
    img.RoundRectGradient(8, 8, w - 16.0f, h * 0.35f, r * 0.8f, RgbaHex(0xFFFFFF, 0.12f),
                          RgbaHex(0xFFFFFF, 0.0f));
    img.RoundRectStroke(6, 6, w - 12.0f, h - 12.0f, r * 0.9f, 3.0f, RgbaHex(0xFFFFFF, 1.0f));
    return img;
}

Image Art::Refused(int w, int h) {
    // A card's outline in white (the material tints it), soft outside, firm inside.
    Image img(w, h);
    // Below a width of 80 pixels, 5 % would be thinner than 4 pixels, so the line stops shrinking
    // there.
    const float r = w * 0.09f, t = std::max(4.0f, w * 0.05f);
    img.SoftRoundRect(t * 0.5f, t * 0.5f, w - t, h - t, r, t, RgbaHex(0xFFFFFF, 0.22f));
    img.RoundRectStroke(t, t, w - 2 * t, h - 2 * t, r, t, RgbaHex(0xFFFFFF, 1.0f));
    return img;
}

// Designed on a 128-unit square scaled by the shorter side. It is centred across but measured from
// the top, so a tall picture has its spare room below the lock. The shackle and the body both take
// their shades from c.
Image Art::Padlock(int w, int h, const Rgba& c) {
    Image img(w, h);
    const float s = std::min(w, h) / 128.0f;
    const float cx = w * 0.5f;
    // With y pointing down, the angles from pi to 2 pi are the upper half of the circle: the
    // shackle's bow. Its shadow goes first, 4 units lower.
    img.Arc(cx, 54 * s, 26 * s, 12 * s, 3.14159f, 6.28318f, RgbaHex(0x000000, 0.35f));
    img.Arc(cx, 50 * s, 26 * s, 11 * s, 3.14159f, 6.28318f, Mix(c, RgbaHex(0x606060), 0.3f));
    img.Line(cx - 26 * s, 50 * s, cx - 26 * s, 62 * s, 11 * s, Mix(c, RgbaHex(0x606060), 0.3f));
    img.Line(cx + 26 * s, 50 * s, cx + 26 * s, 62 * s, 11 * s, Mix(c, RgbaHex(0x606060), 0.3f));
    img.RoundRect(cx - 42 * s, 58 * s, 84 * s, 62 * s, 10 * s, RgbaHex(0x000000, 0.35f));
    // Painted after the shackle to cover the ends of its legs, which reach down to 62 while the
    // body starts at 56.
    img.RoundRectGradient(cx - 40 * s, 56 * s, 80 * s, 60 * s, 10 * s,
                          Mix(c, RgbaHex(0xFFFFFF), 0.35f), c);
    img.Circle(cx, 80 * s, 8 * s, RgbaHex(0x3A2A10));
    img.Line(cx, 84 * s, cx, 100 * s, 6 * s, RgbaHex(0x3A2A10));
    return img;
}

// Kind 0 is an open level, 1 the current one, and any other value gets the locked look. The three
// share the shadow, the body's box and the rim's inset, so a cell keeps its shape when its kind
// changes.
Image Art::Cell(int w, int h, int kind) {
    Image img(w, h);
    const float m = w * 0.04f, r = w * 0.12f;
    img.SoftRoundRect(m, m * 1.8f, w - 2 * m, h - 2 * m, r, m * 1.5f, RgbaHex(0x000000, 0.5f));
    if (kind == 0) {
        img.RoundRectGradient(m, m, w - 2 * m, h - 2.4f * m, r, RgbaHex(0x1F7A4A),
                              RgbaHex(0x0D4A2A));
        img.RoundRectStroke(m + 3, m + 3, w - 2 * m - 6, h - 2.4f * m - 6, r - 3, 4.0f,
                            RgbaHex(0xE8C25A));
    } else if (kind == 1) {
        // The glow must come before the body, which then hides its middle and leaves the light in
        // the margin round the cell.
        img.Glow(w * 0.5f, h * 0.5f, w * 0.6f, RgbaHex(0xFFE58A, 0.35f), 1.2f);
        img.RoundRectGradient(m, m, w - 2 * m, h - 2.4f * m, r, RgbaHex(0x3DB56E),
                              RgbaHex(0x137A3F));
        img.RoundRectStroke(m + 3, m + 3, w - 2 * m - 6, h - 2.4f * m - 6, r - 3, 7.0f,
                            RgbaHex(0xFFE066));
        // The same path as the 7-pixel rim above, but 2 pixels wide: a bright line with gold left
        // showing on both sides.
        img.RoundRectStroke(m + 3, m + 3, w - 2 * m - 6, h - 2.4f * m - 6, r - 3, 2.0f,
                            RgbaHex(0xFFFBE0));
        // A play mark below the number.
        const float cx = w * 0.5f, cy = h * 0.78f, s = w * 0.09f;
        img.Circle(cx, cy, s * 1.3f, RgbaHex(0x0B4A26, 0.7f));
        img.Triangle({cx - s * 0.45f, cy - s * 0.7f}, {cx - s * 0.45f, cy + s * 0.7f},
                     {cx + s * 0.75f, cy}, RgbaHex(0xFFF3C0));
    } else {
        img.RoundRectGradient(m, m, w - 2 * m, h - 2.4f * m, r, RgbaHex(0x4A5650),
                              RgbaHex(0x2B3430));
        // The padlock is a picture of its own above the cell, so it can shake.
        img.RoundRectStroke(m + 3, m + 3, w - 2 * m - 6, h - 2.4f * m - 6, r - 3, 3.0f,
                            RgbaHex(0x7F8C86));
    }
    return img;
}

// Draws round (cx, cy) in colour c; an unknown name draws nothing. Details such as the door, the
// die's pips and the red cross keep fixed colours, so Icon's shadow pass paints them too and the
// second pass goes over them.
void Art::DrawIconGlyph(Image& img, const std::string& which, float cx, float cy, float s,
                        const Rgba& c) {
    // s: half the icon's size in pixels.
    if (which == "arrow_left" || which == "arrow_right") {
        // The sign mirrors one set of corners, so both arrows have the same shape.
        const float d = which == "arrow_left" ? -1.0f : 1.0f;
        img.Triangle({cx + d * s * 0.75f, cy}, {cx - d * s * 0.35f, cy - s * 0.75f},
                     {cx - d * s * 0.35f, cy + s * 0.75f}, c);
    } else if (which == "home") {
        img.Triangle({cx, cy - s * 0.8f}, {cx - s * 0.85f, cy - s * 0.05f},
                     {cx + s * 0.85f, cy - s * 0.05f}, c);
        img.RoundRect(cx - s * 0.55f, cy - s * 0.15f, s * 1.1f, s * 0.85f, s * 0.08f, c);
        img.RoundRect(cx - s * 0.17f, cy + s * 0.25f, s * 0.34f, s * 0.45f, s * 0.05f,
                      RgbaHex(0x6A3A18));
    } else if (which == "sound_on" || which == "sound_off") {
        img.RoundRect(cx - s * 0.8f, cy - s * 0.28f, s * 0.4f, s * 0.56f, s * 0.06f, c);
        // Two triangles make the four-sided cone of the speaker. They share the diagonal from its
        // upper left corner to its lower right one, so both must change together.
        img.Triangle({cx - s * 0.5f, cy - s * 0.28f}, {cx - s * 0.05f, cy - s * 0.75f},
                     {cx - s * 0.05f, cy + s * 0.75f}, c);
        img.Triangle({cx - s * 0.5f, cy - s * 0.28f}, {cx - s * 0.05f, cy + s * 0.75f},
                     {cx - s * 0.5f, cy + s * 0.28f}, c);
        if (which == "sound_on") {
            img.Arc(cx + s * 0.05f, cy, s * 0.35f, s * 0.13f, -0.9f, 0.9f, c);
            img.Arc(cx + s * 0.05f, cy, s * 0.7f, s * 0.13f, -0.9f, 0.9f, c);
        } else {
            img.Line(cx + s * 0.2f, cy - s * 0.35f, cx + s * 0.85f, cy + s * 0.35f, s * 0.16f,
                     RgbaHex(0xE0503A));
            img.Line(cx + s * 0.85f, cy - s * 0.35f, cx + s * 0.2f, cy + s * 0.35f, s * 0.16f,
                     RgbaHex(0xE0503A));
        }
    } else if (which == "exit" || which == "close") {
        img.Line(cx - s * 0.55f, cy - s * 0.55f, cx + s * 0.55f, cy + s * 0.55f, s * 0.24f, c);
        img.Line(cx + s * 0.55f, cy - s * 0.55f, cx - s * 0.55f, cy + s * 0.55f, s * 0.24f, c);
    } else if (which == "next") {
        img.Triangle({cx - s * 0.7f, cy - s * 0.65f}, {cx - s * 0.7f, cy + s * 0.65f},
                     {cx + s * 0.1f, cy}, c);
        img.Triangle({cx - s * 0.05f, cy - s * 0.65f}, {cx - s * 0.05f, cy + s * 0.65f},
                     {cx + s * 0.75f, cy}, c);
    } else if (which == "again") {
        // Covers 4.8 of the 6.28 radians and leaves a gap of about 85 degrees on the left for the
        // arrow to stand out.
        img.Arc(cx, cy, s * 0.55f, s * 0.2f, -2.6f, 2.2f, c);
        // Must equal the arc's first angle: the arrow head is placed on that end, at the upper
        // left.
        const float a = -2.6f;
        const Vec2 tip{cx + std::cos(a) * s * 0.55f, cy + std::sin(a) * s * 0.55f};
        img.Triangle({tip.x - s * 0.35f, tip.y - s * 0.05f}, {tip.x + s * 0.3f, tip.y - s * 0.3f},
                     {tip.x + s * 0.15f, tip.y + s * 0.35f}, c);
    } else if (which == "help") {
        const Mask q = Glyph("?", FontKind::SansBold, static_cast<int>(s * 1.5f));
        img.DrawMask(q, cx - q.width * 0.5f, cy - q.height * 0.5f, c);
    } else if (which == "random") {
        // A die showing five: start a level picked at random.
        const float h = s * 0.72f;
        img.RoundRect(cx - h, cy - h, 2 * h, 2 * h, h * 0.28f, c);
        const Rgba pip = RgbaHex(0x6A3A18);
        const float d = h * 0.5f, pr = h * 0.17f;
        for (const Vec2 o : {Vec2(-d, -d), Vec2(d, -d), Vec2(0, 0), Vec2(-d, d), Vec2(d, d)}) {
            img.Circle(cx + o.x, cy + o.y, pr, pip);
        }
    } else if (which == "hint") {
        // A light bulb: its glass, a glint, the screw base.
        img.Circle(cx, cy - s * 0.22f, s * 0.58f, c);
        img.Triangle({cx - s * 0.42f, cy + s * 0.1f}, {cx + s * 0.42f, cy + s * 0.1f},
                     {cx, cy + s * 0.55f}, c);
        img.Circle(cx - s * 0.2f, cy - s * 0.4f, s * 0.14f, RgbaHex(0xFFFFFF));
        const Rgba base = RgbaHex(0x6A3A18);
        // The two bands run from 0.42 to 0.58 and from 0.60 to 0.76 of s. The dark strip lies from
        // 0.56 to 0.61, across the gap between them, so it has to be painted last.
        img.RoundRect(cx - s * 0.3f, cy + s * 0.42f, s * 0.6f, s * 0.16f, s * 0.05f, c);
        img.RoundRect(cx - s * 0.3f, cy + s * 0.6f, s * 0.6f, s * 0.16f, s * 0.05f, c);
        img.RoundRect(cx - s * 0.3f, cy + s * 0.56f, s * 0.6f, s * 0.05f, s * 0.02f, base);
    } else if (which == "play") {
        img.Triangle({cx - s * 0.45f, cy - s * 0.7f}, {cx - s * 0.45f, cy + s * 0.7f},
                     {cx + s * 0.75f, cy}, c);
    }
}

// The glyph is drawn twice on a layer of its own, first as a dark shadow 1 pixel right and 3 down,
// then in cream. Its centre is at 0.47 of the height because Button's body sits a little above the
// picture's middle.
Image Art::Icon(const std::string& which, int w, int h) {
    Image img = Button(w, h, true, kWoodTop, kWoodBottom);
    const float s = std::min(w, h) * 0.27f;
    Image glyph(w, h);
    DrawIconGlyph(glyph, which, w * 0.5f + 1, h * 0.47f + 3, s, RgbaHex(0x2A1606, 0.6f));
    DrawIconGlyph(glyph, which, w * 0.5f, h * 0.47f, s, kCream);
    img.Draw(glyph, 0, 0);
    return img;
}

Image Art::Bonus(const std::string& text, int w, int h, const Rgba& top, const Rgba& bottom) {
    Image img(w, h);
    Mask m = TrimMask(fonts_.Render(text, FontKind::SansBold, static_cast<int>(h * 0.62f)));
    // Text too wide is rendered again at a smaller size rather than scaled, which keeps its edges
    // sharp. In a 300 by 100 picture the limit is 258: a mask 430 wide at 62 pixels is redone at
    // 37.
    if (m.width > w * 0.86f) {
        m = TrimMask(fonts_.Render(text, FontKind::SansBold,
                                   static_cast<int>(h * 0.62f * w * 0.86f / m.width)));
    }
    const float x = (w - m.width) * 0.5f, y = (h - m.height) * 0.5f;
    // The order is glow, shadow, then letters with their outline. All three use the position
    // worked out from the final mask, after any second rendering.
    img.SoftRoundRect(x, y + m.height * 0.2f, static_cast<float>(m.width), m.height * 0.6f,
                      m.height * 0.3f, h * 0.25f, RgbaHex(0xFFD86A, 0.3f));
    img.DrawMask(m, x + h * 0.03f, y + h * 0.05f, RgbaHex(0x000000, 0.5f));
    DrawMaskStyled(img, m, x, y, top, bottom, h * 0.045f, kOutline);
    return img;
}

Image Art::Title(int w, int h, bool chinese) {
    Image img(w, h);
    const std::string main = chinese ? "\u5c42\u53e0\u63a5\u9f99" : "Layer Solitaire";
    Mask m = TrimMask(fonts_.Render(main, chinese ? FontKind::Cjk : FontKind::SerifBold,
                                    static_cast<int>(h * 0.5f)));
    const float maxW = w * 0.9f;
    // The same fitting as in Bonus: a second rendering at a size reduced by the ratio of the room
    // to the width.
    if (m.width > maxW) {
        m = TrimMask(fonts_.Render(main, chinese ? FontKind::Cjk : FontKind::SerifBold,
                                   static_cast<int>(h * 0.5f * maxW / m.width)));
    }
    const float x = (w - m.width) * 0.5f, y = h * 0.14f;
    img.SoftRoundRect(w * 0.15f, y + m.height * 0.2f, w * 0.7f, m.height * 0.6f, m.height * 0.3f,
                      h * 0.12f, RgbaHex(0xFFF0B0, 0.14f));
    img.DrawMask(m, x + 4, y + 7, RgbaHex(0x000000, 0.55f));
    DrawMaskStyled(img, m, x, y, kGoldLight, kGoldDark, h * 0.022f, kOutline);
    // Subtitle and a small fan of cards on either side.
    const std::string sub = chinese ? "Layer Solitaire" : "\u2660  \u2665  \u2663  \u2666";
    const Mask sm = TrimMask(fonts_.Render(sub, FontKind::SansBold, static_cast<int>(h * 0.14f)));
    // Hangs from the title's real height, so a title made smaller to fit draws the subtitle up
    // with it.
    const float sy = y + m.height + h * 0.09f;
    img.DrawMask(sm, (w - sm.width) * 0.5f + 2, sy + 3, RgbaHex(0x000000, 0.45f));
    img.DrawMask(sm, (w - sm.width) * 0.5f, sy, kCream);
    return img;
}

Image Art::Splash(int w, int h) {
    Image img(w, h);
    img.Glow(w * 0.5f, h * 0.5f, w * 0.5f, RgbaHex(0xFFF3C0, 0.35f), 1.3f);
    const int cw = static_cast<int>(w * 0.36f);
    // MakeFace reads the suit from the fourth character and the rank from the rest: the queen of
    // diamonds, the ace of spades and the king of hearts.
    const char* faces[3] = {"pk_dq", "pk_s1", "pk_hk"};
    const float angles[3] = {-16.0f, 0.0f, 16.0f};
    for (int i = 0; i < 3; ++i) {
        const Image face = MakeFace(faces[i], cw);
        // A margin of 12 pixels on each side holds the shadow. Card and shadow are then turned as
        // one picture.
        Image shadowed(face.width() + 24, face.height() + 24);
        shadowed.SoftRoundRect(12, 16, face.width(), face.height(), cw * 0.08f, 14,
                               RgbaHex(0x000000, 0.5f));
        shadowed.Draw(face, 12, 12);
        const float a = angles[i] * 3.14159f / 180.0f;
        // The centres lie on a circle of radius 0.42 h about a point at 0.94 h, like cards held in
        // a hand. The middle card is at 0.52 h, the outer two at about 0.54 h and 0.12 h to either
        // side. Later cards cover earlier ones.
        DrawRotated(img, shadowed, w * 0.5f + std::sin(a) * h * 0.42f,
                    h * 0.56f - std::cos(a) * h * 0.42f + h * 0.38f, angles[i], 1.0f);
    }
    return img;
}

// Where the help's sections go, in design units across the picture's width:
// one column for a portrait picture, three side by side for a wide one.
struct HelpLayout {
    // The picture's width divided by this gives the pixels per unit, for heights as well. The
    // height asked for must therefore suit the layout: the tall footer at 1632 needs a picture
    // more than 1.6 times as high as it is wide.
    float width;  // design units across
    // Multiplies the text sizes but not the cards or the distances. A text of 44 units is drawn at
    // 44 in the tall layout and at about 34 in the wide one.
    float font;   // text size factor
    float titleY;
    Vec2 rank, neighbours, pile, combo, ending;  // each section's centre x and top
    float footerY;
};

// The values follow the order of HelpLayout's fields, so a new field needs its value at the same
// place in both layouts.
constexpr HelpLayout kHelpTall{1000,       1.0f,        40,          {500, 245}, {500, 540},
                               {500, 745}, {500, 1040}, {500, 1400}, 1632};
// The pile's x is right of the middle column's centre because that section starts 430 units to the
// left of it, at 690, just past the first third.
constexpr HelpLayout kHelpWide{2000,        0.78f,       30,          {333, 210}, {333, 470},
                               {1120, 180}, {1666, 180}, {1000, 620}, 830};

Image Art::Help(int w, int h, bool wide, int language) {
    const HelpLayout& at = wide ? kHelpWide : kHelpTall;
    // Language 0 follows language_, which counts as Chinese when it begins with that word; 2
    // forces Chinese, and any other value gives English.
    const bool zh = language == 0 ? language_.rfind("Chinese", 0) == 0 : language == 2;
    Image img(w, h);
    const float r = std::min(w, h) * 0.05f;
    img.SoftRoundRect(10, 18, w - 20.0f, h - 24.0f, r, 16, RgbaHex(0x000000, 0.55f));
    img.RoundRectGradient(8, 8, w - 16.0f, h - 20.0f, r, RgbaHex(0x165C36), RgbaHex(0x0B3A22));
    img.RoundRectStroke(20, 20, w - 40.0f, h - 44.0f, r * 0.8f, 5.0f, RgbaHex(0xE8C25A));
    const float s = w / at.width;
    // cx is the text's centre and y its top, both in design units. A text with line breaks is one
    // mask, so the block is centred as a whole. The shadow's offset stays 2 and 3 pixels at any
    // scale.
    auto text = [&](const std::string& t, int px, float cx, float y, const Rgba& c, FontKind kind) {
        const Mask m = fonts_.Render(t, kind, static_cast<int>(px * at.font * s));
        img.DrawMask(m, cx * s - m.width * 0.5f + 2, y * s + 3, RgbaHex(0x000000, 0.5f));
        img.DrawMask(m, cx * s - m.width * 0.5f, y * s, c);
    };
    text(zh ? "\u73a9\u6cd5" : "How to play", 80, at.width * 0.5f, at.titleY, kGoldLight,
         FontKind::SerifBold);
    // Here cx and cy are the card's centre, unlike the y of text(), because DrawRotated places the
    // middle of its source there. The margin of 10 pixels keeps the shadow inside the turned
    // picture.
    auto card = [&](const char* face, float cx, float cy, float deg) {
        const Image f = MakeFace(face, static_cast<int>(110 * s));
        Image sh(f.width() + 20, f.height() + 20);
        sh.SoftRoundRect(10, 14, f.width(), f.height(), 10 * s, 10, RgbaHex(0x000000, 0.5f));
        sh.Draw(f, 10, 10);
        DrawRotated(img, sh, cx * s, cy * s, deg, 1.0f);
    };
    // 1: play a card one rank above or below.
    const Vec2 a = at.rank;
    card("pk_h7", a.x, a.y, 0);
    card("pk_s6", a.x - 230, a.y, -8);
    card("pk_d8", a.x + 230, a.y, 8);
    // The arcs are centred halfway between neighbouring cards, which stand 230 units apart, and
    // bulge upwards. A change to that distance has to change the 115 too.
    img.Arc((a.x - 115) * s, a.y * s, 65 * s, 8 * s, -2.6f, -0.6f, kGoldLight);
    img.Arc((a.x + 115) * s, a.y * s, 65 * s, 8 * s, -2.6f, -0.6f, kGoldLight);
    const char* l1 = zh ? "\u70b9\u51fb\u6bd4\u5e95\u724c\u5927\u4e00\u6216\u5c0f\u4e00\u7684\u724c"
                        : "Tap a free card one rank above\nor below the open card.";
    text(l1, 44, a.x, a.y + 95, kCream, FontKind::Sans);
    // 2: ace and king are neighbours.
    const Vec2 n = at.neighbours;
    card("pk_ck", n.x - 90, n.y, -6);
    card("pk_h1", n.x + 90, n.y, 6);
    text(zh ? "A \u4e0e K \u76f8\u90bb" : "Ace and King are neighbours.", 44, n.x, n.y + 100,
         kCream, FontKind::Sans);
    // 3: the back pile, and what a needless turn costs.
    const Vec2 p = at.pile;
    Image back = MakeBack(static_cast<int>(90 * s));
    // The lower back goes first, 10 units to the left and 5 down, so that the second one covers it
    // and the two look like a pile.
    img.Draw(back, static_cast<int>((p.x - 430) * s), static_cast<int>((p.y + 5) * s));
    img.Draw(back, static_cast<int>((p.x - 420) * s), static_cast<int>(p.y * s));
    // A turned card nothing is played onto goes back under the pile: the
    // pile does not shrink while the player only turns.
    const char* l3 =
        zh ? "\u65e0\u724c\u53ef\u51fa\u65f6\u70b9\u51fb\u724c\u5806\u7ffb\u724c\u3002\n"
             "\u7ffb\u5f00\u540e\u672a\u51fa\u7684\u724c\u4f1a\u56de\u5230\u724c\u5806"
             "\u5e95\u3002\n"
             "\u6709\u724c\u53ef\u51fa\u65f6\u7ffb\u724c\uff1a-50 \u5206\u3002"
           : "Stuck? Tap the back pile.\nA turned card you do not play\ngoes back under the "
             "pile.\nTurning while a card could\nbe played costs 50 points.";
    // Drawn without text() because it starts at a fixed left edge instead of being centred. The
    // backs end at p.x - 330 and the text begins at p.x - 285, so lines of any length leave the
    // same gap.
    const Mask m3 = fonts_.Render(l3, FontKind::Sans, static_cast<int>(40 * at.font * s));
    img.DrawMask(m3, (p.x - 285) * s + 2, (p.y + 10) * s + 3, RgbaHex(0x000000, 0.5f));
    img.DrawMask(m3, (p.x - 285) * s, (p.y + 10) * s, kCream);
    // 4: combos multiply.
    const Vec2 c = at.combo;
    const Image combo = Bonus("COMBO x3", static_cast<int>(380 * s), static_cast<int>(105 * s),
                              RgbaHex(0xFFF1A0), RgbaHex(0xFF8A1E));
    // 190 is half of the 380 units the picture is wide. Its height of 105 units is why the text
    // below starts at 110.
    img.Draw(combo, static_cast<int>((c.x - 190) * s), static_cast<int>(c.y * s));
    const char* l4 =
        zh ? "\u8fde\u7eed\u5feb\u901f\u51fa\u724c\u5f62\u6210\u8fde\u51fb\uff1a\n"
             "\u6bcf\u5f20\u724c\u7684\u5f97\u5206\u4e58\u4ee5\u8fde\u51fb\u957f\u5ea6\u3002\n"
             "0.3 \u79d2\u5185\u51fa\u724c 100 \u5206\uff0c0.4 \u79d2\u5185 50\uff0c\n"
             "0.6 \u79d2\u5185 20\uff0c\u66f4\u6162 10\u3002"
           : "Quick plays in a row build a COMBO:\neach play scores its points times\nthe length "
             "of the combo. A play within\n0.3 s of the last is worth 100,\nwithin 0.4 s 50, "
             "0.6 s 20, else 10.";
    text(l4, 40, c.x, c.y + 110, kCream, FontKind::Sans);
    // 5: how a game ends.
    const Vec2 e = at.ending;
    text(zh ? "\u6e05\u7a7a\u6240\u6709\u724c\u5373\u80dc\u5229\uff01" : "Clear every card to win!",
         48, e.x, e.y, kGoldLight, FontKind::SansBold);
    // The second way to lose: turns in a row without a play, as many as the
    // pile holds and three more (MakeCube::TouchBackPile).
    text(zh ? "\u65e0\u724c\u53ef\u51fa\u4e14\u724c\u5806\u7528\u5c3d\u5373\u544a\u8d1f\u3002\n"
              "\u8fde\u7eed\u7ffb\u724c\u65e0\u724c\u53ef\u51fa\uff08\u724c\u5806\u5f20"
              "\u6570\u52a0\u4e09\u6b21\uff09\u4e5f\u544a\u8d1f\u3002"
            : "No play left and the back pile spent: lost.\nSo are turns in a row without a "
              "play,\nas many as the pile's cards and three more.",
         40, e.x, e.y + 65, RgbaHex(0xF2B8A8), FontKind::Sans);
    text(zh ? "\u70b9\u51fb\u4efb\u610f\u5904\u5173\u95ed" : "Tap anywhere to close", 34,
         at.width * 0.5f, at.footerY, RgbaHex(0xBFD8C8), FontKind::Sans);
    return img;
}

// The tests run from the exact to the vague, and their order matters: "ui/help_wide" contains
// "help" and "ui/cell_locked" contains "lock", so the word tests further down would claim both if
// they came first.
Image Art::MakePicture(const std::string& name, int width, int height) {
    // A width or height of zero or less means no wish, and becomes 256 by itself.
    const int w = width > 0 ? width : 256, h = height > 0 ? height : 256;
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is used.
    const std::string leaf = name.substr(name.rfind('/') + 1);
    // An empty picture means the painter does not know the name, and the search goes on.
    if (Image feature = FeaturePicture(name, w, h); !feature.empty()) return feature;
    if (Image mark = CellMarkPicture(name, w, h); !mark.empty()) return mark;
    if (name == "ui/title_en") return Title(w, h, false);
    if (name == "ui/title_zh") return Title(w, h, true);
    if (name == "ui/help") return Help(w, h, false);
    if (name == "ui/help_wide") return Help(w, h, true);
    // In the language the player chose instead of the device's.
    if (name == "ui/help_en") return Help(w, h, false, 1);
    if (name == "ui/help_zh") return Help(w, h, false, 2);
    if (name == "ui/help_wide_en") return Help(w, h, true, 1);
    if (name == "ui/help_wide_zh") return Help(w, h, true, 2);
    if (name == "ui/splash") return Splash(w, h);
    if (name == "ui/cell_open") return Cell(w, h, 0);
    if (name == "ui/cell_current") return Cell(w, h, 1);
    if (name == "ui/cell_locked") return Cell(w, h, 2);
    if (name == "fx/refused") return Refused(w, h);
    if (name == "ui/padlock") return Padlock(w, h, RgbaHex(0xC9A13B));
    if (name == "bonus/pb_combox3")
        return Bonus("COMBO x3", w, h, RgbaHex(0xFFF1A0), RgbaHex(0xFF9A2E));
    if (name == "bonus/pb_combox4")
        return Bonus("COMBO x4", w, h, RgbaHex(0xFFE0F0), RgbaHex(0xFF4F7A));
    if (name == "bonus/pb_combox5")
        return Bonus("COMBO x5", w, h, RgbaHex(0xE0F4FF), RgbaHex(0x7A5CFF));
    if (name == "bonus/pb_perfect")
        return Bonus("PERFECT", w, h, RgbaHex(0xFFFFFF), RgbaHex(0xFFC21E));
    // The first word of the list found in the name wins, wherever it stands in it: "play_again"
    // gives "again", which is listed before "play". Icon gets the list's word, not the name.
    for (const char* icon : {"arrow_left", "arrow_right", "home", "sound_on", "sound_off", "exit",
                             "next", "again", "close", "help", "play", "random", "hint"}) {
        if (Contains(leaf, icon)) return Icon(icon, w, h);
    }
    // Has to precede the plain "button" test, which would match these names as well.
    if (Contains(leaf, "button_round")) return Button(w, h, true, kWoodTop, kWoodBottom);
    if (Contains(leaf, "button")) return Button(w, h, false, kWoodTop, kWoodBottom);
    if (Contains(leaf, "panel") || Contains(leaf, "dialog") || Contains(leaf, "box"))
        return Panel(w, h);
    if (Contains(leaf, "padlock") || Contains(leaf, "lock"))
        return Padlock(w, h, RgbaHex(0xD9B04A));
    // Reached by effect names that no earlier test has taken. MakeEffect answers any of them, so a
    // misspelt one shows a glow instead of coming back empty.
    if (name.rfind("fx/", 0) == 0) return MakeEffect(name);
    // An empty Image tells the caller that the name is unknown.
    return Image();
}

}  // namespace art
