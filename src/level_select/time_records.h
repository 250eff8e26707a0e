#pragma once
// Best times and completion counts per level, stored as "RecordTime" + mode +
// "_" + level (float seconds; below 5 means no record) and "RecordCount" + mode
// + "_" + level (int). Shared by the two alternative level-select screens.
#include "levels/level_count.h"
#include "platform/prefs.h"

namespace level_select {

constexpr int kTimeRecordSize = levels::kMaxDefLevel;    // table capacity
constexpr int kTimeRecordLevels = levels::kMaxDefLevel;  // entries filled

// Fills both tables for every level for mode `ret`; values of 0 or less read
// as 0, as does a time of a day or more.
void ReadTimeRecords(platform::Prefs& prefs, int ret, float (&RecordTime)[kTimeRecordSize],
                     int (&RecordCount)[kTimeRecordSize]);

// Keeps the lowest time of at least 5 s and counts the completion (up to 999999).
void WriteTimeRecord(platform::Prefs& prefs, int ret, int rel, float val);

}  // namespace level_select
