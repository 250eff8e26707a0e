#include "scenes/all_scenes.h"

#include "scenes/alt_level_select_scenes.h"
#include "scenes/board_templates.h"
#include "scenes/decoration_templates.h"
#include "scenes/demo_scene.h"
#include "scenes/level_classic_scene.h"
#include "scenes/main_game_scene.h"
#include "scenes/pictures.h"
#include "scenes/shell_scenes.h"

namespace scenes {

void RegisterAll(platform::Engine& engine) {
    pictures::RegisterPictures(engine);
    RegisterBoardTemplates(engine);
    RegisterDemoScene(engine);
    RegisterShellScenes(engine);
    RegisterLevelClassicScene(engine);
    RegisterMainGameScene(engine);
    RegisterDecorationTemplates(engine);
    RegisterAltLevelSelectScenes(engine);
}

const char* FirstScene(const platform::Engine& engine) {
    if (engine.HasScene("StartUp")) return "StartUp";
    return "Demo";
}

}  // namespace scenes
