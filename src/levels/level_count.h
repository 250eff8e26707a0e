#pragma once
// The number of built-in levels; level numbers run from 0 to kMaxDefLevel - 1.
// MenuScript::MaxDefLevel[0] is defined from it.

namespace levels {

constexpr int kMaxDefLevel = 180;

}  // namespace levels
