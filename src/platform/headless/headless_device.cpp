#include "platform/headless/headless_device.h"

#include <cmath>

namespace platform::headless {

void HeadlessDevice::Seed(uint64_t seed) {
    state_ = seed * 0x9E3779B97F4A7C15ULL + 1;
}

void HeadlessDevice::Advance(float seconds) {
    clockRemainder_ += seconds * 1000.0;
    const double whole = std::floor(clockRemainder_);
    clockMillis += static_cast<int64_t>(whole);
    clockRemainder_ -= whole;
}

int HeadlessDevice::RandomRange(int min, int max) {
    if (max <= min) return min;
    // splitmix64: the same seed gives the same game on every machine.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(z % span));
}

}  // namespace platform::headless
