// What the loop knows of a frame before it builds the draw list: the
// signature, which differs whenever anything changed, and the scene value,
// which comes back when objects shown or hidden come back as they were, so
// that a blink back to a picture drawn a moment ago needs no new draw list.
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/harness.h"
#include "platform/sdl/draw_signature.h"

using namespace platform;
using namespace platform::sdl;

TEST(DrawSignature, TheSceneValueComesBackOnlyWithTheSamePicture) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& left, SceneObject& right)> change;
        bool sameScene;
    } cases[] = {
        {"hidden and shown again",
         [](SceneObject& l, SceneObject&) {
             l.SetActive(false);
             l.SetActive(true);
         },
         true},
        {"the like object beside it shown instead",
         [](SceneObject& l, SceneObject& r) {
             l.SetActive(false);
             r.SetActive(true);
         },
         false},
        {"moved while hidden",
         [](SceneObject& l, SceneObject&) {
             l.SetActive(false);
             l.SetLocalPosition({5.0f, 0.0f, 0.0f});
             l.SetActive(true);
         },
         false},
        {"recoloured",
         [](SceneObject& l, SceneObject&) { l.renderer()->materials[0].color.g = 0.5f; }, false},
    };
    for (const Case& c : cases) {
        headless::Harness h;
        Engine& e = h.engine();
        SceneObject* left = e.CreateObject("left");
        SceneObject* right = e.CreateObject("right");
        for (SceneObject* o : {left, right}) o->AddRenderer(MeshKind::Quad).materials.resize(1);
        right->SetLocalPosition({2.0f, 0.0f, 0.0f});
        right->SetActive(false);
        h.Step();
        uint64_t before = 0, after = 0;
        const uint64_t signature = DrawSignature(e, nullptr, 100, 100, 0, &before);
        c.change(*left, *right);
        EXPECT_NE(DrawSignature(e, nullptr, 100, 100, 0, &after), signature) << c.what;
        EXPECT_EQ(after == before, c.sameScene) << c.what;
    }
}
