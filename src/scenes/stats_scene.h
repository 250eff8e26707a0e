#pragma once
// The statistics page ("Stats") and the pictures of the features around it.
#include "platform/engine.h"

namespace scenes::pictures {

constexpr const char* kStats = "ui/stats";        // a bar chart on a round button
constexpr const char* kContinue = "ui/continue";  // the mark of a level with a saved game
constexpr const char* kFocus = "ui/focus";        // the keyboard focus, a glowing frame
constexpr const char* kStar = "ui/star";          // a gold star, dimmed where not earned
constexpr const char* kBar = "ui/bar";            // a chart's bar, tinted by what it shows

}  // namespace scenes::pictures

namespace scenes {

void RegisterStatsScene(platform::Engine& engine);

}  // namespace scenes
