// The game screen with the real board: what the camera shows of every layout,
// and whole games played by touches through the screen's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game_screen/banner_fit.h"
#include "game_screen_fixture.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/frame_clock.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"

namespace game_screen_test {
namespace {

using platform::Vec2;

constexpr const char* kCamera = "Main Camera";

// Where the combo pop-ups start, 150 above the table at row 10: the combo
// pictures (160 x 64) over columns 4 and 7, the perfect one (200 x 80) over 7.
struct PopUp {
    int column;
    float halfX, halfZ;
};
constexpr PopUp kPopUps[] = {{4, 80.0f, 32.0f}, {7, 100.0f, 40.0f}};

// The real "MainGame" on a store on disk.
struct Game {
    explicit Game(const HarnessOptions& options, int level = 0) : h(options) {
        scenes::RegisterAll(h.engine());
        if (!h.engine().HasScene("LevelClassic")) {
            h.engine().RegisterScene("LevelClassic", [](platform::Engine&) {});
        }
        Open(level);
    }
    void Open(int level) {
        MenuScript::SelLevel = level;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
        board = h.Find("Scripts")->GetComponent<MakeCube>();
        play = h.Find("GameScript")->GetComponent<PlayScript>();
    }
    std::string Text(const std::string& path) { return h.Find(path)->text()->text; }
    bool Shown(const std::string& path) { return h.Find(path)->ActiveInHierarchy(); }

    // Plays until the board reports, checking the panel after every touch.
    bool PlayOut() {
        test_support::PlayBot bot{h, kCamera};
        return bot.PlayOut([this] {
            EXPECT_EQ(Text("ScoreDialog/Tt_Level"), "1");
            EXPECT_EQ(Text("ScoreDialog/Tt_Score"), std::to_string(PlayScript::Scores));
            if (play->RunStep == PlayScript::kStepPlaying) {
                EXPECT_EQ(Text("ScoreDialog/Tt_Best"), "");
                EXPECT_EQ(Text("ScoreDialog/Tt_Wins"), "");
            }
        });
    }

    Harness h;
    MakeCube* board = nullptr;
    PlayScript* play = nullptr;
};

// Every layout with both piles, the pop-ups' start and the celebration lies on
// screen below the score panel, from 9:16 to 3:4.
TEST(GameScreenPlay, CameraShowsEveryLayoutBelowThePanel) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {720, 1280}, {1440, 1920}, {1536, 2048}};
    for (const auto& size : screens) {
        HarnessOptions o;
        o.width = size.width;
        o.height = size.height;
        Game g(o);
        const float top = g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/Panel")).y;
        const float w = static_cast<float>(size.width);
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        auto expectInView = [&](Vec3 centre, float halfX, float halfZ, const std::string& what) {
            for (float sx : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f}) {
                    const Vec2 p =
                        g.h.ScreenPointOf(centre + Vec3(sx * halfX, 0.0f, sz * halfZ), kCamera);
                    EXPECT_TRUE(p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= top)
                        << screen << " " << what << " corner at " << p.x << ", " << p.y;
                }
            }
        };
        for (int level = 0; level < 180; ++level) {
            if (level > 0) g.Open(level);
            const MakeCube& b = *g.board;
            const std::string at = "level " + std::to_string(level);
            // 36 x 50 cards scaled by 1.15: where each comes to rest after the deal.
            for (int s = 0; s < 52; ++s) {
                expectInView(Probe(b).childCubeCardNewPos[s], 20.7f, 28.75f,
                             at + " slot " + std::to_string(s));
            }
            expectInView({b.OpenPilePlace().x, 0.0f, b.OpenPilePlace().y}, 20.7f, 28.75f,
                         at + " open pile");
            for (const PopUp& p : kPopUps) {
                expectInView({b.CaleLocPointX1(p.column), 150.0f, b.CaleLocPointY1(10)}, p.halfX,
                             p.halfZ, at + " pop-up");
            }
            if (HasFailure()) return;
        }
        expectInView({0.0f, 150.0f, 90.0f}, 0.0f, 0.0f, "celebration");
    }
}

// In a landscape window the panel is a column at the left, fully on screen,
// and every layout with both piles and the pop-ups' start lies right of it,
// filling most of the height: the cards are not shrunk to the portrait's view.
TEST(GameScreenPlay, LandscapeWindowFitsBoardBesideThePanel) {
    const struct {
        int width, height;
    } screens[] = {{1920, 1080}, {2532, 1170}, {844, 390}, {1280, 1024}, {2560, 1080}};
    for (const auto& size : screens) {
        HarnessOptions o;
        o.width = size.width;
        o.height = size.height;
        Game g(o);
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        const platform::Vec4 panel = g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/Panel"));
        EXPECT_TRUE(panel.x >= 0.0f && panel.y >= 0.0f && panel.x + panel.z <= w &&
                    panel.y + panel.w <= h)
            << screen << " panel " << panel.x << " " << panel.y << " " << panel.z << " " << panel.w;
        for (const char* part : {"ScoreDialog/PB_Exit", "ScoreDialog/PB_SoundOn",
                                 "ScoreDialog/Tt_Wins", "FinalDialog/Panel", "GameOverDialog/Panel",
                                 "GameOverDialog/Title", "GameOverDialog/PB_Exit"}) {
            const platform::Vec4 r = g.h.engine().UiScreenRect(*g.h.Find(part));
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.z <= w && r.y + r.w <= h)
                << screen << " " << part;
        }
        // Above each result dialog a room for its banner, a tenth of the height at least.
        for (const char* dialog : {"FinalDialog/Panel", "GameOverDialog/Panel"}) {
            const platform::Vec4 r = g.h.engine().UiScreenRect(*g.h.Find(dialog));
            EXPECT_GE(h - (r.y + r.w), 0.1f * h) << screen << " " << dialog;
        }
        const float left = panel.x + panel.z;
        float low = h, high = 0.0f, leftmost = w, right = 0.0f;
        auto expectInView = [&](Vec3 centre, float halfX, float halfZ, const std::string& what) {
            for (float sx : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f}) {
                    const Vec2 p =
                        g.h.ScreenPointOf(centre + Vec3(sx * halfX, 0.0f, sz * halfZ), kCamera);
                    low = std::min(low, p.y);
                    high = std::max(high, p.y);
                    leftmost = std::min(leftmost, p.x);
                    right = std::max(right, p.x);
                    EXPECT_TRUE(p.x >= left && p.x <= w && p.y >= 0.0f && p.y <= h)
                        << screen << " " << what << " corner at " << p.x << ", " << p.y;
                }
            }
        };
        for (int level = 0; level < 180; level += 7) {
            if (level > 0) g.Open(level);
            const MakeCube& b = *g.board;
            const std::string at = "level " + std::to_string(level);
            for (int s = 0; s < 52; ++s) {
                expectInView(Probe(b).childCubeCardNewPos[s], 20.7f, 28.75f,
                             at + " slot " + std::to_string(s));
            }
            expectInView({b.OpenPilePlace().x, 0.0f, b.OpenPilePlace().y}, 20.7f, 28.75f,
                         at + " open pile");
            for (const PopUp& p : kPopUps) {
                expectInView({b.CaleLocPointX1(p.column), 150.0f, b.CaleLocPointY1(10)}, p.halfX,
                             p.halfZ, at + " pop-up");
            }
            if (HasFailure()) return;
        }
        // The piles lie beside the layout, so the board fills the room's
        // height, or its width in a window near square.
        EXPECT_TRUE(high - low > 0.85f * h || right - leftmost > 0.85f * (w - left))
            << screen << ": the board fills the room, " << high - low << " x " << right - leftmost;
    }
}

// The board takes the room the panel leaves: cards at least this wide on
// screen. Before, the piles lay below the layout in every shape and the
// portrait view was the same for every phone: a card was 72 px wide at
// 720 x 1280, 36 at 360 x 640, 108 at 1080 x 1920, 143 on a 390 x 844 phone
// held upright (pixel ratio 3), and in landscape 88 at 1920 x 1080 and 95 on
// that phone held sideways; landscape is now at least half as wide again.
TEST(GameScreenPlay, CardsFillTheRoomThePanelLeaves) {
    const struct {
        int width, height;
        float card;  // least card width, pixels
    } screens[] = {{720, 1280, 95.0f},   {360, 640, 47.0f},    {1080, 1920, 142.0f},
                   {1170, 2532, 160.0f}, {1920, 1080, 132.2f}, {2532, 1170, 143.1f}};
    for (const auto& size : screens) {
        HarnessOptions o;
        o.width = size.width;
        o.height = size.height;
        Game g(o);
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        const Vec3 c = Probe(g.board).childCubeCardNewPos[0];
        const float x0 = g.h.ScreenPointOf(c - Vec3(20.7f, 0.0f, 0.0f), kCamera).x;
        const float x1 = g.h.ScreenPointOf(c + Vec3(20.7f, 0.0f, 0.0f), kCamera).x;
        EXPECT_GE(x1 - x0, size.card) << screen;
        // The piles' lowest edge near the window's foot: no band of bare felt.
        const Vec2 pile = g.board->BackPilePlace();
        const float foot = g.h.ScreenPointOf({pile.x, 0.0f, pile.y - 28.75f}, kCamera).y;
        if (size.height > size.width) {
            EXPECT_LT(foot, 0.06f * static_cast<float>(size.height)) << screen;
        }
    }
}

// Turning the window: landscape and back puts panel and camera exactly where
// the portrait scene had them.
TEST(GameScreenPlay, TurningTheWindowBackRestoresThePortraitScreen) {
    HarnessOptions o;
    o.width = 720;
    o.height = 1280;
    Game g(o);
    const SceneObject& cam = *g.h.Find(kCamera);
    const Vec3 camera = cam.Position();
    const float view = cam.camera()->fieldOfView;
    const MakeCube& b = *g.board;
    const Vec2 back = b.BackPilePlace(), open = b.OpenPilePlace();
    EXPECT_FALSE(b.PilesBeside);
    EXPECT_EQ(camera.y, scenes::kBoardCameraHeight);
    const platform::Vec4 exit = g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/PB_Exit"));
    g.h.device().width = 1280;
    g.h.device().height = 720;
    g.h.Step(2);
    EXPECT_NE(cam.Position(), camera);
    EXPECT_TRUE(b.PilesBeside);
    EXPECT_GT(b.BackPilePlace().x, b.CaleLocPointX1(Probe(b).DefMaxX - 1)) << "right of the layout";
    g.h.device().width = 720;
    g.h.device().height = 1280;
    g.h.Step(2);
    EXPECT_EQ(cam.Position(), camera);
    EXPECT_EQ(cam.camera()->fieldOfView, view);
    EXPECT_EQ(b.BackPilePlace(), back);
    EXPECT_EQ(b.OpenPilePlace(), open);
    EXPECT_EQ(g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/PB_Exit")), exit);
}

TEST(GameScreenPlay, LevelZeroWonByTouches) {
    StoreDir dir;
    const std::string file = dir.File("store.db");
    HarnessOptions o = OnStore(file);
    o.seed = 4;  // a deal the bot wins
    int score = 0;
    {
        Game g(o);
        ASSERT_TRUE(g.PlayOut());
        ASSERT_EQ(PlayScript::FinalFlag, 2) << "this seed should be won by the bot";
        score = PlayScript::Scores;
        ASSERT_GT(score, 0);

        // About a second after the board's report the final dialog shows.
        const int64_t reported = g.h.engine().frameCount();
        ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("FinalDialog"); }, 200));
        const double waited = static_cast<double>(g.h.engine().frameCount() - reported) / 60.0;
        EXPECT_GT(waited, 0.9);
        EXPECT_LT(waited, 1.2);
        EXPECT_FALSE(g.Shown("GameOverDialog"));
        EXPECT_EQ(g.Text("FinalDialog/TextComplete"), std::to_string(score));
        EXPECT_EQ(g.Text("ScoreDialog/Tt_Score"), std::to_string(score));
        EXPECT_EQ(g.Text("ScoreDialog/Tt_Best"), std::to_string(score));
        EXPECT_EQ(g.Text("ScoreDialog/Tt_Wins"), "1");
        const SceneObject* flowers = g.h.Find("MyParticlesOneTimeFlowerD2(Clone)");
        ASSERT_NE(flowers, nullptr);
        EXPECT_EQ(flowers->particles()->effect, "flowers");
        EXPECT_EQ(flowers->Position(), Vec3(0.0f, 150.0f, 90.0f));

        // The records are written when the last card is played, before the
        // board reports the win; the dialog follows.
        const auto& log = g.h.log();
        const std::string write = "WriteRecord  = " + std::to_string(score) + " 0 0";
        const int first = log.IndexOf(write);
        const int second = log.IndexOf(write, first + 1);
        const int final = log.IndexOf("Game Final", second);
        const int finish = log.IndexOf("Finish", final);
        EXPECT_GE(first, 0);
        EXPECT_GT(second, first);
        EXPECT_GT(final, second);
        EXPECT_GT(finish, final);

        // On to the next level: the screen starts again on level 2.
        g.h.TapUi(*g.h.Find("FinalDialog/PB_Next"));
        g.h.Step(3);
        EXPECT_EQ(g.h.engine().sceneName(), "MainGame");
        EXPECT_EQ(g.Text("ScoreDialog/Tt_Level"), "2");
        EXPECT_FALSE(g.Shown("FinalDialog"));
    }
    // What the store holds after the program has ended.
    Harness after(OnStore(file));
    EXPECT_EQ(after.prefs().GetInt("RecordRunMax1"), 1);
    EXPECT_EQ(after.prefs().GetInt("RecordWins1_0"), 1);
    EXPECT_EQ(after.prefs().GetInt("RecordScore1_0"), score);
    EXPECT_EQ(after.prefs().GetInt("SelLevel"), 1);
    EXPECT_FALSE(after.prefs().HasKey("SelSound"));
}

TEST(GameScreenPlay, LostGameShowsGameOverAndKeepsTheStore) {
    StoreDir dir;
    HarnessOptions o = OnStore(dir.File("store.db"));
    o.seed = 1;  // a deal the bot loses
    Game g(o);
    ASSERT_TRUE(g.PlayOut());
    ASSERT_EQ(PlayScript::FinalFlag, 1);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("GameOverDialog"); }, 200));
    EXPECT_FALSE(g.Shown("FinalDialog"));
    g.h.StepSeconds(1.0f);
    for (const char* key : {"RecordRunMax1", "RecordWins1_0", "RecordScore1_0", "SelLevel"}) {
        EXPECT_FALSE(g.h.prefs().HasKey(key)) << key;
    }
    EXPECT_EQ(g.h.log().IndexOf("Game Final"), -1);
    // The dialog tells the score and the layout cards left on the table.
    int left = 0;
    for (int s = 0; s < MakeCube::kCardSlots; ++s) {
        if (Probe(g.board).childCubeCardStatus[s] == MakeCube::CardStatusLayout) ++left;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(g.Text("GameOverDialog/TextScore"), std::to_string(PlayScript::Scores));
    EXPECT_EQ(g.Text("GameOverDialog/TextCardsLeft"), std::to_string(left));
    // The GAME OVER banner lies above the dialog, clear of its title, and inside the window.
    const SceneObject* fallen = g.h.Find("text_gameover(Clone)");
    ASSERT_NE(fallen, nullptr);
    const platform::Vec4 dialog = g.h.engine().UiScreenRect(*g.h.Find("GameOverDialog/Panel"));
    const BannerFit::Box box = BannerFit::DrawnBox(g.h.engine(), *g.h.Find(kCamera), *fallen);
    EXPECT_GT(box.y0, dialog.y + dialog.w);
    EXPECT_GE(box.x0, 0.0f);
    EXPECT_LE(box.x1, g.h.engine().ScreenWidth());
    EXPECT_LE(box.y1, g.h.engine().ScreenHeight());
    // Once it has landed the dialog is still: nothing marks the scene changed,
    // and the window sleeps.
    g.h.StepSeconds(3.0f);
    const uint64_t still = g.h.engine().revision();
    g.h.StepSeconds(1.0f);
    EXPECT_EQ(g.h.engine().revision(), still);
}

// A touch player asks for the hint as H does: the panel's hint button shows
// the outline at once, over the first playable card or the back pile; once
// the game is over it does nothing.
TEST(GameScreenPlay, TheHintButtonShowsTheHintAtOnce) {
    HarnessOptions o;
    o.seed = 4;
    Game g(o);
    MakeCube& b = *g.board;
    while (!Probe(b).StartRunFlag) g.h.Step();
    g.h.StepSeconds(12.0f);  // the first hint has blinked and gone
    g.h.StepSeconds(2.0f);
    ASSERT_LE(Probe(b).ShowHintOnTime, 0.0f) << "no hint without a move or a request";
    g.h.TapUi(*g.h.Find("ScoreDialog/PB_Hint"));
    g.h.StepSeconds(0.5f);
    EXPECT_GT(Probe(b).ShowHintOnTime, 0.0f) << "blinking";
    PlayScript::FinalFlag = 1;
    Probe(b).ShowHintWaitTime = 8.0f;
    g.h.TapUi(*g.h.Find("ScoreDialog/PB_Hint"));
    EXPECT_GT(Probe(b).ShowHintWaitTime, 7.0f) << "no hint after the game";
}

// The panel warns from two turns before a loss on, and the lost dialog says
// why the game ended, in the player's language.
TEST(GameScreenPlay, TheTurnsLeftAreToldAndTheLossExplained) {
    const struct {
        const char* language;
        int pile, barren;  // cards in the back pile, turns in a row without a play
        const char* note;
        const char* reason;
    } cases[] = {
        {"English", 6, 6, "", "No play in 6 turns"},
        {"English", 6, 7, "2 turns left", "No play in 7 turns"},
        {"English", 6, 8, "1 turn left", "No play in 8 turns"},
        {"English", 0, 1, "", "No cards left"},
        {"ChineseSimplified", 6, 7, "\u8fd8\u5269 2 \u6b21\u7ffb\u724c",
         "\u8fde\u7eed 7 \u6b21\u7ffb\u724c\u65e0\u724c\u53ef\u51fa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.barren));
        HarnessOptions o;
        o.language = c.language;
        Game g(o);
        MakeCube& b = *g.board;
        while (!Probe(b).StartRunFlag) g.h.Step();
        g.h.StepSeconds(0.5f);
        Probe(b).MatchHintVal = -1;
        Probe(b).UnderBackCount = Probe(b).CheckNotPairOpenMax = c.pile;
        Probe(b).CheckNotPairOpenCount = c.barren;
        g.h.Step(2);
        EXPECT_EQ(g.Text("ScoreDialog/Tt_TurnsLeft"), c.pile > 0 ? c.note : "");
        Probe(b).RunStep = 10000;
        g.h.StepSeconds(3.0f);
        ASSERT_TRUE(g.Shown("GameOverDialog"));
        EXPECT_EQ(g.Text("GameOverDialog/TextReason"), c.reason);
        EXPECT_EQ(g.Text("ScoreDialog/Tt_TurnsLeft"), "") << "no warning once the game is over";
    }
}

// The first game of all teaches itself: a line above the back pile, then,
// once a turned card can be played, above that card; the first play ends the
// lesson, which is stored and never shown again, not even after a restart.
TEST(GameScreenPlay, TheFirstGameTeachesItselfOnce) {
    StoreDir dir;
    const std::string file = dir.File("store.db");
    HarnessOptions o = OnStore(file);
    o.seed = 4;
    auto lineOver = [](Game& g, const SceneObject* card) {
        const platform::Vec4 r = g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/Coach"));
        const Vec2 p = g.h.ScreenPointOf(card->Position(), kCamera);
        return p.x >= r.x && p.x <= r.x + r.z && p.y < r.y && p.y > r.y - 2.0f * r.w;
    };
    {
        Game g(o);
        MakeCube& b = *g.board;
        test_support::PlayBot bot{g.h, kCamera};
        while (!Probe(b).StartRunFlag) g.h.Step();
        g.h.Step(2);
        ASSERT_TRUE(g.Shown("ScoreDialog/Coach"));
        EXPECT_EQ(g.Text("ScoreDialog/Coach/Text"), "Tap the pile to turn a card");
        EXPECT_TRUE(lineOver(g, Probe(b).childCubeCardobj[b.FindBackTopCard()].get()))
            << "just above the pile";
        // Turn until a card can be played.
        for (int i = 0; i < 30 && Probe(b).MatchHintVal < 0; ++i) {
            g.h.TapAt(bot.VisiblePoint(Probe(b).childCubeCardobj[b.FindBackTopCard()].get()));
            g.h.StepSeconds(0.6f);
        }
        ASSERT_GE(Probe(b).MatchHintVal, 0);
        g.h.Step(2);
        EXPECT_EQ(g.Text("ScoreDialog/Coach/Text"), "Play a card one higher or lower");
        int target = -1;
        for (int s = 0; s < 52; ++s) {
            if (Probe(b).childCubeCardStatus[s] == MakeCube::CardStatusLayout &&
                Probe(b).childCubeCardLoc[s][0] == Probe(b).MatchHintLocX &&
                Probe(b).childCubeCardLoc[s][1] == Probe(b).MatchHintLocY)
                target = s;
        }
        ASSERT_GE(target, 0);
        EXPECT_TRUE(lineOver(g, Probe(b).childCubeCardobj[target].get())) << "just above the card";
        g.h.TapAt(bot.VisiblePoint(Probe(b).childCubeCardobj[target].get()));
        g.h.Step(2);
        EXPECT_FALSE(g.Shown("ScoreDialog/Coach")) << "the first play ends the lesson";
        g.Open(0);
        while (!Probe(g.board).StartRunFlag) g.h.Step();
        g.h.Step(2);
        EXPECT_FALSE(g.Shown("ScoreDialog/Coach")) << "a second game";
    }
    Game again(o);
    while (!Probe(again.board).StartRunFlag) again.h.Step();
    again.h.Step(2);
    EXPECT_FALSE(again.Shown("ScoreDialog/Coach")) << "after a restart";
}

// Sideways the piles lie beside the layout: the first game's line over the
// back pile keeps to their column, on screen, and covers no card of the layout.
TEST(GameScreenPlay, TheCoachLineBesideTheLayoutCoversNoCardOfIt) {
    const struct { int width, height; } screens[] = {{1920, 1080}, {2532, 1170}, {1280, 720}};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        HarnessOptions o;
        o.width = size.width;
        o.height = size.height;
        o.seed = 4;
        Game g(o);
        MakeCube& b = *g.board;
        while (!Probe(b).StartRunFlag) g.h.Step();
        g.h.Step(2);
        ASSERT_TRUE(b.PilesBeside);
        ASSERT_TRUE(g.Shown("ScoreDialog/Coach"));
        // x, y from the bottom left, width, height, in window pixels.
        const platform::Vec4 line = g.h.engine().UiScreenRect(*g.h.Find("ScoreDialog/Coach"));
        EXPECT_GE(line.x, 0.0f);
        EXPECT_LE(line.x + line.z, static_cast<float>(size.width));
        const Vec2 pile =
            g.h.ScreenPointOf(Probe(b).childCubeCardobj[b.FindBackTopCard()]->Position(), kCamera);
        EXPECT_TRUE(pile.x >= line.x && pile.x <= line.x + line.z && pile.y < line.y)
            << "over the pile";
        const Vec2 half = b.CardHalfSize();
        for (int s = 0; s < 52; ++s) {
            if (Probe(b).childCubeCardStatus[s] != MakeCube::CardStatusLayout) continue;
            const Vec3 c = Probe(b).childCubeCardobj[s]->Position();
            const Vec2 lo = g.h.ScreenPointOf(c - Vec3(half.x, 0.0f, half.y), kCamera);
            const Vec2 hi = g.h.ScreenPointOf(c + Vec3(half.x, 0.0f, half.y), kCamera);
            const bool apart =
                std::max(lo.x, hi.x) <= line.x || std::min(lo.x, hi.x) >= line.x + line.z ||
                std::max(lo.y, hi.y) <= line.y || std::min(lo.y, hi.y) >= line.y + line.w;
            EXPECT_TRUE(apart) << "the line covers layout slot " << s;
        }
    }
}

// On a 390 x 844 phone at pixel ratio 3, held either way, every button of
// the panel is at least 44 CSS pixels each way and wholly on screen.
TEST(GameScreenPlay, PanelButtonsAreAThumbWideOnAPhone) {
    for (const Vec2 size : {Vec2(1170, 2532), Vec2(2532, 1170)}) {
        HarnessOptions o;
        o.width = static_cast<int>(size.x);
        o.height = static_cast<int>(size.y);
        Game g(o);
        for (const char* b : {"ScoreDialog/PB_Exit", "ScoreDialog/PB_Hint",
                              "ScoreDialog/PB_SoundOn", "ScoreDialog/PB_SoundOff"}) {
            const platform::Vec4 r = g.h.engine().UiScreenRect(*g.h.Find(b));
            EXPECT_GE(r.z, 44.0f * 3) << size.x << " " << b;
            EXPECT_GE(r.w, 44.0f * 3) << size.x << " " << b;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= size.x && r.y + r.w <= size.y)
                << size.x << " " << b;
        }
    }
}

// Every touch on the board shows what it did, over the cards: a refused card
// gets a shaking outline, a play its points, a needless turn its loss; no
// card moves or turns for it.
TEST(GameScreenPlay, TouchesShowWhatTheyDid) {
    HarnessOptions o;
    o.seed = 4;
    Game g(o);
    test_support::PlayBot bot{g.h, kCamera};
    MakeCube& b = *g.board;
    ASSERT_TRUE(g.h.StepUntil([&] { return Probe(b).StartRunFlag; }, 2000));
    auto texts = [&](const char* name) {
        std::vector<std::string> found;
        for (const SceneObject* r : g.h.engine().roots()) {
            if (r->name() == name && !r->destroyed())
                found.push_back(r->text() ? r->text()->text : "");
        }
        return found;
    };
    auto tap = [&](int slot) {
        const Vec2 p = bot.VisiblePoint(Probe(b).childCubeCardobj[slot].get());
        ASSERT_GE(p.x, 0.0f) << "slot " << slot << " cannot be touched";
        g.h.TapAt(p);
        g.h.Step(2);
    };
    auto find = [&](const std::function<bool(int)>& pick) {
        for (int s = 0; s < 52; ++s) {
            if (pick(s) && bot.VisiblePoint(Probe(b).childCubeCardobj[s].get()).x >= 0.0f) return s;
        }
        return -1;
    };
    tap(b.FindBackTopCard());
    g.h.StepSeconds(0.6f);

    const struct {
        const char* what;
        std::function<bool(int)> pick;
    } refused[] = {
        {"covered",
         [&](int s) {
             return Probe(b).childCubeCardStatus[s] == MakeCube::CardStatusLayout &&
                    !b.CheckOneIsUp(Probe(b).childCubeCardLoc[s][0],
                                    Probe(b).childCubeCardLoc[s][1]);
         }},
        {"not matching",
         [&](int s) {
             return Probe(b).childCubeCardStatus[s] == MakeCube::CardStatusLayout &&
                    b.CheckOneIsUp(Probe(b).childCubeCardLoc[s][0],
                                   Probe(b).childCubeCardLoc[s][1]) &&
                    !bot.Playable(s);
         }},
    };
    for (const auto& c : refused) {
        const int s = find(c.pick);
        ASSERT_GE(s, 0) << c.what;
        Vec3 pos[52], euler[52];
        for (int i = 0; i < 52; ++i) {
            pos[i] = Probe(b).childCubeCardobj[i]->Position();
            euler[i] = Probe(b).childCubeCardobj[i]->Euler();
        }
        const int before = PlayScript::Scores;
        tap(s);
        EXPECT_EQ(texts("Refused(Clone)").size(), 1u) << c.what;
        g.h.StepSeconds(0.1f);
        for (int i = 0; i < 52; ++i) {
            EXPECT_EQ(Probe(b).childCubeCardobj[i]->Position(), pos[i]) << c.what << " slot " << i;
            EXPECT_EQ(Probe(b).childCubeCardobj[i]->Euler(), euler[i]) << c.what << " slot " << i;
        }
        EXPECT_EQ(PlayScript::Scores, before);
        g.h.StepSeconds(0.5f);
        EXPECT_TRUE(texts("Refused(Clone)").empty()) << c.what << ": the outline is gone";
    }

    const int play = find([&](int s) { return bot.Playable(s); });
    ASSERT_GE(play, 0);
    int before = PlayScript::Scores;
    tap(play);
    ASSERT_GT(PlayScript::Scores, before);
    EXPECT_EQ(texts("Points(Clone)"),
              std::vector<std::string>{"+" + std::to_string(PlayScript::Scores - before)});
    g.h.StepSeconds(1.2f);
    EXPECT_TRUE(texts("Points(Clone)").empty());

    // Turning while a card could be played: the loss floats up from the pile.
    const int playable = find([&](int s) { return bot.Playable(s); });
    ASSERT_GE(playable, 0);
    before = PlayScript::Scores;
    tap(b.FindBackTopCard());
    ASSERT_LT(PlayScript::Scores, before);
    EXPECT_EQ(texts("Points(Clone)"),
              std::vector<std::string>{"-" + std::to_string(before - PlayScript::Scores)});
    // ... and the card that could have been played is outlined for a second.
    ASSERT_EQ(texts("Missed(Clone)").size(), 1u);
    const SceneObject* missed = nullptr;
    for (const SceneObject* r : g.h.engine().roots()) {
        if (r->name() == "Missed(Clone)") missed = r;
    }
    const Vec2 at = g.h.ScreenPointOf(missed->Position(), kCamera);
    const Vec2 card = g.h.ScreenPointOf(Probe(b).childCubeCardobj[playable]->Position(), kCamera);
    EXPECT_NEAR(at.x, card.x, 2.0f);
    EXPECT_NEAR(at.y, card.y, 2.0f);
    g.h.StepSeconds(1.1f);
    EXPECT_TRUE(texts("Missed(Clone)").empty());

    // The third play of a combo: the board's combo picture tells its worth,
    // so no points float up beside it.
    g.h.StepSeconds(1.3f);
    for (int i = 0; i < 20 && find([&](int s) { return bot.Playable(s); }) < 0; ++i) {
        tap(b.FindBackTopCard());
        g.h.StepSeconds(0.6f);
    }
    const int third = find([&](int s) { return bot.Playable(s); });
    ASSERT_GE(third, 0);
    Probe(b).CardSeledRepeatCount = 2;
    Probe(b).CardSeledRepeatTime = 1.0f;
    before = PlayScript::Scores;
    tap(third);
    ASSERT_GT(PlayScript::Scores, before);
    EXPECT_EQ(texts("pb_combox3(Clone)").size(), 1u);
    EXPECT_TRUE(texts("Points(Clone)").empty()) << "one pop-up a play";
}

// The real game screen driven as a window's loop drives it, frame time from a
// wall clock that runs in 1/64 s steps (exact in floating point).
struct ClockedGame {
    explicit ClockedGame(const HarnessOptions& o) : h(o) {
        scenes::RegisterAll(h.engine());
        if (!h.engine().HasScene("LevelClassic"))
            h.engine().RegisterScene("LevelClassic", [](platform::Engine&) {});
        clock.nominalStep = 1.0f / 64.0f;
        MenuScript::SelLevel = 0;
        h.engine().LoadSceneNow("MainGame");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            wall += 1.0 / 64.0;
            if (clock.visible()) h.StepWith(clock.Step(wall));
        }
    }
    // What the game's time drives: the engine's clock, the board's countdowns
    // (the deal's delays and moves, the combo window, the hint) and the cards.
    std::vector<float> State() {
        const MakeCube& b = *h.Find("Scripts")->GetComponent<MakeCube>();
        std::vector<float> v = {static_cast<float>(h.engine().time()),
                                Probe(b).RunTime,
                                Probe(b).StartRunWaitTime,
                                Probe(b).BusyTime,
                                Probe(b).ShowHintWaitTime,
                                Probe(b).ShowHintOnTime,
                                Probe(b).ShowHintFlashTime,
                                static_cast<float>(Probe(b).ShowHintTogger)};
        for (int s = 0; s < MakeCube::kCardSlots; ++s) {
            v.push_back(Probe(b).childCubeCardDelayTime[s]);
            v.push_back(Probe(b).childCubeCardMoveTime[s]);
            if (const SceneObject* c = Probe(b).childCubeCardobj[s].get()) {
                for (int k = 0; k < 3; ++k) v.push_back(c->Position()[k]);
            }
        }
        return v;
    }
    Harness h;
    platform::FrameClock clock;
    double wall = 1000.0;
};

TEST(FrameClock, AGameHiddenForTenMinutesGoesOnWhereItStood) {
    struct Case {
        const char* when;
        int framesBefore;  // frames run before the window hides
    } cases[] = {
        {"mid-deal", 20}, {"the deal done, the hint waiting", 420}, {"the hint flashing", 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        HarnessOptions o;
        o.seed = 3;
        ClockedGame hidden(o), straight(o);
        hidden.Frames(c.framesBefore);
        straight.Frames(c.framesBefore);
        const std::vector<float> before = hidden.State();
        hidden.clock.SetVisible(false);
        hidden.Frames(600 * 64);                  // ten minutes of wall time, no frame
        hidden.h.device().clockMillis += 600000;  // as the wall clock moved on meanwhile
        EXPECT_EQ(hidden.State(), before) << "no game time passed while hidden";
        hidden.clock.SetVisible(true);
        hidden.Frames(90);
        straight.Frames(90);
        EXPECT_EQ(hidden.State(), straight.State()) << "the game went on as if never hidden";
    }
}

}  // namespace
}  // namespace game_screen_test
