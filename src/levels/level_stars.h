#pragma once
// Stars for a won game, measured against what a good player scores on the
// level: the level tool's skilled player, playing 1000 deals of every level
// at a steady pace, writes the median and the 90th percentile of its winning
// scores into level_difficulty.csv, which is built into the game.
//
// A loss earns no star, a win one, a winning score at or above the level's
// median two, at or above its 90th percentile three.
#include <string>
#include <string_view>

#include "levels/level_count.h"

namespace platform {
class Prefs;
}

namespace levels {

constexpr int kMaxStars = 3;

struct StarThresholds {
    int median = 0;  // winning score for two stars; 0 when not measured
    int top10 = 0;   // winning score for three stars; 0 when not measured
};

// The thresholds of a level of the built-in sheet; zeros for a level number
// outside 0 to kMaxDefLevel - 1, or when the built-in sheet cannot be read.
StarThresholds LevelStarThresholds(int level);

// Stars a game earns with `thresholds`: 0 lost, 1 won, 2 and 3 as above. A
// level whose thresholds were not measured gives a win one star only.
int StarsFor(const StarThresholds& thresholds, bool won, int score);
// The same for a built-in level; 0 for a level number out of range.
int StarsForGame(int level, bool won, int score);

// Reads the thresholds out of the text of a level sheet (its header names
// the columns "level", "median" and "top10"; one row per level in order).
// False, with the reason, when the text is not such a sheet; `out` is then
// left all zeros.
bool ReadStarSheet(std::string_view text, StarThresholds (&out)[kMaxDefLevel],
                   std::string* problem);

// The best stars earned on level n are stored under "RecordStars1_" + n (int,
// 0 to 3, absent 0: no star yet). A stored value outside 0 to 3 reads as 0.
inline constexpr const char* kRecordStarsPrefix = "RecordStars1_";
std::string RecordStarsKey(int level);
int ReadBestStars(platform::Prefs& prefs, int level);
// Keeps the better of the stored stars and `stars` (clamped to 0 to 3);
// returns the stars now stored. A level number out of range writes nothing.
// The caller groups it with the game's other records in one batch.
int RecordBestStars(platform::Prefs& prefs, int level, int stars);
// The sum of the best stars of every built-in level (0 to 540).
int TotalStars(platform::Prefs& prefs);

// The built-in sheet's text, as committed (level_difficulty.csv).
extern const char* const kLevelSheetText;

}  // namespace levels
