#include "game_screen/draw_line_proc.h"

#include "platform/engine.h"

namespace {

constexpr platform::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr float kStartWidth = 0.06f;
constexpr float kWidthStep = 0.002f;  // per frame

platform::LineRenderer* LineOf(const platform::ObjectRef& ref) {
    platform::SceneObject* o = ref.get();
    return o ? o->line() : nullptr;
}

}  // namespace

void DrawLineProc::Start() {
    platform::Engine& e = engine();
    LineRenderGameObject0 = e.Find("DrawLine0");
    LineRenderGameObject1 = e.Find("DrawLine1");
    LineRenderGameObject2 = e.Find("DrawLine2");
    LineRenderGameObject3 = e.Find("DrawLine3");
    platform::LineRenderer* lines[kLines];
    Lines(lines);
    for (platform::LineRenderer* line : lines) {
        if (!line) continue;
        line->points.resize(lineLength, v00);
        line->color = kYellow;  // start and end alike
    }
}

void DrawLineProc::Lines(platform::LineRenderer* (&out)[kLines]) const {
    out[0] = LineOf(LineRenderGameObject0);
    out[1] = LineOf(LineRenderGameObject1);
    out[2] = LineOf(LineRenderGameObject2);
    out[3] = LineOf(LineRenderGameObject3);
}

void DrawLineProc::SetLine0(const platform::Vec3& v) {
    v0 = v;
}
void DrawLineProc::SetLine1(const platform::Vec3& v) {
    v1 = v;
}
void DrawLineProc::SetLine2(const platform::Vec3& v) {
    v2 = v;
}
void DrawLineProc::SetLine3(const platform::Vec3& v) {
    v3 = v;
}

void DrawLineProc::StartLine(float val) {
    LineWidth = kStartWidth;
    DrawLineTime = val;
}

void DrawLineProc::SetPoints(platform::LineRenderer* line, const platform::Vec3& a,
                             const platform::Vec3& b) {
    if (!line) return;
    if (line->points.size() < 2) line->points.resize(2);
    line->points[0] = a;
    line->points[1] = b;
}

void DrawLineProc::Update() {
    if (DrawLineTime <= 0.0f) return;
    DrawLineTime -= engine().deltaTime();
    if (LineWidth > kWidthStep) LineWidth -= kWidthStep;
    platform::LineRenderer* lines[kLines];
    Lines(lines);
    if (DrawLineTime <= 0.0f) {
        for (platform::LineRenderer* line : lines) {
            if (!line) continue;
            line->startWidth = line->endWidth = 0.0f;
            SetPoints(line, v00, v00);
        }
    } else {
        for (platform::LineRenderer* line : lines) {
            if (line) line->startWidth = line->endWidth = LineWidth;
        }
        SetPoints(lines[0], v0, v1);
        SetPoints(lines[1], v1, v2);
        SetPoints(lines[2], v2, v3);
    }
    engine().MarkChanged();
}
