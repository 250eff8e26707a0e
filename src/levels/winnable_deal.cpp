#include "levels/winnable_deal.h"

#include <algorithm>

#include "levels/win_search.h"
#include "platform/prefs.h"

namespace levels {

bool ReadWinnableSetting(platform::Prefs& prefs) {
    return prefs.GetInt(kWinnableKey) == 1;
}

uint64_t RedrawnSeed(uint64_t firstSeed, int k) {
    // Far apart on the seed line, so that two players' first seeds next to
    // each other do not share their redrawn decks.
    return firstSeed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(k);
}

WinnableDeal FindWinnableDeal(std::string_view layout, uint64_t firstSeed,
                              const WinnableBudget& budget) {
    WinnableDeal out;
    out.seed = firstSeed;
    DealLayout dealt;
    if (!MakeDealLayout(layout, &dealt)) return out;
    const int perShuffle = std::max(1, budget.positionsPerShuffle);
    int left = std::max(0, budget.positions);
    for (int k = 0; left > 0; ++k) {
        const uint64_t seed = RedrawnSeed(firstSeed, k);
        int deck[kDeckCards];
        ShuffledDeck(seed, deck);
        const LevelGame game(dealt, deck);
        const int spend = std::min(perShuffle, left);
        left -= spend;
        out.shuffles = k + 1;
        if (SearchWin(game, spend) == Proof::kWinnable) {
            out.seed = seed;
            out.proven = true;
            return out;
        }
    }
    return out;
}

}  // namespace levels
