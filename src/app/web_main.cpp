// Layer Solitaire in the browser: the window backend on the page's canvas
// (web/index.html), one pass of its loop per animation frame of the browser.
// While the picture is still, a pass runs only when input waits or the wait
// the last pass asked for is over (a quarter second, or less when the game's
// next change is known), as the window build's loop waits for events. While the
// page is hidden (another tab, the phone's home screen) the loop is paused:
// no frames, no game time.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "app/game_window.h"
#include "art/art.h"
#include "platform/sdl/sdl_app.h"
#include "platform/web/page.h"
#include "scenes/all_scenes.h"

namespace {

platform::sdl::SdlApp* sdlApp = nullptr;
double lastPassMs = 0.0;
bool ended = false;

bool InputWaiting() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void Pass() {
    const double now = emscripten_get_now();
    const double waitMs = sdlApp->nextWait() * 1000.0;
    if (waitMs >= 0.0 && now - lastPassMs < waitMs && !InputWaiting()) return;
    lastPassMs = now;
    if (sdlApp->Frame()) return;
    ended = true;
    emscripten_cancel_main_loop();
    platform::web::ConnectPage(nullptr);
    platform::web::NotifyGameEnded();
}

// A phone's browser drops the GL context of a page in the background. The
// default would be to leave it lost; taking the event asks for it back.
EM_BOOL OnContextLost(int, const void*, void*) {
    if (sdlApp) sdlApp->GraphicsLost();
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    if (sdlApp) sdlApp->GraphicsRestored();
    lastPassMs = 0.0;  // the next pass draws, idle or not
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!sdlApp) return EM_FALSE;
    sdlApp->SetHidden(e->hidden);
    if (e->hidden) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

// A mark on the page's timeline (the browser's performance marks), read by
// bench/web_vs_native.sh to show where the start-up goes.
void Mark(const char* name) {
    EM_ASM({ performance.mark(UTF8ToString($0)); }, name);
}

}  // namespace

int main() {
    Mark("ls-main");
    // Lives as long as the page: main returns to the browser at once.
    platform::sdl::AppOptions options;
    app::HandGameToWindow(&options);
    static platform::sdl::SdlApp program(options);
    // Listening before the window is made: a context lost while the program
    // starts comes back like one lost later.
    sdlApp = &program;
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, OnContextRestored);
    std::string error;
    if (!program.Init(&error)) {
        std::fprintf(stderr, "Layer Solitaire cannot start: %s\n", error.c_str());
        sdlApp = nullptr;
        return 1;
    }
    Mark("ls-window");
    platform::Engine& engine = program.engine();
    scenes::RegisterAll(engine);
    art::RegisterPictureSizes(engine);
    engine.LoadSceneNow(scenes::FirstScene(engine));
    Mark("ls-scene");
    platform::web::ConnectPage(&engine);
    program.onFirstFrame = [] { platform::web::NotifyFirstFrame(); };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden)
        program.SetHidden(true);
    // The first pass runs now rather than at the browser's next animation
    // frame: the start-up screen is drawn in the same task as the start-up,
    // and the browser shows it as soon as main returns.
    if (!program.hidden()) Pass();
    if (ended) return 0;
    emscripten_set_main_loop(Pass, 0, 1);
    return 0;
}
