/*
 * Moves a keyboard focus over the buttons on the screen and presses the focused one. When a key
 * goes down, Update collects the buttons afresh, checks that `focused` is still among them, and
 * then moves it through Neighbour or calls its click handler; OnGUI draws the picture around it.
 * `shown` hides the focus without losing it, so `focused` outlasts a spell of mouse or touch play.
 */
#include "shell/ui_key_focus.h"

#include <cmath>

#include "platform/engine.h"

namespace {

platform::Vec2 Centre(const platform::Engine& e, const platform::SceneObject& o) {
    const platform::Vec4 r = e.UiScreenRect(o);
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

}  // namespace

int NearestInDirection(platform::Vec2 from, platform::Vec2 direction,
                       const std::vector<platform::Vec2>& points) {
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len <= 0.0f) return -1;
    const platform::Vec2 d{direction.x / len, direction.y / len};
    // First within 60 degrees of the direction; when nothing lies there,
    // anything ahead, so that every point can be reached.
    for (const float cone : {1.733f, 1.0e9f}) {
        int best = -1;
        float bestCost = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const platform::Vec2 v{points[i].x - from.x, points[i].y - from.y};
            // As `d` has length 1, `along` is the distance ahead and `across` the distance to the
            // side, in the units of the points. Going right from the origin, (150, 0) costs 150
            // and beats (100, 40), which costs 180.
            const float along = v.x * d.x + v.y * d.y;
            const float across = std::fabs(v.x * d.y - v.y * d.x);
            // The first test drops what lies beside or behind, and with it the starting point,
            // whose `along` is 0. Neighbour needs this, since the button it starts from is usually
            // in its list too.
            if (along <= 1.0f || across > along * cone) continue;
            const float cost = along + 2.0f * across;
            if (best < 0 || cost < bestCost) {
                best = static_cast<int>(i);
                bestCost = cost;
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

std::vector<platform::SceneObject*> UiKeyFocus::Buttons() const {
    std::vector<platform::SceneObject*> out;
    platform::SceneObject* root = nullptr;
    for (const std::string& path : roots) {
        platform::SceneObject* o = engine().Find(path);
        if (o && o->ActiveInHierarchy()) {
            root = o;
            break;
        }
    }
    if (!root) return out;
    std::function<void(platform::SceneObject*)> walk = [&](platform::SceneObject* o) {
        if (!o->activeSelf()) return;
        // A disabled button is left out but its children are still visited, while an inactive
        // object cuts off its whole branch.
        if (o->uiButton() && o->uiButton()->interactable && o->uiRect()) out.push_back(o);
        for (platform::SceneObject* c : o->children()) walk(c);
    };
    walk(root);
    return out;
}

platform::SceneObject* UiKeyFocus::Neighbour(
    platform::SceneObject* from, platform::Vec2 direction,
    const std::vector<platform::SceneObject*>& buttons) const {
    std::vector<platform::Vec2> centres;
    for (platform::SceneObject* b : buttons) centres.push_back(Centre(engine(), *b));
    const int i = NearestInDirection(Centre(engine(), *from), direction, centres);
    return i >= 0 ? buttons[static_cast<size_t>(i)] : from;
}

void UiKeyFocus::Update() {
    platform::Engine& e = engine();
    const platform::Input& in = e.input();
    if (in.PointerWasUsed()) {
        if (shown) e.MarkChanged();
        shown = false;
        return;
    }
    if (blocked && blocked()) {
        shown = false;
        return;
    }
    if (!in.AnyKeyWentDown()) return;
    const std::vector<platform::SceneObject*> buttons = Buttons();
    if (buttons.empty()) return;
    bool valid = false;
    // The pointers are compared without being followed, so a button that has since been hidden or
    // disabled just counts as not valid.
    for (platform::SceneObject* b : buttons) valid = valid || b == focused.get();
    for (const platform::ArrowKey& a : platform::kArrowKeys) {
        if (!in.KeyWentDown(a.key)) continue;
        // The first arrow only shows the focus, on the first button or where it was.
        if (!valid) {
            focused = buttons.front();
        } else if (shown) {
            focused = Neighbour(focused.get(), a.direction, buttons);
        }
        shown = true;
        e.MarkChanged();
        // One arrow is served a frame, the first found in the order of kArrowKeys.
        return;
    }
    if (shown && valid &&
        (in.KeyWentDown(platform::Key::Enter) || in.KeyWentDown(platform::Key::Space))) {
        auto onClick = focused->uiButton()->onClick;  // a copy: the click may rebuild the UI
        if (onClick) onClick();
    }
}

void UiKeyFocus::OnGUI() {
    if ((blocked && blocked()) || !shown || !platform::Alive(focused) ||
        !focused->ActiveInHierarchy())
        return;
    platform::Engine& e = engine();
    const platform::Vec4 r = e.UiScreenRect(*focused);
    // A button of 200 by 50 gets a margin of 10, so the picture is 220 by 70. On a screen 600
    // high, with the button's foot at 100, the picture's top is at 440.
    const float grow = std::fmin(r.z, r.w) * 0.12f + 4.0f;
    // GUI rectangles run from the top of the screen down.
    e.gui().Picture(
        {r.x - grow, e.ScreenHeight() - (r.y + r.w) - grow, r.z + 2 * grow, r.w + 2 * grow},
        picture);
}
