#pragma once
// Pieces the resource templates share: a material by its picture, and the
// bold centred text of the 3D labels (the board's score pop-up, the tap
// feedback's points, the game screen's banners).
#include <string>

#include "platform/engine.h"

namespace scenes {

// A material showing `picture` ("" for plain white), drawn with `blend`.
platform::Material PictureMaterial(const std::string& picture,
                                   platform::BlendMode blend = platform::BlendMode::Opaque);

// Gives `o` a bold, centred text of 48 font units, one local unit a unit.
platform::TextLabel& AddLabelText(platform::SceneObject& o, const std::string& text);

}  // namespace scenes
