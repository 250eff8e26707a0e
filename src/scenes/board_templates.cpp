#include "scenes/board_templates.h"

#include <string>

#include "board/make_cube.h"
#include "scenes/one_shot_emitter.h"
#include "scenes/template_parts.h"

namespace scenes {
namespace {

using platform::BlendMode;
using platform::Engine;
using platform::Material;
using platform::MeshKind;
using platform::SceneObject;

SceneObject* MakeCard(Engine& e) {
    SceneObject* card = e.CreateObject("pk_base");
    platform::MeshRenderer& r = card->AddRenderer(MeshKind::RoundedBox);
    r.materials = {PictureMaterial("card/pk_edge", BlendMode::Opaque),
                   PictureMaterial("card/pk_back", BlendMode::Opaque),
                   PictureMaterial("", BlendMode::Opaque)};  // the face, replaced by the board
    platform::BoxCollider& c = card->AddCollider();
    c.size = {kCardWidth, kCardHeight, kCardThickness};
    return card;
}

SceneObject* MakeQuad(Engine& e, const std::string& name, const std::string& picture,
                      platform::Vec3 scale) {
    SceneObject* quad = e.CreateObject(name);
    quad->AddRenderer(MeshKind::Quad).materials = {PictureMaterial(picture, BlendMode::Alpha)};
    quad->SetLocalScale(scale);
    return quad;
}

SceneObject* MakeScoreText(Engine& e) {
    SceneObject* text = e.CreateObject("ScoreText1");
    text->AddRenderer(MeshKind::Text3D).materials = {PictureMaterial("", BlendMode::Alpha)};
    AddLabelText(*text, "-0");
    return text;
}

}  // namespace

void RegisterBoardTemplates(Engine& engine) {
    for (const char* face : MakeCube::TabDefMaterialsPoker) {
        engine.RegisterMaterial(std::string("Poker/Materials/") + face,
                                PictureMaterial(std::string("card/") + face, BlendMode::Opaque));
        const bool ownPicture = face[3] == 'c' || face[3] == 'd';
        engine.RegisterMaterial(
            std::string("Poker/MaterialsFour/") + face,
            PictureMaterial(std::string(ownPicture ? "card/four/" : "card/") + face,
                            BlendMode::Opaque));
    }
    engine.RegisterTemplate("Poker/pk_base", MakeCard);
    // A unit quad: the board scales it to 36 x 50 x MasterScale over one card.
    engine.RegisterTemplate("Poker/pk__Outline", [](Engine& e) {
        return MakeQuad(e, "pk__Outline", "card/pk__Outline", {1.0f, 1.0f, 1.0f});
    });
    for (const char* name : {"pb_combox3", "pb_combox4", "pb_combox5"}) {
        const std::string n = name;
        engine.RegisterTemplate("Bonus/" + n, [n](Engine& e) {
            return MakeQuad(e, n, "bonus/" + n, {160.0f, 64.0f, 1.0f});
        });
    }
    engine.RegisterTemplate("Bonus/pb_perfect", [](Engine& e) {
        return MakeQuad(e, "pb_perfect", "bonus/pb_perfect", {200.0f, 80.0f, 1.0f});
    });
    engine.RegisterTemplate("Text/ScoreText1", MakeScoreText);
    engine.RegisterTemplate("Particle/MyRing1", [](Engine& e) {
        return OneShotEmitter(e, "MyRing1", "ring", 0.4f, 0.6f, 60.0f, 1);
    });
    engine.RegisterTemplate("Particle/MyFlare03-Autumn", [](Engine& e) {
        return OneShotEmitter(e, "MyFlare03-Autumn", "flare", 2.0f, 1.5f, 20.0f, 40);
    });
}

}  // namespace scenes
