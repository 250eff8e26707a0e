// The classic level-select screen in the headless harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "level_select/camera_rig.h"
#include "level_select/level_classic_script.h"
#include "platform/headless/harness.h"
#include "platform/headless/memory_prefs.h"
#include "platform/input.h"
#include "refresh_counting_prefs.h"
#include "scenes/all_scenes.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"

using platform::headless::Harness;

namespace {

struct Screen {
    explicit Screen(const platform::headless::HarnessOptions& o = {}) : h(o) {
        scenes::RegisterAll(h.engine());
        // MainGame may not be registered in this build; leaving for it must still be seen.
        if (!h.engine().HasScene("MainGame")) h.engine().RegisterScene("MainGame", [](auto&) {});
    }
    void Open() {
        h.engine().LoadSceneNow("LevelClassic");
        h.Step();
    }
    void OpenAndFill() {
        Open();
        ASSERT_TRUE(h.StepUntil([] { return LevelClassicScript::RunStep == 1002; }, 30));
    }
    LevelClassicScript& screen() {
        return *h.Find("MenuDialog")->GetComponent<LevelClassicScript>();
    }
    platform::SceneObject* Cell(int i) {
        return h.Find("MenuDialog/Canvas/Cells" + std::to_string(i));
    }
    std::string Text(int i, const char* child) { return Cell(i)->FindChild(child)->text()->text; }
    bool Shown(int i, const char* child) { return Cell(i)->FindChild(child)->activeSelf(); }
    // "open", "current", "locked" from the images shown, or "?".
    std::string State(int i) {
        const bool o = Shown(i, "ImageOpened"), s = Shown(i, "ImageSelected"),
                   l = Shown(i, "ImageLocked");
        if (o && !s && !l) return "open";
        if (!o && s && !l) return "current";
        if (!o && !s && l) return "locked";
        return "?";
    }
    void Win(int level, int score, int wins) {
        h.prefs().SetInt("RecordScore1_" + std::to_string(level), score);
        h.prefs().SetInt("RecordWins1_" + std::to_string(level), wins);
    }
    Harness h;
};

TEST(LevelClassic, PagesFromTheStoredRecords) {
    struct Case {
        const char* what;
        int runMax, selLevel;
        int page;          // page shown
        int firstCurrent;  // cell that is current, -1 = none
        int openCells;     // cells 0..openCells-1 cleared
    } cases[] = {
        {"empty store", 0, 0, 0, 0, 0},
        {"run max 45 on level 45", 45, 45, 2, 5, 5},
        {"every level won", 180, 179, 8, -1, 20},
        {"stored level past the end", 3, 200, 0, 3, 3},
        {"negative stored level", 3, -25, 0, 3, 3},
        {"negative highest level reached", -3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Screen s;
        s.h.prefs().SetInt("RecordRunMax1", c.runMax);
        s.h.prefs().SetInt("SelLevel", c.selLevel);
        s.OpenAndFill();
        EXPECT_EQ(s.screen().SelPage, c.page) << c.what;
        EXPECT_EQ(MenuScript::SelPage, c.page) << c.what;
        EXPECT_EQ(MenuScript::SelPageMax, 9) << c.what;
        for (int i = 0; i < 20; ++i) {
            const int n = c.page * 20 + i;
            const std::string want = i < c.openCells       ? "open"
                                     : i == c.firstCurrent ? "current"
                                                           : "locked";
            EXPECT_EQ(s.State(i), want) << c.what << " cell " << i;
            if (want == "open") {
                EXPECT_EQ(s.Text(i, "TextLevel"), std::to_string(n + 1)) << c.what;
                EXPECT_EQ(s.Text(i, "TextLockLevel"), "") << c.what;
            } else {
                EXPECT_EQ(s.Text(i, "TextLevel"), "") << c.what;
                EXPECT_EQ(s.Text(i, "TextLockLevel"), std::to_string(n + 1)) << c.what;
                EXPECT_EQ(s.Text(i, "TextScore"), "") << c.what;
            }
        }
    }
}

TEST(LevelClassic, AClearedCellShowsBestScoreAndWins) {
    Screen s;
    s.h.prefs().SetInt("RecordRunMax1", 1);
    s.Win(0, 250, 3);
    s.h.prefs().SetInt("RecordScore1_5", -40);  // damaged values read as 0
    s.OpenAndFill();
    EXPECT_EQ(s.Text(0, "TextLevel"), "1");
    EXPECT_EQ(s.Text(0, "TextScore"), "250");
    EXPECT_EQ(s.Text(0, "TextWins"), "#3");
    EXPECT_EQ(LevelClassicScript::RecordScore[5], 0);
    EXPECT_TRUE(s.h.log().Contains("read  = RecordRunMax1 1"));
}

TEST(LevelClassic, TheFirstFillWaitsATenthOfASecondAndLogsItsPage) {
    Screen s;
    s.h.prefs().SetInt("RecordRunMax1", 70);
    s.h.prefs().SetInt("SelLevel", 65);
    s.Open();
    EXPECT_EQ(s.Text(0, "TextLockLevel"), "") << "not filled yet";
    EXPECT_EQ(s.State(0), "?") << "all three images show before the fill";
    s.h.StepSeconds(0.15f);
    EXPECT_TRUE(s.h.log().Contains("SelPage=3"));
    EXPECT_TRUE(s.h.log().Contains("10013"));
    EXPECT_EQ(s.Text(0, "TextLevel"), "61");
}

TEST(LevelClassic, PagesWrapBothWays) {
    Screen s;
    s.OpenAndFill();
    s.h.TapUi(*s.h.Find("MenuDialog/Canvas/PB_Left"));
    EXPECT_EQ(s.screen().SelPage, 8);
    s.h.Step();
    EXPECT_EQ(s.Text(0, "TextLockLevel"), "161");
    EXPECT_EQ(s.Text(19, "TextLockLevel"), "180");
    EXPECT_EQ(MenuScript::SelPage, 0) << "turning pages does not move the shared page";
    s.h.TapUi(*s.h.Find("MenuDialog/Canvas/PB_Right"));
    s.h.Step();
    EXPECT_EQ(s.screen().SelPage, 0);
    EXPECT_EQ(s.Text(0, "TextLockLevel"), "1");
}

TEST(LevelClassic, StartingALevelStoresItAndOnlyPlayableCellsStart) {
    Screen s;
    s.h.prefs().SetInt("RecordRunMax1", 25);
    s.h.prefs().SetInt("SelLevel", 21);
    s.OpenAndFill();
    s.h.TapUi(*s.Cell(10));  // level 30: locked
    EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic");
    EXPECT_FALSE(StartScript::InterstitialReloadFlag);
    s.h.TapUi(*s.Cell(1));  // level 21
    EXPECT_EQ(s.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 21);
    EXPECT_EQ(MenuScript::SelPage, 1);
    EXPECT_EQ(s.h.prefs().GetInt("SelLevel"), 21);
    EXPECT_TRUE(StartScript::InterstitialReloadFlag);
    s.OpenAndFill();
    EXPECT_EQ(s.screen().SelPage, 1) << "coming back opens the same page";
}

// The highest level reached is at least one past the highest level with a
// stored win, whatever "RecordRunMax1" holds (lost, damaged, or unreadable:
// the browser's store reads a value that is no number as absent).
TEST(LevelClassic, UnlocksFollowTheStoredWins) {
    const struct {
        const char* what;
        bool stored;
        int runMax;
        int reached;  // the highest level reached as the screen reads it
    } cases[] = {
        {"absent", false, 0, 12},          {"negative", true, -3, 12},
        {"lowest int", true, INT_MIN, 12}, {"below the wins", true, 5, 12},
        {"above the wins", true, 40, 40},  {"past the last level", true, INT_MAX, 180},
    };
    for (const auto& c : cases) {
        Screen s;
        if (c.stored) s.h.prefs().SetInt("RecordRunMax1", c.runMax);
        for (int n = 0; n <= 10; n += 2) s.Win(n, 100 + n, 1);
        s.Win(11, 300, 2);  // levels 1 to 12 won, some of them
        s.OpenAndFill();
        EXPECT_EQ(LevelClassicScript::RecordRunMax, c.reached) << c.what;
        EXPECT_EQ(s.State(11), "open") << c.what << ": level 12 was won";
        EXPECT_EQ(s.Text(11, "TextScore"), "300") << c.what;
        if (c.reached < 20) {
            EXPECT_EQ(s.State(12), "current") << c.what << ": the level after the last won";
            EXPECT_EQ(s.State(13), "locked") << c.what;
        }
        s.h.TapUi(*s.Cell(12));
        EXPECT_EQ(s.h.engine().sceneName(), "MainGame") << c.what << ": level 13 plays";
    }
}

// A level number enters from a cell, a key, the store or the statistics
// page; none beyond the game's levels is taken, even with every level won.
TEST(LevelClassic, NoLevelBeyondTheLastIsStarted) {
    Screen s;
    s.h.prefs().SetInt("RecordRunMax1", 180);
    s.h.prefs().SetInt("SelLevel", 179);
    s.OpenAndFill();
    ASSERT_EQ(s.screen().SelPage, 8);
    for (const int rel : {20, 21, 40}) {
        s.screen().OnRunGame(rel);
        s.h.Step();
        EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic") << "cell " << rel;
        s.screen().OnButtonStats(rel);
        s.h.Step();
        EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic") << "statistics of cell " << rel;
    }
    EXPECT_EQ(s.h.prefs().GetInt("SelLevel"), 179);
    s.screen().OnRunGame(19);
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 179);
}

// Another copy of the game may have won levels: the screen reads the store
// again each time it opens.
TEST(LevelClassic, ReadsTheStoreAgainWhenItOpens) {
    test_support::RefreshCountingPrefs store;
    platform::headless::HarnessOptions o;
    o.prefs = &store;
    Screen s(o);
    s.OpenAndFill();
    EXPECT_EQ(store.refreshes, 1);
    s.OpenAndFill();
    EXPECT_EQ(store.refreshes, 2);
}

// A tap on a locked cell shakes its padlock sideways and brings it back to rest.
TEST(LevelClassic, ALockedCellShakesItsPadlock) {
    Screen s;
    s.h.prefs().SetInt("RecordRunMax1", 2);
    s.OpenAndFill();
    platform::SceneObject* padlock = s.Cell(5)->FindChild("ImageLocked")->FindChild("Padlock");
    ASSERT_NE(padlock, nullptr);
    const platform::Vec2 rest = padlock->uiRect()->position;
    s.h.TapUi(*s.Cell(5));
    float widest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        s.h.Step();
        widest = std::max(widest, std::fabs(padlock->uiRect()->position.x - rest.x));
        EXPECT_EQ(padlock->uiRect()->position.y, rest.y);
    }
    EXPECT_GT(widest, 5.0f);
    s.h.StepSeconds(0.5f);
    EXPECT_EQ(padlock->uiRect()->position, rest);
}

// In every window shape the twenty cells and the three buttons lie on screen,
// none over another.
TEST(LevelClassic, CellsAndButtonsFitEveryWindowShape) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {360, 640},   {1920, 1080},
                   {2532, 1170}, {1280, 1024}, {2560, 1080}};
    for (const auto& size : screens) {
        platform::headless::HarnessOptions o;
        o.width = size.width;
        o.height = size.height;
        Screen s(o);
        s.OpenAndFill();
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        std::vector<platform::Vec4> boxes;
        for (int i = 0; i < LevelClassicScript::kCells; ++i)
            boxes.push_back(s.h.engine().UiScreenRect(*s.Cell(i)));
        for (const char* b : {"PB_Left", "PB_Home", "PB_Right"}) {
            boxes.push_back(
                s.h.engine().UiScreenRect(*s.h.Find(std::string("MenuDialog/Canvas/") + b)));
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const platform::Vec4& a = boxes[i];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.z <= size.width && a.y + a.w <= size.height)
                << screen << " box " << i;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const platform::Vec4& b = boxes[j];
                const bool apart =
                    a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
                EXPECT_TRUE(apart) << screen << " boxes " << i << " and " << j << " overlap";
            }
        }
    }
}

// The cards lying on the table behind the panel stay behind it: no corner of
// one shows past the panel's edges, in any shape of window, from the screen's
// first frame to the end of the rig's turn.
TEST(LevelClassic, TheTableCardsStayBehindThePanel) {
    for (const platform::Vec2 size :
         {platform::Vec2(1080, 1920), platform::Vec2(360, 640), platform::Vec2(1920, 1080),
          platform::Vec2(2532, 1170), platform::Vec2(2560, 1080)}) {
        platform::headless::HarnessOptions o;
        o.width = static_cast<int>(size.x);
        o.height = static_cast<int>(size.y);
        Screen s(o);
        s.OpenAndFill();
        const platform::Vec4 panel =
            s.h.engine().UiScreenRect(*s.h.Find("MenuDialog/Canvas/Panel"));
        const platform::SceneObject* table = s.h.Find("Table");
        ASSERT_NE(table, nullptr);
        ASSERT_GT(table->ChildCount(), 0);
        for (int step = 0; step < 2; ++step) {
            if (step == 1) s.h.StepSeconds(3.0f);  // the rig at rest
            for (const platform::SceneObject* card : table->children()) {
                const platform::Mat4 m = card->WorldMatrix();
                const platform::Vec3 half = card->collider()->size * 0.5f;
                for (float x : {-half.x, half.x}) {
                    for (float y : {-half.y, half.y}) {
                        const platform::Vec4 w = m * platform::Vec4(x, y, 0.0f, 1.0f);
                        const platform::Vec2 p =
                            s.h.ScreenPointOf(platform::Vec3(w), "CameraRig/Pivot/Rig Camera");
                        EXPECT_TRUE(p.x >= panel.x && p.x <= panel.x + panel.z && p.y >= panel.y &&
                                    p.y <= panel.y + panel.w)
                            << size.x << "x" << size.y << " step " << step << " " << card->name()
                            << " corner at " << p.x << ", " << p.y;
                    }
                }
            }
        }
    }
}

TEST(LevelClassic, HomeAndTheBackKeyLeaveForTheMenuEvenBeforeTheFirstFill) {
    Screen s;
    s.Open();
    s.h.PressBack();
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "Menu");
    s.OpenAndFill();
    s.h.TapUi(*s.h.Find("MenuDialog/Canvas/PB_Home"));  // the click and the next routine
    EXPECT_EQ(LevelClassicScript::RunStep, 9999);
    EXPECT_EQ(s.h.engine().sceneName(), "Menu");
}

TEST(LevelClassic, TheBackgroundRigGlidesToRestAtItsTiltWhateverTheFrameRate) {
    // The same game time at different frame rates turns the view as far, and
    // once the glide is over nothing moves, so a still screen is not redrawn.
    struct Case {
        float dt;
    } cases[] = {{1.0f / 60.0f}, {1.0f / 30.0f}, {1.0f / 144.0f}};
    float turnedAfterOneSecond[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].dt);
        Screen s;
        s.h.frameTime = cases[i].dt;
        s.Open();
        const CameraRig& rig = *s.h.Find("CameraRig")->GetComponent<CameraRig>();
        EXPECT_FLOAT_EQ(rig.tiltInput, -10.0f);
        EXPECT_FLOAT_EQ(rig.closestDistance, 10.0f);
        const float look = rig.lookAngle;
        s.h.Step(static_cast<int>(std::lround(1.0f / cases[i].dt)));
        turnedAfterOneSecond[i] = rig.lookAngle - look;
        EXPECT_GT(turnedAfterOneSecond[i], 0.0f);
        EXPECT_FALSE(rig.Settled());
        s.h.StepSeconds(rig.glideSeconds);
        EXPECT_TRUE(rig.Settled());
        EXPECT_NEAR(rig.lookAngle - look, rig.turnSpeed * rig.glideSeconds / 2.0f, 0.05f);
        const platform::Quat still = s.h.Find("CameraRig")->localRotation();
        const platform::Quat tilt = s.h.Find("CameraRig/Pivot")->localRotation();
        s.h.StepSeconds(5.0f);
        EXPECT_EQ(s.h.Find("CameraRig")->localRotation(), still);
        EXPECT_EQ(s.h.Find("CameraRig/Pivot")->localRotation(), tilt);
        EXPECT_FLOAT_EQ(rig.tiltAngle, 75.0f);
    }
    EXPECT_NEAR(turnedAfterOneSecond[0], turnedAfterOneSecond[1], 0.02f);
    EXPECT_NEAR(turnedAfterOneSecond[0], turnedAfterOneSecond[2], 0.02f);
}

}  // namespace

// Starting another level while a game is kept asks once whether to give it
// up, by touch or by keys, in the player's language; a game given up counts
// as played and lost, and the level records stay. Cancel or the back key
// keep the game; the kept level itself starts without a question.
TEST(LevelClassic, StartingAnotherLevelAsksBeforeGivingUpTheKeptGame) {
    enum class Answer { GiveUp, Cancel, Back, Keys, None };
    const struct {
        const char* what;
        const char* language;
        int cell;  // the level started
        Answer answer;
        const char* question;  // "" when none is asked
        bool givenUp;
    } cases[] = {
        {"give up", "English", 1, Answer::GiveUp, "Give up your game on level 4?", true},
        {"cancel", "English", 1, Answer::Cancel, "Give up your game on level 4?", false},
        {"back key", "English", 1, Answer::Back, "Give up your game on level 4?", false},
        {"by keys", "English", 0, Answer::Keys, "Give up your game on level 4?", true},
        {"in Chinese", "ChineseSimplified", 1, Answer::GiveUp,
         "\u653e\u5f03\u7b2c 4 \u5173\u7684\u5bf9\u5c40\uff1f", true},
        {"the kept level", "English", 3, Answer::None, "", false},
    };
    for (const auto& c : cases) {
        platform::headless::HarnessOptions o;
        o.language = c.language;
        Screen s(o);
        platform::Prefs& p = s.h.prefs();
        p.SetInt("RecordRunMax1", 5);
        s.Win(3, 900, 2);
        p.SetInt("SavedGameLevel", 4);  // a game of level 4 kept
        s.OpenAndFill();
        platform::SceneObject* question = s.h.Find("GiveUpDialog");
        ASSERT_NE(question, nullptr);
        EXPECT_FALSE(question->ActiveInHierarchy()) << c.what;
        s.h.TapUi(*s.Cell(c.cell));
        s.h.Step();
        if (c.question[0] == '\0') {
            EXPECT_EQ(s.h.engine().sceneName(), "MainGame") << c.what;
            EXPECT_EQ(MenuScript::SelLevel, 3) << c.what;
            EXPECT_EQ(game_stats::ReadLevel(p, 3).played, 2) << c.what << ": nothing given up";
            continue;
        }
        ASSERT_TRUE(question->ActiveInHierarchy()) << c.what;
        EXPECT_EQ(s.h.Find("GiveUpDialog/Question")->text()->text, c.question) << c.what;
        // While it asks, the cells start nothing.
        s.h.TapUi(*s.Cell(2));
        s.h.Step();
        EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic") << c.what;
        switch (c.answer) {
            case Answer::GiveUp:
                s.h.TapUi(*s.h.Find("GiveUpDialog/PB_GiveUp"));
                break;
            case Answer::Cancel:
                s.h.TapUi(*s.h.Find("GiveUpDialog/PB_Keep"));
                break;
            case Answer::Back:
                s.h.PressBack();
                break;
            case Answer::Keys:
                // The first arrow shows the focus on the question's first button.
                s.h.PressKey(platform::Key::Down);
                s.h.Step();
                s.h.PressKey(platform::Key::Enter);
                break;
            case Answer::None:
                break;
        }
        s.h.Step(2);
        const game_stats::Figures f = game_stats::ReadLevel(p, 3);
        EXPECT_EQ(p.GetInt("RecordWins1_3"), 2) << c.what << ": the level records stay";
        EXPECT_EQ(p.GetInt("RecordScore1_3"), 900) << c.what;
        if (c.givenUp) {
            EXPECT_EQ(s.h.engine().sceneName(), "MainGame") << c.what;
            EXPECT_EQ(MenuScript::SelLevel, c.cell) << c.what;
            EXPECT_EQ(p.GetInt("SavedGameLevel"), 0) << c.what;
            EXPECT_EQ(f.played, 3) << c.what << ": two wins before, and the game given up";
            EXPECT_EQ(f.won, 2) << c.what;
            EXPECT_EQ(f.streak, 0) << c.what;
            EXPECT_TRUE(s.h.log().Contains("Game given up: level 4")) << c.what;
        } else {
            EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic") << c.what;
            EXPECT_FALSE(question->ActiveInHierarchy()) << c.what;
            EXPECT_EQ(p.GetInt("SavedGameLevel"), 4) << c.what;
            EXPECT_EQ(f.played, 2) << c.what;
        }
    }
}

namespace {

// The best stars a cleared level's cell shows for what the store holds;
// anything but 0 to 3 reads as none.
TEST(LevelClassic, ACellShowsItsLevelsBestStars) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        int want;
    } cases[] = {
        {"none yet", false, 0, 0},    {"no star", true, 0, 0}, {"one", true, 1, 1},
        {"two", true, 2, 2},          {"three", true, 3, 3},   {"damaged: 7", true, 7, 0},
        {"damaged: -1", true, -1, 0},
    };
    for (const Case& c : cases) {
        Screen s;
        s.h.prefs().SetInt("RecordRunMax1", 2);
        s.Win(1, 500, 1);
        if (c.stored) s.h.prefs().SetInt("RecordStars1_1", c.value);
        s.OpenAndFill();
        ASSERT_TRUE(s.Shown(1, "Stars")) << c.what;
        int won = 0;
        for (int k = 0; k < 3; ++k) {
            const std::string star = "Stars/Star" + std::to_string(k);
            const bool w = s.Shown(1, (star + "/Won").c_str());
            EXPECT_NE(w, s.Shown(1, (star + "/Empty").c_str())) << c.what << " star " << k;
            EXPECT_EQ(w, k < c.want) << c.what << ": the won stars come first";
            won += w;
        }
        EXPECT_EQ(won, c.want) << c.what;
        EXPECT_EQ(s.Text(1, "TextScore"), "500") << c.what << ": the records stay";
        EXPECT_FALSE(s.Shown(2, "Stars")) << c.what << ": the current level has none";
        EXPECT_FALSE(s.Shown(3, "Stars")) << c.what << ": a locked level has none";
    }
}

// On a cleared cell the band of its records opens the level's statistics and
// the rest of the cell plays the level.
TEST(LevelClassic, ACellsRecordsOpenItsStatisticsAndTheRestPlays) {
    const struct {
        const char* tapped;
        const char* want;
    } cases[] = {
        {"TextScore", "Stats"},    {"TextWins", "Stats"}, {"PB_Stats", "Stats"},
        {"TextLevel", "MainGame"}, {"Stars", "MainGame"},
    };
    for (const auto& c : cases) {
        Screen s;
        s.h.prefs().SetInt("RecordRunMax1", 3);
        s.Win(1, 500, 1);
        s.OpenAndFill();
        s.h.TapUi(*s.Cell(1)->FindChild(c.tapped));
        s.h.Step();
        EXPECT_EQ(s.h.engine().sceneName(), c.want) << c.tapped;
    }
}

// The statistics band and the continue mark's word, measured in the window
// and on a 390 x 844 phone (pixel ratio 3) held either way: the band a
// thumb's size (44 CSS px each way), the word's capitals (0.73 of the font's
// size in DejaVu Sans) 12 CSS px tall.
TEST(LevelClassic, CellMarksAreLargeEnoughToTouchAndRead) {
    const struct {
        int width, height;
        float ratio;                 // device pixels a CSS px
        float wantBand, wantLetter;  // CSS px
    } shapes[] = {{720, 1280, 1, 44, 12},
                  {360, 640, 1, 44, 12},
                  {1920, 1080, 1, 44, 12},
                  {1170, 2532, 3, 44, 12},
                  {2532, 1170, 3, 44, 12}};
    for (const auto& shape : shapes) {
        platform::headless::HarnessOptions o;
        o.width = shape.width;
        o.height = shape.height;
        Screen s(o);
        s.h.prefs().SetInt("RecordRunMax1", 2);
        s.Win(0, 500, 1);
        s.h.prefs().SetInt("SavedGameLevel", 1);
        s.OpenAndFill();
        const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        ASSERT_TRUE(s.Shown(0, "PB_Stats")) << what;
        ASSERT_TRUE(s.Shown(0, "ImageContinue")) << what;
        const platform::Vec4 stats = s.h.engine().UiScreenRect(*s.Cell(0)->FindChild("PB_Stats"));
        EXPECT_GE(stats.z / shape.ratio, shape.wantBand) << what;
        EXPECT_GE(stats.w / shape.ratio, shape.wantBand) << what;
        const platform::SceneObject* word = s.Cell(0)->FindChild("ImageContinue/Text");
        const float scale = s.h.engine().UiScreenRect(*word).z / word->uiRect()->size.x;
        const float letter = 0.73f * word->text()->fontSize * scale / shape.ratio;
        EXPECT_GE(letter, shape.wantLetter) << what;
    }
}

}  // namespace
