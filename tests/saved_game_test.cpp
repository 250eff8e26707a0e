// A game in progress survives the program being closed: it is kept in the
// store when the cards come to rest after a touch, restored on the next start
// of that level, kept when the player leaves, and dropped on a result or when
// it is given up.
#include "shared/saved_game.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game_screen_fixture.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shell/game_stats.h"

namespace game_screen_test {
namespace {

constexpr const char* kCamera = "Main Camera";

// Frames between a touch's save and the next touch: from well inside the
// combo window to just past it.
int Pause(int touch) {
    return 10 + 11 * (touch % 4);
}

// The real "MainGame" (and the screens around it) on a store on disk.
struct Game {
    explicit Game(const HarnessOptions& options) : h(options) { scenes::RegisterAll(h.engine()); }
    void Open(int level) {
        MenuScript::SelLevel = level;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
    }
    MakeCube& board() { return *h.Find("Scripts")->GetComponent<MakeCube>(); }
    PlayScript& play() { return *h.Find("GameScript")->GetComponent<PlayScript>(); }

    // One touch as the bot chooses it; false when nothing can be touched.
    bool Touch(std::string* picked) {
        test_support::PlayBot bot{h, kCamera};
        const int target = bot.Choice();
        if (target < 0) return false;
        const platform::Vec2 p = bot.VisiblePoint(Probe(board()).childCubeCardobj[target].get());
        if (p.x < 0.0f) return false;
        *picked = Probe(board()).childCubeCardobj[target]->name();
        h.TapAt(p);
        return true;
    }
    // After a touch: steps until the game is kept in the store (or has its
    // result), then a pause that differs from touch to touch, so that the
    // combos see several window times.
    void Settle(int touch) {
        h.StepUntil([this] { return !Probe(board()).SavePending || PlayScript::FinalFlag != 0; },
                    200);
        h.Step(Pause(touch));
    }

    Harness h;
};

int CountLines(Harness& h, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : h.log().lines()) n += line.rfind(prefix, 0) == 0;
    return n;
}

struct Outcome {
    std::vector<std::string> picks;
    int finalFlag = 0;
    int score = 0;
};

// Plays level `level` from the deal; with killAfter >= 0 the program is
// dropped after that many touches had settled (or, with midTouch, a few
// frames into the next touch, while its cards still move), started again on
// the same store, and the game finished from what was restored.
// The store is the file `file`, or `memory` when it is set (it outlives the
// dropped program as a file would).
Outcome Play(const std::string& file, platform::Prefs* memory, int level, uint64_t seed,
             int killAfter, bool midTouch = false, bool* restored = nullptr) {
    HarnessOptions o = OnStore(file);
    o.prefs = memory;
    o.seed = seed;
    Outcome out;
    auto game = std::make_unique<Game>(o);
    game->Open(level);
    EXPECT_TRUE(game->h.StepUntil([&] { return Probe(game->board()).StartRunFlag; }, 2000));
    for (int touch = 0; touch < 400 && PlayScript::FinalFlag == 0; ++touch) {
        if (touch == killAfter) {
            if (midTouch) {
                std::string lost;
                game->Touch(&lost);  // it never reaches the store
                game->h.Step(4);
                if (GameStatics::DecidedFlag != 0) {
                    // A last touch that ended the game: the result is stored
                    // before the kill and there is no game left to restore.
                    out.picks.push_back(lost);
                    if (restored) *restored = true;
                    break;
                }
            }
            game.reset();         // no clean exit: the engine is simply dropped
            o.seed = seed + 100;  // nothing of the restore may rest on the random draws
            game = std::make_unique<Game>(o);
            game->Open(level);
            if (restored) *restored = CountLines(game->h, "Saved game restored: ") == 1;
            game->h.Step(Pause(touch - 1) - 1);
        }
        std::string picked;
        if (!game->Touch(&picked)) break;
        out.picks.push_back(picked);
        game->Settle(touch);
    }
    game->h.StepSeconds(2.5f);
    out.finalFlag = PlayScript::FinalFlag;
    out.score = PlayScript::Scores;
    EXPECT_EQ(saved_game::SavedLevel(game->h.prefs()), -1) << "a result drops the saved game";
    EXPECT_EQ(game_stats::ReadLevel(game->h.prefs(), level).played, out.finalFlag != 0 ? 1 : 0)
        << "one game, counted once however often it was restored";
    return out;
}

// Kill and restore at every touch of a won and a lost game and one more:
// each finishes with the same touches, result and score as the game played
// through. The store on disk is tried at a few touches of the won game.
TEST(SavedGame, KilledAtAnyTouchFinishesAsTheUninterruptedGame) {
    const struct {
        int level;
        uint64_t seed;
        int result;
        bool onDisk;
    } games[] = {{0, 4, 2, false}, {0, 1, 1, false}, {7, 3, 0, false}, {0, 4, 2, true}};
    int tried = 0, same = 0;
    for (const auto& g : games) {
        StoreDir dir;
        platform::headless::MemoryPrefs wholeStore;
        const Outcome whole =
            Play(dir.File("whole.db"), g.onDisk ? nullptr : &wholeStore, g.level, g.seed, -1);
        if (g.result != 0) {
            ASSERT_EQ(whole.finalFlag, g.result) << "level " << g.level;
        }
        ASSERT_GT(whole.picks.size(), 5u);
        const size_t step = g.onDisk ? whole.picks.size() / 4 : 1;
        for (size_t k = 1; k < 2 * whole.picks.size(); k += step) {
            // Every touch once at rest, then again in the middle of the next touch.
            const bool midTouch = k >= whole.picks.size();
            const int at = static_cast<int>(midTouch ? k - whole.picks.size() + 1 : k);
            if (midTouch && (g.onDisk || at >= static_cast<int>(whole.picks.size()))) break;
            StoreDir killDir;
            platform::headless::MemoryPrefs cutStore;
            bool restored = false;
            const Outcome cut = Play(killDir.File("cut.db"), g.onDisk ? nullptr : &cutStore,
                                     g.level, g.seed, at, midTouch, &restored);
            ++tried;
            const std::string when = "level " + std::to_string(g.level) + " killed after touch " +
                                     std::to_string(at) + (midTouch ? " (mid-touch)" : "");
            EXPECT_TRUE(restored) << when;
            EXPECT_EQ(cut.picks, whole.picks) << when;
            EXPECT_EQ(cut.finalFlag, whole.finalFlag) << when;
            EXPECT_EQ(cut.score, whole.score) << when;
            same += cut.picks == whole.picks && cut.finalFlag == whole.finalFlag &&
                    cut.score == whole.score;
        }
    }
    std::printf("kill-and-restore: %d cases, %d finished as the uninterrupted game\n", tried, same);
}

// Counts the writes that reach the store.
class CountingPrefs : public platform::headless::MemoryPrefs {
  public:
    void SetInt(const std::string& key, int value) override {
        ++writes;
        MemoryPrefs::SetInt(key, value);
    }
    int writes = 0;
};

// Level 0 dealt with seed 4 and played for `touches` touches on `store`.
std::unique_ptr<Game> Played(platform::Prefs* store, int touches) {
    HarnessOptions o;
    o.prefs = store;
    o.seed = 4;
    auto g = std::make_unique<Game>(o);
    g->Open(0);
    g->h.StepUntil([&] { return Probe(g->board()).StartRunFlag; }, 2000);
    for (int t = 0; t < touches; ++t) {
        std::string picked;
        g->Touch(&picked);
        g->Settle(t);
    }
    return g;
}

TEST(SavedGame, WrittenOnlyWhenTheCardsComeToRestAfterATouch) {
    CountingPrefs store;
    auto g = Played(&store, 0);
    EXPECT_EQ(saved_game::SavedLevel(store), -1) << "nothing to keep before the first touch";
    const int beforeTouch = store.writes;
    std::string picked;
    ASSERT_TRUE(g->Touch(&picked));
    EXPECT_EQ(store.writes, beforeTouch) << "kept only once the cards are at rest";
    g->Settle(0);
    EXPECT_EQ(saved_game::SavedLevel(store), 0);
    const int afterSave = store.writes;
    EXPECT_GT(afterSave, beforeTouch);
    g->h.StepSeconds(20.0f);  // the idle hint comes and goes
    EXPECT_EQ(store.writes, afterSave) << "a still board writes nothing";
}

TEST(SavedGame, RestoredBoardIsReadyAtOnceWithoutADeal) {
    platform::headless::MemoryPrefs store;
    int score = 0, back = 0;
    {
        auto g = Played(&store, 6);
        score = PlayScript::Scores;
        back = Probe(g->board()).UnderBackCount;
    }
    HarnessOptions o;
    o.prefs = &store;
    Game g(o);
    g.Open(0);
    EXPECT_EQ(CountLines(g.h, "Saved game restored: level 1 score " + std::to_string(score)), 1);
    EXPECT_EQ(CountLines(g.h, "millisecond "), 0) << "no shuffle";
    const MakeCube& b = g.board();
    EXPECT_TRUE(Probe(b).StartRunFlag);
    EXPECT_EQ(Probe(b).RunStep, 1003);
    EXPECT_EQ(Probe(b).UnderBackCount, back);
    EXPECT_EQ(PlayScript::Scores, score);
    EXPECT_EQ(g.h.Find("ScoreDialog/Tt_Score")->text()->text, std::to_string(score));
    for (int s = 0; s < 52; ++s) {
        EXPECT_LE(Probe(b).childCubeCardMoveTime[s], 0.0f) << "slot " << s << " flies";
        EXPECT_EQ(Probe(b).childCubeCardobj[s]->Position(), Probe(b).childCubeCardNewPos[s])
            << "slot " << s;
        const bool faceUp = Probe(b).childCubeCardobj[s]->Euler().x < 180.0f;
        if (Probe(b).childCubeCardStatus[s] == MakeCube::CardStatusBack) {
            EXPECT_FALSE(faceUp) << "slot " << s;
        } else if (Probe(b).childCubeCardStatus[s] == MakeCube::CardStatusOpen) {
            EXPECT_TRUE(faceUp) << "slot " << s;
        }
    }
}

// A game kept on a phone and continued on a screen of another shape: the
// board is laid out for the new screen and plays to its end.
TEST(SavedGame, ContinuedOnAnotherScreenShape) {
    platform::headless::MemoryPrefs store;
    Played(&store, 8);  // dropped at once
    HarnessOptions o;
    o.prefs = &store;
    o.width = 1536;
    o.height = 2048;
    Game g(o);
    g.Open(0);
    ASSERT_EQ(CountLines(g.h, "Saved game restored: "), 1);
    EXPECT_FLOAT_EQ(Probe(g.board()).ScrLocOffsetY, 0.4f) << "the new screen's geometry";
    for (int s = 0; s < 52; ++s) {
        if (Probe(g.board()).childCubeCardStatus[s] != MakeCube::CardStatusLayout) continue;
        const int x = Probe(g.board()).childCubeCardLoc[s][0],
                  y = Probe(g.board()).childCubeCardLoc[s][1];
        EXPECT_FLOAT_EQ(Probe(g.board()).childCubeCardobj[s]->Position().z,
                        g.board().CaleLocPointY1(static_cast<float>(y)))
            << "slot " << s << " at " << x << "," << y;
    }
    test_support::PlayBot bot{g.h, kCamera};
    EXPECT_TRUE(bot.PlayOut());
    EXPECT_NE(PlayScript::FinalFlag, 0);
}

// A damaged or mismatched record is dropped whole with one log line, and the
// level is dealt afresh.
TEST(SavedGame, DamagedRecordIsDiscardedAndTheLevelDealtAfresh) {
    const struct {
        const char* what;
        std::function<void(MakeCube&, platform::Prefs&)> damage;
        const char* why;
    } cases[] = {
        {"a card's value changed in the store",
         [](MakeCube&, platform::Prefs& p) {
             p.SetInt("SavedGameCard7", p.GetInt("SavedGameCard7") ^ 1);
         },
         "checksum"},
        {"a card's key lost", [](MakeCube&, platform::Prefs& p) { p.SetInt("SavedGameCard0", 0); },
         "checksum"},
        {"a deck with a card twice",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).childCubeCardValue[1] = Probe(b).childCubeCardValue[0];
             b.WriteSavedGame(p);
         },
         "deck"},
        {"another build's layout",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).childCubeCardLoc[0][0] += 1;
             b.WriteSavedGame(p);
         },
         "card place"},
        {"a back pile count out of range",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).UnderBackCount += 40;
             b.WriteSavedGame(p);
         },
         "counts"},
        {"a combo out of range",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).CardSeledRepeatCount = 999;
             b.WriteSavedGame(p);
         },
         "counts"},
        {"an open card that is not on the open pile",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).LastOpenCardValue = Probe(b).childCubeCardValue[0];
             b.WriteSavedGame(p);
         },
         "open pile"},
        {"a timer that is not a number",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).BusyTime = std::nanf("");
             b.WriteSavedGame(p);
         },
         "timers"},
        // The checksum is public: a record can be made to pass it. Every
        // field the rules read must still agree with a game.
        {"a score no game can reach",
         [](MakeCube& b, platform::Prefs& p) {
             PlayScript::Scores = INT_MAX - 5;
             b.WriteSavedGame(p);
         },
         "counts"},
        {"a covered card face up",
         [](MakeCube& b, platform::Prefs& p) {
             for (int s = 0; s < 52; ++s) {
                 platform::SceneObject* card = Probe(b).childCubeCardobj[s].get();
                 if (Probe(b).childCubeCardStatus[s] != MakeCube::CardStatusLayout ||
                     card->Euler().x < 180.0f) {
                     continue;
                 }
                 card->SetEuler(Probe(b).CardDefOrgRotate);
                 break;
             }
             b.WriteSavedGame(p);
         },
         "face"},
        {"an uncovered card face down",
         [](MakeCube& b, platform::Prefs& p) {
             for (int s = 0; s < 52; ++s) {
                 platform::SceneObject* card = Probe(b).childCubeCardobj[s].get();
                 if (Probe(b).childCubeCardStatus[s] != MakeCube::CardStatusLayout ||
                     card->Euler().x > 180.0f) {
                     continue;
                 }
                 card->SetEuler(Probe(b).CardDefBackRotate);
                 break;
             }
             b.WriteSavedGame(p);
         },
         "face"},
        {"a hint at a card that cannot be played",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).MatchHintVal =
                 Probe(b).MatchHintVal >= 0 ? -1 : Probe(b).childCubeCardValue[0];
             b.WriteSavedGame(p);
         },
         "hint"},
        {"a card turned from the back pile that is not the open card",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).LastOpenCardFlag = true;
             Probe(b).LastOpenCardIndex = 0;
             b.WriteSavedGame(p);
         },
         "open pile"},
        {"a turn count that would run past the int",
         [](MakeCube& b, platform::Prefs& p) {
             Probe(b).ReturnToBackIndex = INT_MIN;
             b.WriteSavedGame(p);
         },
         "counts"},
    };
    for (const auto& c : cases) {
        platform::headless::MemoryPrefs store;
        {
            auto g = Played(&store, 5);
            ASSERT_EQ(saved_game::SavedLevel(store), 0);
            c.damage(g->board(), store);
        }
        HarnessOptions o;
        o.prefs = &store;
        Game g(o);
        g.Open(0);
        EXPECT_EQ(CountLines(g.h, "Saved game discarded: "), 1) << c.what;
        EXPECT_EQ(CountLines(g.h, std::string("Saved game discarded: ") + c.why), 1) << c.what;
        EXPECT_EQ(CountLines(g.h, "Saved game restored: "), 0) << c.what;
        EXPECT_EQ(CountLines(g.h, "millisecond "), 1) << c.what << ": dealt afresh";
        EXPECT_EQ(PlayScript::Scores, 0) << c.what;
        EXPECT_FALSE(Probe(g.board()).StartRunFlag) << c.what;
        EXPECT_EQ(saved_game::SavedLevel(store), -1) << c.what;
    }
}

// Every number of the record at the ends of an int and around its range,
// made to pass the checksum: the game continues or deals afresh, and the
// next move keeps every number sane (the sanitizer build catches an
// overflow). Another level's record, or one of no level, is not continued.
TEST(SavedGame, AnyNumberInTheRecordIsSafeToPlayOn) {
    using Set = void (*)(MakeCube&, int);
    const struct {
        const char* field;
        Set set;
        int low, high;  // what a game writes
    } fields[] = {
        {"score", [](MakeCube&, int v) { PlayScript::Scores = v; }, 0, 25000000},
        {"cards left", [](MakeCube& b, int v) { b.CardAmount = v; }, 1, 52},
        {"layout cards", [](MakeCube& b, int v) { b.CardAmountOrg = v; }, 1, 52},
        {"back pile", [](MakeCube& b, int v) { Probe(b).UnderBackCount = v; }, 0, 52},
        {"open pile", [](MakeCube& b, int v) { Probe(b).UnderOpenCount = v; }, 0, 52},
        {"hint card", [](MakeCube& b, int v) { Probe(b).MatchHintVal = v; }, -1, 63},
        {"hint column", [](MakeCube& b, int v) { Probe(b).MatchHintLocX = v; }, 0, 39},
        {"hint row", [](MakeCube& b, int v) { Probe(b).MatchHintLocY = v; }, 0, 29},
        {"open card", [](MakeCube& b, int v) { Probe(b).LastOpenCardValue = v; }, 0, 63},
        {"open card slot", [](MakeCube& b, int v) { Probe(b).LastOpenCardIndex = v; }, -1, 51},
        {"turned back", [](MakeCube& b, int v) { Probe(b).ReturnToBackIndex = v; }, -100000000, -1},
        {"turns in vain", [](MakeCube& b, int v) { Probe(b).CheckNotPairOpenCount = v; }, 0, 1000},
        {"turns allowed", [](MakeCube& b, int v) { Probe(b).CheckNotPairOpenMax = v; }, 0, 52},
        {"combo", [](MakeCube& b, int v) { Probe(b).CardSeledRepeatCount = v; }, 0, 52},
    };
    platform::headless::MemoryPrefs played;
    { Played(&played, 5); }
    struct Try {
        std::string what;
        platform::headless::MemoryPrefs store;
    };
    std::vector<Try> tries;
    {
        // The board of the saved game writes each variant of its own record.
        HarnessOptions o;
        platform::headless::MemoryPrefs store = played;
        o.prefs = &store;
        Game g(o);
        g.Open(0);
        ASSERT_EQ(CountLines(g.h, "Saved game restored: "), 1);
        for (const auto& f : fields) {
            for (const int v : {INT_MIN, -1, 0, f.low - 1, f.low, f.high, f.high + 1, INT_MAX}) {
                MakeCube saved = g.board();
                const int score = PlayScript::Scores;
                f.set(g.board(), v);
                Try t{std::string(f.field) + " = " + std::to_string(v), played};
                g.board().WriteSavedGame(t.store);
                tries.push_back(std::move(t));
                PlayScript::Scores = score;
                g.board() = saved;
            }
        }
        for (const float v : {-1.0e9f, -2.0f, 1.0e7f, std::nanf(""), INFINITY}) {
            MakeCube saved = g.board();
            Probe(g.board()).PlayTime = v;
            Try t{"play time = " + std::to_string(v), played};
            g.board().WriteSavedGame(t.store);
            tries.push_back(std::move(t));
            g.board() = saved;
        }
    }
    for (Try& t : tries) {
        HarnessOptions o;
        o.prefs = &t.store;
        Game g(o);
        g.Open(0);
        const bool restored = CountLines(g.h, "Saved game restored: ") == 1;
        EXPECT_EQ(restored + CountLines(g.h, "Saved game discarded: "), 1) << t.what;
        g.h.StepUntil([&] { return Probe(g.board()).StartRunFlag; }, 2000);
        std::string picked;
        if (g.Touch(&picked)) g.Settle(0);
        const MakeCube& b = g.board();
        EXPECT_GE(PlayScript::Scores, 0) << t.what;
        EXPECT_LE(PlayScript::Scores, 25000000) << t.what;
        EXPECT_GE(b.CardAmount, 0) << t.what;
        EXPECT_LE(b.CardAmount, 52) << t.what;
        EXPECT_LE(Probe(b).CardSeledRepeatCount, 53) << t.what;
    }
}

TEST(SavedGame, ARecordOfNoLevelIsNotKept) {
    for (const int stored : {-5, 181, 200, 350, INT_MAX}) {
        platform::headless::MemoryPrefs store;
        store.SetInt(saved_game::kLevelKey, stored);
        EXPECT_EQ(saved_game::SavedLevel(store), -1) << stored;
    }
    platform::headless::MemoryPrefs store;
    store.SetInt(saved_game::kLevelKey, 180);
    EXPECT_EQ(saved_game::SavedLevel(store), 179) << "the last level";
}

// Leaving by the exit button or the back key keeps the game, to be continued
// on the next start of the level; a result drops it, and so does another
// level started past the level-select screen's question, which gives it up
// and counts it as lost.
TEST(SavedGame, LeavingKeepsTheGameAResultOrGivingUpDropsIt) {
    const struct {
        const char* what;
        std::function<void(Game&)> leave;
        bool continued, givenUp;
        int played, won;  // level 1's figures afterwards
    } cases[] = {
        {"exit button", [](Game& g) { g.h.TapUi(*g.h.Find("ScoreDialog/PB_Exit")); }, true, false,
         0, 0},
        {"back key",
         [](Game& g) {
             g.h.PressBack();
             g.h.Step();
         },
         true, false, 0, 0},
        {"another level chosen", [](Game& g) { g.Open(3); }, false, true, 1, 0},
        {"lost",
         [](Game& g) {
             GameStatics::FinalFlag = 1;
             g.h.Step(3);
         },
         false, false, 1, 0},
        {"won",
         [](Game& g) {
             GameStatics::FinalFlag = 2;
             g.h.StepSeconds(1.5f);
         },
         false, false, 1, 1},
    };
    for (const auto& c : cases) {
        platform::headless::MemoryPrefs store;
        auto g = Played(&store, 4);
        ASSERT_EQ(saved_game::SavedLevel(store), 0);
        c.leave(*g);
        g->h.Step(2);
        EXPECT_EQ(saved_game::SavedLevel(store), c.continued ? 0 : -1) << c.what;
        const game_stats::Figures f = game_stats::ReadLevel(store, 0);
        EXPECT_EQ(f.played, c.played) << c.what;
        EXPECT_EQ(f.won, c.won) << c.what;
        EXPECT_EQ(CountLines(g->h, "Game given up: level 1"), c.givenUp ? 1 : 0) << c.what;
        g->Open(0);
        EXPECT_EQ(CountLines(g->h, "Saved game restored: "), c.continued ? 1 : 0) << c.what;
    }
}

// Leaving a moment after a touch, while its cards still move, keeps that
// touch: the kept game is the one a player who waited for the cards to
// rest would have kept.
TEST(SavedGame, LeavingWhileTheCardsMoveKeepsTheLastTouch) {
    auto keptBoard = [](platform::Prefs& store) {
        std::vector<int> v;
        for (int s = 0; s < 52; ++s) v.push_back(store.GetInt("SavedGameCard" + std::to_string(s)));
        for (const char* k : {"SavedGameScore", "SavedGameCardAmount", "SavedGameUnderBack",
                              "SavedGameUnderOpen", "SavedGameLastOpenValue"}) {
            v.push_back(store.GetInt(k));
        }
        return v;
    };
    const struct {
        const char* what;
        std::function<void(Game&)> leave;
    } leaves[] = {
        {"exit button", [](Game& g) { g.h.TapUi(*g.h.Find("ScoreDialog/PB_Exit")); }},
        {"back key", [](Game& g) { g.h.PressBack(); }},
    };
    for (const int touches : {4, 5, 8}) {  // the back pile turned, a layout card, a turn again
        platform::headless::MemoryPrefs waited;
        Played(&waited, touches);
        const std::vector<int> want = keptBoard(waited);
        for (const auto& leave : leaves) {
            for (const int frames : {1, 6, 20}) {
                platform::headless::MemoryPrefs store;
                auto g = Played(&store, touches - 1);
                std::string picked;
                ASSERT_TRUE(g->Touch(&picked));
                g->h.Step(frames);
                const std::string at = std::string(leave.what) + " " + std::to_string(frames) +
                                       " frames after touch " + std::to_string(touches) + " (" +
                                       picked + ")";
                ASSERT_TRUE(Probe(g->board()).SavePending) << at << ": the cards still move";
                leave.leave(*g);
                g->h.Step(3);
                EXPECT_EQ(keptBoard(store), want) << at;
                g->Open(0);
                EXPECT_EQ(CountLines(g->h, "Saved game restored: "), 1) << at;
            }
        }
    }
}

}  // namespace
}  // namespace game_screen_test
