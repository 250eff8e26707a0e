/*
 * Turns pointer and key events into state that lasts until EndFrame, so a press and a release
 * between two frames are both seen.
 */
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
    if (pixels.x != position_.x || pixels.y != position_.y) moved_ = true;
    position_ = pixels;
    events_ = true;
}

void Input::PointerUp(Vec2 pixels) {
    wentUp_ = true;
    held_ = false;
    position_ = pixels;
    events_ = true;
}

void Input::KeyDown(Key key) {
    const int k = static_cast<int>(key);
    // A key outside the table is dropped before it can write past keysDown_.
    if (k < 0 || k >= kKeyCount) return;
    keysDown_[k] = true;
    anyKeyDown_ = true;
    events_ = true;
}

// held_ and both positions stay, so a drag goes on across frames.
void Input::EndFrame() {
    for (bool& k : keysDown_) k = false;
    anyKeyDown_ = false;
    moved_ = false;
    wentDown_ = false;
    wentUp_ = false;
    backDown_ = false;
    events_ = false;
}

}  // namespace platform
