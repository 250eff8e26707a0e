#include "scenes/ui_kit.h"

#include "platform/device.h"
#include "shared/settings.h"

namespace scenes::ui {
namespace {

platform::UiRect& Place(SceneObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    platform::UiRect& r = o->AddUiRect();
    r.anchorMin = r.anchorMax = anchor;
    r.position = position;
    r.size = size;
    return r;
}

}  // namespace

SceneObject* Canvas(platform::Engine& e, const std::string& name, SceneObject* parent,
                    int sortingOrder) {
    SceneObject* c = e.CreateObject(name, parent);
    c->AddUiCanvas().sortingOrder = sortingOrder;
    return c;
}

SceneObject* Group(platform::Engine& e, SceneObject* parent, const std::string& name, Vec2 anchor,
                   Vec2 position, Vec2 size) {
    SceneObject* o = e.CreateObject(name, parent);
    Place(o, anchor, position, size);
    return o;
}

SceneObject* Image(platform::Engine& e, SceneObject* parent, const std::string& name,
                   const std::string& picture, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    SceneObject* o = Group(e, parent, name, anchor, position, size);
    platform::UiImage& img = o->AddUiImage();
    img.picture = picture;
    img.color = color;
    return o;
}

SceneObject* Label(platform::Engine& e, SceneObject* parent, const std::string& name,
                   const std::string& text, int fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color, platform::TextAlign align) {
    SceneObject* o = Group(e, parent, name, anchor, position, size);
    platform::TextLabel& t = o->AddText();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return o;
}

SceneObject* Button(platform::Engine& e, SceneObject* parent, const std::string& name,
                    const std::string& picture, const std::string& caption, Vec2 anchor,
                    Vec2 position, Vec2 size, std::function<void()> onClick) {
    SceneObject* b = Image(e, parent, name, picture, anchor, position, size);
    b->AddUiButton().onClick = std::move(onClick);
    if (!caption.empty()) {
        Label(e, b, "Text", caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f}, {0, 0}, size,
              kCream);
    }
    return b;
}

platform::UiRect Centred(Vec2 position, Vec2 size) {
    platform::UiRect r;
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.position = position;
    r.size = size;
    return r;
}

bool Chinese(platform::Engine& e) {
    return settings::Chinese(e);
}

std::string Say(platform::Engine& e, const char* english, const char* chinese) {
    return Chinese(e) ? chinese : english;
}

SceneObject* TableCamera(platform::Engine& e, const std::string& name, float height,
                         float fieldOfView) {
    SceneObject* cam = e.CreateObject(name);
    platform::Camera& c = cam->AddCamera();
    c.fieldOfView = fieldOfView;
    c.nearClip = 1.0f;
    c.farClip = height * 3.0f;
    c.background = kFelt;
    cam->SetLocalPosition({0, height, 0});
    cam->SetLocalEuler({90, 0, 0});
    return cam;
}

}  // namespace scenes::ui
