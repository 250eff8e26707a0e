// Stars of a won game against the scores measured for its level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deal_replay.h"
#include "levels/level_stars.h"
#include "levels/win_search.h"
#include "platform/headless/memory_prefs.h"

namespace {

using levels::StarThresholds;

// The committed sheet's median and top10 of a level, read by column name.
StarThresholds FromCommittedSheet(int level) {
    std::ifstream file(LS_SOURCE_DIR "/src/levels/level_difficulty.csv");
    std::string line;
    std::getline(file, line);
    auto fields = [](const std::string& l) {
        std::vector<std::string> f;
        std::stringstream in(l);
        for (std::string x; std::getline(in, x, ',');) f.push_back(x);
        return f;
    };
    const std::vector<std::string> header = fields(line);
    size_t median = 0, top10 = 0;
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "median") median = i;
        if (header[i] == "top10") top10 = i;
    }
    for (int n = 0; n <= level && std::getline(file, line); ++n) {
    }
    const std::vector<std::string> row = fields(line);
    EXPECT_EQ(row.at(0), std::to_string(level));
    return {std::stoi(row.at(median)), std::stoi(row.at(top10))};
}

TEST(Stars, ThresholdsAreTheMeasuredSheets) {
    for (int level : {0, 1, 49, 100, 150, 179}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const StarThresholds want = FromCommittedSheet(level);
        const StarThresholds got = levels::LevelStarThresholds(level);
        EXPECT_EQ(got.median, want.median);
        EXPECT_EQ(got.top10, want.top10);
        EXPECT_GT(got.median, 0);
        EXPECT_LE(got.median, got.top10);
    }
    // The built-in sheet read whole: every level has thresholds to earn.
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        const StarThresholds t = levels::LevelStarThresholds(level);
        EXPECT_TRUE(t.median > 0 && t.median <= t.top10) << "level " << level;
    }
    for (int level : {-1, 180, 100000}) {
        EXPECT_EQ(levels::LevelStarThresholds(level).top10, 0) << level;
        EXPECT_EQ(levels::StarsForGame(level, true, 100000), 0) << level;
    }
}

TEST(Stars, EarnedByResultAndScore) {
    const StarThresholds measured{1000, 3000};
    const struct {
        StarThresholds t;
        bool won;
        int score;
        int stars;
    } kCases[] = {
        {measured, false, 5000, 0}, {measured, true, 0, 1},    {measured, true, 999, 1},
        {measured, true, 1000, 2},  {measured, true, 2999, 2}, {measured, true, 3000, 3},
        {measured, true, 90000, 3}, {{}, true, 90000, 1},      {{}, false, 90000, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(levels::StarsFor(c.t, c.won, c.score), c.stars)
            << c.t.median << "/" << c.t.top10 << " won " << c.won << " score " << c.score;
    }
}

// A damaged sheet gives no thresholds at all, never a half-read one.
TEST(Stars, DamagedSheetReadsAsUnmeasured) {
    std::string good = "level,median,top10\n";
    for (int level = 0; level < levels::kMaxDefLevel; ++level) {
        good += std::to_string(level) + ",10,20\n";
    }
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        std::string text;
        const char* why;
    } kCases[] = {
        {"", "empty"},
        {"level,shape\n0,x\n", "no score columns"},
        {with("\n7,10,20", "\n7,ten,20"), "not a number"},
        {with("\n7,10,20", "\n7,-10,20"), "negative"},
        {with("\n7,10,20", "\n7,10"), "a field short"},
        {with("\n7,10,20", "\n8,10,20"), "out of order"},
        {with("\n7,10,20", "\n7,30,20"), "median above top10"},
        {with("\n179,10,20\n", "\n"), "a level missing"},
        {good + "180,10,20\n", "a level too many"},
        {with("\n7,10,20", "\n7,10,99999999999"), "too large"},
    };
    StarThresholds out[levels::kMaxDefLevel];
    std::string problem;
    ASSERT_TRUE(levels::ReadStarSheet(good, out, &problem)) << problem;
    EXPECT_EQ(out[179].top10, 20);
    for (const auto& c : kCases) {
        problem.clear();
        EXPECT_FALSE(levels::ReadStarSheet(c.text, out, &problem)) << c.why;
        EXPECT_FALSE(problem.empty()) << c.why;
        EXPECT_EQ(out[0].median + out[100].top10, 0) << c.why;
    }
}

TEST(Stars, BestStarsAreKeptAndReadBackSane) {
    platform::headless::MemoryPrefs prefs;
    EXPECT_EQ(levels::RecordStarsKey(12), "RecordStars1_12");
    EXPECT_EQ(levels::RecordBestStars(prefs, 12, 2), 2);
    EXPECT_EQ(levels::RecordBestStars(prefs, 12, 1), 2);  // never lowered
    EXPECT_EQ(levels::RecordBestStars(prefs, 12, 9), 3);  // clamped
    EXPECT_EQ(prefs.GetInt("RecordStars1_12"), 3);
    EXPECT_EQ(levels::RecordBestStars(prefs, 180, 3), 0);
    EXPECT_FALSE(prefs.HasKey("RecordStars1_180"));
    for (int bad : {-1, 4, 1 << 30}) {
        prefs.SetInt("RecordStars1_7", bad);
        EXPECT_EQ(levels::ReadBestStars(prefs, 7), 0) << bad;
    }
    prefs.SetInt("RecordStars1_0", 1);
    EXPECT_EQ(levels::TotalStars(prefs), 4);  // the damaged level 7 counts none
}

class StarsOfAWin : public deal_test::DealReplay {};

// Winning lines the search finds, replayed on the board at the model's pace:
// the board's score is the model's, and it earns the stars the level's
// measured scores give it.
TEST_F(StarsOfAWin, ReplayedWinEarnsTheStarsOfItsScore) {
    const struct {
        int level;
        uint64_t seed;
    } kDeals[] = {{0, 3}, {1, 8}, {49, 2}, {100, 5}, {179, 1}};
    bool earned[4] = {};
    for (const auto& d : kDeals) {
        SCOPED_TRACE("level " + std::to_string(d.level) + " seed " + std::to_string(d.seed));
        int deck[levels::kDeckCards];
        levels::ShuffledDeck(d.seed, deck);
        DealDeck(d.level, deck);
        std::vector<int> line;
        if (levels::SearchWin(levels::LevelGame(layout, deck), 200000, &line) !=
            levels::Proof::kWinnable) {
            continue;
        }
        const levels::LevelGame game = Replay(line);
        ASSERT_EQ(PlayScript::FinalFlag, 2);
        EXPECT_EQ(PlayScript::Scores, game.Score());
        const StarThresholds t = FromCommittedSheet(d.level);
        const int want = PlayScript::Scores >= t.top10 ? 3 : PlayScript::Scores >= t.median ? 2 : 1;
        EXPECT_EQ(levels::StarsForGame(d.level, true, PlayScript::Scores), want)
            << "score " << PlayScript::Scores << " against " << t.median << "/" << t.top10;
        earned[want] = true;
    }
    // These deals' winning lines earn one, two and three stars.
    EXPECT_TRUE(earned[1] && earned[2] && earned[3]);
}

}  // namespace
