// Winnable deals only: the shuffle drawn again until the search proves the
// deal winnable, within its budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_layouts.h"
#include "levels/win_search.h"
#include "levels/winnable_deal.h"
#include "platform/headless/memory_prefs.h"

namespace {

levels::LevelGame GameOf(int level, uint64_t seed, levels::DealLayout* layout) {
    EXPECT_TRUE(levels::MakeDealLayout(levels::LevelLayout(level), layout));
    int deck[levels::kDeckCards];
    levels::ShuffledDeck(seed, deck);
    return levels::LevelGame(*layout, deck);
}

// The deal drawn is one the search proves winnable, and its winning line
// wins when played by the rules.
void ExpectWinnable(int level, const levels::WinnableDeal& deal, uint64_t first) {
    ASSERT_TRUE(deal.proven);
    ASSERT_GE(deal.shuffles, 1);
    EXPECT_EQ(deal.seed, levels::RedrawnSeed(first, deal.shuffles - 1));
    levels::DealLayout layout;
    levels::LevelGame game = GameOf(level, deal.seed, &layout);
    std::vector<int> line;
    ASSERT_EQ(levels::SearchWin(game, levels::WinnableBudget{}.positionsPerShuffle, &line),
              levels::Proof::kWinnable);
    for (int move : line) {
        ASSERT_TRUE(move == levels::kTurnMove ? game.Turn() : game.Play(move));
    }
    EXPECT_EQ(game.result(), levels::GameResult::kWon);
}

TEST(WinnableDeal, DrawsAProvenDealTheSameForEveryone) {
    for (int level : {0, 57, 120, 179}) {
        for (uint64_t first : {1ull, 99ull, 123456789ull}) {
            SCOPED_TRACE("level " + std::to_string(level) + " first seed " + std::to_string(first));
            const levels::WinnableDeal deal =
                levels::FindWinnableDeal(levels::LevelLayout(level), first);
            ExpectWinnable(level, deal, first);
            const levels::WinnableDeal again =
                levels::FindWinnableDeal(levels::LevelLayout(level), first);
            EXPECT_EQ(again.seed, deal.seed);
            EXPECT_EQ(again.shuffles, deal.shuffles);
        }
    }
}

// A first shuffle the search cannot prove is drawn again; one it proves is
// kept as it is.
TEST(WinnableDeal, RedrawsOnlyAnUnprovenShuffle) {
    const int level = 179;  // the hardest: about one deal in six unproven
    const int perShuffle = levels::WinnableBudget{}.positionsPerShuffle;
    bool redrawn = false, kept = false;
    for (uint64_t first = 0; first < 200 && !(redrawn && kept); ++first) {
        levels::DealLayout layout;
        const bool provenFirst = levels::SearchWin(GameOf(level, first, &layout), perShuffle) ==
                                 levels::Proof::kWinnable;
        const levels::WinnableDeal deal =
            levels::FindWinnableDeal(levels::LevelLayout(level), first);
        SCOPED_TRACE("first seed " + std::to_string(first));
        ExpectWinnable(level, deal, first);
        EXPECT_EQ(deal.shuffles == 1, provenFirst);
        (provenFirst ? kept : redrawn) = true;
    }
    EXPECT_TRUE(redrawn && kept);
}

// Nothing to search, or no budget to search with: the first shuffle, played
// as dealt.
TEST(WinnableDeal, BadLayoutOrBudgetKeepsTheFirstShuffle) {
    const struct {
        std::string layout;
        levels::WinnableBudget budget;
        int shuffles;
        const char* why;
    } kCases[] = {
        {"", {}, 0, "empty layout"},
        {"z", {}, 0, "the empty level"},
        {"not a layout at all", {}, 0, "garbage"},
        {std::string(levels::LevelLayout(179)), {20000, 0}, 0, "no budget"},
        {std::string(levels::LevelLayout(179)), {20000, -5}, 0, "negative budget"},
        {std::string(levels::LevelLayout(179)), {0, 3}, 3, "no positions a shuffle"},
        {std::string(levels::LevelLayout(179)), {1, 1}, 1, "one position in all"},
    };
    for (const auto& c : kCases) {
        const levels::WinnableDeal deal = levels::FindWinnableDeal(c.layout, 77, c.budget);
        EXPECT_FALSE(deal.proven) << c.why;
        EXPECT_EQ(deal.seed, 77u) << c.why;
        EXPECT_EQ(deal.shuffles, c.shuffles) << c.why;
    }
}

TEST(WinnableDeal, SettingReadsOnlyOneAsOn) {
    platform::headless::MemoryPrefs prefs;
    EXPECT_FALSE(levels::ReadWinnableSetting(prefs));  // off by default
    const struct {
        int stored;
        bool on;
    } kCases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {1 << 30, false}};
    for (const auto& c : kCases) {
        prefs.SetInt("SetWinnable", c.stored);
        EXPECT_EQ(levels::ReadWinnableSetting(prefs), c.on) << c.stored;
    }
}

}  // namespace
