#pragma once
// Layouts that would play as one level twice: equal, equal once mirrored left
// to right, the same game (the same cells, each touching pair with the same
// card on top, only the layer digits differing), or nearly equal.
#include <string>
#include <string_view>
#include <vector>

namespace levels_gen {

constexpr int kMinCellsApart = 6;

// Cells whose content differs, the smaller count of the two ways round
// (as written and mirrored). Both must be well-formed layouts.
int CellsApart(std::string_view a, std::string_view b);

// The same cells and the same covering, as written or mirrored.
bool SameGame(std::string_view a, std::string_view b);

// Why two layouts repeat each other, "" when they do not.
std::string RepeatBetween(std::string_view a, std::string_view b);

// Every repeating pair of the list, as "levels 3 and 17: same game".
std::vector<std::string> FindRepeats(const std::vector<std::string>& layouts);

}  // namespace levels_gen
