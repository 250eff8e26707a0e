// The window backend against a real OpenGL ES device: SDL's offscreen video
// driver with Mesa's software EGL. The frames are drawn into framebuffers of
// the test's own and read back.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "board/make_cube.h"
#include "card_index_probe.h"
#include "game_screen/banner_fit.h"
#include "game_screen/play_script.h"
#include "make_cube_probe.h"
#include "platform/headless/harness.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/picture_store.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/text.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "scenes/board_templates.h"
#include "scenes/ui_kit.h"
#include "shell/menu_script.h"
#include "stb_image_write.h"

namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using platform::headless::Harness;
using platform::headless::HarnessOptions;
namespace sdl = platform::sdl;

// The game's card, as the program gives it to the window.
const sdl::RoundedBoxShape kCard{scenes::kCardWidth / 2, scenes::kCardHeight / 2,
                                 scenes::kCardThickness / 2, scenes::kCardCornerRadius};

// One GL ES 2 context on a hidden offscreen window for the whole program.
class GlContext {
  public:
    static GlContext& Get() {
        static GlContext context;
        return context;
    }
    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

  private:
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    ~GlContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

// A framebuffer with colour and 24-bit depth, like the window's.
class Target {
  public:
    Target(int w, int h) : w_(w), h_(h) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    bool complete() const { return complete_; }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    std::vector<uint8_t> Read(sdl::GlDevice& gl) const {
        Bind();
        return gl.ReadPixels(w_, h_);
    }

  private:
    int w_, h_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

// The engine of a headless harness drawn by the window's renderer, into two
// framebuffers: one as the window draws (only the changed boxes once the
// first frame is there), one redrawn whole when the test compares.
struct Backend {
    Backend(int width, int height, uint64_t seed = 7)
        : h(Options(width, height, seed)),
          w(width),
          ht(height),
          fonts(h.log()),
          art(fonts, "English"),
          pictures(gl, art, h.engine(), art::Art::WindowPictures()),
          renderer(gl, pictures, h.engine(), nullptr),
          partial(width, height),
          full(width, height) {}
    static HarnessOptions Options(int width, int height, uint64_t seed) {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        o.seed = seed;
        return o;
    }
    bool Init(std::string* error, const sdl::RoundedBoxShape& card = kCard) {
        if (!gl.Init(error, card)) return false;
        if (!partial.complete() || !full.complete()) {
            *error = "framebuffer incomplete";
            return false;
        }
        return true;
    }
    ~Backend() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Shutdown();
    }

    // One engine frame, drawn as the window draws it.
    void Step() {
        h.Step();
        DrawAsWindow();
    }
    void StepSeconds(float s) {
        for (float t = 0; t < s; t += h.frameTime) Step();
    }
    void DrawAsWindow() {
        renderer.Build(w, ht);
        pictures.EndFrame();
        const uint64_t hash = renderer.Hash();
        if (drawn > 0 && hash == lastHash) return;
        std::vector<sdl::PixelBox> clips;
        const bool part = drawn > 0 && renderer.DirtyBoxes(&clips) && !clips.empty();
        partial.Bind();
        renderer.Draw(part ? clips : std::vector<sdl::PixelBox>{});
        renderer.CommitDrawn();
        partialFrames += part ? 1 : 0;
        ++drawn;
        lastHash = hash;
    }
    // The frame redrawn whole, and as the window kept it.
    std::vector<uint8_t> FullFrame() {
        full.Bind();
        renderer.Draw({});
        return full.Read(gl);
    }
    std::vector<uint8_t> WindowFrame() { return partial.Read(gl); }
    sdl::Shot ShotOf(const std::vector<uint8_t>& rgb) const { return {&rgb, w, ht}; }

    Harness h;
    int w, ht;
    sdl::GlDevice gl;
    sdl::Fonts fonts;
    art::Art art;
    sdl::PictureCache pictures;
    sdl::Renderer renderer;
    Target partial, full;
    uint64_t lastHash = 0;
    int drawn = 0, partialFrames = 0;
};

class SdlBackend : public testing::Test {
  protected:
    void SetUp() override {
        if (!GlContext::Get().ok())
            GTEST_SKIP() << "no GL ES context: " << GlContext::Get().error();
    }
};

// Pixels that differ between two frames, and the first of them.
struct Diff {
    int count = 0, x = -1, y = -1;
};
Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
    Diff d;
    for (size_t i = 0; i < a.size() && i < b.size(); i += 3) {
        if (std::memcmp(&a[i], &b[i], 3) == 0) continue;
        if (d.count++ == 0) {
            d.x = static_cast<int>(i / 3 % width);
            d.y = static_cast<int>(i / 3 / width);
        }
    }
    return d;
}

// Score pop-ups, combo banners and the selection ring are drawn over the
// cards by design: a card near one is not probed.
bool UnderPopUp(const platform::Engine& e, const SceneObject& card) {
    const Vec3 c = card.Position();
    std::vector<const SceneObject*> stack(e.roots().begin(), e.roots().end());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        for (const SceneObject* k : o->children()) stack.push_back(k);
        const std::string& n = o->name();
        Vec2 half(0.0f);
        if (n.rfind("pb_", 0) == 0) {
            half = Vec2(o->localScale().x, o->localScale().y) * 0.5f;
        } else if (n.rfind("ScoreText", 0) == 0) {
            half = {70.0f, 40.0f};
        } else if (n.rfind("MyRing", 0) == 0 && o->particles() && o->particles()->playing) {
            half = {45.0f, 45.0f};
        } else {
            continue;
        }
        const Vec3 p = o->Position();
        if (std::fabs(p.x - c.x) < half.x + 21.0f && std::fabs(p.z - c.z) < half.y + 29.0f)
            return true;
    }
    return false;
}

// The falling GAME OVER and the new-record banner lie over the board by
// design, on the camera's line: a card whose box they touch on screen is not
// probed.
bool UnderBanner(const platform::Engine& e, const SceneObject& cam, const SceneObject& card) {
    const Vec3 c = card.Position();
    const Vec2 a = e.WorldToScreenPoint(cam, c - Vec3(21.0f, 0.0f, 29.0f));
    const Vec2 b = e.WorldToScreenPoint(cam, c + Vec3(21.0f, 0.0f, 29.0f));
    for (const char* name : {"text_gameover(Clone)", "text_newrecord(Clone)"}) {
        const SceneObject* banner = e.Find(name);
        if (!banner || !banner->ActiveInHierarchy()) continue;
        const BannerFit::Box box = BannerFit::DrawnBox(e, cam, *banner);
        if (box.x1 > std::min(a.x, b.x) && box.x0 < std::max(a.x, b.x) &&
            box.y1 > std::min(a.y, b.y) && box.y0 < std::max(a.y, b.y))
            return true;
    }
    return false;
}

// Keeps a failing frame for a look: LS_TEST_SHOTS=folder.
void KeepShot(const std::vector<uint8_t>& rgb, int width, int height, const std::string& name) {
    const char* dir = std::getenv("LS_TEST_SHOTS");
    if (!dir) return;
    const std::string file = std::string(dir) + "/" + name + ".png";
    stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3);
}

// Over whole played games on several levels: after every touch and through
// the deal, the frame the window kept (drawn box by box) equals the frame
// redrawn whole, and every face-up card that nothing covers shows its corner
// index in its suit's colour, so no lower card is drawn over a higher one.
TEST_F(SdlBackend, PartialRedrawsEqualFullOnesAndCardsLieInLayerOrder) {
    struct Case {
        int level;
        uint64_t seed;
    };
    for (const Case c : {Case{0, 3}, Case{1, 7}, Case{2, 11}, Case{5, 5}}) {
        SCOPED_TRACE("level " + std::to_string(c.level + 1));
        Backend b(540, 960, c.seed);
        std::string error;
        ASSERT_TRUE(b.Init(&error)) << error;
        scenes::RegisterAll(b.h.engine());
        if (!b.h.engine().HasScene("LevelClassic"))
            b.h.engine().RegisterScene("LevelClassic", [](platform::Engine&) {});
        MenuScript::SelLevel = c.level;
        // A player past the first game's lesson: its line, over the board,
        // would hide the corner indices this test reads.
        b.h.engine().prefs().SetInt("CoachDone", 1);
        b.h.engine().LoadSceneNow("MainGame");
        test_support::PlayBot bot{b.h, "Main Camera"};
        int checks = 0, probed = 0;
        auto check = [&](const char* when) {
            const std::vector<uint8_t> kept = b.WindowFrame(), whole = b.FullFrame();
            const Diff d = Compare(kept, whole, b.w);
            EXPECT_EQ(d.count, 0) << (when ? when : "in flight") << ": first at " << d.x << ","
                                  << d.y;
            if (d.count) {
                KeepShot(kept, b.w, b.ht, "kept");
                KeepShot(whole, b.w, b.ht, "whole");
            }
            const SceneObject* cam = b.h.Find("Main Camera");
            if (!cam) return;
            if (!when) return;  // cards in flight: their boxes are not where they show
            for (const e2e::CardIndexProbe& p :
                 e2e::ProbeVisibleCardIndices(b.h.engine(), *cam, b.ShotOf(whole), kCard)) {
                if (UnderPopUp(b.h.engine(), *p.card) || UnderBanner(b.h.engine(), *cam, *p.card))
                    continue;
                ++probed;
                EXPECT_TRUE(p.Shows()) << when << ": " << p.Describe();
                // "card/pk_<suit><rank>": hearts and diamonds in red.
                const bool redSuit = p.face.size() > 8 && (p.face[8] == 'h' || p.face[8] == 'd');
                EXPECT_EQ(p.red > p.dark, redSuit) << when << ": " << p.Describe();
                if (!p.Shows()) KeepShot(whole, b.w, b.ht, "hidden_index");
            }
            ++checks;
            return;
        };
        b.Step();
        // The deal, compared every few frames.
        for (int f = 0; f < 900 && !Probe(bot.board()).StartRunFlag; ++f) {
            b.Step();
            if (f % 6 == 0) check(nullptr);
            if (HasFailure()) return;
        }
        ASSERT_TRUE(Probe(bot.board()).StartRunFlag);
        KeepShot(b.FullFrame(), b.w, b.ht, "dealt_level_" + std::to_string(c.level + 1));
        for (int touches = 0; touches < 300 && PlayScript::FinalFlag == 0; ++touches) {
            const int target = bot.Choice();
            ASSERT_GE(target, 0);
            const Vec2 p = bot.VisiblePoint(Probe(bot.board()).childCubeCardobj[target].get());
            ASSERT_GE(p.x, 0.0f);
            b.h.PointerDown(p);
            b.Step();
            b.h.PointerUp(p);
            b.Step();
            for (int f = 0; f < 36; ++f) {
                b.Step();
                if (f == 10) check(nullptr);
            }
            check("settled");
            if (touches == 6)
                KeepShot(b.FullFrame(), b.w, b.ht, "played_level_" + std::to_string(c.level + 1));
            if (HasFailure()) return;
        }
        EXPECT_NE(PlayScript::FinalFlag, 0);
        EXPECT_GT(b.partialFrames, b.drawn / 2) << "most frames draw only what changed";
        EXPECT_GT(probed, checks) << "face-up cards were probed";
    }
}

// A still table of cards, drawn whole.
struct CardSpot {
    const char* face;
    Vec3 position;
    bool faceUp;
};
std::vector<uint8_t> DrawTable(Backend& b, const std::vector<CardSpot>& cards) {
    platform::Engine& e = b.h.engine();
    if (!e.HasTemplate("Poker/pk_base")) scenes::RegisterBoardTemplates(e);
    e.RegisterScene("Table", [cards](platform::Engine& en) {
        scenes::ui::TableCamera(en, "Main Camera", 560.0f, 60.0f);
        for (const CardSpot& c : cards) {
            SceneObject* card = en.Instantiate("Poker/pk_base", c.position,
                                               c.faceUp ? Vec3{90, 0, 180} : Vec3{270, 0, 180});
            card->SetLocalScale({1.15f, 1.15f, 0.0115f});
            card->renderer()->materials[2] =
                *en.LoadMaterial(std::string("Poker/Materials/") + c.face);
        }
    });
    e.LoadSceneNow("Table");
    b.h.Step();
    b.renderer.Build(b.w, b.ht);
    return b.FullFrame();
}

// The mean brightness of a world rectangle on the table (x0..x1, z0..z1 at height y).
double Brightness(Backend& b, const std::vector<uint8_t>& rgb, float x0, float x1, float z0,
                  float z1, float y) {
    const SceneObject& cam = *b.h.Find("Main Camera");
    const Vec3 lo = b.h.engine().WorldToScreenPoint(cam, {x0, y, z0});
    const Vec3 hi = b.h.engine().WorldToScreenPoint(cam, {x1, y, z1});
    double sum = 0;
    int n = 0;
    for (int py = static_cast<int>(b.ht - hi.y) + 1; py < static_cast<int>(b.ht - lo.y) - 1; ++py) {
        for (int px = static_cast<int>(lo.x) + 1; px < static_cast<int>(hi.x) - 1; ++px) {
            const uint8_t* p = &rgb[(static_cast<size_t>(py) * b.w + px) * 3];
            sum += p[0] + p[1] + p[2];
            ++n;
        }
    }
    return n ? sum / n : -1.0;
}

// A card's contact shadow falls, a little to the bottom right, on the card
// of a lower layer beneath it, and never on a neighbour of its own layer.
TEST_F(SdlBackend, ContactShadowFallsOnlyOnWhatLiesLower) {
    struct Case {
        const char* what;
        float neighbourY;  // the lit card lies at y -0.1; the shadowing one at 0.9 or -0.1
        bool darker;
    };
    // The strip of the lit card (at x 0) nearest the shadowing card on its left.
    for (const Case c : {Case{"beside a card of its own layer", -0.1f, false},
                         Case{"a layer below the shadowing card", 0.9f, true}}) {
        SCOPED_TRACE(c.what);
        Backend b(540, 960);
        std::string error;
        ASSERT_TRUE(b.Init(&error)) << error;
        const CardSpot lit{"pk_s10", {0.0f, -0.1f, 0.0f}, true};
        const CardSpot left{"pk_h5", {-42.5f, c.neighbourY, 0.0f}, false};
        const std::vector<uint8_t> alone = DrawTable(b, {lit});
        const std::vector<uint8_t> beside = DrawTable(b, {lit, left});
        const double before = Brightness(b, alone, -20.0f, -17.0f, -20.0f, 20.0f, 0.13f);
        const double after = Brightness(b, beside, -20.0f, -17.0f, -20.0f, 20.0f, 0.13f);
        ASSERT_GT(before, 0.0);
        if (c.darker) {
            EXPECT_LT(after, before - 20.0);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

// What the window tests call drawn: bare felt is not, a card on it is; a
// window given no card shape draws no card.
TEST_F(SdlBackend, BareFeltIsNotADrawnPicture) {
    struct Case {
        std::vector<CardSpot> cards;
        double least, most;
        sdl::RoundedBoxShape shape = kCard;
    };
    const Case cases[] = {
        {{}, 0.0, 0.005},
        {{{"pk_d9", {0.0f, -0.1f, 0.0f}, true}}, 0.008, 1.0},
        {{{"pk_d9", {0.0f, -0.1f, 0.0f}, false}}, 0.008, 1.0},
        {{{"pk_d9", {0.0f, -0.1f, 0.0f}, true}}, 0.0, 0.005, sdl::RoundedBoxShape{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards.size()) + " cards" +
                     (c.shape.empty() ? ", no card shape" : ""));
        Backend b(540, 960);
        std::string error;
        ASSERT_TRUE(b.Init(&error, c.shape)) << error;
        const std::vector<uint8_t> frame = DrawTable(b, c.cards);
        const double share =
            sdl::NonFeltShare(b.ShotOf(frame), scenes::ui::kFelt, 0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_GE(share, c.least);
        EXPECT_LE(share, c.most);
    }
}

// The boxes a partial frame draws: whatever is merged, every changed box is
// still drawn, no pixel twice, and boxes far apart are not joined into one
// that covers the board between them.
// The ink of a face's top-left rank: the columns and rows of dark or red
// pixels in the corner, above the pips (the upper band) for its width and left
// of them for its height.
struct RankInk {
    int width = 0, height = 0;
};
RankInk TopLeftRank(const sdl::Image& face) {
    const float s = face.width() / 144.0f;
    auto ink = [&](int x, int y) {
        const sdl::Rgba c = face.Pixel(x, y);
        return c.a > 0.5f && (c.r < 0.5f || c.g < 0.5f);
    };
    int x0 = face.width(), x1 = -1;
    for (int y = static_cast<int>(8 * s); y < static_cast<int>(20 * s); ++y) {
        for (int x = 0; x < static_cast<int>(72 * s); ++x) {
            if (ink(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    }
    int y0 = -1, y1 = -1;
    for (int y = 0; y < face.height() / 3; ++y) {
        bool any = false;
        for (int x = static_cast<int>(3 * s); x < static_cast<int>(40 * s); ++x) any |= ink(x, y);
        if (any && y0 < 0) y0 = y;
        if (any) y1 = y;
        if (!any && y0 >= 0) break;  // the gap above the suit
    }
    return {x1 - x0 + 1, y1 - y0 + 1};
}

// A "10" keeps its proportions: as tall as the other ranks and as wide as
// its two digits need, never squeezed into a one-digit column.
TEST(CardFaces, TheTenIsAsTallAsTheOtherRanksAndNotSqueezed) {
    platform::headless::Harness h;
    sdl::Fonts fonts(h.log());
    art::Art art(fonts, "English");
    const RankInk eight = TopLeftRank(art.MakeFace("pk_s8", 288));
    const RankInk ten = TopLeftRank(art.MakeFace("pk_s10", 288));
    const RankInk heart = TopLeftRank(art.MakeFace("pk_h10", 288));
    ASSERT_GT(eight.width, 0);
    EXPECT_NEAR(ten.height, eight.height, 2) << ten.height << " against " << eight.height;
    EXPECT_GT(ten.width, 1.8f * eight.width) << ten.width << " against " << eight.width;
    EXPECT_NEAR(heart.width, ten.width, 2);
}

TEST(DirtyBoxes, MergingCoversEveryBoxOnceAndKeepsFarOnesApart) {
    using sdl::PixelBox;
    auto row = [](int n, int y, int step) {
        std::vector<PixelBox> r;
        for (int i = 0; i < n; ++i) r.push_back({i * step, y, i * step + 40, y + 50});
        return r;
    };
    auto interleave = [](const std::vector<PixelBox>& a, const std::vector<PixelBox>& b) {
        std::vector<PixelBox> r;
        for (size_t i = 0; i < a.size(); ++i) r.insert(r.end(), {a[i], b[i]});
        return r;
    };
    struct Case {
        const char* what;
        std::vector<PixelBox> boxes;
        size_t most;
        size_t count;      // boxes left
        double maxGrowth;  // their area over the area the boxes cover at most
    };
    const Case cases[] = {
        {"two overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 12, 1, 1.6},
        {"touching within two pixels", {{0, 0, 10, 10}, {11, 0, 20, 10}}, 12, 1, 1.1},
        {"apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 12, 2, 1.0},
        // The deal: cards flying high up and the stack far below.
        {"two far rows, too many boxes", interleave(row(8, 0, 60), row(8, 1500, 60)), 12, 12, 1.5},
        {"one row of many", row(20, 0, 45), 4, 4, 1.2},
        // A card flying across a wide pop-up: not the rectangle around both.
        {"a tall box across a wide one", {{0, 400, 1000, 500}, {450, 0, 550, 900}}, 12, 3, 1.0},
        {"a box touching the corner of another",
         {{0, 0, 300, 300}, {301, 301, 600, 600}},
         12,
         2,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PixelBox> merged = c.boxes;
        sdl::MergeBoxes(&merged, c.most);
        EXPECT_EQ(merged.size(), c.count);
        long long covered = 0, area = 0;
        for (const PixelBox& m : merged) area += m.area();
        for (const PixelBox& b : c.boxes) {
            // The merged boxes do not overlap: what they share with b adds up to b.
            long long inside = 0;
            for (const PixelBox& m : merged) {
                inside += PixelBox{std::max(m.x0, b.x0), std::max(m.y0, b.y0), std::min(m.x1, b.x1),
                                   std::min(m.y1, b.y1)}
                              .area();
            }
            EXPECT_EQ(inside, b.area()) << b.x0 << "," << b.y0;
            covered += b.area();
        }
        for (size_t i = 0; i < merged.size(); ++i) {
            for (size_t k = i + 1; k < merged.size(); ++k)
                EXPECT_FALSE(merged[i].Overlaps(merged[k]));
        }
        EXPECT_LE(static_cast<double>(area), c.maxGrowth * static_cast<double>(covered));
    }
}

// The 52 cards wait for the deal stacked at one spot off the screen's centre:
// only the top of the stack is drawn, not every card under it with its shadow.
TEST_F(SdlBackend, TheDealsStackDrawsOnlyItsTop) {
    Backend b(540, 960);
    std::string error;
    ASSERT_TRUE(b.Init(&error)) << error;
    scenes::RegisterAll(b.h.engine());
    MenuScript::SelLevel = 0;
    b.h.engine().LoadSceneNow("MainGame");
    b.Step();
    b.Step();
    int cards = 0;
    for (const sdl::DrawCommand& c : b.renderer.commands())
        cards += c.kind == sdl::DrawCommand::Draw && c.first == b.gl.meshes().roundedEdge.first;
    EXPECT_GE(cards, 1);
    EXPECT_LE(cards, 6);
}

TEST_F(SdlBackend, AKeptCardAtlasDrawsAsThePaintedOne) {
    // A later start reads the card atlas back from the store: every picture
    // in it, the hint's outline with the glow that reaches past its quad
    // included, is drawn as on the start that painted it.
    Backend b(540, 960);
    std::string error;
    ASSERT_TRUE(b.Init(&error)) << error;
    std::string folder = (std::filesystem::path(testing::TempDir()) / "atlas_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::vector<std::string> names = {"card/pk__Outline", "card/pk_s1", "card/shadow"};
    auto regions = [&] {
        sdl::PictureStore store(folder, "salt", b.h.log());
        sdl::PictureCache cache(b.gl, b.art, b.h.engine(), art::Art::WindowPictures());
        cache.SetStore(&store);
        std::vector<sdl::TexRegion> got;
        for (const std::string& n : names) got.push_back(cache.Get(n));
        return std::make_pair(got, store.loaded());
    };
    const auto [painted, loadedFirst] = regions();
    const auto [kept, loadedSecond] = regions();
    EXPECT_EQ(loadedFirst, 0);
    EXPECT_EQ(loadedSecond, 1);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(kept[i].width, painted[i].width);
        EXPECT_EQ(kept[i].height, painted[i].height);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(kept[i].uv[k], painted[i].uv[k]);
        EXPECT_FLOAT_EQ(kept[i].reach, painted[i].reach);
    }
    EXPECT_GT(painted[0].reach, 1.0f);  // the outline's glow
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST_F(SdlBackend, WarmedPicturesWaitInTheStoreNotInTextures) {
    // Painted ahead of their screen, the atlas and a picture are kept in the
    // store and take no texture until drawn; without a store that keeps
    // them they are uploaded at once, and painted only once either way.
    Backend b(540, 960);
    std::string error;
    ASSERT_TRUE(b.Init(&error)) << error;
    std::string folder = (std::filesystem::path(testing::TempDir()) / "warm_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string picture = "ui/panel";
    struct Case {
        const char* what;
        std::string folder;  // "" = no store
        bool kept;
    };
    const Case cases[] = {
        {"a store", folder, true},
        {"no store", "", false},
        {"a store that cannot be made", folder + "/file/pictures", false},
    };
    {
        std::FILE* f = std::fopen((folder + "/file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl::PictureStore store(c.folder, "salt " + std::string(c.what), b.h.log());
        sdl::PictureCache cache(b.gl, b.art, b.h.engine(), art::Art::WindowPictures());
        if (!c.folder.empty()) cache.SetStore(&store);
        const uint64_t before = cache.generation();
        cache.WarmAtlas();
        cache.Warm(picture);
        EXPECT_EQ(cache.AtlasReady(), !c.kept);
        EXPECT_EQ(cache.generation() == before, c.kept) << "a texture was uploaded";
        EXPECT_EQ(store.saved(), c.kept ? 2 : 0);
        const sdl::TexRegion card = cache.Get("card/pk_s1");
        const sdl::TexRegion got = cache.Get(picture);
        EXPECT_GT(card.width, 0);
        EXPECT_GT(got.width, 0);
        EXPECT_EQ(store.loaded(), c.kept ? 2 : 0) << "read back when first drawn";
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST(CardArt, TheFourColourDeckHasClubsInGreenAndDiamondsInBlueKeptApart) {
    // The atlas holds both decks: the four-colour clubs and diamonds under
    // names of their own, so a board of either deck never shows the other's
    // faces, kept or freshly painted; every face material of the four-colour
    // deck finds its picture there.
    Harness h;
    sdl::Fonts fonts(h.log());
    art::Art painter(fonts, "English");
    const sdl::PictureAtlas atlas = painter.MakeAtlas();
    scenes::RegisterBoardTemplates(h.engine());
    // The share of a face's pixels whose ink leans to each colour.
    struct Inks {
        int red = 0, green = 0, blue = 0, black = 0;
    };
    auto inks = [&](const std::string& name) {
        Inks n;
        const auto it = atlas.regions.find(name);
        if (it == atlas.regions.end()) return n;
        const sdl::PixelRect& r = it->second;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t* p =
                    atlas.image.data() + (static_cast<size_t>(y) * atlas.image.width() + x) * 4;
                const int R = p[0], G = p[1], B = p[2];
                n.red += R > 150 && G < 90 && B < 100;
                n.green += G > 90 && R < 60 && B < 90;
                n.blue += B > 150 && R < 60 && G < 120;
                n.black += std::max({R, G, B}) < 60;
            }
        }
        return n;
    };
    for (const char* face : MakeCube::TabDefMaterialsPoker) {
        SCOPED_TRACE(face);
        const platform::Material* four =
            h.engine().LoadMaterial(std::string("Poker/MaterialsFour/") + face);
        ASSERT_NE(four, nullptr);
        EXPECT_TRUE(atlas.regions.count(four->picture)) << four->picture;
        const char suit = face[3];
        const Inks usual = inks(std::string("card/") + face), own = inks(four->picture);
        if (suit == 'c') {
            EXPECT_GT(own.green, 200);
            EXPECT_EQ(usual.green, 0);
            EXPECT_GT(usual.black, 200);
        } else if (suit == 'd') {
            EXPECT_GT(own.blue, 200);
            EXPECT_GT(usual.red, 200);
            EXPECT_LT(own.red, usual.red / 10);
        } else {
            EXPECT_EQ(four->picture, std::string("card/") + face) << "hearts and spades are shared";
        }
    }
}

}  // namespace
