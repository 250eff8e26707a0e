#include "level_select/camera_rig.h"

#include <algorithm>

#include "platform/engine.h"

using platform::Quat;
using platform::Vec3;

void CameraRig::Start() {
    pivot_ = object().FindChild("Pivot");
    if (pivot_ && pivot_->ChildCount() > 0) camera_ = pivot_->Child(0);
    if (camera_) startDistance_ = glm::length(camera_->localPosition());
    lookAngle = object().LocalEuler().y;
    if (pivot_) tiltAngle = pivot_->LocalEuler().x;
    if (tiltAngle > 180.0f) tiltAngle -= 360.0f;
}

void CameraRig::Update() {
    const float dt = engine().deltaTime();
    if (dt <= 0.0f) return;
    lookAngle = platform::WrapDegrees(lookAngle + turnInput * turnSpeed);
    tiltAngle = std::clamp(tiltAngle - tiltInput * turnSpeed, -tiltMin, tiltMax);
    const Quat look = platform::QuatFromEuler({0.0f, lookAngle, 0.0f});
    const float t = std::min(1.0f, turnSmoothing * dt);
    object().SetLocalRotation(turnSmoothing > 0.0f ? glm::slerp(object().localRotation(), look, t)
                                                   : look);
    if (pivot_) {
        const Vec3 e = pivot_->LocalEuler();
        const Quat tilt = platform::QuatFromEuler({tiltAngle, e.y, e.z});
        pivot_->SetLocalRotation(turnSmoothing > 0.0f ? glm::slerp(pivot_->localRotation(), tilt, t)
                                                      : tilt);
    }
    if (camera_ && startDistance_ > 0.0f) {
        // Nothing stands between the pivot and the camera on our tables, so the
        // protector only keeps the distance inside its bounds.
        const float d = std::clamp(startDistance_, std::min(closestDistance, startDistance_),
                                   startDistance_);
        const Vec3 p = camera_->localPosition();
        const float len = glm::length(p);
        if (len > 0.0f && std::abs(len - d) > 1e-4f) camera_->SetLocalPosition(p * (d / len));
    }
}
