/*
 * Rotation and movement helpers over glm that take and return degrees and use radians only inside.
 */
#include "platform/math.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// The axis may have any length but zero, which cannot be normalised.
Quat AxisAngle(const Vec3& axis, float degrees) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

}  // namespace

// fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
    return d;
}

Quat QuatFromEuler(const Vec3& e) {
    return AxisAngle({0, 1, 0}, e.y) * AxisAngle({1, 0, 0}, e.x) * AxisAngle({0, 0, 1}, e.z);
}

Vec3 EulerFromQuat(const Quat& q) {
    // glm matrices are column-major: m[col][row]. R[row][col] below is m[col][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(std::cos(x)) > 1e-6f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // With x at 90 or 270, y and z turn about the same line, so y takes the whole turn.
        z = 0.0f;
        y = std::atan2(-R(2, 0), R(0, 0));
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat TurnAboutOwnAxis(const Quat& r, const Vec3& axis, float degrees) {
    return glm::normalize(r * AxisAngle(axis, degrees));
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // The zero test also prevents a division by zero when maxDistance is negative.
    if (len <= maxDistance || len == 0.0f) return to;
    return from + d * (maxDistance / len);
}

}  // namespace platform
