#include "platform/web/page.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

namespace platform::web {
namespace {

Engine* connected = nullptr;

}  // namespace

void ConnectPage(Engine* engine) {
    connected = engine;
}
Engine* ConnectedEngine() {
    return connected;
}

void NotifyFirstFrame() {
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

void NotifyGameEnded() {
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace platform::web

// The back key as Android's, which the window backend reads like Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void ls_back_key() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The scene the game shows, "" before it has one: the page reads it to choose
// when it may start again on a new build.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_page_scene() {
    static std::string scene;
    const platform::Engine* e = platform::web::ConnectedEngine();
    scene = e ? e->sceneName() : std::string();
    return scene.c_str();
}
