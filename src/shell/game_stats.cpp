#include "shell/game_stats.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "daily/daily_game.h"
#include "levels/level_count.h"
#include "shared/saved_game.h"
#include "shared/stored_numbers.h"

namespace game_stats {
namespace {

// After a reset the records of earlier versions are no longer starting figures.
constexpr const char* kNoSeedKey = "StatNoSeed";

const char* const kNames[6] = {"StatPlayed",     "StatWon",       "StatStreak",
                               "StatBestStreak", "StatBestScore", "StatFastest"};

std::string Key(int k, int level) {
    return level < 0 ? kNames[k] : std::string(kNames[k]) + "_" + std::to_string(level);
}

// Every figure reads within its range (shared/stored_numbers.h): a count
// never negative nor so large that counting one more game overflows, a
// fastest win under a day or none.
int Read(platform::Prefs& prefs, const std::string& key) {
    return stored_numbers::ReadInt(prefs, key);
}

// The stored figures of one level (level >= 0) or of the total (level -1);
// false when none are stored yet.
bool ReadStored(platform::Prefs& prefs, int level, Figures* f) {
    if (!prefs.HasKey(Key(0, level))) return false;
    f->played = Read(prefs, Key(0, level));
    f->won = Read(prefs, Key(1, level));
    if (f->won > f->played) f->won = f->played;
    f->streak = Read(prefs, Key(2, level));
    f->bestStreak = Read(prefs, Key(3, level));
    f->bestScore = Read(prefs, Key(4, level));
    f->fastestMs = Read(prefs, Key(5, level));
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
    if (Read(prefs, kNoSeedKey) == 1) return f;
    const std::string n = std::to_string(level);
    f.won = Read(prefs, "RecordWins1_" + n);
    f.played = f.won;
    f.bestScore = f.won > 0 ? Read(prefs, "RecordScore1_" + n) : 0;
    return f;
}

// "StatGame" + slot, and + "_" + level for one level.
std::string LastGameKey(int slot, int level) {
    const std::string key = "StatGame" + std::to_string(slot);
    return level < 0 ? key : key + "_" + std::to_string(level);
}

// A game as stored: its score + 1, negated when lost; 0 none.
int Encode(const LastGame& g) {
    const int score = std::clamp(g.score, 0, stored_numbers::kScoreMax);
    return g.won ? score + 1 : -(score + 1);
}

// The new game first, then the kept ones; the slots beyond what is kept are
// emptied where they hold anything, so a damaged entry goes too.
void PushLastGame(platform::Prefs& prefs, int level, const LastGame& game) {
    LastGame games[kLastGames];
    const int kept = ReadLastGames(prefs, level, games);
    int values[kLastGames] = {Encode(game)};
    for (int i = 0; i + 1 < kLastGames && i < kept; ++i) values[i + 1] = Encode(games[i]);
    for (int slot = 0; slot < kLastGames; ++slot) {
        const std::string key = LastGameKey(slot, level);
        if (prefs.GetInt(key) != values[slot]) prefs.SetInt(key, values[slot]);
    }
}

void ForgetLastGames(platform::Prefs& prefs, int level) {
    for (int slot = 0; slot < kLastGames; ++slot) {
        const std::string key = LastGameKey(slot, level);
        if (prefs.HasKey(key) && prefs.GetInt(key) != 0) prefs.SetInt(key, 0);
    }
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

int Band::winRatePercent() const {
    return Figures{played, won}.winRatePercent();
}

int ReadLastGames(platform::Prefs& prefs, int level, LastGame (&out)[kLastGames]) {
    if (level >= levels::kMaxDefLevel) return 0;
    if (level < 0) level = -1;
    int n = 0;
    for (int slot = 0; slot < kLastGames; ++slot) {
        const int v = stored_numbers::ReadInt(prefs, LastGameKey(slot, level));
        if (v == 0) continue;
        out[n].won = v > 0;
        out[n].score = (v > 0 ? v : -v) - 1;
        ++n;
    }
    return n;
}

void ReadBands(platform::Prefs& prefs, Band (&out)[kBands]) {
    for (int b = 0; b < kBands; ++b) {
        Band& band = out[b];
        band = Band{};
        band.first = b * kBandLevels;
        band.last = std::min(band.first + kBandLevels, levels::kMaxDefLevel) - 1;
        long long played = 0, won = 0;
        for (int n = band.first; n <= band.last; ++n) {
            const Figures f = ReadLevel(prefs, n);
            played += f.played;
            won += f.won;
        }
        band.played = static_cast<int>(std::min<long long>(played, stored_numbers::kCountMax));
        band.won = static_cast<int>(std::min<long long>(won, band.played));
    }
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
    // Every level's wins summed as wide as they can grow, then held to the
    // range of a total.
    long long played = 0, won = 0;
    for (int n = 0; n < levels::kMaxDefLevel; ++n) {
        const Figures f = Seeded(prefs, n);
        played += f.played;
        won += f.won;
        if (f.bestScore > total.bestScore) total.bestScore = f.bestScore;
    }
    total.played = static_cast<int>(std::min<long long>(played, stored_numbers::kCountMax));
    total.won = static_cast<int>(std::min<long long>(won, total.played));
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
    const LastGame game{score, won};
    PushLastGame(prefs, level, game);
    PushLastGame(prefs, -1, game);
}

int GiveUpKeptGame(platform::Prefs& prefs) {
    platform::PrefsBatch batch(prefs);
    const int level = saved_game::SavedLevel(prefs);
    if (level < 0) return -1;
    // A deal of the day counts in its own records, not in the level's.
    if (!daily::GiveUpKeptDaily(prefs)) RecordResult(prefs, level, false, 0, 0.0f);
    saved_game::Discard(prefs);
    return level;
}

void ResetAll(platform::Prefs& prefs) {
    platform::PrefsBatch batch(prefs);
    prefs.SetInt(kNoSeedKey, 1);
    const Figures zero;
    for (int n = 0; n < levels::kMaxDefLevel; ++n) {
        if (prefs.HasKey(Key(0, n))) WriteStored(prefs, n, zero);
        ForgetLastGames(prefs, n);
    }
    WriteStored(prefs, -1, zero);
    ForgetLastGames(prefs, -1);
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
