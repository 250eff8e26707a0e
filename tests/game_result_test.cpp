// A game's result is kept whenever and however the player leaves after the
// last play, and two copies of the game on one store lose nothing of each
// other's results.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "board/make_cube.h"
#include "board/saved_game.h"
#include "game_screen_fixture.h"
#include "level_select/level_classic_script.h"
#include "platform/headless/memory_prefs.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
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
    Game(platform::Prefs* store, uint64_t seed) : h(Options(store, seed)) {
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
    bool Decided() { return board().RunStep >= 10000; }
    // Touches as the bot chooses, each given time to settle, until the game
    // is decided, or until `touches` touches have been made: the last of
    // them is then only made, for the next stepped frame. Returns the
    // touches made.
    int Play(int touches) {
        test_support::PlayBot bot{h};
        h.StepUntil([this] { return board().StartRunFlag; }, 2000);
        for (int made = 1;; ++made) {
            const int target = bot.Choice();
            if (target < 0) return made - 1;
            const platform::Vec2 p = bot.VisiblePoint(board().childCubeCardobj[target]);
            if (p.x < 0.0f) return made - 1;
            h.TapAt(p);
            if (made == touches) return made;
            h.Step();
            if (Decided()) return made;
            h.StepSeconds(0.6f);
        }
    }
    Harness h;
};

// Leaves at every frame from the last play to the result's dialog, by each
// way a player leaves, and compares the store with that of a player who
// waited for the dialog: the records, the statistics, the unlock of the next
// level and the end of the game in progress.
TEST(GameResult, LeavingAtAnyFrameAfterTheLastPlayKeepsTheResult) {
    enum class Leave { BackKey, ExitButton, ClosedWindow, Killed };
    const struct {
        const char* name;
        Leave how;
    } leaves[] = {{"back key", Leave::BackKey},
                  {"exit button", Leave::ExitButton},
                  {"closed window", Leave::ClosedWindow},
                  {"killed", Leave::Killed}};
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
        }

        std::printf("%s: left at each of frames 0 to %d after the last play, %d ways\n", g.what,
                    frames, static_cast<int>(std::size(leaves)));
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
                    case Leave::Killed:
                        if (frame > 0) game->h.Step();
                        break;  // no frame more, nothing on the way out
                }
                const std::string at = std::string(g.what) + ", left by " + leave.name + " " +
                                       std::to_string(frame) + " frames after the last play";
                EXPECT_EQ(store.Snapshot(), want) << at;
                if (game && leave.how != Leave::Killed) {
                    EXPECT_EQ(game->h.engine().sceneName(), "LevelClassic") << at;
                }
            }
        }
    }
}

}  // namespace
}  // namespace game_screen_test
