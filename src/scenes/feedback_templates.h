#pragma once
// The look of the board's tap feedback: "Feedback/Points" (the points of a
// touch, a face-up 3D text) and "Feedback/Refused" (a red outline the size of
// a card, shaken over a card the board refused).
#include "platform/engine.h"

namespace scenes {

void RegisterFeedbackTemplates(platform::Engine& engine);

}  // namespace scenes
