// Layer Solitaire. Until the window backend exists this runs the headless demo
// scene for a few seconds and prints its log.
#include <cstdio>

#include "platform/headless/harness.h"
#include "scenes/demo_scene.h"

int main() {
    std::printf("Layer Solitaire: no window backend yet; running the headless demo.\n");
    platform::headless::HarnessOptions options;
    options.echoLog = true;
    platform::headless::Harness harness(options);
    scenes::RegisterDemoScene(harness.engine());
    harness.engine().LoadSceneNow("Demo");
    harness.StepSeconds(3.0f);
    return 0;
}
