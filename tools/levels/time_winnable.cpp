// Times the game's draw of a winnable deal on every level: for each level and
// each of N first seeds, how long FindWinnableDeal takes and how many
// shuffles it draws, then the median and the worst over all of them and the
// share of draws left unproven. One thread, as the game runs it.
//
//   time_winnable [--seeds N] [--per-shuffle P] [--positions B] [--levels]
//   time_winnable --exhausted [--seeds N] [--per-shuffle P]
//
// --levels prints every level's median and worst as well. --exhausted times
// instead the shuffles whose search runs out of its budget, the dearest a
// shuffle can be: the longest wait is the whole budget's worth of them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "levels/level_count.h"
#include "levels/level_layouts.h"
#include "levels/win_search.h"
#include "levels/winnable_deal.h"

namespace {

struct Draw {
    double ms;
    int shuffles;
    bool proven;
};

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? T{} : v[(v.size() - 1) / 2];
}

int TimeExhausted(int seeds, int perShuffle) {
    std::vector<double> ms;
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        levels::DealLayout layout;
        if (!levels::MakeDealLayout(levels::LevelLayout(level), &layout)) continue;
        for (int s = 0; s < seeds; ++s) {
            int deck[levels::kDeckCards];
            levels::ShuffledDeck(1000003ull * static_cast<uint64_t>(level) + s, deck);
            const levels::LevelGame game(layout, deck);
            const auto t0 = std::chrono::steady_clock::now();
            const levels::Proof proof = levels::SearchWin(game, perShuffle);
            const auto t1 = std::chrono::steady_clock::now();
            if (proof == levels::Proof::kUnknown) {
                ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        }
    }
    if (ms.empty()) {
        std::printf("no shuffle ran out of %d positions\n", perShuffle);
        return 0;
    }
    std::printf("%zu shuffles ran out of %d positions: ms median %.2f, worst %.2f\n", ms.size(),
                perShuffle, Median(ms), *std::max_element(ms.begin(), ms.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 10;
    bool perLevel = false;
    bool exhausted = false;
    levels::WinnableBudget budget;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seeds" && hasValue) {
            seeds = std::atoi(argv[++i]);
        } else if (arg == "--per-shuffle" && hasValue) {
            budget.positionsPerShuffle = std::atoi(argv[++i]);
        } else if (arg == "--positions" && hasValue) {
            budget.positions = std::atoi(argv[++i]);
        } else if (arg == "--levels") {
            perLevel = true;
        } else if (arg == "--exhausted") {
            exhausted = true;
        } else {
            std::fprintf(stderr,
                         "usage: time_winnable [--exhausted] [--seeds N] [--per-shuffle P] "
                         "[--positions B] [--levels]\n");
            return 2;
        }
    }
    if (seeds < 1) seeds = 1;
    if (exhausted) return TimeExhausted(seeds, budget.positionsPerShuffle);
    std::vector<Draw> all;
    std::vector<double> levelWorst;
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        std::vector<Draw> draws;
        for (int s = 0; s < seeds; ++s) {
            const uint64_t first = 1000003ull * static_cast<uint64_t>(level) + s;
            const auto t0 = std::chrono::steady_clock::now();
            const levels::WinnableDeal deal =
                levels::FindWinnableDeal(levels::LevelLayout(level), first, budget);
            const auto t1 = std::chrono::steady_clock::now();
            draws.push_back({std::chrono::duration<double, std::milli>(t1 - t0).count(),
                             deal.shuffles, deal.proven});
        }
        std::vector<double> ms;
        std::vector<int> shuffles;
        for (const Draw& d : draws) ms.push_back(d.ms), shuffles.push_back(d.shuffles);
        levelWorst.push_back(*std::max_element(ms.begin(), ms.end()));
        if (perLevel) {
            std::printf("level %3d  ms median %6.2f worst %6.2f  shuffles median %2d worst %2d\n",
                        level, Median(ms), levelWorst.back(), Median(shuffles),
                        *std::max_element(shuffles.begin(), shuffles.end()));
        }
        all.insert(all.end(), draws.begin(), draws.end());
    }
    std::vector<double> ms;
    std::vector<int> shuffles;
    int unproven = 0;
    for (const Draw& d : all) {
        ms.push_back(d.ms);
        shuffles.push_back(d.shuffles);
        unproven += d.proven ? 0 : 1;
    }
    const int worstLevel = static_cast<int>(std::max_element(levelWorst.begin(), levelWorst.end()) -
                                            levelWorst.begin());
    std::printf(
        "%zu draws (%d levels x %d seeds), budget %d positions a shuffle, %d in all\n"
        "time ms: median %.2f, worst %.2f (level %d)\n"
        "shuffles: median %d, worst %d\n"
        "unproven: %d (%.1f%%)\n",
        all.size(), levels::kMaxDefLevel, seeds, budget.positionsPerShuffle, budget.positions,
        Median(ms), *std::max_element(ms.begin(), ms.end()), worstLevel, Median(shuffles),
        *std::max_element(shuffles.begin(), shuffles.end()), unproven,
        100.0 * unproven / static_cast<double>(all.size()));
    return 0;
}
