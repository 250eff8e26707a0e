#pragma once
// A search that proves a deal winnable or not, seeing every card: the level
// tool measures the levels with it and the game draws winnable deals with it.
#include <vector>

#include "levels/level_game.h"

namespace levels {

enum class Proof { kWinnable, kUnwinnable, kUnknown };

// Looks through every line of play of the deal, seeing all cards, for at most
// `nodeBudget` positions; kUnknown when the budget runs out first. With a
// winnable deal `line` gets a winning move list (slots and kTurnMove).
Proof SearchWin(const LevelGame& start, int nodeBudget, std::vector<int>* line = nullptr);

}  // namespace levels
