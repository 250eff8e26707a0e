#include "shell/game_stats.h"

#include <cstdio>
#include <string>

#include "board/saved_game.h"
#include "levels/level_count.h"

namespace game_stats {
namespace {

// After a reset the records of earlier versions are no longer starting figures.
constexpr const char* kNoSeedKey = "StatNoSeed";

const char* const kNames[6] = {"StatPlayed",     "StatWon",       "StatStreak",
                               "StatBestStreak", "StatBestScore", "StatFastest"};

std::string Key(int k, int level) {
    return level < 0 ? kNames[k] : std::string(kNames[k]) + "_" + std::to_string(level);
}

int NonNegative(int v) {
    return v > 0 ? v : 0;
}

// The stored figures of one level (level >= 0) or of the total (level -1);
// false when none are stored yet.
bool ReadStored(platform::Prefs& prefs, int level, Figures* f) {
    if (!prefs.HasKey(Key(0, level))) return false;
    f->played = NonNegative(prefs.GetInt(Key(0, level)));
    f->won = NonNegative(prefs.GetInt(Key(1, level)));
    if (f->won > f->played) f->won = f->played;
    f->streak = NonNegative(prefs.GetInt(Key(2, level)));
    f->bestStreak = NonNegative(prefs.GetInt(Key(3, level)));
    f->bestScore = NonNegative(prefs.GetInt(Key(4, level)));
    f->fastestMs = NonNegative(prefs.GetInt(Key(5, level)));
    return true;
}

void WriteStored(platform::Prefs& prefs, int level, const Figures& f) {
    prefs.SetInt(Key(0, level), f.played);
    prefs.SetInt(Key(1, level), f.won);
    prefs.SetInt(Key(2, level), f.streak);
    prefs.SetInt(Key(3, level), f.bestStreak);
    prefs.SetInt(Key(4, level), f.bestScore);
    prefs.SetInt(Key(5, level), f.fastestMs);
}

Figures Seeded(platform::Prefs& prefs, int level) {
    Figures f;
    if (prefs.GetInt(kNoSeedKey) == 1) return f;
    const std::string n = std::to_string(level);
    f.won = NonNegative(prefs.GetInt("RecordWins1_" + n));
    f.played = f.won;
    f.bestScore = f.won > 0 ? NonNegative(prefs.GetInt("RecordScore1_" + n)) : 0;
    return f;
}

void Count(Figures* f, bool won, int score, int ms) {
    if (f->played < 999999999) ++f->played;
    if (won) {
        if (f->won < f->played) ++f->won;
        ++f->streak;
        if (f->streak > f->bestStreak) f->bestStreak = f->streak;
        if (score > f->bestScore) f->bestScore = score;
        if (ms > 0 && (f->fastestMs == 0 || ms < f->fastestMs)) f->fastestMs = ms;
    } else {
        f->streak = 0;
    }
}

}  // namespace

int Figures::winRatePercent() const {
    if (played <= 0) return 0;
    return static_cast<int>((static_cast<long long>(won) * 200 + played) / (2LL * played));
}

Figures ReadLevel(platform::Prefs& prefs, int level) {
    Figures f;
    if (level < 0 || level >= levels::kMaxDefLevel) return f;
    if (!ReadStored(prefs, level, &f)) f = Seeded(prefs, level);
    return f;
}

Figures ReadTotal(platform::Prefs& prefs) {
    Figures total;
    if (ReadStored(prefs, -1, &total)) return total;
    for (int n = 0; n < levels::kMaxDefLevel; ++n) {
        const Figures f = Seeded(prefs, n);
        total.played += f.played;
        total.won += f.won;
        if (f.bestScore > total.bestScore) total.bestScore = f.bestScore;
    }
    return total;
}

void RecordResult(platform::Prefs& prefs, int level, bool won, int score, float playSeconds) {
    if (level < 0 || level >= levels::kMaxDefLevel) return;
    const int ms = playSeconds > 0.0f && playSeconds < 1.0e6f
                       ? static_cast<int>(playSeconds * 1000.0f + 0.5f)
                       : 0;
    // Read and written in one batch: another copy of the game on the same
    // store counts its games too.
    platform::PrefsBatch batch(prefs);
    Figures f = ReadLevel(prefs, level);
    Figures total = ReadTotal(prefs);
    Count(&f, won, score, ms);
    Count(&total, won, score, ms);
    WriteStored(prefs, level, f);
    WriteStored(prefs, -1, total);
}

int GiveUpKeptGame(platform::Prefs& prefs) {
    platform::PrefsBatch batch(prefs);
    const int level = saved_game::SavedLevel(prefs);
    if (level < 0) return -1;
    RecordResult(prefs, level, false, 0, 0.0f);
    saved_game::Discard(prefs);
    return level;
}

void ResetAll(platform::Prefs& prefs) {
    platform::PrefsBatch batch(prefs);
    prefs.SetInt(kNoSeedKey, 1);
    const Figures zero;
    for (int n = 0; n < levels::kMaxDefLevel; ++n) {
        if (prefs.HasKey(Key(0, n))) WriteStored(prefs, n, zero);
    }
    WriteStored(prefs, -1, zero);
}

const char* FormatTime(int ms, char (&text)[16]) {
    if (ms <= 0) {
        std::snprintf(text, sizeof text, "-");
    } else {
        const int s = ms / 1000;  // whole seconds, as a stopwatch shows them
        std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    }
    return text;
}

}  // namespace game_stats
