#include "scenes/level_classic_scene.h"

#include <string>

#include "game_screen/window_fit.h"
#include "level_select/camera_rig.h"
#include "level_select/level_classic_script.h"
#include "level_select/padlock_shake.h"
#include "scenes/pictures.h"
#include "scenes/stats_scene.h"
#include "scenes/ui_kit.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

// The marks on a level cell (art/cell_marks.h).
constexpr const char* kCellStar = "ui/cell_star";
constexpr const char* kCellStarEmpty = "ui/cell_star_empty";
constexpr const char* kCellRecords = "ui/cell_records";
constexpr const char* kCellResume = "ui/cell_resume";

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// A face-up or face-down card lying on the table, if the card art is registered.
void TableCard(Engine& e, SceneObject* parent, const char* face, Vec3 pos, float turn, bool up) {
    if (!e.HasTemplate("Poker/pk_base")) return;
    SceneObject* card =
        e.Instantiate("Poker/pk_base", pos, Vec3(up ? 90.0f : 270.0f, turn, 180.0f));
    if (!card) return;
    card->SetParent(parent);
    card->SetLocalScale({1.15f, 1.15f, 0.0115f});
    if (platform::BoxCollider* box = card->collider()) box->enabled = false;  // scenery only
    const platform::Material* m = e.LoadMaterial(std::string("Poker/Materials/") + face);
    if (m && card->renderer() && card->renderer()->materials.size() > 2) {
        card->renderer()->materials[2] = *m;
    }
}

// The band of a cleared level's records opens its statistics: the foot of
// the cell up to just below its middle, where a tap plays the level. That is
// 44 px or more in a window of 360 x 640 or larger, 48 CSS px on a phone
// held upright (0.36 CSS px a reference pixel) and 47 held sideways (0.35,
// the cells in three rows). The band's picture lies inside the cell's face;
// its touch area reaches the cell's edges.
constexpr Vec2 kStatsAt{0, -69}, kStatsSize{220, 132};
constexpr Vec2 kBandAt{0, 5}, kBandSize{194, 112};
constexpr float kStarSize = 42.0f, kStarsY = 24.0f;

void BuildCell(Engine& e, SceneObject* canvas, LevelClassicScript* screen, PadlockShake* shake,
               int i) {
    const int col = i % 4, row = i / 4;
    const Vec2 pos{(col - 1.5f) * 240.0f, (2 - row) * 290.0f};
    SceneObject* cell =
        ui::Group(e, canvas, "Cells" + std::to_string(i), {0.5f, 0.5f}, pos, {220, 270});
    const Vec2 mid{0.5f, 0.5f}, size{220, 270};
    ui::Image(e, cell, "ImageOpened", pictures::kCellOpen, mid, {0, 0}, size);
    ui::Image(e, cell, "ImageSelected", pictures::kCellCurrent, mid, {0, 0}, size);
    SceneObject* locked =
        ui::Image(e, cell, "ImageLocked", pictures::kCellLocked, mid, {0, 0}, size);
    SceneObject* padlock =
        ui::Image(e, locked, "Padlock", pictures::kPadlock, mid, {0, -75}, {75, 75});
    cell->AddUiButton().onClick = [screen, shake, locked, padlock, i] {
        screen->OnRunGame(i);
        // A locked level starts nothing; its padlock shakes to say so.
        if (locked->activeSelf()) shake->Shake(padlock);
    };
    // A cleared level's statistics, under its records.
    SceneObject* stats = ui::Group(e, cell, "PB_Stats", mid, kStatsAt, kStatsSize);
    stats->AddUiButton().onClick = [screen, i] { screen->OnButtonStats(i); };
    ui::Image(e, stats, "Band", kCellRecords, mid, kBandAt, kBandSize);
    ui::Label(e, cell, "TextLevel", "", 62, mid, {0, 88}, {200, 66}, ui::kCream);
    SceneObject* stars = ui::Group(e, cell, "Stars", mid, {0, kStarsY}, {170, kStarSize});
    for (int k = 0; k < 3; ++k) {
        SceneObject* star = ui::Group(e, stars, "Star" + std::to_string(k), mid,
                                      {(k - 1) * 52.0f, 0}, {kStarSize, kStarSize});
        ui::Image(e, star, "Won", kCellStar, mid, {0, 0}, {kStarSize, kStarSize});
        ui::Image(e, star, "Empty", kCellStarEmpty, mid, {0, 0}, {kStarSize, kStarSize});
    }
    ui::Label(e, cell, "TextScore", "", 44, mid, {0, -38}, {180, 48}, ui::kGold);
    ui::Label(e, cell, "TextWins", "", 38, mid, {-34, -92}, {120, 44}, ui::kCream);
    ui::Label(e, cell, "TextLockLevel", "", 88, mid, {0, 10}, {200, 110}, ui::kCream);
    // A game of this level is waiting to be continued. The screen places it:
    // over a cleared level's stars, above a current level's number.
    SceneObject* resume = ui::Image(e, cell, "ImageContinue", kCellResume, mid, {0, 95}, {216, 58});
    ui::Label(e, resume, "Text", ui::Say(e, "Resume", "\u7ee7\u7eed"), 50, mid, {0, 2}, {208, 54},
              ui::kCream);
}

// In a landscape window the twenty cells stand in four rows of five, the page
// buttons beside them; the canvas measures 2400 x 1350 then, so that the
// rows fit the height. A window wider than that (a phone held sideways) has
// room across and little height: three rows of seven there, in a canvas of
// 2300 x 1100, make the cells about a fifth larger, so that on a phone the
// records' band is a thumb's size and the continue mark's word readable.
void FitToWindow(Engine& e, SceneObject* canvas, SceneObject* question) {
    WindowFit& fit = e.CreateObject("WindowFit")->AddComponent<WindowFit>();
    fit.landscapeReference = {2400.0f, 1350.0f};
    fit.wideAspect = 1.8f;
    fit.wideReference = {2300.0f, 1100.0f};
    fit.AddCanvas(canvas);
    fit.AddCanvas(question);  // the give-up question, as large as the cells
    fit.AddPlacement(canvas->FindChild("Panel"), ui::Centred({0, -10}, {1300, 1290}),
                     ui::Centred({0, 0}, {1770, 1018}));
    fit.AddPlacement(canvas->FindChild("Title"), ui::Centred({0, 590}, {900, 100}),
                     ui::Centred({0, 454}, {900, 100}));
    for (int i = 0; i < LevelClassicScript::kCells; ++i) {
        const int col = i % 5, row = i / 5;
        const int wideCol = i % 7, wideRow = i / 7;
        fit.AddPlacement(
            canvas->FindChild("Cells" + std::to_string(i)),
            ui::Centred({(col - 2) * 245.0f, (1.5f - row) * 285.0f - 40.0f}, {220, 270}),
            ui::Centred({(wideCol - 3) * 245.0f, 249.0f - wideRow * 285.0f}, {220, 270}));
    }
    fit.AddPlacement(canvas->FindChild("PB_Left"), ui::Centred({-820, 0}, {170, 170}),
                     ui::Centred({-1030, 0}, {170, 170}));
    fit.AddPlacement(canvas->FindChild("PB_Right"), ui::Centred({820, 0}, {170, 170}),
                     ui::Centred({1030, 0}, {170, 170}));
    fit.AddPlacement(canvas->FindChild("PB_Home"), ui::Centred({-820, -480}, {170, 170}),
                     ui::Centred({-1030, -340}, {170, 170}));
}

// The question before a kept game of another level is given up, over
// everything else, hidden until the screen asks; the screen names the kept
// level in it then.
SceneObject* BuildGiveUpQuestion(Engine& e, LevelClassicScript* s) {
    const Vec2 mid{0.5f, 0.5f};
    SceneObject* question = ui::Canvas(e, "GiveUpDialog", nullptr, 3);
    ui::Image(e, question, "Shade", pictures::kPanel, mid, {0, 0}, {4000, 4000},
              {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Image(e, question, "Panel", pictures::kPanel, mid, {0, 0}, {900, 560}, ui::kDialog);
    ui::Label(e, question, "Question", "", 60, mid, {0, 140}, {840, 100}, ui::kGold);
    ui::Label(e, question, "Note",
              ui::Say(e, "A game given up counts as lost.",
                      "\u653e\u5f03\u7684\u5bf9\u5c40\u8ba1\u4e3a\u8d1f\u5c40\u3002"),
              44, mid, {0, 40}, {840, 70}, ui::kCream);
    ui::Button(e, question, "PB_GiveUp", pictures::kButton, ui::Say(e, "Give up", "\u653e\u5f03"),
               mid, {-200, -130}, {340, 160}, [s] { s->OnButtonGiveUp(); });
    ui::Button(e, question, "PB_Keep", pictures::kButton, ui::Say(e, "Cancel", "\u53d6\u6d88"), mid,
               {200, -130}, {340, 160}, [s] { s->OnButtonKeep(); });
    question->SetActive(false);
    return question;
}

void BuildLevelClassic(Engine& e) {
    SceneObject* rigObject = BuildTableRig(e);
    SceneObject* dialog = e.CreateObject("MenuDialog");
    SceneObject* canvas = ui::Canvas(e, "Canvas", dialog);
    auto& screen = dialog->AddComponent<LevelClassicScript>();
    screen.rig = rigObject;
    LevelClassicScript* s = &screen;
    ui::Image(e, canvas, "Panel", pictures::kPanel, {0.5f, 0.5f}, {0, 40}, {1020, 1560},
              ui::kPanel);
    ui::Label(e, canvas, "Title", ui::Say(e, "Select Level", "\u9009\u62e9\u5173\u5361"), 80,
              {0.5f, 0.5f}, {0, 795}, {900, 100}, ui::kGold);
    PadlockShake* shake = &dialog->AddComponent<PadlockShake>();
    for (int i = 0; i < LevelClassicScript::kCells; ++i) BuildCell(e, canvas, s, shake, i);
    PageButtons(e, canvas, s, -800);
    FitToWindow(e, canvas, BuildGiveUpQuestion(e, s));
    // Arrows and Enter: the question while it shows, else the cells.
    dialog->AddComponent<UiKeyFocus>().roots = {"GiveUpDialog", "MenuDialog/Canvas"};
}

}  // namespace

SceneObject* BuildTableRig(Engine& e) {
    SceneObject* rig = e.CreateObject("CameraRig");
    SceneObject* pivot = e.CreateObject("Pivot", rig);
    pivot->SetLocalEuler({75, 0, 0});
    SceneObject* cam = e.CreateObject("Rig Camera", pivot);
    platform::Camera& c = cam->AddCamera();
    c.fieldOfView = 50.0f;
    c.nearClip = 5.0f;
    c.farClip = 2000.0f;
    c.background = ui::kFelt;
    cam->SetLocalPosition({0, 0, -420});
    auto& r = rig->AddComponent<CameraRig>();
    // A slow turn behind the panel as the screen opens, 6 degrees a second
    // easing to rest within 2.5 s (7.5 degrees in all), no lag.
    r.turnSpeed = 6.0f;
    r.glideSeconds = 2.5f;
    r.turnSmoothing = 0.0f;
    SceneObject* table = e.CreateObject("Table");
    const char* fan[] = {"pk_s1", "pk_hk", "pk_dq", "pk_cj", "pk_h10"};
    for (int i = 0; i < 5; ++i) {
        TableCard(e, table, fan[i],
                  {-60.0f + 30.0f * i, 0.2f * i, 30.0f - 4.0f * (i - 2) * (i - 2)},
                  -20.0f + 10.0f * i, true);
    }
    // All of them behind the panel, none sticking out past its edges, in
    // either shape of window and all through the rig's turn.
    for (int i = 0; i < 6; ++i)
        TableCard(e, table, "pk_c1", {-50.0f, 0.2f * i, -95.0f + i}, 8, false);
    TableCard(e, table, "pk_d7", {50, 0, -90}, -15, true);
    TableCard(e, table, "pk_s8", {40, 0.3f, 100}, 25, true);
    return rig;
}

void PageButtons(Engine& e, SceneObject* canvas, LevelSelectScreen* s, float y) {
    ui::Button(e, canvas, "PB_Left", pictures::kArrowLeft, "", {0.5f, 0.5f}, {-300, y}, {170, 170},
               [s] { s->OnButtonLeft(); });
    ui::Button(e, canvas, "PB_Home", pictures::kHome, "", {0.5f, 0.5f}, {0, y}, {170, 170},
               [s] { s->OnButtonHome(); });
    ui::Button(e, canvas, "PB_Right", pictures::kArrowRight, "", {0.5f, 0.5f}, {300, y}, {170, 170},
               [s] { s->OnButtonRight(); });
}

void RegisterLevelClassicScene(Engine& engine) {
    engine.RegisterPicture({kCellStar, 96, 96});
    engine.RegisterPicture({kCellStarEmpty, 96, 96});
    engine.RegisterPicture({kCellRecords, 312, 228});
    engine.RegisterPicture({kCellResume, 324, 99});
    engine.RegisterScene("LevelClassic", BuildLevelClassic);
}

}  // namespace scenes
