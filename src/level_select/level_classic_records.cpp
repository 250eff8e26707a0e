// The level records of the classic level-select screen and the stored current level.
#include <algorithm>
#include <string>

#include "level_select/level_classic_script.h"
#include "levels/level_stars.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shared/stored_numbers.h"
#include "shell/menu_script.h"

int LevelClassicScript::RunStep = 0;
int LevelClassicScript::RecordScore[levels::kMaxDefLevel] = {};
int LevelClassicScript::RecordWins[levels::kMaxDefLevel] = {};
int LevelClassicScript::RecordRunMax = 0;
int LevelClassicScript::RecordStars[levels::kMaxDefLevel] = {};
bool LevelClassicScript::RecordsLoaded = false;

namespace {
void ResetLevelClassicStatics() {
    LevelClassicScript::RunStep = 0;
    for (int& v : LevelClassicScript::RecordScore) v = 0;
    for (int& v : LevelClassicScript::RecordWins) v = 0;
    LevelClassicScript::RecordRunMax = 0;
    for (int& v : LevelClassicScript::RecordStars) v = 0;
    LevelClassicScript::RecordsLoaded = false;
}
}  // namespace
LS_RESET_STATICS(ResetLevelClassicStatics);

int LevelClassicScript::ReadCurrent() {
    // A damaged store may hold any number: outside the levels reads as level 0.
    return stored_numbers::ReadInt(engine().prefs(), "SelLevel");
}

void LevelClassicScript::WriteCurrent(int rel) {
    engine().prefs().SetInt("SelLevel", rel);
}

void LevelClassicScript::ReadRecord() {
    ReadRecordFrom(engine());
}

void LevelClassicScript::ReadRecordFrom(platform::Engine& engine) {
    platform::Prefs& prefs = engine.prefs();
    // Another copy of the game may have won levels since this one read them.
    prefs.Refresh();
    // A damaged or edited store may hold any number: each reads within its
    // range (a count below 0 as 0, a score beyond any game's as the bound).
    const int stored = stored_numbers::ReadInt(prefs, "RecordRunMax1");
    int reached = stored;
    for (int n = 0; n < levels::kMaxDefLevel; ++n) {
        const std::string level = std::to_string(n);
        RecordScore[n] = stored_numbers::ReadInt(prefs, "RecordScore1_" + level);
        RecordWins[n] = stored_numbers::ReadInt(prefs, "RecordWins1_" + level);
        // A damaged value reads as no stars.
        RecordStars[n] = levels::ReadBestStars(prefs, n);
        // A stored win unlocks the level after it, whatever the highest level
        // reached says: a lost or damaged "RecordRunMax1" never locks a won level.
        if (RecordWins[n] > 0) reached = std::max(reached, n + 1);
    }
    RecordRunMax = reached;
    engine.log().Line("read  = RecordRunMax1 " + std::to_string(RecordRunMax));
    RecordsLoaded = true;
}
