// The time-record tables of the two alternative level-select screens.
#include "level_select/level_sc_script.h"
#include "level_select/level_script.h"
#include "platform/engine.h"
#include "platform/statics.h"

float LevelSC_Script::RecordTime[level_select::kTimeRecordSize] = {};
int LevelSC_Script::RecordCount[level_select::kTimeRecordSize] = {};
float LevelScript::RecordTime[level_select::kTimeRecordSize] = {};
int LevelScript::RecordCount[level_select::kTimeRecordSize] = {};

namespace {
void ResetTimeRecordTables() {
    for (int i = 0; i < level_select::kTimeRecordSize; ++i) {
        LevelSC_Script::RecordTime[i] = 0.0f;
        LevelSC_Script::RecordCount[i] = 0;
        LevelScript::RecordTime[i] = 0.0f;
        LevelScript::RecordCount[i] = 0;
    }
}
}  // namespace
LS_RESET_STATICS(ResetTimeRecordTables);

void LevelSC_Script::ReadRecord(int ret) {
    level_select::ReadTimeRecords(engine().prefs(), ret, RecordTime, RecordCount);
}
void LevelSC_Script::WriteRecord(int ret, int rel, float val) {
    level_select::WriteTimeRecord(engine().prefs(), ret, rel, val);
}
void LevelScript::ReadRecord(int ret) {
    level_select::ReadTimeRecords(engine().prefs(), ret, RecordTime, RecordCount);
}
void LevelScript::WriteRecord(int ret, int rel, float val) {
    level_select::WriteTimeRecord(engine().prefs(), ret, rel, val);
}
