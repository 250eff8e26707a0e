// The game screen's decorations: the floating banners, the connector lines,
// the falling game-over text, the explosion and the watcher that fires them
// on the game's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game_screen/draw_line_proc.h"
#include "game_screen/final_proc.h"
#include "game_screen/play_script.h"
#include "game_screen/special_effects_script.h"
#include "game_screen/text_proc.h"
#include "game_screen_fixture.h"
#include "level_select/level_classic_script.h"
#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "scenes/decoration_templates.h"
#include "scenes/main_game_scene.h"
#include "shell/menu_script.h"

using platform::Alive;
using platform::SceneObject;
using platform::Vec3;
using platform::headless::Harness;
using platform::headless::HarnessOptions;

namespace {

// A tenth of a second per frame keeps the banner clock easy to follow.
HarnessOptions TenthSeconds() {
    HarnessOptions o;
    o.frameTime = 0.1f;
    return o;
}

// An empty scene "Deco" with one object carrying the component under test.
template <typename T>
struct Bare {
    explicit Bare(const HarnessOptions& o = {}) : h(o) {
        scenes::RegisterAll(h.engine());
        h.engine().RegisterTemplate("Test/plain",
                                    [](platform::Engine& e) { return e.CreateObject("plain"); });
        h.engine().RegisterScene("Deco", [this](platform::Engine& e) {
            for (int i = 0; i < 4; ++i) {
                platform::LineRenderer& line =
                    e.CreateObject("DrawLine" + std::to_string(i))->AddLine();
                line.startWidth = line.endWidth = 0.0f;
            }
            component = &e.CreateObject("Decorations")->AddComponent<T>();
        });
        h.engine().LoadSceneNow("Deco");
        h.Step();  // starts the component
    }
    int LogCount(const std::string& line) {
        int n = 0;
        for (const std::string& l : h.log().lines()) n += l == line;
        return n;
    }
    Harness h;
    T* component = nullptr;
};

void ExpectNear(const Vec3& got, const Vec3& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

bool SameRotation(const platform::Quat& a, const platform::Quat& b) {
    return std::fabs(glm::dot(a, b)) > 0.9999f;
}

// ---------------------------------------------------------------- TextProc

TEST(NewRecordBanner, WithTheValuesOnConstructionItRestsAtOnce) {
    Bare<TextProc> s;
    s.component->NewRecordObj = "Test/plain";
    s.component->CreateNewRecord("ignored");
    EXPECT_EQ(s.LogCount("Create new record text!\n"), 1);
    s.h.Step();
    ExpectNear(s.component->childNewRecordObj->Position(), {0, 0, -8});
    EXPECT_EQ(s.LogCount("p1!\n"), 1);
}

TEST(NewRecordBanner, ComesDownRestsGoesBackAndIsRemovedOnItsClock) {
    Bare<TextProc> s(TenthSeconds());
    TextProc& t = *s.component;
    t.NewRecordObj = "Test/plain";
    t.NewRecordObjStartPosition = {0, 100, 5};
    t.NewRecordObjEndPosition = {0, 10, 5};
    t.NewRecordObjSpeed = {0, -120};
    s.h.Step(5);
    EXPECT_EQ(t.NewRecordCurrentTime, 0.0f) << "the clock waits for a banner";
    t.CreateNewRecord("");
    SceneObject* banner = t.childNewRecordObj.get();
    ASSERT_NE(banner, nullptr);
    s.h.Step();
    EXPECT_NEAR(banner->Position().y, 88.0f, 1e-3f);
    s.h.Step(7);  // 0.8 s: the last step took it below its end height
    EXPECT_NEAR(banner->Position().y, 4.0f, 1e-3f);
    s.h.Step();  // no longer above it: placed at the end
    ExpectNear(banner->Position(), {0, 10, 5});
    s.h.Step(21);  // 3.0 s: rested since 1 s
    ExpectNear(banner->Position(), {0, 10, 5});
    EXPECT_EQ(s.LogCount("p2!\n"), 0);
    s.h.Step(10);  // 4.0 s: going back the way it came
    EXPECT_NEAR(banner->Position().y, 10.0f + 10 * 12.0f, 0.5f);
    EXPECT_GE(s.LogCount("p2!\n"), 9);
    s.h.Step(16);  // past 5.5 s
    EXPECT_FALSE(Alive(banner));
    EXPECT_EQ(s.LogCount("p3!\n"), 1);

    // The clock is never reset: a later banner goes in its first frame.
    const float clock = t.NewRecordCurrentTime;
    t.CreateNewRecord("");
    SceneObject* late = t.childNewRecordObj.get();
    s.h.Step();
    EXPECT_FALSE(Alive(late));
    EXPECT_EQ(s.LogCount("p3!\n"), 2);
    EXPECT_NEAR(t.NewRecordCurrentTime, clock + 0.1f, 1e-4f);
}

TEST(NewRecordBanner, ASecondBannerTakesOverTheClockWhereItStands) {
    Bare<TextProc> s(TenthSeconds());
    TextProc& t = *s.component;
    t.NewRecordObj = "Test/plain";
    t.NewRecordObjStartPosition = {0, 100, 0};
    t.NewRecordObjEndPosition = {0, 10, 0};
    t.NewRecordObjSpeed = {0, -120};
    t.CreateNewRecord("");
    SceneObject* first = t.childNewRecordObj.get();
    s.h.Step(20);  // 2 s
    t.CreateNewRecord("");
    SceneObject* second = t.childNewRecordObj.get();
    s.h.Step(5);  // 2.5 s: the resting phase, so the newcomer does not move
    EXPECT_TRUE(Alive(first)) << "forgotten, not removed";
    ExpectNear(first->Position(), {0, 10, 0});
    ExpectNear(second->Position(), {0, 100, 0});
}

TEST(NewRecordBanner, AboveItsEndWithARisingSpeedItKeepsRisingDuringTheFirstSecond) {
    Bare<TextProc> s(TenthSeconds());
    TextProc& t = *s.component;
    t.NewRecordObj = "Test/plain";
    t.NewRecordObjStartPosition = {0, 20, 0};
    t.NewRecordObjEndPosition = {0, 10, 0};
    t.NewRecordObjSpeed = {0, 10};
    t.CreateNewRecord("");
    s.h.Step(9);  // 0.9 s
    EXPECT_NEAR(t.childNewRecordObj->Position().y, 29.0f, 1e-3f);
    s.h.Step(5);  // resting: no further
    EXPECT_NEAR(t.childNewRecordObj->Position().y, 29.0f, 1e-3f);
}

TEST(GameOverBanner, MovesUntilItIsNoHigherThanItsEndAndStaysUntilRemoved) {
    Bare<TextProc> s(TenthSeconds());
    TextProc& t = *s.component;
    t.DestroyGameOver("");  // none yet: nothing happens
    t.GemaOverObj = "Test/plain";
    t.GemaOverObjStartPosition = {0, 50, 0};
    t.GemaOverObjEndPosition = {0, 20, 0};
    t.GemaOverObjSpeed = {5, -100};
    t.CreateGameOver("");
    EXPECT_EQ(s.LogCount("Create game over!\n"), 1);
    SceneObject* banner = t.childGemaOverObj.get();
    s.h.Step();
    ExpectNear(banner->Position(), {0.5f, 40, 0});
    s.h.Step(3);  // 40, 30, 20 (not above 20: placed at the end)
    ExpectNear(banner->Position(), {0, 20, 0});
    s.h.Step(50);
    ExpectNear(banner->Position(), {0, 20, 0});

    t.CreateGameOver("");
    SceneObject* second = t.childGemaOverObj.get();
    t.DestroyGameOver("");
    s.h.Step();
    EXPECT_TRUE(Alive(banner)) << "the first was only forgotten";
    EXPECT_FALSE(Alive(second));
}

// ---------------------------------------------------------------- DrawLineProc

struct Lines : Bare<DrawLineProc> {
    platform::LineRenderer& line(int i) { return *h.Find("DrawLine" + std::to_string(i))->line(); }
    void Place() {
        component->SetLine0({0, 0, 0});
        component->SetLine1({10, 0, 0});
        component->SetLine2({10, 0, 10});
        component->SetLine3({0, 0, 10});
    }
};

TEST(ConnectorLines, StartYellowWithTwoPointsAndShowTheirSegmentsWhileTheyThin) {
    Lines s;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.line(i).points.size(), 2u);
        EXPECT_EQ(s.line(i).color, platform::Color(1.0f, 0.92f, 0.016f, 1.0f));
    }
    s.Place();
    s.component->StartLine(10.0f);
    s.h.Step();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.line(i).startWidth, 0.058f, 1e-6f) << i;
    ExpectNear(s.line(0).points[0], {0, 0, 0});
    ExpectNear(s.line(0).points[1], {10, 0, 0});
    ExpectNear(s.line(1).points[1], {10, 0, 10});
    ExpectNear(s.line(2).points[1], {0, 0, 10});
    ExpectNear(s.line(3).points[1], {0, 0, 0});  // line 3 keeps its points

    s.h.Step(28);  // 29 frames: 0.06 thinned to its last step
    const float thinnest = s.line(0).startWidth;
    EXPECT_NEAR(thinnest, 0.002f, 1e-6f);
    s.h.Step(30);
    EXPECT_EQ(s.line(0).startWidth, thinnest) << "0.002 no longer shrinks";
    EXPECT_EQ(s.line(3).endWidth, thinnest);
}

TEST(ConnectorLines, CollapseToTheRestPointWhenTheTimeIsUp) {
    Lines s;
    s.Place();
    s.component->StartLine(0.1f);
    s.h.StepSeconds(0.2f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.line(i).startWidth, 0.0f);
        EXPECT_EQ(s.line(i).endWidth, 0.0f);
        ExpectNear(s.line(i).points[0], {0, 0, 0});
        ExpectNear(s.line(i).points[1], {0, 0, 0});
    }
}

TEST(ConnectorLines, AZeroOrNegativeTimeStopsTheRoutineWhereItStands) {
    for (float stop : {0.0f, -1.0f}) {
        Lines s;
        s.Place();
        s.component->StartLine(5.0f);
        s.h.Step(3);
        const platform::LineRenderer before = s.line(1);
        s.component->StartLine(stop);
        s.h.Step(10);
        EXPECT_EQ(s.line(1).startWidth, before.startWidth) << stop;
        ExpectNear(s.line(1).points[1], before.points[1]);

        Lines hidden;
        hidden.component->StartLine(stop);
        hidden.h.Step(10);
        EXPECT_EQ(hidden.line(0).startWidth, 0.0f) << "hidden lines stay hidden";
    }
}

// ---------------------------------------------------------------- FinalProc and the explosion

struct Finale : Bare<FinalProc> {
    Finale() {
        SceneObject* o = h.Find("Decorations");
        effects = &o->AddComponent<SpecialEffectsScript>();
        effects->fireEffect = "Particle/MyExplosion";
        h.Step();
    }
    SpecialEffectsScript* effects = nullptr;
};

TEST(FallingGameOverText, FallsHalfTransparentFromHeightSevenAndRestsAtZero) {
    Finale s;
    s.component->CreateGameOver("");
    SceneObject* text = s.component->fallingText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), "text_gameover(Clone)");
    ExpectNear(text->Position(), {0, 7, -4.9f});
    EXPECT_TRUE(SameRotation(text->Rotation(), platform::Quat(1, 0, 0, 0)))
        << "before any CreateFinalTime the all-zero rotation counts as none";
    const platform::MeshRenderer* r = text->Child(0)->renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materials[0].color, platform::Color(1, 1, 1, 0.5f));
    s.h.Step(21);  // 0.35 s at 10 units per second
    EXPECT_NEAR(text->Position().y, 3.5f, 1e-2f);
    s.h.StepSeconds(1.0f);
    ExpectNear(text->Position(), {0, 0, -4.9f});
}

TEST(FallingGameOverText, AfterTheFinalTimeTheExplosionFiresAndTheNextTextIsTurned) {
    Finale s;
    s.component->CreateFinalTime("");
    s.h.Step();
    SceneObject* fire = s.h.Find("MyExplosion(Clone)");
    ASSERT_NE(fire, nullptr);
    ExpectNear(fire->Position(), {0, 0, 0.5f});
    EXPECT_EQ(fire->particles()->sortingLayer, SpecialEffectsScript::SortingLayer("Galaxy"));
    EXPECT_GT(fire->particles()->sortingLayer, SpecialEffectsScript::SortingLayer("Default"));
    EXPECT_EQ(fire->particles()->sortingOrder, -50);
    s.h.StepSeconds(fire->particles()->lifetime);
    EXPECT_FALSE(Alive(fire)) << "removed after the particle lifetime";

    s.component->CreateGameOver("");
    EXPECT_TRUE(SameRotation(s.component->fallingText()->Rotation(),
                             platform::QuatFromEuler({-90, 180, 0})));
}

TEST(FallingGameOverText, WithoutAnExplosionHolderTheFinalTimeFiresNothing) {
    Bare<FinalProc> s;
    s.component->CreateFinalTime("");
    s.h.Step();
    EXPECT_EQ(s.h.Find("MyExplosion(Clone)"), nullptr);
}

TEST(ExplosionHolder, ASecondLiveHolderIsReportedButAHolderOfAnEarlierSceneIsNot) {
    Finale s;
    s.h.Find("Decorations")->AddComponent<SpecialEffectsScript>();
    EXPECT_EQ(s.LogCount("Multiple instances of SpecialEffectsHelper!"), 1);

    s.h.engine().LoadSceneNow("Deco");  // the old holders are gone with their scene
    s.h.Find("Decorations")->AddComponent<SpecialEffectsScript>().fireEffect =
        "Particle/MyExplosion";
    EXPECT_EQ(s.LogCount("Multiple instances of SpecialEffectsHelper!"), 1);
    ASSERT_NE(SpecialEffectsScript::LiveInstance(), nullptr);
    SpecialEffectsScript::LiveInstance()->Explosion({1, 2, 3});
    s.h.Step();
    EXPECT_NE(s.h.Find("MyExplosion(Clone)"), nullptr);
}

// ---------------------------------------------------------------- the game's results

struct GameEvents {
    GameEvents() {
        scenes::RegisterAll(h.engine());
        h.engine().RegisterScene("Game",
                                 [](platform::Engine& e) { scenes::AddGameDecorations(e); });
        MenuScript::SelLevel = 4;
        LevelClassicScript::RecordScore[4] = 300;
    }
    void Open() {
        h.engine().LoadSceneNow("Game");
        h.Step();
    }
    // The board reports a result; the game screen writes the best score later.
    void Report(int flag) {
        PlayScript::FinalFlag = flag;
        h.Step();
    }
    int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : h.log().lines()) n += l == line;
        return n;
    }
    Harness h;
};

TEST(GameEvents, ALostGameDropsTheFallingText) {
    GameEvents g;
    g.Open();
    g.Report(1);
    ASSERT_NE(g.h.Find("text_gameover(Clone)"), nullptr);
    g.h.StepSeconds(1.0f);
    EXPECT_NEAR(g.h.Find("text_gameover(Clone)")->Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(g.h.Find("MyExplosion(Clone)"), nullptr);
    EXPECT_EQ(g.Count("Create new record text!\n"), 0);
}

TEST(GameEvents, AWinFiresTheExplosionAndANewBestScoreFloatsTheBanner) {
    struct Case {
        const char* what;
        int newBest;  // RecordScore after the records are written
        bool banner;
    } cases[] = {
        {"a new best score", 450, true},
        {"no better than before", 300, false},
    };
    for (const Case& c : cases) {
        GameEvents g;
        g.Open();
        g.Report(2);
        EXPECT_NE(g.h.Find("MyExplosion(Clone)"), nullptr) << c.what;
        EXPECT_EQ(g.h.Find("text_gameover(Clone)"), nullptr) << c.what;
        g.h.StepSeconds(1.0f);
        LevelClassicScript::RecordScore[4] = c.newBest;
        g.h.Step(3);
        EXPECT_EQ(g.Count("Create new record text!\n"), c.banner ? 1 : 0) << c.what;
        EXPECT_EQ(g.h.Find("text_newrecord(Clone)") != nullptr, c.banner) << c.what;
    }
}

TEST(GameEvents, AResultLeftFromThePreviousGameIsNotTakenForANewOne) {
    GameEvents g;
    PlayScript::FinalFlag = 2;  // the last game was won; "play again" reloads the screen
    g.Open();
    g.h.Step(5);
    EXPECT_EQ(g.h.Find("MyExplosion(Clone)"), nullptr);
    g.Report(0);  // the new deal
    g.Report(1);
    EXPECT_NE(g.h.Find("text_gameover(Clone)"), nullptr);
}

// With the real game screen around a stand-in board: the screen writes the
// records of a win about a second after the board's report.
TEST(GameEvents, OnTheGameScreenOnlyABetterWinFloatsTheBanner) {
    struct Case {
        const char* what;
        int storedBest, score;
        bool banner;
    } cases[] = {
        {"first win of the level", 0, 200, true},
        {"better than the best", 150, 200, true},
        {"below the best", 500, 200, false},
    };
    for (const Case& c : cases) {
        Harness h;
        scenes::RegisterAll(h.engine());
        h.engine().RegisterScene("Game", [](platform::Engine& e) {
            scenes::BuildGameScreen(e);
            e.Find("Scripts")->AddComponent<game_screen_test::FakeBoard>();
            scenes::AddGameDecorations(e);
        });
        h.prefs().SetInt("RecordScore1_0", c.storedBest);
        MenuScript::SelLevel = 0;
        LevelClassicScript::ReadRecordFrom(h.engine());
        h.engine().LoadSceneNow("Game");
        h.Step(5);
        PlayScript::Scores = c.score;
        PlayScript::FinalFlag = 2;
        h.Step();
        EXPECT_NE(h.Find("MyExplosion(Clone)"), nullptr) << c.what;
        h.StepSeconds(1.5f);
        EXPECT_EQ(h.prefs().GetInt("RecordScore1_0"), std::max(c.storedBest, c.score)) << c.what;
        EXPECT_EQ(h.Find("text_newrecord(Clone)") != nullptr, c.banner) << c.what;
        EXPECT_EQ(h.Find("text_gameover(Clone)"), nullptr) << c.what;
    }
}

}  // namespace
