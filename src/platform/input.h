#pragma once
// What the player did this frame: the primary pointer (left mouse button or
// first finger), the back key and the keys of keyboard play. Positions are pixels, origin
// bottom-left. The backend feeds events between frames; the engine clears the per-frame edges after
// each frame.
#include "platform/math.h"

namespace platform {

// The keys of keyboard play; Escape is the back key.
enum class Key { Left, Right, Up, Down, Enter, Space, B, H };
inline constexpr int kKeyCount = 8;

// The arrow keys and the way each points on the screen (+y up).
struct ArrowKey {
    Key key;
    Vec2 direction;
};
inline const ArrowKey kArrowKeys[4] = {
    {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};

class Input {
  public:
    // --- read by the game
    bool PointerWentDown() const { return wentDown_; }
    bool PointerWentUp() const { return wentUp_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    // Where the pointer was when it last went down.
    Vec2 PressPosition() const { return pressPosition_; }
    bool BackKeyWentDown() const { return backDown_; }
    bool KeyWentDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
    bool AnyKeyWentDown() const { return anyKeyDown_; }
    // The pointer went down or moved this frame (a mouse or a touch in use).
    bool PointerWasUsed() const { return wentDown_ || moved_; }

    // --- fed by the backend
    void PointerDown(Vec2 pixels);
    void PointerMove(Vec2 pixels);
    void PointerUp(Vec2 pixels);
    void BackKey() { backDown_ = true; }
    void KeyDown(Key key);
    // Ends the frame: the went-down / went-up edges and the keys reset.
    void EndFrame();
    // True when anything arrived since the last EndFrame().
    bool HadEvents() const { return events_; }

  private:
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    bool backDown_ = false;
    bool moved_ = false;
    bool keysDown_[kKeyCount] = {};
    bool anyKeyDown_ = false;
    bool events_ = false;
    Vec2 position_{0.0f};
    Vec2 pressPosition_{0.0f};
};

}  // namespace platform
