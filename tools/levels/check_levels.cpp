// Prints the figures of every built-in level and the totals over all of them
// beside the figures the level tables are meant to reach. Fails when a layout
// breaks the placement rules, a table's empty tail is wrong, or the card-count
// histogram is off.
#include <cstdio>
#include <iterator>
#include <string>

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

void Row(const char* label, int have, int want) {
    std::printf("  %-28s %6d %9d\n", label, have, want);
}

}  // namespace

int main() {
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
        const std::string_view text = levels::LevelLayout(level);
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
    std::printf("%s\n", ok ? "level tables good" : "level tables BAD");
    return ok ? 0 : 1;
}
