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
// been turned. Of the plays open to it, it starts the longest chain of plays
// among the face-up cards; of equal chains, the one that turns up more
// covered cards, then one that leaves a card for the next turn it knows of.
// Turns only when nothing is playable.
GameResult PlaySkilled(LevelGame& game, std::vector<int>* moves = nullptr);

enum class Proof { kWinnable, kUnwinnable, kUnknown };

// Looks through every line of play of the deal, seeing all cards, for at most
// `nodeBudget` positions; kUnknown when the budget runs out first. With a
// winnable deal `line` gets a winning move list.
Proof SearchWin(const LevelGame& start, int nodeBudget, std::vector<int>* line = nullptr);

}  // namespace levels_gen
