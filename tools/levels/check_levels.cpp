// Prints the figures of every built-in level and the totals over all of them
// beside the figures the level tables are meant to reach, then measures every
// level (greedy and skilled wins, deals proven winnable) and draws the ramp.
// Fails when a layout breaks the placement rules, a table's empty tail is
// wrong, the card-count histogram is off, or two levels repeat each other.
//
//   check_levels [--deals N] [--first-deal F] [--budget B] [--threads T] [--plant A B]
//   check_levels --breathers [--deals N] [--first-deal F] [--threads T]
//
// 1000 deals by default, from deal 0 unless --first-deal says otherwise (so
// runs from different deals show a figure's spread). --breathers measures
// only the breathers and their neighbours, by the greedy player, and fails
// when a breather stands less than its margin above them. --plant A B puts
// level A's layout in the place of level B, turned upside down with its
// layers laid anew where the covering allows (the same game in another
// dress), to see the checks refuse it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "level_difficulty.h"
#include "level_ramp.h"
#include "level_repeats.h"
#include "level_sheet.h"
#include "levels/card_def_tables.h"
#include "levels/layout_parser.h"
#include "levels/layout_rules.h"
#include "levels/level_count.h"
#include "levels/level_layouts.h"

namespace {

// Reference figures over all 180 levels.
constexpr int kCardCountLayouts[39] = {0, 0, 0, 0, 0,  0,   0,  0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0,  0,   0,  0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 4, 23, 103, 39, 8, 1, 0, 1, 0, 1};
constexpr int kLayerCards[10] = {0, 0, 0, 371, 668, 804, 989, 1024, 1068, 695};
constexpr int kUncoveredLayouts[9] = {0, 51, 70, 29, 11, 11, 7, 0, 1};
constexpr int kAllSevenLayers = 159;
constexpr int kFullWidth = 159;
constexpr int kDiagonalContacts = 7110;

template <int N>
bool EmptyTail(const char* const (&table)[N], int used, const char* name) {
    bool ok = true;
    for (int i = used; i < N; ++i) {
        if (std::string(table[i]) != levels::kEmptyLayout) {
            std::printf("%s entry %d should be the empty layout\n", name, i);
            ok = false;
        }
    }
    return ok;
}

// The layout turned upside down, each card on the deepest layer that keeps
// it above every card it lies on.
std::string SameGameInOtherDress(std::string_view text) {
    constexpr int kStride = levels::kLayoutCells + 1;
    std::string turned(text);
    for (int r = 0; r < levels::kLayoutRows; ++r) {
        for (int c = 0; c < levels::kLayoutCells; ++c) {
            turned[r * kStride + c] = text[(levels::kLayoutRows - 1 - r) * kStride + c];
        }
    }
    // Layer by layer from the deepest: a card's height is one more than the
    // highest card it lies on.
    int height[levels::kLayoutRows][levels::kLayoutCells] = {};
    std::string out = turned;
    for (char digit = '9'; digit >= '0'; --digit) {
        for (int r = 0; r < levels::kLayoutRows; ++r) {
            for (int c = 0; c < levels::kLayoutCells; ++c) {
                if (turned[r * kStride + c] != digit) continue;
                for (int dr : {-1, 1}) {
                    for (int dc : {-1, 1}) {
                        const int nr = r + dr;
                        const int nc = c + dc;
                        if (nr < 0 || nr >= levels::kLayoutRows || nc < 0 ||
                            nc >= levels::kLayoutCells) {
                            continue;
                        }
                        const char below = turned[nr * kStride + nc];
                        if (below != '.' && below > digit) {
                            height[r][c] = std::max(height[r][c], height[nr][nc] + 1);
                        }
                    }
                }
                out[r * kStride + c] = static_cast<char>('9' - height[r][c]);
            }
        }
    }
    return out;
}

void Row(const char* label, int have, int want) {
    std::printf("  %-28s %6d %9d\n", label, have, want);
}

// The committed sheet, for the shape names; empty when it cannot be read.
std::vector<levels_gen::SheetRow> ReadCommittedSheet() {
    std::vector<levels_gen::SheetRow> rows;
    std::ifstream file(LS_LEVEL_SHEET, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string problem;
    if (!file || !levels_gen::ReadSheet(text.str(), &rows, &problem)) rows.clear();
    return rows;
}

// Greedy wins against the level, two levels a column, 5 points a line: '*' a
// level, 'b' a breather, 'o' a hand-made level, ':' the band's edges.
void Chart(const std::vector<levels_gen::Difficulty>& figures,
           const std::vector<levels_gen::SheetRow>& sheet) {
    constexpr int kColumns = levels::kMaxDefLevel / 2;
    std::printf("\ngreedy wins by level (two levels a column)\n");
    for (int top = 95; top >= 0; top -= 5) {
        std::string line(kColumns, ' ');
        for (int col = 0; col < kColumns; ++col) {
            for (int level = 2 * col; level < 2 * col + 2; ++level) {
                const levels_gen::RampBand* band = levels_gen::BandOf(level);
                if (band != nullptr && line[col] == ' ' &&
                    ((band->low >= top && band->low < top + 5) ||
                     (band->high >= top && band->high < top + 5))) {
                    line[col] = ':';
                }
            }
            for (int level = 2 * col; level < 2 * col + 2; ++level) {
                const double g = figures[level].Greedy();
                if (g < top || g >= top + 5) continue;
                const bool handMade =
                    static_cast<size_t>(level) < sheet.size() && sheet[level].shape == "hand-made";
                line[col] = handMade ? 'o' : levels_gen::IsBreather(level) ? 'b' : '*';
            }
        }
        std::printf("%3d%% |%s\n", top, line.c_str());
    }
    std::printf("     +");
    for (int col = 0; col < kColumns; ++col) std::printf(col % 10 == 0 ? "|" : "-");
    std::printf("\n      ");
    for (int col = 0; col < kColumns; col += 10) std::printf("%-10d", 2 * col);
    std::printf("\n");
}

// Each breather's greedy wins beside its neighbours'; false when one stands
// less than the margin above them.
bool CheckBreathers(const std::vector<std::string>& tables, levels_gen::MeasureOptions measure) {
    measure.skilled = false;
    measure.searchBudget = 0;
    std::vector<int> levelsMeasured;
    std::vector<std::string> layouts;
    for (int level = 1; level + 1 < levels::kMaxDefLevel; ++level) {
        if (!levels_gen::IsBreather(level)) continue;
        for (int l = level - 1; l <= level + 1; ++l) {
            levelsMeasured.push_back(l);
            layouts.push_back(tables[l]);
        }
    }
    const std::vector<levels_gen::Difficulty> figures =
        levels_gen::MeasureLayouts(layouts, measure);
    std::printf("greedy wins at %d deals from deal %d\n", measure.deals, measure.firstDeal);
    std::printf("breather before greedy  after margin\n");
    bool ok = true;
    for (size_t i = 0; i + 2 < figures.size(); i += 3) {
        const double before = figures[i].Greedy();
        const double breather = figures[i + 1].Greedy();
        const double after = figures[i + 2].Greedy();
        const double margin = levels_gen::BreatherMargin(before, breather, after);
        const bool enough = margin >= levels_gen::kBreatherMargin;
        ok = ok && enough;
        std::printf("%8d %5.1f%% %5.1f%% %5.1f%% %5.1f%s\n", levelsMeasured[i + 1], before,
                    breather, after, margin, enough ? "" : "  too little");
    }
    std::printf("%s\n", ok ? "breathers good" : "breathers BAD");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    levels_gen::MeasureOptions measure;
    bool breathers = false;
    int plantFrom = -1;
    int plantAt = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](int low, int high, int* out) {
            if (i + 1 >= argc) return false;
            *out = std::atoi(argv[++i]);
            return *out >= low && *out <= high;
        };
        bool good = false;
        if (arg == "--deals") {
            good = value(1, 1 << 30, &measure.deals);
        } else if (arg == "--first-deal") {
            good = value(0, 1 << 30, &measure.firstDeal);
        } else if (arg == "--breathers") {
            good = true;
            breathers = true;
        } else if (arg == "--budget") {
            good = value(0, 1 << 30, &measure.searchBudget);
        } else if (arg == "--threads") {
            good = value(1, 256, &measure.threads);
        } else if (arg == "--plant") {
            good = value(0, levels::kMaxDefLevel - 1, &plantFrom) &&
                   value(0, levels::kMaxDefLevel - 1, &plantAt) && plantFrom != plantAt;
        }
        if (!good) {
            std::fprintf(stderr,
                         "usage: check_levels [--breathers] [--deals N] [--first-deal F] "
                         "[--budget B] [--threads T] [--plant A B]\n");
            return 2;
        }
    }

    std::vector<std::string> layouts;
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        layouts.emplace_back(levels::LevelLayout(level));
    }
    if (plantFrom >= 0) {
        layouts[plantAt] = SameGameInOtherDress(layouts[plantFrom]);
        std::printf("level %d planted as level %d upside down: %s\n", plantAt, plantFrom,
                    layouts[plantAt].c_str());
    }
    if (breathers) return CheckBreathers(layouts, measure) ? 0 : 1;

    bool ok = EmptyTail(CardDefTable1::TabDef0, 50, "CardDefTable1") &&
              EmptyTail(CardDefTable2::TabDef0, 50, "CardDefTable2") &&
              EmptyTail(CardDefTable3::TabDef0, 30, "CardDefTable3");

    int cardLayouts[39] = {};
    int layerCards[10] = {};
    int uncoveredLayouts[9] = {};
    int allSeven = 0;
    int fullWidth = 0;
    int contacts = 0;
    std::printf("level cards layers uncovered widest cells\n");
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        const std::string_view text = layouts[level];
        const std::string problem = levels::CheckLayout(text);
        if (!problem.empty()) {
            std::printf("%5d breaks a rule: %s\n", level, problem.c_str());
            ok = false;
            continue;
        }
        levels::LayoutGrid grid;
        levels::ReadLayoutGrid(text, &grid, nullptr);
        const levels::LayoutStats s = levels::MeasureLayout(grid);
        static int LocTab[40][30];
        int DefMaxX = 0;
        int DefMaxY = 0;
        levels::ParseBoardLayout(level, LocTab, DefMaxX, DefMaxY, nullptr);
        std::printf("%5d %5d %6d %9d %6d %2d-%d\n", level, s.cards, s.layersUsed, s.uncovered,
                    DefMaxX - 1, s.firstCell, s.lastCell);
        if (s.cards <= 38) ++cardLayouts[s.cards];
        for (int d = 0; d < 10; ++d) layerCards[d] += s.perLayer[d];
        if (s.uncovered < 9) ++uncoveredLayouts[s.uncovered];
        allSeven += s.layersUsed == 7 ? 1 : 0;
        fullWidth += s.firstCell == 1 && s.lastCell == levels::kLayoutCells ? 1 : 0;
        contacts += s.diagonalContacts;
    }

    std::printf("\n  %-28s %6s %9s\n", "", "tables", "reference");
    bool histogramMatches = true;
    for (int n = levels::kMinLayoutCards; n <= levels::kMaxLayoutCards; ++n) {
        const std::string label = "layouts of " + std::to_string(n) + " cards";
        Row(label.c_str(), cardLayouts[n], kCardCountLayouts[n]);
        histogramMatches = histogramMatches && cardLayouts[n] == kCardCountLayouts[n];
    }
    for (int d = 3; d <= 9; ++d) {
        const std::string label = "cards on layer " + std::to_string(d);
        Row(label.c_str(), layerCards[d], kLayerCards[d]);
    }
    for (int n = 1; n < 9; ++n) {
        const std::string label = "layouts with " + std::to_string(n) + " uncovered";
        Row(label.c_str(), uncoveredLayouts[n], kUncoveredLayouts[n]);
    }
    Row("layouts using all 7 layers", allSeven, kAllSevenLayers);
    Row("layouts reaching cells 1, 11", fullWidth, kFullWidth);
    Row("diagonal contacts", contacts, kDiagonalContacts);
    if (!histogramMatches) std::printf("the card-count histogram is off\n");
    ok = ok && histogramMatches;

    for (const std::string& repeat : levels_gen::FindRepeats(layouts)) {
        std::printf("repeat: %s\n", repeat.c_str());
        ok = false;
    }

    const std::vector<levels_gen::SheetRow> sheet = ReadCommittedSheet();
    const std::vector<levels_gen::Difficulty> figures =
        levels_gen::MeasureLayouts(layouts, measure);
    std::printf("\nmeasured at %d deals (search budget %d positions)\n", measure.deals,
                measure.searchBudget);
    std::printf(
        "level shape            cards layers uncovered greedy skilled winnable unwinnable "
        "unknown band\n");
    int outside = 0;
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        levels::LayoutGrid grid;
        if (!levels::ReadLayoutGrid(layouts[level], &grid, nullptr)) continue;
        const levels::LayoutStats s = levels::MeasureLayout(grid);
        const levels_gen::Difficulty& d = figures[level];
        const double miss = levels_gen::BandMiss(level, d.Greedy());
        outside += miss > 0 ? 1 : 0;
        const std::string shape =
            static_cast<size_t>(level) < sheet.size() ? sheet[level].shape : "?";
        std::printf("%5d %-16s %5d %6d %9d %5.1f%% %6.1f%% %7.1f%% %10d %7d %s\n", level,
                    shape.c_str(), s.cards, s.layersUsed, s.uncovered, d.Greedy(), d.Skilled(),
                    d.Winnable(), d.unwinnable, d.unknown,
                    miss > 0                        ? "outside"
                    : levels_gen::IsBreather(level) ? "breather"
                                                    : "");
    }
    Chart(figures, sheet);
    std::printf("%d levels outside their band\n", outside);
    std::printf("%s\n", ok ? "level tables good" : "level tables BAD");
    return ok ? 0 : 1;
}
