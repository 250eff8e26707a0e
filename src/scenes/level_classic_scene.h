#pragma once
// The classic level-select screen "LevelClassic": twenty level cells over a
// slowly turning view of cards on the table.
#include "platform/engine.h"

namespace scenes {

void RegisterLevelClassicScene(platform::Engine& engine);

// The turning background camera with a few cards on the table, shared by the
// level-select screens. Returns the rig object (with its CameraRig).
platform::SceneObject* BuildTableRig(platform::Engine& engine);

}  // namespace scenes
