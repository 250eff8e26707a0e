// A game's result is kept whenever and however the player leaves after the
// last play, and two copies of the game on one store lose nothing of each
// other's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "board/make_cube.h"
#include "game_screen_fixture.h"
#include "level_select/level_classic_script.h"
#include "levels/level_stars.h"
#include "make_cube_probe.h"
#include "platform/headless/memory_prefs.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shared/saved_game.h"
#include "shell/game_stats.h"

namespace game_screen_test {
namespace {

// A store that knows every key written to it, so that two stores can be
// compared whole.
class KnownKeysPrefs : public platform::headless::MemoryPrefs {
  public:
    void SetInt(const std::string& key, int value) override {
        keys.insert(key);
        MemoryPrefs::SetInt(key, value);
    }
    // Every key but the saved game's own record, which a result leaves behind
    // (only its level key says whether there is a game).
    std::map<std::string, int> Snapshot() {
        std::map<std::string, int> out;
        for (const std::string& k : keys) {
            if (k.rfind("SavedGame", 0) == 0 && k != saved_game::kLevelKey) continue;
            out[k] = GetInt(k);
        }
        return out;
    }
    std::set<std::string> keys;
};

// The real screens on `store`, level 0 dealt with `seed`.
struct Game {
    Game(platform::Prefs* store, uint64_t seed) : Game(Options(store, seed)) {}
    explicit Game(const HarnessOptions& options) : h(options) {
        scenes::RegisterAll(h.engine());
        MenuScript::SelLevel = 0;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
    }
    static HarnessOptions Options(platform::Prefs* store, uint64_t seed) {
        HarnessOptions o;
        o.prefs = store;
        o.seed = seed;
        return o;
    }
    MakeCube& board() { return *h.Find("Scripts")->GetComponent<MakeCube>(); }
    bool Shown(const std::string& path) {
        const SceneObject* o = h.Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The board has decided the game: won (11000 and on) or lost (10000 and on).
    bool Decided() { return Probe(board()).RunStep >= 10000; }
    // Touches as the bot chooses, each given time to settle, until the game
    // is decided, or until `touches` touches have been made: the last of
    // them is then only made, for the next stepped frame. Returns the
    // touches made.
    int Play(int touches) {
        test_support::PlayBot bot{h};
        h.StepUntil([this] { return Probe(board()).StartRunFlag; }, 2000);
        for (int made = 1;; ++made) {
            const int target = bot.Choice();
            if (target < 0) return made - 1;
            const platform::Vec2 p =
                bot.VisiblePoint(Probe(board()).childCubeCardobj[target].get());
            if (p.x < 0.0f) return made - 1;
            h.TapAt(p);
            if (made == touches) return made;
            h.Step();
            if (Decided()) return made;
            h.StepSeconds(0.6f);
        }
    }
    // One touch as the bot chooses, and the frames until the game is kept.
    void TouchAndSettle() {
        test_support::PlayBot bot{h};
        const int target = bot.Choice();
        ASSERT_GE(target, 0);
        h.TapAt(bot.VisiblePoint(Probe(board()).childCubeCardobj[target].get()));
        h.Step();
        h.StepUntil([this] { return !Probe(board()).SavePending; }, 200);
        h.StepSeconds(0.6f);
    }
    int LogLines(const std::string& prefix) {
        int n = 0;
        for (const std::string& line : h.log().lines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    Harness h;
};

// Leaves at every frame from the last play to the result's dialog, by each
// way a player leaves, and compares the store with that of a player who
// waited for the dialog: the records, the statistics, the unlock of the next
// level and the end of the game in progress.
TEST(GameResult, LeavingAtAnyFrameAfterTheLastPlayKeepsTheResult) {
    enum class Leave { BackKey, ExitButton, ClosedWindow };
    const struct {
        const char* name;
        Leave how;
    } leaves[] = {{"back key", Leave::BackKey},
                  {"exit button", Leave::ExitButton},
                  {"closed window", Leave::ClosedWindow}};
    const struct {
        const char* what;
        uint64_t seed;
        const char* dialog;
    } games[] = {{"won", 4, "FinalDialog"}, {"lost", 1, "GameOverDialog"}};
    for (const auto& g : games) {
        KnownKeysPrefs waitedStore;
        int touches = 0, frames = 0;
        {
            Game waited(&waitedStore, g.seed);
            touches = waited.Play(1000);
            ASSERT_TRUE(waited.Decided()) << g.what;
            ASSERT_GT(touches, 10) << g.what;
            ASSERT_TRUE(waited.h.StepUntil(
                [&] {
                    ++frames;
                    return waited.Shown(g.dialog);
                },
                300))
                << g.what;
            waited.h.StepSeconds(2.0f);
        }
        const std::map<std::string, int> want = waitedStore.Snapshot();
        ASSERT_EQ(want.at(saved_game::kLevelKey), 0) << g.what;
        ASSERT_EQ(want.at("StatPlayed_0"), 1) << g.what;
        const bool won = g.seed == 4;
        if (won) {
            ASSERT_EQ(want.at("RecordRunMax1"), 1) << "level 2 unlocked";
            // The stars its score earns, and the game first in the chart's history.
            const int score = want.at("RecordScore1_0");
            ASSERT_GE(want.at("RecordStars1_0"), 1);
            ASSERT_EQ(want.at("RecordStars1_0"), levels::StarsForGame(0, true, score));
            ASSERT_EQ(want.at("StatGame0_0"), score + 1);
        } else {
            ASSERT_EQ(want.count("RecordStars1_0"), 0u) << "a loss earns no star";
            ASSERT_LT(want.at("StatGame0_0"), 0) << "the game first in the history, lost";
        }
        ASSERT_EQ(want.at("StatGame0"), want.at("StatGame0_0"));

        std::printf("%s: left at each of frames 0 to %d after the last play, %d ways and killed\n",
                    g.what, frames, static_cast<int>(std::size(leaves)));
        {
            // Killed: no frame more and nothing on the way out, so what the
            // store holds at the end of each frame is what a kill leaves.
            KnownKeysPrefs store;
            Game killed(&store, g.seed);
            ASSERT_EQ(killed.Play(touches), touches);
            killed.h.Step();
            for (int frame = 0; frame <= frames; ++frame) {
                EXPECT_EQ(store.Snapshot(), want)
                    << g.what << ", killed " << frame << " frames after the last play";
                killed.h.Step();
            }
        }
        for (int frame = 0; frame <= frames; ++frame) {
            for (const auto& leave : leaves) {
                // The exit button can be pressed from the frame after the last touch.
                if (leave.how == Leave::ExitButton && frame == 0) continue;
                KnownKeysPrefs store;
                auto game = std::make_unique<Game>(&store, g.seed);
                ASSERT_EQ(game->Play(touches), touches);
                // The back key can come in the very frame of the last touch.
                const bool together = leave.how == Leave::BackKey && frame == 0;
                if (together) game->h.PressBack();
                game->h.Step();
                if (!together) {
                    ASSERT_TRUE(game->Decided());
                }
                if (frame > 0) game->h.Step(frame - 1);
                switch (leave.how) {
                    case Leave::BackKey:
                        if (!together) game->h.PressBack();
                        game->h.Step(together ? 2 : 3);
                        break;
                    case Leave::ExitButton:
                        game->h.TapUi(*game->h.Find("ScoreDialog/PB_Exit"));
                        game->h.Step(3);
                        break;
                    case Leave::ClosedWindow:
                        if (frame > 0) game->h.Step();
                        game.reset();  // the program ends its loop and closes
                        break;
                }
                const std::string at = std::string(g.what) + ", left by " + leave.name + " " +
                                       std::to_string(frame) + " frames after the last play";
                EXPECT_EQ(store.Snapshot(), want) << at;
                if (game) {
                    EXPECT_EQ(game->h.engine().sceneName(), "LevelClassic") << at;
                }
            }
        }
    }
}

// A store two copies of the game share. Each read gives what the other copy
// wrote, as the store on disk does inside a batch, where a result is worked
// out.
HarnessOptions Sharing(platform::Prefs* store) {
    HarnessOptions o;
    o.prefs = store;
    return o;
}

// One copy of the game among two in this process: the statics a program
// keeps to itself are swapped in while it runs and out when it pauses, so
// that each copy goes on with what it loaded, as two programs would.
struct Copy {
    struct Memory {
        int scores = 0, finalFlag = 0, selLevel = 0;
        int cardAmount = 0, cardAmountOrg = 0;
        // As large as the level tables, whatever their size.
        std::remove_reference_t<decltype(LevelClassicScript::RecordScore)> recordScore = {};
        std::remove_reference_t<decltype(LevelClassicScript::RecordWins)> recordWins = {};
        int runMax = 0, runStep = 0;
        bool recordsLoaded = false;
    };
    static void Save(Memory* m) {
        m->scores = GameStatics::Scores;
        m->finalFlag = GameStatics::FinalFlag;
        m->selLevel = MenuScript::SelLevel;
        m->cardAmount = MakeCube::CardAmount;
        m->cardAmountOrg = MakeCube::CardAmountOrg;
        std::copy(std::begin(LevelClassicScript::RecordScore),
                  std::end(LevelClassicScript::RecordScore), m->recordScore);
        std::copy(std::begin(LevelClassicScript::RecordWins),
                  std::end(LevelClassicScript::RecordWins), m->recordWins);
        m->runMax = LevelClassicScript::RecordRunMax;
        m->runStep = LevelClassicScript::RunStep;
        m->recordsLoaded = LevelClassicScript::RecordsLoaded;
    }
    static void Load(const Memory& m) {
        GameStatics::Scores = m.scores;
        GameStatics::FinalFlag = m.finalFlag;
        MenuScript::SelLevel = m.selLevel;
        MakeCube::CardAmount = m.cardAmount;
        MakeCube::CardAmountOrg = m.cardAmountOrg;
        std::copy(std::begin(m.recordScore), std::end(m.recordScore),
                  LevelClassicScript::RecordScore);
        std::copy(std::begin(m.recordWins), std::end(m.recordWins), LevelClassicScript::RecordWins);
        LevelClassicScript::RecordRunMax = m.runMax;
        LevelClassicScript::RunStep = m.runStep;
        LevelClassicScript::RecordsLoaded = m.recordsLoaded;
    }
    // Runs `what` as this copy.
    void Run(const std::function<void()>& what) {
        Memory others;
        Save(&others);
        Load(own);
        what();
        Save(&own);
        Load(others);
    }
    Memory own;  // a new engine starts with every static reset
};

// Two copies of the game on one store, each opened on level 1 before
// either wins: whichever wins first, the best score stays the higher one and
// every win and game counts. Once on a store in memory both copies read, and
// once as two programs meet on disk: each copy with its own connection to one
// records file, holding what it read when it opened.
TEST(GameResult, TwoCopiesOnOneStoreLoseNoResult) {
    const struct {
        const char* what;
        int first, second;  // the scores of the first and the second win
        int earlier;        // wins of level 1 (with 700) in earlier runs: 0 or 2
    } cases[] = {{"high score first", 8730, 310, 2},
                 {"low score first", 310, 8730, 2},
                 {"first wins of the level, high score first", 8730, 310, 0},
                 {"first wins of the level, low score first", 310, 8730, 0}};
    for (const bool onDisk : {false, true})
        for (const auto& c : cases) {
            platform::headless::MemoryPrefs store;
            StoreDir dir;
            auto OnStore = [&](platform::Prefs* shared) {
                HarnessOptions o;
                if (onDisk) {
                    o.prefsPath = dir.File("prefs.sqlite");
                } else {
                    o.prefs = shared;
                }
                return o;
            };
            const std::string what = std::string(c.what) + (onDisk ? ", on disk" : ", in memory");
            if (c.earlier > 0) {
                Harness earlier(OnStore(&store));
                game_stats::RecordResult(earlier.prefs(), 0, true, 700, 60.0f);
                game_stats::RecordResult(earlier.prefs(), 0, true, 700, 60.0f);
                earlier.prefs().SetInt("RecordRunMax1", 1);
                earlier.prefs().SetInt("RecordWins1_0", 2);
                earlier.prefs().SetInt("RecordScore1_0", 700);
            }
            Copy a, b;
            std::unique_ptr<FakeScreen> screenA, screenB;
            a.Run([&] {
                screenA = std::make_unique<FakeScreen>(OnStore(&store));
                screenA->Open(0);
                screenA->h.Step(3);
            });
            b.Run([&] {
                screenB = std::make_unique<FakeScreen>(OnStore(&store));
                screenB->Open(0);
                screenB->h.Step(3);
            });
            a.Run([&] { screenA->WinWith(c.first); });
            b.Run([&] { screenB->WinWith(c.second); });
            screenA.reset();
            screenB.reset();

            Harness after(OnStore(&store));
            platform::Prefs& p = after.prefs();
            EXPECT_EQ(p.GetInt("RecordScore1_0"), 8730) << what;
            const int games = c.earlier + 2;
            EXPECT_EQ(p.GetInt("RecordWins1_0"), games) << what;
            EXPECT_EQ(p.GetInt("RecordRunMax1"), 1) << what;
            const game_stats::Figures f = game_stats::ReadLevel(p, 0);
            EXPECT_EQ(f.played, games) << what;
            EXPECT_EQ(f.won, games) << what;
            EXPECT_EQ(f.bestScore, 8730) << what;
            EXPECT_EQ(f.streak, games) << what;
        }
}

// Two copies on one store both continue the game kept there: the
// first to move it on keeps it; the other says so once, plays on without
// writing over it, and its result does not drop it. The kept game stays
// whole: a third copy continues it as the first left it.
TEST(GameResult, TwoCopiesOfOneGameInProgressNeverCorruptIt) {
    platform::headless::MemoryPrefs store;
    auto options = [&](uint64_t seed) {
        HarnessOptions o = Sharing(&store);
        o.seed = seed;
        return o;
    };
    constexpr const char* kTaken = "Game in progress changed by another copy of the game";
    {
        Game earlier(options(4));
        earlier.h.StepUntil([&] { return Probe(earlier.board()).StartRunFlag; }, 2000);
        for (int t = 0; t < 3; ++t) earlier.TouchAndSettle();
    }
    Copy a, b;
    std::unique_ptr<Game> gameA, gameB;
    int versionA = 0, statusA[MakeCube::kCardSlots] = {};
    a.Run([&] {
        gameA = std::make_unique<Game>(options(5));
        EXPECT_EQ(gameA->LogLines("Saved game restored: "), 1);
    });
    b.Run([&] {
        gameB = std::make_unique<Game>(options(6));
        EXPECT_EQ(gameB->LogLines("Saved game restored: "), 1);
    });
    a.Run([&] {
        gameA->TouchAndSettle();
        versionA = gameA->h.prefs().GetInt("SavedGameCheck");
    });
    b.Run([&] {
        gameB->TouchAndSettle();
        gameB->TouchAndSettle();
        EXPECT_EQ(gameB->LogLines(kTaken), 1) << "said once";
        EXPECT_EQ(gameB->h.prefs().GetInt("SavedGameCheck"), versionA) << "the first copy's game";
        // The second copy's game ends: it counts, and the kept game stays.
        GameStatics::FinalFlag = 1;
        gameB->h.Step(3);
        EXPECT_EQ(saved_game::SavedLevel(gameB->h.prefs()), 0);
        EXPECT_EQ(gameB->h.prefs().GetInt("SavedGameCheck"), versionA);
        EXPECT_EQ(game_stats::ReadLevel(gameB->h.prefs(), 0).played, 1);
    });
    a.Run([&] {
        gameA->TouchAndSettle();
        EXPECT_EQ(gameA->LogLines(kTaken), 0);
        EXPECT_NE(gameA->h.prefs().GetInt("SavedGameCheck"), versionA) << "moved on by its owner";
        std::copy(std::begin(Probe(gameA->board()).childCubeCardStatus),
                  std::end(Probe(gameA->board()).childCubeCardStatus), statusA);
    });
    gameA.reset();
    gameB.reset();
    Game later(options(7));
    ASSERT_EQ(later.LogLines("Saved game restored: "), 1);
    for (int s = 0; s < MakeCube::kCardSlots; ++s) {
        EXPECT_EQ(Probe(later.board()).childCubeCardStatus[s], statusA[s]) << "slot " << s;
    }
}

}  // namespace
}  // namespace game_screen_test
