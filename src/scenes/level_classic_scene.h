#pragma once
// The classic level-select screen "LevelClassic": twenty level cells over a
// slowly turning view of cards on the table.
#include "platform/engine.h"

class LevelSelectScreen;

namespace scenes {

void RegisterLevelClassicScene(platform::Engine& engine);

// The turning background camera with a few cards on the table, shared by the
// level-select screens. Returns the rig object (with its CameraRig).
platform::SceneObject* BuildTableRig(platform::Engine& engine);

// A level-select screen's row of buttons at height y of its canvas: the page
// before ("PB_Left"), home ("PB_Home") and the page after ("PB_Right").
void PageButtons(platform::Engine& engine, platform::SceneObject* canvas, LevelSelectScreen* screen,
                 float y);

}  // namespace scenes
