#pragma once
// The game's pictures, painted by the program: card faces, back, edge, hint
// outline and shadow in one atlas; the felt; pop-ups, titles, help, buttons,
// level cells and icons one picture each. Nothing is loaded from files except
// the Debian fonts.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/painter.h"

namespace art {

// Painted with the window backend's image API.
using namespace platform::sdl;
using platform::Vec2;

// Tells the engine the proportions of the pictures whose shape the screens
// read (the combo banners, the close button).
void RegisterPictureSizes(platform::Engine& engine);

// The samples of the game's sound by its clip name, at `rate` (mono, -1..1).
std::vector<float> MakeSound(const std::string& name, int rate);

class Art : public Painter {
  public:
    Art(Fonts& fonts, const std::string& language) : fonts_(fonts), language_(language) {}

    // What the window backend is given to paint with.
    static std::unique_ptr<Painter> Make(Fonts& fonts, const std::string& language);
    // The names the window asks for pictures by of its own accord: the card
    // atlas, the card's shadow and edge, the simulated ads' placeholders.
    static PictureNames WindowPictures();

    // Size of one card picture in the atlas.
    static constexpr int kFaceWidth = 144;
    static constexpr int kFaceHeight = 200;

    PictureAtlas MakeAtlas() override;
    // One card face by name ("pk_s1"); a width other than kFaceWidth scales it.
    Image MakeFace(const std::string& face, int width);
    Image MakeBack(int width);

    // A tile of green-grey felt, about 1.0 in brightness, to be tinted.
    Image MakeFelt(int size) override;
    // Effects: "fx/ring", "fx/spark", "fx/glow", "fx/confetti", "fx/flower".
    Image MakeEffect(const std::string& name);

    // A picture by name at about the given size; empty when the name is unknown.
    // Names the art does not know exactly are matched by words in them
    // ("button", "panel", ...) before giving up.
    Image MakePicture(const std::string& name, int width, int height) override;
    // The neutral picture for a name nobody paints.
    Image MakeFallback(int width, int height) override;

    // Text as an image in colour, with an optional dark outline and shadow.
    Image MakeText(const std::string& utf8, FontKind kind, int pixels, const Rgba& color,
                   float outline, bool shadow) override;
    std::vector<std::vector<std::string>> WarmUpGroups() override;
    std::string Version() const override;

  private:
    // The statistics icon, the continue mark and the keyboard focus
    // (art_stats.cpp); empty for any other name.
    Image FeaturePicture(const std::string& name, int w, int h);
    Image Title(int w, int h, bool chinese);
    // wide: three columns, for a landscape screen; language 0 the device's,
    // 1 English, 2 Chinese.
    Image Help(int w, int h, bool wide, int language = 0);
    Image Splash(int w, int h);
    Image Button(int w, int h, bool round, const Rgba& top, const Rgba& bottom);
    Image Panel(int w, int h);
    Image Cell(int w, int h, int kind);  // 0 open, 1 current, 2 locked
    Image Padlock(int w, int h, const Rgba& c);
    Image Icon(const std::string& which, int w, int h);
    Image Bonus(const std::string& text, int w, int h, const Rgba& top, const Rgba& bottom);
    Image Outline(int w, int h);
    Image Refused(int w, int h);
    Image Shadow(int w, int h);
    void DrawIconGlyph(Image& img, const std::string& which, float cx, float cy, float s,
                       const Rgba& c);
    // fourColour: clubs green and diamonds blue instead of black and red.
    void PaintFace(Image& img, int ox, int oy, int w, int h, char suit, int rank,
                   bool fourColour = false);
    void PaintBack(Image& img, int ox, int oy, int w, int h);
    Mask Glyph(const std::string& utf8, FontKind kind, int pixels);

    Fonts& fonts_;
    std::string language_;
};

// The picture of a face ("pk_c1") in the four-colour deck: its own picture
// for clubs and diamonds ("card/four/pk_c1"), the usual one ("card/pk_h1") for
// hearts and spades, which keep their colours.
std::string FourColourFace(const std::string& face);

// Drops the empty rows and columns around a mask's ink.
Mask TrimMask(const Mask& m);
// Paints a mask with a vertical gradient and an optional outline of `outline` pixels.
void DrawMaskStyled(Image& img, const Mask& m, float x, float y, const Rgba& top,
                    const Rgba& bottom, float outline, const Rgba& outlineColor);
// Copies `src` rotated by `degrees` about its centre, centred at (cx, cy), scaled by s.
void DrawRotated(Image& dst, const Image& src, float cx, float cy, float degrees, float s);

}  // namespace art
