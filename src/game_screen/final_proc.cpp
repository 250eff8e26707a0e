#include "game_screen/final_proc.h"

#include "game_screen/decoration_motion.h"
#include "game_screen/special_effects_script.h"
#include "platform/engine.h"

namespace {

constexpr float kFallSpeed = 10.0f;  // units per second
const platform::Vec3 kTextStart{0.0f, 7.0f, -4.9f};
const platform::Vec3 kExplosionAt{0.0f, 0.0f, 0.5f};

}  // namespace

void FinalProc::Start() {
    for (platform::ObjectRef& slot : resobj) slot.reset();
    StartGameOverAni = false;
}

void FinalProc::CreateGameOver(const std::string&) {
    platform::SceneObject* text = engine().Instantiate("Text/text_gameover", kTextStart,
                                                       game_screen::RotationOrNone(quatAng));
    resobj[0] = text;
    if (text) game_screen::SetMaterialColor(*text, {1.0f, 1.0f, 1.0f, 0.5f});
    StartGameOverAni = true;
}

void FinalProc::CreateFinalTime(const std::string&) {
    if (SpecialEffectsScript* holder = SpecialEffectsScript::LiveInstance()) {
        holder->Explosion(kExplosionAt);
    }
    quatAng = platform::QuatFromEuler({-90.0f, 180.0f, 0.0f});
}

void FinalProc::Update() {
    if (!StartGameOverAni || !platform::Alive(resobj[0])) return;
    platform::SceneObject& text = *resobj[0];
    if (text.Position().y > 0.0f) {
        game_screen::MoveAlongOwnAxes(text, {0.0f, -kFallSpeed * engine().deltaTime(), 0.0f});
    } else {
        const platform::Vec3 p = text.Position();
        text.SetPosition({p.x, 0.0f, p.z});
    }
}
