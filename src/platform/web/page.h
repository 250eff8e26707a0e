#pragma once
// What the game and its page (web/index.html) tell each other.
//
// From the page: the phone's back gesture, caught by the page so that it does
// not leave it, arrives as the back key (ls_back_key); the page asks which
// scene the game shows (ls_page_scene). Both, and the test build's read-only
// hooks (test_hooks.cpp), read the engine given to ConnectPage.
//
// To the page: the first frame is on screen, and the game has ended (it
// quit), after which the page offers to start again.
#include "platform/engine.h"

namespace platform::web {

// The engine the page's hooks read; nullptr disconnects.
void ConnectPage(Engine* engine);
Engine* ConnectedEngine();

void NotifyFirstFrame();
void NotifyGameEnded();

}  // namespace platform::web
