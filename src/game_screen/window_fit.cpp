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
    AddPlacement(object, landscape, landscape);
}

void WindowFit::AddPlacement(platform::SceneObject* object, const platform::UiRect& landscape,
                             const platform::UiRect& wide) {
    if (!object || !object->uiRect() || placementCount_ >= kPlacements) return;
    placements_[placementCount_++] = {object, *object->uiRect(), landscape, wide};
}

WindowFit::View WindowFit::FitCamera(float w, float h, platform::Vec4 room, platform::Vec2 boardMin,
                                     platform::Vec2 boardMax, float height, float margin,
                                     float rise) {
    const float roomW = std::max(1.0f, room.z), roomH = std::max(1.0f, room.w);
    const platform::Vec2 size = (boardMax - boardMin) * margin;
    // Half the height seen on the table: enough for the area's height in the
    // room's height, and for its width in the room's width.
    const float seenZ = std::max(size.y * h / roomH, size.x * h / roomW) * 0.5f;
    const float pixelsPerUnit = h / (2.0f * seenZ);
    const platform::Vec2 centre = (boardMin + boardMax) * 0.5f;
    // The room the area leaves over its height goes `rise` below it and the
    // rest above; across, it is shared evenly.
    const float spareY = std::max(0.0f, roomH - size.y * pixelsPerUnit);
    const float roomX = room.x + roomW * 0.5f - w * 0.5f;
    const float roomY = room.y + spareY * rise + (roomH - spareY) * 0.5f - h * 0.5f;
    View v;
    v.position = {centre.x - roomX / pixelsPerUnit, height, centre.y - roomY / pixelsPerUnit};
    v.fieldOfView = 2.0f * std::atan(seenZ / std::max(1.0f, height)) / kDegToRad;
    return v;
}

platform::Vec2 WindowFit::Reference() const {
    return wide_ ? wideReference : landscape_ ? landscapeReference : kPortraitReference;
}

void WindowFit::Start() {
    if (platform::Alive(camera)) cameraHeight_ = camera->localPosition().y;
    Update();
}

void WindowFit::Update() {
    const platform::Engine& e = engine();
    const float w = e.ScreenWidth(), h = e.ScreenHeight();
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        Apply(w > h, wideAspect > 0.0f && w > h * wideAspect);
    } else if (tableArea) {
        platform::Vec2 lo, hi;
        tableArea(landscape_, lo, hi);
        if (lo != areaMin_ || hi != areaMax_) FitTheCamera();
    }
}

void WindowFit::Apply(bool landscape, bool wide) {
    platform::Engine& e = engine();
    landscape_ = landscape;
    wide_ = landscape && wide;
    for (int i = 0; i < canvasCount_; ++i) {
        if (platform::Alive(canvases_[i])) canvases_[i]->uiCanvas()->referenceSize = Reference();
    }
    for (int i = 0; i < placementCount_; ++i) {
        Placement& p = placements_[i];
        if (platform::Alive(p.object))
            *p.object->uiRect() = wide_ ? p.wide : landscape ? p.landscape : p.portrait;
    }
    FitTheCamera();
    e.MarkChanged();
}

void WindowFit::FitTheCamera() {
    areaMin_ = boardMin;
    areaMax_ = boardMax;
    if (tableArea) tableArea(landscape_, areaMin_, areaMax_);
    if (!platform::Alive(camera) || !camera->camera()) return;
    platform::Engine& e = engine();
    const float w = e.ScreenWidth(), h = e.ScreenHeight();
    const platform::Vec2 reference = Reference();
    const float scale = std::min(w / reference.x, h / reference.y);
    const platform::Vec4 room =
        landscape_ ? platform::Vec4(landscapeColumn * scale, 0.0f, w - landscapeColumn * scale, h)
                   : platform::Vec4(0.0f, 0.0f, w, h - portraitTop * scale);
    // Upright, most of a tall phone's spare height goes above the board: the
    // piles stay near the foot, under the thumb.
    const View v =
        FitCamera(w, h, room, areaMin_, areaMax_, cameraHeight_, margin, landscape_ ? 0.5f : 0.25f);
    camera->SetLocalPosition(v.position);
    camera->camera()->fieldOfView = v.fieldOfView;
    e.MarkChanged();
}
