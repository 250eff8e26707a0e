// The statistics page ("Stats"): a panel with the figures of one level beside
// those of all levels, arrows for the level, Back, and Reset with its question.
#include "scenes/stats_scene.h"

#include <string>

#include "scenes/pictures.h"
#include "scenes/ui_kit.h"
#include "shell/stats_script.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

constexpr platform::Vec2 kMid{0.5f, 0.5f};

void BuildStats(Engine& e) {
    ui::TableCamera(e, "Main Camera", 600.0f, 60.0f);
    SceneObject* canvas = ui::Canvas(e, "StatsDialog");
    auto& page = canvas->AddComponent<StatsScript>();
    StatsScript* s = &page;

    ui::Label(e, canvas, "Title", "Statistics", 96, kMid, {0, 800}, {900, 130}, ui::kGold);
    SceneObject* panel =
        ui::Image(e, canvas, "Panel", pictures::kPanel, kMid, {0, 40}, {1000, 1260}, ui::kPanel);
    ui::Image(e, panel, "Icon", pictures::kStats, kMid, {-390, 540}, {110, 110});
    ui::Button(e, panel, "PB_Left", pictures::kArrowLeft, "", kMid, {-170, 540}, {100, 100},
               [s] { s->OnButtonLeft(); });
    ui::Label(e, panel, "LevelTitle", "", 60, kMid, {30, 540}, {300, 90}, ui::kCream);
    ui::Button(e, panel, "PB_Right", pictures::kArrowRight, "", kMid, {230, 540}, {100, 100},
               [s] { s->OnButtonRight(); });
    ui::Label(e, panel, "LevelHeader", "", 46, kMid, {90, 430}, {260, 70}, ui::kGold);
    ui::Label(e, panel, "AllHeader", "All levels", 46, kMid, {340, 430}, {260, 70}, ui::kGold);
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"Played", "Played"},
                {"Won", "Won"},
                {"Lost", "Lost"},
                {"WinRate", "Win rate"},
                {"Streak", "Winning streak"},
                {"BestStreak", "Best streak"},
                {"BestScore", "Best score"},
                {"Fastest", "Fastest win"}};
    float y = 330.0f;
    for (const auto& row : rows) {
        ui::Image(e, panel, std::string("Rule_") + row.name, pictures::kPanel, kMid, {0, y + 56},
                  {900, 4}, {1.0f, 0.84f, 0.35f, 0.25f});
        ui::Label(e, panel, std::string("Caption_") + row.name, row.caption, 50, kMid, {-250, y},
                  {420, 90}, ui::kCream, platform::TextAlign::MiddleLeft);
        ui::Label(e, panel, std::string("Level_") + row.name, "", 60, kMid, {90, y}, {260, 90},
                  ui::kGold);
        ui::Label(e, panel, std::string("All_") + row.name, "", 60, kMid, {340, y}, {260, 90},
                  ui::kGold);
        y -= 112.0f;
    }
    ui::Button(e, canvas, "PB_Back", pictures::kButton, "Back", kMid, {-230, -760}, {400, 140},
               [s] { s->OnButtonBack(); });
    ui::Button(e, canvas, "PB_Reset", pictures::kButton, "Reset", kMid, {230, -760}, {400, 140},
               [s] { s->OnButtonReset(); });

    // The question before a reset, over everything else.
    SceneObject* confirm = ui::Canvas(e, "ConfirmDialog", nullptr, 3);
    ui::Image(e, confirm, "Shade", pictures::kPanel, kMid, {0, 0}, {4000, 4000},
              {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Image(e, confirm, "Panel", pictures::kPanel, kMid, {0, 0}, {880, 560}, ui::kPanel);
    ui::Label(e, confirm, "Question", "Reset all statistics?", 64, kMid, {0, 140}, {800, 100},
              ui::kGold);
    ui::Label(e, confirm, "Note", "Best scores and wins stay.", 44, kMid, {0, 40}, {800, 70},
              ui::kCream);
    ui::Button(e, confirm, "PB_Confirm", pictures::kButton, "Reset", kMid, {-200, -130}, {340, 130},
               [s] { s->OnButtonConfirm(); });
    ui::Button(e, confirm, "PB_Cancel", pictures::kButton, "Cancel", kMid, {200, -130}, {340, 130},
               [s] { s->OnButtonCancel(); });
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
