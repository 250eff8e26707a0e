#pragma once
// Fits a screen to the window's shape (the game screen; the level select uses
// its placements and canvases only, with no camera). In landscape the score
// panel becomes a column along the left edge and the result dialogs sit in the
// middle of the screen; the canvases then measure in a 1920 x 1080 reference
// instead of 1080 x 1920, so the UI keeps the size it has on a phone held
// upright. In either shape the board camera, at its height, narrows or widens
// its view so that the table area (the layout, both piles and the pop-ups'
// start) fills the room the panel leaves: the height below the panel in
// portrait, the part right of the column in landscape, centred in it. It
// follows the window when its shape changes, and the board when its area does.
#include <functional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

class WindowFit : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // --- set by the scene
    platform::ObjectRef camera;  // the board camera, at the height it keeps
    // The table area every layout, both piles and the pop-ups' start take
    // (x and z, world units), when no tableArea is given.
    platform::Vec2 boardMin{0.0f, 0.0f}, boardMax{0.0f, 0.0f};
    // The table area for a window of that shape (the board's piles lie
    // beside the layout in landscape); read again every frame.
    std::function<void(bool landscape, platform::Vec2& min, platform::Vec2& max)> tableArea;
    float margin = 1.03f;            // room around the board area, as a factor
    float landscapeColumn = 310.0f;  // reference pixels the panel column takes at the left
    float portraitTop = 265.0f;      // reference pixels the panel and its warning take at the top
    // What the canvases measure in a landscape window; a larger one draws the UI smaller.
    platform::Vec2 landscapeReference{1920.0f, 1080.0f};
    // A window wider than this (width over height; 0: no such shape) is
    // laid out as a third, wide shape: the canvases measure in
    // wideReference, and a placement given a wide rect takes it.
    float wideAspect = 0.0f;
    platform::Vec2 wideReference{1920.0f, 1080.0f};

    // A canvas that switches its reference size with the window's shape.
    void AddCanvas(platform::SceneObject* canvas);
    // A UI object placed otherwise in landscape; it keeps the scene's
    // placement for portrait.
    void AddPlacement(platform::SceneObject* object, const platform::UiRect& landscape);
    // Placed otherwise again in a wide window.
    void AddPlacement(platform::SceneObject* object, const platform::UiRect& landscape,
                      const platform::UiRect& wide);

    // Where a camera looking straight down from `height` goes, and its field
    // of view, so that the board area (grown by `margin`) fills the room
    // (x, y, width, height in pixels from the bottom-left) of a w x h window
    // as far as it can: centred across, and with the share `rise` of the
    // height it leaves below it (0.5 centred, 0 at the room's foot).
    struct View {
        platform::Vec3 position{0.0f};
        float fieldOfView = 0.0f;
    };
    static View FitCamera(float w, float h, platform::Vec4 room, platform::Vec2 boardMin,
                          platform::Vec2 boardMax, float height, float margin, float rise);
    bool landscape() const { return landscape_; }
    bool wide() const { return wide_; }

  private:
    void Apply(bool landscape, bool wide);
    platform::Vec2 Reference() const;  // what the canvases measure in this shape

    static constexpr int kCanvases = 4;
    static constexpr int kPlacements = 48;
    struct Placement {
        platform::ObjectRef object;
        platform::UiRect portrait, landscape, wide;
    };
    platform::ObjectRef canvases_[kCanvases];
    int canvasCount_ = 0;
    Placement placements_[kPlacements];
    int placementCount_ = 0;
    void FitTheCamera();

    float cameraHeight_ = 0.0f;
    float width_ = -1.0f, height_ = -1.0f;          // the window size last fitted
    platform::Vec2 areaMin_{0.0f}, areaMax_{0.0f};  // the table area last fitted
    bool landscape_ = false;
    bool wide_ = false;  // a landscape window wider than wideAspect
};
