#include "scenes/preview_card_templates.h"

#include <string>

#include "level_select/quick_show_proc.h"
#include "scenes/pictures.h"
#include "scenes/template_parts.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using platform::BlendMode;
using platform::Engine;
using platform::Material;
using platform::SceneObject;

// The board's face material when it is registered, else the same picture.
Material Face(Engine& e, const std::string& face) {
    if (const Material* m = e.LoadMaterial("Poker/Materials/" + face)) return *m;
    return PictureMaterial("card/" + face);
}

SceneObject* SmallCard(Engine& e, const std::string& name, const Material& face) {
    SceneObject* card = e.CreateObject(name);
    platform::MeshRenderer& r = card->AddRenderer(platform::MeshKind::RoundedBox);
    r.materials = {PictureMaterial("card/pk_edge"), PictureMaterial("card/pk_back"), face};
    return card;
}

SceneObject* FlatCardBack(Engine& e) {
    SceneObject* holder = e.CreateObject("Card01");
    SceneObject* back = e.CreateObject("Back", holder);
    back->AddRenderer(platform::MeshKind::Quad).materials = {PictureMaterial("card/pk_back")};
    back->SetLocalScale({255.0f, 362.0f, 1.0f});
    return holder;
}

SceneObject* Button3D(Engine& e, const std::string& name, const char* picture) {
    SceneObject* b = e.CreateObject(name);
    b->AddRenderer(platform::MeshKind::Quad).materials = {
        PictureMaterial(picture, BlendMode::Alpha)};
    b->AddCollider().size = {1.0f, 1.0f, 0.2f};
    b->SetLocalScale({170.0f, 170.0f, 1.0f});
    return b;
}

}  // namespace

void RegisterPreviewCardTemplates(Engine& engine) {
    for (const char* face : QuickShowProc::TabDefNamePk) {
        const std::string name = face;
        engine.RegisterTemplate("Poker/" + name,
                                [name](Engine& e) { return SmallCard(e, name, Face(e, name)); });
    }
    engine.RegisterTemplate("Poker/pk_frame", [](Engine& e) {
        Material blank;
        blank.color = ui::kCream;
        return SmallCard(e, "pk_frame", blank);
    });
    engine.RegisterTemplate("Level/Card01", FlatCardBack);
    const struct {
        const char* name;
        const char* picture;
    } buttons[] = {{"pblv_left", pictures::kArrowLeft},
                   {"pblv_right", pictures::kArrowRight},
                   {"pblv_random", pictures::kRandom},
                   {"pblv_menu", pictures::kHome}};
    for (const auto& b : buttons) {
        const std::string name = b.name;
        const char* picture = b.picture;
        engine.RegisterTemplate("Buttons/" + name,
                                [name, picture](Engine& e) { return Button3D(e, name, picture); });
    }
}

}  // namespace scenes
