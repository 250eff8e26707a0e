#pragma once
// What the window backend asks of the program's art: the pictures it draws,
// painted on the CPU through the image API (image.h) and the fonts (text.h).
// The backend knows pictures only by the names the scene's materials, labels
// and particles give; it paints nothing of its own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/image.h"
#include "platform/sdl/text.h"

namespace platform::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Pictures whose names start with "card/" come from one atlas, drawn with the
// card mesh.
struct CardAtlas {
    Image image;
    std::map<std::string, PixelRect> regions;  // "card/<face>", ...
    // Pictures painted larger than the quad they are drawn on (a glow around
    // a frame): by this factor in width and height, about the quad's centre.
    std::map<std::string, float> reach;
};

// Pictures the renderer itself asks for, besides the scene's own.
constexpr const char* kCardShadow = "card/shadow";  // soft shadow under a card
constexpr const char* kCardEdge = "card/pk_edge";   // one plain colour: the rim
constexpr const char* kFxRing = "fx/ring";          // particle shapes
constexpr const char* kFxSpark = "fx/spark";
constexpr const char* kFxFlower = "fx/flower";
constexpr const char* kFxConfetti = "fx/confetti";
constexpr const char* kAdPanel = "ui/panel";  // the simulated ads' placeholders
constexpr const char* kAdClose = "ui/close";

class Painter {
  public:
    virtual ~Painter() = default;
    virtual CardAtlas MakeCardAtlas() = 0;
    // A seamless tile of felt, about 1.0 in brightness, to be tinted.
    virtual Image MakeFelt(int size) = 0;
    // A picture by name at about the given size; empty when the name is unknown.
    virtual Image MakePicture(const std::string& name, int width, int height) = 0;
    // The neutral picture for a name nobody paints.
    virtual Image MakeFallback(int width, int height) = 0;
    // Text as an image in colour, with an optional dark outline and shadow.
    virtual Image MakeText(const std::string& utf8, FontKind kind, int pixels, const Rgba& color,
                           float outline, bool shadow) = 0;
    // Pictures worth painting ahead, after the first frame while the first
    // screen waits: one group per pass of the loop.
    virtual std::vector<std::vector<std::string>> WarmUpGroups() { return {}; }
    // Tells paintings of this art from those of another build: pictures kept
    // from a painter of another version are painted again. Empty: nothing the
    // painter paints is worth keeping.
    virtual std::string Version() const { return {}; }
};

// Paints nothing but plain pictures: the window when no art was given.
class BlankPainter : public Painter {
  public:
    CardAtlas MakeCardAtlas() override { return {}; }
    Image MakeFelt(int size) override { return MakeFallback(size, size); }
    Image MakePicture(const std::string&, int, int) override { return {}; }
    Image MakeFallback(int width, int height) override {
        Image img(width, height);
        img.Fill(RgbaHex(0x808080));
        return img;
    }
    Image MakeText(const std::string&, FontKind, int, const Rgba&, float, bool) override {
        return {};
    }
};

// Made once the window and fonts exist; `language` is the system language name.
using PainterFactory =
    std::function<std::unique_ptr<Painter>(Fonts& fonts, const std::string& language)>;

}  // namespace platform::sdl
