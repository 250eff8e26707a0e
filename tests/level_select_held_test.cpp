// Objects the level-select screens hold from one frame to the next, destroyed
// while the screen runs: the screen goes on (no crash, nothing read from freed
// memory under the sanitizers) and never touches the destroyed object again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level_select/camera_rig.h"
#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"

using platform::SceneObject;
using platform::headless::Harness;

namespace {

// What a screen could change of an object.
struct Look {
    platform::Vec3 position{0.0f};
    platform::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = false;
    std::string text;
    int children = 0;
    platform::Vec2 uiPosition{0.0f, 0.0f};
    float turnInput = 0.0f;  // of a camera rig on it

    explicit Look(SceneObject& o)
        : position(o.localPosition()),
          rotation(o.localRotation()),
          active(o.activeSelf()),
          text(o.text() ? o.text()->text : ""),
          children(o.ChildCount()),
          uiPosition(o.uiRect() ? o.uiRect()->position : platform::Vec2{0.0f, 0.0f}),
          turnInput(o.GetComponent<CameraRig>() ? o.GetComponent<CameraRig>()->turnInput : 0.0f) {}
    bool operator==(const Look& b) const {
        return position == b.position && rotation == b.rotation && active == b.active &&
               text == b.text && children == b.children && uiPosition == b.uiPosition &&
               turnInput == b.turnInput;
    }
};

struct Case {
    const char* scene;
    const char* object;
    // What the screen does with the object after it is gone.
    std::function<void(Harness&)> then;
};

void Press(Harness& h, const char* path) {
    h.TapUi(*h.Find(path));
}

TEST(LevelSelectHeldObjects, ADestroyedObjectIsLeftAlone) {
    const auto pageOn = [](Harness& h) {
        Press(h, "MenuDialog/Canvas/PB_Right");
        h.StepSeconds(1.0f);
    };
    const auto scPageOn = [](Harness& h) {
        Press(h, "MenuDialog/Controls/PB_Right");
        h.StepSeconds(1.0f);
    };
    const auto previewPageOn = [](Harness& h) {
        h.TapObject(*h.Find("pblv_right(Clone)"), "Button Camera");
        h.StepSeconds(1.0f);
    };
    const auto shakeCell5 = [](Harness& h) {
        h.TapUi(*h.Find("MenuDialog/Canvas/Cells5"));
        h.StepSeconds(0.2f);
    };
    const Case cases[] = {
        // The classic screen: page 0 shows level 1 as the current one; page 1
        // shows all locked, so each of these would change on the page turn.
        {"LevelClassic", "MenuDialog/Canvas/Cells0/ImageSelected", pageOn},
        {"LevelClassic", "MenuDialog/Canvas/Cells0/TextLockLevel", pageOn},
        {"LevelClassic", "MenuDialog/Canvas/Cells1/ImageLocked", pageOn},
        {"LevelClassic", "MenuDialog/Canvas/Cells2/TextLevel", pageOn},
        {"LevelClassic", "GiveUpDialog", pageOn},
        {"LevelClassic", "CameraRig", pageOn},
        {"LevelClassic", "CameraRig/Pivot", [](Harness& h) { h.StepSeconds(2.0f); }},
        // A padlock gone in the middle of its shake, and before one.
        {"LevelClassic", "MenuDialog/Canvas/Cells5/ImageLocked/Padlock", shakeCell5},
        // The paged screen: a cell and a miniature's card.
        {"LevelSC", "MenuDialog/Canvas/Cells01", scPageOn},
        {"LevelSC", "MenuDialog/Canvas/Cells02/Card01(Clone)", scPageOn},
        // The preview screen: a preview camera, a card holder, an anchor.
        {"LevelPreview", "L2 Camera", previewPageOn},
        {"LevelPreview", "MjMastObj3", previewPageOn},
        {"LevelPreview", "Anchor1", previewPageOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        MenuScript::SelPage = 0;
        Harness h;
        scenes::RegisterAll(h.engine());
        h.engine().RegisterScene("MainGame", [](platform::Engine&) {});
        h.engine().LoadSceneNow(c.scene);
        h.Step();
        h.StepSeconds(1.0f);
        SceneObject* o = h.Find(c.object);
        ASSERT_NE(o, nullptr);
        if (std::string(c.object).find("Padlock") != std::string::npos) {
            h.TapUi(*h.Find("MenuDialog/Canvas/Cells5"));
            h.Step();
        }
        h.engine().Destroy(o);
        h.Step();
        ASSERT_TRUE(o->destroyed());
        // Memory of a destroyed object lasts until the scene is left. A rig's
        // turn is asked for every frame: cleared, it shows whether it still is.
        if (CameraRig* rig = o->GetComponent<CameraRig>()) rig->turnInput = 0.0f;
        const Look gone(*o);
        c.then(h);
        EXPECT_TRUE(Look(*o) == gone) << "the screen changed a destroyed object";
        EXPECT_EQ(h.engine().sceneName(), c.scene);
    }
}

}  // namespace
