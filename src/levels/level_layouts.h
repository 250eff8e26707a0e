#pragma once
// Which layout string a level number selects.
#include <string_view>

namespace levels {

// The empty layout, also returned for a level number that has no table entry.
inline constexpr const char* kEmptyLayout = "z";

// The board's lookup over all four tables: 0-49 table 0, 50-99 table 1,
// 100-149 table 2, 150 and above table 3. Numbers 180-182 reach table 3's
// trailing empty layouts; a number below 0 or above 182 has no entry and
// gives kEmptyLayout rather than a different level's layout.
const char* BoardLayout(int rel);

// The first table only (the preview builder and the paged level-select
// screen): 0-49, anything else gives kEmptyLayout.
const char* FirstTableLayout(int rel);

// Every built-in level in order, 0 to kMaxDefLevel - 1.
std::string_view LevelLayout(int level);

}  // namespace levels
