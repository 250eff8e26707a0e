#include "game_screen/special_effects_script.h"

#include "platform/engine.h"
#include "platform/statics.h"

SpecialEffectsScript* SpecialEffectsScript::Instance = nullptr;

namespace {

void ResetSpecialEffectsStatics() {
    SpecialEffectsScript::Instance = nullptr;
}

struct NamedLayer {
    const char* name;
    int layer;
};
// Larger layers draw later; effects on "Galaxy" draw over the board.
constexpr NamedLayer kSortingLayers[] = {{"Default", 0}, {"Galaxy", 10}};

}  // namespace
LS_RESET_STATICS(ResetSpecialEffectsStatics);

int SpecialEffectsScript::SortingLayer(const std::string& name) {
    for (const NamedLayer& l : kSortingLayers) {
        if (name == l.name) return l.layer;
    }
    return 0;
}

SpecialEffectsScript::~SpecialEffectsScript() {
    // The holder goes with its scene; a later scene must not find it.
    if (Instance == this) Instance = nullptr;
}

SpecialEffectsScript* SpecialEffectsScript::LiveInstance() {
    return Instance && platform::Alive(&Instance->object()) ? Instance : nullptr;
}

void SpecialEffectsScript::Awake() {
    if (LiveInstance()) engine().log().Line("Multiple instances of SpecialEffectsHelper!");
    Instance = this;
    // Templates are built afresh for every clone, so the layer is given to each clone.
    fireSortingLayer = SortingLayer("Galaxy");
    fireSortingOrder = -50;
}

void SpecialEffectsScript::Explosion(const platform::Vec3& position) {
    platform::SceneObject* fire =
        engine().Instantiate(fireEffect, position, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!fire) return;
    float lifetime = 0.0f;
    if (platform::ParticleEmitter* p = fire->particles()) {
        p->sortingLayer = fireSortingLayer;
        p->sortingOrder = fireSortingOrder;
        lifetime = p->lifetime;
    }
    engine().Destroy(fire, lifetime);
}
