#include "daily/daily_game.h"

#include "daily/daily_records.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/statics.h"

namespace daily {

int DailyStatics::PendingDay = 0;

namespace {
void ResetDailyStatics() {
    DailyStatics::PendingDay = 0;
}
}  // namespace
LS_RESET_STATICS(ResetDailyStatics);

int Today(platform::Device& device) {
    return DayOfClock(device.NowMillis(), device.LocalOffsetMinutes());
}

int ReadKeptDay(platform::Prefs& prefs) {
    const int day = prefs.GetInt(kKeptDayKey);
    return day >= kFirstDay && day <= kLastDay ? day : 0;
}

void WriteKeptDay(platform::Prefs& prefs, int day) {
    if (prefs.GetInt(kKeptDayKey) != day) prefs.SetInt(kKeptDayKey, day);
}

bool GiveUpKeptDaily(platform::Prefs& prefs) {
    platform::PrefsBatch batch(prefs);
    const int day = ReadKeptDay(prefs);
    if (prefs.GetInt(kKeptDayKey) != 0) prefs.SetInt(kKeptDayKey, 0);
    if (day == 0) return false;
    // A practice game, or a scored one already ended, changes nothing here.
    EndDailyGame(prefs, day, false, 0);
    return true;
}

}  // namespace daily
