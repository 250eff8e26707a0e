#pragma once
// Shared by the game screen suites (game_screen_*_test.cpp): a store on disk in
// a temporary folder, and a harness on it with the game screen registered.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "scenes/main_game_scene.h"
#include "shell/menu_script.h"

namespace game_screen_test {

using platform::SceneObject;
using platform::Vec3;
using platform::headless::Harness;
using platform::headless::HarnessOptions;

// A folder of its own under the test's temporary folder, removed afterwards.
class StoreDir {
  public:
    StoreDir() {
        std::string pattern =
            (std::filesystem::path(testing::TempDir()) / "game_screen_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StoreDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Stands in for the board on "Scripts": deals by resetting the result, keeps
// every picked name; the test reports a result through PlayScript's statics.
class FakeBoard : public platform::Component {
  public:
    bool OnMessage(const std::string& name, const platform::MessageArg& arg) override {
        if (name == "MakeStart1") {
            ++deals;
            PlayScript::Scores = 0;
            PlayScript::FinalFlag = 0;
            return true;
        }
        if (name == "SeledObject") {
            if (const auto* s = std::get_if<std::string>(&arg)) picks.push_back(*s);
            return true;
        }
        return false;
    }
    int deals = 0;
    std::vector<std::string> picks;
};

inline HarnessOptions OnStore(const std::string& prefsPath, int width = 1080, int height = 1920) {
    HarnessOptions o;
    o.prefsPath = prefsPath;
    o.width = width;
    o.height = height;
    return o;
}

// The game screen with the fake board as "MainGame", and an empty
// "LevelClassic" to leave to.
struct FakeScreen {
    explicit FakeScreen(const HarnessOptions& options) : h(options) {
        h.engine().RegisterScene("LevelClassic",
                                 [](platform::Engine& e) { e.CreateObject("LevelSelect"); });
        scenes::RegisterMainGameScene(h.engine());  // for the celebration template
        h.engine().RegisterScene("MainGame", [](platform::Engine& e) {
            scenes::BuildGameScreen(e);
            e.Find("Scripts")->AddComponent<FakeBoard>();
        });
    }
    // Opens the screen on `level` and runs its first frame.
    void Open(int level) {
        MenuScript::SelLevel = level;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
    }
    PlayScript& play() { return *h.Find("GameScript")->GetComponent<PlayScript>(); }
    FakeBoard& board() { return *h.Find("Scripts")->GetComponent<FakeBoard>(); }
    std::string Text(const std::string& path) { return h.Find(path)->text()->text; }
    bool Shown(const std::string& path) { return h.Find(path)->ActiveInHierarchy(); }
    // A card-sized target lying on the table at (x, 0, z).
    SceneObject* Target(const std::string& name, float x, float z) {
        SceneObject* o = h.engine().CreateObject(name);
        o->AddCollider().size = {41.0f, 0.5f, 57.0f};
        o->SetPosition({x, 0.0f, z});
        return o;
    }
    void TapWorld(const Vec3& p) { h.TapAt(h.ScreenPointOf(p, "Main Camera")); }
    // Reports a result as the board does and waits for its dialog.
    void WinWith(int score) {
        PlayScript::Scores = score;
        PlayScript::FinalFlag = 2;
        ASSERT_TRUE(h.StepUntil([this] { return play().RunStep == 11002; }, 300));
    }
    int Starts() {
        int n = 0;
        for (const std::string& line : h.log().lines()) n += line.rfind("DevVScale  ", 0) == 0;
        return n;
    }

    Harness h;
};

}  // namespace game_screen_test
