#include "platform/sdl/sdl_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/sdl/draw_signature.h"
#include "platform/sdl/window_manager.h"
#include "platform/simulated_ads.h"
#include "platform/sqlite/sqlite_prefs.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_prefs.h"
#endif

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStillSeconds = 0.5;    // still this long before the loop idles
constexpr int kIdleWaitMs = 250;         // the engine's tick while idle
constexpr int kHiddenWaitMs = 1000;      // a hidden window's wait for events (the hook still runs)
constexpr double kKeepAfterStill = 0.1;  // seconds of game time still before a change kept

#ifndef __EMSCRIPTEN__
std::string PrefsFile(const std::string& appName, Log& log) {
    if (appName.empty()) {
        log.Line("Prefs: the program has no name to keep records under; records last for this run");
        return std::string();
    }
    char* dir = SDL_GetPrefPath(appName.c_str(), appName.c_str());
    if (!dir) {
        log.Line(std::string("Prefs: no preference folder (") + SDL_GetError() +
                 "); records last for this run");
        return std::string();
    }
    std::string path = std::string(dir) + "prefs.sqlite";
    SDL_free(dir);
    return path;
}
#endif

}  // namespace

SdlApp::SdlApp(const AppOptions& options) : options_(options) {
    start_ = lastChange_ = Clock::now();
}

SdlApp::~SdlApp() {
    renderer_.reset();
    pictures_.reset();
    pictureStore_.reset();
    if (gl_) gl_->Shutdown();
    engine_.reset();
    painter_.reset();
    fonts_.reset();
    audio_.reset();
    boxPresent_.Stop();  // its X resources go before SDL closes the display
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool SdlApp::Init(std::string* error) {
    if (!OpenWindow(error) || !StartGraphics(error)) return false;
    MakeEngine();
    MakePictures();
    return true;
}

bool SdlApp::OpenWindow(std::string* error) {
    // EGL on X11 too: the same path as phones, and its back buffer reads back.
    SDL_SetHintWithPriority("SDL_VIDEO_X11_FORCE_EGL", "1", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    pollOnly_ = driver == "offscreen" || driver == "dummy" || driver == "evdev";

    int w = options_.width, h = options_.height;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    SDL_Rect usable;
    if (options_.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        (h > usable.h * 0.92 || w > usable.w * 0.92)) {
        // Keep the portrait proportions inside the desktop.
        const double s = std::min(usable.h * 0.92 / h, usable.w * 0.92 / w);
        w = static_cast<int>(w * s);
        h = static_cast<int>(h * s);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // 24 bits of depth keep thin stacked boxes apart.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const char* title = options_.windowTitle.c_str();
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        window_ =
            SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!window_) {
        *error = std::string("no window (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        *error = std::string("no OpenGL ES 2 context (") + SDL_GetError() + ")";
        return false;
    }
    // Made as a window first: the way to full screen depends on the desktop.
    if (options_.fullscreen) SetFullscreen(true);
    return true;
}

bool SdlApp::fullscreen() const {
    return borderlessFull_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlApp::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    forceRedraw_ = true;
    if (on && WindowManagerGivesFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (on) {
        // Nobody would answer SDL's request, and SDL would report the
        // desktop's size for a window that keeps its own: the window itself
        // covers the desktop instead, and SDL reports its real size.
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) {
            log_.Line(std::string("Window: no full screen (") + SDL_GetError() + ")");
            return;
        }
        log_.Line("Window: the window manager gives no full screen; the window covers the desktop");
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, desktop.x, desktop.y);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
        SDL_RaiseWindow(window_);
        borderlessFull_ = true;
    } else if (borderlessFull_) {
        borderlessFull_ = false;
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
}

bool SdlApp::StartGraphics(std::string* error) {
    StartPacing();
    gl_ = std::make_unique<GlDevice>();
    if (!gl_->Init(error, options_.roundedBox)) {
        // The browser may take the context back before the first frame (a
        // loaded phone, a page sent to the background): the game starts
        // anyway and is drawn once the context is back.
        if (!GlDevice::ContextLost()) return false;
        if (!graphicsLost_) {
            graphicsLost_ = true;
            log_.Line("Window: the GL context is lost at start; the game is drawn once it is back");
        }
        error->clear();
    }
    if (!graphicsLost_) ChooseRedraw();
    UpdateDrawableSize();
    return true;
}

void SdlApp::MakeEngine() {
    const uint64_t seed = options_.seed
                              ? options_.seed
                              : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    device_ = std::make_unique<SdlDevice>(seed, options_.fixedStep);
    device_->SetDrawableSize(drawW_, drawH_);
#ifdef __EMSCRIPTEN__
    prefs_ = std::make_unique<web::WebPrefs>(options_.appName, log_);  // the browser's storage
#else
    prefs_ = std::make_unique<SqlitePrefs>(PrefsFile(options_.appName, log_), log_);
#endif
    audio_ = std::make_unique<SdlAudio>(log_, options_.sounds);
    ads_ = std::make_unique<SimulatedAds>();
    Services services;
    services.device = device_.get();
    services.log = &log_;
    services.prefs = prefs_.get();
    services.audio = audio_.get();
    services.ads = ads_.get();
    engine_ = std::make_unique<Engine>(services);
}

void SdlApp::MakePictures() {
    fonts_ = std::make_unique<Fonts>(log_);
    painter_ = options_.painter ? options_.painter(*fonts_, device_->Language()) : nullptr;
    if (!painter_) painter_ = std::make_unique<BlankPainter>();
    pictures_ = std::make_unique<PictureCache>(*gl_, *painter_, *engine_, options_.pictures);
    // The art's pictures are kept for the next start (plain stand-ins are not),
    // where there is a folder for them: the browser keeps none.
    const std::string folder = PictureStore::DefaultFolder(options_.appName);
    if (!painter_->Version().empty() && !folder.empty()) {
        pictureStore_ = std::make_unique<PictureStore>(
            folder, painter_->Version() + "\n" + device_->Language() + "\n" + fonts_->Identity(),
            log_);
        pictures_->SetStore(pictureStore_.get());
    }
    renderer_ = std::make_unique<Renderer>(*gl_, *pictures_, *engine_, ads_.get());
    pictures_->DeferPainting(true);
}

const char* SdlApp::PacingName(Pacing p) {
    switch (p) {
        case Pacing::AdaptiveVsync:
            return "adaptive vsync";
        case Pacing::Vsync:
            return "vsync";
        case Pacing::Sleep:
            break;
    }
    return "sleep";
}

void SdlApp::StartPacing() {
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces each pass.
    SDL_GL_SetSwapInterval(0);
    pacing_ = Pacing::Sleep;
    return;
#endif
    vsyncCheck_ = VsyncCheck(refreshRate_);
    // Vsync does not tear; adaptive vsync also lets a late frame through at once.
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        pacing_ = Pacing::AdaptiveVsync;
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        pacing_ = Pacing::Vsync;
    } else {
        SDL_GL_SetSwapInterval(0);
        pacing_ = Pacing::Sleep;
    }
    log_.Line(std::string("Pacing: ") + PacingName(pacing_));
}

void SdlApp::CheckVsync(Clock::time_point swapEnd) {
    if (pacing_ == Pacing::Sleep) return;
    const double since = std::chrono::duration<double>(swapEnd - lastSwap_).count();
    lastSwap_ = swapEnd;
    if (framesDrawn_ <= 1 || vsyncCheck_.Swapped(since)) return;
    SDL_GL_SetSwapInterval(0);
    pacing_ = Pacing::Sleep;
    log_.Line("Pacing: sleep, as vsync does not wait on this display");
}

void SdlApp::AddDeveloperKey(const std::string& keyName, std::function<void()> action) {
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN) {
        log_.Line("Unknown developer key " + keyName);
        return;
    }
    developerKeys_[key] = std::move(action);
}

int SdlApp::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlApp::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

double SdlApp::secondsSinceStart() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

void SdlApp::UpdateDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w != drawW_ || h != drawH_) forceRedraw_ = true;
    drawW_ = std::max(w, 1);
    drawH_ = std::max(h, 1);
    if (device_) device_->SetDrawableSize(drawW_, drawH_);
}

Vec2 SdlApp::ToPixels(float x, float y) const {
    // Window units to drawable pixels, origin at the bottom-left.
    const float sx = static_cast<float>(drawW_) / std::max(1, windowWidth());
    const float sy = static_cast<float>(drawH_) / std::max(1, windowHeight());
    return {x * sx, drawH_ - y * sy};
}

namespace {
// The keys of keyboard play; -1 for any other.
int PlayKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return static_cast<int>(Key::Left);
        case SDLK_RIGHT:
            return static_cast<int>(Key::Right);
        case SDLK_UP:
            return static_cast<int>(Key::Up);
        case SDLK_DOWN:
            return static_cast<int>(Key::Down);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return static_cast<int>(Key::Enter);
        case SDLK_SPACE:
            return static_cast<int>(Key::Space);
        case SDLK_b:
            return static_cast<int>(Key::B);
        case SDLK_h:
            return static_cast<int>(Key::H);
        default:
            return -1;
    }
}
}  // namespace

bool SdlApp::InterstitialCloseHit(Vec2 p) const {
    const Vec4 r = renderer_->InterstitialCloseRect();
    const Vec2 top(p.x, drawH_ - p.y);
    return top.x >= r.x && top.x < r.x + r.z && top.y >= r.y && top.y < r.y + r.w;
}

void SdlApp::PointerPressed(Vec2 p) {
    if (ads_->InterstitialShowing()) {
        closePressed_ = InterstitialCloseHit(p);
        return;
    }
    engine_->input().PointerDown(p);
}

void SdlApp::PointerReleased(Vec2 p, bool* deferRest) {
    Input& in = engine_->input();
    if (ads_->InterstitialShowing()) {
        if (closePressed_ && InterstitialCloseHit(p)) ads_->CloseInterstitial();
        closePressed_ = false;
        forceRedraw_ = true;
        return;
    }
    // A press and its release in one frame: the release waits for the next.
    if (in.PointerWentDown()) {
        *deferRest = true;
        return;
    }
    in.PointerUp(p);
}

void SdlApp::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetHidden(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            SetHidden(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            forceRedraw_ = true;
            break;
        default:
            break;
    }
}

void SdlApp::HandleKey(const SDL_KeyboardEvent& e) {
    const SDL_Keycode sym = e.keysym.sym;
    // A held arrow keeps moving the focus; every other key acts once.
    if (e.repeat && !(sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN))
        return;
    const bool modal = ads_->InterstitialShowing();
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        if (modal) {
            ads_->CloseInterstitial();
            forceRedraw_ = true;
        } else {
            engine_->input().BackKey();
        }
    } else if (developerKeys_.count(sym) && !modal) {
        developerKeys_[sym]();
    } else if (const int key = PlayKey(sym); key >= 0 && !modal) {
        engine_->input().KeyDown(static_cast<Key>(key));
    } else if (sym == SDLK_F11) {
        SetFullscreen(!fullscreen());
    }
}

void SdlApp::HandleEvent(const SDL_Event& e, bool* deferRest) {
    const bool modal = ads_->InterstitialShowing();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        // A phone: another app (a call) in front, or the home screen.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetHidden(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetHidden(false);
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerPressed(
                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerReleased(
                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                deferRest);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK) ||
                modal)
                break;
            engine_->input().PointerMove(
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;  // only the first finger points
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            PointerPressed({e.tfinger.x * drawW_, drawH_ - e.tfinger.y * drawH_});
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_ || modal) break;
            engine_->input().PointerMove({e.tfinger.x * drawW_, drawH_ - e.tfinger.y * drawH_});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            PointerReleased({e.tfinger.x * drawW_, drawH_ - e.tfinger.y * drawH_}, deferRest);
            if (!*deferRest) fingerDown_ = false;
            break;
        default:
            break;
    }
}

void SdlApp::WarmUp() {
    // After the first frame, while the first screen waits: the atlas, then
    // the painter's groups of pictures, one step per pass.
    const int step = warmStep_++;
    if (step == 0) {
        pictures_->PaintDeferred();
    } else if (step == 1) {
        pictures_->WarmAtlas();
        warmGroups_ = painter_->WarmUpGroups();
    } else if (step - 2 < static_cast<int>(warmGroups_.size())) {
        for (const std::string& name : warmGroups_[step - 2]) pictures_->Warm(name);
    } else {
        warmStep_ = -1;
        warmGroups_.clear();
    }
}

void SdlApp::SetHidden(bool hidden) {
    if (!hidden) forceRedraw_ = true;  // what was on screen may be gone
    clock_.SetVisible(!hidden);
}

void SdlApp::PumpEvents() {
    // Those held back from the last pass first.
    bool deferRest = false;
    std::deque<SDL_Event> queue;
    queue.swap(deferred_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) queue.push_back(e);
    while (!queue.empty()) {
        if (deferRest) {
            deferred_.push_back(queue.front());
        } else {
            HandleEvent(queue.front(), &deferRest);
            if (deferRest) deferred_.push_back(queue.front());
        }
        queue.pop_front();
    }
}

bool SdlApp::DrawIfChanged() {
    // The draw list is built only when what it is made of changed.
    uint64_t scene = 0;
    const uint64_t signature =
        DrawSignature(*engine_, ads_.get(), drawW_, drawH_, pictures_->generation(), &scene);
    uint64_t hash = lastHash_;
    if (signature != lastSignature_ || forceRedraw_ || shotWanted_ || renderer_->BoxesInFlight()) {
        // Back to a scene drawn a moment ago with only objects shown or
        // hidden since (a blink) and its boxes kept: its picture is known,
        // and is put without building it.
        const auto known = std::find_if(scenes_.begin(), scenes_.end(),
                                        [&](const auto& s) { return s.first == scene; });
        if (known != scenes_.end() && !forceRedraw_ && !shotWanted_ &&
            !renderer_->BoxesInFlight() && known->second != lastHash_ &&
            boxPresent_.CanPut(known->second, drawW_, drawH_)) {
            hash = known->second;
            unbuilt_ = true;
        } else {
            renderer_->Build(drawW_, drawH_);
            pictures_->EndFrame();
            hash = renderer_->Hash();
            unbuilt_ = false;
            if (known != scenes_.end()) scenes_.erase(known);
            if (scenes_.size() >= 4) scenes_.erase(scenes_.begin());
            scenes_.emplace_back(scene, hash);
        }
        lastSignature_ = signature;
    }
    const bool changed = hash != lastHash_ || forceRedraw_;
    if (changed || shotWanted_) {
        const bool swapped = DrawFrame(forceRedraw_, hash);
        ++framesDrawn_;
        if (swapped) CheckVsync(Clock::now());
        if (framesDrawn_ == 1 && onFirstFrame) onFirstFrame();
        if (onDrawn) onDrawn();
        if (changed) lastChange_ = Clock::now();
        // Window events (an expose) come when the system likes: not counted.
        if (hash != lastHash_) lastChangeGameTime_ = engine_->time();
        lastHash_ = hash;
        forceRedraw_ = false;
    }
    return changed;
}

bool SdlApp::Frame() {
    const Clock::time_point frameStart = Clock::now();
    if (hook_) hook_(*this);
    PumpEvents();
    if (!running_) return false;
    if (hidden()) {
        // The sound device still closes once quiet, so a hidden game keeps no audio thread.
        audio_->Tick(std::chrono::duration<double>(frameStart - start_).count());
        WaitWhileHidden();
        return running_;
    }
    float dt = clock_.Step(std::chrono::duration<double>(frameStart - start_).count());
    // A fixed step: what the wall clock would give with no hitch. After a
    // wait for a known change, the frames it stood for, one nominal step
    // each, as a loop that had not waited would have run them.
    int frames = 1;
    if (options_.fixedStep) {
        dt = fixedStep_;
        frames = fixedFrames_;
    }
    UpdateDrawableSize();
    const bool hadInput = engine_->input().HadEvents();
    if (hadInput || shotWanted_) frames = 1;  // what came since the wait meets its first frame

    ++passesRun_;
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
        device_->Advance(dt);  // a fixed clock moves with the engine's frames alone
        engine_->Frame(dt);
        ++framesRun_;
    }
    audio_->Tick(std::chrono::duration<double>(frameStart - start_).count());
    if (engine_->quitRequested()) running_ = false;

    if (restorePending_) RecoverGraphics();
    if (graphicsLost_) {
        // Nothing can be drawn: the game runs on, without pictures.
        const bool busy = hadInput || engine_->HasTimedWork() || engine_->input().PointerHeld();
        Pace(frameStart, busy, false, -1.0);
        return running_;
    }

    const int64_t drawnBefore = framesDrawn_;
    const bool changed = DrawIfChanged();
    // A picture put from kept boxes did not wait for the display.
    const bool swapped = framesDrawn_ != drawnBefore && !lastPut_;
    if (!running_) return false;
    // Not in the pass that drew the first frame: the browser shows a frame
    // only once the pass is over.
    if (framesDrawn_ > 0 && warmStep_ >= 0 && !(swapped && framesDrawn_ == 1)) WarmUp();

    // With a fixed step "still" is counted in game time, so that when the loop
    // idles depends on the run's frames alone.
    const double stillFor = options_.fixedStep
                                ? engine_->time() - lastChangeGameTime_
                                : std::chrono::duration<double>(Clock::now() - lastChange_).count();
    const bool busy = hadInput || engine_->HasTimedWork() || engine_->input().PointerHeld() ||
                      warmStep_ >= 0 || !deferred_.empty() || shotWanted_;
    const bool active = changed || stillFor < kStillSeconds || busy;
    Pace(frameStart, active, swapped, WaitForChange(changed || busy, stillFor));
    return running_;
}

double SdlApp::WaitForChange(bool moving, double stillFor) {
    // With a fixed step the change is counted in game time, which is the
    // frames' own; else on the wall clock.
    const float announced = engine_->nextChangeIn();
    double due = announced;
    if (!options_.fixedStep) {
        const double now = std::chrono::duration<double>(Clock::now() - start_).count();
        clock_.ChangeDue(now, due);
        due = clock_.UntilChange(now);
    }
    const double wakeBy = wakeBy_;
    wakeBy_ = -1.0;
    waitFrames_ = 1;
    if (moving || due < 0.0) return -1.0;
    // Just after a change the loop runs on for a moment, in case more follows;
    // a change known to come within that moment is waited for instead.
    if (stillFor < kStillSeconds && due > kStillSeconds - stillFor) return -1.0;
    waitFrames_ = clock_.StepsUntil(announced);
    if (wakeBy >= engine_->time()) {
        due = std::min(due, wakeBy - engine_->time());
        // The frames until the engine's clock reaches wakeBy, added up as
        // the engine adds them.
        int frames = 0;
        for (double t = engine_->time(); t < wakeBy && frames < waitFrames_; ++frames)
            t += clock_.nominalStep;
        waitFrames_ = std::max(1, std::min(waitFrames_, frames));
    }
    return due;
}

std::vector<uint8_t> SdlApp::DrawnPixels() {
    // After a picture put from kept boxes the back buffer holds the one the
    // GL drew before it: draw it up to the picture the window shows.
    if (boxPresent_.behind() && !graphicsLost_) {
        BuildIfUnbuilt();
        std::vector<PixelBox> clips;
        const bool partial = renderer_->DirtyBoxes(&clips) && !clips.empty();
        renderer_->Draw(partial ? clips : std::vector<PixelBox>{});
        renderer_->CommitDrawn();
        boxPresent_.CaughtUp();
    }
    return gl_->ReadPixels(drawW_, drawH_);
}

void SdlApp::BuildIfUnbuilt() {
    // A picture put without building it left the draw list of the one before.
    if (!unbuilt_) return;
    renderer_->Build(drawW_, drawH_);
    pictures_->EndFrame();
    unbuilt_ = false;
}

bool SdlApp::DrawFrame(bool fullFrame, uint64_t picture) {
    // A change back to the picture the window showed a moment ago (a
    // blink) is put from the boxes kept then, with no GL at all.
    // Anything that may have touched the window's pixels or the pictures
    // drawn (a resize, an expose, pictures painted again) drops them.
    const uint64_t generation = pictures_->generation();
    if (fullFrame || framesDrawn_ == 0 || generation != keptGeneration_) {
        boxPresent_.Forget();
        scenes_.clear();
    }
    keptGeneration_ = generation;
    // A change after the picture stood still a moment (a blink) may come
    // back: its boxes are kept. The frames of a motion are not.
    const bool keep = engine_->time() - lastDrawnTime_ >= kKeepAfterStill;
    lastDrawnTime_ = engine_->time();
    lastPut_ =
        !fullFrame && !shotWanted_ && !offscreen_ && boxPresent_.PutKept(picture, drawW_, drawH_);
    if (lastPut_) return false;
    BuildIfUnbuilt();
    bool fresh = false;
    if (offscreen_ && !gl_->BindPicture(drawW_, drawH_, &fresh)) {
        offscreen_ = false;
        log_.Line("Window: no framebuffer object for the picture; every frame is drawn whole");
    }
    std::vector<PixelBox> clips;
    const bool partial = (preserved_ || offscreen_) && !fullFrame && !fresh && framesDrawn_ > 0 &&
                         renderer_->DirtyBoxes(&clips) && !clips.empty();
    renderer_->Draw(partial ? clips : std::vector<PixelBox>{});
    renderer_->CommitDrawn();
    if (shotWanted_) {
        shot_ = gl_->ReadPixels(drawW_, drawH_);
        shotWanted_ = false;
        shotReady_ = true;
    }
    if (offscreen_) gl_->PresentPicture(drawW_, drawH_);
    // A partial redraw shows only its boxes where the driver can, or by
    // copying them to the window where its swap would copy the whole; with
    // them the boxes where the window was ahead of the back buffer.
    bool shown = false;
    if (partial && !offscreen_) {
        std::vector<PixelBox> damage = clips;
        boxPresent_.AddBehind(&damage);
        shown = gl_->SwapWithDamage(damage);
        if (shown) {
            boxPresent_.Swapped(picture);
        } else {
            shown = boxPresent_.Present(clips, drawW_, drawH_, picture, keep);
        }
    }
    if (!shown) {
        SDL_GL_SwapWindow(window_);
        boxPresent_.Swapped(picture);
    }
    return true;
}

void SdlApp::ChooseRedraw() {
    preserved_ = gl_->PreserveBackBuffer() && !std::getenv("LS_FULL_REDRAW");
    const bool boxes = boxPresent_.ready();
    if (!preserved_ || !boxPresent_.Start(window_)) boxPresent_.Stop();
    if (boxPresent_.ready() && !boxes)
        log_.Line("Window: a partial redraw is shown by its boxes (software GL on X11)");
#ifdef __EMSCRIPTEN__
    // A WebGL context made without preserveDrawingBuffer forgets each frame
    // once shown: the picture is kept in a framebuffer object instead, so
    // that a frame redraws what changed.
    offscreen_ = !preserved_ && !std::getenv("LS_FULL_REDRAW");
#endif
}

void SdlApp::GraphicsLost() {
    if (graphicsLost_) return;
    graphicsLost_ = true;
    restorePending_ = false;
    log_.Line(
        "Window: the GL context is lost; the game goes on and is drawn again once it is back");
}

void SdlApp::GraphicsRestored() {
    restorePending_ = true;
}

void SdlApp::RecoverGraphics() {
    restorePending_ = false;
    std::string error;
    if (!gl_->Rebuild(&error)) {
        graphicsLost_ = true;
        log_.Line("Window: the restored GL context cannot draw (" + error + ")");
        return;
    }
    graphicsLost_ = false;
    ChooseRedraw();  // a context lost at start could not tell
    pictures_->Rebuild();
    forceRedraw_ = true;
    lastSignature_ = 0;
    log_.Line("Window: the GL context is back; pictures painted again");
}

void SdlApp::WaitWhileHidden() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's loop is paused while the page is hidden
#endif
    if (!pollOnly_) {
        SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
        return;
    }
    const auto until = Clock::now() + std::chrono::milliseconds(kHiddenWaitMs);
    while (Clock::now() < until) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void SdlApp::Pace(Clock::time_point frameStart, bool active, bool swapped, double waitSeconds) {
    idle_ = !active;
    // Still until a known change: wait for an event until then. Idle: at
    // most the idle tick, so that game timers that tell nothing still run.
    const double idleTick = kIdleWaitMs / 1000.0;
    const bool toChange = waitSeconds >= 0.0 && (active || waitSeconds < idleTick);
    if (!active && !toChange) waitSeconds = idleTick;
    waitSeconds_ = waitSeconds;
    // A fixed step: what the wall clock would give with no hitch.
    fixedStep_ = toChange || waitSeconds < 0.0 ? clock_.nominalStep : kIdleWaitMs / 1000.0f;
    fixedFrames_ = toChange ? waitFrames_ : 1;
#ifdef __EMSCRIPTEN__
    // The browser calls each pass from its animation frame: no sleeping here.
    (void)frameStart;
    (void)swapped;
    return;
#endif
    if (waitSeconds < 0.0) {
        if (swapped && pacing_ != Pacing::Sleep) return;  // the swap waited for the display
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / refreshRate_));
        if (next > Clock::now()) std::this_thread::sleep_until(next);
        return;
    }
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(waitSeconds));
    if (!pollOnly_) {
        // SDL waits in whole milliseconds: the last part of one is slept.
        const int ms = static_cast<int>(waitSeconds * 1000.0);
        if (ms > 0 && SDL_WaitEventTimeout(nullptr, ms)) return;
        if (until > Clock::now()) std::this_thread::sleep_until(until);
        return;
    }
    while (Clock::now() < until) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        std::this_thread::sleep_for(
            std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(10)));
    }
}

}  // namespace platform::sdl
