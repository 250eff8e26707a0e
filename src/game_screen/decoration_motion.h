#pragma once
// Small moves shared by the floating banners and the falling text.
#include "platform/math.h"
#include "platform/parts.h"

namespace platform {
class SceneObject;
}

namespace game_screen {

// Moves the object by v along its own axes (its rotation, not its scale).
void MoveAlongOwnAxes(platform::SceneObject& object, const platform::Vec3& v);

// A rotation of four zero components means "no rotation".
platform::Quat RotationOrNone(const platform::Quat& q);

// Colours every material of the object's renderer, or, for a template that
// keeps its picture on child objects, of the renderers below it.
void SetMaterialColor(platform::SceneObject& object, const platform::Color& color);

}  // namespace game_screen
