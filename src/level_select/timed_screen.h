#pragma once
// A level-select screen with stored times (the two alternative screens): the
// first 32 levels, four a page, the page right button stopping at the last
// page, and the time records loaded at start and again in state 1000. Each
// screen has its own set of these tables.
#include "level_select/level_select_screen.h"
#include "level_select/time_records.h"

template <class Screen>
class TimedScreen : public LevelSelectScreen {
  public:
    static int RunStep;
    static int MaxLevel[3];  // element 0: the levels offered (32)
    static float RecordTime[level_select::kTimeRecordSize];
    static int RecordCount[level_select::kTimeRecordSize];
    static void ResetStatics();

    void ReadRecord(int ret);
    // Nothing in the game calls it yet.
    void WriteRecord(int ret, int rel, float val);

  protected:
    TimedScreen() : LevelSelectScreen(RunStep, 4, false) {}
    // The shared start: the page the last screen left, the records read
    // afresh, the start steps.
    void BeginTimedSteps();
    void OnFirstStep() override { ReadRecord(0); }
};
