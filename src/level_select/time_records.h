#pragma once
// Best times and completion counts per level, stored as "RecordTime" + mode +
// "_" + level (float seconds; below 5 means no record) and "RecordCount" + mode
// + "_" + level (int). Shared by the two alternative level-select screens.
#include "platform/prefs.h"

namespace level_select {

constexpr int kTimeRecordSize = 250;    // table capacity
constexpr int kTimeRecordLevels = 200;  // entries filled

// Fills entries 0..199 of both tables for mode `ret`; values of 0 or less read as 0.
void ReadTimeRecords(platform::Prefs& prefs, int ret, float (&RecordTime)[kTimeRecordSize],
                     int (&RecordCount)[kTimeRecordSize]);

// Keeps the lowest time of at least 5 s and counts the completion (up to 999999).
void WriteTimeRecord(platform::Prefs& prefs, int ret, int rel, float val);

}  // namespace level_select
