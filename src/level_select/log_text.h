#pragma once
// How the level-select screens write points to the log: "(x, y)" and
// "(x, y, z)" with one decimal (a bare float: platform::LogFloat).
#include <string>

namespace level_select {

std::string PointText(float x, float y);
std::string PointText(float x, float y, float z);

}  // namespace level_select
