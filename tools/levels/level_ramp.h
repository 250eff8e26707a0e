#pragma once
// The difficulty ramp the levels are ordered by: a band of greedy win rates
// for each stretch of levels, a breather (a level easier than its band) every
// nine levels, and the assignment of layouts to levels that keeps to them.
#include <vector>

namespace levels_gen {

struct RampBand {
    int first, last;   // levels, counted from 0
    double low, high;  // greedy wins in percent
};

// The band of a level 1 to 179; level 0 has none (it is the easiest that
// its fixed layout allows).
const RampBand* BandOf(int level);

// Levels meant to be easier than their band; never two in a row.
bool IsBreather(int level);

// Points of greedy wins a breather stands above the mean of its two
// neighbours, measured at 2000 deals: enough to be felt over the noise of a
// player's own few games.
constexpr double kBreatherMargin = 5;

// How far breather `level` stands above the mean of its neighbours, from the
// greedy rates of levels level - 1 to level + 1.
inline double BreatherMargin(double before, double breather, double after) {
    return breather - 0.5 * (before + after);
}

// The greedy win rate a level aims at: a smooth fall through the middle of
// the bands, or a little above the band for a breather.
double RampTarget(int level);

// Where a measured rate stands against its level's band: 0 inside (above
// the band for a breather), else how many points it misses by.
double BandMiss(int level, double greedy);

// Over the first stretch (levels 1 to 9) the skilled player should win
// nearly every deal: how many points `skilled` falls short of that, 0 when it
// does not (and on every other level).
double SkilledMiss(int level, double skilled);

// The cheapest one-to-one assignment of rows to columns of a square cost
// matrix: result[row] is the row's column.
std::vector<int> CheapestAssignment(const std::vector<std::vector<double>>& cost);

}  // namespace levels_gen
