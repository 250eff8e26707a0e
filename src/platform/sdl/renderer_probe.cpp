/*
 * Measures how much of a rectangle of a read-back frame is not felt, by testing each pixel's
 * distance from the line of scaled background colours. The caller gets one fraction from 0 to 1.
 */
#include "platform/sdl/renderer_probe.h"

#include <algorithm>

namespace platform::sdl {

double NonFeltShare(const Shot& shot, const Color& felt, float fx0, float fy0, float fx1,
                    float fy1) {
    if (!shot.rgb || shot.width <= 0 || shot.height <= 0) return 0.0;
    const int x0 = std::clamp(static_cast<int>(fx0 * shot.width), 0, shot.width);
    const int x1 = std::clamp(static_cast<int>(fx1 * shot.width), 0, shot.width);
    const int y0 = std::clamp(static_cast<int>(fy0 * shot.height), 0, shot.height);
    const int y1 = std::clamp(static_cast<int>(fy1 * shot.height), 0, shot.height);
    const Vec3 bg(felt.r * 255.0f, felt.g * 255.0f, felt.b * 255.0f);
    // At least 1, so a black background does not divide by zero.
    const float bb = std::max(glm::dot(bg, bg), 1.0f);
    long long other = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* c = shot.At(x, y);
            const Vec3 p(c[0], c[1], c[2]);
            // Felt is the background colour woven, shaded and shadowed: a
            // multiple of it, give or take the weave.
            const float k = glm::dot(p, bg) / bb;
            // With a background of (0, 100, 0), (0, 50, 0) gives k 0.5 and distance 0: felt. (50,
            // 50, 0) lies 50 away: other.
            const bool isFelt = k > 0.3f && k < 1.5f && glm::length(p - bg * k) < 22.0f;
            ++n;
            if (!isFelt) ++other;
        }
    }
    return n ? static_cast<double>(other) / n : 0.0;
}

}  // namespace platform::sdl
