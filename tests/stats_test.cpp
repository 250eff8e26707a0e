// Statistics of finished games: the figures, their starting values from the
// records of earlier versions, the page with its reset, and the ways to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "level_select/level_classic_script.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "play_bot.h"
#include "refresh_counting_prefs.h"
#include "scenes/all_scenes.h"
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
        const platform::SceneObject* panel = s.h.Find("StatsDialog/Panel");
        for (int i = 0; i < panel->ChildCount(); ++i) parts.push_back(panel->Child(i));
        for (const platform::SceneObject* o : parts) {
            if (o->name() == "Shade") continue;
            const platform::Vec4 r = s.h.engine().UiScreenRect(*o);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= size.width && r.y + r.w <= size.height)
                << size.width << "x" << size.height << " " << o->name();
        }
    }
}

}  // namespace
