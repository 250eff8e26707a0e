#pragma once
// The game's frame time from the wall clock, for a backend's loop. A frame's
// step is the wall time since the last frame, held between minStep and
// maxStep. While the window cannot be seen no frame runs, and the first frame
// after it shows again takes one nominal step: the time it spent hidden
// (minimised, covered by a call, a hidden page) is not game time, so a game
// goes on where it stood.
//
// It also keeps the next change the game announced (a blink, a timer that
// shows something), so that a loop whose picture stands still until then can
// sleep until it is due.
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

    // The game's next change is due `seconds` after wall time nowSeconds
    // (game time runs with the wall clock); negative: none known.
    void ChangeDue(double nowSeconds, double seconds);
    // Seconds from nowSeconds until that change, 0 once due; negative when
    // none is known.
    double UntilChange(double nowSeconds) const;
    // The nominal steps until a change due in `seconds`, at least one: as
    // many as a timer counting down one nominal step a frame takes to reach
    // zero (in floats 0.2 s takes 13 steps of 1/60 s, not 12). A fixed-step
    // loop that waited for the change runs that many frames, so the change
    // comes on the frame it would without the wait.
    int StepsUntil(float seconds) const;

  private:
    static constexpr int kMostSteps = 1 << 16;
    bool visible_ = true;
    bool fresh_ = true;  // no frame since the start or since showing again
    double last_ = 0.0;
    double changeAt_ = -1.0;  // wall time of the next known change, negative: none
};

}  // namespace platform
