#include "game_screen/banner_fit.h"

#include <algorithm>
#include <cmath>

#include "game_screen/text_proc.h"
#include "platform/engine.h"

namespace {

// Seconds the new-record banner takes to appear, and the part of its clock
// in which it fades away (it is removed at 5.5 s).
constexpr float kFadeIn = 0.6f;
constexpr float kFadeOutFrom = 3.0f, kFadeOutTo = 5.5f;
constexpr float kMarginShare = 0.03f;  // of the window's shorter side

float RecordAlpha(float t) {
    if (t < kFadeIn) return std::max(0.0f, t / kFadeIn);
    if (t < kFadeOutFrom) return 1.0f;
    return std::clamp(1.0f - (t - kFadeOutFrom) / (kFadeOutTo - kFadeOutFrom), 0.0f, 1.0f);
}

}  // namespace

BannerFit::Box BannerFit::Room(platform::Vec4 panel, platform::Vec4 dialog, float w, float h) {
    Box r{0.0f, 0.0f, w, h};
    if (panel.z > 0.0f && panel.w > 0.0f) {
        if (panel.z >= panel.w) {
            r.y1 = std::min(h, panel.y);  // a row along the top: below its foot
        } else {
            r.x0 = std::max(0.0f, panel.x + panel.z);  // a column at the left
        }
    }
    r.y0 = std::clamp(dialog.y + dialog.w, 0.0f, r.y1);
    const float m = kMarginShare * std::min(w, h);
    r.x0 += m;
    r.x1 -= m;
    r.y0 += m;
    r.y1 -= m;
    if (r.x1 < r.x0) r.x0 = r.x1 = (r.x0 + r.x1) * 0.5f;
    if (r.y1 < r.y0) r.y0 = r.y1 = (r.y0 + r.y1) * 0.5f;
    return r;
}

BannerFit::Box BannerFit::DrawnBox(const platform::Engine& e, const platform::SceneObject& camera,
                                   const platform::SceneObject& banner) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const platform::SceneObject* c : banner.children()) {
        if (!c->renderer() || c->renderer()->mesh != platform::MeshKind::Quad) continue;
        const platform::Mat4 m = c->WorldMatrix();
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) {
                const platform::Vec4 w = m * platform::Vec4(x, y, 0.0f, 1.0f);
                const platform::Vec3 s = e.WorldToScreenPoint(camera, platform::Vec3(w));
                b.x0 = std::min(b.x0, s.x);
                b.x1 = std::max(b.x1, s.x);
                b.y0 = std::min(b.y0, s.y);
                b.y1 = std::max(b.y1, s.y);
            }
        }
    }
    return b;
}

void BannerFit::Update() {
    for (int i = 0; i < kBanners; ++i) {
        const Banner& b = banners[i];
        Seen& seen = seen_[i];
        if (b.name.empty()) continue;
        platform::SceneObject* o = engine().Find(b.name);
        if (o != seen.object.get()) {
            seen = Seen{};
            seen.object = o;
            if (!o) continue;
            const auto& kids = o->children();
            for (size_t k = 0; k < kids.size() && k < 4; ++k) {
                seen.scale[k] = kids[k]->localScale();
                const platform::MeshRenderer* r = kids[k]->renderer();
                seen.color[k] = r && !r->materials.empty() && r->mesh == platform::MeshKind::Quad
                                    ? backing
                                    : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
            }
        }
        if (!platform::Alive(o)) {
            seen = Seen{};
            continue;
        }
        seen.age += engine().deltaTime();
        Fit(b, seen);
    }
}

void BannerFit::Fit(const Banner& b, Seen& seen) {
    platform::Engine& e = engine();
    if (!platform::Alive(camera)) return;
    platform::SceneObject& banner = *seen.object;
    const float w = e.ScreenWidth(), h = e.ScreenHeight();
    const platform::SceneObject* p = e.Find(panel);
    const platform::SceneObject* d = e.Find(b.dialog);
    const Box room = Room(p ? e.UiScreenRect(*p) : platform::Vec4(0.0f),
                          d ? e.UiScreenRect(*d) : platform::Vec4(0.0f), w, h);

    // The banner's extent at its own scale: its backing, on the table's x and z.
    platform::Vec2 extent{1.0f, 1.0f};
    const auto& kids = banner.children();
    for (size_t k = 0; k < kids.size() && k < 4; ++k) {
        const platform::MeshRenderer* r = kids[k]->renderer();
        if (r && r->mesh == platform::MeshKind::Quad) extent = {seen.scale[k].x, seen.scale[k].y};
    }
    // Pixels per world unit at the pictures' height, where the room's centre is seen.
    const float cx = (room.x0 + room.x1) * 0.5f;
    const platform::Ray ray = e.ScreenPointToRay(*camera, {cx, (room.y0 + room.y1) * 0.5f});
    if (std::fabs(ray.direction.y) < 1e-4f) return;
    const platform::Vec3 centre = ray.At((height - ray.origin.y) / ray.direction.y);
    const platform::Vec3 s0 = e.WorldToScreenPoint(*camera, centre);
    const platform::Vec3 s1 = e.WorldToScreenPoint(*camera, centre + platform::Vec3(1, 0, 0));
    const float ppu = std::fabs(s1.x - s0.x);
    if (ppu <= 0.0f) return;
    const float roomW = room.x1 - room.x0, roomH = room.y1 - room.y0;
    const float tall = std::min(roomH, maxHeightShare * std::max(w, h));
    const float k = std::min(roomW / (extent.x * ppu), tall / (extent.y * ppu));
    // Rests at `rise` of the room's height, the pictures' box still within it.
    const float half = extent.y * ppu * k * 0.5f;
    const float y = std::clamp(room.y0 + roomH * b.rise, room.y0 + half, room.y1 - half);
    const platform::Ray at = e.ScreenPointToRay(*camera, {cx, y});
    if (std::fabs(at.direction.y) < 1e-4f) return;
    const platform::Vec3 spot = at.At((height - at.origin.y) / at.direction.y);

    const float alpha = textProc && seen.object == textProc->childNewRecordObj.get()
                            ? RecordAlpha(textProc->NewRecordCurrentTime)
                            : std::min(1.0f, seen.age / kFadeIn);
    const platform::Quat toLocal = glm::inverse(banner.Rotation());
    const platform::Vec3 local = toLocal * (spot - banner.Position());
    // Moving or scaling a part marks the scene changed by itself; a colour
    // only when it is another, so that a banner at rest lets the window sleep.
    bool recoloured = false;
    for (size_t i = 0; i < kids.size() && i < 4; ++i) {
        platform::SceneObject& c = *kids[i];
        // The backing lies a unit below its text.
        const bool quad = c.renderer() && c.renderer()->mesh == platform::MeshKind::Quad;
        c.SetLocalPosition(local - (quad ? toLocal * platform::Vec3(0, 1, 0) : platform::Vec3(0)));
        c.SetLocalScale(seen.scale[i] * k);
        if (platform::MeshRenderer* r = c.renderer()) {
            platform::Color col = seen.color[i];
            col.a *= alpha;
            for (platform::Material& m : r->materials) {
                recoloured = recoloured || m.color != col;
                m.color = col;
            }
        }
    }
    if (recoloured) e.MarkChanged();
}
