#pragma once
// The settings page ("Settings").
#include <string>

#include "platform/engine.h"

namespace scenes {

void RegisterSettingsScene(platform::Engine& engine);

// The help picture `help` ("ui/help" or "ui/help_wide", painted in the
// device's language) in the language chosen on the settings page.
std::string HelpInChosenLanguage(platform::Engine& e, const std::string& help);

}  // namespace scenes
