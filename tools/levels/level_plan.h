#pragma once
// What each of the 180 levels should be: four fixed layouts, and for the
// others the number of cards, open cards and layers, rising gently in
// difficulty with the level number.
#include "layout_builder.h"

namespace levels_gen {

constexpr int kLevels = 180;

struct LevelPlan {
    const char* fixedLayout = nullptr;  // set for the four hand-made levels
    LevelTarget target;
};

void MakePlan(LevelPlan (&plan)[kLevels]);

// How many layouts should have each card count, 0 to 38.
const int* CardCountTable();

}  // namespace levels_gen
