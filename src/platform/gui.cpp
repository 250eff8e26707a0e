#include "platform/gui.h"

namespace platform {

bool GuiRect::Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

Gui::Gui(const Input& input, const float& screenHeight)
    : input_(input), screenHeight_(screenHeight) {}

Vec2 Gui::TopLeft(Vec2 p) const {
    return {p.x, screenHeight_ - p.y};
}

void Gui::BeginPass() {
    draws_.clear();
    skin_ = GuiSkin{};
}

void Gui::Label(const GuiRect& r, const std::string& text) {
    Label(r, text, skin_.label);
}

void Gui::Label(const GuiRect& r, const std::string& text, const GuiStyle& style) {
    draws_.push_back({GuiDraw::Kind::Label, r, text, style, false});
}

bool Gui::Button(const GuiRect& r, const std::string& text) {
    return Button(r, text, skin_.button);
}

bool Gui::Button(const GuiRect& r, const std::string& text, const GuiStyle& style) {
    const bool pressedInside = r.Contains(TopLeft(input_.PressPosition()));
    const bool overNow = r.Contains(TopLeft(input_.PointerPosition()));
    draws_.push_back(
        {GuiDraw::Kind::Button, r, text, style, input_.PointerHeld() && pressedInside && overNow});
    return input_.PointerWentUp() && pressedInside && overNow;
}

void Gui::Picture(const GuiRect& r, const std::string& picture) {
    GuiStyle style;
    draws_.push_back({GuiDraw::Kind::Picture, r, picture, style, false});
}

}  // namespace platform
