#include "level_difficulty.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "level_players.h"

namespace levels_gen {
namespace {

constexpr int kDealsPerTask = 50;

void MeasureDeals(const DealLayout& layout, int first, int last, const MeasureOptions& options,
                  Difficulty* out, std::vector<int>* skilledScores) {
    for (int d = first; d < last; ++d) {
        int deck[kDeckCards];
        ShuffledDeck(static_cast<uint64_t>(options.firstDeal) + static_cast<uint64_t>(d), deck);
        const LevelGame start(layout, deck);
        if (options.greedy) {
            LevelGame game = start;
            out->greedyWins += PlayGreedy(game) == GameResult::kWon;
        }
        if (options.skilled) {
            LevelGame game = start;
            if (PlaySkilled(game) == GameResult::kWon) {
                ++out->skilledWins;
                skilledScores->push_back(game.Score());
            }
        }
        if (options.searchBudget > 0) {
            switch (SearchWin(start, options.searchBudget)) {
                case Proof::kWinnable:
                    ++out->proven;
                    break;
                case Proof::kUnwinnable:
                    ++out->unwinnable;
                    break;
                case Proof::kUnknown:
                    ++out->unknown;
                    break;
            }
        }
    }
}

}  // namespace

int Percentile(const std::vector<int>& sortedScores, double share) {
    if (sortedScores.empty()) return 0;
    const double n = static_cast<double>(sortedScores.size());
    size_t rank = static_cast<size_t>(std::ceil(share * n - 1e-9));
    rank = std::min(std::max<size_t>(rank, 1), sortedScores.size());
    return sortedScores[rank - 1];
}

std::vector<Difficulty> MeasureLayouts(const std::vector<std::string>& layouts,
                                       const MeasureOptions& options) {
    std::vector<DealLayout> dealt(layouts.size());
    std::vector<bool> good(layouts.size());
    for (size_t i = 0; i < layouts.size(); ++i) good[i] = MakeDealLayout(layouts[i], &dealt[i]);

    const int chunks = (options.deals + kDealsPerTask - 1) / kDealsPerTask;
    const size_t tasks = layouts.size() * static_cast<size_t>(chunks);
    // One slot per task, summed in order afterwards.
    std::vector<Difficulty> parts(tasks);
    std::vector<std::vector<int>> scores(tasks);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t t = next++; t < tasks; t = next++) {
            const size_t layout = t / chunks;
            if (!good[layout]) continue;
            const int first = static_cast<int>(t % chunks) * kDealsPerTask;
            const int last = std::min(options.deals, first + kDealsPerTask);
            MeasureDeals(dealt[layout], first, last, options, &parts[t], &scores[t]);
        }
    };
    const int threads = std::max(1, options.threads);
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<Difficulty> out(layouts.size());
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (!good[i]) continue;
        out[i].deals = options.deals;
        std::vector<int> wins;
        for (int c = 0; c < chunks; ++c) {
            const std::vector<int>& s = scores[i * chunks + c];
            wins.insert(wins.end(), s.begin(), s.end());
            const Difficulty& p = parts[i * chunks + c];
            out[i].greedyWins += p.greedyWins;
            out[i].skilledWins += p.skilledWins;
            out[i].proven += p.proven;
            out[i].unwinnable += p.unwinnable;
            out[i].unknown += p.unknown;
        }
        std::sort(wins.begin(), wins.end());
        out[i].scoreMedian = Percentile(wins, 0.5);
        out[i].scoreTop10 = Percentile(wins, 0.9);
    }
    return out;
}

}  // namespace levels_gen
