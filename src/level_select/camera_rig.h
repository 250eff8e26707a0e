#pragma once
// The slowly turning camera behind the level-select panels. The rig object
// turns about the vertical axis, its child "Pivot" tilts, and the camera under
// the pivot keeps its distance (between closestDistance and where it started).
// The screens feed turnInput, tiltInput and closestDistance.
#include "platform/component.h"

class CameraRig : public platform::Component {
public:
    void Start() override;
    void Update() override;

    float turnInput = 0.0f;        // look angle added per frame, in units of turnSpeed
    float tiltInput = 0.0f;        // tilt angle taken off per frame, in units of turnSpeed
    float closestDistance = 0.5f;  // nearest the camera may come to the pivot
    float turnSpeed = 1.5f;        // degrees per frame per unit of input
    float turnSmoothing = 0.1f;    // slerp factor per second; 0 = follow at once
    float tiltMax = 75.0f;         // degrees
    float tiltMin = 45.0f;         // degrees below the horizon

    float lookAngle = 0.0f;  // degrees about the vertical axis
    float tiltAngle = 0.0f;  // degrees of the pivot about its x axis

private:
    platform::SceneObject* pivot_ = nullptr;
    platform::SceneObject* camera_ = nullptr;
    float startDistance_ = 0.0f;
};
