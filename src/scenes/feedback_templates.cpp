#include "scenes/feedback_templates.h"

#include "scenes/board_templates.h"
#include "scenes/pictures.h"
#include "scenes/template_parts.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

// The board scales its cards by 1.15 (MakeCube::MasterScale).
constexpr float kBoardScale = 1.15f;

SceneObject* Points(Engine& e) {
    SceneObject* o = e.CreateObject("Points");
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Text3D);
    r.materials = {PictureMaterial("", platform::BlendMode::Alpha)};
    r.sortingLayer = 6;
    AddLabelText(*o, "0");
    o->SetLocalScale(platform::Vec3(5.0f));
    return o;
}

SceneObject* Refused(Engine& e) {
    SceneObject* o = e.CreateObject("Refused");
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Quad);
    r.materials = {PictureMaterial(pictures::kRefused, platform::BlendMode::Alpha)};
    r.sortingLayer = 6;
    o->SetLocalScale({kCardWidth * kBoardScale, kCardHeight * kBoardScale, 0.0115f});
    return o;
}

// The hint's gold outline: the card a needless turn could have played.
SceneObject* Missed(Engine& e) {
    SceneObject* o = e.CreateObject("Missed");
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Quad);
    r.materials = {PictureMaterial("card/pk__Outline", platform::BlendMode::Alpha)};
    r.sortingLayer = 6;
    o->SetLocalScale({kCardWidth * kBoardScale, kCardHeight * kBoardScale, 0.0115f});
    return o;
}

}  // namespace

void RegisterFeedbackTemplates(Engine& engine) {
    engine.RegisterTemplate("Feedback/Points", Points);
    engine.RegisterTemplate("Feedback/Refused", Refused);
    engine.RegisterTemplate("Feedback/Missed", Missed);
}

}  // namespace scenes
