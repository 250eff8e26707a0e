// The tables of the two alternative level-select screens, one set per screen.
#include "level_select/level_sc_script.h"
#include "level_select/level_script.h"
#include "level_select/timed_screen.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shell/menu_script.h"

template <class Screen>
int TimedScreen<Screen>::RunStep = 0;
template <class Screen>
int TimedScreen<Screen>::MaxLevel[3] = {32, 30, 28};
template <class Screen>
float TimedScreen<Screen>::RecordTime[level_select::kTimeRecordSize] = {};
template <class Screen>
int TimedScreen<Screen>::RecordCount[level_select::kTimeRecordSize] = {};

template <class Screen>
void TimedScreen<Screen>::ResetStatics() {
    RunStep = 0;
    MaxLevel[0] = 32;
    MaxLevel[1] = 30;
    MaxLevel[2] = 28;
    for (int i = 0; i < level_select::kTimeRecordSize; ++i) {
        RecordTime[i] = 0.0f;
        RecordCount[i] = 0;
    }
}

template <class Screen>
void TimedScreen<Screen>::ReadRecord(int ret) {
    level_select::ReadTimeRecords(engine().prefs(), ret, RecordTime, RecordCount);
}

template <class Screen>
void TimedScreen<Screen>::WriteRecord(int ret, int rel, float val) {
    level_select::WriteTimeRecord(engine().prefs(), ret, rel, val);
}

template <class Screen>
void TimedScreen<Screen>::BeginTimedSteps() {
    SelPage = MenuScript::SelPage;
    // Another copy of the game may have written records since this one read them.
    engine().prefs().Refresh();
    ReadRecord(0);
    BeginSteps(MaxLevel[0]);
}

template class TimedScreen<LevelSC_Script>;
template class TimedScreen<LevelScript>;

namespace {
void ResetTimedScreenStatics() {
    TimedScreen<LevelSC_Script>::ResetStatics();
    TimedScreen<LevelScript>::ResetStatics();
}
}  // namespace
LS_RESET_STATICS(ResetTimedScreenStatics);
