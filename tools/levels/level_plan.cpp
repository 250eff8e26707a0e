#include "level_plan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace levels_gen {
namespace {

struct FixedLevel {
    int level;
    const char* layout;
};

const FixedLevel kFixedLevels[] = {
    {0,
     "...8...8...-9...9.9...9-.8...8...8.-7...7.7...7-.6...3...6.-..5.5.5.5..-...4.4.4...-"
     "..5.3.3.5..-.6.......6.-..7.....7..-z"},
    {28,
     "....8.8....-...7...7...-..6.6.6.6..-...5...5...-..6.4.4.6..-...5.3.5...-..6.4.4.6..-"
     "...5...5...-..8.6.6.8..-...7...7...-z"},
    {142,
     "...........-....9.7....-...8.6.6...-..7.5.8.5..-.8.4.9.3.6.-9.7.5.8.4.8-.8.6.6.5.7.-"
     "..7.7.7.6..-...8.9.8...-...........-z"},
    {179,
     "9.9.9.9.9.9-.8.8.8.8.8.-..7.7.7.7..-...6.6.6...-....3.3....-...6.6.6...-..7.7.7.7..-"
     ".8.8.8.8.8.-9.9.9.9.9.9-...........-z"},
};

// Layouts per card count over all 180 levels.
constexpr int kCardCounts[39] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,   0,  0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 23, 103, 39, 8, 1, 0, 1, 0, 1};
// Layouts per number of cards open at the start, 0 to 8.
constexpr int kOpenCounts[9] = {0, 51, 70, 29, 11, 11, 7, 0, 1};
constexpr int kBigLayoutCards = 36;
constexpr int kBigLayoutOpen = 5;
// The fixed layouts' open cards, in the order of kFixedLevels.
constexpr int kFixedOpen[4] = {5, 1, 2, 2};

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Spreads sorted values over the free levels in order, each value allowed to
// wander up to `spread` places from its sorted position.
std::vector<int> Drift(std::vector<int> sorted, int spread, uint64_t salt) {
    std::vector<std::pair<double, int>> keyed;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const double jitter = static_cast<double>(Mix(salt + i) % 1000) / 1000.0 * spread;
        keyed.push_back({static_cast<double>(i) + jitter, sorted[i]});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> out;
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

}  // namespace

const int* CardCountTable() {
    return kCardCounts;
}

void MakePlan(LevelPlan (&plan)[kLevels]) {
    std::vector<int> cards;
    std::vector<int> open;
    for (int n = 0; n <= 38; ++n) cards.insert(cards.end(), kCardCounts[n], n);
    for (int n = 8; n >= 0; --n) open.insert(open.end(), kOpenCounts[n], n);
    for (int i = 0; i < 4; ++i) {
        plan[kFixedLevels[i].level].fixedLayout = kFixedLevels[i].layout;
    }
    // Take the fixed layouts' figures out of the pools.
    for (const FixedLevel& fixed : kFixedLevels) {
        int count = 0;
        for (const char* p = fixed.layout; *p != 'z'; ++p) count += (*p >= '0' && *p <= '9');
        cards.erase(std::find(cards.begin(), cards.end(), count));
    }
    for (int value : kFixedOpen) open.erase(std::find(open.begin(), open.end(), value));

    cards = Drift(cards, 50, 1000);
    open = Drift(open, 45, 2000);
    size_t next = 0;
    for (int level = 0; level < kLevels; ++level) {
        if (plan[level].fixedLayout != nullptr) continue;
        LevelTarget& t = plan[level].target;
        t.cards = cards[next];
        t.uncovered = open[next];
        ++next;
        // Early levels now and then leave out a layer or two.
        if (level >= 2 && level <= 87 && (level - 2) % 5 == 0) {
            const int k = (level - 2) / 5;
            t.layers = k % 3 == 2 ? 5 : 6;
            t.layerChoice = k % 2;
        }
        t.narrow = level >= 4 && (level - 4) % 9 == 0 && level <= 166;
        t.lopsided = level == 78;
    }
    // With 36 cards only 16 are left for the back pile: on seven layers and
    // one open card such a layout is lost far more often than the last band
    // allows. It gets five layers (in place of one that would have left out
    // a layer) and five open cards (swapped with a layout that had them).
    LevelTarget* big = nullptr;
    LevelTarget* open5 = nullptr;
    for (LevelPlan& p : plan) {
        if (p.fixedLayout != nullptr) continue;
        if (p.target.cards == kBigLayoutCards) big = &p.target;
        if (open5 == nullptr && p.target.uncovered == kBigLayoutOpen && p.target.cards <= 31) {
            open5 = &p.target;
        }
    }
    if (big != nullptr && open5 != nullptr && big != open5) {
        std::swap(big->uncovered, open5->uncovered);
        big->layers = 5;
        big->layerChoice = 1;
    }
}

}  // namespace levels_gen
