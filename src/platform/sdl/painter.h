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

// Pictures whose names start with the atlas prefix (PictureNames) come from
// one atlas, painted in one go.
struct PictureAtlas {
    Image image;
    std::map<std::string, PixelRect> regions;  // "<prefix><name>", ...
    // Pictures painted larger than the quad they are drawn on (a glow around
    // a frame): by this factor in width and height, about the quad's centre.
    std::map<std::string, float> reach;
};

// The pictures the window asks for of its own accord, by the names the
// program's art paints them under. An empty name: the window draws none (no
// atlas, a plain colour, a white quad).
struct PictureNames {
    std::string atlasPrefix;    // pictures named so come from the atlas
    std::string atlasKey;       // the atlas's name in the picture store
    std::string contactShadow;  // the soft shadow under a rounded box
    std::string edge;           // one plain colour: a rounded box's rim (in the atlas)
    std::string adPanel;        // the simulated ads' placeholders
    std::string adClose;
    // A picture of the atlas.
    bool InAtlas(const std::string& name) const {
        return !atlasPrefix.empty() && name.rfind(atlasPrefix, 0) == 0;
    }
};

// Particle shapes the renderer asks for, besides the scene's own pictures.
constexpr const char* kFxRing = "fx/ring";
constexpr const char* kFxSpark = "fx/spark";
constexpr const char* kFxFlower = "fx/flower";
constexpr const char* kFxConfetti = "fx/confetti";

class Painter {
  public:
    virtual ~Painter() = default;
    // The pictures of the atlas, painted together.
    virtual PictureAtlas MakeAtlas() = 0;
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
    PictureAtlas MakeAtlas() override { return {}; }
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
