#pragma once
// Keyboard play on a screen of buttons: the arrows move a visible focus among
// the buttons shown under the first shown of `roots`, Enter or Space presses
// the focused one as a click would. A mouse or a touch hides the focus; the
// next arrow brings it back where it was.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class SceneObject;
}

class UiKeyFocus : public platform::Component {
  public:
    std::vector<std::string> roots;  // object paths, the first shown one is used
    const char* picture = "ui/focus";
    // When set and true, the keys are left to the screen (a page over the buttons).
    std::function<bool()> blocked;

    void Update() override;
    void OnGUI() override;

    // The button that has the focus while it is shown; nullptr otherwise.
    platform::SceneObject* Focused() const { return shown ? focused.get() : nullptr; }

    // The buttons that can take the focus now, in the order of the hierarchy.
    std::vector<platform::SceneObject*> Buttons() const;
    // From `from`, the nearest of `buttons` in direction (dx, dy) on the screen
    // (y up), or `from` when there is none that way.
    platform::SceneObject* Neighbour(platform::SceneObject* from, platform::Vec2 direction,
                                     const std::vector<platform::SceneObject*>& buttons) const;

    platform::ObjectRef focused;
    bool shown = false;
};

// From a point on the screen, the index of the nearest of `points` lying in
// direction `direction`: within 60 degrees of it if any is, else anywhere
// ahead; -1 when nothing lies ahead. Off the line of the direction counts
// twice as much as along it.
int NearestInDirection(platform::Vec2 from, platform::Vec2 direction,
                       const std::vector<platform::Vec2>& points);
