// The deal of the day on the game screen. The menu hands over the day; the
// screen deals the day's deck, or continues the day's kept game. The day's
// first game counts in the daily records, written in the same batch as the
// end of the kept game; later games of the day are practice and count
// nowhere. A deal of the day changes no level's records or figures and
// unlocks nothing: it may be a level the player has not reached.
#include <string>

#include "board/make_cube.h"
#include "daily/daily_game.h"
#include "daily/daily_records.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/saved_game.h"
#include "shell/game_stats.h"

void PlayScript::StartDailyBoard() {
    platform::Engine& e = engine();
    platform::Prefs& prefs = e.prefs();
    daily::DailyDeal deal;
    if (!daily::DealOfDay(daily::DateOfDay(DailyDay), &deal) || deal.level != SelLevel0) {
        LogLine("Deal of the day: day " + std::to_string(DailyDay) + " is not level " +
                std::to_string(SelLevel1) + ", played as an ordinary game");
        DailyDay = 0;
        DailyFromMenu = false;
        StartBoard();
        return;
    }
    platform::PrefsBatch batch(prefs);
    int saved = saved_game::SavedLevel(prefs);
    const int keptDay = saved >= 0 ? daily::ReadKeptDay(prefs) : 0;
    // A restore that does not check out deals afresh: the day's deck then.
    MakeCube::HandedDeckSet = true;
    MakeCube::HandedDeckSeed = deal.seed;
    if (saved == SelLevel0 && keptDay == DailyDay && Board() != nullptr) {
        const int version = saved_game::StoredVersion(prefs);
        e.SendMessage(CubeManager.get(), "RestoreGame");
        MakeCube::HandedDeckSet = false;
        if (saved_game::SavedLevel(prefs) == SelLevel0) KeptVersion = version;
        // The day's game was begun: scored while it is open, else practice.
        DailyForScore = daily::ReadDailyRecords(prefs).openDay == DailyDay;
        ShowDailyStatus();
        return;
    }
    if (saved >= 0 && keptDay != 0) {
        // Another day's deal (or a mark that does not fit): it ends here.
        game_stats::GiveUpKeptGame(prefs);
        LogLine("Deal of the day given up: day " + std::to_string(keptDay));
        saved = -1;
    }
    if (saved >= 0) {
        // The store holds one game in progress: the ordinary one stays kept.
        KeepingStopped = true;
        LogLine("Deal of the day played without keeping it: the game on level " +
                std::to_string(saved + 1) + " stays kept");
    }
    // The scored game begun and left before a card was kept is dealt again,
    // the same deck, still for the score.
    if (daily::ReadDailyRecords(prefs).openDay == DailyDay) {
        DailyForScore = true;
    } else {
        DailyForScore = daily::BeginDailyGame(prefs, DailyDay) == daily::DailyEntry::kForScore;
    }
    LogLine(std::string("Deal of the day: level ") + std::to_string(SelLevel1) +
            (DailyForScore ? ", for the score" : ", practice"));
    e.SendMessage(CubeManager.get(), "MakeStart1");
    MakeCube::HandedDeckSet = false;
    ShowDailyStatus();
}

void PlayScript::TakeUpKeptDaily(int keptDay) {
    DailyDay = keptDay;
    DailyForScore = daily::ReadDailyRecords(engine().prefs()).openDay == keptDay;
    ShowDailyStatus();
}

void PlayScript::WriteDailyResult(bool won) {
    platform::Prefs& prefs = engine().prefs();
    if (!DailyForScore) {
        LogLine("Deal of the day: practice, not counted");
        return;
    }
    if (daily::EndDailyGame(prefs, DailyDay, won, Scores))
        LogLine(std::string("Deal of the day ") + (won ? "won" : "lost") + ": score " +
                std::to_string(Scores));
    const daily::DailyRecords r = daily::ReadDailyRecords(prefs);
    RecordScore = daily::TodaysBestScore(r, DailyDay);
    RecordWins = r.won;
    ShowLevelBestWins();
}

void PlayScript::ShowDailyStatus() {
    if (DailyDay == 0) return;
    platform::Engine& e = engine();
    const bool chinese = e.device().Language().rfind("Chinese", 0) == 0;
    // The level's caption names the game instead: the day's scored game, or practice.
    if (platform::SceneObject* caption = e.Find("ScoreDialog/Lb_Level")) {
        if (platform::TextLabel* label = caption->text()) {
            label->text = DailyForScore ? (chinese ? "\u6bcf\u65e5\u4e00\u5c40" : "Daily")
                                        : (chinese ? "\u7ec3\u4e60" : "Practice");
        }
    }
    // No next level after it: the deal of the day leads to no other level.
    if (platform::SceneObject* next = e.Find("FinalDialog/PB_Next")) next->SetActive(false);
    // The panel's best and wins are the deal of the day's.
    const daily::DailyRecords r = daily::ReadDailyRecords(e.prefs());
    RecordScore = daily::TodaysBestScore(r, DailyDay);
    RecordWins = r.won;
    e.MarkChanged();
}
