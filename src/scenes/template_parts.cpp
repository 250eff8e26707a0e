#include "scenes/template_parts.h"

namespace scenes {

platform::Material PictureMaterial(const std::string& picture, platform::BlendMode blend) {
    platform::Material m;
    m.picture = picture;
    m.blend = blend;
    return m;
}

platform::TextLabel& AddLabelText(platform::SceneObject& o, const std::string& text) {
    platform::TextLabel& label = o.AddText();
    label.text = text;
    label.fontSize = 48;
    label.characterSize = 1.0f;
    label.align = platform::TextAlign::MiddleCenter;
    label.bold = true;
    return label;
}

}  // namespace scenes
