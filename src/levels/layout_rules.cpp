#include "levels/layout_rules.h"

#include <algorithm>

namespace levels {
namespace {

bool IsLayerDigit(char ch) {
    return ch >= kLowestLayerDigit && ch <= kDeepestLayerDigit;
}

std::string At(int row, int col) {
    return " at text row " + std::to_string(row + 1) + " cell " + std::to_string(col + 1);
}

}  // namespace

bool ReadLayoutGrid(std::string_view text, LayoutGrid* grid, std::string* problem) {
    auto fail = [problem](const std::string& why) {
        if (problem != nullptr) *problem = why;
        return false;
    };
    if (text.size() != static_cast<size_t>(kLayoutLength)) {
        return fail("length " + std::to_string(text.size()) + ", not " +
                    std::to_string(kLayoutLength));
    }
    size_t pos = 0;
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int col = 0; col < kLayoutCells; ++col, ++pos) {
            const char ch = text[pos];
            if (ch != '.' && (ch < '0' || ch > '9')) {
                return fail(std::string("character '") + ch + "'" + At(row, col));
            }
            grid->cell[row][col] = ch;
        }
        if (text[pos++] != '-') return fail("row " + std::to_string(row + 1) + " not ended by '-'");
    }
    if (text[pos] != 'z') return fail("no final 'z'");
    return true;
}

LayoutStats MeasureLayout(const LayoutGrid& grid) {
    LayoutStats stats;
    for (int row = 0; row < kLayoutRows; ++row) {
        int inRow = 0;
        for (int col = 0; col < kLayoutCells; ++col) {
            if (!grid.HasCard(row, col)) continue;
            const char digit = grid.cell[row][col];
            ++stats.cards;
            ++inRow;
            ++stats.perLayer[digit - '0'];
            if (stats.firstCell == 0 || col + 1 < stats.firstCell) stats.firstCell = col + 1;
            stats.lastCell = std::max(stats.lastCell, col + 1);
            bool covered = false;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr != 0 || dc != 0) && grid.HasCard(row + dr, col + dc) &&
                        grid.cell[row + dr][col + dc] < digit) {
                        covered = true;
                    }
                }
            }
            if (!covered) ++stats.uncovered;
            if (grid.HasCard(row + 1, col - 1)) ++stats.diagonalContacts;
            if (grid.HasCard(row + 1, col + 1)) ++stats.diagonalContacts;
        }
        stats.widestRow = std::max(stats.widestRow, inRow);
    }
    for (int count : stats.perLayer) stats.layersUsed += count > 0 ? 1 : 0;
    return stats;
}

std::string FindRuleBreak(const LayoutGrid& grid) {
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int col = 0; col < kLayoutCells; ++col) {
            if (!grid.HasCard(row, col)) continue;
            if (!IsLayerDigit(grid.cell[row][col])) return "layer out of 3-9" + At(row, col);
            if (grid.HasCard(row, col + 1)) return "horizontal neighbours" + At(row, col);
            if (grid.HasCard(row + 1, col)) return "vertical neighbours" + At(row, col);
            for (int dc : {-1, 1}) {
                if (grid.HasCard(row + 1, col + dc) &&
                    grid.cell[row + 1][col + dc] == grid.cell[row][col]) {
                    return "diagonal neighbours on one layer" + At(row, col);
                }
            }
        }
    }
    const LayoutStats stats = MeasureLayout(grid);
    if (stats.cards < kMinLayoutCards || stats.cards > kMaxLayoutCards) {
        return std::to_string(stats.cards) + " cards";
    }
    if (stats.uncovered < 1) return "no card uncovered at the start";
    return "";
}

std::string CheckLayout(std::string_view text) {
    LayoutGrid grid;
    std::string problem;
    if (!ReadLayoutGrid(text, &grid, &problem)) return problem;
    return FindRuleBreak(grid);
}

}  // namespace levels
