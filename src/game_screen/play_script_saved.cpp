// The game in progress: kept in the store when the cards come to rest after a
// touch, restored when the same level is started again, dropped when the
// game has its result or the player leaves it.
#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/saved_game.h"
#include "shell/game_stats.h"

void PlayScript::StartBoard() {
    platform::Engine& e = engine();
    Board = CubeManager ? CubeManager->GetComponent<MakeCube>() : nullptr;
    const int saved = saved_game::SavedLevel(e.prefs());
    if (saved >= 0 && saved == SelLevel0 && Board != nullptr) {
        e.SendMessage(CubeManager, "RestoreGame");
        return;
    }
    // Another level was chosen: that game is given up.
    if (saved >= 0) MakeCube::DiscardSavedGame(e.prefs());
    e.SendMessage(CubeManager, "MakeStart1");
}

void PlayScript::KeepGameInProgress() {
    if (Board == nullptr || !platform::Alive(CubeManager) || !Board->AtRestAfterTouch()) return;
    Board->WriteSavedGame(engine().prefs());
}

void PlayScript::DiscardGameInProgress() {
    MakeCube::DiscardSavedGame(engine().prefs());
}

void PlayScript::WriteResult(bool won) {
    platform::Prefs& prefs = engine().prefs();
    platform::PrefsBatch batch(prefs);
    // The figures first: a level counted for the first time starts from the
    // records as they were before this game.
    game_stats::RecordResult(prefs, SelLevel0, won, Scores, Board ? Board->PlayTime : 0.0f);
    if (won) WriteRecord(SelLevel0, Scores);
    MakeCube::DiscardSavedGame(prefs);
}
