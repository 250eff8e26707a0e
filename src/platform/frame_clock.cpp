#include "platform/frame_clock.h"

#include <algorithm>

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

}  // namespace platform
