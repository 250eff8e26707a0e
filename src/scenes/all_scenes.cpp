#include "scenes/all_scenes.h"

#include "scenes/demo_scene.h"

namespace scenes {

void RegisterAll(platform::Engine& engine) {
    RegisterDemoScene(engine);
}

const char* FirstScene(const platform::Engine& engine) {
    if (engine.HasScene("StartUp")) return "StartUp";
    return "Demo";
}

}  // namespace scenes
