// The whole screen flow, headless: start-up, menu, level select, a won game,
// the next level, back to level select, and the records after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_screen/play_script.h"
#include "level_select/level_classic_script.h"
#include "platform/headless/harness.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"

using platform::headless::Harness;
using platform::headless::HarnessOptions;

namespace {

// Gives each call a new directory, so that no records of an earlier run are found: the flow test
// counts on a first win and on locked levels. The array must be writable, as mkdtemp puts the name
// it chose into it.
std::string TempStore() {
    char dir[] = "/tmp/ls_flow_XXXXXX";
    const char* made = mkdtemp(dir);
    return made ? std::string(made) + "/prefs.db" : std::string("/tmp/ls_flow_prefs.db");
}

// One run of the program from its first scene on. Two runs with the same prefsPath, one after the
// other, act as a restart.
struct GameRun {
    explicit GameRun(const HarnessOptions& o) : h(o) {
        scenes::RegisterAll(h.engine());
        h.engine().LoadSceneNow(scenes::FirstScene(h.engine()));
    }
    // Gives up after 600 frames and returns false, so callers assert the result before they touch
    // the scene's objects.
    bool WaitFor(const char* scene) {
        const bool ok = h.StepUntil([&] { return h.engine().sceneName() == scene; }, 600);
        h.Step();  // the new scene's components start
        return ok;
    }
    bool WaitForFill() {
        return h.StepUntil([] { return LevelClassicScript::RunStep == 1002; }, 60);
    }
    // Cells count from 0 while the levels they show count from 1: cell 0 reads "1". The cell, its
    // child and the child's text must exist, as none of them is checked here.
    std::string CellText(int i, const char* child) {
        return h.Find("MenuDialog/Canvas/Cells" + std::to_string(i))
            ->FindChild(child)
            ->text()
            ->text;
    }
    bool CellImage(int i, const char* child) {
        return h.Find("MenuDialog/Canvas/Cells" + std::to_string(i))
            ->FindChild(child)
            ->activeSelf();
    }
    std::string Text(const char* path) { return h.Find(path)->text()->text; }
    Harness h;
};

// A seed whose deal of level 0, reached through the whole flow, the bot wins.
constexpr uint64_t kWinningSeed = 3;

TEST(Flow, FromStartUpToAWonLevelAndBackWithTheRecordsKept) {
    HarnessOptions o;
    o.prefsPath = TempStore();
    o.seed = kWinningSeed;
    int score = 0;
    {
        // The block ends this run before the second one opens the store; only the score is carried
        // out of it, to compare with.
        GameRun r(o);
        EXPECT_EQ(r.h.engine().sceneName(), "StartUp");
        ASSERT_TRUE(r.WaitFor("Menu"));
        EXPECT_NEAR(r.h.engine().time(), 0.75, 0.05);
        EXPECT_TRUE(r.h.log().Contains("Start  2026"));
        EXPECT_TRUE(r.h.log().Contains("Lang = English"));

        r.h.TapUi(*r.h.Find("MenuDialog/Canvas/PB_Play"));
        ASSERT_TRUE(r.WaitFor("LevelClassic"));
        ASSERT_TRUE(r.WaitForFill());
        EXPECT_EQ(MenuScript::SelPage, 0);
        EXPECT_TRUE(r.CellImage(0, "ImageSelected"));
        EXPECT_EQ(r.CellText(0, "TextLockLevel"), "1");
        // On an empty store only the first level is open, so the other nineteen cells of the page
        // are locked.
        for (int i = 1; i < 20; ++i) EXPECT_TRUE(r.CellImage(i, "ImageLocked")) << i;

        r.h.TapUi(*r.h.Find("MenuDialog/Canvas/Cells0"));
        ASSERT_TRUE(r.WaitFor("MainGame"));
        test_support::PlayBot bot{r.h};
        ASSERT_TRUE(bot.PlayOut());
        ASSERT_EQ(PlayScript::FinalFlag, 2) << "this seed should be won by the bot";
        // Copied now because the static belongs to whichever game is running, and the next level
        // is started below.
        score = PlayScript::Scores;
        // The board decides the game some frames before the dialog appears.
        ASSERT_TRUE(r.h.StepUntil([&] { return r.h.Find("FinalDialog")->activeSelf(); }, 200));
        EXPECT_EQ(r.Text("FinalDialog/TextComplete"), std::to_string(score));
        EXPECT_NE(r.h.Find("MyExplosion(Clone)"), nullptr) << "a win fires the explosion";

        r.h.TapUi(*r.h.Find("FinalDialog/PB_Next"));
        ASSERT_TRUE(r.WaitFor("MainGame"));
        EXPECT_EQ(MenuScript::SelLevel, 1);
        r.h.StepSeconds(0.5f);
        // The caption shows SelLevel + 1, here 1 + 1.
        EXPECT_EQ(r.Text("ScoreDialog/Tt_Level"), "2");

        r.h.TapUi(*r.h.Find("ScoreDialog/PB_Exit"));
        ASSERT_TRUE(r.WaitFor("LevelClassic"));
        ASSERT_TRUE(r.WaitForFill());
        // The win moves cell 0 from selected to opened and makes cell 1, locked before, the
        // selected one.
        EXPECT_TRUE(r.CellImage(0, "ImageOpened"));
        EXPECT_EQ(r.CellText(0, "TextLevel"), "1");
        EXPECT_EQ(r.CellText(0, "TextScore"), std::to_string(score));
        EXPECT_EQ(r.CellText(0, "TextWins"), "#1");
        EXPECT_TRUE(r.CellImage(1, "ImageSelected"));
        EXPECT_EQ(r.CellText(1, "TextLockLevel"), "2");
    }
    // A new run on the same store finds everything again.
    GameRun again(o);
    ASSERT_TRUE(again.WaitFor("Menu"));
    again.h.TapUi(*again.h.Find("MenuDialog/Canvas/PB_Play"));
    ASSERT_TRUE(again.WaitFor("LevelClassic"));
    ASSERT_TRUE(again.WaitForFill());
    // A new engine starts with the statics reset, so this number and the cells' texts below can
    // only come from the store.
    EXPECT_EQ(LevelClassicScript::RecordRunMax, 1);
    EXPECT_EQ(again.CellText(0, "TextScore"), std::to_string(score));
    EXPECT_EQ(again.CellText(0, "TextWins"), "#1");
    EXPECT_TRUE(again.CellImage(1, "ImageSelected"));
}

}  // namespace

namespace {

// Our own words on every screen follow the system language; either Chinese
// variant reads Chinese.
TEST(Flow, CaptionsFollowTheSystemLanguage) {
    const struct {
        const char* language;
        const char* play;
        const char* select;
        const char* score;
        const char* again;
        const char* played;
    } cases[] = {
        {"English", "Play", "Select Level", "Score", "Play Again", "Played"},
        {"ChineseSimplified", "\u5f00\u59cb", "\u9009\u62e9\u5173\u5361", "\u5f97\u5206",
         "\u518d\u73a9\u4e00\u6b21", "\u5c40\u6570"},
        {"ChineseTraditional", "\u5f00\u59cb", "\u9009\u62e9\u5173\u5361", "\u5f97\u5206",
         "\u518d\u73a9\u4e00\u6b21", "\u5c40\u6570"},
    };
    for (const auto& c : cases) {
        HarnessOptions o;
        o.language = c.language;
        // The language is an option of the harness, so each case needs a harness of its own; the
        // scenes are then loaded directly, without the start-up and the menu's buttons.
        Harness h(o);
        scenes::RegisterAll(h.engine());
        auto text = [&](const std::string& path) { return h.Find(path)->text()->text; };
        h.engine().LoadSceneNow("Menu");
        h.Step();
        EXPECT_EQ(text("MenuDialog/Canvas/PB_Play/Text"), c.play) << c.language;
        h.engine().LoadSceneNow("LevelClassic");
        h.Step();
        EXPECT_EQ(text("MenuDialog/Canvas/Title"), c.select) << c.language;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
        EXPECT_EQ(text("ScoreDialog/Lb_Score"), c.score) << c.language;
        // The result dialogs are not shown until a game ends, but they can be found and must have
        // their words already.
        EXPECT_EQ(text("GameOverDialog/ScoreCaption"), c.score) << c.language;
        EXPECT_EQ(text("FinalDialog/PB_Again/Text"), c.again) << c.language;
        EXPECT_EQ(text("GameOverDialog/PB_Again/Text"), c.again) << c.language;
        h.engine().LoadSceneNow("Stats");
        h.Step();
        EXPECT_EQ(text("StatsDialog/Panel/Caption_Played"), c.played) << c.language;
    }
}

}  // namespace

namespace {

// The buttons of every screen are at least 44 CSS pixels in each direction,
// a thumb's target, at every shape: the window upright, sideways and small
// (a CSS pixel is a pixel there), and a 390 x 844 phone at pixel ratio 3 held
// upright and sideways.
TEST(Flow, ButtonsAreAThumbWideAtEveryShape) {
    const struct {
        platform::Vec2 size;
        float ratio;  // pixels per CSS pixel
    } shapes[] = {{{720, 1280}, 1.0f},
                  {{1920, 1080}, 1.0f},
                  {{360, 640}, 1.0f},
                  {{1170, 2532}, 3.0f},
                  {{2532, 1170}, 3.0f}};
    // A root may be a dialog or a single button. For LevelClassic the buttons are named one by
    // one, which leaves the level cells under the same canvas out of the measure.
    const struct {
        const char* scene;
        std::vector<const char*> roots;  // the buttons under these objects
    } cases[] = {
        {"Menu", {"MenuDialog"}},
        {"MainGame", {"ScoreDialog", "FinalDialog", "GameOverDialog"}},
        {"LevelClassic",
         {"MenuDialog/Canvas/PB_Left", "MenuDialog/Canvas/PB_Home", "MenuDialog/Canvas/PB_Right",
          "GiveUpDialog"}},
        {"Stats", {"StatsDialog", "ConfirmDialog"}},
    };
    for (const auto& c : cases) {
        for (const auto& shape : shapes) {
            const platform::Vec2 size = shape.size;
            // In screen pixels, the unit of the rectangles measured below: 44 in the windows and
            // 44 * 3 = 132 on the phone.
            const float kThumb = 44.0f * shape.ratio;
            HarnessOptions o;
            // The harness is given only the size in pixels; the ratio serves the limit and the
            // failure text alone.
            o.width = static_cast<int>(size.x);
            o.height = static_cast<int>(size.y);
            Harness h(o);
            scenes::RegisterAll(h.engine());
            h.engine().LoadSceneNow(c.scene);
            h.Step(2);
            int buttons = 0;
            for (const char* root : c.roots) {
                // Walks the tree below each root with a list of objects still to visit, the root
                // itself included. Nothing here asks whether an object is active, so buttons of
                // hidden dialogs are measured too.
                std::vector<const platform::SceneObject*> todo = {h.Find(root)};
                ASSERT_NE(todo.back(), nullptr) << root;
                while (!todo.empty()) {
                    const platform::SceneObject* b = todo.back();
                    todo.pop_back();
                    // Children are added before the button check, so buttons are found below plain
                    // objects and below other buttons alike.
                    for (const platform::SceneObject* child : b->children()) todo.push_back(child);
                    if (!b->uiButton()) continue;
                    ++buttons;
                    const platform::Vec4 r = h.engine().UiScreenRect(*b);
                    // z and w are the width and height, and both must reach the limit; a wide but
                    // low button fails.
                    EXPECT_TRUE(r.z >= kThumb && r.w >= kThumb)
                        << size.x << "x" << size.y << " " << c.scene << " " << b->name() << " is "
                        << r.z / shape.ratio << " x " << r.w / shape.ratio << " CSS px";
                }
            }
            // Without this a scene in which no button was found would pass with nothing measured.
            EXPECT_GT(buttons, 0) << c.scene;
        }
    }
}

}  // namespace
