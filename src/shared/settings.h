#pragma once
// The player's settings, kept in the store: sound (the key the game screen's
// button writes), winnable deals only, four-colour suits, reduced motion and
// the language. Every one reads as its default when it is absent, damaged or
// out of range, and with every one at its default the game is as it always was.
#include <string>

#include "levels/winnable_deal.h"
#include "platform/prefs.h"

namespace platform {
class Engine;
}

namespace settings {

constexpr const char* kSoundKey = "SelSound";               // 1 sound off, anything else on
constexpr const char* kWinnableKey = levels::kWinnableKey;  // "SetWinnable", read by the deal
constexpr const char* kFourColourKey = "SetFourColour";
constexpr const char* kReducedMotionKey = "SetReducedMotion";
constexpr const char* kLanguageKey = "SetLanguage";

// The language the screens speak.
enum class Language {
    kDevice = 0,  // the device's own
    kEnglish = 1,
    kChinese = 2,
};

bool SoundOn(platform::Prefs& prefs);
bool Winnable(platform::Prefs& prefs);
bool FourColour(platform::Prefs& prefs);
bool ReducedMotion(platform::Prefs& prefs);
Language LanguageChoice(platform::Prefs& prefs);

void SetSoundOn(platform::Prefs& prefs, bool on);
void SetWinnable(platform::Prefs& prefs, bool on);
void SetFourColour(platform::Prefs& prefs, bool on);
void SetReducedMotion(platform::Prefs& prefs, bool on);
void SetLanguageChoice(platform::Prefs& prefs, Language language);

// The game's name of the language shown, as StartScript::Langauge holds it:
// "Chinese" for either Chinese variant, otherwise the device's name (which
// the game compares with "Chinese" only), or the one the player chose.
std::string LanguageName(platform::Prefs& prefs, const std::string& deviceLanguage);
// Whether the screens speak Chinese.
bool Chinese(platform::Prefs& prefs, const std::string& deviceLanguage);
// The same for the engine's store and device.
bool Chinese(platform::Engine& e);

}  // namespace settings
