// What the game screen keeps in the preferences store: the sound setting
// ("SelSound", stored inverted: 1 means off), the selected level ("SelLevel")
// and, on a win, the level records ("RecordRunMax1", "RecordWins1_" n,
// "RecordScore1_" n) mirrored in the level tables, and the best stars
// ("RecordStars1_" n) its score earns against the level's measured scores.
//
// A win's records are read from the store and written back inside one batch,
// never from the copies this screen loaded when it opened: another copy of the
// game on the same store may have won in the meantime, and its wins and best
// score must survive ours.
#include <algorithm>
#include <string>

#include "game_screen/play_script.h"
#include "level_select/level_classic_script.h"
#include "levels/level_stars.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/stored_numbers.h"

void PlayScript::ReadSetting() {
    SelSound = stored_numbers::ReadInt(engine().prefs(), "SelSound") != 1;
}

void PlayScript::WriteSetting() {
    engine().prefs().SetInt("SelSound", SelSound ? 0 : 1);
}

void PlayScript::ReadRecord(int rel) {
    // The tables hold only the game's levels, read within their ranges.
    const bool level = rel >= 0 && rel < levels::kMaxDefLevel;
    RecordWins = level ? LevelClassicScript::RecordWins[rel] : 0;
    RecordScore = level ? LevelClassicScript::RecordScore[rel] : 0;
}

void PlayScript::WriteCurrent(int rel) {
    engine().prefs().SetInt("SelLevel", rel);
}

void PlayScript::WriteRecord(int rel, int score) {
    if (!StoreRecord(rel, score)) return;
    ShowRecord();
}

bool PlayScript::StoreRecord(int rel, int score) {
    if (score < 0) return false;
    platform::Prefs& prefs = engine().prefs();
    // The records of one win reach the store together or not at all.
    platform::PrefsBatch batch(prefs);
    const std::string level = std::to_string(rel);
    const std::string winsKey = "RecordWins1_" + level;
    const std::string scoreKey = "RecordScore1_" + level;
    const int runMax = stored_numbers::ReadInt(prefs, "RecordRunMax1");
    LogLine("WriteRecord  = " + std::to_string(score) + " " + std::to_string(runMax) + " " + level);
    const int old = stored_numbers::ReadInt(prefs, scoreKey);

    // The highest level reached never goes down.
    StoredRunMax = runMax;
    if (rel + 1 > runMax) {
        prefs.SetInt("RecordRunMax1", rel + 1);
        StoredRunMax = rel + 1;
    }

    StoredWins = stored_numbers::ReadInt(prefs, winsKey);
    if (StoredWins <= 999998) StoredWins += 1;
    prefs.SetInt(winsKey, StoredWins);

    LogLine("WriteRecord  = " + std::to_string(score) + " " + std::to_string(old) + " " + level);
    // A best of 9 or less (0: never won) gives way to any win.
    StoredBest = old;
    if (old < score || old <= 9) {
        prefs.SetInt(scoreKey, score);
        StoredBest = score;
    }
    levels::RecordBestStars(prefs, rel, levels::StarsForGame(rel, true, score));
    StoredLevel = rel;
    return true;
}

void PlayScript::ShowRecord() {
    if (StoredLevel < 0) return;
    const int rel = StoredLevel;
    StoredLevel = -1;
    LevelClassicScript::RecordRunMax = std::max(LevelClassicScript::RecordRunMax, StoredRunMax);
    LevelClassicScript::RecordWins[rel] = StoredWins;
    LevelClassicScript::RecordScore[rel] = StoredBest;
    if (rel == SelLevel0) {
        RecordWins = StoredWins;
        RecordScore = StoredBest;
    }
    ShowLevelBestWins();
}
