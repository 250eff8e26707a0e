#pragma once
// What the player did this frame: the primary pointer (left mouse button or
// first finger) and the back key. Positions are pixels, origin bottom-left.
// The backend feeds events between frames; the engine clears the per-frame
// edges after each frame.
#include "platform/math.h"

namespace platform {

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

    // --- fed by the backend
    void PointerDown(Vec2 pixels);
    void PointerMove(Vec2 pixels);
    void PointerUp(Vec2 pixels);
    void BackKey() { backDown_ = true; }
    // Ends the frame: the went-down / went-up edges and the back key reset.
    void EndFrame();
    // True when anything arrived since the last EndFrame().
    bool HadEvents() const { return events_; }

private:
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    bool backDown_ = false;
    bool events_ = false;
    Vec2 position_{0.0f};
    Vec2 pressPosition_{0.0f};
};

}  // namespace platform
