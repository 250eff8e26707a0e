#include "scenes/alt_level_select_scenes.h"

#include <algorithm>

#include "scenes/preview_card_templates.h"

namespace scenes {

platform::SceneObject* ReferencePixelCamera(platform::Engine& e, const std::string& name,
                                            const platform::Vec3& position, int depth) {
    platform::SceneObject* cam = e.CreateObject(name);
    platform::Camera& c = cam->AddCamera();
    c.orthographic = true;
    const float w = std::max(e.ScreenWidth(), 1.0f), h = std::max(e.ScreenHeight(), 1.0f);
    const float uiScale = std::min(w / 1080.0f, h / 1920.0f);
    c.orthographicSize = h * 0.5f / uiScale;
    c.nearClip = 1.0f;
    c.farClip = 1000.0f;
    c.depth = depth;
    c.clearColor = false;
    cam->SetLocalPosition(position);
    return cam;
}

void RegisterAltLevelSelectScenes(platform::Engine& engine) {
    RegisterPreviewCardTemplates(engine);
    engine.RegisterScene("LevelSC", BuildLevelSC);
    engine.RegisterScene("LevelPreview", BuildLevelPreview);
}

void OpenDeveloperScreen(platform::Engine& engine, const std::string& scene) {
    if (engine.sceneName() == "Menu" && engine.HasScene(scene)) engine.LoadScene(scene);
}

}  // namespace scenes
