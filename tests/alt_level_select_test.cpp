// The preview builder and the two alternative level-select screens, "LevelSC"
// (paged miniatures) and "LevelPreview" (preview cameras and 3D buttons).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_select/level_sc_script.h"
#include "level_select/level_script.h"
#include "level_select/quick_show_proc.h"
#include "levels/card_def_tables.h"
#include "platform/headless/harness.h"
#include "platform/headless/memory_prefs.h"
#include "refresh_counting_prefs.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"

using platform::Alive;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using platform::headless::Harness;

namespace {

// Cards of a built-in layout in its first `rows` text rows, read from the string.
int CardsInFirstRows(const char* layout, int rows) {
    // Rows count from 1 because the text before the first dash is already row 1. With rows = 1,
    // "..7..-.3." counts the 7, the dash makes row 2, and the loop ends before it reaches the 3.
    int n = 0, row = 1;
    // A 'z' ends a layout as much as the terminating zero does, so a digit behind it is not
    // counted.
    for (const char* p = layout; *p && *p != 'z' && row <= rows; ++p) {
        if (*p == '-') ++row;
        if (*p >= '0' && *p <= '9') ++n;
    }
    return n;
}

// Loads no scene itself. After RegisterAll, the two scenes a screen can leave for are registered
// again with empty builders, so a test recognises an exit by sceneName() alone. Preview and Paged
// build on it; tests that need to act before a screen has settled use it directly.
struct Screens {
    explicit Screens(const platform::headless::HarnessOptions& o = {}) : h(o) {
        scenes::RegisterAll(h.engine());
        // Leaving must be seen even where these scenes would do more.
        h.engine().RegisterScene("MainGame", [](platform::Engine&) {});
        h.engine().RegisterScene("Menu", [](platform::Engine&) {});
    }
    Harness h;
};

// ---------------------------------------------------------------- the preview builder

struct Preview : Screens {
    // SelPage is set before the scene is loaded, because the screen takes its opening page from
    // that static. On return the four previews are built and the half second without taps has
    // passed, so a test can tap at once. A test about that early phase has to start from Screens
    // instead.
    explicit Preview(int page = 0, const platform::headless::HarnessOptions& o = {}) : Screens(o) {
        MenuScript::SelPage = page;
        h.engine().LoadSceneNow("LevelPreview");
        h.Step();
        EXPECT_TRUE(h.StepUntil([] { return LevelScript::RunStep == 1002; }, 30));
        h.StepSeconds(0.5f);  // taps are ignored until then
    }
    // Builders and holders count from 1, as the scene names do, whereas RectCentre and the LCam
    // arrays count from 0. So builder(1), holder(1) and RectCentre(0) belong to the same preview.
    // The result is dereferenced unchecked, so the camera has to exist.
    QuickShowProc& builder(int n) {
        return *h.Find("L" + std::to_string(n) + " Camera")->GetComponent<QuickShowProc>();
    }
    SceneObject* holder(int n) { return h.Find("MjMastObj" + std::to_string(n)); }
    // Reads the GUI draws the engine currently holds, so after a change a test steps a frame
    // before asking for labels.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const platform::GuiDraw& d : h.engine().gui().draws()) {
            if (d.kind == platform::GuiDraw::Kind::Label) out.push_back(d.text);
        }
        return out;
    }
    // Compares whole texts, so "Level:1" is not satisfied by "Level:10".
    bool HasLabel(const std::string& text) {
        const auto l = Labels();
        return std::find(l.begin(), l.end(), text) != l.end();
    }
    // The page, random and menu buttons are 3D objects seen by their own camera, so the tap
    // position has to be worked out through "Button Camera" and not through a preview's camera.
    void TapButton(const char* name) { h.TapObject(*h.Find(name), "Button Camera"); }
    // The centre of preview i's rectangle, in pixels from the bottom-left.
    Vec2 RectCentre(int i) {
        // Uses the rectangle the screen itself tests taps against. Position differs per slot, but
        // width and height are one value shared by the four. For slot 2 the lower edge is 307.2
        // and the height 537.6, so the centre lies at y = 576.
        const LevelScript& s = screen();
        return {s.LCamPosX[i] + s.LCamPosWidth * 0.5f, s.LCamPosY[i] + s.LCamPosHeight * 0.5f};
    }
    LevelScript& screen() { return *h.Find("LevelDialog")->GetComponent<LevelScript>(); }
};

bool FaceUp(const SceneObject& card) {
    return std::fabs(glm::dot(card.Rotation(), platform::QuatFromEuler({90, 0, 180}))) > 0.9999f;
}

TEST(PreviewBuilder, LevelZeroOnTheFirstCameraShowsItsFiveUncoveredCardsFaceUp) {
    Preview p;
    EXPECT_TRUE(p.h.log().Contains("name L1 Camera 1"));
    EXPECT_TRUE(p.h.log().Contains("CreateLevel 0"));
    EXPECT_EQ(p.builder(1).Sid, 1);
    ASSERT_EQ(p.holder(1)->ChildCount(), 31);
    // Positions are compared relative to the anchor, so the expected numbers do not depend on
    // where the scene puts the preview.
    const Vec3 anchor = p.h.Find("Anchor1")->Position();
    int up = 0;
    for (SceneObject* card : p.holder(1)->children()) {
        if (!FaceUp(*card)) continue;
        ++up;
        const Vec3 at = card->Position() - anchor;
        // Height encodes the layer as y = -0.1 - 1.1 x digit: an 8 lies at -8.9, a 3 at -3.4. The
        // layout has further 8s in another row, which are covered, so for an 8 the row is checked
        // too; z = 143.75 is the first text row.
        const bool firstRowEight =
            std::fabs(at.y + 8.9f) < 1e-3f && std::fabs(at.z - 143.75f) < 1e-3f;
        const bool aThree = std::fabs(at.y + 3.4f) < 1e-3f;
        EXPECT_TRUE(firstRowEight || aThree) << at.x << " " << at.y << " " << at.z;
    }
    EXPECT_EQ(up, 5);
    // The first card made is the leftmost of the last text row ("..7.....7.."):
    // column 3, grid row 1, layer 7.
    const Vec3 first = p.builder(1).childCubeCardobj[0]->Position() - anchor;
    EXPECT_NEAR(first.x, -40.0f, 1e-3f);
    EXPECT_NEAR(first.y, -7.8f, 1e-3f);
    EXPECT_NEAR(first.z, -115.0f, 1e-3f);
    EXPECT_EQ(p.builder(1).childCubeCardobj[0]->localScale(), Vec3(1, 1, 0.01f));
    // The camera hovers 200 above its anchor; the label sits over its preview.
    EXPECT_EQ(p.h.Find("L1 Camera")->Position(), anchor + Vec3(0, 200, 0));
    EXPECT_TRUE(p.HasLabel("Level:1"));
    // The HasLabel check just before makes sure this loop meets the label, since without a match
    // it would check nothing.
    for (const platform::GuiDraw& d : p.h.engine().gui().draws()) {
        if (d.text != "Level:1") continue;
        // The label's offsets are given for a 720 x 1280 screen and scaled to the 1080 x 1920 one,
        // both factors being 1.5. The label therefore starts 225 pixels left of the preview's
        // centre and 390 above it. GUI y runs down from the top while the camera rectangles run up
        // from the bottom, hence 1920 minus the centre.
        const float dev = 1080.0f / 720.0f, devV = 1920.0f / 1280.0f;
        EXPECT_NEAR(d.rect.x, p.RectCentre(0).x - 150 * dev, 0.01f);
        EXPECT_NEAR(d.rect.y, 1920.0f - p.RectCentre(0).y - 260 * devV, 0.01f);
        EXPECT_EQ(d.style.fontSize, 48);
        EXPECT_EQ(d.style.textColor, platform::Color(0, 0, 0, 1));
    }
}

TEST(PreviewBuilder, NoLevelClearsOnlyTheLabelAndRemovingTwiceIsHarmless) {
    Preview p;
    SceneObject* cam = p.h.Find("L1 Camera");
    // A level of -1 drops the label but leaves the holder alone; emptying the holder takes a
    // RemoveCube message of its own.
    p.h.engine().SendMessage(cam, "CreateLevel", -1);
    p.h.Step();
    EXPECT_FALSE(p.HasLabel("Level:1"));
    EXPECT_TRUE(p.HasLabel("Level:2")) << "the other previews keep theirs";
    EXPECT_EQ(p.holder(1)->ChildCount(), 31) << "the cards stay";

    p.h.engine().SendMessage(cam, "RemoveCube", 0);
    p.h.Step();
    EXPECT_EQ(p.holder(1)->ChildCount(), 0);
    p.h.engine().SendMessage(cam, "RemoveCube", 0);
    p.h.Step();
    EXPECT_EQ(p.holder(1)->ChildCount(), 0);
    // Still the -1 from the CreateLevel message: removing cards does not touch the level.
    EXPECT_EQ(p.builder(1).Level1, -1);
}

TEST(PreviewBuilder, TwoBuildersShuffleDifferentDecksOnceEach) {
    Preview p;
    const QuickShowProc& a = p.builder(1);
    const QuickShowProc& b = p.builder(2);
    std::vector<int> da(a.TabDefInitr, a.TabDefInitr + 52), db(b.TabDefInitr, b.TabDefInitr + 52);
    EXPECT_NE(da, db);
    std::vector<int> deck(QuickShowProc::TabDefInitPk, QuickShowProc::TabDefInitPk + 52);
    // Once sorted, equal vectors mean that each code occurs exactly as often as in the source
    // deck, so the shuffle neither lost nor doubled a card. The deck itself is not sorted here, so
    // the comparison also requires TabDefInitPk to be in ascending order.
    std::sort(da.begin(), da.end());
    std::sort(db.begin(), db.end());
    EXPECT_EQ(da, deck);
    EXPECT_EQ(db, deck);
    EXPECT_EQ(a.TabDefInitr[52], 0);
    // Card i shows deck entry i: codes 1-13 are clubs in a preview.
    for (int i = 0; i < 31; ++i) {
        const int code = a.TabDefInitr[i];
        // The name table is indexed by a code's place in the unshuffled deck, not by the code
        // itself. Code 1 is found at index 0 and gives "pk_c1(Clone)".
        const int m = static_cast<int>(std::find(deck.begin(), deck.end(), code) - deck.begin());
        EXPECT_EQ(a.childCubeCardobj[i]->name(),
                  std::string(QuickShowProc::TabDefNamePk[m]) + "(Clone)");
    }
    // Clubs come first here, whereas the board's face table, MakeCube::TabDefMaterialsPoker,
    // begins with diamonds. The same code therefore shows another suit in a preview than on the
    // board, and the two tables cannot be exchanged.
    EXPECT_STREQ(QuickShowProc::TabDefNamePk[0], "pk_c1");
    EXPECT_STREQ(QuickShowProc::TabDefNamePk[13], "pk_d1");

    // Rebuilding the same level on one builder shows the same faces.
    std::vector<std::string> before;
    // The names are copied as strings because the rebuild replaces the card objects. Equal names
    // afterwards show that CreateLevel reuses the builder's deck and does not shuffle again.
    for (int i = 0; i < 31; ++i) before.push_back(a.childCubeCardobj[i]->name());
    SceneObject* cam = p.h.Find("L1 Camera");
    p.h.engine().SendMessage(cam, "RemoveCube", 0);
    p.h.engine().SendMessage(cam, "CreateLevel", 0);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(a.childCubeCardobj[i]->name(), before[i]);
}

TEST(PreviewBuilder, ACardIsUncoveredWhenNoNeighbourHoldsASmallerDigit) {
    struct Case {
        const char* what;
        int neighbour;  // digit code put on the diagonal neighbour, 0 = none
        bool up;
    } cases[] = {
        {"no neighbours", 0, true},
        {"a larger digit", '8', true},
        {"the same digit", '5', true},
        {"a smaller digit", '3', false},
    };
    // The builder is attached to no scene object, so CheckOneIsUp has to work from LocTab alone.
    QuickShowProc q;
    for (const Case& c : cases) {
        // The grid is cleared for each case, or the digit of the case before would still lie next
        // to the card.
        for (auto& col : q.LocTab) std::fill(std::begin(col), std::end(col), 0);
        // Cells hold character codes, so '5' is stored as 53, and 0 means an empty cell. Zero is
        // smaller than any digit's code, so empty cells must be told apart or they would cover the
        // card; the first case checks that.
        q.LocTab[5][5] = '5';
        q.LocTab[6][4] = c.neighbour;
        // A 9 lies on another diagonal in each of the cases, also the one called "no neighbours",
        // and must never cover the 5.
        q.LocTab[4][4] = '9';
        EXPECT_EQ(q.CheckOneIsUp(5, 5), c.up) << c.what;
    }
    // In the corner, column -1 and row -1 do not exist. The 2 at (1, 1) is smaller than the 5 and
    // covers it, so the neighbours that do exist must still be looked at.
    q.LocTab[0][0] = '5';
    q.LocTab[1][1] = '2';
    EXPECT_FALSE(q.CheckOneIsUp(0, 0)) << "the grid's corner has only three neighbours";
}

// ---------------------------------------------------------------- the camera-preview screen

TEST(CameraPreviewScreen, OpensOnItsPageWithTheFourRectanglesOfItsCameras) {
    Preview p;
    const LevelScript& s = p.screen();
    // Eight pages of four previews each make the 32 levels, 0 to 31.
    EXPECT_EQ(MenuScript::SelPageMax, 8);
    EXPECT_EQ(MenuScript::SelLevel, 0);
    for (int i = 0; i < 4; ++i) {
        // The screen keeps its own pixel copy of each camera's rectangle for hit testing. It has
        // to agree with what the engine draws, or taps would land on the wrong preview.
        const platform::Vec4 r = p.h.engine().CameraPixelRect(*s.LCamManager[i]);
        EXPECT_FLOAT_EQ(s.LCamPosX[i], r.x) << i;
        EXPECT_FLOAT_EQ(s.LCamPosY[i], r.y) << i;
        EXPECT_TRUE(p.HasLabel("Level:" + std::to_string(i + 1)));
        EXPECT_GT(p.holder(i + 1)->ChildCount(), 28);
    }
    EXPECT_TRUE(p.h.log().Contains("SelPage=0"));
    EXPECT_TRUE(p.h.log().Contains("10010"));
}

TEST(CameraPreviewScreen, TapsWaitHalfASecondThenAPreviewTapStartsItsLevel) {
    // Starts from Screens, because Preview's constructor already waits out the half second that is
    // checked here.
    Screens s;
    MenuScript::SelPage = 2;
    s.h.engine().LoadSceneNow("LevelPreview");
    s.h.Step();
    const LevelScript& screen = *s.h.Find("LevelDialog")->GetComponent<LevelScript>();
    const Vec2 third{screen.LCamPosX[2] + 10, screen.LCamPosY[2] + 10};
    s.h.TapAt(third);
    EXPECT_EQ(s.h.engine().sceneName(), "LevelPreview") << "too early";
    s.h.StepSeconds(0.5f);
    // The same point as the early tap, so only the elapsed time makes the difference. The level is
    // page x 4 + slot, here 2 x 4 + 2 = 10.
    s.h.TapAt(third);
    EXPECT_EQ(s.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 10);
    EXPECT_EQ(MenuScript::SelPage, 2);
    // Pointer, slot, and the rectangle's lower and upper edge (307.2 + 537.6).
    bool logged = false;
    for (const std::string& l : s.h.log().lines()) {
        // rfind with position 0 matches only at the start of the line. The expected text stops
        // after "844." so that the digits printed for the sum, 844.8, do not matter.
        logged |= l.rfind("CheckObjRayed  (74.8, 317.2) 2 307.2 844.", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

TEST(CameraPreviewScreen, AllRectanglesTakeTheFirstOnesSize) {
    Screens s;
    s.h.engine().LoadSceneNow("LevelPreview");
    // The second preview twice as tall as the first: only its lower half reacts.
    platform::ViewRect& r = s.h.Find("L2 Camera")->camera()->rect;
    // The reference changes the live camera before the first frame, so the screen reads the
    // altered rectangle. The first preview's height is 0.28 of the screen (537.6 / 1920), so the
    // second becomes 0.56 high.
    r.h *= 2.0f;
    r.y -= 0.28f;
    s.h.StepSeconds(0.7f);
    const float x = (r.x + 0.1f) * 1080.0f;
    // Three quarters up means 0.42 above the lower edge, beyond the 0.28 taken from the first
    // preview, so this tap is ignored. The next one, at 0.14, is inside.
    s.h.TapAt({x, (r.y + r.h * 0.75f) * 1920.0f});
    EXPECT_EQ(s.h.engine().sceneName(), "LevelPreview");
    s.h.TapAt({x, (r.y + r.h * 0.25f) * 1920.0f});
    EXPECT_EQ(s.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 1);
}

TEST(CameraPreviewScreen, PageButtonsRebuildThePreviews) {
    // The step tells which button was handled, 4001 for left and 5001 for right, even when the
    // page stays the same.
    struct Case {
        const char* what;
        int page;
        const char* button;
        int wantPage, wantStep;
    } cases[] = {
        {"left on page 0 wraps", 0, "pblv_left(Clone)", 7, 4001},
        {"right on page 7 stays", 7, "pblv_right(Clone)", 7, 5001},
        {"right on page 3", 3, "pblv_right(Clone)", 4, 5001},
    };
    for (const Case& c : cases) {
        Preview p(c.page);
        p.TapButton(c.button);
        EXPECT_EQ(p.screen().SelPage, c.wantPage) << c.what;
        EXPECT_EQ(LevelScript::RunStep, c.wantStep) << c.what;
        EXPECT_TRUE(p.h.log().Contains(std::string("Checkray ") + c.button)) << c.what;
        // Checks the last of the page's four previews: page 4 covers levels 16 to 19, so
        // "CreateLevel 19" is expected.
        EXPECT_TRUE(p.h.log().Contains("CreateLevel " + std::to_string(c.wantPage * 4 + 3)))
            << c.what;
        EXPECT_EQ(MenuScript::SelPage, c.page) << c.what << ": only starting a level sets it";
    }
    Preview p;
    p.TapButton("pblv_left(Clone)");
    EXPECT_TRUE(p.h.log().Contains("sel Left7"));
    // A further frame is stepped before counting, so that the holder contains the new level's
    // cards only.
    p.h.Step();
    // Level 28 is the first of page 7 (7 x 4). The previews take in ten text rows, whereas the
    // miniatures of the paged screen stop after seven.
    const int cards = CardsInFirstRows(CardDefTable0::TabDef0[28], 10);
    EXPECT_EQ(p.holder(1)->ChildCount(), cards) << "page 7 shows level 28 alone";
}

TEST(CameraPreviewScreen, ARayHitBlocksPreviewTapsForAFifthOfASecond) {
    Preview p;
    // A collider in front of the button camera over the first preview.
    const Vec2 inFirst = p.RectCentre(0);
    SceneObject* cam = p.h.Find("Button Camera");
    // The ray goes from the button camera through the tapped pixel, so an object placed on it is
    // hit by a press at exactly that point.
    const platform::Ray ray = p.h.engine().ScreenPointToRay(*cam, inFirst);
    SceneObject* blocker = p.h.engine().CreateObject("Blocker");
    blocker->AddCollider().size = {40, 40, 1};
    blocker->SetPosition(ray.At(100));

    // Press and release are given to separate frames. The press starts CheckRayTime, and the
    // release one frame later does not cut it short.
    p.h.PointerDown(inFirst);
    p.h.Step();
    EXPECT_TRUE(p.h.log().Contains("Checkray Blocker"));
    EXPECT_GT(p.screen().CheckRayTime, 0.0f);
    p.h.PointerUp(inFirst);
    p.h.Step();
    const Vec2 elsewhere = inFirst + Vec2(100, 100);  // inside the first preview, off the blocker
    p.h.TapAt(elsewhere);
    EXPECT_EQ(p.h.engine().sceneName(), "LevelPreview") << "still blocked";
    p.h.StepSeconds(0.2f);
    p.h.TapAt(elsewhere);
    EXPECT_EQ(p.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 0);
}

TEST(CameraPreviewScreen, DownAndUpInOneFrameLiftsTheBlockAtOnce) {
    Preview p;
    const Vec2 inFirst = p.RectCentre(0);
    const platform::Ray ray = p.h.engine().ScreenPointToRay(*p.h.Find("Button Camera"), inFirst);
    SceneObject* blocker = p.h.engine().CreateObject("Blocker");
    blocker->AddCollider().size = {40, 40, 1};
    blocker->SetPosition(ray.At(100));
    // Both pointer events arrive before the one Step, unlike in the test before. The ray hit is
    // still logged, but the block no longer stands when the release is matched against the
    // previews.
    p.h.PointerDown(inFirst);
    p.h.PointerUp(inFirst);
    p.h.Step();
    EXPECT_TRUE(p.h.log().Contains("Checkray Blocker"));
    EXPECT_EQ(p.h.engine().sceneName(), "MainGame") << "the same touch reached the preview";
}

TEST(CameraPreviewScreen, ATapOnNothingDoesNothingAndBlocksNothing) {
    Preview p;
    // Pointer y counts from the bottom, so this is the top left corner, outside the previews and
    // buttons.
    p.h.TapAt({3, 1917});
    EXPECT_EQ(p.h.engine().sceneName(), "LevelPreview");
    EXPECT_LE(p.screen().CheckRayTime, 0.0f);
    EXPECT_FALSE(p.h.log().Contains("Checkray "));
    // Follows at once, without the wait a ray hit would require.
    p.h.TapAt(p.RectCentre(3));
    EXPECT_EQ(p.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 3);
}

TEST(CameraPreviewScreen, TheRandomButtonStartsOneOfTheFirst32Levels) {
    // A single draw could fall in range by luck, so several seeds are tried. The seed belongs to
    // the harness options and has to be set before Preview builds the harness.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        platform::headless::HarnessOptions o;
        o.seed = seed;
        Preview p(5, o);
        p.TapButton("pblv_random(Clone)");
        EXPECT_EQ(p.h.engine().sceneName(), "MainGame");
        EXPECT_GE(MenuScript::SelLevel, 0);
        // The choice is not tied to the page shown: page 5 itself holds levels 20 to 23 only.
        EXPECT_LT(MenuScript::SelLevel, 32);
        EXPECT_EQ(MenuScript::SelPage, 5);
    }
}

TEST(CameraPreviewScreen, APageBeyondTheLevelsShowsEmptyPreviewsThatStillStartLevels) {
    // Page 8 stands for levels 32 to 35, one page past the last that the buttons reach from below.
    Preview p(8);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(p.holder(n)->ChildCount(), 0);
        EXPECT_EQ(p.builder(n).Level1, -1);
    }
    EXPECT_FALSE(p.HasLabel("Level:33"));
    p.TapButton("pblv_right(Clone)");
    EXPECT_EQ(p.screen().SelPage, 8) << "right leaves the page unchanged";
    // The button tap was itself a ray hit, so its block of a fifth of a second must run out before
    // a preview accepts a tap.
    p.h.StepSeconds(0.25f);
    p.h.TapAt(p.RectCentre(1));
    // 8 x 4 + 1: the level comes from page and slot, not from what the preview shows.
    EXPECT_EQ(MenuScript::SelLevel, 33);
}

TEST(CameraPreviewScreen, MenuButtonAndBackKeyLeaveForTheMenu) {
    Preview p;
    p.TapButton("pblv_menu(Clone)");
    EXPECT_EQ(p.h.engine().sceneName(), "Menu");
    // RunStep is static, so it can still be read after the scene that held the screen has been
    // replaced.
    EXPECT_EQ(LevelScript::RunStep, 9999);

    Screens s;
    s.h.engine().LoadSceneNow("LevelPreview");
    // Pressed before the first frame, so the screen has not yet reached its idle step, 1002.
    s.h.PressBack();
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "Menu") << "at once, even while busy";
}

// ---------------------------------------------------------------- the paged screen

struct Paged : Screens {
    // Like Preview, but this screen accepts input as soon as it is idle, so one further frame is
    // enough and no half second has to pass.
    explicit Paged(int page = 0) {
        MenuScript::SelPage = page;
        h.engine().LoadSceneNow("LevelSC");
        h.Step();
        EXPECT_TRUE(h.StepUntil([] { return LevelSC_Script::RunStep == 1002; }, 30));
        h.Step();
    }
    LevelSC_Script& screen() { return *h.Find("MenuDialog")->GetComponent<LevelSC_Script>(); }
    // "Cells02" under Canvas holds the cards; the control to press for the same cell is "Cell02"
    // under Controls. Cells count from 0.
    SceneObject* cell(int i) { return h.Find("MenuDialog/Canvas/Cells0" + std::to_string(i)); }
    int Cards(int i) {
        int n = 0;
        // Counts by exact name, so other children of the cell do not disturb the number.
        for (SceneObject* c : cell(i)->children()) n += c->name() == "Card01(Clone)";
        return n;
    }
    void Press(const char* control) {
        h.TapUi(*h.Find(std::string("MenuDialog/Controls/") + control));
    }
};

TEST(PagedScreen, DrawsTheFirstSevenRowsOfEachLevelOfThePage) {
    struct Case {
        int page;
    } cases[] = {{0}, {5}, {8}};  // 8: beyond the 32 levels, as the classic screen may leave it
    for (const Case& c : cases) {
        Paged p(c.page);
        EXPECT_EQ(p.screen().SelPage, c.page);
        EXPECT_EQ(MenuScript::SelPageMax, 8);
        for (int i = 0; i < 4; ++i) {
            // The expected number is read from the layout string, so a changed layout needs no new
            // number here.
            const int want = CardsInFirstRows(CardDefTable0::TabDef0[c.page * 4 + i], 7);
            EXPECT_EQ(p.Cards(i), want) << "page " << c.page << " cell " << i;
            EXPECT_EQ(p.screen().LCardsCount[i], want);
            EXPECT_EQ(p.cell(i)->FindChild("Card00"), nullptr) << "the placeholders are gone";
        }
        // The page is appended to the text, so page 5 logs "10015".
        EXPECT_TRUE(p.h.log().Contains("1001" + std::to_string(c.page)));
    }
}

TEST(PagedScreen, AMiniatureLiesWhereItsLayoutSaysLowestLayerFirst) {
    Paged p;
    // Level 0, text row 1 "...8...8...": column 4 at x = 8.5 * (5.5 - 6), y = -6.25.
    const LevelSC_Script& s = p.screen();
    bool found = false;
    for (int n = 0; n < s.LCardsCount[0]; ++n) {
        const Vec3 at = s.LCardsObj[0][n]->localPosition();
        found |= std::fabs(at.x + 4.25f) < 1e-4f && std::fabs(at.y + 6.25f) < 1e-4f;
        // Each text row lies 6.25 lower than the one before, so row 7, the last one drawn, is at
        // -43.75.
        EXPECT_GE(at.y, -43.75f - 1e-4f) << "text rows 8 to 10 are not drawn";
        EXPECT_EQ(s.LCardsObj[0][n]->localScale(), Vec3(0.03f));
    }
    EXPECT_TRUE(found);
    // The lowest layer comes first: the first card is a 9 of text row 2, the
    // last the 3 of text row 5.
    EXPECT_EQ(s.LCardsObj[0][0]->localPosition().y, 12.5f * (6 * 0.5f - 4));
    EXPECT_NEAR(s.LCardsObj[0][s.LCardsCount[0] - 1]->localPosition().y, -31.25f, 1e-4f);
}

TEST(PagedScreen, TheThirdCellOnPageTwoStartsLevelTenWithoutStoringOrAds) {
    Paged p(2);
    p.Press("Cell02");
    EXPECT_EQ(p.h.engine().sceneName(), "MainGame");
    EXPECT_EQ(MenuScript::SelLevel, 10);
    EXPECT_EQ(MenuScript::SelPage, 2);
    // The chosen level is handed over in the static only; the preferences are left without it.
    EXPECT_EQ(p.h.prefs().GetInt("SelLevel"), 0);
    EXPECT_FALSE(StartScript::InterstitialReloadFlag);
}

TEST(PagedScreen, PageButtonsWrapLeftAndStopRight) {
    struct Case {
        int page;
        const char* button;
        int wantPage, wantStep;
    } cases[] = {
        {0, "PB_Left", 7, 4001},  {7, "PB_Right", 7, 5001}, {3, "PB_Right", 4, 5001},
        {8, "PB_Right", 8, 5001}, {8, "PB_Left", 7, 4001},
    };
    // From page 8 right stays and left gives 7, so right does not pull the page back into range.
    for (const Case& c : cases) {
        Paged p(c.page);
        // Object references are copied, not plain pointers, because they turn false once their
        // object is destroyed and can still be tested then.
        std::vector<platform::ObjectRef> old(p.screen().LCardsObj[1],
                                             p.screen().LCardsObj[1] + p.screen().LCardsCount[1]);
        p.Press(c.button);
        p.h.Step();
        EXPECT_EQ(p.screen().SelPage, c.wantPage) << c.page << " " << c.button;
        EXPECT_EQ(LevelSC_Script::RunStep, c.wantStep);
        for (const platform::ObjectRef& card : old) EXPECT_FALSE(card) << "no old card lives on";
        EXPECT_EQ(p.Cards(1), CardsInFirstRows(CardDefTable0::TabDef0[c.wantPage * 4 + 1], 7));
        EXPECT_EQ(MenuScript::SelPage, c.page);
    }
}

TEST(PagedScreen, HomeAndBackKeyLeaveForTheMenu) {
    Paged p;
    p.screen().OnButtonHome();
    // The handler only sets the step; the scene changes in the next frame.
    EXPECT_EQ(LevelSC_Script::RunStep, 9900);
    p.h.Step();
    EXPECT_EQ(LevelSC_Script::RunStep, 9999);
    EXPECT_EQ(p.h.engine().sceneName(), "Menu");

    Screens s;
    s.h.engine().LoadSceneNow("LevelSC");
    s.h.PressBack();
    s.h.Step();
    EXPECT_EQ(s.h.engine().sceneName(), "Menu");
}

// A page that reaches past the game's last level starts no level from there.
TEST(AltLevelSelect, NoLevelBeyondTheLastIsStarted) {
    {
        // Page 45 starts at index 180, so slot 1 would be level 181, and SelLevel must not take
        // that value. The braces end this harness before Paged creates its own.
        Preview p(45);  // levels 181 to 184
        p.h.TapAt(p.RectCentre(1));
        p.h.Step();
        EXPECT_EQ(p.h.engine().sceneName(), "LevelPreview");
        EXPECT_EQ(MenuScript::SelLevel, 0);
    }
    Paged p(45);
    p.Press("Cell02");
    p.h.Step();
    EXPECT_EQ(p.h.engine().sceneName(), "LevelSC");
    EXPECT_EQ(MenuScript::SelLevel, 0);
}

// Read afresh each time the screen opens: another copy of the game may have
// written them.
TEST(PagedScreen, LoadsTheTimeRecords) {
    // The harness options keep a pointer to this store, so it is declared first and outlives the
    // harness.
    test_support::RefreshCountingPrefs store;
    platform::headless::HarnessOptions o;
    o.prefs = &store;
    Screens s(o);
    // Written before the scene is loaded, since the screen reads the records when it opens. The
    // number after the underscore is the index in the record arrays.
    s.h.prefs().SetFloat("RecordTime0_3", 42.5f);
    s.h.prefs().SetInt("RecordCount0_3", 2);
    s.h.prefs().SetInt("RecordCount0_4", -7);
    s.h.prefs().SetFloat("RecordTime0_5", 90000.0f);  // more than a day: none
    s.h.engine().LoadSceneNow("LevelSC");
    s.h.Step();
    EXPECT_EQ(LevelSC_Script::RecordTime[3], 42.5f);
    EXPECT_EQ(LevelSC_Script::RecordCount[3], 2);
    // A negative count is replaced by 0 and not passed on.
    EXPECT_EQ(LevelSC_Script::RecordCount[4], 0);
    EXPECT_EQ(LevelSC_Script::RecordTime[5], 0.0f);
    EXPECT_EQ(store.refreshes, 1);
}

TEST(PagedScreen, PlaceholdersAreKnownByTheLastTwoDigitsOfTheirNames) {
    Screens s;
    // Builds the smallest hierarchy the screen can start on, with just one of its cells. The
    // component is added last, when the cards it looks for already exist.
    s.h.engine().RegisterScene("Cells", [](platform::Engine& e) {
        SceneObject* canvas = e.CreateObject("Canvas", e.CreateObject("MenuDialog"));
        SceneObject* cell = e.CreateObject("Cells00", canvas);
        for (const char* n : {"Card05", "Backdrop", "Card99", "Cx7", "Card51", "C", "Card02"}) {
            e.CreateObject(n, cell);
        }
        e.Find("MenuDialog")->AddComponent<LevelSC_Script>();
    });
    s.h.engine().LoadSceneNow("Cells");
    s.h.Step();
    const LevelSC_Script& screen = *s.h.Find("MenuDialog")->GetComponent<LevelSC_Script>();
    SceneObject* cell = s.h.Find("MenuDialog/Canvas/Cells00");
    // The count covers all seven children, including those that get no slot, such as "Backdrop".
    // "Card02" is counted as well, although it comes after the one-letter name and its slot stays
    // null.
    EXPECT_EQ(screen.LCardsCount[0], 7);
    EXPECT_EQ(screen.LCardsObj[0][5], cell->FindChild("Card05"));
    EXPECT_EQ(screen.LCardsObj[0][51], cell->FindChild("Card51"));
    EXPECT_EQ(screen.LCardsObj[0][2], nullptr) << "a one-letter name ends the walk";
    EXPECT_EQ(screen.MenuDialogObject->localPosition(), Vec3(0, 0, -10));
    // A cell that is absent from the scene leaves a null entry, and the screen still starts.
    EXPECT_EQ(screen.LCellsObj[1], nullptr);
}

}  // namespace
