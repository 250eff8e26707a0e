/*
 * Builds a card layout for a level as text, by repeated attempts that each combine a shape, a
 * variant and a diagonal lattice. PickMask turns the combination into a set of exactly
 * target.cards cells, LayMask gives each card a layer, LayoutText writes the grid out and
 * MeetsTarget measures the text against the target. A stage that fails ends just its own attempt,
 * and BuildLayout goes on to the next. Random choices come from a generator seeded with the level
 * and attempt numbers, so equal inputs lead to equal layouts.
 */
#include "layout_builder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "levels/layout_rules.h"
#include "shapes.h"

namespace levels_gen {
namespace {

constexpr int kRows = levels::kLayoutRows;
constexpr int kCells = levels::kLayoutCells;
// Eight attempts cover the 4 variants of a shape on both lattices, and 12 such rounds step through
// the shape list. The divisions by 8 and 4 in BuildLayout depend on this split.
constexpr int kAttempts = 12 * 8;
constexpr int kLayerSamples = 3000;
// Added to a sum of squared card-count errors, so one striped row weighs as much as a layer that
// is about 1.7 cards off.
constexpr double kStripePenalty = 3.0;

// Share of each layer (3 to 9) in the cards of a typical layout.
constexpr double kLayerShare[7] = {371, 668, 804, 989, 1024, 1068, 695};

// SplitMix64 generator. It uses only wrapping unsigned 64-bit arithmetic, so a seed yields the
// same sequence on every platform, which the standard distributions do not promise.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Result is in 0 to n - 1. n must be positive, since zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

  private:
    uint64_t state_;
};

struct Cell {
    int row;
    int col;
};

// Cells that are taken or left together: a mirrored pair, or one cell.
struct Unit {
    // cells[1] counts only when size is 2. In a mirrored pair cells[0] is the left card, which
    // lets PickMask find edge units by looking at cells[0] alone.
    Cell cells[2];
    int size;
    double score;
};

struct Attempt {
    const Shape* shape;
    int parity;   // the lattice: cells with (row + col) % 2 == parity
    int variant;  // bit 0 turns the shape upside down, bit 1 draws it larger
};

struct Mask {
    bool card[kRows][kCells] = {};
    std::vector<Unit> units;  // the taken units
};

// Zero-based bounds of the usable columns. A narrow target gives up one column on each side, a
// lopsided one only the first. Picking and the final check both use these functions, so they must
// keep agreeing.
int EdgeColumn(const LevelTarget& target) {
    return target.narrow || target.lopsided ? 1 : 0;
}
int LastColumn(const LevelTarget& target) {
    return target.narrow ? kCells - 2 : kCells - 1;
}

std::vector<Unit> LatticeUnits(const Attempt& attempt, const LevelTarget& target) {
    std::vector<Unit> units;
    const bool flip = (attempt.variant & 1) != 0 && !attempt.shape->upright;
    // Shrinking the coordinates samples the field nearer its centre, which makes the shape come
    // out larger: a cell 5 columns out is scored as if it were 4.4 out.
    const double scale = (attempt.variant & 2) != 0 ? 0.88 : 1.0;
    const int firstCol = EdgeColumn(target);
    const int lastCol = LastColumn(target);
    for (int row = 0; row < kRows; ++row) {
        const double y = (flip ? -1 : 1) * (row - 4.5) * scale;
        for (int col = firstCol; col <= lastCol; ++col) {
            // Cells of one parity never share a side, so two cards can only be diagonal
            // neighbours. Touching, Groups and the layer search all build on that.
            if ((row + col) % 2 != attempt.parity) continue;
            Unit unit{};
            unit.cells[0] = {row, col};
            unit.size = 1;
            double x = 0;
            if (attempt.shape->mirrored) {
                // The right half is reached through the partners of the left half. Column 5 is its
                // own mirror image and becomes a single, while with 11 columns column 2 pairs with
                // column 8.
                if (col > 5) continue;
                if (col < 5) {
                    unit.cells[1] = {row, kCells - 1 - col};
                    unit.size = 2;
                }
                x = 5 - col;
            } else {
                x = col - 5.5;
            }
            // The tiny deduction breaks ties between equal field values in reading order, upper
            // rows first, without outweighing a visible difference in the field.
            unit.score = attempt.shape->field(x * scale, y) - 1e-7 * (row * kCells + col);
            units.push_back(unit);
        }
    }
    std::stable_sort(units.begin(), units.end(),
                     [](const Unit& a, const Unit& b) { return a.score > b.score; });
    return units;
}

bool Touching(const Cell& a, const Cell& b) {
    return (a.row - b.row == 1 || b.row - a.row == 1) && (a.col - b.col == 1 || b.col - a.col == 1);
}

void Take(const Unit& unit, Mask* mask) {
    for (int i = 0; i < unit.size; ++i) mask->card[unit.cells[i].row][unit.cells[i].col] = true;
    mask->units.push_back(unit);
}

// The best-scoring units, exactly target.cards cells, always including a card
// on the outermost column together with a neighbour that holds it in place.
bool PickMask(const Attempt& attempt, const LevelTarget& target, Mask* mask) {
    std::vector<Unit> units = LatticeUnits(attempt, target);
    // For a mirrored shape the left edge is enough, because the partner card fills the right one.
    // For other shapes only the last column is forced here, and the first is left for MeetsTarget
    // to verify.
    const int edge = attempt.shape->mirrored ? EdgeColumn(target) : LastColumn(target);
    const int inner = attempt.shape->mirrored ? edge + 1 : edge - 1;
    int bestEdge = -1;
    int bestInner = -1;
    for (size_t e = 0; e < units.size(); ++e) {
        if (units[e].cells[0].col != edge) continue;
        for (size_t n = 0; n < units.size(); ++n) {
            if (units[n].cells[0].col != inner || !Touching(units[e].cells[0], units[n].cells[0]))
                continue;
            if (bestEdge < 0 ||
                units[e].score + units[n].score > units[bestEdge].score + units[bestInner].score) {
                bestEdge = static_cast<int>(e);
                bestInner = static_cast<int>(n);
            }
        }
    }
    if (bestEdge < 0) return false;
    std::vector<bool> used(units.size(), false);
    // If the two forced units already exceed target.cards this goes negative, the filling loop is
    // skipped and the attempt fails below.
    int remaining = target.cards;
    auto use = [&](size_t i, bool take) {
        used[i] = take;
        remaining += take ? -units[i].size : units[i].size;
    };
    use(bestEdge, true);
    use(bestInner, true);
    // Units are sorted best first, so this is a greedy fill. A pair is passed over when one card
    // remains, but a later single can still fill the gap.
    for (size_t i = 0; i < units.size() && remaining > 0; ++i) {
        if (!used[i] && units[i].size <= remaining) use(i, true);
    }
    if (remaining == 1) {
        // Every middle cell is taken already: give back the weakest one and
        // take the next pair instead.
        for (size_t i = units.size(); i-- > 0;) {
            if (used[i] && units[i].size == 1 && static_cast<int>(i) != bestEdge &&
                static_cast<int>(i) != bestInner) {
                use(i, false);
                break;
            }
        }
        // Giving back a single raises remaining from 1 to 2, just enough for one pair. If there
        // was no single to give back, remaining is still 1, this loop does nothing and the attempt
        // fails.
        for (size_t i = 0; i < units.size() && remaining == 2; ++i) {
            if (!used[i] && units[i].size == 2) use(i, true);
        }
    }
    if (remaining != 0) return false;
    for (size_t i = 0; i < units.size(); ++i) {
        if (used[i]) Take(units[i], mask);
    }
    return true;
}

// Connected groups of diagonally touching cards; returns the group count.
int Groups(const Mask& mask, int group[kRows][kCells]) {
    int count = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCells; ++c) group[r][c] = -1;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCells; ++c) {
            if (!mask.card[r][c] || group[r][c] >= 0) continue;
            std::vector<Cell> stack = {{r, c}};
            // Marking a cell when it is pushed, not when it is popped, keeps it from entering the
            // stack twice.
            group[r][c] = count;
            while (!stack.empty()) {
                const Cell at = stack.back();
                stack.pop_back();
                for (int dr : {-1, 1}) {
                    for (int dc : {-1, 1}) {
                        const int nr = at.row + dr;
                        const int nc = at.col + dc;
                        if (nr < 0 || nr >= kRows || nc < 0 || nc >= kCells) continue;
                        if (!mask.card[nr][nc] || group[nr][nc] >= 0) continue;
                        group[nr][nc] = count;
                        stack.push_back({nr, nc});
                    }
                }
            }
            ++count;
        }
    }
    return count;
}

// Maps a depth, 0 for the starting cards, to its layer character. Five or six layers use one of
// two fixed selections, so layerChoice must be 0 or 1 there; other counts read from the front of 3
// to 9. With 5 layers and choice 1, depth 1 becomes '6'.
void LayerDigits(const LevelTarget& target, char digits[7]) {
    static const char kSix[2][6] = {{'3', '4', '5', '6', '7', '8'}, {'3', '5', '6', '7', '8', '9'}};
    static const char kFive[2][5] = {{'3', '5', '6', '7', '8'}, {'3', '6', '7', '8', '9'}};
    for (int d = 0; d < 7; ++d) digits[d] = static_cast<char>('3' + d);
    if (target.layers == 6)
        std::copy(kSix[target.layerChoice], kSix[target.layerChoice] + 6, digits);
    if (target.layers == 5)
        std::copy(kFive[target.layerChoice], kFive[target.layerChoice] + 5, digits);
}

// Chooses the starting cards (mirrored pairs or middle cards) and sets each
// card's layer to its distance from the nearest one. A lattice group is
// two-coloured by row parity, so starting cards of one group share a row
// parity: then diagonal neighbours are exactly one step apart, always on
// different layers, and every other card has a neighbour one layer up.
bool LayMask(const Mask& mask, const LevelTarget& target, Rng& rng, char out[kRows][kCells]) {
    int group[kRows][kCells];
    const int groupCount = Groups(mask, group);
    // Each group needs at least one starting card, so more groups than starting cards can never
    // work.
    if (groupCount > target.uncovered) return false;
    // A card touching no other card would sit alone, open from the start.
    std::vector<int> groupSize(groupCount, 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCells; ++c)
            if (mask.card[r][c]) ++groupSize[group[r][c]];
    for (int size : groupSize)
        if (size == 1) return false;
    std::vector<int> pairs;
    std::vector<int> singles;
    for (size_t i = 0; i < mask.units.size(); ++i) {
        (mask.units[i].size == 2 ? pairs : singles).push_back(static_cast<int>(i));
    }
    double share[7] = {};
    double shareSum = 0;
    const int depth = target.layers;
    for (int d = 0; d < depth; ++d) {
        // Shallower layouts use the last entries of the table. With 5 layers the shares are 804 to
        // 695, summing to 4580, so 40 cards want about 7.0 at depth 0. depth must not exceed 7, or
        // the index turns negative.
        share[d] = kLayerShare[d + 7 - depth];
        shareSum += share[d];
    }

    int bestDist[kRows][kCells];
    double bestScore = -1;
    for (int sample = 0; sample < kLayerSamples; ++sample) {
        // Pairs add two cards at a time, so the number of singles must be odd exactly when
        // target.uncovered is. With 7 uncovered and 5 singles available, the draw gives 1, 3 or 5
        // singles and 3, 2 or 1 pairs.
        int singleSeeds = target.uncovered % 2;
        const int maxSingles = std::min<int>(target.uncovered, static_cast<int>(singles.size()));
        if (singleSeeds > maxSingles) return false;
        const int extra = (maxSingles - singleSeeds) / 2;
        singleSeeds += 2 * rng.Below(extra + 1);
        const int pairSeeds = (target.uncovered - singleSeeds) / 2;
        if (pairSeeds > static_cast<int>(pairs.size())) continue;

        std::vector<Cell> seeds;
        // Partial shuffle that picks count different units. The list is taken by value so the next
        // sample starts from the full one, and count must not exceed its size.
        auto choose = [&](std::vector<int> from, int count) {
            for (int i = 0; i < count; ++i) {
                const int j = i + rng.Below(static_cast<int>(from.size()) - i);
                std::swap(from[i], from[j]);
                const Unit& unit = mask.units[from[i]];
                for (int k = 0; k < unit.size; ++k) seeds.push_back(unit.cells[k]);
            }
        };
        choose(singles, singleSeeds);
        choose(pairs, pairSeeds);

        std::vector<int> groupParity(groupCount, -1);
        bool fits = true;
        for (const Cell& s : seeds) {
            int& parity = groupParity[group[s.row][s.col]];
            if (parity >= 0 && parity != s.row % 2) fits = false;
            parity = s.row % 2;
        }
        // A group without a starting card would keep distance -1 and index outside the seen array
        // later, so such samples must be dropped here.
        for (int p : groupParity) fits = fits && p >= 0;
        if (!fits) continue;

        // Entering a card costs 1 or 3 steps (the same for both cards of a
        // pair): odd costs keep neighbours apart, and the uneven climb mixes
        // the layers within a row.
        int cost[kRows][kCells];
        // Drawn once per sample: the chance of a cost of 3 is none, one in four or one in two. At
        // zero the distances are plain step counts.
        const int steepness = rng.Below(3);
        for (const Unit& unit : mask.units) {
            const int c = rng.Below(4) < steepness ? 3 : 1;
            for (int k = 0; k < unit.size; ++k) cost[unit.cells[k].row][unit.cells[k].col] = c;
        }
        int dist[kRows][kCells];
        bool done[kRows][kCells] = {};
        for (auto& row : dist)
            for (int& d : row) d = -1;
        for (const Cell& s : seeds) dist[s.row][s.col] = 0;
        // Dijkstra's search from all starting cards at once, with a full scan for the nearest open
        // card instead of a queue. Costs are positive, so a finished card never needs another
        // look, and only starting cards keep distance 0.
        for (;;) {
            Cell at{-1, -1};
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCells; ++c)
                    if (dist[r][c] >= 0 && !done[r][c] &&
                        (at.row < 0 || dist[r][c] < dist[at.row][at.col]))
                        at = {r, c};
            if (at.row < 0) break;
            done[at.row][at.col] = true;
            for (int dr : {-1, 1}) {
                for (int dc : {-1, 1}) {
                    const int nr = at.row + dr;
                    const int nc = at.col + dc;
                    if (nr < 0 || nr >= kRows || nc < 0 || nc >= kCells) continue;
                    if (!mask.card[nr][nc] || done[nr][nc]) continue;
                    const int d = dist[at.row][at.col] + cost[nr][nc];
                    if (dist[nr][nc] < 0 || d < dist[nr][nc]) dist[nr][nc] = d;
                }
            }
        }
        // Number the distances in order: that number is the layer.
        bool seen[64] = {};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCells; ++c)
                if (mask.card[r][c]) seen[std::min(dist[r][c], 63)] = true;
        int rank[64];
        int distinct = 0;
        // Ranks close the gaps but keep the order: distances 0, 1, 3 and 4 become 0, 1, 2 and 3.
        // Neighbours with different distances therefore stay on different layers.
        for (int v = 0; v < 64; ++v) rank[v] = seen[v] ? distinct++ : -1;
        // Slot 63 collects everything too large for the table. Rejecting it keeps the rank lookup
        // below within bounds.
        if (distinct != depth || seen[63]) continue;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCells; ++c)
                if (mask.card[r][c]) dist[r][c] = rank[dist[r][c]];

        int perDepth[7] = {};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCells; ++c)
                if (mask.card[r][c]) ++perDepth[dist[r][c]];
        double score = 0;
        // Depth 0 always holds target.uncovered cards, so its term is the same for each sample and
        // only the deeper layers decide between them.
        for (int d = 0; d < depth; ++d) {
            const double want = target.cards * share[d] / shareSum;
            score += (perDepth[d] - want) * (perDepth[d] - want);
        }
        // Rows of one layer from end to end read as stripes; a few are fine.
        for (int r = 0; r < kRows; ++r) {
            int inRow = 0;
            int first = -1;
            bool same = true;
            for (int c = 0; c < kCells; ++c) {
                if (!mask.card[r][c]) continue;
                ++inRow;
                if (first < 0) first = dist[r][c];
                same = same && dist[r][c] == first;
            }
            if (inRow >= 3 && same) score += kStripePenalty;
        }
        // Real scores are never negative, so -1 marks that no sample has passed yet.
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            std::copy(&dist[0][0], &dist[0][0] + kRows * kCells, &bestDist[0][0]);
        }
    }
    if (bestScore < 0) return false;

    char digits[7];
    LayerDigits(target, digits);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCells; ++c) out[r][c] = mask.card[r][c] ? digits[bestDist[r][c]] : '.';
    return true;
}

std::string LayoutText(const char cells[kRows][kCells]) {
    std::string text;
    for (int r = 0; r < kRows; ++r) {
        // The rows have no terminating zero, so the length must be given.
        text.append(cells[r], kCells);
        text += '-';
    }
    text += 'z';
    return text;
}

bool MeetsTarget(const std::string& text, const LevelTarget& target) {
    if (!levels::CheckLayout(text).empty()) return false;
    levels::LayoutGrid grid;
    levels::ReadLayoutGrid(text, &grid, nullptr);
    const levels::LayoutStats stats = levels::MeasureLayout(grid);
    // The measured columns are compared as counted from 1, hence the + 1 on the zero-based bounds.
    return stats.cards == target.cards && stats.uncovered == target.uncovered &&
           stats.layersUsed == target.layers && stats.firstCell == EdgeColumn(target) + 1 &&
           stats.lastCell == LastColumn(target) + 1;
}

}  // namespace

// Returns true with out filled, or false with out untouched once the attempts run out. level must
// not be negative, because % would then give a negative shape index or parity.
bool BuildLayout(int level, const LevelTarget& target, BuiltLayout* out) {
    const int shapeCount = ShapeCount();
    for (int a = 0; a < kAttempts; ++a) {
        Attempt attempt;
        attempt.shape =
            target.lopsided ? &RightArrow() : &Shapes()[(level * 13 + a / 8) % shapeCount];
        attempt.variant = (level + a) % 4;
        // Changes every 4 attempts while variant changes on each one, so 8 in a row meet every
        // combination. Level 5 starts with variant 1 on parity 1 and reaches variant 1 on parity 0
        // at attempt 4.
        attempt.parity = (level + a / 4) % 2;
        Mask mask;
        if (!PickMask(attempt, target, &mask)) continue;
        // The attempt number stays far below the multiplier, so no two levels share a seed. A
        // lopsided target, which keeps one shape throughout, still gets fresh random choices when
        // its combinations repeat.
        Rng rng(static_cast<uint64_t>(level) * 1000003u + static_cast<uint64_t>(a));
        char cells[kRows][kCells];
        if (!LayMask(mask, target, rng, cells)) continue;
        std::string text = LayoutText(cells);
        if (!MeetsTarget(text, target)) continue;
        out->text = text;
        out->shape = attempt.shape->name;
        return true;
    }
    return false;
}

}  // namespace levels_gen
