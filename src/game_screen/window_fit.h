#pragma once
// Fits a screen to the window's shape (the game screen; the level select uses
// its placements and canvases only, with no camera). In portrait (or square) it
// leaves everything where the scene put it. In landscape the score panel
// becomes a column along the left edge, the result dialogs sit in the middle
// of the screen, and the board camera comes down so that the layout and both
// piles fill the height to the right of the column. The canvases then measure
// in a 1920 x 1080 reference instead of 1080 x 1920, so the UI keeps the size
// it has on a phone held upright. It follows the window when its shape changes.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

class WindowFit : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // --- set by the scene
    platform::ObjectRef camera;  // the board camera, placed for portrait
    // The table area every layout, both piles and the pop-ups' start take
    // (x and z, world units).
    platform::Vec2 boardMin{0.0f, 0.0f}, boardMax{0.0f, 0.0f};
    float margin = 1.1f;             // room around the board area, as a factor
    float landscapeColumn = 310.0f;  // reference pixels the panel column takes at the left
    // What the canvases measure in a landscape window; a larger one draws the UI smaller.
    platform::Vec2 landscapeReference{1920.0f, 1080.0f};

    // A canvas that switches its reference size with the window's shape.
    void AddCanvas(platform::SceneObject* canvas);
    // A UI object placed otherwise in landscape; it keeps the scene's
    // placement for portrait.
    void AddPlacement(platform::SceneObject* object, const platform::UiRect& landscape);

    // Where the camera goes for a landscape window of w x h pixels whose left
    // `column` pixels the panel takes: the board area then fills the height
    // of the rest, centred in it.
    static platform::Vec3 LandscapeCamera(float w, float h, float column, platform::Vec2 boardMin,
                                          platform::Vec2 boardMax, float fieldOfView, float margin);
    bool landscape() const { return landscape_; }

  private:
    void Apply(bool landscape);

    static constexpr int kCanvases = 4;
    static constexpr int kPlacements = 48;
    struct Placement {
        platform::ObjectRef object;
        platform::UiRect portrait, landscape;
    };
    platform::ObjectRef canvases_[kCanvases];
    int canvasCount_ = 0;
    Placement placements_[kPlacements];
    int placementCount_ = 0;
    platform::Vec3 portraitCamera_{0.0f};
    float width_ = -1.0f, height_ = -1.0f;  // the window size last fitted
    bool landscape_ = false;
};
