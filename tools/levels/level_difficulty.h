#pragma once
// How hard a layout is: over a number of seeded deals (deal d always uses the
// same deck, whatever the layout; a measure may start at any deal), the wins of the greedy and the
// skilled player and the share of deals the search proves winnable; and what
// a good score is: the skilled player's winning scores, at the model's pace.
#include <string>
#include <vector>

namespace levels_gen {

struct MeasureOptions {
    int deals = 1000;
    int firstDeal = 0;  // the deals measured are firstDeal to firstDeal + deals - 1
    bool greedy = true;
    bool skilled = true;
    int searchBudget = 20000;  // positions per deal; 0 leaves the search out
    int threads = 8;
};

struct Difficulty {
    int deals = 0;
    int greedyWins = 0;
    int skilledWins = 0;
    int proven = 0;      // deals shown winnable
    int unwinnable = 0;  // deals shown lost whatever the play
    int unknown = 0;     // the search ran out of budget
    // The skilled player's winning scores: the median and the 90th
    // percentile (nearest rank), 0 when it won no deal.
    int scoreMedian = 0;
    int scoreTop10 = 0;

    double Greedy() const { return deals > 0 ? 100.0 * greedyWins / deals : 0.0; }
    double Skilled() const { return deals > 0 ? 100.0 * skilledWins / deals : 0.0; }
    double Winnable() const { return deals > 0 ? 100.0 * proven / deals : 0.0; }
};

// The score at or above which `share` (0 to 1) of the sorted scores lie
// below it by nearest rank: Percentile(s, 0.5) is the median; 0 when empty.
int Percentile(const std::vector<int>& sortedScores, double share);

// The figures of every layout (well-formed ones; a layout that is not gives
// all zeros), the deals shared out over the threads. The result does not
// depend on the number of threads.
std::vector<Difficulty> MeasureLayouts(const std::vector<std::string>& layouts,
                                       const MeasureOptions& options);

}  // namespace levels_gen
