// Keyboard play: the key edges of the input, the focus among the cards and
// its picks (a whole game by keys against the same game by taps), and the
// focus among the buttons of the menu, the level select, the dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "level_select/level_classic_script.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"
#include "shell/ui_key_focus.h"

namespace {

using platform::Key;
using platform::Vec2;
using platform::headless::Harness;
using platform::headless::HarnessOptions;

TEST(Keyboard, AKeyCountsForOneFrameAndAPointerHidesNothingOnItsOwn) {
    platform::Input in;
    in.KeyDown(Key::Left);
    in.KeyDown(Key::H);
    EXPECT_TRUE(in.KeyWentDown(Key::Left));
    EXPECT_TRUE(in.KeyWentDown(Key::H));
    EXPECT_FALSE(in.KeyWentDown(Key::Right));
    EXPECT_TRUE(in.AnyKeyWentDown());
    EXPECT_TRUE(in.HadEvents());
    EXPECT_FALSE(in.PointerWasUsed());
    in.EndFrame();
    EXPECT_FALSE(in.KeyWentDown(Key::Left));
    EXPECT_FALSE(in.AnyKeyWentDown());
    in.PointerMove({10, 10});
    EXPECT_TRUE(in.PointerWasUsed());
    in.EndFrame();
    in.PointerMove({10, 10});  // no motion
    EXPECT_FALSE(in.PointerWasUsed());
}

TEST(Keyboard, NearestInDirection) {
    const std::vector<Vec2> points = {{100, 0}, {50, 10}, {0, 100}, {30, 80}, {-100, -300}};
    const struct {
        Vec2 direction;
        int want;
    } cases[] = {
        {{1, 0}, 1},   // slightly off the line but much nearer than (100, 0)
        {{0, 1}, 2},   // straight up beats the nearer (30, 80) well off the line
        {{-1, 0}, 4},  // nothing within the cone: whatever lies ahead
        {{0, -1}, 4},  // the same below
        {{-1, 1}, 2},  // up and left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestInDirection({0, 0}, c.direction, points), c.want)
            << c.direction.x << "," << c.direction.y;
    }
}

struct Game {
    explicit Game(uint64_t seed) : h(Options(seed)) { scenes::RegisterAll(h.engine()); }
    static HarnessOptions Options(uint64_t seed) {
        HarnessOptions o;
        o.seed = seed;
        return o;
    }
    void Open(int level) {
        MenuScript::SelLevel = level;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
    }
    MakeCube& board() { return *h.Find("Scripts")->GetComponent<MakeCube>(); }
    PlayScript& play() { return *h.Find("GameScript")->GetComponent<PlayScript>(); }
    // The bot's choice: the first playable layout card, else the back pile.
    int Target() { return test_support::PlayBot{h}.Choice(); }
    void Key(platform::Key k) {
        h.PressKey(k);
        h.Step();
    }
    // The arrows that lead the focus to `slot`, found over the same neighbour
    // rule the game uses, then pressed; the frames they took, -1 when the
    // card cannot be reached.
    int FocusOn(int slot) {
        int frames = 0;
        if (!play().KeyFocusShown) {
            Key(Key::Right);
            ++frames;
        }
        const std::vector<int> cards = play().KeyFocusCards();
        std::vector<Vec2> points;
        for (int s : cards) points.push_back(play().CardScreenPoint(s));
        const struct {
            platform::Key key;
            Vec2 direction;
        } arrows[] = {
            {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
        auto index = [&](int s) {
            for (size_t i = 0; i < cards.size(); ++i) {
                if (cards[i] == s) return static_cast<int>(i);
            }
            return -1;
        };
        const int start = index(play().KeyFocusSlot), goal = index(slot);
        if (start < 0 || goal < 0) return -1;
        std::vector<int> from(cards.size(), -2), by(cards.size(), -1);
        std::vector<int> queue{start};
        from[static_cast<size_t>(start)] = -1;
        for (size_t q = 0; q < queue.size(); ++q) {
            for (int a = 0; a < 4; ++a) {
                const int n = NearestInDirection(points[static_cast<size_t>(queue[q])],
                                                 arrows[a].direction, points);
                if (n < 0 || from[static_cast<size_t>(n)] != -2) continue;
                from[static_cast<size_t>(n)] = queue[q];
                by[static_cast<size_t>(n)] = a;
                queue.push_back(n);
            }
        }
        if (from[static_cast<size_t>(goal)] == -2) return -1;
        std::vector<int> path;
        for (int n = goal; n != start; n = from[static_cast<size_t>(n)]) {
            path.insert(path.begin(), by[static_cast<size_t>(n)]);
        }
        for (int a : path) {
            Key(arrows[a].key);
            ++frames;
        }
        return play().KeyFocusSlot == slot ? frames : -1;
    }
    Harness h;
};

int Pause(int touch) {
    return 30 + 6 * (touch % 3);
}

struct Outcome {
    std::vector<std::string> picks;
    int finalFlag = 0;
    int score = 0;
};

// The same deal played through by taps or by keys, touch for touch at the
// same frames: a key's pick lands in the frame a tap's would.
Outcome PlayOut(uint64_t seed, bool byKeys) {
    Game g(seed);
    g.Open(0);
    Outcome out;
    EXPECT_TRUE(g.h.StepUntil([&] { return Probe(g.board()).StartRunFlag; }, 2000));
    int pause = Pause(0);
    for (int touch = 0; touch < 300 && GameStatics::FinalFlag == 0; ++touch) {
        const int target = g.Target();
        if (target < 0) break;
        out.picks.push_back(Probe(g.board()).childCubeCardobj[target]->name());
        if (byKeys) {
            const bool back =
                target == g.board().FindBackTopCard() &&
                Probe(g.board()).childCubeCardStatus[target] == MakeCube::CardStatusBack;
            // The arrows are pressed during the pause, the pick comes in
            // the frame a tap's would.
            const int arrows = back ? 0 : g.FocusOn(target);
            EXPECT_GE(arrows, 0) << "touch " << touch << " cannot be reached";
            EXPECT_LE(arrows, pause) << "touch " << touch;
            g.h.Step(pause - arrows);
            g.h.PressKey(back ? Key::B : Key::Enter);
            g.h.Step(2);
        } else {
            g.h.Step(pause);
            test_support::PlayBot bot{g.h};
            const Vec2 p = bot.VisiblePoint(Probe(g.board()).childCubeCardobj[target].get());
            EXPECT_GE(p.x, 0.0f);
            g.h.TapAt(p);
        }
        g.h.StepUntil([&] { return !Probe(g.board()).SavePending || GameStatics::FinalFlag != 0; },
                      200);
        pause = Pause(touch + 1);
    }
    g.h.StepSeconds(2.0f);
    out.finalFlag = GameStatics::FinalFlag;
    out.score = GameStatics::Scores;
    return out;
}

TEST(Keyboard, AWholeGameByKeysIsTheSameGameAsByTaps) {
    for (uint64_t seed : {4u, 1u}) {
        const Outcome taps = PlayOut(seed, false);
        const Outcome keys = PlayOut(seed, true);
        ASSERT_NE(taps.finalFlag, 0) << "seed " << seed;
        EXPECT_EQ(keys.picks, taps.picks) << "seed " << seed;
        EXPECT_EQ(keys.finalFlag, taps.finalFlag) << "seed " << seed;
        EXPECT_EQ(keys.score, taps.score) << "seed " << seed;
    }
}

TEST(Keyboard, TheCardFocusAndItsKeys) {
    Game g(4);
    g.Open(0);
    ASSERT_TRUE(g.h.StepUntil([&] { return Probe(g.board()).StartRunFlag; }, 2000));
    g.h.StepSeconds(1.0f);
    auto focusDrawn = [&] {
        for (const auto& d : g.h.engine().gui().draws()) {
            if (d.kind == platform::GuiDraw::Kind::Picture && d.text == "ui/focus") return true;
        }
        return false;
    };
    EXPECT_FALSE(focusDrawn());
    g.Key(Key::Up);
    EXPECT_TRUE(g.play().KeyFocusShown) << "the first arrow shows the focus";
    EXPECT_EQ(g.play().KeyFocusSlot, g.board().FindBackTopCard()) << "it starts on the back pile";
    EXPECT_TRUE(focusDrawn());
    g.Key(Key::Up);
    EXPECT_EQ(Probe(g.board()).childCubeCardStatus[g.play().KeyFocusSlot],
              MakeCube::CardStatusLayout);

    // Down, and Down again at the bottom, turns the back pile.
    const int back = Probe(g.board()).UnderBackCount;
    g.Key(Key::Down);
    EXPECT_EQ(g.play().KeyFocusSlot, g.board().FindBackTopCard());
    g.Key(Key::Down);
    EXPECT_EQ(Probe(g.board()).UnderBackCount, back - 1);
    g.h.StepSeconds(0.6f);
    g.Key(Key::B);
    EXPECT_LE(Probe(g.board()).UnderBackCount, back - 1) << "B turns it too";
    EXPECT_GT(g.play().CheckRayTime, 0.0f) << "under the same lock as a touch";

    // H shows the hint at once, without the 8 s wait.
    g.h.StepSeconds(0.6f);
    g.h.Step();
    EXPECT_GT(Probe(g.board()).ShowHintWaitTime, 1.0f);
    g.Key(Key::H);
    g.h.Step();
    EXPECT_GT(Probe(g.board()).ShowHintOnTime, 0.0f);

    // A touch hides the focus.
    g.h.PointerDown({5, 5});
    g.h.Step();
    EXPECT_FALSE(g.play().KeyFocusShown);
    EXPECT_FALSE(focusDrawn());
}

TEST(Keyboard, MenusLevelSelectAndDialogsTakeArrowsAndEnter) {
    Harness h;
    scenes::RegisterAll(h.engine());
    h.engine().LoadSceneNow("Menu");
    h.Step(2);
    auto key = [&](Key k) {
        h.PressKey(k);
        h.Step();
    };
    auto focused = [&](const char* path) {
        const UiKeyFocus* f = nullptr;
        for (const char* holder : {"MenuDialog", "StatsDialog", "GameScript"}) {
            if (platform::SceneObject* o = h.Find(holder)) {
                if (!f) f = o->GetComponent<UiKeyFocus>();
            }
        }
        return f && f->Focused() == h.Find(path);
    };
    key(Key::Down);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Play"));
    key(Key::Down);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Daily"));
    key(Key::Down);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Help"));
    key(Key::Down);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Stats"));
    key(Key::Down);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Stats")) << "nothing below: it stays";
    key(Key::Enter);  // the statistics page
    h.Step(2);
    ASSERT_EQ(h.engine().sceneName(), "Stats");
    key(Key::Down);
    EXPECT_TRUE(focused("StatsDialog/Panel/PB_Left"));
    key(Key::Right);
    EXPECT_TRUE(focused("StatsDialog/Panel/PB_Right"));
    key(Key::Down);
    EXPECT_TRUE(focused("StatsDialog/PB_Reset"));
    key(Key::Enter);  // the question takes the focus
    key(Key::Right);
    EXPECT_TRUE(focused("ConfirmDialog/PB_Confirm"));
    key(Key::Right);
    EXPECT_TRUE(focused("ConfirmDialog/PB_Cancel"));
    key(Key::Enter);
    EXPECT_FALSE(h.Find("ConfirmDialog")->activeSelf());
    h.PressBack();
    h.Step(3);
    ASSERT_EQ(h.engine().sceneName(), "Menu");
    key(Key::Down);
    key(Key::Down);
    key(Key::Down);
    key(Key::Enter);  // Help
    EXPECT_EQ(h.Find("MenuDialog")->GetComponent<MenuScript>()->MainPage, 4);
    h.StepSeconds(0.8f);
    key(Key::Enter);  // closes the help page, presses nothing
    EXPECT_EQ(h.Find("MenuDialog")->GetComponent<MenuScript>()->MainPage, 0);
    h.Step(2);
    EXPECT_EQ(h.engine().sceneName(), "Menu");
    key(Key::Up);
    key(Key::Up);
    key(Key::Up);
    EXPECT_TRUE(focused("MenuDialog/Canvas/PB_Play"));
    key(Key::Enter);
    h.Step(2);
    ASSERT_EQ(h.engine().sceneName(), "LevelClassic");

    // The first level cell, then Enter starts it.
    ASSERT_TRUE(h.StepUntil([] { return LevelClassicScript::RunStep == 1002; }, 30));
    key(Key::Right);
    EXPECT_TRUE(focused("MenuDialog/Canvas/Cells0"));
    key(Key::Right);
    EXPECT_TRUE(focused("MenuDialog/Canvas/Cells1"));
    key(Key::Left);
    key(Key::Enter);
    h.Step(2);
    ASSERT_EQ(h.engine().sceneName(), "MainGame");

    // The game-over dialog: the focus lands on its first button.
    GameStatics::FinalFlag = 1;
    ASSERT_TRUE(h.StepUntil([&] { return h.Find("GameOverDialog")->ActiveInHierarchy(); }, 300));
    key(Key::Right);
    EXPECT_TRUE(focused("GameOverDialog/PB_Again"));
    key(Key::Right);
    EXPECT_TRUE(focused("GameOverDialog/PB_Exit"));
    key(Key::Enter);
    h.Step(2);
    EXPECT_EQ(h.engine().sceneName(), "LevelClassic");
}

}  // namespace
