#pragma once
// The deal of the day's records, kept in the preferences store. Each day's
// deal is played once for a score, then for practice; a clock set back to a
// day already played, or before it, opens practice only.
//
// Keys, all int; a key absent, or stored outside its range, reads as 0. A
// day is a day number (DayNumber) from kFirstDay to kLastDay, 0 for none.
//   "DailyLastDay"    day: the latest day whose scored game began
//   "DailyOpenDay"    day: the day of a scored game begun and not yet ended
//   "DailyBestScore"  0 to 999999999: DailyLastDay's best winning score
//   "DailyPlayed"     0 to 999999: days whose scored game began
//   "DailyWon"        0 to 999999: days whose scored game was won
//   "DailyRun"        0 to 999999: days won in a row, ending on DailyLastWon
//   "DailyBestRun"    0 to 999999: the longest such run
//   "DailyLastWon"    day: the latest day won
//
// Every change is one batch, read, changed and written together, so two
// copies of the game lose nothing.
#include "daily/daily_deal.h"

namespace platform {
class Prefs;
}

namespace daily {

inline constexpr const char* kLastDayKey = "DailyLastDay";
inline constexpr const char* kOpenDayKey = "DailyOpenDay";
inline constexpr const char* kBestScoreKey = "DailyBestScore";
inline constexpr const char* kPlayedKey = "DailyPlayed";
inline constexpr const char* kWonKey = "DailyWon";
inline constexpr const char* kRunKey = "DailyRun";
inline constexpr const char* kBestRunKey = "DailyBestRun";
inline constexpr const char* kLastWonKey = "DailyLastWon";
constexpr int kMaxDailyScore = 999999999;
constexpr int kMaxDailyCount = 999999;

struct DailyRecords {
    int lastDay = 0;
    int openDay = 0;
    int bestScore = 0;
    int played = 0;
    int won = 0;
    int run = 0;
    int bestRun = 0;
    int lastWon = 0;
};

// Every key read back within its range.
DailyRecords ReadDailyRecords(platform::Prefs& prefs);

// The run of days won as it stands on `today`: a day missed or lost since the
// last day won has ended it.
int CurrentRun(const DailyRecords& records, int today);

// The day's best score as it stands on `today`: 0 once the day has passed.
int TodaysBestScore(const DailyRecords& records, int today);

enum class DailyEntry {
    kForScore,  // today's deal not yet played: this game counts
    kPractice,  // today (or a later day, by a clock set back) already played
    kNoDay,     // `today` is not a day number of a valid date
};

// How today's deal would be played; changes nothing.
DailyEntry EntryOn(platform::Prefs& prefs, int today);

// A game of today's deal begins. For the scored game the day counts as
// played (a game left unfinished stays played, not won) and kForScore is
// returned; otherwise nothing changes.
DailyEntry BeginDailyGame(platform::Prefs& prefs, int today);

// The scored game of `gameDay` (the day it began, also when it ends after
// midnight) ended. Counts only for the day's scored game, once; a practice
// game, a second report or another day's changes nothing. False when
// nothing was recorded.
bool EndDailyGame(platform::Prefs& prefs, int gameDay, bool won, int score);

}  // namespace daily
