// Layer Solitaire: the game in a window (SDL2 + OpenGL ES 2), or with
// --headless the first scene run for a few seconds without one. The options,
// with those of test and benchmark builds (LS_TEST_HOOKS), are in
// command_line.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/command_line.h"
#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "scenes/alt_level_select_scenes.h"

#ifdef LS_WINDOW
#include "app/game_window.h"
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

int RunWindow(app::Args& args) {
    if (!HasDisplay()) {
        std::fprintf(
            stderr, "Layer Solitaire needs a display: without one, run it as `xvfb-run ./play`.\n");
        return 1;
    }
    app::HandGameToWindow(&args.window);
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
    e2e::AddScriptChecks(test);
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
    if (!args.scene.empty() && !engine.HasScene(args.scene)) {
        std::fprintf(stderr, "layer_solitaire: --scene '%s': no such scene\n", args.scene.c_str());
        return 2;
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
    app::Args args;
    const int status = app::ParseCommandLine(argc, argv, &args, stdout, stderr);
    if (status >= 0) return status;
#ifdef LS_WINDOW
    if (!args.headless) return RunWindow(args);
#endif
    return RunHeadless();
}
