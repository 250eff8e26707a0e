#include "shared/settings.h"

#include "platform/engine.h"
#include "shared/stored_numbers.h"

namespace settings {
namespace {

// A switch is on only when it holds 1; the store's ranges make anything else 0.
bool On(platform::Prefs& prefs, const char* key) {
    return stored_numbers::ReadInt(prefs, key) == 1;
}

}  // namespace

bool SoundOn(platform::Prefs& prefs) {
    return stored_numbers::ReadInt(prefs, kSoundKey) != 1;
}

bool Winnable(platform::Prefs& prefs) {
    return On(prefs, kWinnableKey);
}

bool FourColour(platform::Prefs& prefs) {
    return On(prefs, kFourColourKey);
}

bool ReducedMotion(platform::Prefs& prefs) {
    return On(prefs, kReducedMotionKey);
}

Language LanguageChoice(platform::Prefs& prefs) {
    switch (stored_numbers::ReadInt(prefs, kLanguageKey)) {
        case 1:
            return Language::kEnglish;
        case 2:
            return Language::kChinese;
        default:
            return Language::kDevice;
    }
}

void SetSoundOn(platform::Prefs& prefs, bool on) {
    prefs.SetInt(kSoundKey, on ? 0 : 1);
}

void SetWinnable(platform::Prefs& prefs, bool on) {
    prefs.SetInt(kWinnableKey, on ? 1 : 0);
}

void SetFourColour(platform::Prefs& prefs, bool on) {
    prefs.SetInt(kFourColourKey, on ? 1 : 0);
}

void SetReducedMotion(platform::Prefs& prefs, bool on) {
    prefs.SetInt(kReducedMotionKey, on ? 1 : 0);
}

void SetLanguageChoice(platform::Prefs& prefs, Language language) {
    prefs.SetInt(kLanguageKey, static_cast<int>(language));
}

std::string LanguageName(platform::Prefs& prefs, const std::string& deviceLanguage) {
    switch (LanguageChoice(prefs)) {
        case Language::kEnglish:
            return "English";
        case Language::kChinese:
            return "Chinese";
        case Language::kDevice:
            break;
    }
    return deviceLanguage == "ChineseTraditional" || deviceLanguage == "ChineseSimplified"
               ? "Chinese"
               : deviceLanguage;
}

bool Chinese(platform::Prefs& prefs, const std::string& deviceLanguage) {
    return LanguageName(prefs, deviceLanguage).rfind("Chinese", 0) == 0;
}

bool Chinese(platform::Engine& e) {
    return Chinese(e.prefs(), e.device().Language());
}

}  // namespace settings
