#pragma once
// The game's frame time from the wall clock, for a backend's loop. A frame's
// step is the wall time since the last frame, held between minStep and
// maxStep. While the window cannot be seen no frame runs, and the first frame
// after it shows again takes one nominal step: the time it spent hidden
// (minimised, covered by a call, a hidden page) is not game time, so a game
// goes on where it stood.
namespace platform {

class FrameClock {
  public:
    float nominalStep = 1.0f / 60.0f;  // seconds: the first frame, and the first after showing
    float minStep = 0.0005f;           // seconds
    float maxStep = 0.25f;             // seconds: a longer gap (a stall) is clamped

    // Whether a frame may run now.
    bool visible() const { return visible_; }
    void SetVisible(bool visible);
    // The step of a frame run at wall time nowSeconds (any steady origin).
    float Step(double nowSeconds);

  private:
    bool visible_ = true;
    bool fresh_ = true;  // no frame since the start or since showing again
    double last_ = 0.0;
};

}  // namespace platform
