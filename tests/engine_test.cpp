// The engine's lifetime rules: checked references, scene loads asked for in
// the middle of a frame or a message, reparenting onto destroyed objects, and
// the assertions that guard its entry points. Run under AddressSanitizer, a
// broken rule here shows as a use after free.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/harness.h"

using namespace platform;
using platform::headless::Harness;

namespace {

// Runs a function in its Update or on a message.
class Hook : public Component {
  public:
    // Either function may be empty. Without an update function the hook only counts its updates;
    // without a message function it leaves "Go" unhandled and returns false, just as it does for
    // other message names.
    explicit Hook(std::function<void()> onUpdate, std::function<void()> onMessage = {})
        : onUpdate_(std::move(onUpdate)), onMessage_(std::move(onMessage)) {}
    void Update() override {
        ++updates;
        if (onUpdate_) onUpdate_();
    }
    bool OnMessage(const std::string& name, const MessageArg&) override {
        if (name != "Go" || !onMessage_) return false;
        onMessage_();
        return true;
    }
    int updates = 0;

  private:
    std::function<void()> onUpdate_, onMessage_;
};

// Matches a part of a line, so a test can give only the fixed words of a message. It searches
// everything the harness has logged so far; each test makes its own Harness, so no line of another
// test can match.
bool Logged(Harness& h, const std::string& part) {
    for (const std::string& line : h.log().lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Scene "A": a root with three children; scene "B": one object.
void RegisterScenes(Engine& e) {
    e.RegisterScene("A", [](Engine& en) {
        SceneObject* root = en.CreateObject("RootA");
        for (const char* name : {"One", "Two", "Three"}) en.CreateObject(name, root);
    });
    e.RegisterScene("B", [](Engine& en) { en.CreateObject("RootB"); });
}

}  // namespace

// ---------------------------------------------------------------- references

TEST(ObjectRef, ReadsNoneOnceItsObjectIsDestroyedAndAfterTheSlotIsReused) {
    // Each case ends the life of the same object, RootA/Two, in its own way: directly, by a timer,
    // through its parent, or with its whole scene. All of them only ask for the end, which comes
    // in a later frame.
    struct Case {
        const char* how;
        std::function<void(Harness&, SceneObject*)> end;
    } cases[] = {
        {"destroyed", [](Harness& h, SceneObject* o) { h.engine().Destroy(o); }},
        {"destroyed after a delay",
         [](Harness& h, SceneObject* o) { h.engine().Destroy(o, 0.1f); }},
        {"its parent destroyed",
         [](Harness& h, SceneObject* o) { h.engine().Destroy(o->parent()); }},
        {"the scene left", [](Harness& h, SceneObject*) { h.engine().LoadScene("B"); }},
    };
    for (const Case& c : cases) {
        Harness h;
        RegisterScenes(h.engine());
        // Outside a frame, a message and a scene build this load is done when the call returns, so
        // the scene's objects can be looked up at once.
        h.engine().LoadSceneNow("A");
        SceneObject* two = h.Find("RootA/Two");
        const ObjectRef ref = two;
        ASSERT_EQ(ref.get(), two) << c.how;
        c.end(h, two);
        EXPECT_EQ(ref.get(), two) << c.how << ": still there until the frame's end";
        // Longer than the 0.1 s delay of the second case, so one wait serves all four.
        h.StepSeconds(0.2f);
        EXPECT_EQ(ref.get(), nullptr) << c.how;
        EXPECT_FALSE(ref) << c.how;
        EXPECT_FALSE(Alive(ref)) << c.how;
        // New objects take the freed slots; the old reference must not find them.
        h.engine().LoadSceneNow("A");
        // With the four objects of the fresh scene A this makes twelve new ones, against the four
        // that A first had, so the slot of the old Two has every chance to be taken again.
        for (int i = 0; i < 8; ++i) h.engine().CreateObject("New");
        EXPECT_EQ(ref.get(), nullptr) << c.how;
        // The new Two has the same name and path as the old one and may even sit in its slot, yet
        // a reference to it must not equal the old reference.
        EXPECT_NE(ref, ObjectRef(h.Find("RootA/Two"))) << c.how;
    }
}

TEST(ObjectRef, AKeptObjectsReferenceLastsAcrossLoadsAndNoneIsNone) {
    Harness h;
    RegisterScenes(h.engine());
    SceneObject* kept = h.engine().CreateObject("Kept");
    h.engine().DontDestroyOnLoad(kept);
    const ObjectRef ref = kept;
    h.engine().LoadSceneNow("A");
    // The first load leaves no scene behind, the second leaves A; the kept object has to outlast
    // both at its old address.
    h.engine().LoadSceneNow("B");
    EXPECT_EQ(ref.get(), kept);
    EXPECT_EQ(ObjectRef().get(), nullptr);
    EXPECT_EQ(ObjectRef(nullptr), ObjectRef());
}

// ---------------------------------------------------------------- scene loads

TEST(SceneLoad, AtOnceFromAnUpdateWaitsForTheFramesEnd) {
    Harness h;
    RegisterScenes(h.engine());
    h.engine().LoadSceneNow("A");
    // The second of three updating components asks; the third still updates
    // this frame (its memory must last), then scene B replaces them all.
    std::vector<Hook*> hooks;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = h.engine().CreateObject("Updater");
        hooks.push_back(&o->AddComponent<Hook>(
            i == 1 ? std::function<void()>([&h] { h.engine().LoadSceneNow("B"); })
                   : std::function<void()>()));
    }
    h.Step();  // starts them
    h.Step();
    EXPECT_EQ(h.engine().sceneName(), "B");
    EXPECT_NE(h.Find("RootB"), nullptr);
    EXPECT_EQ(h.Find("RootA"), nullptr);
    // The scene's name alone would not show that the load was put off; the log line does.
    EXPECT_TRUE(Logged(h, "Engine: LoadSceneNow(B) inside a frame"));
}

TEST(SceneLoad, AtOnceFromAMessageWaitsUntilTheMessageReturns) {
    Harness h;
    RegisterScenes(h.engine());
    h.engine().LoadSceneNow("A");
    SceneObject* receiver = h.Find("RootA/One");
    // Two handlers on the receiver: after the first asks for the load, the
    // engine still reads the receiver to reach the second.
    int second = 0;
    // This handler reports the message as handled, and the second must still be called. If the
    // load ran on the spot, the receiver would be freed between the two.
    receiver->AddComponent<Hook>(nullptr, [&h] { h.engine().LoadSceneNow("B"); });
    receiver->AddComponent<Hook>(nullptr, [&second] { ++second; });
    h.engine().SendMessage(receiver, "Go");
    EXPECT_EQ(second, 1);
    // No frame is stepped between the message and this check: the waiting load runs as SendMessage
    // returns, not at the end of the next frame.
    EXPECT_EQ(h.engine().sceneName(), "B");
    EXPECT_NE(h.Find("RootB"), nullptr);
    EXPECT_TRUE(Logged(h, "Engine: LoadSceneNow(B) inside a message"));
}

TEST(SceneLoad, AtOnceFromASceneBuilderWaitsUntilTheBuildReturns) {
    Harness h;
    RegisterScenes(h.engine());
    // The builder still names the object it made after asking for the load.
    std::string built;
    h.engine().RegisterScene("C", [&built](Engine& e) {
        SceneObject* o = e.CreateObject("RootC");
        e.LoadSceneNow("B");
        // Reads the object after the request for B. Were scene C replaced inside LoadSceneNow,
        // this would be a use after free.
        built = o->name();
    });
    // One call ends in scene B: C is built to its end, then the load its builder asked for runs
    // before this returns.
    h.engine().LoadSceneNow("C");
    EXPECT_EQ(built, "RootC");
    EXPECT_EQ(h.engine().sceneName(), "B");
    EXPECT_EQ(h.Find("RootC"), nullptr);
    EXPECT_TRUE(Logged(h, "Engine: LoadSceneNow(B) inside a message or a scene build"));
}

TEST(SceneLoad, DestroyedObjectsAreFreedWhenTheSceneIsLeft) {
    Harness h;
    RegisterScenes(h.engine());
    h.engine().LoadSceneNow("A");
    for (int i = 0; i < 100; ++i) h.engine().Destroy(h.engine().CreateObject("Spark"));
    h.Step();
    // The frame's end takes the objects out of the scene but keeps their memory until the scene is
    // left. That is why a raw pointer to a destroyed object can still be handed to SetParent in
    // the tests below.
    EXPECT_EQ(h.engine().destroyedWaiting(), 100u);
    h.engine().LoadSceneNow("B");
    EXPECT_EQ(h.engine().destroyedWaiting(), 0u);
}

// ---------------------------------------------------------------- reparenting

TEST(SetParent, OntoADestroyedObjectIsRefusedSoNoChildKeepsFreedMemory) {
    Harness h;
    RegisterScenes(h.engine());
    h.engine().LoadSceneNow("A");
    SceneObject* kept = h.engine().CreateObject("Kept");
    h.engine().DontDestroyOnLoad(kept);
    SceneObject* doomed = h.Find("RootA");
    h.engine().Destroy(doomed);
    h.Step();
    // The step above has destroyed RootA, but its memory waits for the next load, so the engine
    // can still tell that it is destroyed and put its name in the log.
    kept->SetParent(doomed);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_TRUE(Logged(h, "Engine: SetParent refused: Kept onto the destroyed object RootA"));
    h.engine().LoadSceneNow("B");  // frees RootA
    EXPECT_EQ(kept->parent(), nullptr);
    // Had the object been attached to RootA, working out its position would now go through freed
    // memory.
    EXPECT_EQ(kept->Position(), Vec3(0.0f));
    EXPECT_EQ(h.Find("Kept"), kept);
}

TEST(SetParent, ADestroyedChildOrACycleIsRefused) {
    Harness h;
    RegisterScenes(h.engine());
    h.engine().LoadSceneNow("A");
    SceneObject* root = h.Find("RootA");
    SceneObject* one = h.Find("RootA/One");
    SceneObject* two = h.Find("RootA/Two");
    // One is a child of RootA, so this would make each the ancestor of the other. The refusal
    // leaves the root as it was, without a parent.
    root->SetParent(one);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(Logged(h, "would make a cycle"));
    h.engine().Destroy(two);
    h.Step();
    two->SetParent(one);
    EXPECT_EQ(one->ChildCount(), 0);
    EXPECT_TRUE(Logged(h, "Engine: SetParent refused: Two is destroyed"));
}

// ---------------------------------------------------------------- assertions

#if LS_ASSERTIONS
TEST(AssertionsDeathTest, EntryPointsStopOnAProgrammingMistake) {
    // In this style the child process starts the test program afresh and runs only up to the death
    // test, instead of going on from a fork that may have lost other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"a dead reference dereferenced",
         [] {
             Harness h;
             ObjectRef ref = h.engine().CreateObject("Gone");
             h.engine().Destroy(ref.get());
             // Completes the destruction. Before this step the reference would still give the
             // object, and using it would be allowed.
             h.Step();
             ref->SetActive(false);
         },
         "ObjectRef used after its object was destroyed"},
        {"a frame run from inside a frame",
         [] {
             Harness h;
             Engine& e = h.engine();
             e.CreateObject("Loop")->AddComponent<Hook>([&e] { e.Frame(0.01f); });
             h.Step(2);
         },
         "Engine::Frame called from inside a frame"},
        {"a negative frame time", [] { Harness().engine().Frame(-1.0f); },
         "a frame time is finite"},
        {"an object of another engine",
         [] {
             // Both engines are alive, so the mistake is only that the parent belongs to b while
             // the child is made in a.
             Harness a, b;
             a.engine().CreateObject("Child", b.engine().CreateObject("Parent"));
         },
         "a parent of another engine"},
    };
    // Each run happens in a child process that has to die, and its error output must match the
    // message, which is read as a regular expression.
    for (const Case& c : cases) EXPECT_DEATH(c.run(), c.message) << c.what;
}
#endif

#if LS_SANITIZED
// The sanitizer build sees what GCC's undefined-behaviour set leaves out.
TEST(SanitizerDeathTest, CatchesFloatToIntOverflowAndOutOfRangeIndexing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Volatile keeps the compiler from working out the conversion beforehand, so it is checked as
    // the program runs. The value is far above the largest int, about 2.1e9.
    volatile float far = 1e20f;  // a projected coordinate just in front of the eye
    EXPECT_DEATH(
        {
            const int pixel = static_cast<int>(far);
            std::printf("%d\n", pixel);
        },
        "outside the range of representable values");
    std::vector<int> cells(3);
    // The valid indexes are 0 to 2, so 3 is the first one outside. The expected text is the
    // standard library's own check, cut before its parentheses because they have a meaning in a
    // regular expression.
    volatile size_t past = 3;
    EXPECT_DEATH(std::printf("%d\n", cells[past]), "__n < this->size");
}
#endif
