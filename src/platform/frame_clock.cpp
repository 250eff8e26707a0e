#include "platform/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameClock::SetVisible(bool visible) {
    if (visible && !visible_) fresh_ = true;
    visible_ = visible;
}

float FrameClock::Step(double nowSeconds) {
    float dt = static_cast<float>(nowSeconds - last_);
    if (fresh_) dt = nominalStep;
    fresh_ = false;
    last_ = nowSeconds;
    return std::clamp(dt, minStep, maxStep);
}

void FrameClock::ChangeDue(double nowSeconds, double seconds) {
    changeAt_ = seconds >= 0.0 && std::isfinite(seconds) ? nowSeconds + seconds : -1.0;
}

double FrameClock::UntilChange(double nowSeconds) const {
    if (changeAt_ < 0.0) return -1.0;
    return std::max(0.0, changeAt_ - nowSeconds);
}

int FrameClock::StepsUntil(float seconds) const {
    int steps = 1;
    for (float left = seconds - nominalStep; left > 0.0f && steps < kMostSteps; left -= nominalStep)
        ++steps;
    return steps;
}

}  // namespace platform
