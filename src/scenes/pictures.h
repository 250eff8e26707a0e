#pragma once
// The pictures the screens use, by name, with their sizes in pixels. The
// window backend paints each of them; the game only needs their names and
// proportions, so the sizes are registered here for both backends.
#include "platform/engine.h"

namespace scenes::pictures {

constexpr const char* kTitleEn = "ui/title_en";
constexpr const char* kTitleZh = "ui/title_zh";
constexpr const char* kHelp = "ui/help";
constexpr const char* kHelpWide = "ui/help_wide";  // the same in three columns, for landscape
constexpr const char* kButton = "ui/button";       // rounded wooden button
constexpr const char* kButtonRound = "ui/button_round";
constexpr const char* kPanel = "ui/panel";  // dark rounded panel
constexpr const char* kSplash = "ui/splash";
constexpr const char* kCellOpen = "ui/cell_open";
constexpr const char* kCellCurrent = "ui/cell_current";
constexpr const char* kCellLocked = "ui/cell_locked";
constexpr const char* kPadlock = "ui/padlock";
constexpr const char* kArrowLeft = "ui/arrow_left";
constexpr const char* kArrowRight = "ui/arrow_right";
constexpr const char* kHome = "ui/home";
constexpr const char* kSoundOn = "ui/sound_on";
constexpr const char* kSoundOff = "ui/sound_off";
constexpr const char* kExit = "ui/exit";
constexpr const char* kHint = "ui/hint";        // a light bulb: show me a play
constexpr const char* kRandom = "ui/random";    // a die: start a random level
constexpr const char* kRefused = "fx/refused";  // a red card outline: that card cannot be played

void RegisterPictures(platform::Engine& engine);

}  // namespace scenes::pictures
