#pragma once
// How the level-select screens write points to the log: "(x, y)" and
// "(x, y, z)" with one decimal, and a bare float with up to 7 significant
// digits ("0.5", "1260").
#include <string>

namespace level_select {

std::string PointText(float x, float y);
std::string PointText(float x, float y, float z);
std::string FloatText(float v);

}  // namespace level_select
