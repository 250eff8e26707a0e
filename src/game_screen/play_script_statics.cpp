#include "game_screen/play_script.h"
#include "platform/statics.h"

int PlayScript::Scores = 0;
int PlayScript::FinalFlag = 0;
bool PlayScript::SelSound = false;

namespace {
void ResetPlayScriptStatics() {
    PlayScript::Scores = 0;
    PlayScript::FinalFlag = 0;
    PlayScript::SelSound = false;
}
}  // namespace
LS_RESET_STATICS(ResetPlayScriptStatics);
