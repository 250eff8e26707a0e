#pragma once
// Statistics of finished games, per level and over all levels: played, won,
// lost, win rate, current and best winning streak, best score, fastest win.
// Kept in the store under keys of their own ("Stat..."), written together
// with the result's records. A level never counted before starts from the
// records of earlier versions: its wins as games played and won, its best
// score; what those records do not know (streaks, times) starts at zero.
#include "levels/level_count.h"
#include "platform/prefs.h"
#include "shared/stored_numbers.h"

namespace game_stats {

struct Figures {
    int played = 0;
    int won = 0;
    int streak = 0;      // wins in a row up to the last game
    int bestStreak = 0;  // longest run of wins
    int bestScore = 0;
    int fastestMs = 0;  // quickest win in milliseconds of play; 0 = none yet

    int lost() const { return played - won; }
    // Whole percent, rounded; 0 when nothing has been played.
    int winRatePercent() const;
};

// One game of the last ones kept.
struct LastGame {
    int score = 0;
    bool won = false;
};
constexpr int kLastGames = stored_numbers::kLastGames;

// The win rate of a band of levels: first to last, 0-based, both included.
struct Band {
    int first = 0;
    int last = 0;
    int played = 0;
    int won = 0;
    // Whole percent, rounded; 0 when nothing has been played.
    int winRatePercent() const;
};
constexpr int kBandLevels = 20;
constexpr int kBands = (levels::kMaxDefLevel + kBandLevels - 1) / kBandLevels;

// One level (0-based); a level outside the built-in ones reads as nothing.
Figures ReadLevel(platform::Prefs& prefs, int level);
// All levels together.
Figures ReadTotal(platform::Prefs& prefs);
// The last games of one level (level -1: of all levels together), newest
// first, at most kLastGames; returns how many. A damaged entry is no game.
int ReadLastGames(platform::Prefs& prefs, int level, LastGame (&out)[kLastGames]);
// The win rate of every band of kBandLevels levels (1-20, 21-40, ...), from
// the figures of its levels.
void ReadBands(platform::Prefs& prefs, Band (&out)[kBands]);
// Counts one finished game; playSeconds is the time the board was open for
// touches. The caller puts it in the same batch as the result's records.
void RecordResult(platform::Prefs& prefs, int level, bool won, int score, float playSeconds);
// The game in progress kept in the store is given up: counted as played and
// lost (the streak ends; the level records stay), and dropped, in one batch.
// Returns its level, or -1 when none was kept.
int GiveUpKeptGame(platform::Prefs& prefs);
// Every figure back to zero, the last games forgotten (the records of earlier versions are not
// taken up again). One batch.
void ResetAll(platform::Prefs& prefs);

// "1:05" for 65,000 ms, in whole seconds rounded down ("0:31" for 31,999); "-" for none.
const char* FormatTime(int ms, char (&text)[16]);

}  // namespace game_stats
