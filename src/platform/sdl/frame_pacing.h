#pragma once
// Whether the display's vsync really waits: a driver may accept a swap
// interval and not wait (Xvfb, the offscreen driver). Fed the time between
// the swaps of frames drawn back to back, it says "no" once ten in a row came
// far sooner than the display's period; a gap (the loop idled) is not counted.

namespace platform::sdl {

class VsyncCheck {
  public:
    explicit VsyncCheck(double refreshHz) : period_(1.0 / refreshHz) {}
    // Seconds since the previous swap; false once vsync is seen not to wait.
    bool Swapped(double secondsSinceLastSwap) {
        if (!waits_ || secondsSinceLastSwap > 2.0 * period_) return waits_;
        fast_ = secondsSinceLastSwap < 0.8 * period_ ? fast_ + 1 : 0;
        if (fast_ >= kFastInARow) waits_ = false;
        return waits_;
    }
    bool waits() const { return waits_; }

  private:
    static constexpr int kFastInARow = 10;
    double period_;
    int fast_ = 0;
    bool waits_ = true;
};

}  // namespace platform::sdl
