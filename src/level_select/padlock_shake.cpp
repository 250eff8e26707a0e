#include "level_select/padlock_shake.h"

#include <cmath>

#include "platform/engine.h"

float PadlockShake::Offset(float elapsed) {
    if (elapsed <= 0.0f || elapsed >= kDuration) return 0.0f;
    // Four swings that die away: 18 reference pixels at first.
    const float fade = 1.0f - elapsed / kDuration;
    return 18.0f * fade * std::sin(elapsed / kDuration * 4.0f * 6.2831853f);
}

void PadlockShake::Shake(platform::SceneObject* padlock) {
    if (!padlock || !padlock->uiRect()) return;
    if (time_ > 0.0f && padlock_) Place(0.0f);  // the last one back at rest
    padlock_ = padlock;
    rest_ = padlock->uiRect()->position;
    time_ = kDuration;
}

void PadlockShake::Update() {
    if (time_ <= 0.0f) return;
    time_ -= engine().deltaTime();
    if (!padlock_) {
        time_ = 0.0f;
        return;
    }
    Place(time_ > 0.0f ? Offset(kDuration - time_) : 0.0f);
}

void PadlockShake::Place(float offset) {
    padlock_->uiRect()->position = {rest_.x + offset, rest_.y};
}
