#include "level_select/time_records.h"

#include <string>

namespace level_select {
namespace {

std::string Key(const char* what, int ret, int rel) {
    return std::string(what) + std::to_string(ret) + "_" + std::to_string(rel);
}

}  // namespace

void ReadTimeRecords(platform::Prefs& prefs, int ret, float (&RecordTime)[kTimeRecordSize],
                     int (&RecordCount)[kTimeRecordSize]) {
    for (int n = 0; n < kTimeRecordLevels; ++n) {
        const float t = prefs.GetFloat(Key("RecordTime", ret, n));
        const int c = prefs.GetInt(Key("RecordCount", ret, n));
        RecordTime[n] = t > 0.0f ? t : 0.0f;
        RecordCount[n] = c > 0 ? c : 0;
    }
}

void WriteTimeRecord(platform::Prefs& prefs, int ret, int rel, float val) {
    if (val < 5.0f) return;
    const std::string timeKey = Key("RecordTime", ret, rel);
    const float t = prefs.GetFloat(timeKey);
    if (t < 5.0f || val < t) prefs.SetFloat(timeKey, val);
    const std::string countKey = Key("RecordCount", ret, rel);
    const int c = prefs.GetInt(countKey);
    if (c <= 999998) prefs.SetInt(countKey, c + 1);
}

}  // namespace level_select
