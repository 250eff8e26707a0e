// The game in progress: kept in the store when the cards come to rest after a
// touch, restored when the same level is started again, kept when the player
// leaves, dropped when the game has its result or is given up.
//
// The result is written the moment the board decides it (the last card
// played, or the loss found), in one batch with the statistics and the drop
// of the saved game, so that leaving, closing the window or a kill a moment
// later costs nothing; the dialog follows at its own pace.
//
// Two copies of the game may share one store. The store holds one game in
// progress, and a copy writes over it only while it holds this copy's own
// last version, or none when this copy has not kept one yet: the first copy
// to move a shared game on continues it; the other says so once in the log
// and plays on without keeping it. A result drops the stored game only when
// it is this copy's. A result always counts.
#include <string>

#include "board/make_cube.h"
#include "daily/daily_game.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/saved_game.h"
#include "shell/game_stats.h"

MakeCube* PlayScript::Board() const {
    platform::SceneObject* scripts = CubeManager.get();
    return scripts ? scripts->GetComponent<MakeCube>() : nullptr;
}

void PlayScript::StartBoard() {
    platform::Engine& e = engine();
    platform::Prefs& prefs = e.prefs();
    if (DailyDay != 0) {
        StartDailyBoard();
        return;
    }
    // Continue, or give up and deal, on what the store holds now.
    platform::PrefsBatch batch(prefs);
    const int saved = saved_game::SavedLevel(prefs);
    if (saved >= 0 && saved == SelLevel0 && Board() != nullptr) {
        const int version = saved_game::StoredVersion(prefs);
        const int keptDay = daily::ReadKeptDay(prefs);
        e.SendMessage(CubeManager.get(), "RestoreGame");
        // A record that did not check out is dropped by the board.
        if (saved_game::SavedLevel(prefs) == SelLevel0) {
            KeptVersion = version;
            // A kept deal of the day stays one.
            if (keptDay != 0) TakeUpKeptDaily(keptDay);
        } else if (keptDay != 0) {
            // Only its mark goes: a damaged record costs no day's score.
            daily::WriteKeptDay(prefs, 0);
        }
        return;
    }
    // Another level was chosen without the level-select screen's question
    // (a developer screen): that game is given up, and counts as lost.
    if (saved >= 0 && game_stats::GiveUpKeptGame(prefs) >= 0)
        LogLine("Game given up: level " + std::to_string(saved + 1));
    e.SendMessage(CubeManager.get(), "MakeStart1");
}

bool PlayScript::StoreHoldsOwnGame(platform::Prefs& prefs) const {
    const int saved = saved_game::SavedLevel(prefs);
    if (KeptVersion == 0) return saved < 0;
    return saved == SelLevel0 && saved_game::StoredVersion(prefs) == KeptVersion;
}

void PlayScript::KeepGameInProgress() {
    MakeCube* board = Board();
    if (board == nullptr || !board->AtRestAfterTouch()) return;
    if (KeepingStopped) {
        board->ForgetUnkeptTouch();
        return;
    }
    platform::Prefs& prefs = engine().prefs();
    platform::PrefsBatch batch(prefs);
    if (!StoreHoldsOwnGame(prefs)) {
        board->ForgetUnkeptTouch();
        KeepingStopped = true;
        LogLine(
            "Game in progress changed by another copy of the game: this copy plays on without "
            "keeping it");
        return;
    }
    board->WriteSavedGame(prefs);
    daily::WriteKeptDay(prefs, DailyDay);
    if (saved_game::SavedLevel(prefs) == SelLevel0) KeptVersion = saved_game::StoredVersion(prefs);
}

void PlayScript::KeepGameOnLeaving() {
    TakeUpResult();
    MakeCube* board = Board();
    if (GameOverType != 0 || ResultWritten || board == nullptr) return;
    // A touch whose cards are still moving is kept too.
    if (board->HasUnkeptTouch()) board->FinishMotion();
    KeepGameInProgress();
}

void PlayScript::DiscardGameInProgress() {
    platform::Prefs& prefs = engine().prefs();
    platform::PrefsBatch batch(prefs);
    if (!KeepingStopped && StoreHoldsOwnGame(prefs)) {
        MakeCube::DiscardSavedGame(prefs);
        daily::WriteKeptDay(prefs, 0);
    }
    KeptVersion = 0;
}

void PlayScript::TakeUpResult() {
    if (ResultWritten) return;
    const int result = DecidedFlag != 0 ? DecidedFlag : FinalFlag;
    if (result == 1 || result == 2) WriteResult(result == 2);
}

void PlayScript::WriteResult(bool won) {
    if (ResultWritten) return;
    ResultWritten = true;
    platform::Prefs& prefs = engine().prefs();
    platform::PrefsBatch batch(prefs);
    // The figures first: a level counted for the first time starts from the
    // records as they were before this game.
    if (DailyDay != 0) {
        WriteDailyResult(won);
    } else {
        game_stats::RecordResult(prefs, SelLevel0, won, Scores,
                                 Board() ? Board()->PlayedTime() : 0.0f);
        if (won) StoreRecord(SelLevel0, Scores);
    }
    DiscardGameInProgress();
}
