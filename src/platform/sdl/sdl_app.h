#pragma once
// The window program: SDL2 window and OpenGL ES 2 context, the engine with its
// services, and the loop. Frame() is one pass (events, Engine::Frame, draw
// when something on screen changed, pacing), so a browser build can call it
// from its own loop.
//
// Pacing: while the picture changes, frames are capped at the display rate
// (60 Hz when unknown) by the display's vsync where the driver has it
// (adaptive first, then plain), else with a sleep; a vsync that lets frames
// through much faster than the display rate (Xvfb, offscreen) is dropped for
// the sleep. Once the picture has been still for half a second
// and nothing timed runs, the loop waits for events and steps the engine a few
// times a second with the clamped frame time, so game timers still run.
//
// Each pass builds the draw list only when DrawSignature (draw_signature.h)
// differs from the last built one, so an idle tick does not rebuild it.
//
// Hidden (minimised, covered by another app, a hidden page): no frames run, so
// no game time passes and nothing is drawn; the loop only waits for the event
// that shows the window, and the first frame after it takes one nominal step
// (FrameClock).
//
// Drawing: when EGL keeps the back buffer across swaps, a frame redraws only
// the boxes of the draws that changed since the last one (LS_FULL_REDRAW=1 in
// the environment turns that off, for a driver that does not keep its word).
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/frame_clock.h"
#include "platform/sdl/box_present.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/text.h"

namespace platform::sdl {

struct AppOptions {
    int width = 720;  // window size in screen units; shrunk to fit the display
    int height = 1280;
    bool fullscreen = false;
    bool fitToDisplay = true;
    uint64_t seed = 0;  // 0 = from the clock
    // The program's name: the folder of its preferences and kept pictures
    // (SDL's preference path, the user's cache) and, in the browser, the
    // prefix of its stored keys. Empty: nothing is kept past the run.
    std::string appName;
    std::string windowTitle;
    // The rounded box mesh's shape; zero: no rounded box mesh.
    RoundedBoxShape roundedBox;
    // The pictures the window draws of its own accord, by the art's names.
    PictureNames pictures;
    // A fixed clock and a fixed frame step (test runs): every pass is 1/60 s
    // of game time, or the idle tick while the loop idles, whatever the wall
    // clock says, so the same script gives the same game and the same frames.
    bool fixedStep = false;
    // Paints every picture the screens ask for; without one, every picture is
    // the neutral fallback of an empty painter.
    PainterFactory painter;
    // Makes every sound the screens play; without one, they are silent.
    SdlAudio::SoundMaker sounds;
};

class SdlApp {
  public:
    explicit SdlApp(const AppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window and the context and makes the engine; false with a
    // reason when there is no display or no OpenGL ES 2.
    bool Init(std::string* error);
    Engine& engine() { return *engine_; }

    // One pass of the loop; false when the program should end.
    bool Frame();
    int exitCode() const { return exitCode_; }

    // --- for test hooks and benchmarks
    using Hook = std::function<void(SdlApp&)>;
    // Runs before each engine frame.
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    void Quit(int code) {
        exitCode_ = code;
        running_ = false;
    }
    // The next pass draws even if nothing changed and keeps the pixels.
    void RequestShot() { shotWanted_ = true; }
    bool HasShot() const { return shotReady_; }
    // RGB rows from the top.
    const std::vector<uint8_t>& shot() const { return shot_; }
    void TakeShot() { shotReady_ = false; }
    // What the window shows, read from the window system, against what was
    // drawn: RGB rows from the top. Shown: empty where the window's pixels
    // cannot be read (only a partial redraw shown by its boxes can).
    // Drawn: the back buffer, drawn up to the picture the window should show.
    std::vector<uint8_t> ShownPixels() { return boxPresent_.ReadWindow(drawW_, drawH_); }
    std::vector<uint8_t> DrawnPixels();
    // Whether the last frame shown was put from kept boxes, with no GL draw,
    // and how many were.
    bool lastFramePut() const { return lastPut_; }
    int64_t framesPut() const { return boxPresent_.framesPut(); }
    const RoundedBoxShape& roundedBoxShape() const { return options_.roundedBox; }
    SDL_Window* window() const { return window_; }
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    int windowWidth() const;
    int windowHeight() const;
    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t framesRun() const { return framesRun_; }
    // Passes of the loop that ran the engine (a fixed-step pass after a wait
    // runs several frames).
    int64_t passesRun() const { return passesRun_; }
    double secondsSinceStart() const;
    bool idle() const { return idle_; }
    // Seconds the next pass may wait for input (idle, or still until a known
    // change); negative: it runs at the display's next frame.
    double nextWait() const { return waitSeconds_; }
    // The next pass runs by this game time even if it would wait longer (a
    // test script's wait ends on time). Until the next pass.
    void WakeBy(double gameTime) { wakeBy_ = gameTime; }
    // Whether the window can be seen; the browser's loop tells it of a hidden page.
    bool hidden() const { return !clock_.visible(); }
    void SetHidden(bool hidden);
    enum class Pacing { AdaptiveVsync, Vsync, Sleep };
    Pacing pacing() const { return pacing_; }
    static const char* PacingName(Pacing p);
    SdlAudio& audio() { return *audio_; }
    const StderrLog& log() const { return log_; }
    // The GL context was lost (a phone's browser drops it in the background):
    // the game runs on and nothing is drawn until it is restored, when the
    // next pass makes the GL's things and the pictures again and draws the
    // whole frame. The game's state is not touched.
    void GraphicsLost();
    void GraphicsRestored();
    // Called after each drawn frame (benchmarks time frames with it).
    std::function<void()> onDrawn;
    // Called once the first frame is on screen.
    std::function<void()> onFirstFrame;
    // Full screen (F11, --fullscreen): the window manager's where it gives
    // one, else the window without its border over the whole desktop; leaving
    // puts the window back where it was, at its size. The game lays itself
    // out from the drawable size SDL reports after the change.
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // A key by SDL's name ("F2") that runs `action` when pressed outside a
    // full-screen ad: the program's developer shortcuts.
    void AddDeveloperKey(const std::string& keyName, std::function<void()> action);

  private:
    // The steps of Init: the window and its GL context; the GL device and the
    // way frames are redrawn; the engine with its services; the art, the
    // picture cache and store, and the renderer.
    bool OpenWindow(std::string* error);
    bool StartGraphics(std::string* error);
    void MakeEngine();
    void MakePictures();
    // One pass of Frame: the events, then (after the engine's frame) a draw
    // when what is on screen changed; true when it changed.
    void PumpEvents();
    bool DrawIfChanged();
    void HandleEvent(const SDL_Event& e, bool* deferRest);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    // The primary pointer, in pixels from the bottom-left; a full-screen ad
    // takes it for its close control.
    void PointerPressed(Vec2 p);
    void PointerReleased(Vec2 p, bool* deferRest);
    bool InterstitialCloseHit(Vec2 p) const;
    Vec2 ToPixels(float windowX, float windowY) const;
    void UpdateDrawableSize();
    void WarmUp();
    // After the engine's frame: seconds to wait for the game's next known
    // change, or negative to run the next frame at the display's rate; sets
    // waitFrames_.
    double WaitForChange(bool moving, double stillFor);
    // Waits waitSeconds for an event (negative: paced to the display);
    // inactive, at most the idle tick.
    void Pace(std::chrono::steady_clock::time_point frameStart, bool active, bool swapped,
              double waitSeconds);
    void StartPacing();
    void CheckVsync(std::chrono::steady_clock::time_point swapEnd);
    void RecoverGraphics();
    // Partial redraws into the kept back buffer, into a framebuffer object, or none.
    void ChooseRedraw();
    // Draws and shows the frame whose draw list hashes to `picture`; false
    // when it was put from kept boxes instead, without a swap.
    bool DrawFrame(bool fullFrame, uint64_t picture);
    void BuildIfUnbuilt();
    void WaitWhileHidden();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<SdlDevice> device_;
    StderrLog log_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GlDevice> gl_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<PictureStore> pictureStore_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<Renderer> renderer_;
    BoxPresenter boxPresent_;  // a partial redraw shown by its boxes, where the swap cannot

    bool running_ = true;
    int exitCode_ = 0;
    bool borderlessFull_ = false;  // full screen as a window over the desktop
    SDL_Rect windowed_{};          // where the window was before it covered the desktop
    int drawW_ = 0, drawH_ = 0;
    double refreshRate_ = 60.0;
    Pacing pacing_ = Pacing::Sleep;
    std::chrono::steady_clock::time_point lastSwap_;
    VsyncCheck vsyncCheck_{60.0};
    bool pollOnly_ = false;   // the video driver cannot wait for events
    bool preserved_ = false;  // the back buffer keeps its pixels: draw only what changed
    bool offscreen_ = false;  // frames draw into GlDevice's picture, which keeps them
    bool graphicsLost_ = false, restorePending_ = false;
    std::chrono::steady_clock::time_point start_, lastChange_;
    FrameClock clock_;                 // the game's frame time; none while hidden
    double lastChangeGameTime_ = 0.0;  // engine time of the last change, for a fixed step
    uint64_t lastHash_ = 0;
    uint64_t lastSignature_ = 0;  // DrawSignature of the last built frame
    bool forceRedraw_ = true;
    bool idle_ = false;
    double waitSeconds_ = -1.0;       // the wait after the last pass, negative: none
    double wakeBy_ = -1.0;            // game time, negative: none
    float fixedStep_ = 1.0f / 60.0f;  // a fixed-step run's next frame time
    int fixedFrames_ = 1;             // and how many such frames its next pass runs
    int waitFrames_ = 1;              // the frames of game time the wait stands for
    int64_t framesDrawn_ = 0, framesRun_ = 0, passesRun_ = 0;
    int warmStep_ = 0;
    std::vector<std::vector<std::string>> warmGroups_;
    std::deque<SDL_Event> deferred_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool closePressed_ = false;
    bool lastPut_ = false;  // the last frame was put from kept boxes
    bool unbuilt_ = false;  // and the draw list is still the one before it
    // The pictures of the last scenes built (DrawSignature's scene value, the draw list's hash).
    std::vector<std::pair<uint64_t, uint64_t>> scenes_;
    uint64_t keptGeneration_ = 0;  // the pictures' generation the kept boxes show
    double lastDrawnTime_ = 0.0;   // engine time of the last frame shown
    bool shotWanted_ = false, shotReady_ = false;
    std::vector<uint8_t> shot_;
    Hook hook_;
    std::map<SDL_Keycode, std::function<void()>> developerKeys_;
};

}  // namespace platform::sdl
