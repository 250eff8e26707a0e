#pragma once
// The simulated players the levels are measured by, and a search that proves
// a deal winnable or not.
#include <vector>

#include "level_game.h"

namespace levels_gen {

constexpr int kTurnMove = -1;  // a move list's entry for a back-pile turn; else a slot

// Plays the first playable card in slot order, else turns the back pile.
GameResult PlayGreedy(LevelGame& game, std::vector<int>* moves = nullptr);

// Sees only the face-up cards, and remembers each back-pile card once it has
// been turned. It first turns through the whole back pile to see it (passed
// cards come round again). Then it plans runs of plays through the face-up
// cards, onto the open card or bridged by back-pile cards it remembers, and
// makes the first move of the plan that clears and turns up the most cards
// for the fewest back-pile cards spent: a play, or a turn towards a better
// remembered card.
GameResult PlaySkilled(LevelGame& game, std::vector<int>* moves = nullptr);

enum class Proof { kWinnable, kUnwinnable, kUnknown };

// Looks through every line of play of the deal, seeing all cards, for at most
// `nodeBudget` positions; kUnknown when the budget runs out first. With a
// winnable deal `line` gets a winning move list.
Proof SearchWin(const LevelGame& start, int nodeBudget, std::vector<int>* line = nullptr);

}  // namespace levels_gen
