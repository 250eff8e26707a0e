// The screen-space layers: UI canvases, the immediate-mode GUI record and the
// ads the program draws itself.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/sdl/renderer.h"
#include "platform/sdl/text.h"

namespace platform::sdl {

// Appends one command, so the order of calls is the paint order: a background must come before
// what lies on it. x and y are the lower left corner; the model moves the quad to the box's
// centre.
void Renderer::Rect2D(const Mat4& ortho, float x, float y, float w, float h, const TexRegion& t,
                      const Color& c, BlendMode blend) {
    if (w <= 0 || h <= 0 || c.a <= 0.002f) return;
    const Mat4 model =
        glm::scale(glm::translate(Mat4(1.0f), Vec3(x + w * 0.5f, y + h * 0.5f, 0)), Vec3(w, h, 1));
    commands_.push_back(Command(gl_.meshes().quad, t, ortho * model, c, blend));
}

// The text is painted as a picture at its pixel size, then placed in the box by its alignment and
// drawn through Rect2D.
void Renderer::Text2D(const Mat4& ortho, const std::string& text, float x, float y, float w,
                      float h, int pixels, const Color& c, TextAlign align, bool bold,
                      bool overflow) {
    if (text.empty() || c.a <= 0.002f) return;
    pixels = std::clamp(pixels, 6, 400);
    // The key's colour has its alpha forced to 1, so text that fades keeps one key; the fade is
    // applied when the quad is drawn.
    const TexRegion tex =
        pictures_.Text({text, static_cast<int>(bold ? FontKind::SansBold : FontKind::Sans), pixels,
                        PackColor({c.r, c.g, c.b, 1}), 0});
    if (tex.width == 0) return;
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Up to 4 percent too wide is let through. In a box 100 wide, text 130 wide gets s = 0.8 and
    // becomes 104, its height scaled alike.
    if (!overflow && w > 0 && tw > w * 1.04f) {
        const float s = w * 1.04f / tw;
        tw *= s;
        th *= s;
    }
    // Centred on both axes to begin with; each case below replaces only the axis it aligns
    // otherwise. y grows upward, so the upper edge is y + h.
    float tx = x + (w - tw) * 0.5f, ty = y + (h - th) * 0.5f;
    switch (align) {
        case TextAlign::UpperLeft:
            tx = x;
            ty = y + h - th;
            break;
        case TextAlign::UpperCenter:
            ty = y + h - th;
            break;
        case TextAlign::MiddleLeft:
            tx = x;
            break;
        case TextAlign::MiddleRight:
            tx = x + w - tw;
            break;
        case TextAlign::LowerCenter:
            ty = y;
            break;
        case TextAlign::MiddleCenter:
            break;
    }
    // Whole-pixel corners keep unscaled text sharp. The tint is white because the picture already
    // carries the colour.
    Rect2D(ortho, std::round(tx), std::round(ty), tw, th, tex, {1, 1, 1, c.a});
}

// Goes depth first, an object before its children, so children paint over their parent. An
// inactive object hides its whole subtree.
void Renderer::BuildUiObject(const SceneObject& o, const Mat4& ortho, bool pressed) {
    if (!o.activeSelf()) return;
    // `pressed` is a copy: it reaches everything below the button, but not its siblings.
    if (o.uiButton() && o.uiButton()->pressed) pressed = true;
    // A canvas nested in another draws nothing of its own here, yet its children are still visited
    // below.
    if (o.uiRect() && !o.uiCanvas()) {
        const Vec4 r = engine_.UiScreenRect(o);
        if (const UiImage* img = o.uiImage()) {
            Color c = img->color;
            float x = r.x, y = r.y, w = r.z, h = r.w;
            if (pressed && o.uiButton()) {
                // Pressed: a touch darker and smaller.
                c = Color(c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a);
                // Half of the lost 5 percent goes to each side, so the picture shrinks about its
                // centre: 200 wide becomes 190, moved in by 5.
                x += w * 0.025f;
                y += h * 0.025f;
                w *= 0.95f;
                h *= 0.95f;
            }
            Rect2D(ortho, x, y, w, h, pictures_.Get(img->picture), c);
        }
        if (const TextLabel* t = o.text()) {
            Color c = t->color;
            if (pressed) c = Color(c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a);
            const float scale = engine_.UiScale(o);
            // The bold threshold of 60 is compared with the size before scaling, so the weight
            // does not change with the window.
            Text2D(ortho, t->text, r.x, r.y, r.z, r.w,
                   static_cast<int>(std::lround(t->fontSize * scale)), c, t->align,
                   t->bold || t->fontSize >= 60);
        }
    }
    for (const SceneObject* c : o.children()) BuildUiObject(*c, ortho, pressed);
}

void Renderer::BuildUi() {
    DrawCommand vp;
    vp.kind = DrawCommand::Viewport;
    vp.rect[2] = width_;
    vp.rect[3] = height_;
    commands_.push_back(vp);
    const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width_), 0.0f,
                                  static_cast<float>(height_), -1.0f, 1.0f);
    std::vector<const SceneObject*> canvases;
    // The search stops at the outermost canvas: BuildUiObject reaches those nested inside it, and
    // collecting them too would draw them twice.
    std::function<void(const SceneObject*)> find = [&](const SceneObject* o) {
        if (!o->activeSelf()) return;
        if (o->uiCanvas()) {
            canvases.push_back(o);
            return;
        }
        for (const SceneObject* c : o->children()) find(c);
    };
    for (const SceneObject* r : engine_.roots()) find(r);
    // Stable, so canvases of equal sortingOrder keep their order in the scene.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const SceneObject* a, const SceneObject* b) {
                         return a->uiCanvas()->sortingOrder < b->uiCanvas()->sortingOrder;
                     });
    for (const SceneObject* c : canvases) {
        for (const SceneObject* child : c->children()) BuildUiObject(*child, ortho, false);
    }
    BuildGui(ortho);
    BuildAds(ortho);
}

void Renderer::BuildGui(const Mat4& ortho) {
    const float H = static_cast<float>(height_);
    // Used where a style sets no font size: a height of 1000 gives 26 pixels.
    const int defaultPx = static_cast<int>(std::lround(H * 0.026f));
    for (const GuiDraw& d : engine_.gui().draws()) {
        const float x = d.rect.x, w = d.rect.width, h = d.rect.height;
        // GUI rectangles are measured from the top, the projection from the bottom: with H 1000, a
        // box at 100 and 50 high gets y = 850.
        const float y = H - d.rect.y - h;
        const int px = d.style.fontSize > 0 ? d.style.fontSize : defaultPx;
        switch (d.kind) {
            case GuiDraw::Kind::Picture:
                Rect2D(ortho, x, y, w, h, pictures_.Get(d.text), {1, 1, 1, 1});
                break;
            case GuiDraw::Kind::Label:
                if (!d.style.background.empty())
                    Rect2D(ortho, x, y, w, h, pictures_.Get(d.style.background), {1, 1, 1, 1});
                // A label keeps its font size even in a box too small for it.
                Text2D(ortho, d.text, x + 4, y, w - 8, h, px, d.style.textColor, d.style.alignment,
                       false, true);
                break;
            case GuiDraw::Kind::Button: {
                // Picture and text darken together while pressed; unlike a canvas button, the box
                // keeps its size.
                const float k = d.pressed ? 0.8f : 1.0f;
                if (!d.style.background.empty()) {
                    Rect2D(ortho, x, y, w, h, pictures_.Get(d.style.background), {k, k, k, 1});
                }
                const Color c = d.style.textColor;
                Text2D(ortho, d.text, x + 4, y, w - 8, h, px, {c.r * k, c.g * k, c.b * k, c.a},
                       d.style.alignment, true);
                break;
            }
        }
    }
}

// Both BuildAds and the app's pointer test take the control's place from here, so what is drawn
// and what can be pressed agree. The zero size contains no point.
Vec4 Renderer::InterstitialCloseRect() const {
    if (!ads_ || !ads_->InterstitialShowing()) return Vec4(0.0f);
    // Sized by the shorter side, so it holds in either orientation: 720 x 1280 gives a side of
    // 86.4 and a margin of 28.8.
    const float s = std::min(width_, height_) * 0.12f;
    const float m = std::min(width_, height_) * 0.04f;
    return {width_ - s - m, m, s, s};
}

void Renderer::BuildAds(const Mat4& ortho) {
    if (!ads_) return;
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    const float unit = std::min(W, H);
    const TexRegion white{};
    // An interstitial replaces the banner rather than covering it.
    if (ads_->BannerVisible() && !ads_->InterstitialShowing()) {
        // A smart banner: 50 of 360 density-free units tall, across the bottom.
        const float bh = std::round(unit * 50.0f / 360.0f);
        // With a shorter side of 720 the banner is 100 pixels tall. The next rectangle draws a
        // 2-pixel line inside its top edge.
        Rect2D(ortho, 0, 0, W, bh, white, {0.95f, 0.95f, 0.93f, 1});
        Rect2D(ortho, 0, bh - 2, W, 2, white, {0.6f, 0.6f, 0.6f, 1});
        Rect2D(ortho, bh * 0.2f, bh * 0.25f, bh * 0.8f, bh * 0.5f, white, {0.98f, 0.75f, 0.1f, 1});
        Text2D(ortho, "Ad", bh * 0.2f, bh * 0.25f, bh * 0.8f, bh * 0.5f,
               static_cast<int>(bh * 0.32f), {0.2f, 0.15f, 0.0f, 1}, TextAlign::MiddleCenter, true);
        Text2D(ortho, "Simulated banner ad \u00b7 placeholder", bh * 1.2f, 0, W - bh * 1.4f, bh,
               static_cast<int>(bh * 0.3f), {0.25f, 0.25f, 0.25f, 1}, TextAlign::MiddleCenter,
               false);
    }
    if (ads_->InterstitialShowing()) {
        Rect2D(ortho, 0, 0, W, H, white, {0.05f, 0.06f, 0.08f, 0.94f});
        const float pw = W * 0.84f, ph = H * 0.5f;
        const float px = (W - pw) * 0.5f, py = (H - ph) * 0.5f;
        Rect2D(ortho, px, py, pw, ph, pictures_.Get(pictures_.names().adPanel),
               {0.93f, 0.93f, 0.9f, 1});
        Text2D(ortho, "Advertisement", px, py + ph * 0.62f, pw, ph * 0.25f,
               static_cast<int>(unit * 0.07f), {0.15f, 0.15f, 0.18f, 1}, TextAlign::MiddleCenter,
               true);
        Text2D(ortho, "Simulated interstitial \u00b7 placeholder\nno real ad network is contacted",
               px, py + ph * 0.28f, pw, ph * 0.3f, static_cast<int>(unit * 0.038f),
               {0.3f, 0.3f, 0.33f, 1}, TextAlign::MiddleCenter, false);
        const Vec4 c = InterstitialCloseRect();
        // The close rectangle counts from the top, so y is flipped here; c.w is its height.
        Rect2D(ortho, c.x, H - c.y - c.w, c.z, c.w, pictures_.Get(pictures_.names().adClose),
               {1, 1, 1, 1});
    }
}

}  // namespace platform::sdl
