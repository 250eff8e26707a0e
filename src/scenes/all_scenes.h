#pragma once
// Registers every screen of the game and every resource template with an
// engine. The window program and the tests both start here.
#include "platform/engine.h"

namespace scenes {

void RegisterAll(platform::Engine& engine);

// The scene the program starts on. It becomes the start-up screen once the
// shell exists; until then the demo scene.
const char* FirstScene(const platform::Engine& engine);

}  // namespace scenes
