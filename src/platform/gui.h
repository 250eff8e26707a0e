#pragma once
// Immediate-mode GUI for the GUI pass: labels, buttons and pictures in pixel
// rectangles with y downwards from the top of the screen. Every call is
// recorded; the window backend draws the record after the pass and a test can
// read it.
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/parts.h"

namespace platform {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y downwards
    bool Contains(Vec2 topLeftPoint) const;
};

struct GuiStyle {
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 0;        // pixels; 0 = the backend's default
    std::string background;  // picture drawn behind, "" = none
    TextAlign alignment = TextAlign::UpperLeft;
};

struct GuiSkin {
    GuiStyle label;
    GuiStyle button{{1, 1, 1, 1}, 0, "gui/button", TextAlign::MiddleCenter};
    GuiStyle box{{1, 1, 1, 1}, 0, "gui/box", TextAlign::UpperCenter};
};

struct GuiDraw {
    enum class Kind { Label, Button, Picture };
    Kind kind = Kind::Label;
    GuiRect rect;
    std::string text;  // the caption, or the picture's name for Kind::Picture
    GuiStyle style;
    bool pressed = false;  // a button held down under the pointer
};

class Gui {
  public:
    explicit Gui(const Input& input, const float& screenHeight);

    // The skin used by the calls without a style; nullptr = the default skin.
    void SetSkin(const GuiSkin* skin) { skin_ = skin ? *skin : GuiSkin{}; }
    const GuiSkin& skin() const { return skin_; }

    void Label(const GuiRect& r, const std::string& text);
    void Label(const GuiRect& r, const std::string& text, const GuiStyle& style);
    // True when the pointer went down inside and came up inside in this frame
    // or an earlier one (a click).
    bool Button(const GuiRect& r, const std::string& text);
    bool Button(const GuiRect& r, const std::string& text, const GuiStyle& style);
    void Picture(const GuiRect& r, const std::string& picture);

    const std::vector<GuiDraw>& draws() const { return draws_; }
    // Engine side: a new pass starts with an empty record and the default skin.
    void BeginPass();

  private:
    Vec2 TopLeft(Vec2 bottomLeftPixels) const;
    const Input& input_;
    const float& screenHeight_;
    GuiSkin skin_;
    std::vector<GuiDraw> draws_;
};

}  // namespace platform
