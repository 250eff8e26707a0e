#pragma once
// A short sideways shake of a locked cell's padlock when the cell is tapped:
// the level stays locked, the player sees why nothing happened. Only the
// padlock's picture moves, and it ends where it started.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class PadlockShake : public platform::Component {
  public:
    void Update() override;

    // Starts (or restarts) the shake of this UI object.
    void Shake(platform::SceneObject* padlock);
    bool shaking() const { return time_ > 0.0f; }

    // Sideways offset in reference pixels at `elapsed` seconds into a shake.
    static float Offset(float elapsed);
    static constexpr float kDuration = 0.4f;  // seconds

  private:
    void Place(float offset);
    platform::ObjectRef padlock_;
    platform::Vec2 rest_{0.0f, 0.0f};
    float time_ = 0.0f;  // seconds left, counted down by the frame time
};
