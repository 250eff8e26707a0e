#include "level_select/time_records.h"

#include <string>

#include "shared/stored_numbers.h"

namespace level_select {
namespace {

std::string Key(const char* what, int ret, int rel) {
    return std::string(what) + std::to_string(ret) + "_" + std::to_string(rel);
}

// Every mode's values have the ranges of mode 0's.
float ReadTime(platform::Prefs& prefs, int ret, int rel) {
    const float t = prefs.GetFloat(Key("RecordTime", ret, rel));
    const stored_numbers::KeyRange* range = stored_numbers::Find(Key("RecordTime", 0, rel));
    return range ? stored_numbers::Mend(*range, t) : t;
}
int ReadCount(platform::Prefs& prefs, int ret, int rel) {
    const int c = prefs.GetInt(Key("RecordCount", ret, rel));
    const stored_numbers::KeyRange* range = stored_numbers::Find(Key("RecordCount", 0, rel));
    return range ? stored_numbers::Mend(*range, c) : c;
}

}  // namespace

void ReadTimeRecords(platform::Prefs& prefs, int ret, float (&RecordTime)[kTimeRecordSize],
                     int (&RecordCount)[kTimeRecordSize]) {
    for (int n = 0; n < kTimeRecordLevels; ++n) {
        RecordTime[n] = ReadTime(prefs, ret, n);
        RecordCount[n] = ReadCount(prefs, ret, n);
    }
}

void WriteTimeRecord(platform::Prefs& prefs, int ret, int rel, float val) {
    if (val < 5.0f) return;
    const std::string timeKey = Key("RecordTime", ret, rel);
    const float t = ReadTime(prefs, ret, rel);
    if (t < 5.0f || val < t) prefs.SetFloat(timeKey, val);
    const std::string countKey = Key("RecordCount", ret, rel);
    const int c = ReadCount(prefs, ret, rel);
    if (c <= 999998) prefs.SetInt(countKey, c + 1);
}

}  // namespace level_select
