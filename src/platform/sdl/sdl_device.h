#pragma once
// The machine through SDL: the drawable's size in pixels, the system locale,
// the local calendar year, the wall clock and a random generator; and the log
// on stderr. With a fixed clock (test runs) the clock starts at a set time and
// moves only with the frames, so a run repeats exactly.
#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

namespace platform::sdl {

class SdlDevice : public Device {
  public:
    explicit SdlDevice(uint64_t seed, bool fixedClock = false);
    // Moves a fixed clock on by a frame time; the wall clock ignores it.
    void Advance(double seconds);
    bool fixedClock() const { return fixed_; }
    // Where a fixed clock starts: Dec 2026, as in the headless tests.
    static constexpr int64_t kFixedStartMillis = 1798000000000;
    void SetDrawableSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int64_t NowMillis() override;
    int Year() override;
    int LocalOffsetMinutes() override;
    int ScreenWidth() override { return width_; }
    int ScreenHeight() override { return height_; }
    std::string Language() override;
    int RandomRange(int min, int max) override;

    // The locale code the language is read from: SDL's preferred locales, then
    // LC_ALL, LC_MESSAGES, LANG.
    static std::string SystemLocale();

  private:
    int width_ = 720, height_ = 1280;
    std::mt19937_64 random_;
    std::string language_;
    bool fixed_ = false;
    double fixedSeconds_ = 0.0;  // frame time gone by on the fixed clock
};

// Lines go to stderr; the last few hundred are kept for the test hooks.
class StderrLog : public Log {
  public:
    void Line(const std::string& text) override;
    const std::vector<std::string>& recent() const { return recent_; }

  private:
    std::vector<std::string> recent_;
};

}  // namespace platform::sdl
