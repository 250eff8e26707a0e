#pragma once
// The deal of the day: a calendar date picks one of the built-in levels and
// the deck's seed, the same for every player on that date, without network.
#include <cstdint>

namespace daily {

struct Date {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to the month's length
};

// The dates a deal of the day has: 2000-01-01 to 9999-12-31 of the Gregorian
// calendar.
bool ValidDate(const Date& date);

// Days since 1970-01-01 (that day is 0), one a day with no gaps: the deal of
// the day's records count days by it. -1 for a date that is not valid.
int DayNumber(const Date& date);
constexpr int kFirstDay = 10957;   // 2000-01-01
constexpr int kLastDay = 2932896;  // 9999-12-31
// The date of a day number; {0, 0, 0} outside kFirstDay to kLastDay.
Date DateOfDay(int day);
// The day of a wall-clock reading (milliseconds since the Unix epoch) moved
// by the local time's offset from UTC in minutes; -1 outside kFirstDay to
// kLastDay.
int DayOfClock(int64_t utcMillis, int offsetMinutes);

struct DailyDeal {
    int level = 0;      // 0 to 179, whether the player has reached it or not
    uint64_t seed = 0;  // the deck: levels::ShuffledDeck(seed)
};

// False, and `out` unchanged, for a date that is not valid.
bool DealOfDay(const Date& date, DailyDeal* out);

}  // namespace daily
