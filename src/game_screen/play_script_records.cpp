// What the game screen keeps in the preferences store: the sound setting
// ("SelSound", stored inverted: 1 means off), the selected level ("SelLevel")
// and, on a win, the level records ("RecordRunMax1", "RecordWins1_" n,
// "RecordScore1_" n) mirrored in the level tables.
#include <string>

#include "game_screen/play_script.h"
#include "level_select/level_classic_script.h"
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
    if (score < 0) return;
    platform::Prefs& prefs = engine().prefs();
    // The records of one win reach the store together or not at all.
    platform::PrefsBatch batch(prefs);
    const std::string level = std::to_string(rel);
    LogLine("WriteRecord  = " + std::to_string(score) + " " +
            std::to_string(LevelClassicScript::RecordRunMax) + " " + level);
    const int old = LevelClassicScript::RecordScore[rel];

    // The highest level reached never goes down.
    if (rel + 1 > LevelClassicScript::RecordRunMax) {
        prefs.SetInt("RecordRunMax1", rel + 1);
        LevelClassicScript::RecordRunMax = rel + 1;
    }

    if (RecordWins <= 999998) RecordWins += 1;
    LevelClassicScript::RecordWins[rel] = RecordWins;
    prefs.SetInt("RecordWins1_" + level, RecordWins);

    LogLine("WriteRecord  = " + std::to_string(score) + " " + std::to_string(old) + " " + level);
    // A best of 9 or less (0: never won) gives way to any win.
    if (old < score || old <= 9) {
        LevelClassicScript::RecordScore[rel] = score;
        prefs.SetInt("RecordScore1_" + level, score);
        RecordScore = score;
    }
    ShowLevelBestWins();
}
