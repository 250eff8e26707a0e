#pragma once
// The slowly turning camera behind the level-select panels. The rig object
// turns about the vertical axis, its child "Pivot" tilts, and the camera under
// the pivot keeps its distance (between closestDistance and where it started).
// The screens feed turnInput, tiltInput and closestDistance.
//
// The turn is a glide in degrees per second of game time: it starts at
// turnInput x turnSpeed when the screen opens and slows evenly to rest over
// glideSeconds, so the screen looks alive at first and then costs nothing
// (a still picture is not redrawn). glideSeconds = 0 turns for ever.
#include "platform/component.h"
#include "platform/object_ref.h"

class CameraRig : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // True once the glide is over and the view has reached its tilt: the rig
    // moves nothing any more.
    bool Settled() const;

    float turnInput = 0.0f;        // look angle's rate, in units of turnSpeed
    float tiltInput = 0.0f;        // tilt angle's rate (taken off), in units of turnSpeed
    float closestDistance = 0.5f;  // nearest the camera may come to the pivot
    float turnSpeed = 1.5f;        // degrees per second per unit of input
    float turnSmoothing = 0.1f;    // slerp factor per second; 0 = follow at once
    float glideSeconds = 4.0f;     // seconds of game time the turn takes to come to rest
    float tiltMax = 75.0f;         // degrees
    float tiltMin = 45.0f;         // degrees below the horizon

    float lookAngle = 0.0f;  // degrees about the vertical axis
    float tiltAngle = 0.0f;  // degrees of the pivot about its x axis

  private:
    // Share of the glide's full-speed turn done after t seconds: the integral
    // of a speed falling evenly from 1 to 0 over glideSeconds.
    float GlideDone(float t) const;
    void Follow(float dt);

    platform::ObjectRef pivot_;
    platform::ObjectRef camera_;
    float startDistance_ = 0.0f;
    float glideTime_ = 0.0f;  // seconds of game time since the glide began
    bool followed_ = false;   // the objects show the angles (smoothing done)
};
