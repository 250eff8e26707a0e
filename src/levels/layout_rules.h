#pragma once
// The shape every built-in layout keeps, and the figures the level tables are
// judged by. Shared by the tests, the table generator and the checker.
#include <string>
#include <string_view>

namespace levels {

constexpr int kLayoutRows = 10;
constexpr int kLayoutCells = 11;
constexpr int kLayoutLength = kLayoutRows * (kLayoutCells + 1) + 1;  // 121
constexpr int kMinLayoutCards = 29;
constexpr int kMaxLayoutCards = 38;
constexpr char kLowestLayerDigit = '3';
constexpr char kDeepestLayerDigit = '9';

// A well-formed layout, text row by text row; '.' for an empty cell.
struct LayoutGrid {
    char cell[kLayoutRows][kLayoutCells];

    bool HasCard(int row, int col) const {
        return row >= 0 && row < kLayoutRows && col >= 0 && col < kLayoutCells &&
               cell[row][col] != '.';
    }
};

struct LayoutStats {
    int cards = 0;
    int perLayer[10] = {};  // cards by layer digit
    int layersUsed = 0;
    int uncovered = 0;  // cards with no smaller digit among their 8 neighbours
    int widestRow = 0;  // most cards in one text row
    int firstCell = 0;  // leftmost and rightmost cell holding a card, 1 to 11
    int lastCell = 0;
    int diagonalContacts = 0;  // pairs of diagonally touching cards
};

// Reads the 10 x 11 text form ("...8...8...-" ten times, then "z"). Returns
// false and says why when the string is not of that form.
bool ReadLayoutGrid(std::string_view text, LayoutGrid* grid, std::string* problem);

LayoutStats MeasureLayout(const LayoutGrid& grid);

// The placement rules: 29 to 38 cards, no horizontally or vertically adjacent
// cards, diagonal neighbours on different layers, at least one card uncovered.
// Returns "" when the layout keeps them, else the first rule it breaks.
std::string FindRuleBreak(const LayoutGrid& grid);

// Form and rules together; "" for a good built-in layout.
std::string CheckLayout(std::string_view text);

}  // namespace levels
