#include "shell/stats_script.h"

#include <string>

#include "levels/level_count.h"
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

void SetText(platform::Engine& e, const std::string& path, const std::string& text) {
    if (platform::SceneObject* o = e.Find(path)) {
        if (o->text()) o->text()->text = text;
    }
}

// The rows of the page, top to bottom: label object name and how a figure reads.
struct Row {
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
         return std::string(game_stats::FormatTime(f.fastestMs, text));
     }},
};
}  // namespace
LS_RESET_STATICS(ResetStatsStatics);

void StatsScript::Start() {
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
    const std::string name = chinese ? "\u7b2c " + std::to_string(ShowLevel + 1) + " \u5173"
                                     : "Level " + std::to_string(ShowLevel + 1);
    SetText(e, "StatsDialog/Panel/LevelTitle", name);
    SetText(e, "StatsDialog/Panel/LevelHeader", name);
    for (const Row& row : kRows) {
        SetText(e, std::string("StatsDialog/Panel/Level_") + row.name, row.value(level));
        SetText(e, std::string("StatsDialog/Panel/All_") + row.name, row.value(all));
    }
    e.MarkChanged();
}

void StatsScript::OnButtonBack() {
    if (ConfirmShown) return;
    PendingAction = kActBack;
}

void StatsScript::OnButtonLeft() {
    if (ConfirmShown) return;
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
            e.LoadScene(ReturnScene == "LevelClassic" ? "LevelClassic" : "Menu");
            return;
        case kActReset:
            PendingAction = kActNone;
            game_stats::ResetAll(e.prefs());
            e.log().Line("Statistics reset");
            OnButtonCancel();
            ShowFigures();
            return;
        default:
            break;
    }
    if (e.input().BackKeyWentDown()) {
        if (ConfirmShown) {
            OnButtonCancel();
        } else {
            PendingAction = kActBack;
        }
    }
}
