#pragma once
// A board fixture that deals a chosen deck into a level and replays a move
// list through the board's touches, one move every kMoveSeconds, beside the
// level tool's model of the same game.
#include <vector>

#include "board_fixture.h"
#include "levels/level_game.h"
#include "levels/level_layouts.h"

namespace deal_test {

class DealReplay : public board_test::BoardFixture {
  protected:
    // Deals `level` with `deck` (deck[s] into slot s, as the board's
    // TabDefInitr; the back pile's top is deck[51]).
    void DealDeck(int level, const int (&deck)[levels::kDeckCards]) {
        Make(platform::headless::HarnessOptions{}, level);
        OpenBoard();
        ASSERT_TRUE(levels::MakeDealLayout(levels::LevelLayout(level), &layout));
        std::vector<board_test::RigCard> cards;
        for (int s = 0; s < layout.cards; ++s) {
            cards.push_back({layout.column[s], layout.row[s], layout.layer[s], deck[s]});
        }
        std::vector<int> back(deck + layout.cards, deck + levels::kDeckCards);
        Rig(cards, back, 0);
        for (int s = 0; s < levels::kDeckCards; ++s) dealt[s] = deck[s];
    }

    // Every move on the board and in the model; the model's game at the end.
    levels::LevelGame Replay(const std::vector<int>& moves) {
        levels::LevelGame game(layout, dealt);
        for (int move : moves) {
            if (move == levels::kTurnMove) {
                EXPECT_TRUE(game.Turn());
                TouchSlot(board->FindBackTopCard());
            } else {
                EXPECT_TRUE(game.Play(move));
                TouchSlot(move);
            }
            h->StepSeconds(levels::kMoveSeconds);
        }
        h->StepSeconds(1.0f);  // the board reports its result
        return game;
    }

    levels::DealLayout layout;
    int dealt[levels::kDeckCards] = {};
};

}  // namespace deal_test
