#include "shell/settings_script.h"

#include <string>

#include "platform/engine.h"
#include "platform/statics.h"
#include "shared/settings.h"
#include "shell/start_script.h"
#include "shell/ui_key_focus.h"

bool SettingsScript::KeepLanguageFocus = false;

namespace {

void SetValue(platform::Engine& e, const char* button, const std::string& text) {
    platform::SceneObject* b = e.Find(std::string("SettingsDialog/Panel/") + button);
    platform::SceneObject* label = b ? b->FindChild("Text") : nullptr;
    if (label && label->text()) label->text()->text = text;
}

void Log(platform::Engine& e, const char* key, int value) {
    e.log().Line(std::string("Setting ") + key + " = " + std::to_string(value));
}

void ResetSettingsStatics() {
    SettingsScript::KeepLanguageFocus = false;
}

}  // namespace
LS_RESET_STATICS(ResetSettingsStatics);

void SettingsScript::Start() {
    // Another copy of the game may have changed a setting since this one read it.
    engine().prefs().Refresh();
    ShowSettings();
    UiKeyFocus* keys = object().GetComponent<UiKeyFocus>();
    if (KeepLanguageFocus && keys) {
        keys->focused = engine().Find("SettingsDialog/Panel/PB_Language");
        keys->shown = keys->focused != nullptr;
    }
    KeepLanguageFocus = false;
}

void SettingsScript::ShowSettings() {
    platform::Engine& e = engine();
    platform::Prefs& prefs = e.prefs();
    const bool chinese = settings::Chinese(e);
    auto onOff = [&](bool on) {
        return std::string(on ? (chinese ? "\u5f00" : "On") : (chinese ? "\u5173" : "Off"));
    };
    SetValue(e, "PB_Sound", onOff(settings::SoundOn(prefs)));
    SetValue(e, "PB_Winnable", onOff(settings::Winnable(prefs)));
    SetValue(e, "PB_FourColour", onOff(settings::FourColour(prefs)));
    SetValue(e, "PB_ReducedMotion", onOff(settings::ReducedMotion(prefs)));
    // Each language by its own name; the device's in the page's language.
    std::string language = chinese ? "\u8ddf\u968f\u7cfb\u7edf" : "Device";
    switch (settings::LanguageChoice(prefs)) {
        case settings::Language::kEnglish:
            language = "English";
            break;
        case settings::Language::kChinese:
            language = "\u4e2d\u6587";
            break;
        case settings::Language::kDevice:
            break;
    }
    SetValue(e, "PB_Language", language);
    e.MarkChanged();
}

void SettingsScript::OnButtonSound() {
    platform::Prefs& prefs = engine().prefs();
    const bool on = !settings::SoundOn(prefs);
    settings::SetSoundOn(prefs, on);
    Log(engine(), settings::kSoundKey, on ? 0 : 1);
    ShowSettings();
}

void SettingsScript::OnButtonWinnable() {
    platform::Prefs& prefs = engine().prefs();
    const bool on = !settings::Winnable(prefs);
    settings::SetWinnable(prefs, on);
    Log(engine(), settings::kWinnableKey, on);
    ShowSettings();
}

void SettingsScript::OnButtonFourColour() {
    platform::Prefs& prefs = engine().prefs();
    const bool on = !settings::FourColour(prefs);
    settings::SetFourColour(prefs, on);
    Log(engine(), settings::kFourColourKey, on);
    ShowSettings();
}

void SettingsScript::OnButtonReducedMotion() {
    platform::Prefs& prefs = engine().prefs();
    const bool on = !settings::ReducedMotion(prefs);
    settings::SetReducedMotion(prefs, on);
    Log(engine(), settings::kReducedMotionKey, on);
    ShowSettings();
}

void SettingsScript::OnButtonLanguage() {
    if (PendingAction != kActNone) return;
    platform::Engine& e = engine();
    const int next = (static_cast<int>(settings::LanguageChoice(e.prefs())) + 1) % 3;
    settings::SetLanguageChoice(e.prefs(), static_cast<settings::Language>(next));
    Log(e, settings::kLanguageKey, next);
    const UiKeyFocus* keys = object().GetComponent<UiKeyFocus>();
    KeepLanguageFocus = keys && keys->Focused() != nullptr;
    // Every screen from now on speaks it, the menu's title included.
    StartScript::Langauge = settings::LanguageName(e.prefs(), e.device().Language());
    PendingAction = kActRelabel;
}

void SettingsScript::OnButtonBack() {
    if (PendingAction == kActNone) PendingAction = kActBack;
}

void SettingsScript::Update() {
    platform::Engine& e = engine();
    switch (PendingAction) {
        case kActBack:
            PendingAction = kActNone;
            e.LoadScene("Menu");
            return;
        case kActRelabel:
            PendingAction = kActNone;
            // The page's captions were made in the old language.
            e.LoadScene("Settings");
            return;
        default:
            break;
    }
    if (e.input().BackKeyWentDown()) PendingAction = kActBack;
}
