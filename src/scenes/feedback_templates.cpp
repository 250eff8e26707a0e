#include "scenes/feedback_templates.h"

#include "scenes/pictures.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

// The board's cards: 36 x 50 units scaled by its 1.15.
constexpr float kCardWidth = 36.0f * 1.15f;
constexpr float kCardHeight = 50.0f * 1.15f;

platform::Material Alpha(const char* picture) {
    platform::Material m;
    m.picture = picture;
    m.blend = platform::BlendMode::Alpha;
    return m;
}

SceneObject* Points(Engine& e) {
    SceneObject* o = e.CreateObject("Points");
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Text3D);
    r.materials = {Alpha("")};
    r.sortingLayer = 6;
    platform::TextLabel& label = o->AddText();
    label.text = "0";
    label.fontSize = 48;
    label.characterSize = 1.0f;
    label.align = platform::TextAlign::MiddleCenter;
    label.bold = true;
    o->SetLocalScale(platform::Vec3(5.0f));
    return o;
}

SceneObject* Refused(Engine& e) {
    SceneObject* o = e.CreateObject("Refused");
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Quad);
    r.materials = {Alpha(pictures::kRefused)};
    r.sortingLayer = 6;
    o->SetLocalScale({kCardWidth, kCardHeight, 0.0115f});
    return o;
}

}  // namespace

void RegisterFeedbackTemplates(Engine& engine) {
    engine.RegisterTemplate("Feedback/Points", Points);
    engine.RegisterTemplate("Feedback/Refused", Refused);
}

}  // namespace scenes
