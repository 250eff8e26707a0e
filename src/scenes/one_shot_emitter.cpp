#include "scenes/one_shot_emitter.h"

namespace scenes {

platform::SceneObject* OneShotEmitter(platform::Engine& e, const std::string& name,
                                      const std::string& effect, float duration, float lifetime,
                                      float size, int count) {
    platform::SceneObject* o = e.CreateObject(name);
    platform::ParticleEmitter& p = o->AddParticles();
    p.effect = effect;
    p.duration = duration;
    p.lifetime = lifetime;
    p.size = size;
    p.count = count;
    p.loop = false;
    p.playing = true;
    return o;
}

}  // namespace scenes
