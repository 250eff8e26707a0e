#pragma once
// The start-up screen ("StartUp", the first scene, never loaded by name
// afterwards) and the menu ("Menu").
#include "platform/engine.h"

namespace scenes {

void RegisterShellScenes(platform::Engine& engine);

}  // namespace scenes
