// The statistics page ("Stats"): a panel with the figures of one level beside
// those of all levels, arrows for the level, Back, and Reset with its question.
#include "scenes/stats_scene.h"

#include <string>

#include "game_screen/window_fit.h"
#include "scenes/pictures.h"
#include "scenes/ui_kit.h"
#include "shell/stats_script.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

constexpr platform::Vec2 kMid{0.5f, 0.5f};

platform::UiRect At(platform::Vec2 position, platform::Vec2 size) {
    platform::UiRect r;
    r.anchorMin = r.anchorMax = kMid;
    r.position = position;
    r.size = size;
    return r;
}

// Held sideways the page measures 2489 x 1400, as tall as the panel needs:
// the title at the left of the panel, Back and Reset in a column at its
// right, and every button a thumb wide on a phone (158 reference pixels are
// 44 CSS pixels on one held sideways).
void FitSideways(Engine& e, SceneObject* canvas, SceneObject* confirm) {
    WindowFit& fit = e.CreateObject("WindowFit")->AddComponent<WindowFit>();
    fit.landscapeReference = {2489.0f, 1400.0f};
    fit.AddCanvas(canvas);
    fit.AddCanvas(confirm);
    fit.AddPlacement(canvas->FindChild("Title"), At({-790, 540}, {520, 130}));
    fit.AddPlacement(canvas->FindChild("PB_Back"), At({790, 110}, {420, 170}));
    fit.AddPlacement(canvas->FindChild("PB_Reset"), At({790, -110}, {420, 170}));
    if (SceneObject* panel = canvas->FindChild("Panel")) {
        fit.AddPlacement(panel->FindChild("PB_Left"), At({-215, 540}, {160, 160}));
        fit.AddPlacement(panel->FindChild("PB_Right"), At({275, 540}, {160, 160}));
    }
}

void BuildStats(Engine& e) {
    ui::TableCamera(e, "Main Camera", 600.0f, 60.0f);
    SceneObject* canvas = ui::Canvas(e, "StatsDialog");
    auto& page = canvas->AddComponent<StatsScript>();
    StatsScript* s = &page;

    ui::Label(e, canvas, "Title", ui::Say(e, "Statistics", "\u7edf\u8ba1"), 96, kMid, {0, 800},
              {900, 130}, ui::kGold);
    SceneObject* panel =
        ui::Image(e, canvas, "Panel", pictures::kPanel, kMid, {0, 40}, {1000, 1260}, ui::kPanel);
    ui::Image(e, panel, "Icon", pictures::kStats, kMid, {-390, 540}, {110, 110});
    // The arrows a thumb wide: 136 reference pixels, 44 pixels at the
    // smallest window (a third of the reference) and more on a phone.
    ui::Button(e, panel, "PB_Left", pictures::kArrowLeft, "", kMid, {-185, 540}, {136, 136},
               [s] { s->OnButtonLeft(); });
    ui::Label(e, panel, "LevelTitle", "", 60, kMid, {30, 540}, {300, 90}, ui::kCream);
    ui::Button(e, panel, "PB_Right", pictures::kArrowRight, "", kMid, {245, 540}, {136, 136},
               [s] { s->OnButtonRight(); });
    ui::Label(e, panel, "LevelHeader", "", 46, kMid, {90, 430}, {260, 70}, ui::kGold);
    ui::Label(e, panel, "AllHeader", ui::Say(e, "All levels", "\u5168\u90e8\u5173\u5361"), 46, kMid,
              {340, 430}, {260, 70}, ui::kGold);
    const struct {
        const char* name;
        const char* caption;
        const char* chinese;
    } rows[] = {{"Played", "Played", "\u5c40\u6570"},
                {"Won", "Won", "\u80dc\u5c40"},
                {"Lost", "Lost", "\u8d1f\u5c40"},
                {"WinRate", "Win rate", "\u80dc\u7387"},
                {"Streak", "Winning streak", "\u5f53\u524d\u8fde\u80dc"},
                {"BestStreak", "Best streak", "\u6700\u4f73\u8fde\u80dc"},
                {"BestScore", "Best score", "\u6700\u9ad8\u5206"},
                {"Fastest", "Fastest win", "\u6700\u5feb\u83b7\u80dc"}};
    float y = 330.0f;
    for (const auto& row : rows) {
        ui::Image(e, panel, std::string("Rule_") + row.name, pictures::kPanel, kMid, {0, y + 56},
                  {900, 4}, {1.0f, 0.84f, 0.35f, 0.25f});
        ui::Label(e, panel, std::string("Caption_") + row.name,
                  ui::Say(e, row.caption, row.chinese), 50, kMid, {-250, y}, {420, 90}, ui::kCream,
                  platform::TextAlign::MiddleLeft);
        ui::Label(e, panel, std::string("Level_") + row.name, "", 60, kMid, {90, y}, {260, 90},
                  ui::kGold);
        ui::Label(e, panel, std::string("All_") + row.name, "", 60, kMid, {340, y}, {260, 90},
                  ui::kGold);
        y -= 112.0f;
    }
    ui::Label(e, panel, "GiveUpNote",
              ui::Say(e, "A game given up counts as lost.",
                      "\u653e\u5f03\u7684\u5bf9\u5c40\u8ba1\u4e3a\u8d1f\u5c40\u3002"),
              40, kMid, {0, y + 20}, {900, 70}, ui::kCream);
    ui::Button(e, canvas, "PB_Back", pictures::kButton, ui::Say(e, "Back", "\u8fd4\u56de"), kMid,
               {-230, -760}, {400, 140}, [s] { s->OnButtonBack(); });
    ui::Button(e, canvas, "PB_Reset", pictures::kButton, ui::Say(e, "Reset", "\u91cd\u7f6e"), kMid,
               {230, -760}, {400, 140}, [s] { s->OnButtonReset(); });

    // The question before a reset, over everything else.
    SceneObject* confirm = ui::Canvas(e, "ConfirmDialog", nullptr, 3);
    ui::Image(e, confirm, "Shade", pictures::kPanel, kMid, {0, 0}, {4000, 4000},
              {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Image(e, confirm, "Panel", pictures::kPanel, kMid, {0, 0}, {880, 560}, ui::kPanel);
    ui::Label(e, confirm, "Question",
              ui::Say(e, "Reset all statistics?", "\u91cd\u7f6e\u6240\u6709\u7edf\u8ba1\uff1f"), 64,
              kMid, {0, 140}, {800, 100}, ui::kGold);
    ui::Label(e, confirm, "Note",
              ui::Say(e, "Best scores and wins stay.",
                      "\u6700\u9ad8\u5206\u548c\u80dc\u573a\u4f1a\u4fdd\u7559\u3002"),
              44, kMid, {0, 40}, {800, 70}, ui::kCream);
    ui::Button(e, confirm, "PB_Confirm", pictures::kButton, ui::Say(e, "Reset", "\u91cd\u7f6e"),
               kMid, {-200, -130}, {340, 170}, [s] { s->OnButtonConfirm(); });
    ui::Button(e, confirm, "PB_Cancel", pictures::kButton, ui::Say(e, "Cancel", "\u53d6\u6d88"),
               kMid, {200, -130}, {340, 170}, [s] { s->OnButtonCancel(); });
    FitSideways(e, canvas, confirm);
    // Arrows and Enter: the question while it shows, else the page.
    canvas->AddComponent<UiKeyFocus>().roots = {"ConfirmDialog", "StatsDialog"};
}

}  // namespace

void RegisterStatsScene(Engine& engine) {
    engine.RegisterPicture({pictures::kStats, 192, 192});
    engine.RegisterPicture({pictures::kContinue, 240, 72});
    engine.RegisterPicture({pictures::kFocus, 256, 256});
    engine.RegisterScene("Stats", BuildStats);
}

}  // namespace scenes
