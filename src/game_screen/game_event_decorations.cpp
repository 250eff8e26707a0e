#include "game_screen/game_event_decorations.h"

#include "game_screen/final_proc.h"
#include "game_screen/play_script.h"
#include "game_screen/text_proc.h"
#include "level_select/level_classic_script.h"
#include "levels/level_count.h"
#include "shell/menu_script.h"

namespace {

constexpr int kLost = 1;
constexpr int kWon = 2;

}  // namespace

void GameEventDecorations::Start() {
    lastFinalFlag_ = PlayScript::FinalFlag;
}

void GameEventDecorations::Update() {
    const int flag = PlayScript::FinalFlag;
    if (flag != lastFinalFlag_) {
        lastFinalFlag_ = flag;
        watchingBest_ = false;
        if (flag == kLost && finalProc) finalProc->CreateGameOver("");
        if (flag == kWon) {
            if (finalProc) finalProc->CreateFinalTime("");
            // The records of this win are written a moment later.
            const int level = MenuScript::SelLevel;
            if (level >= 0 && level < levels::kMaxDefLevel) {
                wonLevel_ = level;
                bestBeforeWin_ = LevelClassicScript::RecordScore[level];
                watchingBest_ = true;
            }
        }
    }
    if (watchingBest_ && LevelClassicScript::RecordScore[wonLevel_] > bestBeforeWin_) {
        watchingBest_ = false;
        if (textProc) textProc->CreateNewRecord("");
    }
}
