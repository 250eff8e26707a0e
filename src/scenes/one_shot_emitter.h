#pragma once
// A particle effect that plays once: the ring, the flare, the explosion and the
// celebration templates are all made this way.
#include <string>

#include "platform/engine.h"

namespace scenes {

platform::SceneObject* OneShotEmitter(platform::Engine& e, const std::string& name,
                                      const std::string& effect, float duration, float lifetime,
                                      float size, int count);

}  // namespace scenes
