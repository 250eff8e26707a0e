#pragma once
// Winnable deals only: the shuffle is drawn again until the search proves the
// deal winnable, within a budget of positions that keeps the wait short.
#include <cstdint>
#include <string_view>

#include "levels/level_game.h"

namespace platform {
class Prefs;
}

namespace levels {

// The setting, 0 (off, every deal played as shuffled) or 1; any other stored
// value reads as 0.
inline constexpr const char* kWinnableKey = "SetWinnable";
bool ReadWinnableSetting(platform::Prefs& prefs);

// How long the search may look: positions per shuffle, and in all; each
// shuffle is charged its whole share, so at most positions / per shuffle
// shuffles are drawn (5). A position costs about 0.1 microsecond on the
// desktop the budget was set on, where the whole budget takes about 10 ms,
// a fifth of the 50 ms a deal may wait (time_winnable measures it).
struct WinnableBudget {
    int positionsPerShuffle = 20000;
    int positions = 100000;
};

struct WinnableDeal {
    uint64_t seed = 0;    // the deck: ShuffledDeck(seed)
    int shuffles = 0;     // shuffles drawn, the last one the deal returned when proven
    bool proven = false;  // false: nothing proven within the budget, the first shuffle kept
};

// The k-th shuffle drawn from `firstSeed` (k = 0 is the first seed itself).
uint64_t RedrawnSeed(uint64_t firstSeed, int k);

// Draws RedrawnSeed(firstSeed, 0), (firstSeed, 1), ... until the search proves
// the layout's deal winnable. A layout that is not well-formed gives the first
// seed, no shuffle and nothing proven.
WinnableDeal FindWinnableDeal(std::string_view layout, uint64_t firstSeed,
                              const WinnableBudget& budget = {});

}  // namespace levels
