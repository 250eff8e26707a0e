#include "shared/game_statics.h"

#include "levels/level_count.h"
#include "platform/statics.h"

int GameStatics::Scores = 0;
int GameStatics::FinalFlag = 0;
int GameStatics::DecidedFlag = 0;
bool GameStatics::SelSound = false;

int SelectionStatics::SelLevel = 0;
int SelectionStatics::SelPage = 0;
int SelectionStatics::SelPageMax = 0;
int SelectionStatics::MaxDefLevel[1] = {levels::kMaxDefLevel};

namespace {
void ResetGameStatics() {
    GameStatics::Scores = 0;
    GameStatics::FinalFlag = 0;
    GameStatics::DecidedFlag = 0;
    GameStatics::SelSound = false;
    SelectionStatics::SelLevel = 0;
    SelectionStatics::SelPage = 0;
    SelectionStatics::SelPageMax = 0;
    SelectionStatics::MaxDefLevel[0] = levels::kMaxDefLevel;
}
}  // namespace
LS_RESET_STATICS(ResetGameStatics);
