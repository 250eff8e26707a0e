#pragma once
// The connector lines: three yellow segments joining points 0-1, 1-2 and 2-3,
// drawn on the scene objects "DrawLine0" .. "DrawLine3" for a given time. The
// lines start 0.06 wide and thin by 0.002 each frame (not scaled by the frame
// time) down to no less than 0.002; when the time is up all four collapse to
// the rest point with width 0. Line 3 takes the width but keeps its points.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
struct LineRenderer;
}

class DrawLineProc : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    void SetLine0(const platform::Vec3& v);
    void SetLine1(const platform::Vec3& v);
    void SetLine2(const platform::Vec3& v);
    void SetLine3(const platform::Vec3& v);
    // Shows the lines for val seconds; 0 or less stops the frame routine.
    void StartLine(float val);

  private:
    static constexpr int kLines = 4;
    void Lines(platform::LineRenderer* (&out)[kLines]) const;
    static void SetPoints(platform::LineRenderer* line, const platform::Vec3& a,
                          const platform::Vec3& b);

    // The four line objects; each one's line is read from it when drawn.
    platform::ObjectRef LineRenderGameObject0;
    platform::ObjectRef LineRenderGameObject1;
    platform::ObjectRef LineRenderGameObject2;
    platform::ObjectRef LineRenderGameObject3;
    int lineLength = 2;  // points per line
    platform::Vec3 v0{0.0f}, v1{0.0f}, v2{0.0f}, v3{0.0f};
    platform::Vec3 v00{0.0f};   // where hidden lines rest
    float DrawLineTime = 0.0f;  // seconds left to show the lines
    float LineWidth = 0.0f;     // current width, world units
};
