#include "level_repeats.h"

#include "levels/layout_rules.h"

namespace levels_gen {
namespace {

using levels::kLayoutCells;
using levels::kLayoutRows;

char Cell(std::string_view text, int row, int col, bool mirrored) {
    const int c = mirrored ? kLayoutCells - 1 - col : col;
    return text[row * (kLayoutCells + 1) + c];
}

int Apart(std::string_view a, std::string_view b, bool mirrored) {
    int n = 0;
    for (int r = 0; r < kLayoutRows; ++r)
        for (int c = 0; c < kLayoutCells; ++c) n += Cell(a, r, c, false) != Cell(b, r, c, mirrored);
    return n;
}

bool SameCovering(std::string_view a, std::string_view b, bool mirrored) {
    for (int r = 0; r < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutCells; ++c) {
            const char ca = Cell(a, r, c, false);
            const char cb = Cell(b, r, c, mirrored);
            if ((ca == '.') != (cb == '.')) return false;
            if (ca == '.') continue;
            // The touching cells of the next row, compared both ways.
            for (int dc : {-1, 1}) {
                if (r + 1 >= kLayoutRows || c + dc < 0 || c + dc >= kLayoutCells) continue;
                const char na = Cell(a, r + 1, c + dc, false);
                const char nb = Cell(b, r + 1, c + dc, mirrored);
                if (na == '.' || nb == '.') continue;
                if ((na < ca) != (nb < cb)) return false;
            }
        }
    }
    return true;
}

}  // namespace

int CellsApart(std::string_view a, std::string_view b) {
    const int straight = Apart(a, b, false);
    const int mirrored = Apart(a, b, true);
    return straight < mirrored ? straight : mirrored;
}

bool SameGame(std::string_view a, std::string_view b) {
    return SameCovering(a, b, false) || SameCovering(a, b, true);
}

std::string RepeatBetween(std::string_view a, std::string_view b) {
    if (a == b) return "equal";
    if (a.size() != static_cast<size_t>(levels::kLayoutLength) || b.size() != a.size()) return "";
    if (Apart(a, b, true) == 0) return "equal once mirrored";
    if (SameGame(a, b)) return "same game";
    const int apart = CellsApart(a, b);
    if (apart < kMinCellsApart) return std::to_string(apart) + " cells apart";
    return "";
}

std::vector<std::string> FindRepeats(const std::vector<std::string>& layouts) {
    std::vector<std::string> found;
    for (size_t i = 0; i < layouts.size(); ++i) {
        for (size_t j = i + 1; j < layouts.size(); ++j) {
            const std::string why = RepeatBetween(layouts[i], layouts[j]);
            if (!why.empty()) {
                found.push_back("levels " + std::to_string(i) + " and " + std::to_string(j) + ": " +
                                why);
            }
        }
    }
    return found;
}

}  // namespace levels_gen
