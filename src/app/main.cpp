// Layer Solitaire: the game in a window (SDL2 + OpenGL ES 2), or with
// --headless the first scene run for a few seconds without one.
//
// Test and benchmark builds (LS_TEST_HOOKS) also read:
//   --script FILE   drive the program by a test script (platform/sdl/test_script.h)
//   --shots DIR     where the script's screenshots go
//   --size WxH      the window's size in pixels, not fitted to the display
//   --scene NAME    start on this scene instead of the first one
//   --seed N        the random seed, with a fixed clock and frame step, so
//                   that a run repeats exactly (as --fixed-step)
//   --fixed-step    a fixed clock and frame step (seed 1 unless given)
//   --report        print the time the first frame was on screen
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "scenes/alt_level_select_scenes.h"
#include "scenes/board_templates.h"

#ifdef LS_WINDOW
#include "art/art.h"
#include "platform/sdl/sdl_app.h"
#ifdef LS_TEST_HOOKS
#include "e2e_scenes.h"
#include "platform/sdl/test_script.h"
#endif
#endif

namespace {

int RunHeadless() {
    std::printf("Layer Solitaire: running the first scene headless for 3 seconds.\n");
    platform::headless::HarnessOptions options;
    options.echoLog = true;
    platform::headless::Harness harness(options);
    scenes::RegisterAll(harness.engine());
    harness.engine().LoadSceneNow(scenes::FirstScene(harness.engine()));
    harness.StepSeconds(3.0f);
    return 0;
}

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose: offscreen, kmsdrm, ...
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// What the command line asks for.
struct Args {
    bool headless = false;
#ifdef LS_WINDOW
    platform::sdl::AppOptions window;
#endif
    std::string script, shots, scene;  // test builds only
    bool report = false;
};

// False (after the usage line) on an option this build does not know.
bool ParseArgs(int argc, char** argv, Args* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        [[maybe_unused]] auto value = [&]() -> std::string {
            return i + 1 < argc ? argv[++i] : std::string();
        };
        if (a == "--headless") {
            args->headless = true;
#ifdef LS_WINDOW
        } else if (a == "--fullscreen") {
            args->window.fullscreen = true;
#endif
#ifdef LS_TEST_HOOKS
        } else if (a == "--script") {
            args->script = value();
        } else if (a == "--shots") {
            args->shots = value();
        } else if (a == "--scene") {
            args->scene = value();
        } else if (a == "--seed") {
            args->window.seed = std::strtoull(value().c_str(), nullptr, 10);
            args->window.fixedStep = true;
        } else if (a == "--fixed-step") {
            args->window.fixedStep = true;
            if (!args->window.seed) args->window.seed = 1;
        } else if (a == "--report") {
            args->report = true;
        } else if (a == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &args->window.width, &args->window.height) == 2) {
                args->window.fitToDisplay = false;
            }
#endif
        } else {
            std::fprintf(stderr, "usage: %s [--fullscreen] [--headless]\n", argv[0]);
            return false;
        }
    }
    return true;
}

#ifdef LS_WINDOW
// The game's screens, pictures and developer keys in the window's engine.
void RegisterGame(platform::sdl::SdlApp& app) {
    platform::Engine& engine = app.engine();
    scenes::RegisterAll(engine);
    art::RegisterPictureSizes(engine);
    for (const scenes::DeveloperScreen& d : scenes::kDeveloperScreens) {
        const std::string scene = d.scene;
        app.AddDeveloperKey(d.key,
                            [&engine, scene] { scenes::OpenDeveloperScreen(engine, scene); });
    }
}

int RunWindow(Args& args) {
    if (!HasDisplay()) {
        std::fprintf(
            stderr, "Layer Solitaire needs a display: without one, run it as `xvfb-run ./play`.\n");
        return 1;
    }
    args.window.painter = art::Art::Make;
    args.window.card = {scenes::kCardWidth / 2, scenes::kCardHeight / 2, scenes::kCardThickness / 2,
                        scenes::kCardCornerRadius};
    platform::sdl::SdlApp app(args.window);
    std::string error;
    if (!app.Init(&error)) {
        std::fprintf(stderr,
                     "Layer Solitaire cannot open its window: %s. Without a display, run `xvfb-run "
                     "./play`.\n",
                     error.c_str());
        return 1;
    }
    RegisterGame(app);
    platform::Engine& engine = app.engine();
#ifdef LS_TEST_HOOKS
    e2e::RegisterTestScenes(engine);
    platform::sdl::TestScript test;
    if (!args.script.empty()) {
        if (!test.Load(args.script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        test.SetShotFolder(args.shots);
        app.SetHook([&test](platform::sdl::SdlApp& a) { test.Step(a); });
    }
    if (args.report) {
        app.onFirstFrame = [] {
            timespec t{};
            clock_gettime(CLOCK_REALTIME, &t);
            std::printf("LS_FIRST_FRAME_NS %lld\n",
                        static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            std::fflush(stdout);
        };
    }
    engine.LoadSceneNow(args.scene.empty() ? scenes::FirstScene(engine) : args.scene);
#else
    engine.LoadSceneNow(scenes::FirstScene(engine));
#endif
    while (app.Frame()) {
    }
    int code = app.exitCode();
#ifdef LS_TEST_HOOKS
    if (test.failed()) code = 1;
#endif
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, &args)) return 2;
#ifdef LS_WINDOW
    if (!args.headless) return RunWindow(args);
#endif
    return RunHeadless();
}
