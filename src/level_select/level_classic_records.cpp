// The level records of the classic level-select screen and the stored current level.
#include <algorithm>
#include <string>

#include "level_select/level_classic_script.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shell/menu_script.h"

int LevelClassicScript::RunStep = 0;
int LevelClassicScript::RecordScore[350] = {};
int LevelClassicScript::RecordWins[350] = {};
int LevelClassicScript::RecordRunMax = 0;
bool LevelClassicScript::RecordsLoaded = false;

namespace {
void ResetLevelClassicStatics() {
    LevelClassicScript::RunStep = 0;
    for (int& v : LevelClassicScript::RecordScore) v = 0;
    for (int& v : LevelClassicScript::RecordWins) v = 0;
    LevelClassicScript::RecordRunMax = 0;
    LevelClassicScript::RecordsLoaded = false;
}
}  // namespace
LS_RESET_STATICS(ResetLevelClassicStatics);

int LevelClassicScript::ReadCurrent() {
    // A damaged store may hold any number: outside the levels reads as level 0.
    const int v = engine().prefs().GetInt("SelLevel");
    return v >= 0 && v < MenuScript::MaxDefLevel[0] ? v : 0;
}

void LevelClassicScript::WriteCurrent(int rel) {
    engine().prefs().SetInt("SelLevel", rel);
}

void LevelClassicScript::ReadRecord() {
    ReadRecordFrom(engine());
}

void LevelClassicScript::ReadRecordFrom(platform::Engine& engine) {
    platform::Prefs& prefs = engine.prefs();
    // A count below 0 (a damaged or edited store) reads as 0, as scores and
    // wins do: otherwise level 1 itself would be locked.
    RecordRunMax = std::max(0, prefs.GetInt("RecordRunMax1"));
    engine.log().Line("read  = RecordRunMax1 " + std::to_string(RecordRunMax));
    for (int n = 0; n < 300; ++n) {
        const int score = prefs.GetInt("RecordScore1_" + std::to_string(n));
        const int wins = prefs.GetInt("RecordWins1_" + std::to_string(n));
        RecordScore[n] = score > 0 ? score : 0;
        RecordWins[n] = wins > 0 ? wins : 0;
    }
    RecordsLoaded = true;
}
