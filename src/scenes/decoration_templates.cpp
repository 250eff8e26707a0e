#include "scenes/decoration_templates.h"

#include <string>

#include "game_screen/banner_fit.h"
#include "game_screen/camera_proc.h"
#include "game_screen/draw_line_proc.h"
#include "game_screen/final_proc.h"
#include "game_screen/game_event_decorations.h"
#include "game_screen/special_effects_script.h"
#include "game_screen/text_proc.h"
#include "scenes/one_shot_emitter.h"
#include "scenes/template_parts.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

constexpr Color kRed{0.92f, 0.22f, 0.18f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.78f};
// A banner's backing, wide and deep enough for its longest text at the
// text's own scale; the game screen fits the two to the window together.
constexpr float kBackingWidth = 360.0f, kBackingDepth = 84.0f;
constexpr float kTextScale = 8.0f;

// A 3D text lying face up, the top of its letters toward +z.
SceneObject* FaceUpText(Engine& e, SceneObject* holder, const std::string& text, Color color,
                        float scale) {
    SceneObject* o = e.CreateObject("Text", holder);
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Text3D);
    platform::Material m;
    m.blend = platform::BlendMode::Alpha;
    m.color = color;
    r.materials = {m};
    r.sortingLayer = 21;  // over the celebration's particles (10)
    AddLabelText(*o, text).color = color;
    o->SetLocalEuler({90, 0, 0});
    o->SetLocalScale(Vec3(scale));
    return o;
}

// A plain shaded strip behind a banner's text.
void Backing(Engine& e, SceneObject* holder, float width, float height) {
    SceneObject* o = e.CreateObject("Backing", holder);
    platform::MeshRenderer& r = o->AddRenderer(platform::MeshKind::Quad);
    platform::Material m;
    m.blend = platform::BlendMode::Alpha;
    m.color = kShade;
    r.materials = {m};
    r.sortingLayer = 20;
    o->SetLocalPosition({0, -1, 0});
    o->SetLocalEuler({90, 0, 0});
    o->SetLocalScale({width, height, 1});
}

SceneObject* FallingGameOver(Engine& e) {
    SceneObject* holder = e.CreateObject("text_gameover");
    FaceUpText(e, holder, ui::Say(e, "GAME OVER", "\u6e38\u620f\u7ed3\u675f"), ui::kCream,
               kTextScale);
    Backing(e, holder, kBackingWidth, kBackingDepth);
    return holder;
}

SceneObject* Banner(Engine& e, const char* name, const std::string& text, Color color) {
    SceneObject* holder = e.CreateObject(name);
    Backing(e, holder, kBackingWidth, kBackingDepth);
    FaceUpText(e, holder, text, color, kTextScale);
    return holder;
}

SceneObject* Explosion(Engine& e) {
    // Sparks flying out.
    SceneObject* o = OneShotEmitter(e, "MyExplosion", "fire", 0.3f, 1.6f, 24.0f, 90);
    o->particles()->color = {1.0f, 0.78f, 0.3f, 1.0f};
    return o;
}

SceneObject* HiddenLine(Engine& e, const std::string& name) {
    SceneObject* o = e.CreateObject(name);
    platform::LineRenderer& line = o->AddLine();
    line.points = {Vec3(0.0f), Vec3(0.0f)};
    line.startWidth = line.endWidth = 0.0f;
    return o;
}

}  // namespace

void RegisterDecorationTemplates(Engine& engine) {
    engine.RegisterTemplate("Text/text_gameover", FallingGameOver);
    engine.RegisterTemplate("Text/text_newrecord", [](Engine& e) {
        return Banner(e, "text_newrecord", ui::Say(e, "NEW RECORD!", "\u65b0\u7eaa\u5f55\uff01"),
                      ui::kGold);
    });
    engine.RegisterTemplate("Text/text_gameover_banner", [](Engine& e) {
        return Banner(e, "text_gameover_banner",
                      ui::Say(e, "GAME OVER", "\u6e38\u620f\u7ed3\u675f"), kRed);
    });
    engine.RegisterTemplate("Particle/MyExplosion", Explosion);
}

void AddGameDecorations(Engine& e) {
    SceneObject* holder = e.CreateObject("Decorations");
    // The banners come down from near the camera to rest just above the cards
    // in the upper half of the board, clear of the result dialogs.
    TextProc& text = holder->AddComponent<TextProc>();
    text.NewRecordObj = "Text/text_newrecord";
    text.NewRecordObjStartPosition = {0, 300, 150};
    text.NewRecordObjEndPosition = {0, 60, 150};
    text.NewRecordObjSpeed = {0, -250};
    text.GemaOverObj = "Text/text_gameover_banner";
    text.GemaOverObjStartPosition = {0, 300, 150};
    text.GemaOverObjEndPosition = {0, 60, 150};
    text.GemaOverObjSpeed = {0, -250};

    FinalProc& final = holder->AddComponent<FinalProc>();
    holder->AddComponent<DrawLineProc>();
    SpecialEffectsScript& effects = holder->AddComponent<SpecialEffectsScript>();
    effects.fireEffect = "Particle/MyExplosion";

    GameEventDecorations& events = holder->AddComponent<GameEventDecorations>();
    events.textProc = &text;
    events.finalProc = &final;

    // After the banners' own components, so that it lays out where they moved.
    BannerFit& fit = holder->AddComponent<BannerFit>();
    fit.camera = e.Find("Main Camera");
    fit.panel = "ScoreDialog/Panel";
    fit.textProc = &text;
    fit.banners[0] = {"text_newrecord(Clone)", "FinalDialog/Panel", 0.5f};
    fit.banners[1] = {"text_gameover(Clone)", "GameOverDialog/Panel", 0.0f};
    fit.banners[2] = {"text_gameover_banner(Clone)", "GameOverDialog/Panel", 0.0f};

    for (int i = 0; i < 4; ++i) HiddenLine(e, "DrawLine" + std::to_string(i));

    if (SceneObject* cam = e.Find("Main Camera")) {
        CameraProc& c = cam->AddComponent<CameraProc>();
        c.target = e.Find("Scripts");
        if (c.target) c.distance = glm::length(cam->Position() - c.target->Position());
        c.minDistance = c.distance * 0.5f;
        c.maxDistance = c.distance * 1.5f;
    }
}

}  // namespace scenes
