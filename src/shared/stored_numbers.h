#pragma once
// Every number the game reads back from the preferences store, with the range
// a real game can reach. The store only promises that a value fits its type; a
// damaged or edited file may hold any int. Read through here, a value outside
// its range reads as the nearest sane value (counts, scores, levels) or as
// absent (times, settings), so no screen meets a number it cannot handle.
// The game in progress ("SavedGame...") is not mended field by field: a field
// out of range drops the whole saved game (the board checks it).
#include <string>

#include "levels/level_count.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace stored_numbers {

// Games played and won, streaks: ten games a second for three years stay below.
constexpr int kCountMax = 999999999;
// A level's wins and completions stop here (the win rule's own cap).
constexpr int kWinsMax = 999999;
// The most one game can score: a board of at most 52 layout cards, every card
// played in one combo at the quickest pace (n x 100 x (n - 2) x 5 for the n-th
// play from the eighth on) makes 22,709,700; nothing a player does comes near.
constexpr int kScoreMax = 25000000;
// Durations are under a day.
constexpr int kDayMs = 24 * 60 * 60 * 1000;
constexpr float kDaySeconds = 24.0f * 60.0f * 60.0f;
// The statistics keep the scores of this many last games, of each level and
// of all levels together.
constexpr int kLastGames = 30;

enum class Outside {
    kClamp,   // reads as the nearest end of the range
    kAbsent,  // reads as 0, as a key never written
    kRecord,  // part of a record checked whole: the reader drops the record
};

enum class Kind {
    kInt,
    kFloat,      // a float value
    kFloatBits,  // an int holding a float's bit pattern
};

struct KeyRange {
    const char* stem;  // the key, or its stem when numbered
    int numbered;      // 0: the key is the stem alone; n: stem + 0 .. n - 1 in decimal
    Kind kind;
    double low, high;  // both ends included
    Outside outside;
};

// The table, for the log line and the tests.
const KeyRange* Table(int* count);
// The range of a key the game reads; nullptr for a key it never reads.
const KeyRange* Find(const std::string& key);
bool InRange(const KeyRange& range, double value);
// The value as the range reads it (an int key; a float-bits key is not mended).
int Mend(const KeyRange& range, int value);
float Mend(const KeyRange& range, float value);

// The stored value of the key, mended by its range (a key outside the table
// reads as stored).
int ReadInt(platform::Prefs& prefs, const std::string& key);
float ReadFloat(platform::Prefs& prefs, const std::string& key);
// The stored int exactly, and whether it lies in the key's range (a key
// outside the table is in range). For the fields of a record checked whole.
bool ReadChecked(platform::Prefs& prefs, const std::string& key, int* value);

// Looks at every stored key of the table and logs one line naming those out
// of range ("prefs: N stored number(s) out of range ..."); nothing when all
// are sane. Once a start.
void ReportOutOfRange(platform::Prefs& prefs, platform::Log& log);

}  // namespace stored_numbers
