// The settings page ("Settings"): a title, a panel with one row a setting (its
// caption and a button showing its value), and Back. Held sideways the canvas
// measures 1920 x 1080 and the rows keep their size: 130 reference pixels a
// button, 44 CSS pixels and more on a phone held either way.
#include "scenes/settings_scene.h"

#include <string>

#include "game_screen/window_fit.h"
#include "scenes/pictures.h"
#include "scenes/ui_kit.h"
#include "shared/settings.h"
#include "shell/settings_script.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

constexpr platform::Vec2 kMid{0.5f, 0.5f};

void BuildSettings(Engine& e) {
    ui::TableCamera(e, "Main Camera", 600.0f, 60.0f);
    SceneObject* canvas = ui::Canvas(e, "SettingsDialog");
    auto& page = canvas->AddComponent<SettingsScript>();
    SettingsScript* s = &page;

    SceneObject* title = ui::Label(e, canvas, "Title", ui::Say(e, "Settings", "\u8bbe\u7f6e"), 96,
                                   kMid, {0, 640}, {900, 130}, ui::kGold);
    SceneObject* panel =
        ui::Image(e, canvas, "Panel", pictures::kPanel, kMid, {0, 60}, {1000, 800}, ui::kPanel);
    const struct {
        const char* name;
        const char* caption;
        const char* chinese;
        void (SettingsScript::*press)();
    } rows[] = {
        {"Sound", "Sound", "\u58f0\u97f3", &SettingsScript::OnButtonSound},
        {"Winnable", "Winnable deals only", "\u53ea\u53d1\u53ef\u89e3\u7684\u724c\u5c40",
         &SettingsScript::OnButtonWinnable},
        {"FourColour", "Four-colour suits", "\u56db\u8272\u82b1\u8272",
         &SettingsScript::OnButtonFourColour},
        {"ReducedMotion", "Reduced motion", "\u51cf\u5c11\u52a8\u753b",
         &SettingsScript::OnButtonReducedMotion},
        {"Language", "Language", "\u8bed\u8a00", &SettingsScript::OnButtonLanguage},
    };
    float y = 280.0f;
    for (const auto& row : rows) {
        if (y < 280.0f) {
            ui::Image(e, panel, std::string("Rule_") + row.name, pictures::kPanel, kMid,
                      {0, y + 70}, {900, 4}, {1.0f, 0.84f, 0.35f, 0.25f});
        }
        ui::Label(e, panel, std::string("Caption_") + row.name,
                  ui::Say(e, row.caption, row.chinese), 52, kMid, {-170, y}, {600, 110}, ui::kCream,
                  platform::TextAlign::MiddleLeft);
        auto press = row.press;
        ui::Button(e, panel, std::string("PB_") + row.name, pictures::kButton, "-", kMid, {300, y},
                   {320, 130}, [s, press] { (s->*press)(); });
        y -= 140.0f;
    }
    SceneObject* back =
        ui::Button(e, canvas, "PB_Back", pictures::kButton, ui::Say(e, "Back", "\u8fd4\u56de"),
                   kMid, {0, -560}, {400, 140}, [s] { s->OnButtonBack(); });

    // Sideways: the title above the panel, Back below it, all within 1080.
    WindowFit& fit = e.CreateObject("WindowFit")->AddComponent<WindowFit>();
    fit.AddCanvas(canvas);
    fit.AddPlacement(title, ui::Centred({0, 462}, {900, 120}));
    fit.AddPlacement(panel, ui::Centred({0, 0}, {1060, 740}));
    fit.AddPlacement(back, ui::Centred({0, -458}, {400, 130}));
    canvas->AddComponent<UiKeyFocus>().roots = {"SettingsDialog"};
}

}  // namespace

void RegisterSettingsScene(Engine& engine) {
    engine.RegisterScene("Settings", BuildSettings);
    for (const char* language : {"_en", "_zh"}) {
        engine.RegisterPicture({std::string(pictures::kHelp) + language, 1000, 1720});
        engine.RegisterPicture({std::string(pictures::kHelpWide) + language, 2000, 900});
    }
}

std::string HelpInChosenLanguage(Engine& e, const std::string& help) {
    switch (settings::LanguageChoice(e.prefs())) {
        case settings::Language::kEnglish:
            return help + "_en";
        case settings::Language::kChinese:
            return help + "_zh";
        case settings::Language::kDevice:
            break;
    }
    return help;
}

}  // namespace scenes
