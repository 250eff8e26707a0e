#pragma once
// The deal of the day as a game: the menu picks today's deal and the game
// screen plays it. One static passes between the two screens; one stored key
// tells a kept game of the deal of the day from an ordinary one.
#include "daily/daily_deal.h"

namespace platform {
class Device;
class Prefs;
}  // namespace platform

namespace daily {

struct DailyStatics {
    // The day whose deal the next game screen plays (the menu's entry, or
    // play again); 0 for an ordinary game. The game screen takes it up.
    static int PendingDay;
};

// Today's day number by the device's clock in its local zone; -1 when the
// clock reads no day a deal of the day has.
int Today(platform::Device& device);

// "DailyKeptDay", int: the day whose deal of the day is the game in progress
// kept in the store, 0 when the kept game (if any) is an ordinary one. Written
// with the kept game; a value that is no day reads as 0.
inline constexpr const char* kKeptDayKey = "DailyKeptDay";
int ReadKeptDay(platform::Prefs& prefs);
// Writes only a change.
void WriteKeptDay(platform::Prefs& prefs, int day);

// The kept game is given up: a kept deal of the day ends, as lost when it was
// the day's scored game, and its mark goes. True when it was a deal of the
// day (it then counts in no level's figures); false for an ordinary game.
bool GiveUpKeptDaily(platform::Prefs& prefs);

}  // namespace daily
