#include "level_ramp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levels_gen {
namespace {

constexpr RampBand kBands[] = {
    {1, 9, 60, 80},     {10, 29, 50, 72},   {30, 59, 42, 62},   {60, 99, 36, 55},
    {100, 139, 30, 50}, {140, 169, 25, 45}, {170, 179, 20, 40},
};

constexpr int kFirstBreather = 10;
constexpr int kBreatherEvery = 9;
constexpr double kBreatherLift = 6;  // points above the band a breather aims at
constexpr double kMargin = 3;        // points a target keeps inside its band
constexpr int kFirstStretchEnd = 9;
constexpr double kFirstStretchSkilled = 85;

}  // namespace

const RampBand* BandOf(int level) {
    for (const RampBand& band : kBands) {
        if (level >= band.first && level <= band.last) return &band;
    }
    return nullptr;
}

bool IsBreather(int level) {
    return level >= kFirstBreather && level < 179 && (level - kFirstBreather) % kBreatherEvery == 0;
}

double RampTarget(int level) {
    const RampBand* band = BandOf(level);
    if (band == nullptr) return 100;
    if (IsBreather(level)) return band->high + kBreatherLift;
    // Through the middle of each band, placed at the band's middle level.
    double x[std::size(kBands)];
    double y[std::size(kBands)];
    for (size_t i = 0; i < std::size(kBands); ++i) {
        x[i] = 0.5 * (kBands[i].first + kBands[i].last);
        y[i] = 0.5 * (kBands[i].low + kBands[i].high);
    }
    double t = y[0];
    if (level >= x[std::size(kBands) - 1]) {
        t = y[std::size(kBands) - 1];
    } else {
        for (size_t i = 0; i + 1 < std::size(kBands); ++i) {
            if (level >= x[i] && level <= x[i + 1]) {
                t = y[i] + (y[i + 1] - y[i]) * (level - x[i]) / (x[i + 1] - x[i]);
            }
        }
    }
    return std::clamp(t, band->low + kMargin, band->high - kMargin);
}

double BandMiss(int level, double greedy) {
    const RampBand* band = BandOf(level);
    if (band == nullptr) return 0;
    if (IsBreather(level)) return greedy > band->high ? 0 : band->high - greedy + 0.1;
    if (greedy < band->low) return band->low - greedy;
    if (greedy > band->high) return greedy - band->high;
    return 0;
}

double SkilledMiss(int level, double skilled) {
    if (level < 1 || level > kFirstStretchEnd) return 0;
    return std::max(0.0, kFirstStretchSkilled - skilled);
}

// The Hungarian method with potentials, O(n^3).
std::vector<int> CheapestAssignment(const std::vector<std::vector<double>>& cost) {
    const int n = static_cast<int>(cost.size());
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> u(n + 1, 0), v(n + 1, 0);
    std::vector<int> p(n + 1, 0), way(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        p[0] = i;
        int j0 = 0;
        std::vector<double> minv(n + 1, inf);
        std::vector<bool> used(n + 1, false);
        do {
            used[j0] = true;
            const int i0 = p[j0];
            double delta = inf;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const double cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        do {
            const int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<int> result(n, -1);
    for (int j = 1; j <= n; ++j) {
        if (p[j] > 0) result[p[j] - 1] = j - 1;
    }
    return result;
}

}  // namespace levels_gen
