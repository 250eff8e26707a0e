#pragma once
// Turns a level's targets into a layout: picks a shape, takes the cells of the
// shape on one diagonal lattice (so no two cards are side by side), and lays
// the cards in layers rising from a few starting cards.
#include <string>

namespace levels_gen {

struct LevelTarget {
    int cards = 31;
    int uncovered = 2;      // cards open at the start
    int layers = 7;         // 5, 6 or 7 layers used
    int layerChoice = 0;    // with fewer than 7 layers: which ones are left out
    bool narrow = false;    // cells 2 to 10 only
    bool lopsided = false;  // cells 2 to 11, not mirrored
};

struct BuiltLayout {
    std::string text;  // the 121-character layout
    std::string shape;
};

// Deterministic: the same level and target always give the same layout.
// Returns false when no shape fits the target.
bool BuildLayout(int level, const LevelTarget& target, BuiltLayout* out);

}  // namespace levels_gen
