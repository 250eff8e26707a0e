// The engine core: math conventions, life cycle, scenes, destroys, messages,
// picking, UI and the headless harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/frame_clock.h"
#include "platform/headless/harness.h"
#include "platform/math.h"
#include "platform/simulated_ads.h"
#include "platform/statics.h"

using namespace platform;
using platform::headless::Harness;
using platform::headless::HarnessOptions;
using ::testing::ElementsAre;

namespace {

void ExpectAngles(const Vec3& got, const Vec3& want) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fabs(got[i] - want[i]);
        d = std::min(d, 360.0f - d);
        EXPECT_LT(d, 1e-3f) << "axis " << i << ": got (" << got.x << ", " << got.y << ", " << got.z
                            << ") want (" << want.x << ", " << want.y << ", " << want.z << ")";
    }
}

void ExpectNear(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// ---------------------------------------------------------------- math

TEST(Euler, ReadsBackAsTheBoardExpects) {
    struct Case {
        Vec3 set, read;
    } cases[] = {
        {{270, 0, 180}, {270, 180, 0}}, {{90, 0, 180}, {90, 180, 0}},
        {{30, 40, 50}, {30, 40, 50}},   {{300, 200, 10}, {300, 200, 10}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) ExpectAngles(EulerFromQuat(QuatFromEuler(c.set)), c.read);
}

TEST(Euler, CardTurnedAboutItsOwnXAxis) {
    // Face-down card flipping face up: x passes 270..360, then 0..90.
    for (float theta : {10.0f, 45.0f, 80.0f}) {
        const Quat q = TurnAboutOwnAxis(QuatFromEuler({270, 0, 180}), {1, 0, 0}, theta);
        EXPECT_NEAR(EulerFromQuat(q).x, 270.0f + theta, 1e-3f) << theta;
    }
    for (float theta : {100.0f, 135.0f, 170.0f}) {
        const Quat q = TurnAboutOwnAxis(QuatFromEuler({270, 0, 180}), {1, 0, 0}, theta);
        EXPECT_NEAR(EulerFromQuat(q).x, theta - 90.0f, 1e-3f) << theta;
    }
}

TEST(Euler, CardTurnedAboutItsOwnYAxis) {
    for (float phi : {20.0f, 60.0f, 89.0f}) {
        const Quat q = TurnAboutOwnAxis(QuatFromEuler({270, 0, 0}), {0, 1, 0}, phi);
        EXPECT_NEAR(EulerFromQuat(q).x, 270.0f + phi, 1e-2f) << phi;
    }
    for (float phi : {100.0f, 150.0f}) {
        const float x =
            EulerFromQuat(TurnAboutOwnAxis(QuatFromEuler({270, 0, 0}), {0, 1, 0}, phi)).x;
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 90.0f);
    }
}

TEST(Euler, FaceSideAndPictureDirections) {
    // A card's face is its local -z side; at (90, 0, 180) it points up (+y).
    ExpectNear(QuatFromEuler({90, 0, 180}) * Vec3(0, 0, -1), {0, 1, 0});
    ExpectNear(QuatFromEuler({270, 0, 180}) * Vec3(0, 0, -1), {0, -1, 0});
    // The face picture's top (local -y) is +z, its right (local -x) is +x.
    ExpectNear(QuatFromEuler({90, 0, 180}) * Vec3(0, -1, 0), {0, 0, 1});
    ExpectNear(QuatFromEuler({90, 0, 180}) * Vec3(-1, 0, 0), {1, 0, 0});
    // The board camera (90, 0, 0) looks down -y with +z at the top of the picture.
    ExpectNear(QuatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(QuatFromEuler({90, 0, 0}) * Vec3(0, 1, 0), {0, 0, 1});
}

TEST(Math, MoveTowardsStopsOnThePoint) {
    ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0});
    ExpectNear(MoveTowards({1, 2, 3}, {1, 2, 3}, 1), {1, 2, 3});
    EXPECT_FLOAT_EQ(WrapDegrees(-90), 270);
    EXPECT_FLOAT_EQ(WrapDegrees(720), 0);
}

// ---------------------------------------------------------------- life cycle

std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_events->push_back(tag_ + " Awake"); }
    void Start() override { g_events->push_back(tag_ + " Start"); }
    void Update() override {
        if (updates_++ < 2) g_events->push_back(tag_ + " Update");
    }
    bool OnMessage(const std::string& name, const MessageArg& arg) override {
        if (name != "Ping") return false;
        std::string text = tag_ + " Ping";
        if (auto* s = std::get_if<std::string>(&arg)) text += " " + *s;
        if (auto* i = std::get_if<int>(&arg)) text += " " + std::to_string(*i);
        g_events->push_back(text);
        return true;
    }

  private:
    std::string tag_;
    int updates_ = 0;
};

// Adds a Recorder to a new object during its first Update.
class Spawner : public Component {
  public:
    void Update() override {
        if (done_) return;
        done_ = true;
        g_events->push_back("spawn");
        engine().CreateObject("late")->AddComponent<Recorder>("late");
    }

  private:
    bool done_ = false;
};

class LifeCycle : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    Harness h;
};

TEST_F(LifeCycle, AwakeThenStartThenUpdateInCreationOrder) {
    h.engine().CreateObject("a")->AddComponent<Recorder>("a");
    h.engine().CreateObject("b")->AddComponent<Recorder>("b");
    h.Step(2);
    EXPECT_THAT(events, ElementsAre("a Awake", "b Awake", "a Start", "b Start", "a Update",
                                    "b Update", "a Update", "b Update"));
}

TEST_F(LifeCycle, ComponentMadeDuringAFrameStartsInTheNext) {
    h.engine().CreateObject("s")->AddComponent<Spawner>();
    h.Step(1);
    EXPECT_THAT(events, ElementsAre("spawn", "late Awake"));
    h.Step(1);
    EXPECT_THAT(events, ElementsAre("spawn", "late Awake", "late Start", "late Update"));
}

TEST_F(LifeCycle, MessageStartsTheReceiverFirstAndMissingReceiversAreDropped) {
    SceneObject* board = h.engine().CreateObject("Scripts");
    board->AddComponent<Recorder>("board");
    h.engine().SendMessage(board, "Ping", std::string("FR:44:5:11"));
    h.engine().SendMessage(board, "Unknown", 3);
    h.engine().SendMessage(nullptr, "Ping");
    h.engine().SendMessage(h.Find("Nobody"), "Ping", 7);
    h.Step(1);
    EXPECT_THAT(events,
                ElementsAre("board Awake", "board Start", "board Ping FR:44:5:11", "board Update"));
}

TEST_F(LifeCycle, InactiveObjectsWaitToStartAndDoNotUpdate) {
    SceneObject* o = h.engine().CreateObject("o");
    o->AddComponent<Recorder>("o");
    o->SetActive(false);
    h.Step(3);
    EXPECT_THAT(events, ElementsAre("o Awake"));
    o->SetActive(true);
    h.Step(1);
    EXPECT_THAT(events, ElementsAre("o Awake", "o Start", "o Update"));
}

TEST_F(LifeCycle, SceneLoadKeepsMarkedObjectsAndStartsTheNewSceneNextFrame) {
    h.engine().RegisterScene("One", [](Engine& e) {
        e.CreateObject("first")->AddComponent<Recorder>("first");
        e.CreateObject("keeper")->AddComponent<Recorder>("keeper");
        e.CreateObject("child", e.Find("keeper"));
    });
    h.engine().RegisterScene(
        "Two", [](Engine& e) { e.CreateObject("second")->AddComponent<Recorder>("second"); });
    h.engine().LoadSceneNow("One");
    h.engine().DontDestroyOnLoad(h.Find("keeper/child"));  // keeps its root
    h.Step(1);
    events.clear();
    h.engine().LoadScene("Two");
    EXPECT_NE(h.Find("first"), nullptr) << "a load takes effect at the end of the frame";
    h.Step(1);
    EXPECT_EQ(h.engine().sceneName(), "Two");
    EXPECT_EQ(h.Find("first"), nullptr);
    EXPECT_NE(h.Find("keeper/child"), nullptr);
    EXPECT_NE(h.Find("second"), nullptr);
    // The load happened at the end of the frame: the new scene starts in the next.
    EXPECT_THAT(events, ElementsAre("first Update", "keeper Update", "second Awake"));
    h.Step(1);
    EXPECT_THAT(events, ElementsAre("first Update", "keeper Update", "second Awake", "second Start",
                                    "second Update"));
}

TEST_F(LifeCycle, DestroyNowAndAfterADelay) {
    SceneObject* now = h.engine().CreateObject("now");
    now->AddComponent<Recorder>("now");
    SceneObject* later = h.engine().CreateObject("later");
    h.engine().CreateObject("kid", later);
    h.Step(1);
    h.engine().Destroy(now);
    h.engine().Destroy(later, 0.5f);
    EXPECT_TRUE(Alive(now)) << "destruction takes effect at the end of the frame";
    h.Step(1);
    EXPECT_FALSE(Alive(now));
    EXPECT_EQ(h.Find("now"), nullptr);
    h.Step(28);  // 29 frames of 1/60 s: still short of 0.5 s
    EXPECT_TRUE(Alive(later));
    h.Step(1);
    EXPECT_FALSE(Alive(later));
    EXPECT_EQ(h.Find("later/kid"), nullptr);
    events.clear();
    h.Step(1);
    EXPECT_TRUE(events.empty()) << "a destroyed object's components stop";
}

// ---------------------------------------------------------------- objects

TEST(SceneObjects, PathsChildrenAndWorldTransforms) {
    Harness h;
    Engine& e = h.engine();
    SceneObject* dialog = e.CreateObject("ScoreDialog");
    SceneObject* a = e.CreateObject("Tt_Level", dialog);
    SceneObject* b = e.CreateObject("Tt_Score", dialog);
    e.CreateObject("Deep", b);
    EXPECT_EQ(e.Find("ScoreDialog/Tt_Level"), a);
    EXPECT_EQ(e.Find("ScoreDialog/Tt_Score/Deep"), b->Child(0));
    EXPECT_EQ(e.Find("ScoreDialog/Missing"), nullptr);
    EXPECT_EQ(dialog->Child(1), b);
    EXPECT_EQ(dialog->Child(2), nullptr);
    EXPECT_EQ(dialog->Child(-1), nullptr);

    dialog->SetLocalPosition({10, 0, 0});
    dialog->SetLocalEuler({0, 90, 0});
    a->SetLocalPosition({0, 0, 5});
    ExpectNear(a->Position(), {15, 0, 0});
    a->SetPosition({0, 0, 0});
    ExpectNear(a->localPosition(), {0, 0, -10});
    dialog->SetActive(false);
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_TRUE(a->activeSelf());
}

TEST(SceneObjects, TemplatesCloneUnderTheirNameAndMaterialsAreCopies) {
    Harness h;
    Engine& e = h.engine();
    e.RegisterMaterial("Poker/Materials/pk_hq",
                       Material{"", "face/hq", {1, 1, 1, 1}, BlendMode::Opaque});
    e.RegisterTemplate("Poker/pk_base", [](Engine& en) {
        SceneObject* o = en.CreateObject("pk_base");
        o->AddRenderer(MeshKind::RoundedBox).materials.resize(3);
        return o;
    });
    SceneObject* card = e.Instantiate("Poker/pk_base", {1, 2, 3}, Vec3(90, 0, 180));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "pk_base(Clone)");
    ExpectNear(card->Position(), {1, 2, 3});
    ExpectAngles(card->Euler(), {90, 180, 0});
    card->renderer()->materials[2] = *e.LoadMaterial("Poker/Materials/pk_hq");
    card->renderer()->materials[2].color.a = 0.5f;
    EXPECT_EQ(e.LoadMaterial("Poker/Materials/pk_hq")->color.a, 1.0f);
    EXPECT_EQ(card->renderer()->materials[2].path, "Poker/Materials/pk_hq");
    EXPECT_EQ(e.LoadMaterial("Poker/Materials/none"), nullptr);
    EXPECT_EQ(e.Instantiate("No/such", {0, 0, 0}, Vec3(0)), nullptr);
    EXPECT_TRUE(h.log().Contains("Unknown resource No/such"));
}

// ---------------------------------------------------------------- picking

class Picking : public ::testing::Test {
  protected:
    void SetUp() override {
        cam = h.engine().CreateObject("Camera");
        cam->AddCamera().fieldOfView = 60;
        cam->camera()->farClip = 3000;
        cam->SetLocalPosition({0, 500, 0});
        cam->SetLocalEuler({90, 0, 0});
    }
    SceneObject* Card(const std::string& name, Vec3 pos) {
        SceneObject* c = h.engine().CreateObject(name);
        c->AddCollider().size = {36, 50, 1};
        c->SetLocalPosition(pos);
        c->SetLocalEuler({90, 0, 180});
        c->SetLocalScale({1.15f, 1.15f, 0.0115f});
        return c;
    }
    std::string Pick(Vec2 px, float dist = 2000) {
        RaycastHit hit;
        if (!h.engine().Raycast(h.engine().ScreenPointToRay(*cam, px), dist, &hit)) return "";
        return hit.object->name();
    }
    Harness h;
    SceneObject* cam = nullptr;
};

TEST_F(Picking, CardHitAtItsCentreAndMissedJustOutsideItsEdge) {
    Card("FR:44:5:11", {0, 0, 0});
    const Vec3 centre = h.engine().WorldToScreenPoint(*cam, {0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-2);
    EXPECT_NEAR(centre.y, 960, 1e-2);
    EXPECT_EQ(Pick({centre.x, centre.y}), "FR:44:5:11");
    // Half the card's width is 18 * 1.15 = 20.7 world units along x.
    const Vec3 inside = h.engine().WorldToScreenPoint(*cam, {20.5f, 0, 0});
    const Vec3 outside = h.engine().WorldToScreenPoint(*cam, {21.0f, 0, 0});
    EXPECT_EQ(Pick({inside.x, inside.y}), "FR:44:5:11");
    EXPECT_EQ(Pick({outside.x, outside.y}), "");
    const Vec3 top = h.engine().WorldToScreenPoint(*cam, {0, 0, 29.0f});  // 25 * 1.15 = 28.75
    EXPECT_EQ(Pick({top.x, top.y}), "");
    EXPECT_EQ(Pick({centre.x, centre.y}, 100), "") << "beyond the maximum distance";
}

TEST_F(Picking, NearerOfTwoOverlappingBoxesWinsAndHiddenOnesAreSkipped) {
    Card("low", {0, -10, 0});
    SceneObject* high = Card("high", {10, -0.1f, 0});
    const Vec3 p = h.engine().WorldToScreenPoint(*cam, {5, 0, 0});
    EXPECT_EQ(Pick({p.x, p.y}), "high");
    high->SetActive(false);
    EXPECT_EQ(Pick({p.x, p.y}), "low");
}

TEST_F(Picking, OrthographicAndViewportCameras) {
    cam->camera()->orthographic = true;
    cam->camera()->orthographicSize = 100;
    cam->camera()->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    Card("c", {30, 0, 40});
    const Vec3 s = h.engine().WorldToScreenPoint(*cam, {30, 0, 40});
    const Vec4 r = h.engine().CameraPixelRect(*cam);
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.z, 540);
    EXPECT_FLOAT_EQ(r.w, 960);
    EXPECT_NEAR(s.x, 540 + 270 + 30.0f / (100 * 540.0f / 960.0f) * 270, 1e-2);
    EXPECT_NEAR(s.y, 480 + 40.0f / 100 * 480, 1e-2);
    EXPECT_EQ(Pick({s.x, s.y}), "c");
}

// ---------------------------------------------------------------- UI and GUI

TEST(Ui, ButtonClicksOnPressAndReleaseInsideAndDialogsBlockWhatIsBeneath) {
    HarnessOptions o;
    o.width = 720;
    o.height = 1280;
    Harness h(o);
    Engine& e = h.engine();
    SceneObject* canvas = e.CreateObject("Canvas");
    canvas->AddUiCanvas();
    SceneObject* button = e.CreateObject("PB_Next", canvas);
    UiRect& r = button->AddUiRect();
    r.anchorMin = r.anchorMax = {0.5f, 0.0f};
    r.position = {0, 200};
    r.size = {300, 120};
    int clicks = 0;
    button->AddUiButton().onClick = [&] { ++clicks; };
    const Vec4 px = e.UiScreenRect(*button);
    EXPECT_FLOAT_EQ(px.z, 200);  // 300 reference pixels at 720 / 1080
    EXPECT_FLOAT_EQ(px.x, 260);
    EXPECT_FLOAT_EQ(px.y, 200 * 2.0f / 3 - 40);
    h.TapUi(*button);
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: no click.
    h.PointerDown({px.x + 5, px.y + 5});
    h.Step();
    EXPECT_TRUE(button->uiButton()->pressed);
    h.PointerUp({10, 1200});
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->uiButton()->pressed);
    // A picture laid over the button takes the touch.
    SceneObject* dialog = e.CreateObject("Dialog", canvas);
    dialog->AddUiRect().size = {1080, 1920};
    dialog->AddUiImage();
    h.TapUi(*button);
    EXPECT_EQ(clicks, 1);
    dialog->SetActive(false);
    h.TapUi(*button);
    EXPECT_EQ(clicks, 2);
    // A picture inside the button passes the touch up to it.
    SceneObject* icon = e.CreateObject("Icon", button);
    icon->AddUiRect().size = {100, 100};
    icon->AddUiImage();
    h.TapUi(*icon);
    EXPECT_EQ(clicks, 3);
}

class GuiUser : public Component {
  public:
    void OnGUI() override {
        engine().gui().Label({10, 20, 100, 30}, "Level:1");
        if (engine().gui().Button({0, 0, 200, 100}, "Play")) ++clicks;
    }
    int clicks = 0;
};

TEST(Gui, DrawsAreRecordedAndButtonsUseTopDownRectangles) {
    Harness h;
    auto& user = h.engine().CreateObject("gui")->AddComponent<GuiUser>();
    h.Step();
    ASSERT_EQ(h.engine().gui().draws().size(), 2u);
    EXPECT_EQ(h.engine().gui().draws()[0].text, "Level:1");
    EXPECT_EQ(h.engine().gui().draws()[1].kind, GuiDraw::Kind::Button);
    h.TapGui({0, 0, 200, 100});  // the top-left corner of the screen
    EXPECT_EQ(user.clicks, 1);
    h.TapAt({100, 50});  // bottom-left: outside the button
    EXPECT_EQ(user.clicks, 1);
}

TEST(Gui, TheSameDrawsEveryPassLeaveTheSceneUnchanged) {
    // A screen that labels itself each pass is still at rest: the backend
    // compares what the draws show, so they must not count as a change.
    Harness h;
    h.engine().CreateObject("gui")->AddComponent<GuiUser>();
    h.Step(2);
    const uint64_t still = h.engine().revision();
    h.Step(10);
    EXPECT_EQ(h.engine().revision(), still);
    EXPECT_EQ(h.engine().gui().draws().size(), 2u);
}

class Announcer : public Component {
  public:
    void Update() override {
        if (due > -2.0f) engine().ChangeDueIn(due);
    }
    float due = -2.0f;  // -2: says nothing
};

TEST(Engine, TheNextChangeIsTheEarliestTheLastFrameAnnounced) {
    Harness h;
    auto& a = h.engine().CreateObject("a")->AddComponent<Announcer>();
    auto& b = h.engine().CreateObject("b")->AddComponent<Announcer>();
    h.Step();
    EXPECT_LT(h.engine().nextChangeIn(), 0.0f);
    a.due = 0.3f;
    b.due = 0.1f;
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().nextChangeIn(), 0.1f);
    b.due = -1.0f;  // overdue: at once
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().nextChangeIn(), 0.0f);
    a.due = b.due = -2.0f;
    h.Step();
    EXPECT_LT(h.engine().nextChangeIn(), 0.0f);  // only the last frame counts
}

class Pinner : public Component {
  public:
    void Update() override {
        object().SetLocalPosition({1.0f, 2.0f, 3.0f});
        object().SetLocalRotation(QuatFromEuler({0.0f, 90.0f, 0.0f}));
        object().SetLocalScale(Vec3{2.0f});
    }
};

TEST(Engine, PinningAnObjectWhereItIsIsNoChange) {
    // A component that holds an object in place every frame (a landed text)
    // leaves the screen at rest; a real move is a change.
    Harness h;
    SceneObject* o = h.engine().CreateObject("pinned");
    o->AddComponent<Pinner>();
    h.Step(2);
    const uint64_t still = h.engine().revision();
    h.Step(10);
    EXPECT_EQ(h.engine().revision(), still);
    o->SetLocalPosition({1.0f, 2.0f, 4.0f});
    EXPECT_GT(h.engine().revision(), still);
}

// ---------------------------------------------------------------- services

int g_static = 0;
void ResetStatic() {
    g_static = 0;
}
LS_RESET_STATICS(ResetStatic);

TEST(Statics, EveryNewEngineStartsLikeAFreshRun) {
    {
        Harness h;
        g_static = 42;
    }
    Harness h2;
    EXPECT_EQ(g_static, 0);
}

TEST(Device, LanguageNamesFromLocales) {
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"},
        {"zh_HK.Big5", "ChineseTraditional"},
        {"fr_FR", "French"},
        {"de", "German"},
        {"pt-BR", "Portuguese"},
        {"C", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.name) << c.locale;
}

TEST(Harness, SameSeedSameDrawsAndTheClockFollowsTheFrames) {
    HarnessOptions o;
    o.seed = 7;
    Harness a(o), b(o);
    for (int i = 0; i < 100; ++i) {
        const int x = a.device().RandomRange(0, 52);
        EXPECT_EQ(x, b.device().RandomRange(0, 52));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 52);
    }
    EXPECT_EQ(a.device().RandomRange(5, 5), 5);
    const int64_t t0 = a.device().NowMillis();
    a.Step(60);
    EXPECT_NEAR(static_cast<double>(a.device().NowMillis() - t0), 1000.0, 1.0);
}

TEST(FrameClock, StepsFollowTheWallClockButNotWhileHidden) {
    // Each event in turn: a frame at wall time `at`, or the window hiding or showing.
    enum Kind { kFrame, kHide, kShow };
    struct Event {
        Kind kind;
        double at;
        float step;  // the frame's step
    } events[] = {
        {kFrame, 100.0, 1.0f / 60.0f},  // the first frame: one nominal step
        {kFrame, 100.02, 0.02f},        // then the wall time between frames
        {kFrame, 100.02001, 0.0005f},   // held at least at the smallest step
        {kFrame, 103.0, 0.25f},         // a stall is clamped
        {kHide, 103.0, 0.0f},           //
        {kFrame, 703.0, 1.0f / 60.0f},  // ten minutes hidden, then one nominal step
        {kFrame, 703.05, 0.05f},        // and the wall clock again
        {kHide, 703.05, 0.0f},         {kHide, 704.0, 0.0f}, {kShow, 705.0, 0.0f},
        {kFrame, 800.0, 1.0f / 60.0f},  // shown again: the gap is not game time
    };
    FrameClock clock;
    bool visible = true;
    for (const Event& e : events) {
        SCOPED_TRACE(e.at);
        if (e.kind == kHide || e.kind == kShow) {
            visible = e.kind == kShow;
            clock.SetVisible(visible);
            EXPECT_EQ(clock.visible(), visible);
            continue;
        }
        if (!visible) {  // a loop shows the window again before its next frame
            clock.SetVisible(true);
            visible = true;
        }
        EXPECT_NEAR(clock.Step(e.at), e.step, 1e-6f);
    }
}

TEST(FrameClock, KnowsWhenTheNextChangeIsDue) {
    FrameClock clock;
    EXPECT_LT(clock.UntilChange(10.0), 0.0);  // none known
    clock.ChangeDue(10.0, 0.2);
    EXPECT_NEAR(clock.UntilChange(10.05), 0.15, 1e-9);
    EXPECT_EQ(clock.UntilChange(11.0), 0.0);  // overdue: at once
    clock.ChangeDue(11.0, -1.0);
    EXPECT_LT(clock.UntilChange(11.0), 0.0);
    // The frames of a fixed step until a change: as many as a timer counting
    // down one step a frame takes to reach zero, at least one.
    const struct {
        float wait;
        int steps;
    } waits[] = {{0.0f, 1}, {0.001f, 1}, {1.0f / 60.0f, 1}, {0.15f, 10}, {0.2f, 13}, {0.25f, 16}};
    for (const auto& w : waits) {
        EXPECT_EQ(clock.StepsUntil(w.wait), w.steps) << w.wait;
        if (w.wait <= 0.0f) continue;
        float timer = w.wait;  // the countdown the steps stand for
        for (int i = 1; i < w.steps; ++i) timer -= clock.nominalStep;
        EXPECT_GT(timer, 0.0f) << w.wait;
        EXPECT_LE(timer - clock.nominalStep, 0.0f) << w.wait;
    }
}

}  // namespace

// ---------------------------------------------------------------- simulated ads

namespace {

TEST(SimulatedAds, LoadsFinishAfterADelayAndFailuresAreReported) {
    platform::SimulatedAds ads;
    ads.failEvery = 2;
    std::vector<std::string> events;
    auto banner =
        ads.CreateBanner("banner-id", platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
    banner->events.loaded = [&] { events.push_back("banner loaded"); };
    auto inter = ads.CreateInterstitial("inter-id");
    inter->events.failedToLoad = [&](const std::string& m) { events.push_back("inter " + m); };
    banner->LoadAd({});
    inter->LoadAd({});
    banner->Show();
    ads.Tick(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.BannerVisible()) << "a banner shows only once loaded";
    ads.Tick(0.5f);
    EXPECT_THAT(events, ElementsAre("banner loaded", "inter No fill"));
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_FALSE(inter->IsLoaded());
    banner->Hide();
    EXPECT_FALSE(ads.BannerVisible());
    banner->Destroy();
    banner->Destroy();
    banner->Hide();  // harmless on a destroyed banner
}

TEST(SimulatedAds, AnInterstitialShowsOnceAndClosesByThePlayer) {
    platform::SimulatedAds ads;
    std::vector<std::string> events;
    auto inter = ads.CreateInterstitial("inter-id");
    inter->events.opening = [&] { events.push_back("opening"); };
    inter->events.closed = [&] { events.push_back("closed"); };
    inter->LoadAd({});
    ads.Tick(1.0f);
    ASSERT_TRUE(inter->IsLoaded());
    inter->Show();
    EXPECT_TRUE(ads.InterstitialShowing());
    EXPECT_FALSE(inter->IsLoaded()) << "a shown interstitial is spent";
    inter->Show();
    ads.CloseInterstitial();
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_THAT(events, ElementsAre("opening", "closed"));
}

}  // namespace
