#include "scenes/shell_scenes.h"

#include "game_screen/window_fit.h"
#include "scenes/pictures.h"
#include "scenes/settings_scene.h"
#include "scenes/stats_scene.h"
#include "scenes/ui_kit.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;

void BuildStartUp(Engine& e) {
    ui::TableCamera(e, "Main Camera", 600.0f, 60.0f);
    SceneObject* canvas = ui::Canvas(e, "StartDialog");
    ui::Image(e, canvas, "Splash", pictures::kSplash, {0.5f, 0.55f}, {0, 0}, {600, 600});
    ui::Label(e, canvas, "Loading", ui::Say(e, "Layer Solitaire", "\u5c42\u53e0\u63a5\u9f99"), 72,
              {0.5f, 0.35f}, {0, 0}, {900, 120}, ui::kCream);
    e.CreateObject("StartScript")->AddComponent<StartScript>();
}

void BuildMenu(Engine& e) {
    ui::TableCamera(e, "Main Camera", 600.0f, 60.0f);
    SceneObject* dialog = e.CreateObject("MenuDialog");
    SceneObject* canvas = ui::Canvas(e, "Canvas", dialog);
    auto& menu = dialog->AddComponent<MenuScript>();
    // The help is drawn 0.95 of the screen's width across: on a landscape
    // screen the tall picture would run off it, so a wide one goes there.
    menu.myGUI_Dialog_Help =
        e.ScreenWidth() > e.ScreenHeight() ? pictures::kHelpWide : pictures::kHelp;
    // A language chosen on the settings page has a help of its own.
    menu.myGUI_Dialog_Help = HelpInChosenLanguage(e, menu.myGUI_Dialog_Help);
    ui::Image(e, canvas, "TitleEn", pictures::kTitleEn, {0.5f, 0.72f}, {0, 0}, {1000, 312});
    ui::Image(e, canvas, "TitleZh", pictures::kTitleZh, {0.5f, 0.72f}, {0, 0}, {1000, 312});
    MenuScript* m = &menu;
    ui::Button(e, canvas, "PB_Play", pictures::kButton, ui::Say(e, "Play", "\u5f00\u59cb"),
               {0.5f, 0.42f}, {0, 0}, {560, 175}, [m] { m->OnButtonPlay(); });
    ui::Button(e, canvas, "PB_Daily", pictures::kButton,
               ui::Say(e, "Daily Deal", "\u6bcf\u65e5\u4e00\u5c40"), {0.5f, 0.315f}, {0, 0},
               {560, 175}, [m] { m->OnButtonDaily(); });
    ui::Button(e, canvas, "PB_Help", pictures::kButton, ui::Say(e, "Help", "\u73a9\u6cd5"),
               {0.5f, 0.21f}, {0, 0}, {560, 175}, [m] { m->OnButtonHelp(); });
    ui::Button(e, canvas, "PB_Stats", pictures::kButton, ui::Say(e, "Statistics", "\u7edf\u8ba1"),
               {0.5f, 0.105f}, {0, 0}, {560, 175}, [m] { m->OnButtonStats(); });
    // The settings, in the top right corner out of the buttons' way, upright and sideways.
    ui::Button(e, canvas, "PB_Settings", pictures::kButton, ui::Say(e, "Settings", "\u8bbe\u7f6e"),
               {1.0f, 1.0f}, {-200, -100}, {340, 140}, [m] { m->OnButtonSettings(); });
    // Held sideways the canvas measures 1920 x 1080: the title above, the
    // buttons in a row below it, each as tall as upright.
    WindowFit& fit = e.CreateObject("WindowFit")->AddComponent<WindowFit>();
    fit.AddCanvas(canvas);
    auto at = [](platform::Vec2 anchor, platform::Vec2 size) {
        platform::UiRect r;
        r.anchorMin = r.anchorMax = anchor;
        r.size = size;
        return r;
    };
    for (const char* title : {"TitleEn", "TitleZh"})
        fit.AddPlacement(canvas->FindChild(title), at({0.5f, 0.68f}, {1000, 312}));
    const char* row[] = {"PB_Play", "PB_Daily", "PB_Help", "PB_Stats"};
    constexpr int kRow = sizeof row / sizeof row[0];
    for (int i = 0; i < kRow; ++i) {
        const float x = 0.5f + 0.24f * (static_cast<float>(i) - 0.5f * (kRow - 1));
        fit.AddPlacement(canvas->FindChild(row[i]), at({x, 0.28f}, {440, 175}));
    }
    auto& keys = dialog->AddComponent<UiKeyFocus>();
    keys.roots = {"MenuDialog/Canvas"};
    keys.blocked = [m] { return m->MainPage != 0; };
}

}  // namespace

void RegisterShellScenes(Engine& engine) {
    engine.RegisterScene("StartUp", BuildStartUp);
    engine.RegisterScene("Menu", BuildMenu);
    RegisterStatsScene(engine);
    RegisterSettingsScene(engine);
}

}  // namespace scenes
