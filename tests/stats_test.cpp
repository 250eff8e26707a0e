// Statistics of finished games: the figures, their starting values from the
// records of earlier versions, the page with its reset, and the ways to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "daily/daily_deal.h"
#include "daily/daily_records.h"
#include "level_select/level_classic_script.h"
#include "levels/level_stars.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "play_bot.h"
#include "refresh_counting_prefs.h"
#include "scenes/all_scenes.h"
#include "shared/stored_numbers.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"
#include "shell/stats_script.h"

namespace {

using game_stats::Figures;
using platform::headless::Harness;
using platform::headless::HarnessOptions;
using platform::headless::MemoryPrefs;

struct Result {
    int level;
    bool won;
    int score;
    float seconds;
};

void ExpectFigures(const Figures& f, const Figures& want, const std::string& what) {
    EXPECT_EQ(f.played, want.played) << what;
    EXPECT_EQ(f.won, want.won) << what;
    EXPECT_EQ(f.streak, want.streak) << what;
    EXPECT_EQ(f.bestStreak, want.bestStreak) << what;
    EXPECT_EQ(f.bestScore, want.bestScore) << what;
    EXPECT_EQ(f.fastestMs, want.fastestMs) << what;
}

TEST(Stats, FiguresFollowTheResults) {
    const struct {
        const char* what;
        std::vector<Result> results;
        Figures level2, total;  // played, won, streak, best streak, best score, fastest ms
        int winRate;            // of the total
    } cases[] = {
        {"nothing played", {}, {}, {}, 0},
        {"one loss", {{2, false, 300, 50}}, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0},
        {"a loss ends a streak",
         {{2, true, 500, 90}, {2, true, 700, 80.5f}, {2, false, 900, 10}, {2, true, 400, 120}},
         {4, 3, 1, 2, 700, 80500},
         {4, 3, 1, 2, 700, 80500},
         75},
        {"levels apart, the total over both",
         {{2, true, 500, 90}, {5, true, 800, 60}, {5, false, 0, 5}, {2, true, 100, 95}},
         {2, 2, 2, 2, 500, 90000},
         {4, 3, 1, 2, 800, 60000},
         75},
        {"a rate that rounds",
         {{2, true, 1, 1}, {2, false, 1, 1}, {2, false, 1, 1}},
         {3, 1, 0, 1, 1, 1000},
         {3, 1, 0, 1, 1, 1000},
         33},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs;
        for (const Result& r : c.results) {
            game_stats::RecordResult(prefs, r.level, r.won, r.score, r.seconds);
        }
        ExpectFigures(game_stats::ReadLevel(prefs, 2), c.level2, std::string(c.what) + ", level");
        ExpectFigures(game_stats::ReadTotal(prefs), c.total, std::string(c.what) + ", total");
        EXPECT_EQ(game_stats::ReadTotal(prefs).winRatePercent(), c.winRate) << c.what;
        EXPECT_EQ(game_stats::ReadTotal(prefs).lost(), c.total.played - c.total.won) << c.what;
    }
}

TEST(Stats, EarlierRecordsAreTheStartingFiguresUntilAReset) {
    MemoryPrefs prefs;
    prefs.SetInt("RecordWins1_3", 4);
    prefs.SetInt("RecordScore1_3", 900);
    prefs.SetInt("RecordWins1_5", 2);
    prefs.SetInt("RecordScore1_5", 1200);
    prefs.SetInt("RecordScore1_6", 50);  // a best without a win counts for nothing
    ExpectFigures(game_stats::ReadLevel(prefs, 3), {4, 4, 0, 0, 900, 0}, "level 3 from records");
    ExpectFigures(game_stats::ReadLevel(prefs, 6), {}, "level 6 never won");
    ExpectFigures(game_stats::ReadTotal(prefs), {6, 6, 0, 0, 1200, 0}, "total from records");

    game_stats::RecordResult(prefs, 3, false, 0, 30);
    ExpectFigures(game_stats::ReadLevel(prefs, 3), {5, 4, 0, 0, 900, 0}, "level 3 after a loss");
    ExpectFigures(game_stats::ReadLevel(prefs, 5), {2, 2, 0, 0, 1200, 0}, "level 5 untouched");
    ExpectFigures(game_stats::ReadTotal(prefs), {7, 6, 0, 0, 1200, 0}, "total after a loss");

    game_stats::ResetAll(prefs);
    for (int level : {3, 5}) ExpectFigures(game_stats::ReadLevel(prefs, level), {}, "reset");
    ExpectFigures(game_stats::ReadTotal(prefs), {}, "total reset");
    EXPECT_EQ(prefs.GetInt("RecordWins1_3"), 4) << "the records keep their meaning";
    EXPECT_EQ(prefs.GetInt("RecordScore1_5"), 1200);
}

// Keeps the keys each outermost batch writes, and those written outside any.
class BatchPrefs : public MemoryPrefs {
  public:
    void SetInt(const std::string& key, int value) override {
        if (depth == 0) {
            outside.push_back(key);
        } else {
            batches.back().push_back(key);
        }
        MemoryPrefs::SetInt(key, value);
    }
    void BeginBatch() override {
        if (depth++ == 0) batches.emplace_back();
    }
    void EndBatch() override { --depth; }
    // The batches that wrote `key`.
    std::vector<std::vector<std::string>> With(const std::string& key) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& b : batches) {
            for (const std::string& k : b) {
                if (k == key) {
                    out.push_back(b);
                    break;
                }
            }
        }
        return out;
    }
    int depth = 0;
    std::vector<std::vector<std::string>> batches;
    std::vector<std::string> outside;
};

TEST(Stats, AWonGameWritesItsFiguresInTheResultsBatch) {
    BatchPrefs prefs;
    prefs.SetInt("CoachDone", 1);  // a returning player: the coach stores nothing
    prefs.outside.clear();
    HarnessOptions o;
    o.prefs = &prefs;
    o.seed = 4;  // a deal the bot wins
    Harness h(o);
    scenes::RegisterAll(h.engine());
    MenuScript::SelLevel = 0;
    h.engine().LoadSceneNow("MainGame");
    h.Step();
    test_support::PlayBot bot{h};
    ASSERT_TRUE(bot.PlayOut());
    ASSERT_EQ(GameStatics::FinalFlag, 2);
    const float played = Probe(bot.board()).PlayTime;
    h.StepSeconds(2.0f);
    const auto results = prefs.With("RecordWins1_0");
    ASSERT_EQ(results.size(), 1u) << "the result is written once";
    for (const char* key :
         {"RecordRunMax1", "RecordScore1_0", "StatPlayed_0", "StatPlayed", "SavedGameLevel"}) {
        EXPECT_NE(std::find(results[0].begin(), results[0].end(), key), results[0].end())
            << key << ": records, figures and the saved game's end together";
    }
    EXPECT_TRUE(prefs.outside.empty()) << prefs.outside.front();
    const Figures f = game_stats::ReadLevel(prefs, 0);
    ExpectFigures(f, {1, 1, 1, 1, GameStatics::Scores, static_cast<int>(played * 1000 + 0.5f)},
                  "level 1 won");
    EXPECT_GT(played, 10.0f);
    EXPECT_EQ(prefs.GetInt("RecordScore1_0"), GameStatics::Scores);
}

// The fastest win reads as a stopwatch does: whole seconds, rounded down.
TEST(Stats, TimesReadInWholeSecondsRoundedDown) {
    const struct {
        int ms;
        const char* text;
    } cases[] = {{0, "-"},        {-5, "-"},          {999, "0:00"},           {1000, "0:01"},
                 {31066, "0:31"}, {59999, "0:59"},    {60000, "1:00"},         {65000, "1:05"},
                 {80500, "1:20"}, {3599999, "59:59"}, {2147483647, "35791:23"}};
    for (const auto& c : cases) {
        char text[16];
        EXPECT_STREQ(game_stats::FormatTime(c.ms, text), c.text) << c.ms;
    }
}

struct Screens {
    explicit Screens(int width = 1080, int height = 1920) : h(Options(width, height)) {
        scenes::RegisterAll(h.engine());
    }
    static HarnessOptions Options(int width, int height) {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }
    void Open(const char* scene) {
        h.engine().LoadSceneNow(scene);
        h.Step(3);
    }
    std::string Text(const std::string& path) { return h.Find(path)->text()->text; }
    bool Shown(const std::string& path) { return h.Find(path)->ActiveInHierarchy(); }
    Harness h;
};

TEST(Stats, ThePageShowsTheFiguresAndResetsOnlyWhenAsked) {
    Screens s;
    game_stats::RecordResult(s.h.prefs(), 4, true, 1500, 75);
    game_stats::RecordResult(s.h.prefs(), 4, false, 0, 10);
    game_stats::RecordResult(s.h.prefs(), 1, true, 300, 200);
    StatsScript::ShowLevel = 4;
    s.Open("Stats");
    const std::string p = "StatsDialog/Panel/";
    EXPECT_EQ(s.Text(p + "LevelHeader"), "Level 5");
    const struct {
        const char* row;
        const char* level;
        const char* all;
    } rows[] = {{"Played", "2", "3"},          {"Won", "1", "2"},          {"Lost", "1", "1"},
                {"WinRate", "50%", "67%"},     {"Streak", "0", "1"},       {"BestStreak", "1", "1"},
                {"BestScore", "1500", "1500"}, {"Fastest", "1:15", "1:15"}};
    for (const auto& r : rows) {
        EXPECT_EQ(s.Text(p + "Level_" + r.row), r.level) << r.row;
        EXPECT_EQ(s.Text(p + "All_" + r.row), r.all) << r.row;
    }
    EXPECT_EQ(s.Text(p + "GiveUpNote"), "A game given up counts as lost.");
    EXPECT_FALSE(s.Shown("ConfirmDialog"));

    // Reset asks first; Cancel and the back key keep everything.
    s.h.TapUi(*s.h.Find("StatsDialog/PB_Reset"));
    EXPECT_TRUE(s.Shown("ConfirmDialog"));
    s.h.TapUi(*s.h.Find("ConfirmDialog/PB_Cancel"));
    EXPECT_FALSE(s.Shown("ConfirmDialog"));
    s.h.TapUi(*s.h.Find("StatsDialog/PB_Reset"));
    s.h.PressBack();
    s.h.Step(2);
    EXPECT_FALSE(s.Shown("ConfirmDialog"));
    EXPECT_EQ(s.h.engine().sceneName(), "Stats");
    EXPECT_EQ(game_stats::ReadTotal(s.h.prefs()).played, 3);

    s.h.TapUi(*s.h.Find("StatsDialog/PB_Reset"));
    s.h.TapUi(*s.h.Find("ConfirmDialog/PB_Confirm"));
    s.h.Step();
    EXPECT_FALSE(s.Shown("ConfirmDialog"));
    EXPECT_EQ(s.Text(p + "All_Played"), "0");
    EXPECT_EQ(s.Text(p + "Level_BestScore"), "0");
    EXPECT_EQ(game_stats::ReadLevel(s.h.prefs(), 4).played, 0);

    // The arrows step through the levels; Back returns where the page was opened from.
    s.h.TapUi(*s.h.Find(p + "PB_Left"));
    EXPECT_EQ(s.Text(p + "LevelHeader"), "Level 4");
    StatsScript::ReturnScene = "LevelClassic";
    s.h.TapUi(*s.h.Find("StatsDialog/PB_Back"));
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic");
}

// Figures no game can reach (a damaged or edited store) read as the nearest
// sane ones, show as such and count on without overflowing (the sanitizer
// build stops at any overflow).
TEST(Stats, FiguresBeyondAnyGameReadSaneAndCountOn) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
        const char* levelFastest;
        int levelStreakAfterWin;  // read back after one more win of level 1
        int totalPlayed;          // before it
    } cases[] = {
        {"a fastest win of 24 days",
         {{"StatPlayed_0", 3}, {"StatWon_0", 1}, {"StatFastest_0", INT_MAX}},
         "-",
         1,
         0},
        {"a negative fastest win",
         {{"StatPlayed_0", 3}, {"StatWon_0", 1}, {"StatFastest_0", -60000}},
         "-",
         1,
         0},
        {"streaks at the end of an int",
         {{"StatPlayed_0", INT_MAX},
          {"StatWon_0", INT_MAX},
          {"StatStreak_0", INT_MAX},
          {"StatBestStreak_0", INT_MAX},
          {"StatPlayed", INT_MAX},
          {"StatWon", INT_MAX},
          {"StatStreak", INT_MAX}},
         "-",
         999999999,
         999999999},
        {"every level's wins at the end of an int, before any statistics",
         {},
         "-",
         1,
         180 * 999999},
        {"negative counts", {{"StatPlayed", -5}, {"StatWon", -9}, {"StatStreak", -1}}, "-", 1, 0},
    };
    for (const auto& c : cases) {
        Screens s;
        platform::Prefs& p = s.h.prefs();
        if (c.stored.empty()) {
            for (int n = 0; n < 180; ++n) p.SetInt("RecordWins1_" + std::to_string(n), INT_MAX);
        }
        for (const auto& [key, value] : c.stored) p.SetInt(key, value);
        StatsScript::ShowLevel = 0;
        s.Open("Stats");
        EXPECT_EQ(s.Text("StatsDialog/Panel/Level_Fastest"), c.levelFastest) << c.what;
        const Figures total = game_stats::ReadTotal(p);
        EXPECT_EQ(total.played, c.totalPlayed) << c.what;
        EXPECT_GE(total.won, 0) << c.what;
        EXPECT_LE(total.won, total.played) << c.what;
        EXPECT_GE(total.lost(), 0) << c.what;
        game_stats::RecordResult(p, 0, true, 700, 40.0f);
        const Figures level = game_stats::ReadLevel(p, 0);
        EXPECT_EQ(level.streak, c.levelStreakAfterWin) << c.what;
        EXPECT_GE(level.bestStreak, level.streak) << c.what;
        EXPECT_EQ(level.fastestMs, 40000) << c.what << ": the new win is the fastest";
        EXPECT_GE(game_stats::ReadTotal(p).played, 1) << c.what;
    }
}

// Another copy of the game may have counted games: the page reads the store
// again each time it opens.
TEST(Stats, ThePageReadsTheStoreAgainWhenItOpens) {
    test_support::RefreshCountingPrefs store;
    HarnessOptions o;
    o.prefs = &store;
    Harness h(o);
    scenes::RegisterAll(h.engine());
    h.engine().LoadSceneNow("Stats");
    h.Step(3);
    EXPECT_EQ(store.refreshes, 1);
}

TEST(Stats, ReachedFromTheMenuAndFromAClearedLevelCell) {
    Screens s;
    s.h.prefs().SetInt("SelLevel", 6);
    s.Open("Menu");
    s.h.TapUi(*s.h.Find("MenuDialog/Canvas/PB_Stats"));
    s.h.Step(2);
    EXPECT_EQ(s.h.engine().sceneName(), "Stats");
    EXPECT_EQ(s.Text("StatsDialog/Panel/LevelHeader"), "Level 7");
    s.h.TapUi(*s.h.Find("StatsDialog/PB_Back"));
    s.h.Step(2);
    EXPECT_EQ(s.h.engine().sceneName(), "Menu");

    // Levels 1 to 3 cleared, level 2 has a game waiting.
    s.h.prefs().SetInt("RecordRunMax1", 3);
    for (int n = 0; n < 3; ++n) s.h.prefs().SetInt("RecordWins1_" + std::to_string(n), 1);
    s.h.prefs().SetInt("SavedGameLevel", 2);
    s.h.prefs().SetInt("SelLevel", 0);
    s.Open("LevelClassic");
    ASSERT_TRUE(s.h.StepUntil([] { return LevelClassicScript::RunStep == 1002; }, 30));
    auto cell = [&](int i, const char* child) {
        return "MenuDialog/Canvas/Cells" + std::to_string(i) + "/" + child;
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.Shown(cell(i, "PB_Stats")), i < 3) << "cell " << i;
        EXPECT_EQ(s.Shown(cell(i, "ImageContinue")), i == 1) << "cell " << i;
    }
    s.h.TapUi(*s.h.Find(cell(2, "PB_Stats")));
    s.h.Step(2);
    EXPECT_EQ(s.h.engine().sceneName(), "Stats");
    EXPECT_EQ(s.Text("StatsDialog/Panel/LevelHeader"), "Level 3");
    s.h.PressBack();
    s.h.Step(3);
    EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic");
}

// Every caption, figure and button of the page lies on the screen, phone or
// landscape window.
// The last games of a level and of all levels: newest first, the oldest
// beyond thirty forgotten, each level's apart; a reset forgets them all.
TEST(Stats, LastGamesKeepTheNewestThirtyOfEachLevelAndOfAll) {
    MemoryPrefs prefs;
    // 32 games of level 3, then 3 of level 7; game i scores 10 i, every third lost.
    auto played = [](int i) { return game_stats::LastGame{10 * i, i % 3 != 0}; };
    for (int i = 0; i < 35; ++i) {
        const game_stats::LastGame g = played(i);
        game_stats::RecordResult(prefs, i < 32 ? 3 : 7, g.won, g.score, 60.0f);
    }
    game_stats::RecordResult(prefs, 180, true, 5, 60.0f);  // no such level: nothing kept
    const struct {
        int level;
        int count;
        int newest;  // the game i of the newest kept, the others before it in turn
    } kCases[] = {{3, 30, 31}, {7, 3, 34}, {-1, 30, 34}, {0, 0, 0}, {180, 0, 0}};
    for (const auto& c : kCases) {
        game_stats::LastGame games[game_stats::kLastGames];
        ASSERT_EQ(game_stats::ReadLastGames(prefs, c.level, games), c.count) << c.level;
        for (int k = 0; k < c.count; ++k) {
            const game_stats::LastGame want = played(c.newest - k);
            EXPECT_EQ(games[k].score, want.score) << c.level << " game " << k;
            EXPECT_EQ(games[k].won, want.won) << c.level << " game " << k;
        }
    }
    EXPECT_FALSE(prefs.HasKey("StatGame0_180"));
    game_stats::ResetAll(prefs);
    game_stats::LastGame games[game_stats::kLastGames];
    for (int level : {3, 7, -1}) EXPECT_EQ(game_stats::ReadLastGames(prefs, level, games), 0);
}

// A stored game no game could leave reads as no game; the next result
// closes the gap.
TEST(Stats, DamagedLastGamesReadAsNoGame) {
    for (int bad :
         {stored_numbers::kScoreMax + 2, -stored_numbers::kScoreMax - 2, INT_MIN, INT_MAX}) {
        MemoryPrefs prefs;
        for (int score : {100, 200, 300}) game_stats::RecordResult(prefs, 2, true, score, 60.0f);
        prefs.SetInt("StatGame1_2", bad);  // the game of 200
        prefs.SetInt("StatGame2", bad);    // the game of 100, of all levels
        game_stats::LastGame games[game_stats::kLastGames];
        ASSERT_EQ(game_stats::ReadLastGames(prefs, 2, games), 2) << bad;
        EXPECT_EQ(games[0].score + games[1].score, 400) << bad;
        ASSERT_EQ(game_stats::ReadLastGames(prefs, -1, games), 2) << bad;
        EXPECT_EQ(games[0].score + games[1].score, 500) << bad;
        game_stats::RecordResult(prefs, 2, false, 0, 60.0f);
        ASSERT_EQ(game_stats::ReadLastGames(prefs, 2, games), 3) << bad;
        EXPECT_FALSE(games[0].won);
        EXPECT_EQ(games[1].score, 300) << bad;
        EXPECT_EQ(games[2].score, 100) << bad;
        EXPECT_EQ(prefs.GetInt("StatGame3_2"), 0) << bad;
    }
}

// Each band's rate counts the games of its twenty levels, the records of
// earlier versions among them.
TEST(Stats, BandsRateTheGamesOfTheirLevels) {
    MemoryPrefs prefs;
    const Result kGames[] = {{0, true, 100, 60},   {0, true, 100, 60},  {0, false, 0, 60},
                             {19, true, 100, 60},  {20, false, 0, 60},  {20, false, 0, 60},
                             {179, true, 100, 60}, {179, false, 0, 60}, {179, false, 0, 60},
                             {179, false, 0, 60}};
    for (const Result& r : kGames)
        game_stats::RecordResult(prefs, r.level, r.won, r.score, r.seconds);
    prefs.SetInt("RecordWins1_45", 4);  // won before the statistics were kept
    game_stats::Band bands[game_stats::kBands];
    game_stats::ReadBands(prefs, bands);
    ASSERT_EQ(game_stats::kBands, 9);
    const struct {
        int first, last, played, won, percent;
    } kWant[] = {{0, 19, 4, 3, 75},   {20, 39, 2, 0, 0},   {40, 59, 4, 4, 100},
                 {60, 79, 0, 0, 0},   {80, 99, 0, 0, 0},   {100, 119, 0, 0, 0},
                 {120, 139, 0, 0, 0}, {140, 159, 0, 0, 0}, {160, 179, 4, 1, 25}};
    for (int b = 0; b < game_stats::kBands; ++b) {
        EXPECT_EQ(bands[b].first, kWant[b].first) << b;
        EXPECT_EQ(bands[b].last, kWant[b].last) << b;
        EXPECT_EQ(bands[b].played, kWant[b].played) << b;
        EXPECT_EQ(bands[b].won, kWant[b].won) << b;
        EXPECT_EQ(bands[b].winRatePercent(), kWant[b].percent) << b;
    }
}

// The charts' view: the last games as bars (the last one at the right,
// won and lost apart), the bands' rates, the stars and the deal of the
// day as they stand today; damaged values read as the default.
TEST(Stats, TheChartsViewDrawsTheLastGamesBandsStarsAndTheDay) {
    Screens s;
    platform::Prefs& p = s.h.prefs();
    game_stats::RecordResult(p, 1, true, 500, 60);
    game_stats::RecordResult(p, 4, true, 1000, 60);
    game_stats::RecordResult(p, 4, false, 200, 60);
    game_stats::RecordResult(p, 4, true, 2000, 60);
    p.SetInt("RecordStars1_0", 3);
    p.SetInt("RecordStars1_4", 2);
    p.SetInt("RecordStars1_9", 7);  // damaged: no star
    const int today = daily::DayOfClock(s.h.engine().device().NowMillis(), 0);
    ASSERT_GT(today, 0);
    p.SetInt(daily::kLastDayKey, today);
    p.SetInt(daily::kLastWonKey, today);
    p.SetInt(daily::kBestScoreKey, 777);
    p.SetInt(daily::kPlayedKey, 5);
    p.SetInt(daily::kWonKey, 3);
    p.SetInt(daily::kRunKey, 2);
    p.SetInt(daily::kBestRunKey, 99999999);  // damaged: none
    StatsScript::ShowLevel = 4;
    s.Open("Stats");
    const std::string panel = "StatsDialog/Panel/", c = panel + "Charts/";
    EXPECT_FALSE(s.Shown(panel + "Charts"));
    EXPECT_EQ(s.Text(panel + "PB_View/Text"), "Charts");
    s.h.TapUi(*s.h.Find(panel + "PB_View"));
    ASSERT_TRUE(s.Shown(panel + "Charts"));
    for (const char* figure : {"Level_Played", "All_Played", "Caption_Won", "GiveUpNote"})
        EXPECT_FALSE(s.Shown(panel + figure)) << figure;
    for (const char* kept : {"LevelTitle", "PB_Left", "PB_Right", "PB_View"})
        EXPECT_TRUE(s.Shown(panel + kept)) << kept;
    EXPECT_EQ(s.Text(panel + "PB_View/Text"), "Figures");

    // Bar i is the i-th game back; its height the score's share of the best.
    auto expectBars = [&](const std::vector<std::pair<float, bool>>& bars, const char* what) {
        for (int i = 0; i < StatsScript::kChartBars; ++i) {
            const platform::SceneObject* bar = s.h.Find(c + "Chart/Bar" + std::to_string(i));
            if (i >= static_cast<int>(bars.size())) {
                EXPECT_FALSE(bar->activeSelf()) << what << " bar " << i;
                continue;
            }
            EXPECT_TRUE(bar->activeSelf()) << what << " bar " << i;
            EXPECT_FLOAT_EQ(bar->uiRect()->size.y, bars[i].first) << what << " bar " << i;
            const platform::Color want =
                bars[i].second ? StatsScript::kWonColour : StatsScript::kLostColour;
            EXPECT_EQ(bar->uiImage()->color, want) << what << " bar " << i;
        }
        EXPECT_EQ(s.Shown(c + "Chart/Empty"), bars.empty()) << what;
    };
    EXPECT_EQ(s.Text(c + "PB_ScopeLevel/Text"), "Level 5");
    expectBars({{200, true}, {20, false}, {100, true}}, "level 5");
    EXPECT_EQ(s.Text(c + "Chart/Max"), "2000");
    s.h.TapUi(*s.h.Find(c + "PB_ScopeAll"));
    expectBars({{200, true}, {20, false}, {100, true}, {50, true}}, "all levels");
    s.h.TapUi(*s.h.Find(c + "PB_ScopeLevel"));
    s.h.TapUi(*s.h.Find(panel + "PB_Right"));
    expectBars({}, "level 6, never played");

    EXPECT_EQ(s.Text(c + "Band0/Name"), "1-20");
    EXPECT_EQ(s.Text(c + "Band0/Rate"), "75%");
    EXPECT_TRUE(s.Shown(c + "Band0/Bar"));
    EXPECT_EQ(s.Text(c + "Band8/Name"), "161-180");
    EXPECT_EQ(s.Text(c + "Band8/Rate"), "-");
    EXPECT_FALSE(s.Shown(c + "Band8/Bar"));
    EXPECT_EQ(s.Text(c + "StarsTotal"), "5 / 540");
    const struct {
        const char* name;
        const char* text;
    } kDaily[] = {{"Played", "5"}, {"Won", "3"}, {"Best", "777"}, {"Run", "2"}, {"BestRun", "0"}};
    for (const auto& d : kDaily) EXPECT_EQ(s.Text(c + "Daily_" + d.name), d.text) << d.name;

    s.h.TapUi(*s.h.Find(panel + "PB_View"));
    EXPECT_FALSE(s.Shown(panel + "Charts"));
    EXPECT_TRUE(s.Shown(panel + "Level_Played"));
}

TEST(Stats, ThePageFitsPortraitAndLandscape) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {720, 1280}, {1280, 720}, {1920, 1080}, {1536, 2048}};
    for (const auto& size : screens) {
        Screens s(size.width, size.height);
        s.Open("Stats");
        std::vector<const platform::SceneObject*> parts;
        for (const char* root : {"StatsDialog", "ConfirmDialog"}) {
            const platform::SceneObject* r = s.h.Find(root);
            for (int i = 0; i < r->ChildCount(); ++i) parts.push_back(r->Child(i));
        }
        for (const char* group : {"StatsDialog/Panel", "StatsDialog/Panel/Charts"}) {
            const platform::SceneObject* g = s.h.Find(group);
            for (int i = 0; i < g->ChildCount(); ++i) parts.push_back(g->Child(i));
        }
        for (const platform::SceneObject* o : parts) {
            if (o->name() == "Shade") continue;
            const platform::Vec4 r = s.h.engine().UiScreenRect(*o);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= size.width && r.y + r.w <= size.height)
                << size.width << "x" << size.height << " " << o->name();
        }
    }
}

}  // namespace
