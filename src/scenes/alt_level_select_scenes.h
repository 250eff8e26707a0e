#pragma once
// The two alternative level-select screens, which no screen of the game leads
// to (a developer key opens them in the window build):
//   "LevelSC"       the paged screen with stored times (LevelSC_Script)
//   "LevelPreview"  the camera-preview screen (LevelScript, QuickShowProc)
// Registering them also registers their templates (preview_card_templates.h).
#include "platform/engine.h"

namespace scenes {

void RegisterAltLevelSelectScenes(platform::Engine& engine);

// The developer keys of the window build (by SDL's key names) and the screen
// each opens from the menu.
struct DeveloperScreen {
    const char* key;
    const char* scene;
};
constexpr DeveloperScreen kDeveloperScreens[] = {{"F2", "LevelSC"}, {"F3", "LevelPreview"}};
// Opens one of them, only from the menu.
void OpenDeveloperScreen(platform::Engine& engine, const std::string& scene);

void BuildLevelSC(platform::Engine& engine);
void BuildLevelPreview(platform::Engine& engine);

// An orthographic camera looking along +z from `position` whose world units are
// the UI canvas's reference pixels (1080 x 1920) at the screen size the scene
// is built for, so 3D objects can be laid out like UI. It keeps the colour of
// the cameras drawn before it.
platform::SceneObject* ReferencePixelCamera(platform::Engine& engine, const std::string& name,
                                            const platform::Vec3& position, int depth);

}  // namespace scenes
