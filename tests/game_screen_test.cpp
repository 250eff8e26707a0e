// The game screen around a stand-in board: start, picks, buttons, results and
// the saved records, on a store on disk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_screen_fixture.h"
#include "level_select/level_classic_script.h"
#include "level_select/level_sc_script.h"
#include "level_select/level_script.h"
#include "levels/level_stars.h"
#include "shell/start_script.h"

namespace game_screen_test {
namespace {

// Runs the game screen frame by frame on stores of its own and compares what comes out: panel
// labels, visible dialogs, stored keys, log lines and static fields of the script classes. A test
// usually gets its screen from Make, which writes the stored values first and opens the level
// after, then steps frames, taps or presses back, and reads the outcome. A result comes either
// from raising PlayScript::FinalFlag by hand, which ends in a loss, or from WinWith; some record
// tests skip play and call WriteRecord directly. Settings, score and record tables are static, so
// they belong to no single screen and are checked beside the store.
class GameScreen : public ::testing::Test {
  protected:
    // A new screen on a store file of its own, opened on `level` after `fill`
    // has written the store.
    FakeScreen& Make(int level, const std::function<void(platform::Prefs&)>& fill = nullptr,
                     int width = 1080, int height = 1920) {
        // The new screen is built before the assignment destroys the previous one, so for a moment
        // both exist. Counting up first gives store1.db, store2.db and so on, which keeps their
        // files apart and lets no case see the records of the one before. A reference returned by
        // an earlier call dangles from here on.
        screen = std::make_unique<FakeScreen>(
            OnStore(dir.File("store" + std::to_string(++stores) + ".db"), width, height));
        // Has to come before Open: starting the screen reads the sound setting and the records, so
        // a value written later would miss the start.
        if (fill) fill(screen->h.prefs());
        screen->Open(level);
        return *screen;
    }

    // Declared ahead of the screen on purpose of order: members are destroyed in reverse, so the
    // screen goes while the directory object is still alive.
    StoreDir dir;
    int stores = 0;
    std::unique_ptr<FakeScreen> screen;
};

TEST_F(GameScreen, StartShowsTheLevelAndTheStoredSoundSetting) {
    // Levels count from 0 and are shown from 1, so 179 reads "180". Of the stored sound values
    // tried here, 1 alone means off; a missing key, 0 and 2 all mean on. The three numbers of the
    // log line match width / height, width / 1080 and height / 1920: for 1440 x 1920 that is 0.75,
    // 1.333333 and 1.
    struct Case {
        const char* what;
        int level;
        int storedSound;  // -1: no key
        bool soundOn;
        const char* levelText;
        int width, height;
        const char* devLine;
    } cases[] = {
        {"empty store", 0, -1, true, "1", 1080, 1920, "DevVScale  0.5625 1 1"},
        {"stored 0", 179, 0, true, "180", 1080, 1920, "DevVScale  0.5625 1 1"},
        {"stored 1 is off", 5, 1, false, "6", 1440, 1920, "DevVScale  0.75 1.333333 1"},
        {"stored 2 is on", 5, 2, true, "6", 720, 1280, "DevVScale  0.5625 0.6666667 0.6666667"},
    };
    for (const Case& c : cases) {
        FakeScreen& s = Make(
            c.level,
            [&](platform::Prefs& p) {
                // A case with -1 leaves the key absent instead of storing a default, so the start
                // without a setting is covered as well.
                if (c.storedSound >= 0) p.SetInt("SelSound", c.storedSound);
            },
            c.width, c.height);
        s.h.Step(3);
        EXPECT_EQ(PlayScript::SelSound, c.soundOn) << c.what;
        EXPECT_EQ(s.Shown("ScoreDialog/PB_SoundOn"), c.soundOn) << c.what;
        EXPECT_EQ(s.Shown("ScoreDialog/PB_SoundOff"), !c.soundOn) << c.what;
        EXPECT_EQ(s.Text("ScoreDialog/Tt_Level"), c.levelText) << c.what;
        EXPECT_EQ(s.Text("ScoreDialog/Tt_Score"), "0") << c.what;
        // Without a record the best and the wins stay blank, while the score of the running game
        // starts at "0".
        EXPECT_EQ(s.Text("ScoreDialog/Tt_Best"), "") << c.what;
        EXPECT_EQ(s.Text("ScoreDialog/Tt_Wins"), "") << c.what;
        EXPECT_FALSE(s.Shown("FinalDialog")) << c.what;
        EXPECT_FALSE(s.Shown("GameOverDialog")) << c.what;
        EXPECT_EQ(s.board().deals, 1) << c.what;
        EXPECT_TRUE(StartScript::BannerViewCloseFlag) << c.what;
        EXPECT_TRUE(s.h.log().Contains(c.devLine)) << c.what;
        EXPECT_EQ(s.play().RunStep, PlayScript::kStepPlaying) << c.what;
        // Starting reads the store and writes nothing to it.
        EXPECT_FALSE(s.h.prefs().HasKey("SelLevel")) << c.what;
    }
}

TEST_F(GameScreen, ScoreTextFollowsTheBoard) {
    FakeScreen& s = Make(0);
    // The board's score reaches the label through this static field, and one frame is enough to
    // carry it over.
    PlayScript::Scores = 340;
    s.h.Step();
    EXPECT_EQ(s.Text("ScoreDialog/Tt_Score"), "340");
}

// The second tap always lands on a back-pile card `gap` seconds after the first.
TEST_F(GameScreen, PicksAndTheirCoolDown) {
    // The wait after a pick depends on the name that was hit. After an "FB:" card a second tap is
    // refused at 0.3 s and taken at 0.6 s; after an "FR:" card it is refused at 0.05 s and taken
    // at 0.15 s. A "MoveTo" object or an empty spot is not reported and starts no wait, so the
    // next tap counts 1/30 s later. The name "F" is reported and does start one.
    struct Case {
        const char* what;
        const char* first;  // name of the object under the first tap, "" = nothing there
        float gap;
        std::vector<std::string> picks;
    } cases[] = {
        {"back pile, again at 0.3 s", "FB:9:0:0", 0.3f, {"FB:9:0:0"}},
        {"back pile, again at 0.6 s", "FB:9:0:0", 0.6f, {"FB:9:0:0", "FB:1:0:0"}},
        {"layout card, again at 0.05 s", "FR:44:5:11", 0.05f, {"FR:44:5:11"}},
        {"layout card, again at 0.15 s", "FR:44:5:11", 0.15f, {"FR:44:5:11", "FB:1:0:0"}},
        {"played card", "MoveTo5 11", 1.0f / 30, {"FB:1:0:0"}},
        {"nothing hit", "", 1.0f / 30, {"FB:1:0:0"}},
        {"one letter", "F", 0.05f, {"F"}},
    };
    for (const Case& c : cases) {
        FakeScreen& s = Make(0);
        // With an empty name nothing is placed, so the first tap hits no object. The two targets
        // stand at opposite corners, so neither tap can land on the other's.
        if (*c.first) s.Target(c.first, -60.0f, 100.0f);
        s.Target("FB:1:0:0", 60.0f, -100.0f);
        s.h.Step(3);
        // Turns seconds into frames at 60 a second; the added half rounds to nearest, so 0.3 s
        // gives 18 frames and a product just under a whole number loses none.
        const int gapFrames = static_cast<int>(c.gap * 60.0f + 0.5f);
        s.TapWorld({-60.0f, 0.0f, 100.0f});
        // Two frames of the gap are counted as passing in the taps themselves. The shortest gap,
        // 1/30 s, is 2 frames and leaves Step(0); a case with a shorter gap would ask for a
        // negative number of frames.
        s.h.Step(gapFrames - 2);
        s.TapWorld({60.0f, 0.0f, -100.0f});
        EXPECT_EQ(s.board().picks, c.picks) << c.what;
    }
}

TEST_F(GameScreen, AfterTheResultTapsSendNothingAndTheBackKeyStillLeaves) {
    FakeScreen& s = Make(0);
    // The card lies under both taps, so an empty pick list shows that the taps were refused and
    // not that they missed.
    s.Target("FR:44:5:11", 0.0f, 0.0f);
    PlayScript::FinalFlag = 1;  // the board reports before detection is armed
    s.TapWorld({0.0f, 0.0f, 0.0f});
    s.h.StepSeconds(0.5f);
    s.TapWorld({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(s.board().picks.empty());
    EXPECT_EQ(s.play().GameOverType, 1);
    // The key is pressed between frames and acted on in the next one, hence the step before the
    // scene name is read.
    s.h.PressBack();
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "LevelClassic");
    EXPECT_TRUE(StartScript::InterstitialShowFlag);
}

TEST_F(GameScreen, LostGameShowsGameOverAndWritesNothing) {
    FakeScreen& s = Make(3);
    s.h.Step(3);
    PlayScript::Scores = 450;
    // Raising the flag with no win reported makes the screen treat the game as lost on the next
    // frame, whatever the score: 450 points do not save it.
    PlayScript::FinalFlag = 1;
    s.h.Step();
    ASSERT_EQ(s.play().RunStep, PlayScript::kStepLost);
    // Pins the pause before the dialog: still hidden 55 frames after the loss is seen, shown
    // within the next 10, so about one second at 60 frames a second.
    s.h.Step(55);
    EXPECT_FALSE(s.Shown("GameOverDialog"));
    ASSERT_TRUE(s.h.StepUntil([&] { return s.Shown("GameOverDialog"); }, 10));
    EXPECT_FALSE(s.Shown("FinalDialog"));
    const int first = s.h.log().IndexOf("Game Over");
    ASSERT_GE(first, 0);
    // Searching from one past the first hit finds a second "Game Over" line; IndexOf gives -1 when
    // there is none.
    EXPECT_GE(s.h.log().IndexOf("Game Over", first + 1), 0);
    s.h.StepSeconds(2.0f);
    EXPECT_EQ(s.play().RunStep, 10002);
    // The suffix _3 is the level being played. The keys of the level choice and the sound are
    // checked too, since a loss must leave the store as it was.
    for (const char* key :
         {"RecordRunMax1", "RecordWins1_3", "RecordScore1_3", "SelLevel", "SelSound"}) {
        EXPECT_FALSE(s.h.prefs().HasKey(key)) << key;
    }
    // This is the line WriteRecord would log first for a score of 450, a highest level of 0 and
    // level 3. Its absence shows that no record was attempted, beyond none being stored.
    EXPECT_FALSE(s.h.log().Contains("WriteRecord  = 450 0 3"));
}

// What each way of leaving the screen stores and asks for. Sound starts on.
TEST_F(GameScreen, ButtonsAndTheBackKey) {
    enum class Leave { Next, Again, Exit, Back, GameOverAgain };
    // Next stores the level it moves to, and after 179 it wraps to 0; the other ways out leave
    // SelLevel unwritten. Since 0 is a real level and a real sound value, -1 has to stand for a
    // missing key. SelSound is written once the button has been used, even if the setting ends
    // where it began: one tap stores 1 (off), two taps store 0 (on). The interstitial is requested
    // when leaving for the level list, not when another game starts.
    struct Case {
        const char* what;
        int level;
        int soundTaps;  // taps on the visible sound button first
        Leave leave;
        int storedLevel;  // -1: no key
        int storedSound;  // -1: no key
        const char* scene;
        bool interstitial;
        int selLevelAfter;
    } cases[] = {
        {"next on the last level", 179, 0, Leave::Next, 0, -1, "MainGame", false, 0},
        {"next", 3, 0, Leave::Next, 4, -1, "MainGame", false, 4},
        {"again", 7, 0, Leave::Again, -1, -1, "MainGame", false, 7},
        {"again after a loss", 7, 0, Leave::GameOverAgain, -1, -1, "MainGame", false, 7},
        {"exit", 7, 0, Leave::Exit, -1, -1, "LevelClassic", true, 7},
        {"back key", 7, 0, Leave::Back, -1, -1, "LevelClassic", true, 7},
        {"sound off, next", 2, 1, Leave::Next, 3, 1, "MainGame", false, 3},
        {"sound off, again", 2, 1, Leave::Again, -1, 1, "MainGame", false, 2},
        {"sound off, exit", 2, 1, Leave::Exit, -1, 1, "LevelClassic", true, 2},
        {"sound off, back key", 2, 1, Leave::Back, -1, 1, "LevelClassic", true, 2},
        {"sound off and on, exit", 2, 2, Leave::Exit, -1, 0, "LevelClassic", true, 2},
    };
    for (const Case& c : cases) {
        FakeScreen& s = Make(c.level);
        s.h.Step(3);
        for (int i = 0; i < c.soundTaps; ++i) {
            // Read before the tap, because the tap flips it. It also picks the button to press, as
            // just one of the two is visible at a time.
            const bool on = PlayScript::SelSound;
            s.h.TapUi(*s.h.Find(on ? "ScoreDialog/PB_SoundOn" : "ScoreDialog/PB_SoundOff"));
            EXPECT_EQ(PlayScript::SelSound, !on) << c.what;
            EXPECT_EQ(s.Shown("ScoreDialog/PB_SoundOn"), !on) << c.what;
            EXPECT_EQ(s.Shown("ScoreDialog/PB_SoundOff"), on) << c.what;
        }
        // Next and Again of the final dialog can be reached only after a win, and the Again of the
        // game-over dialog only after a loss, so those cases finish a game first. Exit and the
        // back key leave in the middle of play.
        switch (c.leave) {
            case Leave::Next:
                s.WinWith(100);
                s.h.TapUi(*s.h.Find("FinalDialog/PB_Next"));
                break;
            case Leave::Again:
                s.WinWith(100);
                s.h.TapUi(*s.h.Find("FinalDialog/PB_Again"));
                break;
            case Leave::GameOverAgain:
                PlayScript::FinalFlag = 1;
                // 300 frames is a generous limit, as the dialog takes about 60. A failed ASSERT
                // returns from the whole test, so the cases after it do not run.
                ASSERT_TRUE(s.h.StepUntil([&] { return s.Shown("GameOverDialog"); }, 300));
                s.h.TapUi(*s.h.Find("GameOverDialog/PB_Again"));
                break;
            case Leave::Exit:
                s.h.TapUi(*s.h.Find("ScoreDialog/PB_Exit"));
                break;
            case Leave::Back:
                s.h.PressBack();
                s.h.Step();
                break;
        }
        s.h.Step();
        EXPECT_EQ(s.h.engine().sceneName(), c.scene) << c.what;
        // A restarted game has the same scene name as the one it replaces, so the name alone
        // cannot show a restart; the count of starts, 2 after the reload, does.
        if (std::string(c.scene) == "MainGame") {
            EXPECT_EQ(s.Starts(), 2) << c.what;
        }
        EXPECT_EQ(StartScript::InterstitialShowFlag, c.interstitial) << c.what;
        EXPECT_EQ(MenuScript::SelLevel, c.selLevelAfter) << c.what;
        platform::Prefs& p = s.h.prefs();
        // Presence is compared in both directions, so a key written without need fails just as a
        // missing one does.
        EXPECT_EQ(p.HasKey("SelLevel"), c.storedLevel >= 0) << c.what;
        if (c.storedLevel >= 0) {
            EXPECT_EQ(p.GetInt("SelLevel"), c.storedLevel) << c.what;
        }
        EXPECT_EQ(p.HasKey("SelSound"), c.storedSound >= 0) << c.what;
        if (c.storedSound >= 0) {
            EXPECT_EQ(p.GetInt("SelSound"), c.storedSound) << c.what;
        }
    }
}

// A sound change left by the back key used to be dropped: the next start read
// the old setting again.
TEST_F(GameScreen, SoundChangeLeftByTheBackKeyIsKeptForTheNextGame) {
    const std::string file = dir.File("back.db");
    {
        // The inner block destroys this screen before the same file is opened again, so the second
        // screen has to find the setting in the store on disk.
        FakeScreen s(OnStore(file));
        s.Open(0);
        s.h.Step(3);
        s.h.TapUi(*s.h.Find("ScoreDialog/PB_SoundOn"));
        s.h.PressBack();
        s.h.Step();
        ASSERT_EQ(s.h.engine().sceneName(), "LevelClassic");
    }
    FakeScreen again(OnStore(file));
    again.Open(0);
    EXPECT_FALSE(PlayScript::SelSound);
    EXPECT_TRUE(again.Shown("ScoreDialog/PB_SoundOff"));
}

// No control of the game-over dialog may move on to another level.
TEST_F(GameScreen, GameOverDialogOffersNoNextLevel) {
    // Names are kept as strings, not as object pointers, because the objects go with their screen
    // when Make replaces it.
    std::vector<std::string> buttons;
    {
        FakeScreen& s = Make(4);
        for (SceneObject* child : s.h.Find("GameOverDialog")->children()) {
            if (child->uiButton()) buttons.push_back(child->name());
        }
    }
    // Without this check a dialog with no buttons would pass, as the loop below would have nothing
    // to try.
    ASSERT_FALSE(buttons.empty());
    for (const std::string& name : buttons) {
        // Each button gets a fresh lost game, since pressing one may leave the dialog or the
        // scene.
        FakeScreen& s = Make(4);
        s.h.Step(3);
        PlayScript::FinalFlag = 1;
        ASSERT_TRUE(s.h.StepUntil([&] { return s.Shown("GameOverDialog"); }, 300));
        s.h.TapUi(*s.h.Find("GameOverDialog/" + name));
        s.h.Step();
        EXPECT_EQ(MenuScript::SelLevel, 4) << name;
        EXPECT_FALSE(s.h.prefs().HasKey("SelLevel")) << name;
    }
}

// The screen entered without the classic level-select screen in this run (the
// tables never loaded) used to count from zeros over the stored records.
TEST_F(GameScreen, EnteredDirectlyAWinBuildsOnTheStoredRecords) {
    // The three records are chosen so that each follows its own rule on a win with 300: the wins
    // go from 3 to 4, the best stays 900 because 300 is lower, and the highest level stays 10
    // because winning level 4 reaches only 5.
    FakeScreen& s = Make(4, [](platform::Prefs& p) {
        p.SetInt("RecordRunMax1", 10);
        p.SetInt("RecordScore1_4", 900);
        p.SetInt("RecordWins1_4", 3);
    });
    s.h.Step(3);
    EXPECT_EQ(s.Text("ScoreDialog/Tt_Best"), "900");
    EXPECT_EQ(s.Text("ScoreDialog/Tt_Wins"), "3");
    s.WinWith(300);
    platform::Prefs& p = s.h.prefs();
    EXPECT_EQ(p.GetInt("RecordWins1_4"), 4);
    EXPECT_EQ(p.GetInt("RecordScore1_4"), 900);
    EXPECT_EQ(p.GetInt("RecordRunMax1"), 10);
    EXPECT_EQ(s.Text("ScoreDialog/Tt_Wins"), "4");
    // The final dialog shows the score of this game, not the stored best of 900.
    EXPECT_EQ(s.Text("FinalDialog/TextComplete"), "300");
}

// The tables loaded once in a run are the ones the screen goes on with.
TEST_F(GameScreen, TablesLoadedEarlierInTheRunAreNotReadAgain) {
    FakeScreen& s = Make(0);
    s.h.prefs().SetInt("RecordWins1_0", 50);  // written behind the tables' back
    // Leaves for the level list and comes back within the same run, so the static tables filled at
    // the first start are still there.
    s.h.TapUi(*s.h.Find("ScoreDialog/PB_Exit"));
    s.h.Step();
    MenuScript::SelLevel = 0;
    s.h.engine().LoadSceneNow("MainGame");
    s.h.Step(3);
    // Blank means no wins: had the tables been read again, the label would show the 50 now in the
    // store.
    EXPECT_EQ(s.Text("ScoreDialog/Tt_Wins"), "");
}

// A run of wins on one screen: the store, the tables and the panel after each.
TEST_F(GameScreen, RecordRules) {
    // One win and what must hold right after it. Wins in a list build on each other: after 120, a
    // win with 80 raises the count to 2 but leaves the best at 120.
    struct Win {
        int score;
        int runMax, wins, best;
    };
    struct Case {
        // The highest level becomes the larger of the stored one and level + 1: winning level 5
        // over 12 keeps 12, winning level 12 over 12 gives 13. A higher score replaces the best,
        // and so does a lower one when the stored best is under 10: 7 gives way to 3, while 10
        // holds against 5. The wins stop at 999999, though the best still moves from 500 to 600
        // there.
        const char* what;
        int level;
        int runMax, best, wins;  // stored before; 0 = no key
        std::vector<Win> wins_;
    } cases[] = {
        {"first wins of level 0",
         0,
         0,
         0,
         0,
         {{120, 1, 1, 120}, {80, 1, 2, 120}, {130, 1, 3, 130}, {130, 1, 4, 130}}},
        {"a best of 7 gives way to 3", 2, 3, 7, 1, {{3, 3, 2, 3}}},
        {"a best of 10 holds against 5", 2, 3, 10, 1, {{5, 3, 2, 10}}},
        {"wins stop at 999999", 1, 3, 500, 999999, {{600, 3, 999999, 600}}},
        {"a lower level keeps the highest reached", 5, 12, 0, 0, {{200, 12, 1, 200}}},
        {"the highest level won raises it", 12, 12, 0, 0, {{200, 13, 1, 200}}},
    };
    for (const Case& c : cases) {
        FakeScreen& s = Make(c.level, [&](platform::Prefs& p) {
            const std::string n = std::to_string(c.level);
            // A 0 in the table leaves the key out, so those cases start from no record and not
            // from a stored zero.
            if (c.runMax) p.SetInt("RecordRunMax1", c.runMax);
            if (c.best) p.SetInt("RecordScore1_" + n, c.best);
            if (c.wins) p.SetInt("RecordWins1_" + n, c.wins);
        });
        const std::string n = std::to_string(c.level);
        platform::Prefs& p = s.h.prefs();
        for (const Win& w : c.wins_) {
            // Called directly, so several wins can follow on one screen without playing them out.
            s.play().WriteRecord(c.level, w.score);
            const std::string at = std::string(c.what) + ", win with " + std::to_string(w.score);
            EXPECT_EQ(p.GetInt("RecordRunMax1"), w.runMax) << at;
            EXPECT_EQ(p.GetInt("RecordWins1_" + n), w.wins) << at;
            EXPECT_EQ(p.GetInt("RecordScore1_" + n), w.best) << at;
            // The tables in memory must agree with the store after every win, because a later
            // start in the same run goes on with them and does not read the store again.
            EXPECT_EQ(LevelClassicScript::RecordRunMax, w.runMax) << at;
            EXPECT_EQ(LevelClassicScript::RecordWins[c.level], w.wins) << at;
            EXPECT_EQ(LevelClassicScript::RecordScore[c.level], w.best) << at;
            // No frame is stepped between the call and these checks: the panel has to be up to
            // date when WriteRecord returns.
            EXPECT_EQ(s.Text("ScoreDialog/Tt_Wins"), std::to_string(w.wins)) << at;
            EXPECT_EQ(s.Text("ScoreDialog/Tt_Best"), std::to_string(w.best)) << at;
            EXPECT_EQ(s.Text("ScoreDialog/Tt_Level"), std::to_string(c.level + 1)) << at;
        }
    }
}

TEST_F(GameScreen, NegativeScoreWritesNothing) {
    FakeScreen& s = Make(0);
    // A score below zero is turned away before anything happens: no key, no change in the tables
    // and no log line. Zero is not turned away; a win with 0 still earns a star in the star test.
    s.play().WriteRecord(0, -10);
    EXPECT_FALSE(s.h.prefs().HasKey("RecordWins1_0"));
    EXPECT_FALSE(s.h.prefs().HasKey("RecordRunMax1"));
    EXPECT_EQ(LevelClassicScript::RecordWins[0], 0);
    EXPECT_EQ(s.h.log().IndexOf("WriteRecord  = -10 0 0"), -1);
}

TEST_F(GameScreen, WriteRecordLogsScoreRunMaxThenScoreOldBest) {
    FakeScreen& s = Make(6, [](platform::Prefs& p) {
        p.SetInt("RecordRunMax1", 9);
        p.SetInt("RecordScore1_6", 250);
        p.SetInt("RecordWins1_6", 2);
    });
    s.play().WriteRecord(6, 300);
    // The first line holds the score, the highest level and the level. The stored 9 stays, since
    // winning level 6 reaches only 7.
    const int a = s.h.log().IndexOf("WriteRecord  = 300 9 6");
    ASSERT_GE(a, 0);
    // The second line must carry the old best, 250, so it has to be logged before 300 replaces it.
    // Searching from the first line's position also fixes the order of the two.
    EXPECT_GT(s.h.log().IndexOf("WriteRecord  = 300 250 6", a), a);
}

// The time records of the two other level-select screens share one writer.
TEST_F(GameScreen, TimeRecordWriter) {
    // A time under 5 s is ignored on both sides: written, it changes neither time nor count;
    // stored, it counts as no record, so 30 s replaces 4 s although it is slower. Otherwise the
    // shorter time wins, and each accepted write adds one to the count up to 999999.
    struct Case {
        const char* what;
        float storedTime;  // 0: no key
        int storedCount;   // 0: no key
        float write;
        float time;
        int count;
    } cases[] = {
        {"under 5 s changes nothing", 12.0f, 3, 4.9f, 12.0f, 3},
        {"faster time kept", 12.0f, 3, 8.0f, 8.0f, 4},
        {"slower time counted only", 12.0f, 3, 15.0f, 12.0f, 4},
        {"first time", 0.0f, 0, 15.0f, 15.0f, 1},
        {"a stored time under 5 s is no record", 4.0f, 1, 30.0f, 30.0f, 2},
        {"count stops at 999999", 12.0f, 999999, 8.0f, 8.0f, 999999},
    };
    for (const Case& c : cases) {
        // Both screens write the same keys, with the mode first and the level after the
        // underscore, so each case runs on a fresh store for each of them. Sharing one would make
        // the second write count on top of the first.
        for (int screenKind = 0; screenKind < 2; ++screenKind) {
            FakeScreen& s = Make(0, [&](platform::Prefs& p) {
                if (c.storedTime != 0.0f) p.SetFloat("RecordTime0_7", c.storedTime);
                if (c.storedCount != 0) p.SetInt("RecordCount0_7", c.storedCount);
            });
            // The object is created in the running screen's engine, so its component writes to the
            // store that is checked below.
            SceneObject* o = s.h.engine().CreateObject("Times");
            if (screenKind == 0) {
                o->AddComponent<LevelSC_Script>().WriteRecord(0, 7, c.write);
            } else {
                o->AddComponent<LevelScript>().WriteRecord(0, 7, c.write);
            }
            const std::string at = std::string(c.what) + (screenKind ? " (camera)" : " (paged)");
            EXPECT_FLOAT_EQ(s.h.prefs().GetFloat("RecordTime0_7"), c.time) << at;
            EXPECT_EQ(s.h.prefs().GetInt("RecordCount0_7"), c.count) << at;
            // The neighbouring level must stay untouched, which catches an index shifted by one.
            EXPECT_FALSE(s.h.prefs().HasKey("RecordTime0_6")) << at;
        }
    }
}

TEST_F(GameScreen, TimeRecordsReadZeroForNothingOrLess) {
    FakeScreen& s = Make(0, [](platform::Prefs& p) {
        // Covers the edges of the table: a plain record at 0, negative values at 1, nothing for
        // this mode at 2, the last level at 179, one key past the end at 180, and a key of mode 1.
        p.SetFloat("RecordTime0_0", 9.5f);
        p.SetFloat("RecordTime0_1", -3.0f);
        p.SetInt("RecordCount0_0", 2);
        p.SetInt("RecordCount0_1", -4);
        p.SetFloat("RecordTime0_179", 6.0f);
        p.SetFloat("RecordTime0_180", 6.0f);
        p.SetFloat("RecordTime1_2", 7.0f);
    });
    SceneObject* o = s.h.engine().CreateObject("Times");
    o->AddComponent<LevelSC_Script>().ReadRecord(0);
    EXPECT_FLOAT_EQ(LevelSC_Script::RecordTime[0], 9.5f);
    EXPECT_EQ(LevelSC_Script::RecordCount[0], 2);
    // The stored -3 has to come out as exactly zero, the same as no record, and not as a negative
    // time.
    EXPECT_EQ(LevelSC_Script::RecordTime[1], 0.0f);
    EXPECT_EQ(LevelSC_Script::RecordCount[1], 0);
    EXPECT_EQ(LevelSC_Script::RecordTime[2], 0.0f);          // another mode
    EXPECT_FLOAT_EQ(LevelSC_Script::RecordTime[179], 6.0f);  // the last level
    EXPECT_EQ(LevelScript::RecordTime[0], 0.0f);             // each screen its own tables
}

}  // namespace
// A win stores the best stars its score earns against the level's measured
// scores, in the batch of its records, and the dialog lights the stars of
// this game; a damaged stored value is no star, and the best is never lowered.
TEST_F(GameScreen, AWinStoresTheBestStarsAndTheDialogLightsThoseOfTheGame) {
    // The scores in the cases are derived from the level's own thresholds, so they stay right if
    // its numbers change. The median must be above 1 so that one point below it is still a
    // positive score.
    const levels::StarThresholds t = levels::LevelStarThresholds(3);
    ASSERT_GT(t.median, 1);
    // A missing key is marked by -2 here because -1 is itself one of the stored values tried. The
    // stored best and the lit stars can differ: with 3 stored, a win below the median keeps 3 in
    // the store but lights 1.
    const struct {
        const char* what;
        int stored;  // -2: none
        int score;
        int best, lit;
    } kCases[] = {
        {"below the median", -2, t.median - 1, 1, 1},
        {"at the median", -2, t.median, 2, 2},
        {"at the top tenth", -2, t.top10, 3, 3},
        {"a lesser win after three stars", 3, t.median - 1, 3, 1},
        {"over a damaged value", 7, t.median, 2, 2},
        {"over a negative value", -1, 0, 1, 1},
    };
    for (const auto& c : kCases) {
        FakeScreen& s = Make(3, [&c](platform::Prefs& p) {
            if (c.stored != -2) p.SetInt("RecordStars1_3", c.stored);
        });
        s.h.Step(3);
        // A stored 7 is larger than any star count, so taking the plain maximum would keep it for
        // good; it has to be discarded before comparing, and a win at the median then stores 2.
        s.WinWith(c.score);
        EXPECT_EQ(s.h.prefs().GetInt("RecordStars1_3"), c.best) << c.what;
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            const SceneObject* star = s.h.Find("FinalDialog/Stars/Star" + std::to_string(i));
            ASSERT_TRUE(star && star->uiImage()) << c.what;
            // A star counts as lit when its red channel is at full strength; an unlit one stays in
            // place with a dimmer red.
            const bool bright = star->uiImage()->color.r == 1.0f;
            // Stars light from the first upward, so with two earned the first and second are
            // bright and the third is not.
            EXPECT_EQ(bright, i <= c.lit) << c.what << ", star " << i;
            lit += bright;
        }
        EXPECT_EQ(lit, c.lit) << c.what;
        // The third star is visible even when it was not earned, so the dialog shows what is still
        // to be won.
        EXPECT_TRUE(s.Shown("FinalDialog/Stars/Star3")) << c.what;
    }
}

}  // namespace game_screen_test
