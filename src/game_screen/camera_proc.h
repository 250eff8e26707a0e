#pragma once
// Settings the game screen's camera carries: what it looks at and how far it
// may stand from it. Nothing reads them; the camera stays where the scene puts it.
#include "platform/component.h"
#include "platform/object_ref.h"

class CameraProc : public platform::Component {
  public:
    platform::ObjectRef target;  // what the camera looks at
    float distance = 10.0f;      // world units from the target
    float minDistance = 5.0f;    // nearest allowed, world units
    float maxDistance = 20.0f;   // farthest allowed, world units
};
