#pragma once
// Vectors, rotations and rays in world units, built on glm.
//
// Euler angles (x, y, z) in degrees set the rotation R = Ry(y) * Rx(x) * Rz(z):
// z is applied first, then x, then y, all about the world axes. Reading back
// returns each angle in [0, 360) with x in [0, 90] or [270, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 At(float t) const { return origin + direction * t; }
};

// Rotation from Euler angles in degrees.
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// R' = R * Raxis(degrees): a turn about the object's own axis.
Quat TurnAboutOwnAxis(const Quat& r, const Vec3& axis, float degrees);
// Moves from `from` toward `to` by at most `maxDistance`; never overshoots.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
// An angle in degrees put into [0, 360).
float WrapDegrees(float degrees);

}  // namespace platform
