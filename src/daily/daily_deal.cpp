#include "daily/daily_deal.h"

#include "levels/level_count.h"

namespace daily {
namespace {

bool Leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int MonthDays(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year
// eras that start on 1 March (so the leap day ends its year).
int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = y / 400;  // y >= 1999 here
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

bool ValidDate(const Date& date) {
    return date.year >= 2000 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= MonthDays(date.year, date.month);
}

int DayNumber(const Date& date) {
    return ValidDate(date) ? DaysFromCivil(date.year, date.month, date.day) : -1;
}

Date DateOfDay(int day) {
    if (day < kFirstDay || day > kLastDay) return {};
    const int z = day + 719468;
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int DayOfClock(int64_t utcMillis, int offsetMinutes) {
    constexpr int64_t kDayMillis = 86400000;
    // No place on Earth is more than a day off UTC; a reading past the
    // calendar's end is no day (and is kept from overflowing).
    if (offsetMinutes < -1440 || offsetMinutes > 1440) return -1;
    if (utcMillis < -(int64_t{1} << 52) || utcMillis > (int64_t{1} << 52)) return -1;
    const int64_t local = utcMillis + int64_t{offsetMinutes} * 60000;
    // Floor division: a reading before the epoch belongs to the day before.
    const int64_t day = local >= 0 ? local / kDayMillis : -((-local + kDayMillis - 1) / kDayMillis);
    return day >= kFirstDay && day <= kLastDay ? static_cast<int>(day) : -1;
}

bool DealOfDay(const Date& date, DailyDeal* out) {
    const int day = DayNumber(date);
    if (day < 0) return false;
    // Fixed forever: a player on any device, in any version, gets the same
    // deal on the same date.
    const uint64_t h = Mix(0x44656C4F66446179ull ^ static_cast<uint64_t>(day));
    out->level = static_cast<int>(h % static_cast<uint64_t>(levels::kMaxDefLevel));
    out->seed = Mix(h);
    return true;
}

}  // namespace daily
