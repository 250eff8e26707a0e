// The paged level-select screen "LevelSC": four miniatures of layouts in a 2 x 2
// grid over the turning table, page buttons and home below.
//
// The miniatures are 3D: "MenuDialog/Canvas" is a plain holder lifted far above
// the table and seen by "Dialog Camera", whose world units are the UI canvas's
// reference pixels, so each cell's 3D miniature lies under its own UI button
// ("MenuDialog/Controls/Cell0" + i).
#include <string>

#include "level_select/camera_rig.h"
#include "level_select/level_sc_script.h"
#include "scenes/alt_level_select_scenes.h"
#include "scenes/level_classic_scene.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

constexpr float kDialogLift = 5000.0f;  // world units above the table
constexpr float kDialogZ = -10.0f;      // where the screen puts "MenuDialog"
constexpr float kMiniScale = 8.0f;      // reference pixels per cell unit
// Middle of a miniature in cell units: columns 1 to 11 lie at x -17 to 25.5,
// text rows 1 to 7 at y -6.25 to -43.75.
constexpr Vec2 kMiniMiddle{4.25f, -25.0f};
constexpr Vec2 kCellSize{460.0f, 460.0f};  // reference pixels
const Vec2 kCellCentre[LevelSC_Script::kCells] = {
    {-250, 260}, {250, 260}, {-250, -260}, {250, -260}};

void Backdrop(Engine& e, SceneObject* cell) {
    SceneObject* o = e.CreateObject("Backdrop", cell);  // not a placeholder: no 'C'
    platform::Material m;
    m.color = ui::kPanel;
    m.blend = platform::BlendMode::Alpha;
    o->AddRenderer(platform::MeshKind::Quad).materials = {m};
    o->SetLocalPosition({kMiniMiddle.x, kMiniMiddle.y, 1.0f});
    o->SetLocalScale({kCellSize.x / kMiniScale, kCellSize.y / kMiniScale, 1.0f});
}

// A few card backs that show until the first miniature is drawn.
void Placeholders(Engine& e, SceneObject* cell) {
    const Vec3 spots[] = {
        {-4.25f, -18.75f, 0}, {12.75f, -18.75f, 0}, {4.25f, -25.0f, 0}, {4.25f, -31.25f, 0}};
    for (int k = 0; k < 4; ++k) {
        SceneObject* card = e.Instantiate("Level/Card01", Vec3(0.0f), Vec3(0.0f));
        if (!card) continue;
        card->SetName("Card0" + std::to_string(k));
        card->SetParent(cell);
        card->SetLocalScale(Vec3(0.03f));
        card->SetLocalPosition(spots[k]);
    }
}

}  // namespace

void BuildLevelSC(Engine& e) {
    SceneObject* rigObject = BuildTableRig(e);
    SceneObject* dialog = e.CreateObject("MenuDialog");
    auto& screen = dialog->AddComponent<LevelSC_Script>();
    screen.rig = rigObject;
    LevelSC_Script* s = &screen;

    ReferencePixelCamera(e, "Dialog Camera", {0, kDialogLift, kDialogZ - 500.0f}, 1);
    SceneObject* holder = e.CreateObject("Canvas", dialog);
    holder->SetLocalPosition({0, kDialogLift, 0});
    for (int i = 0; i < LevelSC_Script::kCells; ++i) {
        const Vec2 c = kCellCentre[i];
        SceneObject* cell = e.CreateObject("Cells0" + std::to_string(i), holder);
        cell->SetLocalPosition(
            {c.x - kMiniMiddle.x * kMiniScale, c.y - kMiniMiddle.y * kMiniScale, 0.0f});
        cell->SetLocalScale(Vec3(kMiniScale));
        Backdrop(e, cell);
        Placeholders(e, cell);
    }

    SceneObject* controls = ui::Canvas(e, "Controls", dialog);
    ui::Label(e, controls, "Title", ui::Say(e, "Select Level", "\u9009\u62e9\u5173\u5361"), 80,
              {0.5f, 0.5f}, {0, 700}, {900, 110}, ui::kGold);
    for (int i = 0; i < LevelSC_Script::kCells; ++i) {
        SceneObject* hit = ui::Group(e, controls, "Cell0" + std::to_string(i), {0.5f, 0.5f},
                                     kCellCentre[i], kCellSize);
        hit->AddUiButton().onClick = [s, i] { s->OnRunGame(i); };
    }
    PageButtons(e, controls, s, -700);
}

}  // namespace scenes
