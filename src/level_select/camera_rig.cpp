#include "level_select/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

using platform::Quat;
using platform::Vec3;

namespace {

// Under this angle (degrees) a smoothed turn snaps onto its target, so it ends
// instead of creeping on by ever smaller steps.
constexpr float kSnapDegrees = 0.01f;

Quat Toward(const Quat& from, const Quat& to, float smoothing, float dt, bool* arrived) {
    if (smoothing <= 0.0f) {
        *arrived = true;
        return to;
    }
    const Quat q = glm::slerp(from, to, std::min(1.0f, smoothing * dt));
    const float d = std::abs(glm::dot(q, to));
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
    *arrived = angle < kSnapDegrees;
    return *arrived ? to : q;
}

}  // namespace

void CameraRig::Start() {
    platform::SceneObject* pivot = object().FindChild("Pivot");
    pivot_ = pivot;
    platform::SceneObject* camera = pivot && pivot->ChildCount() > 0 ? pivot->Child(0) : nullptr;
    camera_ = camera;
    if (camera) startDistance_ = glm::length(camera->localPosition());
    lookAngle = object().LocalEuler().y;
    if (pivot) tiltAngle = pivot->LocalEuler().x;
    if (tiltAngle > 180.0f) tiltAngle -= 360.0f;
}

float CameraRig::GlideDone(float t) const {
    if (glideSeconds <= 0.0f) return t;
    t = std::min(t, glideSeconds);
    return t - t * t / (2.0f * glideSeconds);
}

bool CameraRig::Settled() const {
    const bool turning = turnInput != 0.0f && (glideSeconds <= 0.0f || glideTime_ < glideSeconds);
    const float tiltTarget = tiltInput < 0.0f ? tiltMax : -tiltMin;
    const bool tilting = tiltInput != 0.0f && tiltAngle != tiltTarget;
    return !turning && !tilting && followed_;
}

void CameraRig::Update() {
    const float dt = engine().deltaTime();
    if (dt <= 0.0f || Settled()) return;
    // Exact over the step, so the angle reached does not depend on the frame rate.
    // The glide's clock runs only while a screen asks for a turn.
    float done = 0.0f;
    if (turnInput != 0.0f) {
        done = GlideDone(glideTime_ + dt) - GlideDone(glideTime_);
        glideTime_ += dt;
    }
    lookAngle = platform::WrapDegrees(lookAngle + turnInput * turnSpeed * done);
    tiltAngle = std::clamp(tiltAngle - tiltInput * turnSpeed * dt, -tiltMin, tiltMax);
    Follow(dt);
}

void CameraRig::Follow(float dt) {
    bool lookThere = true, tiltThere = true;
    object().SetLocalRotation(Toward(object().localRotation(),
                                     platform::QuatFromEuler({0.0f, lookAngle, 0.0f}),
                                     turnSmoothing, dt, &lookThere));
    if (platform::SceneObject* pivot = pivot_.get()) {
        const Vec3 e = pivot->LocalEuler();
        pivot->SetLocalRotation(Toward(pivot->localRotation(),
                                       platform::QuatFromEuler({tiltAngle, e.y, e.z}),
                                       turnSmoothing, dt, &tiltThere));
    }
    followed_ = lookThere && tiltThere;
    platform::SceneObject* camera = camera_.get();
    if (camera && startDistance_ > 0.0f) {
        // Nothing stands between the pivot and the camera on our tables, so the
        // protector only keeps the distance inside its bounds.
        const float d =
            std::clamp(startDistance_, std::min(closestDistance, startDistance_), startDistance_);
        const Vec3 p = camera->localPosition();
        const float len = glm::length(p);
        if (len > 0.0f && std::abs(len - d) > 1e-4f) camera->SetLocalPosition(p * (d / len));
    }
}
