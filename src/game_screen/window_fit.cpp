#include "game_screen/window_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
const platform::Vec2 kPortraitReference{1080.0f, 1920.0f};

}  // namespace

void WindowFit::AddCanvas(platform::SceneObject* canvas) {
    if (canvas && canvas->uiCanvas() && canvasCount_ < kCanvases)
        canvases_[canvasCount_++] = canvas;
}

void WindowFit::AddPlacement(platform::SceneObject* object, const platform::UiRect& landscape) {
    if (!object || !object->uiRect() || placementCount_ >= kPlacements) return;
    placements_[placementCount_++] = {object, *object->uiRect(), landscape};
}

platform::Vec3 WindowFit::LandscapeCamera(float w, float h, float column, platform::Vec2 boardMin,
                                          platform::Vec2 boardMax, float fieldOfView,
                                          float margin) {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float free = std::max(1.0f, w - column);
    const platform::Vec2 half = (boardMax - boardMin) * 0.5f * margin;
    // Half the height seen on the table: enough for the board's height, and
    // for its width in the part of the screen right of the column.
    const float seenZ = std::max(half.y, half.x * h / free);
    const float seenX = seenZ * w / h;
    const platform::Vec2 centre = (boardMin + boardMax) * 0.5f;
    return {centre.x - column / w * seenX, seenZ / tanHalf, centre.y};
}

void WindowFit::Start() {
    if (platform::Alive(camera)) portraitCamera_ = camera->localPosition();
    Update();
}

void WindowFit::Update() {
    const platform::Engine& e = engine();
    const float w = e.ScreenWidth(), h = e.ScreenHeight();
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Apply(w > h);
}

void WindowFit::Apply(bool landscape) {
    platform::Engine& e = engine();
    landscape_ = landscape;
    for (int i = 0; i < canvasCount_; ++i) {
        if (platform::Alive(canvases_[i])) {
            canvases_[i]->uiCanvas()->referenceSize =
                landscape ? landscapeReference : kPortraitReference;
        }
    }
    for (int i = 0; i < placementCount_; ++i) {
        Placement& p = placements_[i];
        if (platform::Alive(p.object)) *p.object->uiRect() = landscape ? p.landscape : p.portrait;
    }
    if (platform::Alive(camera) && camera->camera()) {
        if (!landscape) {
            camera->SetLocalPosition(portraitCamera_);
        } else {
            const float w = e.ScreenWidth(), h = e.ScreenHeight();
            const float scale = std::min(w / landscapeReference.x, h / landscapeReference.y);
            camera->SetLocalPosition(LandscapeCamera(w, h, landscapeColumn * scale, boardMin,
                                                     boardMax, camera->camera()->fieldOfView,
                                                     margin));
        }
    }
    e.MarkChanged();
}
