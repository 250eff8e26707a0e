#pragma once
// The measured figures of every level, kept as a CSV file beside the level
// tables (src/levels/level_difficulty.csv) so that each level's difficulty can
// be read without running anything. The generator writes it when it orders
// the levels and rebuilds the tables from it.
#include <string>
#include <vector>

namespace levels_gen {

struct SheetRow {
    int level = 0;
    std::string shape;
    int cards = 0, layers = 0, uncovered = 0;
    int deals = 0;
    double greedy = 0, skilled = 0, winnable = 0;  // percent of the deals
    int unwinnable = 0, unknown = 0;               // deals
    int scoreMedian = 0, scoreTop10 = 0;           // the skilled player's winning scores
    bool breather = false;
    std::string layout;
};

std::string SheetText(const std::vector<SheetRow>& rows);

// False, with the reason, when the text is not a sheet of this form.
bool ReadSheet(const std::string& text, std::vector<SheetRow>* rows, std::string* problem);

}  // namespace levels_gen
