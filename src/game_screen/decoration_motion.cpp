#include "game_screen/decoration_motion.h"

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace game_screen {
namespace {

void ColorRenderers(platform::SceneObject& object, const platform::Color& color) {
    if (platform::MeshRenderer* r = object.renderer()) {
        for (platform::Material& m : r->materials) m.color = color;
    }
    for (platform::SceneObject* child : object.children()) ColorRenderers(*child, color);
}

}  // namespace

void MoveAlongOwnAxes(platform::SceneObject& object, const platform::Vec3& v) {
    object.SetPosition(object.Position() + object.Rotation() * v);
}

platform::Quat RotationOrNone(const platform::Quat& q) {
    if (q.w == 0.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return platform::Quat(1, 0, 0, 0);
    return q;
}

void SetMaterialColor(platform::SceneObject& object, const platform::Color& color) {
    if (object.renderer()) {
        for (platform::Material& m : object.renderer()->materials) m.color = color;
    } else {
        ColorRenderers(object, color);
    }
    object.engine().MarkChanged();
}

}  // namespace game_screen
