#pragma once
// Layouts that would play as one level twice: equal as written or once
// flipped (left to right, upside down or both), the same game (coverings
// that match card for card, however the cards lie and whatever their layer
// digits), or nearly the same after the best flip.
#include <string>
#include <string_view>
#include <vector>

namespace levels_gen {

// Two layouts must play differently in at least this many cells. Fewer is
// a fifth of a layout's cards or less: the player meets the same picture and
// the same openings.
constexpr int kMinCellsApart = 6;

// Cells where the two play differently (a card in one only, or a card on
// another layer with another covering), after the flip of `b` that makes
// them fewest. Both must be well-formed layouts.
int CellsApart(std::string_view a, std::string_view b);

// The coverings match: some one-to-one map of the cards keeps every
// "lies on" between touching cards. Flips, shifts and layer digits that
// change no covering all give the same game.
bool SameGame(std::string_view a, std::string_view b);

// Why two layouts repeat each other, "" when they do not.
std::string RepeatBetween(std::string_view a, std::string_view b);

// Every repeating pair of the list, as "levels 3 and 17: same game".
std::vector<std::string> FindRepeats(const std::vector<std::string>& layouts);

}  // namespace levels_gen
