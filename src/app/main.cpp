// Layer Solitaire. Until the window backend exists this runs the first scene
// headless for a few seconds and prints its log.
#include <cstdio>

#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"

int main() {
    std::printf("Layer Solitaire: no window backend yet; running the headless demo.\n");
    platform::headless::HarnessOptions options;
    options.echoLog = true;
    platform::headless::Harness harness(options);
    scenes::RegisterAll(harness.engine());
    harness.engine().LoadSceneNow(scenes::FirstScene(harness.engine()));
    harness.StepSeconds(3.0f);
    return 0;
}
