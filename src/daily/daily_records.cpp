#include "daily/daily_records.h"

#include <algorithm>

#include "platform/prefs.h"

namespace daily {
namespace {

int ReadIn(platform::Prefs& prefs, const char* key, int min, int max) {
    const int v = prefs.GetInt(key);
    return v >= min && v <= max ? v : 0;
}

int ReadDay(platform::Prefs& prefs, const char* key) {
    return ReadIn(prefs, key, kFirstDay, kLastDay);
}

bool IsDay(int day) {
    return day >= kFirstDay && day <= kLastDay;
}

int Bump(int count) {
    return std::min(count + 1, kMaxDailyCount);
}

}  // namespace

DailyRecords ReadDailyRecords(platform::Prefs& prefs) {
    DailyRecords r;
    r.lastDay = ReadDay(prefs, kLastDayKey);
    r.openDay = ReadDay(prefs, kOpenDayKey);
    r.bestScore = ReadIn(prefs, kBestScoreKey, 0, kMaxDailyScore);
    r.played = ReadIn(prefs, kPlayedKey, 0, kMaxDailyCount);
    r.won = ReadIn(prefs, kWonKey, 0, kMaxDailyCount);
    r.run = ReadIn(prefs, kRunKey, 0, kMaxDailyCount);
    r.bestRun = ReadIn(prefs, kBestRunKey, 0, kMaxDailyCount);
    r.lastWon = ReadDay(prefs, kLastWonKey);
    return r;
}

int CurrentRun(const DailyRecords& records, int today) {
    if (records.lastWon == 0 || !IsDay(today)) return 0;
    // Won today or yesterday: the run goes on; a day between ended it. A
    // clock set back before the last day won shows the run as it stood.
    return today - records.lastWon <= 1 ? records.run : 0;
}

int TodaysBestScore(const DailyRecords& records, int today) {
    return records.lastDay != 0 && records.lastDay == today ? records.bestScore : 0;
}

DailyEntry EntryOn(platform::Prefs& prefs, int today) {
    if (!IsDay(today)) return DailyEntry::kNoDay;
    return today > ReadDay(prefs, kLastDayKey) ? DailyEntry::kForScore : DailyEntry::kPractice;
}

DailyEntry BeginDailyGame(platform::Prefs& prefs, int today) {
    platform::PrefsBatch batch(prefs);
    const DailyEntry entry = EntryOn(prefs, today);
    if (entry != DailyEntry::kForScore) return entry;
    const DailyRecords r = ReadDailyRecords(prefs);
    prefs.SetInt(kLastDayKey, today);
    prefs.SetInt(kOpenDayKey, today);
    prefs.SetInt(kBestScoreKey, 0);
    prefs.SetInt(kPlayedKey, Bump(r.played));
    // A day missed or lost since the last win has ended the run.
    if (CurrentRun(r, today) == 0) prefs.SetInt(kRunKey, 0);
    return entry;
}

bool EndDailyGame(platform::Prefs& prefs, int gameDay, bool won, int score) {
    platform::PrefsBatch batch(prefs);
    const DailyRecords r = ReadDailyRecords(prefs);
    if (!IsDay(gameDay) || r.openDay != gameDay || r.lastDay != gameDay) return false;
    prefs.SetInt(kOpenDayKey, 0);
    if (!won) {
        prefs.SetInt(kRunKey, 0);
        return true;
    }
    const int run = r.lastWon != 0 && gameDay - r.lastWon == 1 ? Bump(r.run) : 1;
    prefs.SetInt(kWonKey, Bump(r.won));
    prefs.SetInt(kRunKey, run);
    prefs.SetInt(kBestRunKey, std::max(r.bestRun, run));
    prefs.SetInt(kLastWonKey, gameDay);
    prefs.SetInt(kBestScoreKey, std::max(r.bestScore, std::clamp(score, 0, kMaxDailyScore)));
    return true;
}

}  // namespace daily
