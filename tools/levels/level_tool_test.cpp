// The level tool's game model against the board's own play of the same
// decks, and the tool's rule against repeated layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "level_difficulty.h"
#include "level_players.h"
#include "level_ramp.h"
#include "level_repeats.h"
#include "levels/layout_rules.h"
#include "levels/level_game.h"
#include "levels/level_layouts.h"
#include "make_cube_probe.h"

namespace {

using levels_gen::DealLayout;
using levels_gen::GameResult;
using levels_gen::LevelGame;

class ToolAgainstBoard : public board_test::BoardFixture {
  protected:
    // Deals `level` on the real board and the same deck into the model.
    void DealBoth(int level, uint64_t seed) {
        platform::headless::HarnessOptions options;
        options.seed = seed;
        Make(options, level);
        OpenBoard();
        ASSERT_TRUE(levels_gen::MakeDealLayout(levels::LevelLayout(level), &layout));
        for (int s = 0; s < levels_gen::kDeckCards; ++s) deck[s] = Probe(board).TabDefInitr[s];
    }

    // Makes each move on the board and in the model, one every kMoveSeconds,
    // and compares them, the score included, after every one.
    void PlayBoth(const std::vector<int>& moves, const char* player) {
        ASSERT_FALSE(moves.empty());
        LevelGame game(layout, deck);
        for (int s = 0; s < layout.cards; ++s) {
            ASSERT_EQ(Probe(board).childCubeCardLoc[s][0], layout.column[s]) << s;
            ASSERT_EQ(Probe(board).childCubeCardLoc[s][1], layout.row[s]) << s;
        }
        for (size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE(std::string(player) + " move " + std::to_string(i));
            if (moves[i] == levels_gen::kTurnMove) {
                ASSERT_TRUE(game.Turn());
                TouchSlot(board->FindBackTopCard());
            } else {
                ASSERT_TRUE(game.Play(moves[i]));
                TouchSlot(moves[i]);
            }
            h->StepSeconds(levels::kMoveSeconds);
            EXPECT_EQ(MakeCube::CardAmount, game.LayoutLeft());
            EXPECT_EQ(PlayScript::Scores, game.Score());
            EXPECT_EQ(Probe(board).UnderBackCount, game.BackCount());
            EXPECT_EQ(Probe(board).LastOpenCardValue, game.OpenCode());
            EXPECT_EQ(Probe(board).RunStep >= 10000, game.result() != GameResult::kPlaying);
            EXPECT_EQ(Probe(board).RunStep >= 11000, game.result() == GameResult::kWon);
        }
        EXPECT_NE(game.result(), GameResult::kPlaying);
        ++gamesCompared;
    }
    int gamesCompared = 0;

    DealLayout layout;
    int deck[levels_gen::kDeckCards] = {};
};

TEST_F(ToolAgainstBoard, EveryPlayerPlaysTheBoardsGame) {
    const struct {
        int level;
        uint64_t seed;
    } kDeals[] = {{0, 1}, {0, 7}, {28, 2}, {77, 3}, {142, 4}, {179, 5}};
    for (const auto& d : kDeals) {
        SCOPED_TRACE("level " + std::to_string(d.level) + " seed " + std::to_string(d.seed));
        for (int player = 0; player < 3; ++player) {
            DealBoth(d.level, d.seed);
            std::vector<int> moves;
            LevelGame game(layout, deck);
            if (player == 0) levels_gen::PlayGreedy(game, &moves);
            if (player == 1) levels_gen::PlaySkilled(game, &moves);
            if (player == 2 &&
                levels_gen::SearchWin(game, 200000, &moves) != levels_gen::Proof::kWinnable) {
                continue;  // nothing to replay
            }
            PlayBoth(moves, player == 0 ? "greedy" : player == 1 ? "skilled" : "search");
        }
    }
    EXPECT_GE(gamesCompared, 12);  // the search finds wins in most of these deals
}

// A turned card that nothing is played onto goes back under the pile, and the
// game is lost once the pile has been turned through without a play.
TEST(LevelGame, TurnsGoRoundThePileUntilTheyAreFruitless) {
    DealLayout layout;
    ASSERT_TRUE(levels_gen::MakeDealLayout(levels::LevelLayout(179), &layout));
    int deck[levels_gen::kDeckCards];
    levels_gen::ShuffledDeck(11, deck);
    LevelGame game(layout, deck);
    const int back = game.BackCount();
    ASSERT_TRUE(game.Turn());  // the first turn takes the top card off the pile
    EXPECT_EQ(game.BackCount(), back - 1);
    EXPECT_EQ(game.OpenCode(), deck[51]);
    if (!game.AnyPlayable()) {
        ASSERT_TRUE(game.Turn());  // the unplayed card goes back; the pile keeps its size
        EXPECT_EQ(game.BackCount(), back - 1);
        EXPECT_EQ(game.OpenCode(), deck[50]);
    }
}

// The skilled player sees only face-up cards: two deals that differ only in
// cards it has not yet seen get the same moves from it up to that point.
TEST(SkilledPlayer, PlaysAlikeWhereItHasSeenAlike) {
    const struct {
        int level;
        uint64_t seed;
    } kDeals[] = {{0, 3}, {9, 4}, {142, 5}, {179, 6}};
    for (const auto& d : kDeals) {
        SCOPED_TRACE("level " + std::to_string(d.level) + " seed " + std::to_string(d.seed));
        DealLayout layout;
        ASSERT_TRUE(levels_gen::MakeDealLayout(levels::LevelLayout(d.level), &layout));
        int deck[levels_gen::kDeckCards];
        levels_gen::ShuffledDeck(d.seed, deck);
        std::vector<int> moves;
        LevelGame game(layout, deck);
        levels_gen::PlaySkilled(game, &moves);
        // Replays half the game, noting every card that was face up.
        const size_t half = moves.size() / 2;
        bool seen[levels_gen::kDeckCards] = {};  // by deck position
        LevelGame replay(layout, deck);
        for (size_t i = 0; i < half; ++i) {
            for (int s = 0; s < layout.cards; ++s) seen[s] = seen[s] || replay.Uncovered(s);
            if (moves[i] == levels_gen::kTurnMove) {
                const int ring = replay.NextBackIndex();
                ASSERT_TRUE(replay.Turn());
                seen[levels_gen::kDeckCards - 1 - ring] = true;
            } else {
                ASSERT_TRUE(replay.Play(moves[i]));
            }
        }
        std::vector<int> unseen;
        for (int p = 0; p < levels_gen::kDeckCards; ++p) {
            if (!seen[p]) unseen.push_back(p);
        }
        ASSERT_GE(unseen.size(), 2u);
        std::swap(deck[unseen.front()], deck[unseen.back()]);
        std::vector<int> other;
        LevelGame changed(layout, deck);
        levels_gen::PlaySkilled(changed, &other);
        other.resize(std::min(other.size(), half));
        EXPECT_EQ(other, std::vector<int>(moves.begin(), moves.begin() + half));
    }
}

TEST(LevelRepeats, CatchEachKindOfRepeat) {
    const std::string asym(levels::LevelLayout(142));
    const std::string sym(levels::LevelLayout(179));
    auto turned = [](const std::string& t, bool leftRight, bool upsideDown) {
        std::string m = t;
        for (int r = 0; r < levels::kLayoutRows; ++r) {
            for (int c = 0; c < levels::kLayoutCells; ++c) {
                const int fr = upsideDown ? levels::kLayoutRows - 1 - r : r;
                const int fc = leftRight ? levels::kLayoutCells - 1 - c : c;
                m[r * 12 + c] = t[fr * 12 + fc];
            }
        }
        return m;
    };
    auto mirrored = [&](const std::string& t) { return turned(t, true, false); };
    auto upsideDown = [&](const std::string& t) { return turned(t, false, true); };
    auto replaced = [](std::string t, char from, char to) {
        for (char& ch : t)
            if (ch == from) ch = to;
        return t;
    };
    // Every layer below 3 one higher: in a layout without 4s the order of
    // any two digits stays.
    auto raised = [](std::string t) {
        for (char& ch : t)
            if (ch > '3' && ch <= '9') --ch;
        return t;
    };
    auto fewer = [](std::string t, int cards) {  // the first cards taken away
        for (char& ch : t)
            if (cards > 0 && ch >= '0' && ch <= '9') ch = '.', --cards;
        return t;
    };
    auto shiftedDown = [](const std::string& t) {  // by one row; the last row must be empty
        return std::string(levels::kLayoutCells, '.') + "-" + t.substr(0, t.size() - 13) + "z";
    };
    // Two pairs of the tables as they once were: the second of the first
    // pair is the first turned upside down with digits changed where no
    // covering changes; the second pair is two cells apart upside down.
    const std::string was20 =
        ".....6.....-....4.4....-.....3.....-9.7.5.5.7.9-.8.6.6.6.8.-9.7.7.7.7.9-.8.8.6.8.8.-"
        "....5.5....-.....3.....-....4.4....-z";
    const std::string was35 =
        "....4.4....-.....3.....-....5.5....-.8.8.6.8.8.-9.7.7.7.7.9-.8.6.6.6.8.-9.7.5.5.7.9-"
        ".....3.....-....5.5....-.....6.....-z";
    const std::string was41 =
        "....4.4....-.9.5.3.5.9.-..6.....6..-.7...3...7.-8...6.6...8-.9...3...9.-8.........8-"
        ".7.......7.-..6.4.4.6..-...5.3.5...-z";
    const std::string was104 =
        "...5.7.5...-..6.4.4.6..-.7...3...7.-8.........8-.9...3...9.-8...6.6...8-.7...3...7.-"
        "..6.....6..-.7.5.3.5.7.-....4.4....-z";
    const struct {
        std::string a, b;
        const char* why;
    } kCases[] = {
        {asym, asym, "equal"},
        {asym, mirrored(asym), "equal once mirrored"},
        {asym, upsideDown(asym), "equal once upside down"},
        {asym, turned(asym, true, true), "equal once turned round"},
        // The 3s touch only 6s: as 4s they lie on top all the same.
        {sym, replaced(sym, '3', '4'), "same game"},
        {sym, upsideDown(raised(sym)), "same game"},
        {asym, shiftedDown(asym), "same game"},
        {was20, was35, "same game"},
        {was41, was104, "2 cells apart"},
        {asym, fewer(asym, 1), "1 cells apart"},
        {asym, mirrored(fewer(asym, 5)), "5 cells apart"},
        // Digits that keep every covering do not make two layouts apart.
        {sym, turned(fewer(raised(sym), 2), true, true), "2 cells apart"},
        {asym, fewer(asym, 6), ""},
        {asym, sym, ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(levels_gen::RepeatBetween(c.a, c.b), c.why) << c.a << " against " << c.b;
        EXPECT_EQ(levels_gen::RepeatBetween(c.b, c.a), c.why) << c.b << " against " << c.a;
    }
}

// The star thresholds: nearest rank, so a threshold is always a score some
// game made, and a tenth of the wins lie at or above the 90th percentile.
TEST(LevelDifficulty, PercentilesByNearestRank) {
    const std::vector<int> ten = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const struct {
        std::vector<int> scores;
        double share;
        int want;
    } kCases[] = {
        {{}, 0.5, 0},   {{70}, 0.5, 70},         {{70}, 0.9, 70},         {ten, 0.5, 50},
        {ten, 0.9, 90}, {{10, 20, 30}, 0.5, 20}, {{10, 20, 30}, 0.9, 30},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(levels_gen::Percentile(c.scores, c.share), c.want)
            << c.scores.size() << " scores at " << c.share;
    }
}

TEST(LevelRamp, BreathersAreNeverNeighbours) {
    for (int level = 1; level < 180; ++level) {
        EXPECT_FALSE(levels_gen::IsBreather(level) && levels_gen::IsBreather(level - 1)) << level;
        ASSERT_NE(levels_gen::BandOf(level), nullptr) << level;
        const double target = levels_gen::RampTarget(level);
        EXPECT_EQ(levels_gen::BandMiss(level, target), 0.0) << level;
    }
}

TEST(LevelRamp, CheapestAssignmentFindsTheCheapest) {
    const std::vector<std::vector<double>> cost = {{4, 1, 3}, {2, 0, 5}, {3, 2, 2}};
    EXPECT_EQ(levels_gen::CheapestAssignment(cost), (std::vector<int>{1, 0, 2}));
}

}  // namespace
