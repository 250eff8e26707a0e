// The statistics page ("Stats"): a panel with the figures of one level beside
// those of all levels, arrows for the level, Back, and Reset with its question.
// A second view of the same panel (PB_View) draws the last games as a chart,
// the win rate of each band of levels, the stars and the deal of the day.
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
constexpr platform::Color kDim{1.0f, 0.97f, 0.88f, 0.7f};

// The charts' view, in the panel's middle (panel pixels, y up from its centre);
// StatsScript fills it and switches between it and the figures.
void BuildCharts(Engine& e, SceneObject* panel, StatsScript* s) {
    using platform::TextAlign;
    SceneObject* charts = ui::Group(e, panel, "Charts", kMid, {0, 0}, {1000, 1260});
    // The last games: of the level shown or of all levels.
    ui::Label(e, charts, "ChartTitle", ui::Say(e, "Last 30 games", "\u6700\u8fd1 30 \u5c40"), 44,
              kMid, {-290, 420}, {400, 80}, ui::kGold, TextAlign::MiddleLeft);
    // Its caption names the level shown (StatsScript).
    ui::Button(e, charts, "PB_ScopeLevel", pictures::kButton, "Level 1", kMid, {85, 420},
               {240, 136}, [s] { s->OnButtonScope(false); });
    ui::Button(e, charts, "PB_ScopeAll", pictures::kButton,
               ui::Say(e, "All levels", "\u5168\u90e8\u5173\u5361"), kMid, {340, 420}, {240, 136},
               [s] { s->OnButtonScope(true); });
    SceneObject* chart = ui::Group(e, charts, "Chart", kMid, {0, 230}, {920, 220});
    ui::Image(e, chart, "Base", pictures::kPanel, {0.5f, 0.0f}, {0, -2}, {920, 4}, kDim);
    // Oldest at the left, the last game at the right; StatsScript sets each height.
    for (int i = 0; i < StatsScript::kChartBars; ++i) {
        SceneObject* bar = ui::Image(e, chart, "Bar" + std::to_string(i), pictures::kBar,
                                     {0.5f, 0.0f}, {445.0f - 15.0f - 30.0f * i, 0}, {22, 0});
        bar->uiRect()->pivot = {0.5f, 0.0f};
    }
    ui::Label(e, chart, "Max", "", 38, {0.0f, 1.0f}, {150, 2}, {300, 40}, kDim,
              TextAlign::MiddleLeft);
    ui::Label(e, chart, "Empty", ui::Say(e, "No games yet", "\u8fd8\u6ca1\u6709\u5bf9\u5c40"), 40,
              kMid, {0, 0}, {800, 70}, kDim);
    ui::Image(e, charts, "LegendWon", pictures::kBar, kMid, {-220, 85}, {28, 28},
              StatsScript::kWonColour);
    ui::Label(e, charts, "LegendWonText", ui::Say(e, "Won", "\u80dc"), 40, kMid, {-110, 85},
              {180, 50}, ui::kCream, TextAlign::MiddleLeft);
    ui::Image(e, charts, "LegendLost", pictures::kBar, kMid, {80, 85}, {28, 28},
              StatsScript::kLostColour);
    ui::Label(e, charts, "LegendLostText", ui::Say(e, "Lost", "\u8d1f"), 40, kMid, {190, 85},
              {180, 50}, ui::kCream, TextAlign::MiddleLeft);
    // The win rate of each band of 20 levels.
    ui::Label(e, charts, "BandTitle",
              ui::Say(e, "Win rate by level", "\u5404\u5173\u5361\u80dc\u7387"), 44, kMid, {0, 32},
              {900, 70}, ui::kGold);
    for (int b = 0; b < StatsScript::kChartBands; ++b) {
        SceneObject* band = ui::Group(e, charts, "Band" + std::to_string(b), kMid,
                                      {-400.0f + 100.0f * b, -110}, {100, 240});
        ui::Label(e, band, "Rate", "", 40, {0.5f, 1.0f}, {0, -25}, {100, 46}, ui::kCream);
        SceneObject* bar =
            ui::Image(e, band, "Bar", pictures::kBar, {0.5f, 0.0f}, {0, 50}, {56, 0}, ui::kGold);
        bar->uiRect()->pivot = {0.5f, 0.0f};
        // Every other name a line lower, so that each has the room of two bands.
        ui::Label(e, band, "Name", "", 40, {0.5f, 0.0f}, {0, b % 2 == 0 ? 24.0f : -14.0f},
                  {196, 44}, kDim);
    }
    ui::Image(e, charts, "Rule_Stars", pictures::kPanel, kMid, {0, -282}, {900, 4},
              {1.0f, 0.84f, 0.35f, 0.25f});
    // The stars of every level together.
    ui::Label(e, charts, "StarsCaption", ui::Say(e, "Stars", "\u661f\u661f"), 50, kMid,
              {-250, -322}, {420, 76}, ui::kCream, TextAlign::MiddleLeft);
    ui::Image(e, charts, "StarsIcon", pictures::kStar, kMid, {100, -322}, {72, 72});
    ui::Label(e, charts, "StarsTotal", "", 56, kMid, {290, -322}, {300, 76}, ui::kGold);
    ui::Image(e, charts, "Rule_Daily", pictures::kPanel, kMid, {0, -362}, {900, 4},
              {1.0f, 0.84f, 0.35f, 0.25f});
    // The deal of the day's records.
    ui::Label(e, charts, "DailyTitle", ui::Say(e, "Deal of the day", "\u6bcf\u65e5\u4e00\u5c40"),
              42, kMid, {0, -395}, {900, 56}, ui::kGold);
    // Each caption on two lines in English, each line a label of its own.
    const struct {
        const char* name;
        const char* english[2];
        const char* chinese;
    } daily[] = {{"Played", {"Days", "played"}, "\u53c2\u4e0e\u5929\u6570"},
                 {"Won", {"Days", "won"}, "\u83b7\u80dc\u5929\u6570"},
                 {"Best", {"Today's", "best"}, "\u4eca\u65e5\u6700\u4f73"},
                 {"Run", {"Current", "run"}, "\u5f53\u524d\u8fde\u80dc"},
                 {"BestRun", {"Best", "run"}, "\u6700\u4f73\u8fde\u80dc"}};
    const bool chinese = ui::Chinese(e);
    for (int i = 0; i < 5; ++i) {
        const float x = -400.0f + 200.0f * i;
        const std::string caption = std::string("DailyCaption_") + daily[i].name;
        if (chinese) {
            ui::Label(e, charts, caption, daily[i].chinese, 36, kMid, {x, -462}, {196, 48},
                      ui::kCream);
        } else {
            ui::Label(e, charts, caption, daily[i].english[0], 36, kMid, {x, -443}, {196, 40},
                      ui::kCream);
            ui::Label(e, charts, caption + "2", daily[i].english[1], 36, kMid, {x, -481}, {196, 40},
                      ui::kCream);
        }
        ui::Label(e, charts, std::string("Daily_") + daily[i].name, "", 54, kMid, {x, -553},
                  {196, 76}, ui::kGold);
    }
    charts->SetActive(false);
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
    fit.AddPlacement(canvas->FindChild("Title"), ui::Centred({-790, 540}, {520, 130}));
    fit.AddPlacement(canvas->FindChild("PB_Back"), ui::Centred({790, 110}, {420, 170}));
    fit.AddPlacement(canvas->FindChild("PB_Reset"), ui::Centred({790, -110}, {420, 170}));
    if (SceneObject* panel = canvas->FindChild("Panel")) {
        // The top row: the view's button, the arrows round the level, the icon.
        fit.AddPlacement(panel->FindChild("PB_View"), ui::Centred({-390, 540}, {210, 160}));
        fit.AddPlacement(panel->FindChild("PB_Left"), ui::Centred({-200, 540}, {160, 160}));
        fit.AddPlacement(panel->FindChild("PB_Right"), ui::Centred({265, 540}, {160, 160}));
        fit.AddPlacement(panel->FindChild("Icon"), ui::Centred({420, 540}, {110, 110}));
        if (SceneObject* charts = panel->FindChild("Charts")) {
            fit.AddPlacement(charts->FindChild("PB_ScopeLevel"),
                             ui::Centred({85, 420}, {240, 160}));
            fit.AddPlacement(charts->FindChild("PB_ScopeAll"), ui::Centred({340, 420}, {240, 160}));
        }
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
    ui::Image(e, panel, "Icon", pictures::kStats, kMid, {400, 540}, {110, 110});
    // The arrows a thumb wide: 136 reference pixels, 44 pixels at the
    // smallest window (a third of the reference) and more on a phone.
    ui::Button(e, panel, "PB_Left", pictures::kArrowLeft, "", kMid, {-185, 540}, {136, 136},
               [s] { s->OnButtonLeft(); });
    ui::Label(e, panel, "LevelTitle", "", 60, kMid, {30, 540}, {300, 90}, ui::kCream);
    ui::Button(e, panel, "PB_Right", pictures::kArrowRight, "", kMid, {245, 540}, {136, 136},
               [s] { s->OnButtonRight(); });
    // The figures or the charts: the caption names the other view.
    ui::Button(e, panel, "PB_View", pictures::kButton, ui::Say(e, "Charts", "\u56fe\u8868"), kMid,
               {-375, 540}, {210, 136}, [s] { s->OnButtonView(); });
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
    BuildCharts(e, panel, s);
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
    // Two lines, each centred.
    ui::Label(e, confirm, "Note",
              ui::Say(e, "Best scores, wins and stars stay,",
                      "\u6700\u9ad8\u5206\u3001\u80dc\u573a\u3001\u661f\u661f"),
              40, kMid, {0, 50}, {800, 54}, ui::kCream);
    ui::Label(e, confirm, "Note2",
              ui::Say(e, "and so do the deal of the day's records.",
                      "\u548c\u6bcf\u65e5\u4e00\u5c40\u7684\u8bb0\u5f55\u4f1a\u4fdd\u7559\u3002"),
              40, kMid, {0, -4}, {800, 54}, ui::kCream);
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
    engine.RegisterPicture({pictures::kStar, 128, 128});
    engine.RegisterPicture({pictures::kBar, 32, 128});
    engine.RegisterScene("Stats", BuildStats);
}

}  // namespace scenes
