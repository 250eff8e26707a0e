#pragma once
// The paged level-select screen with stored times. For now its time records;
// the screen itself comes with the alternative level-select screens.
#include "level_select/time_records.h"
#include "platform/component.h"

class LevelSC_Script : public platform::Component {
public:
    static float RecordTime[level_select::kTimeRecordSize];
    static int RecordCount[level_select::kTimeRecordSize];

    void ReadRecord(int ret);
    // Nothing in the game calls it yet.
    void WriteRecord(int ret, int rel, float val);
};
