/*
 * Answers questions about time, locale and chance, from the machine or, with a fixed clock, from a
 * count of frame seconds. Advance feeds that count and NowMillis turns it into a time, from which
 * Year then takes its answer. Language is worked out from SystemLocale and kept. StderrLog prints
 * lines and remembers the recent ones.
 */
#include "platform/sdl/sdl_device.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform::sdl {

SdlDevice::SdlDevice(uint64_t seed, bool fixedClock) : random_(seed), fixed_(fixedClock) {}

void SdlDevice::Advance(double seconds) {
    if (fixed_) fixedSeconds_ += seconds;
}

int64_t SdlDevice::NowMillis() {
    using namespace std::chrono;
    // 1.5 s of frames give the start plus 1500 ms.
    if (fixed_) return kFixedStartMillis + std::llround(fixedSeconds_ * 1000.0);
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SdlDevice::Year() {
    std::tm when{};
    if (fixed_) {
        // In UTC, so that the year does not depend on the machine's zone.
        const std::time_t t = static_cast<std::time_t>(NowMillis() / 1000);
        gmtime_r(&t, &when);
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &when);
    }
    return when.tm_year + 1900;
}

int SdlDevice::LocalOffsetMinutes() {
    // A fixed clock is read in UTC, as its year is.
    if (fixed_) return 0;
    const std::time_t now = static_cast<std::time_t>(NowMillis() / 1000);
    std::tm when{};
    if (localtime_r(&now, &when) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC: 7200 gives 120, -12600 gives -210.
    return static_cast<int>(when.tm_gmtoff / 60);
}

std::string SdlDevice::SystemLocale() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            // "pt" and "BR" give "pt_BR".
            if (locales[0].country) code += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!code.empty()) break;
        const char* v = std::getenv(var);
        if (v && *v) code = v;
    }
    return code;
}

std::string SdlDevice::Language() {
    if (language_.empty()) {
        language_ = LanguageFromLocale(SystemLocale());
    }
    return language_;
}

int SdlDevice::RandomRange(int min, int max) {
    // max is exclusive: (0, 3) gives 0, 1 or 2. An empty range gives min and leaves the generator
    // untouched.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

void StderrLog::Line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    // Dropping 100 at once spares a shift on every line; the count then runs from 401 back up to
    // 500.
    if (recent_.size() >= 500) recent_.erase(recent_.begin(), recent_.begin() + 100);
    recent_.push_back(text);
}

}  // namespace platform::sdl
