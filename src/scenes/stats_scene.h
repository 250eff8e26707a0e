#pragma once
// The statistics page ("Stats") and the pictures of the features around it.
#include "platform/engine.h"

namespace scenes::pictures {

constexpr const char* kStats = "ui/stats";        // a bar chart on a round button
constexpr const char* kContinue = "ui/continue";  // the mark of a level with a saved game
constexpr const char* kFocus = "ui/focus";        // the keyboard focus, a glowing frame

}  // namespace scenes::pictures

namespace scenes {

void RegisterStatsScene(platform::Engine& engine);

}  // namespace scenes
