#pragma once
// Keeps the game screen's floating banners (the new-record banner, the
// falling GAME OVER) wholly on screen at every window shape, and readable.
//
// The banners' own components move them as they always have; each frame,
// after them, this one lays the banner's pictures (its children) over the
// room the screen leaves it: between the score panel (its foot in portrait,
// its right edge in landscape) and the top of the result dialog the banner
// belongs to, as wide as that room allows and no taller than a share of the
// window. The pictures lie on the camera's line at a height above every card
// and pop-up, so nothing of the board is drawn over them, and they are faded
// in and out by the banner's own clock instead of flying at the camera.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

class TextProc;

class BannerFit : public platform::Component {
  public:
    void Update() override;

    // --- set by the scene
    platform::ObjectRef camera;
    std::string panel;             // the score panel's picture ("ScoreDialog/Panel")
    TextProc* textProc = nullptr;  // whose new-record clock fades that banner
    struct Banner {
        std::string name;    // the clone's name ("text_newrecord(Clone)")
        std::string dialog;  // the dialog panel the banner rests above
        float rise = 0.5f;   // where in its room: 0 just above the dialog, 0.5 the middle
    };
    static constexpr int kBanners = 3;
    Banner banners[kBanners];
    float height = 175.0f;         // world height of the pictures: above every card and pop-up
    float maxHeightShare = 0.13f;  // of the window's longer side
    platform::Color backing{0.0f, 0.0f, 0.0f, 0.88f};

    // A screen box in pixels from the bottom-left.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The room between the panel `panel` (a row along the top, or a column at
    // the left) and the top of `dialog` in a w x h window, less a margin.
    static Box Room(platform::Vec4 panel, platform::Vec4 dialog, float w, float h);
    // The box the banner's backing covers on screen, for tests.
    static Box DrawnBox(const platform::Engine& e, const platform::SceneObject& camera,
                        const platform::SceneObject& banner);

  private:
    struct Seen {
        platform::ObjectRef object;
        platform::Vec3 scale[4] = {};   // its children's own scales
        platform::Color color[4] = {};  // and colours
        float age = 0.0f;
    };
    void Fit(const Banner& b, Seen& seen);
    Seen seen_[kBanners];
};
