#include "platform/input.h"

namespace platform {

void Input::PointerDown(Vec2 pixels) {
    wentDown_ = true;
    held_ = true;
    position_ = pixels;
    pressPosition_ = pixels;
    events_ = true;
}

void Input::PointerMove(Vec2 pixels) {
    position_ = pixels;
    events_ = true;
}

void Input::PointerUp(Vec2 pixels) {
    wentUp_ = true;
    held_ = false;
    position_ = pixels;
    events_ = true;
}

void Input::EndFrame() {
    wentDown_ = false;
    wentUp_ = false;
    backDown_ = false;
    events_ = false;
}

}  // namespace platform
