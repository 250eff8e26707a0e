#pragma once
// The simulated players the levels are measured by. The game model and the
// search that proves a deal winnable live in the game's own libraries
// (levels/level_game.h, levels/win_search.h), which the game draws winnable
// deals with; the tool uses them under its own names.
#include <vector>

#include "levels/level_game.h"
#include "levels/win_search.h"

namespace levels_gen {

using levels::DealLayout;
using levels::GameResult;
using levels::kDeckCards;
using levels::kTurnMove;
using levels::LevelGame;
using levels::MakeDealLayout;
using levels::Proof;
using levels::RanksMatch;
using levels::SearchWin;
using levels::ShuffledDeck;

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

}  // namespace levels_gen
