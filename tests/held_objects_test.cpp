// What the game screen's components keep of other objects from one frame to
// the next reads as none once those objects are gone: destroyed while the
// screen runs, and again once the screen is left and their memory is given
// back. Under the sanitizers, a plain pointer kept instead shows up here as a
// use after free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"
#include "shell/ui_key_focus.h"

namespace {

using platform::Key;
using platform::SceneObject;
using platform::headless::Harness;

constexpr const char* kCamera = "Main Camera";
// The objects whose components hold others: the board and its feedback, the
// screen's controller and its key focus, the window fit, the decorations and
// the camera's settings.
const char* const kHolders[] = {"Scripts", "WindowFit", "GameScript", "Decorations", kCamera};

bool IsHolder(const SceneObject* o) {
    for (const char* name : kHolders) {
        if (o->name() == name) return true;
    }
    return false;
}

struct Screen {
    Screen() {
        scenes::RegisterAll(h.engine());
        h.engine().RegisterScene("Elsewhere", [](platform::Engine& e) { e.CreateObject("Empty"); });
        MenuScript::SelLevel = 0;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
    }
    MakeCube& board() { return *h.Find("Scripts")->GetComponent<MakeCube>(); }

    // Every object but the holders goes, while the screen runs.
    void DestroyAllButHolders() {
        std::vector<SceneObject*> doomed;
        for (SceneObject* o : h.engine().roots()) {
            if (!IsHolder(o)) doomed.push_back(o);
        }
        for (SceneObject* o : doomed) h.engine().Destroy(o);
    }

    // The holders are asked to do what reaches what they hold: frames long
    // enough for the idle hint, touches, keys, a new deal.
    void Exercise() {
        h.StepSeconds(0.5f);
        for (Key k : {Key::Right, Key::Left, Key::Enter, Key::H, Key::B}) {
            h.PressKey(k);
            h.Step();
        }
        h.TapAt({540.0f, 960.0f});
        h.Step();
        SceneObject* scripts = h.Find("Scripts");
        ASSERT_NE(scripts, nullptr);
        h.engine().SendMessage(scripts, "SeledObject",
                               platform::MessageArg{std::string("FR:1:5:5")});
        h.engine().SendMessage(scripts, "SeledObject",
                               platform::MessageArg{std::string("FB:1:0:0")});
        h.StepSeconds(9.0f);
    }

    // Destroys every held object mid-scene and runs the holders; then leaves
    // the scene keeping the holders, so that the memory of what they held is
    // freed, and runs them again.
    void LoseWhatIsHeld() {
        DestroyAllButHolders();
        h.Step();
        EXPECT_EQ(board().CardObject(0), nullptr);
        EXPECT_EQ(board().HintSlot(), -1);
        Exercise();
        for (const char* name : kHolders) h.engine().DontDestroyOnLoad(h.Find(name));
        h.engine().LoadSceneNow("Elsewhere");
        EXPECT_EQ(h.engine().destroyedWaiting(), 0u);
        Exercise();
        h.engine().SendMessage(h.Find("Scripts"), "MakeStart1");
        h.StepSeconds(1.0f);
    }

    Harness h;
};

// In the middle of a game: the cards, the hint, the combo pop-ups, the ring,
// the tap feedback, the panel's labels and the camera are held.
TEST(HeldObjects, AGameInPlayLosesEverythingItHolds) {
    Screen s;
    test_support::PlayBot bot{s.h, kCamera};
    ASSERT_TRUE(s.h.StepUntil([&] { return s.board().TakesTouches(); }, 2000));
    for (int touches = 0; touches < 6; ++touches) {
        const int target = bot.Choice();
        ASSERT_GE(target, 0);
        s.h.TapAt(bot.VisiblePoint(s.board().CardObject(target)));
        s.h.StepSeconds(0.6f);
    }
    s.h.PressKey(Key::Right);  // the key focus on a card
    s.h.Step();
    ASSERT_NE(s.board().CardObject(0), nullptr);
    s.LoseWhatIsHeld();
}

// After the game: the result dialog's focused button, the banners and the
// falling text are held as well.
TEST(HeldObjects, AFinishedGameLosesEverythingItHolds) {
    Screen s;
    test_support::PlayBot bot{s.h, kCamera};
    ASSERT_TRUE(bot.PlayOut());
    SceneObject* game = s.h.Find("GameScript");
    ASSERT_TRUE(s.h.StepUntil(
        [&] {
            const PlayScript* play = game->GetComponent<PlayScript>();
            return play->RunStep != PlayScript::kStepPlaying && play->GameOverType != 0 &&
                   (s.h.Find("FinalDialog")->activeSelf() ||
                    s.h.Find("GameOverDialog")->activeSelf());
        },
        600));
    s.h.PressKey(Key::Right);  // the dialog's key focus on a button
    s.h.Step();
    ASSERT_NE(game->GetComponent<UiKeyFocus>()->Focused(), nullptr);
    s.LoseWhatIsHeld();
    EXPECT_EQ(game->GetComponent<UiKeyFocus>()->Focused(), nullptr);
}

}  // namespace
