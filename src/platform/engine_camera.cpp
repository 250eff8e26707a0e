// Cameras, picking and UI rectangles of the engine.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine.h"

namespace platform {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Camera space: x right, y up, z forward (along the camera's own +z).
Vec3 ToCameraSpace(const SceneObject& cam, const Vec3& world) {
    return glm::inverse(cam.Rotation()) * (world - cam.Position());
}

float Aspect(const Vec4& rect) {
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

// Ray against a box given in local space; t is in units of the world ray.
bool RayBox(const Ray& ray, const Mat4& world, const BoxCollider& box, float* t) {
    const Mat4 inv = glm::inverse(world);
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1.0f));
    const Vec3 d = Vec3(inv * Vec4(ray.direction, 0.0f));
    const Vec3 lo = box.center - box.size * 0.5f;
    const Vec3 hi = box.center + box.size * 0.5f;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0.0f) return false;
    *t = tmin >= 0.0f ? tmin : 0.0f;  // a ray starting inside hits at once
    return true;
}

}  // namespace

bool Engine::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
    bool found = false;
    float best = maxDistance;
    for (const auto& o : objects_) {
        const BoxCollider* box = o->collider_.get();
        if (!box || !box->enabled || o->destroyed_ || !o->ActiveInHierarchy()) continue;
        float t;
        if (RayBox(ray, o->WorldMatrix(), *box, &t) && t <= best) {
            if (found && t == best) continue;  // on a tie the first made wins
            best = t;
            found = true;
            if (hit) {
                hit->object = o.get();
                hit->distance = t;
                hit->point = ray.At(t);
            }
        }
    }
    return found;
}

Vec4 Engine::CameraPixelRect(const SceneObject& camera) const {
    ViewRect r = camera.camera() ? camera.camera()->rect : ViewRect{};
    const float x0 = glm::clamp(r.x, 0.0f, 1.0f), y0 = glm::clamp(r.y, 0.0f, 1.0f);
    const float x1 = glm::clamp(r.x + r.w, 0.0f, 1.0f), y1 = glm::clamp(r.y + r.h, 0.0f, 1.0f);
    return {x0 * screenWidth_, y0 * screenHeight_, (x1 - x0) * screenWidth_,
            (y1 - y0) * screenHeight_};
}

Ray Engine::ScreenPointToRay(const SceneObject& camera, Vec2 pixels) const {
    const Camera cam = camera.camera() ? *camera.camera() : Camera{};
    const Vec4 rect = CameraPixelRect(camera);
    const float aspect = Aspect(rect);
    const float nx = rect.z > 0 ? (pixels.x - rect.x) / rect.z * 2.0f - 1.0f : 0.0f;
    const float ny = rect.w > 0 ? (pixels.y - rect.y) / rect.w * 2.0f - 1.0f : 0.0f;
    Vec3 origin, dir;
    if (cam.orthographic) {
        origin = {nx * cam.orthographicSize * aspect, ny * cam.orthographicSize, cam.nearClip};
        dir = {0, 0, 1};
    } else {
        const float tanHalf = std::tan(cam.fieldOfView * 0.5f * kDegToRad);
        dir = glm::normalize(Vec3(nx * tanHalf * aspect, ny * tanHalf, 1.0f));
        origin = dir * (cam.nearClip / dir.z);
    }
    const Quat rot = camera.Rotation();
    return {camera.Position() + rot * origin, glm::normalize(rot * dir)};
}

Vec3 Engine::WorldToScreenPoint(const SceneObject& camera, const Vec3& world) const {
    const Camera cam = camera.camera() ? *camera.camera() : Camera{};
    const Vec4 rect = CameraPixelRect(camera);
    const float aspect = Aspect(rect);
    const Vec3 p = ToCameraSpace(camera, world);
    float nx, ny;
    if (cam.orthographic) {
        nx = p.x / (cam.orthographicSize * aspect);
        ny = p.y / cam.orthographicSize;
    } else {
        const float tanHalf = std::tan(cam.fieldOfView * 0.5f * kDegToRad);
        const float z = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
        nx = p.x / (z * tanHalf * aspect);
        ny = p.y / (z * tanHalf);
    }
    return {rect.x + (nx + 1.0f) * 0.5f * rect.z, rect.y + (ny + 1.0f) * 0.5f * rect.w, p.z};
}

Mat4 Engine::ViewMatrix(const SceneObject& camera) const {
    // Camera space to GL eye space flips z: GL looks down its -z axis.
    const Mat4 camToWorld =
        glm::translate(Mat4(1.0f), camera.Position()) * glm::mat4_cast(camera.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

Mat4 Engine::ProjectionMatrix(const SceneObject& camera) const {
    const Camera cam = camera.camera() ? *camera.camera() : Camera{};
    const float aspect = Aspect(CameraPixelRect(camera));
    if (cam.orthographic) {
        const float h = cam.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, cam.nearClip, cam.farClip);
    }
    return glm::perspective(cam.fieldOfView * kDegToRad, aspect, cam.nearClip, cam.farClip);
}

// ---------------------------------------------------------------- UI

float Engine::UiScale(const SceneObject& object) const {
    const SceneObject* o = &object;
    while (o && !o->uiCanvas()) o = o->parent();
    const Vec2 ref = o ? o->uiCanvas()->referenceSize : Vec2(1080.0f, 1920.0f);
    return std::min(screenWidth_ / ref.x, screenHeight_ / ref.y);
}

Vec4 Engine::UiScreenRect(const SceneObject& object) const {
    if (object.uiCanvas() || !object.uiRect()) return {0.0f, 0.0f, screenWidth_, screenHeight_};
    const Vec4 parent = object.parent() ? UiScreenRect(*object.parent())
                                        : Vec4(0.0f, 0.0f, screenWidth_, screenHeight_);
    const UiRect& r = *object.uiRect();
    const float scale = UiScale(object);
    const Vec2 pMin(parent.x, parent.y), pSize(parent.z, parent.w);
    const Vec2 a = pMin + pSize * r.anchorMin;
    const Vec2 b = pMin + pSize * r.anchorMax;
    const Vec2 size = (b - a) + r.size * scale;
    const Vec2 pivotPoint = a + (b - a) * r.pivot + r.position * scale;
    const Vec2 lo = pivotPoint - size * r.pivot;
    return {lo.x, lo.y, size.x, size.y};
}

SceneObject* Engine::PickUiButton(Vec2 p) const {
    // The last UI element drawn under the point takes the touch; pictures
    // block what lies beneath them. Canvases draw in sortingOrder, then in
    // the order of the hierarchy.
    std::vector<SceneObject*> canvases;
    std::function<void(SceneObject*)> findCanvases = [&](SceneObject* o) {
        if (!o->activeSelf()) return;
        if (o->uiCanvas()) {
            canvases.push_back(o);
            return;
        }
        for (SceneObject* c : o->children()) findCanvases(c);
    };
    for (SceneObject* r : roots_) findCanvases(r);
    std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
        return a->uiCanvas()->sortingOrder < b->uiCanvas()->sortingOrder;
    });
    SceneObject* top = nullptr;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        if (!o->activeSelf()) return;
        if (o->uiRect() && (o->uiButton() || o->uiImage())) {
            const Vec4 r = UiScreenRect(*o);
            if (p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w) top = o;
        }
        for (SceneObject* c : o->children()) walk(c);
    };
    for (SceneObject* c : canvases) walk(c);
    // A touch on a picture inside a button (a cell's image, a caption) goes to
    // the nearest button above it.
    for (SceneObject* o = top; o && !o->uiCanvas(); o = o->parent()) {
        if (o->uiButton()) return o->uiButton()->interactable ? o : nullptr;
    }
    return nullptr;
}

void Engine::UpdateUiButtons() {
    if (input_.PointerWentDown()) {
        if (SceneObject* was = pressedButton_.get()) was->uiButton()->pressed = false;
        SceneObject* picked = PickUiButton(input_.PressPosition());
        pressedButton_ = picked;
        if (picked) picked->uiButton()->pressed = true;
    }
    SceneObject* pressed = input_.PointerWentUp() ? pressedButton_.get() : nullptr;
    if (pressed) {
        pressedButton_.reset();
        pressed->uiButton()->pressed = false;
        if (PickUiButton(input_.PointerPosition()) == pressed && pressed->ActiveInHierarchy()) {
            auto onClick = pressed->uiButton()->onClick;  // a copy: the click may rebuild the UI
            if (onClick) onClick();
        }
    }
}

}  // namespace platform
