#pragma once
// A scripted device: every reading is a setting a test may change.
#include <cstdint>
#include <string>

#include "platform/device.h"

namespace platform::headless {

class HeadlessDevice : public Device {
  public:
    int64_t clockMillis = 1798000000000;  // Dec 2026
    int year = 2026;
    int offsetMinutes = 0;  // the local zone: UTC unless a test moves it
    int width = 1080;
    int height = 1920;
    std::string language = "English";

    void Seed(uint64_t seed);
    // Moves the wall clock on by a frame time.
    void Advance(float seconds);

    int64_t NowMillis() override { return clockMillis; }
    int Year() override { return year; }
    int LocalOffsetMinutes() override { return offsetMinutes; }
    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }
    std::string Language() override { return language; }
    int RandomRange(int min, int max) override;

  private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
    double clockRemainder_ = 0.0;
};

}  // namespace platform::headless
