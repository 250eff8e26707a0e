#pragma once
// The machine the game runs on: clock, calendar, screen, language, randomness.
#include <cstdint>
#include <string>

namespace platform {

class Device {
  public:
    virtual ~Device() = default;
    // Milliseconds of the wall clock since the Unix epoch.
    virtual int64_t NowMillis() = 0;
    // Local calendar year of the wall clock.
    virtual int Year() = 0;
    // Minutes the local time is ahead of UTC at NowMillis() (zone and summer
    // time together): with the clock it gives the local calendar date.
    virtual int LocalOffsetMinutes() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // The system language by its English name: "English", "ChineseSimplified",
    // "ChineseTraditional", "French", ...
    virtual std::string Language() = 0;
    // Uniformly distributed integer in [min, max); min when max <= min.
    virtual int RandomRange(int min, int max) = 0;
};

// Maps a locale code such as "zh_CN.UTF-8", "zh-Hant-TW" or "fr_FR" to the
// language name the game compares. Unknown codes give "Unknown".
std::string LanguageFromLocale(const std::string& locale);

}  // namespace platform
