// The card pictures: 52 faces with large corner indices, pips and court
// panels; the back; the edge; the hint outline; the soft shadow.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"

namespace art {
namespace {

constexpr Rgba kRed = RgbaHex(0xC8102E);
// The hint outline, and how far its picture reaches beyond the card it frames.
constexpr const char* kHintOutline = "card/pk__Outline";
constexpr float kOutlineBleed = 1.3f;
constexpr const char* kCardShadow = "card/shadow";  // the soft shadow under a card
constexpr const char* kCardEdge = "card/pk_edge";   // the rim's one plain colour
constexpr Rgba kBlack = RgbaHex(0x15151C);
// The four-colour deck's clubs and diamonds, for players who confuse the
// suits at small sizes: as dark as the red and the black, far from either.
constexpr Rgba kGreen = RgbaHex(0x0B7A34);
constexpr Rgba kBlue = RgbaHex(0x1450C8);
constexpr Rgba kGold = RgbaHex(0xC9A13B);

const char* SuitGlyph(char suit) {
    switch (suit) {
        case 'd':
            return "\u2666";
        case 'c':
            return "\u2663";
        case 'h':
            return "\u2665";
        default:
            return "\u2660";
    }
}

bool IsRed(char suit) {
    return suit == 'd' || suit == 'h';
}

Rgba InkOf(char suit, bool fourColour) {
    if (fourColour && suit == 'c') return kGreen;
    if (fourColour && suit == 'd') return kBlue;
    return IsRed(suit) ? kRed : kBlack;
}

// The court panel's wash, pale in the suit's own colour.
void CourtWash(char suit, bool fourColour, Rgba* top, Rgba* bottom) {
    if (fourColour && suit == 'c') {
        *top = RgbaHex(0xEEF8EF);
        *bottom = RgbaHex(0xD0E9D5);
    } else if (fourColour && suit == 'd') {
        *top = RgbaHex(0xEEF3FF);
        *bottom = RgbaHex(0xD2DEF8);
    } else if (IsRed(suit)) {
        *top = RgbaHex(0xFFF1EC);
        *bottom = RgbaHex(0xF7D9D0);
    } else {
        *top = RgbaHex(0xEEF3FA);
        *bottom = RgbaHex(0xD5DFEE);
    }
}

const char* RankText(int rank) {
    static const char* const kRanks[14] = {"",  "A", "2", "3",  "4", "5", "6",
                                           "7", "8", "9", "10", "J", "Q", "K"};
    return kRanks[std::clamp(rank, 0, 13)];
}

// Pip centres as (column -1/0/1, row 0..1) for the number cards 2 to 10.
struct Pip {
    float col, row;
};
int PipsOf(int rank, Pip* out) {
    int n = 0;
    auto add = [&](float c, float r) { out[n++] = {c, r}; };
    auto sides = [&](std::initializer_list<float> rows) {
        for (float r : rows) {
            add(-1, r);
            add(1, r);
        }
    };
    switch (rank) {
        case 2:
            add(0, 0);
            add(0, 1);
            break;
        case 3:
            add(0, 0);
            add(0, 0.5f);
            add(0, 1);
            break;
        case 4:
            sides({0, 1});
            break;
        case 5:
            sides({0, 1});
            add(0, 0.5f);
            break;
        case 6:
            sides({0, 0.5f, 1});
            break;
        case 7:
            sides({0, 0.5f, 1});
            add(0, 0.25f);
            break;
        case 8:
            sides({0, 0.5f, 1});
            add(0, 0.25f);
            add(0, 0.75f);
            break;
        case 9:
            sides({0, 1.0f / 3, 2.0f / 3, 1});
            add(0, 0.5f);
            break;
        case 10:
            sides({0, 1.0f / 3, 2.0f / 3, 1});
            add(0, 1.0f / 6);
            add(0, 5.0f / 6);
            break;
        default:
            break;
    }
    return n;
}

}  // namespace

std::string FourColourFace(const std::string& face) {
    const bool own = face.size() > 3 && (face[3] == 'c' || face[3] == 'd');
    return (own ? "card/four/" : "card/") + face;
}

Mask TrimMask(const Mask& m) {
    int x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            if (m.at(x, y) > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return Mask{};
    Mask out;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * out.width + x] = m.at(x0 + x, y0 + y);
    }
    return out;
}

Mask Art::Glyph(const std::string& utf8, FontKind kind, int pixels) {
    return TrimMask(fonts_.Render(utf8, kind, pixels));
}

void Art::PaintFace(Image& img, int ox, int oy, int w, int h, char suit, int rank,
                    bool fourColour) {
    const float s = w / 144.0f;  // designed at 144 x 200
    const Rgba ink = InkOf(suit, fourColour);
    const float radius = 12.0f * s;
    img.RoundRectGradient(ox + 0.5f, oy + 0.5f, w - 1.0f, h - 1.0f, radius, RgbaHex(0xFFFFFF),
                          RgbaHex(0xF3EFE6));
    img.RoundRectStroke(ox + 1.5f * s, oy + 1.5f * s, w - 3.0f * s, h - 3.0f * s, radius - 1.0f * s,
                        1.4f * s, RgbaHex(0xB9B2A4));

    // Corner index: rank over suit, top left and (turned) bottom right. The
    // rank keeps its own proportions: the "10" is wider than the column the
    // other ranks and the suit are centred in, and reaches past it to the right.
    const Mask rankMask = Glyph(RankText(rank), FontKind::SansBold, static_cast<int>(46 * s));
    const Mask suitSmall = Glyph(SuitGlyph(suit), FontKind::Sans, static_cast<int>(34 * s));
    const float colW = 36.0f * s;
    const float rankW = static_cast<float>(rankMask.width);
    auto corner = [&](bool flip) {
        const float rw = rankW;
        const float rx = rw > colW ? 3.0f * s : 5.0f * s + (colW - rw) * 0.5f;
        const float ry = 7.0f * s;
        const float sx = 5.0f * s + (colW - suitSmall.width) * 0.5f;
        const float sy = ry + rankMask.height + 6.0f * s;
        if (!flip) {
            img.DrawMaskFit(rankMask, ox + rx, oy + ry, rw, static_cast<float>(rankMask.height),
                            ink);
            img.DrawMask(suitSmall, ox + sx, oy + sy, ink);
        } else {
            // Rotated half a turn about the card's centre.
            Image tmp(w, h);
            tmp.DrawMaskFit(rankMask, rx, ry, rw, static_cast<float>(rankMask.height), ink);
            tmp.DrawMask(suitSmall, sx, sy, ink);
            DrawRotated(img, tmp, ox + w * 0.5f, oy + h * 0.5f, 180.0f, 1.0f);
        }
    };
    corner(false);
    corner(true);

    // The middle: pips, one big pip for the ace, a framed figure for courts.
    const float left = 44.0f * s, right = w - 44.0f * s;
    // Pips clear of a rank wider than its column (the 10's): below it, and
    // above its turned copy.
    const float clear = rankW > colW ? 7.0f * s + rankMask.height + 3.0f * s : 22.0f * s;
    const float top = clear, bottom = h - clear;
    if (rank == 1) {
        const Mask big = Glyph(SuitGlyph(suit), FontKind::Sans, static_cast<int>(96 * s));
        img.DrawMask(big, ox + (w - big.width) * 0.5f, oy + (h - big.height) * 0.5f, ink);
        return;
    }
    if (rank <= 10) {
        const int pipPx = static_cast<int>((rank >= 9 ? 30 : 34) * s);
        const Mask pip = Glyph(SuitGlyph(suit), FontKind::Sans, pipPx);
        Pip pips[10];
        const int n = PipsOf(rank, pips);
        const float cx = ox + w * 0.5f, dx = (right - left) * 0.5f - pip.width * 0.5f + 2.0f * s;
        const float y0 = oy + top + pip.height * 0.5f + 4.0f * s;
        const float y1 = oy + bottom - pip.height * 0.5f - 4.0f * s;
        for (int i = 0; i < n; ++i) {
            const float px = cx + pips[i].col * dx - pip.width * 0.5f;
            const float py = y0 + (y1 - y0) * pips[i].row - pip.height * 0.5f;
            img.DrawMask(pip, px, py, ink, pips[i].row > 0.55f);
        }
        return;
    }
    // Court: a gold-framed panel with a chess figure and the suit.
    const float fx = ox + left - 4.0f * s, fy = oy + top - 4.0f * s;
    const float fw = right - left + 8.0f * s, fh = bottom - top + 8.0f * s;
    Rgba paleTop, paleBottom;
    CourtWash(suit, fourColour, &paleTop, &paleBottom);
    img.RoundRectGradient(fx, fy, fw, fh, 6.0f * s, paleTop, paleBottom);
    img.RoundRectStroke(fx, fy, fw, fh, 6.0f * s, 2.5f * s, kGold);
    img.RoundRectStroke(fx + 4.0f * s, fy + 4.0f * s, fw - 8.0f * s, fh - 8.0f * s, 4.0f * s,
                        1.0f * s, Mix(kGold, ink, 0.3f));
    const char* figure = rank == 13 ? "\u265A" : rank == 12 ? "\u265B" : "\u265E";
    const Mask fig = Glyph(figure, FontKind::Sans, static_cast<int>(78 * s));
    const Mask letter = Glyph(RankText(rank), FontKind::SerifBold, static_cast<int>(30 * s));
    const Mask suitMid = Glyph(SuitGlyph(suit), FontKind::Sans, static_cast<int>(28 * s));
    const float cx = fx + fw * 0.5f;
    // A warm halo behind the figure.
    img.Glow(cx, fy + fh * 0.47f, fw * 0.48f, Mix(kGold, RgbaHex(0xFFFFFF), 0.5f), 1.5f);
    img.DrawMask(fig, cx - fig.width * 0.5f, fy + fh * 0.47f - fig.height * 0.5f, ink);
    img.DrawMask(letter, cx - letter.width * 0.5f, fy + 8.0f * s, Mix(kGold, kBlack, 0.35f));
    img.DrawMask(suitMid, cx - suitMid.width * 0.5f, fy + fh - suitMid.height - 9.0f * s, ink);
}

void Art::PaintBack(Image& img, int ox, int oy, int w, int h) {
    const float s = w / 144.0f;
    const float radius = 12.0f * s;
    img.RoundRect(ox + 0.5f, oy + 0.5f, w - 1.0f, h - 1.0f, radius, RgbaHex(0xFBF8F0));
    const float m = 7.0f * s;
    const float ix = ox + m, iy = oy + m, iw = w - 2 * m, ih = h - 2 * m;
    img.RoundRectGradient(ix, iy, iw, ih, radius - m * 0.6f, RgbaHex(0x2457A8), RgbaHex(0x123573));
    // A lattice of thin diagonal lines, clipped to the inner panel.
    Image lattice(w, h);
    const float step = 12.0f * s;
    for (float d = -static_cast<float>(h); d < w + h; d += step) {
        lattice.Line(d, 0, d + h, static_cast<float>(h), 1.1f * s, RgbaHex(0x6F9BE0, 0.55f));
        lattice.Line(d, static_cast<float>(h), d + h, 0, 1.1f * s, RgbaHex(0x6F9BE0, 0.55f));
    }
    lattice.ClipRoundRect(m + 3 * s, m + 3 * s, iw - 6 * s, ih - 6 * s, radius - m * 0.6f);
    img.Draw(lattice, ox, oy);
    img.RoundRectStroke(ix + 3 * s, iy + 3 * s, iw - 6 * s, ih - 6 * s, radius - m, 1.2f * s,
                        RgbaHex(0xBFD3F5, 0.9f));
    // The emblem: a gold ring with four suits.
    const float cx = ox + w * 0.5f, cy = oy + h * 0.5f;
    img.Circle(cx, cy, 30 * s, RgbaHex(0x123573));
    img.Ring(cx, cy, 30 * s, 3.0f * s, RgbaHex(0xE2C15A));
    img.Ring(cx, cy, 24 * s, 1.2f * s, RgbaHex(0xE2C15A, 0.8f));
    const char suits[4] = {'s', 'h', 'c', 'd'};
    for (int i = 0; i < 4; ++i) {
        const Mask g = Glyph(SuitGlyph(suits[i]), FontKind::Sans, static_cast<int>(17 * s));
        const float a = i * 1.5707963f - 1.5707963f;
        const float px = cx + std::cos(a) * 12.5f * s, py = cy + std::sin(a) * 12.5f * s;
        img.DrawMask(g, px - g.width * 0.5f, py - g.height * 0.5f, RgbaHex(0xF3D978));
    }
}

Image Art::MakeFace(const std::string& face, int width) {
    const int height = width * kFaceHeight / kFaceWidth;
    Image img(width, height);
    if (face.size() < 4) return img;
    const char suit = face[3];
    const std::string rank = face.substr(4);
    int r = std::atoi(rank.c_str());
    if (rank == "j") r = 11;
    if (rank == "q") r = 12;
    if (rank == "k") r = 13;
    PaintFace(img, 0, 0, width, height, suit, r);
    return img;
}

Image Art::MakeBack(int width) {
    Image img(width, width * kFaceHeight / kFaceWidth);
    PaintBack(img, 0, 0, width, img.height());
    return img;
}

Image Art::Outline(int w, int h) {
    // The picture reaches kOutlineBleed times the card's size: a warm glow
    // outside the card's edge, a thick gold rim on the edge, a light line
    // inside it, so that it reads on a white face, on the blue back and on
    // the felt at phone size.
    Image img(w, h);
    const float cw = w / kOutlineBleed, ch = h / kOutlineBleed;
    const float x0 = (w - cw) * 0.5f, y0 = (h - ch) * 0.5f;
    const float s = cw / 144.0f;
    const float radius = 12.0f * s;
    const float reach = x0;  // the glow's width beyond the edge
    constexpr int kRings = 10;
    for (int i = 0; i < kRings; ++i) {
        const float t = (i + 0.5f) / kRings;
        const float out = t * reach;
        img.RoundRectStroke(x0 - out, y0 - out, cw + 2 * out, ch + 2 * out, radius + out,
                            reach / kRings + 1.0f,
                            RgbaHex(0xFFD54A, 0.42f * (1.0f - t) * (1.0f - t)));
    }
    img.RoundRectStroke(x0 - 1.5f * s, y0 - 1.5f * s, cw + 3.0f * s, ch + 3.0f * s,
                        radius + 1.5f * s, 12.0f * s, RgbaHex(0xB07800));
    img.RoundRectStroke(x0, y0, cw, ch, radius, 8.5f * s, RgbaHex(0xFFC928));
    img.RoundRectStroke(x0 + 3.5f * s, y0 + 3.5f * s, cw - 7.0f * s, ch - 7.0f * s,
                        radius - 3.5f * s, 2.0f * s, RgbaHex(0xFFF4C0));
    return img;
}

Image Art::Shadow(int w, int h) {
    // The card's shape with a wide soft edge: the renderer draws it a little
    // larger than the card.
    Image img(w, h);
    const float m = w * 0.083f;
    img.SoftRoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.1f, m * 1.5f, RgbaHex(0x000000, 1.0f));
    return img;
}

PictureNames Art::WindowPictures() {
    PictureNames names;
    names.atlasPrefix = "card/";
    names.atlasKey = "atlas/cards";
    names.contactShadow = kCardShadow;
    names.edge = kCardEdge;
    names.adPanel = "ui/panel";
    names.adClose = "ui/close";
    return names;
}

PictureAtlas Art::MakeAtlas() {
    static const char* const kSuits = "dchs";
    static const char* const kRanks[13] = {"1", "2", "3",  "4", "5", "6", "7",
                                           "8", "9", "10", "j", "q", "k"};
    // The 52 faces, the back, the outline, the shadow and the edge fill the
    // first four rows; the four-colour deck's clubs and diamonds follow.
    constexpr int kCols = 14, kRows = 6;
    PictureAtlas atlas;
    atlas.image = Image(kCols * kFaceWidth, kRows * kFaceHeight);
    int slot = 0;
    auto next = [&](const std::string& name) {
        const PixelRect r{(slot % kCols) * kFaceWidth, (slot / kCols) * kFaceHeight, kFaceWidth,
                          kFaceHeight};
        atlas.regions[name] = r;
        ++slot;
        return r;
    };
    for (int su = 0; su < 4; ++su) {
        for (int rk = 0; rk < 13; ++rk) {
            const PixelRect r = next(std::string("card/pk_") + kSuits[su] + kRanks[rk]);
            PaintFace(atlas.image, r.x, r.y, r.w, r.h, kSuits[su], rk + 1);
        }
    }
    const PixelRect back = next("card/pk_back");
    PaintBack(atlas.image, back.x, back.y, back.w, back.h);
    const PixelRect outline = next(kHintOutline);
    atlas.reach[kHintOutline] = kOutlineBleed;
    atlas.image.Draw(Outline(outline.w, outline.h), outline.x, outline.y);
    const PixelRect shadow = next(kCardShadow);
    atlas.image.Draw(Shadow(shadow.w, shadow.h), shadow.x, shadow.y);
    // The edge: a plain cream; the renderer samples its middle.
    const PixelRect edge = next(kCardEdge);
    for (int y = edge.y; y < edge.y + edge.h; ++y) {
        for (int x = edge.x; x < edge.x + edge.w; ++x)
            atlas.image.Blend(x, y, RgbaHex(0xE9E3D3), 1.0f);
    }
    for (const char suit : {'d', 'c'}) {
        for (int rk = 0; rk < 13; ++rk) {
            const PixelRect r = next(FourColourFace(std::string("pk_") + suit + kRanks[rk]));
            PaintFace(atlas.image, r.x, r.y, r.w, r.h, suit, rk + 1, true);
        }
    }
    return atlas;
}

void DrawRotated(Image& dst, const Image& src, float cx, float cy, float degrees, float s) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    const float hw = src.width() * 0.5f * s, hh = src.height() * 0.5f * s;
    const float ext = std::sqrt(hw * hw + hh * hh) + 2.0f;
    const int x0 = std::max(0, static_cast<int>(cx - ext)),
              x1 = std::min(dst.width() - 1, static_cast<int>(cx + ext));
    const int y0 = std::max(0, static_cast<int>(cy - ext)),
              y1 = std::min(dst.height() - 1, static_cast<int>(cy + ext));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Inverse map into the source, bilinear.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float sx = (ca * dx + sa * dy) / s + src.width() * 0.5f - 0.5f;
            const float sy = (-sa * dx + ca * dy) / s + src.height() * 0.5f - 0.5f;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            if (ix < -1 || iy < -1 || ix >= src.width() || iy >= src.height()) continue;
            const float fx = sx - ix, fy = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const int px = ix + i, py = iy + j;
                    if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) continue;
                    const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                    const uint8_t* p =
                        src.data() + (static_cast<size_t>(py) * src.width() + px) * 4;
                    for (int k = 0; k < 4; ++k) acc[k] += p[k] * wgt;
                }
            }
            if (acc[3] < 0.5f) continue;
            const float alpha = acc[3] / 255.0f;
            dst.Blend(
                x, y,
                {acc[0] / 255.0f / alpha, acc[1] / 255.0f / alpha, acc[2] / 255.0f / alpha, 1.0f},
                alpha);
        }
    }
}

}  // namespace art
