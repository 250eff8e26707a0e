// The camera-preview level-select screen "LevelPreview": four preview cameras
// in a 2 x 2 grid over the turning table, each above its own miniature far out
// on the table, and a row of 3D buttons at the bottom seen by "Button Camera".
#include <string>

#include "level_select/camera_rig.h"
#include "level_select/level_script.h"
#include "level_select/quick_show_proc.h"
#include "scenes/alt_level_select_scenes.h"
#include "scenes/level_classic_scene.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

constexpr float kAnchorSpacing = 2000.0f;  // the miniatures lie far from the table and each other
// Normalised rectangles, bottom-left origin; a level label sits above each.
const platform::ViewRect kPreviewRects[LevelScript::kPreviews] = {
    {0.06f, 0.52f, 0.42f, 0.28f},
    {0.52f, 0.52f, 0.42f, 0.28f},
    {0.06f, 0.16f, 0.42f, 0.28f},
    {0.52f, 0.16f, 0.42f, 0.28f},
};
constexpr platform::Color kPreviewFelt{0.04f, 0.26f, 0.15f, 1.0f};

SceneObject* PreviewCamera(Engine& e, int n, SceneObject* anchor) {
    SceneObject* cam = e.CreateObject("L" + std::to_string(n) + " Camera");
    platform::Camera& c = cam->AddCamera();
    c.orthographic = true;
    c.orthographicSize = 205.0f;  // a whole 10 x 11 layout
    c.nearClip = 1.0f;
    c.farClip = 400.0f;
    c.rect = kPreviewRects[n - 1];
    c.depth = 2;
    c.background = kPreviewFelt;
    cam->SetLocalEuler({90, 0, 0});
    cam->SetLocalPosition(anchor->Position() + Vec3(0, 200, 0));
    QuickShowProc& preview = cam->AddComponent<QuickShowProc>();
    preview.target = anchor;
    return cam;
}

}  // namespace

void BuildLevelPreview(Engine& e) {
    SceneObject* rigObject = BuildTableRig(e);
    for (int n = 1; n <= LevelScript::kPreviews; ++n) {
        SceneObject* anchor = e.CreateObject("Anchor" + std::to_string(n));
        anchor->SetLocalPosition({kAnchorSpacing * n, 0, 0});
        e.CreateObject("MjMastObj" + std::to_string(n));
        PreviewCamera(e, n, anchor);
    }

    // The buttons stand in front of their camera, well within the 200-unit ray.
    const Vec3 buttonsAt{-kAnchorSpacing, 0, 0};
    SceneObject* buttonCam =
        ReferencePixelCamera(e, "Button Camera", buttonsAt + Vec3(0, 0, -150), 3);
    const struct {
        const char* path;
        float x;
    } buttons[] = {{"Buttons/pblv_left", -390},
                   {"Buttons/pblv_random", -130},
                   {"Buttons/pblv_menu", 130},
                   {"Buttons/pblv_right", 390}};
    for (const auto& b : buttons) e.Instantiate(b.path, buttonsAt + Vec3(b.x, -810, 0), Vec3(0.0f));

    SceneObject* title = ui::Canvas(e, "Canvas");
    ui::Label(e, title, "Title", ui::Say(e, "Select Level", "\u9009\u62e9\u5173\u5361"), 80,
              {0.5f, 0.5f}, {0, 820}, {900, 110}, ui::kGold);

    LevelScript& screen = e.CreateObject("LevelDialog")->AddComponent<LevelScript>();
    screen._camPlayer = buttonCam;
    screen.rig = rigObject;
}

}  // namespace scenes
