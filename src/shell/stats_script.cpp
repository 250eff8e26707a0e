/*
 * Fills the statistics page from the stored figures and carries out its buttons. Start and each
 * change of level go through ShowFigures, which writes the two columns of figures and then calls
 * ShowCharts, so both views follow ShowLevel even while one is hidden. Changing the view or the
 * chart's scope calls ShowCharts alone. Back and the confirmed reset are recorded in PendingAction
 * and carried out by Update, while the other buttons act at once. While ConfirmShown is set, the
 * buttons for view, scope, back and level do nothing.
 */
#include "shell/stats_script.h"

#include <algorithm>
#include <string>

#include "daily/daily_deal.h"
#include "daily/daily_game.h"
#include "daily/daily_records.h"
#include "levels/level_count.h"
#include "levels/level_stars.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shared/settings.h"
#include "shell/game_stats.h"

int StatsScript::ShowLevel = 0;
std::string StatsScript::ReturnScene = "Menu";

namespace {
void ResetStatsStatics() {
    StatsScript::ShowLevel = 0;
    StatsScript::ReturnScene = "Menu";
}

// An object that is not found is passed over in silence, so a misspelt path shows up as a label
// that keeps its old text.
void SetText(platform::Engine& e, const std::string& path, const std::string& text) {
    if (platform::SceneObject* o = e.Find(path)) {
        if (o->text()) o->text()->text = text;
    }
}

// The rows of the page, top to bottom: label object name and how a figure reads.
struct Row {
    // The end of two object names: "Played" fills both Level_Played and All_Played. A new row
    // needs both labels in the scene.
    const char* name;
    std::string (*value)(const game_stats::Figures&);
};
const Row kRows[] = {
    {"Played", [](const game_stats::Figures& f) { return std::to_string(f.played); }},
    {"Won", [](const game_stats::Figures& f) { return std::to_string(f.won); }},
    {"Lost", [](const game_stats::Figures& f) { return std::to_string(f.lost()); }},
    {"WinRate",
     [](const game_stats::Figures& f) { return std::to_string(f.winRatePercent()) + "%"; }},
    {"Streak", [](const game_stats::Figures& f) { return std::to_string(f.streak); }},
    {"BestStreak", [](const game_stats::Figures& f) { return std::to_string(f.bestStreak); }},
    {"BestScore", [](const game_stats::Figures& f) { return std::to_string(f.bestScore); }},
    {"Fastest",
     [](const game_stats::Figures& f) {
         char text[16];
         // The string takes its own copy while `text` still exists; a pointer to the buffer would
         // dangle after the return.
         return std::string(game_stats::FormatTime(f.fastestMs, text));
     }},
};

void SetColour(platform::Engine& e, const std::string& path, const platform::Color& colour) {
    if (platform::SceneObject* o = e.Find(path)) {
        if (o->uiImage()) o->uiImage()->color = colour;
    }
}

// A bar grows from its foot: `height` reference pixels, hidden at 0.
void SetBar(platform::Engine& e, const std::string& path, float height,
            const platform::Color& colour) {
    platform::SceneObject* o = e.Find(path);
    if (!o || !o->uiRect()) return;
    o->SetActive(height > 0.0f);
    o->uiRect()->size.y = height;
    if (o->uiImage()) o->uiImage()->color = colour;
}

void SetShown(platform::Engine& e, const std::string& path, bool shown) {
    if (platform::SceneObject* o = e.Find(path)) o->SetActive(shown);
}

// The panel's top row (the level and the views) stays in both views.
bool InTopRow(const std::string& name) {
    // Apart from "Charts", an object placed directly in the panel and not named here counts as
    // part of the figures and is hidden with them.
    return name == "Icon" || name == "PB_Left" || name == "LevelTitle" || name == "PB_Right" ||
           name == "PB_View";
}

constexpr float kChartHeight = 200.0f;  // the highest score's bar
constexpr float kGameStub = 6.0f;       // a game of no score still shows
constexpr float kBandHeight = 140.0f;   // a band won every time

}  // namespace
LS_RESET_STATICS(ResetStatsStatics);

void StatsScript::Start() {
    // ShowLevel is set from outside and is used as an index into the stored levels, so a value out
    // of range falls back to the first level.
    if (ShowLevel < 0 || ShowLevel >= levels::kMaxDefLevel) ShowLevel = 0;
    // Another copy of the game may have counted games since this one read them.
    engine().prefs().Refresh();
    ConfirmShown = false;
    if (platform::SceneObject* q = engine().Find("ConfirmDialog")) q->SetActive(false);
    ShowFigures();
}

void StatsScript::ShowFigures() {
    platform::Engine& e = engine();
    const game_stats::Figures level = game_stats::ReadLevel(e.prefs(), ShowLevel);
    const game_stats::Figures all = game_stats::ReadTotal(e.prefs());
    // The page is our own art: it follows the player's language.
    const bool chinese = settings::Chinese(e);
    // ShowLevel counts from 0 and the page from 1: index 0 reads "Level 1".
    const std::string name = chinese ? "\u7b2c " + std::to_string(ShowLevel + 1) + " \u5173"
                                     : "Level " + std::to_string(ShowLevel + 1);
    SetText(e, "StatsDialog/Panel/LevelTitle", name);
    SetText(e, "StatsDialog/Panel/LevelHeader", name);
    for (const Row& row : kRows) {
        SetText(e, std::string("StatsDialog/Panel/Level_") + row.name, row.value(level));
        SetText(e, std::string("StatsDialog/Panel/All_") + row.name, row.value(all));
    }
    ShowCharts();
    e.MarkChanged();
}

void StatsScript::ShowCharts() {
    platform::Engine& e = engine();
    const bool chinese = e.device().Language().rfind("Chinese", 0) == 0;
    if (platform::SceneObject* panel = e.Find("StatsDialog/Panel")) {
        for (platform::SceneObject* child : panel->children()) {
            if (child->name() == "Charts") {
                child->SetActive(ChartsShown);
            } else if (!InTopRow(child->name())) {
                child->SetActive(!ChartsShown);
            }
        }
    }
    SetText(e, "StatsDialog/Panel/PB_View/Text",
            ChartsShown ? (chinese ? "\u6570\u636e" : "Figures")
                        : (chinese ? "\u56fe\u8868" : "Charts"));
    const std::string charts = "StatsDialog/Panel/Charts/";

    // The last games, the chosen one of the two scopes lit.
    SetText(e, charts + "PB_ScopeLevel/Text",
            (chinese ? "\u7b2c " : "Level ") + std::to_string(ShowLevel + 1) +
                (chinese ? " \u5173" : ""));
    // The scope shown: its button bright with a gold caption, the other dimmed.
    const platform::Color lit{1.0f, 1.0f, 1.0f, 1.0f}, unlit{0.5f, 0.5f, 0.5f, 1.0f};
    const platform::Color gold{1.0f, 0.84f, 0.35f, 1.0f}, cream{1.0f, 0.97f, 0.88f, 0.8f};
    for (const bool all : {false, true}) {
        const std::string button = charts + (all ? "PB_ScopeAll" : "PB_ScopeLevel");
        SetColour(e, button, all == ChartAll ? lit : unlit);
        if (platform::SceneObject* t = e.Find(button + "/Text")) {
            if (t->text()) t->text()->color = all == ChartAll ? gold : cream;
        }
    }
    game_stats::LastGame games[game_stats::kLastGames];
    // Here -1 stands in place of a level index for the games of all levels. `count` is the number
    // of entries to use; the rest of the array is not read.
    const int count = game_stats::ReadLastGames(e.prefs(), ChartAll ? -1 : ShowLevel, games);
    int top = 0;
    for (int i = 0; i < count; ++i) top = std::max(top, games[i].score);
    for (int i = 0; i < kChartBars; ++i) {
        // Bars past `count` keep height 0 and are hidden: with 12 games, bars 0 to 11 show. This
        // also clears bars left over from a scope with more games.
        float height = 0.0f;
        platform::Color colour = kLostColour;
        if (i < count) {
            // The best score fills the chart: with a top of 500, a score of 250 gives 100 pixels,
            // and a score of 10 gives 4, raised to the stub of 6. When no score is above 0, the
            // test avoids a division by zero and each game gets the stub.
            const float share = top > 0 ? static_cast<float>(games[i].score) / top : 0.0f;
            height = std::max(kGameStub, share * kChartHeight);
            if (games[i].won) colour = kWonColour;
        }
        SetBar(e, charts + "Chart/Bar" + std::to_string(i), height, colour);
    }
    SetText(e, charts + "Chart/Max", count > 0 ? std::to_string(top) : "");
    SetShown(e, charts + "Chart/Empty", count == 0);

    // The win rate of each band of levels.
    game_stats::Band bands[game_stats::kBands];
    game_stats::ReadBands(e.prefs(), bands);
    // Both limits are tested, so the array is not overrun if the two counts come to differ.
    for (int b = 0; b < kChartBands && b < game_stats::kBands; ++b) {
        const std::string band = charts + "Band" + std::to_string(b) + "/";
        const game_stats::Band& f = bands[b];
        // `first` and `last` are 0-based and both belong to the band: 0 and 19 read "1-20".
        SetText(e, band + "Name", std::to_string(f.first + 1) + "-" + std::to_string(f.last + 1));
        SetText(e, band + "Rate",
                f.played > 0 ? std::to_string(f.winRatePercent()) + "%" : std::string("-"));
        // The float kBandHeight comes first, so this is not an integer division: 3 wins in 4 games
        // give 105 pixels. A band played but not won keeps the stub, while one not played is
        // hidden and its rate reads "-".
        const float height =
            f.played > 0 ? std::max(kGameStub, kBandHeight * f.won / f.played) : 0.0f;
        SetBar(e, band + "Bar", height, {1.0f, 0.84f, 0.35f, 1.0f});
    }

    SetText(e, charts + "StarsTotal",
            std::to_string(levels::TotalStars(e.prefs())) + " / " +
                std::to_string(levels::kMaxStars * levels::kMaxDefLevel));

    // The deal of the day, as it stands today.
    const daily::DailyRecords d = daily::ReadDailyRecords(e.prefs());
    const int today = daily::Today(e.device());
    SetText(e, charts + "Daily_Played", std::to_string(d.played));
    SetText(e, charts + "Daily_Won", std::to_string(d.won));
    const int best = daily::TodaysBestScore(d, today);
    SetText(e, charts + "Daily_Best", best > 0 ? std::to_string(best) : std::string("-"));
    SetText(e, charts + "Daily_Run", std::to_string(daily::CurrentRun(d, today)));
    SetText(e, charts + "Daily_BestRun", std::to_string(d.bestRun));
    e.MarkChanged();
}

void StatsScript::OnButtonView() {
    if (ConfirmShown) return;
    ChartsShown = !ChartsShown;
    ShowCharts();
}

void StatsScript::OnButtonScope(bool all) {
    if (ConfirmShown) return;
    ChartAll = all;
    ShowCharts();
}

void StatsScript::OnButtonBack() {
    if (ConfirmShown) return;
    PendingAction = kActBack;
}

void StatsScript::OnButtonLeft() {
    if (ConfirmShown) return;
    // The levels form a ring: left of the first is the last, and OnButtonRight wraps the other
    // way.
    ShowLevel = ShowLevel > 0 ? ShowLevel - 1 : levels::kMaxDefLevel - 1;
    ShowFigures();
}

void StatsScript::OnButtonRight() {
    if (ConfirmShown) return;
    ShowLevel = ShowLevel < levels::kMaxDefLevel - 1 ? ShowLevel + 1 : 0;
    ShowFigures();
}

void StatsScript::OnButtonReset() {
    ConfirmShown = true;
    if (platform::SceneObject* q = engine().Find("ConfirmDialog")) q->SetActive(true);
}

void StatsScript::OnButtonConfirm() {
    // A click that arrives with the question closed resets nothing. The question stays open until
    // Update has done the reset.
    if (!ConfirmShown) return;
    PendingAction = kActReset;
}

void StatsScript::OnButtonCancel() {
    ConfirmShown = false;
    if (platform::SceneObject* q = engine().Find("ConfirmDialog")) q->SetActive(false);
}

void StatsScript::Update() {
    platform::Engine& e = engine();
    switch (PendingAction) {
        case kActBack:
            PendingAction = kActNone;
            // Any name other than "LevelClassic" leads to the menu, so a wrong ReturnScene still
            // ends on a known screen.
            e.LoadScene(ReturnScene == "LevelClassic" ? "LevelClassic" : "Menu");
            return;
        case kActReset:
            PendingAction = kActNone;
            // The store is cleared before ShowFigures reads it again, otherwise the page would go
            // on showing the old figures.
            game_stats::ResetAll(e.prefs());
            e.log().Line("Statistics reset");
            OnButtonCancel();
            ShowFigures();
            return;
        default:
            break;
    }
    if (e.input().BackKeyWentDown()) {
        // The back key answers an open question with no and stays on the page. With none open, it
        // records the action, which the next Update carries out.
        if (ConfirmShown) {
            OnButtonCancel();
        } else {
            PendingAction = kActBack;
        }
    }
}
