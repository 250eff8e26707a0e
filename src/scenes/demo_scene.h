#pragma once
// A tiny scene that proves the loop: one spinning card that logs its angle.
#include "platform/engine.h"

namespace scenes {

void RegisterDemoScene(platform::Engine& engine);

}  // namespace scenes
