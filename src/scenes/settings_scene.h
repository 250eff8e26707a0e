#pragma once
// The settings page ("Settings").
#include "platform/engine.h"

namespace scenes {

void RegisterSettingsScene(platform::Engine& engine);

}  // namespace scenes
