// Particles and lines: billboards drawn from the emitter's plain data, so the
// same effect looks the same at any frame rate.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/renderer.h"

namespace platform::sdl {
namespace {

float Rand01(uint32_t seed, uint32_t i) {
    uint32_t x = seed * 0x9E3779B9u ^ (i + 1) * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return (x & 0xFFFFFF) / 16777215.0f;
}

uint32_t SeedOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

const Color kAutumn[5] = {{1.0f, 0.62f, 0.15f, 1},
                          {1.0f, 0.85f, 0.3f, 1},
                          {0.95f, 0.35f, 0.12f, 1},
                          {1.0f, 0.95f, 0.6f, 1},
                          {0.85f, 0.25f, 0.2f, 1}};
const Color kConfetti[6] = {{0.95f, 0.25f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 1},
                            {0.3f, 0.75f, 1.0f, 1},  {0.45f, 0.9f, 0.4f, 1},
                            {0.85f, 0.45f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}};

// What the particles of one emitter share in a frame: where they start, the
// camera's picture axes they move and face along, how far they spread.
struct Burst {
    Vec3 origin{0.0f};
    Vec3 right{0.0f}, up{0.0f};
    Vec3 down{0.0f};  // falling is toward the bottom of this camera's picture
    float spread = 0;
    uint32_t seed = 0;
};

// One particle as drawn: a picture facing the camera, turned by `angle`.
struct Particle {
    Vec3 pos{0.0f};
    float size = 0, angle = 0;
    Color color{1.0f};
};

bool IsSparks(const std::string& effect) {
    return effect == "flare" || effect == "fire" || effect == "spark";
}

// The age of particle i of `count` at the emitter's time; false before its
// birth or after its life. Looping emitters start over each (duration);
// others emit once.
bool ParticleAge(const ParticleEmitter& p, int i, int count, float life, float duration,
                 float* age) {
    const float t = p.elapsed;
    const float birthBase = count > 1 ? duration * i / count : 0.0f;
    *age = t - birthBase;
    if (p.loop && duration > 0.0f)
        *age = std::fmod(t + duration - birthBase, std::max(duration, life));
    return !(*age < 0.0f || *age > life);
}

// A spark flies out from the origin, slows, and drops a little as it fades;
// `f` is its age as a share of its life.
Particle Spark(const ParticleEmitter& p, const Burst& b, int i, float age, float f) {
    const float a = Rand01(b.seed, i * 5) * 6.2831853f;
    const float speed = b.spread * (0.35f + 0.65f * Rand01(b.seed, i * 5 + 1));
    const Vec3 dir = b.right * std::cos(a) + b.up * std::sin(a);
    Particle q;
    q.pos = b.origin + dir * speed * (1.0f - (1.0f - f) * (1.0f - f)) * 0.6f +
            b.down * (b.spread * 0.35f * f * f);
    const Color base = kAutumn[i % 5];
    const float fade = (1.0f - f) * std::min(1.0f, age * 8.0f);
    q.size = p.size * (1.2f - 0.6f * f);
    q.angle = 0.0f;
    q.color = {base.r * p.color.r, base.g * p.color.g, base.b * p.color.b, fade * p.color.a};
    return q;
}

// A flake of confetti (or a flower) starts above the origin and falls,
// swaying and turning.
Particle Flake(const ParticleEmitter& p, const Burst& b, int i, float f) {
    const Vec3 start = b.origin + b.right * (Rand01(b.seed, i * 5 + 2) - 0.5f) * b.spread * 2.0f +
                       b.up * b.spread * (0.6f + 0.4f * Rand01(b.seed, i * 5 + 3));
    Particle q;
    q.pos = start + b.down * b.spread * 1.8f * f + b.right * std::sin(f * 9.0f + i) * p.size;
    const Color base = kConfetti[i % 6];
    q.size = p.size * 0.8f;
    q.angle = f * 12.0f + i;
    q.color = {base.r, base.g, base.b, std::min(1.0f, (1.0f - f) * 3.0f) * p.color.a};
    return q;
}

// The particle's quad, facing the camera along its picture axes.
Mat4 BillboardModel(const Particle& q, const Vec3& right, const Vec3& up) {
    const float ca = std::cos(q.angle), sa = std::sin(q.angle);
    const Vec3 r = (right * ca + up * sa) * q.size, u = (up * ca - right * sa) * q.size;
    Mat4 model(1.0f);
    model[0] = Vec4(r, 0);
    model[1] = Vec4(u, 0);
    model[2] = Vec4(glm::cross(r, u), 0);
    model[3] = Vec4(q.pos, 1);
    return model;
}

}  // namespace

void Renderer::AddParticles(const SceneObject& o, const Mat4& world, const Mat4& vp,
                            const SceneObject& camera, float depth) {
    const ParticleEmitter& p = *o.particles();
    if (p.effect == "ring") {
        AddRing(p, world, vp, depth);
        return;
    }
    const Quat camRot = camera.Rotation();
    Burst b;
    b.right = camRot * Vec3(1, 0, 0);
    b.up = camRot * Vec3(0, 1, 0);
    b.down = -b.up;
    b.origin = Vec3(world[3]);
    b.spread = p.size * 14.0f;
    b.seed = SeedOf(o.name());
    const int count = std::clamp(p.count, 1, 400);
    const float life = std::max(0.05f, p.lifetime);
    const float duration = std::max(0.0f, p.duration);
    const bool sparks = IsSparks(p.effect);
    const TexRegion tex = pictures_.Get(sparks                  ? kFxSpark
                                        : p.effect == "flowers" ? kFxFlower
                                                                : kFxConfetti);
    for (int i = 0; i < count; ++i) {
        float age = 0.0f;
        if (!ParticleAge(p, i, count, life, duration, &age)) continue;
        const float f = age / life;
        const Particle q = sparks ? Spark(p, b, i, age, f) : Flake(p, b, i, f);
        AddEffectQuad(BillboardModel(q, b.right, b.up), tex, q.color,
                      sparks ? BlendMode::Additive : BlendMode::Alpha, true, vp, depth);
    }
}

void Renderer::AddRing(const ParticleEmitter& p, const Mat4& world, const Mat4& vp, float depth) {
    // A gold ring widening over the emitter's plane, with a soft flash.
    const Mat3 basis(world);
    const Vec3 origin(world[3]);
    const float t = p.elapsed;
    const float life = std::max(0.05f, p.lifetime);
    for (int k = 0; k < 2; ++k) {
        const float age = t - k * 0.12f;
        if (age < 0.0f || age > life) continue;
        const float f = age / life;
        const float size = p.size * (0.35f + 0.9f * f) * (k ? 0.8f : 1.0f);
        Mat4 model(1.0f);
        model[0] = Vec4(glm::normalize(basis[0]) * size, 0);
        model[1] = Vec4(glm::normalize(basis[1]) * size, 0);
        model[2] = Vec4(glm::normalize(basis[2]), 0);
        model[3] = Vec4(origin, 1);
        const Color c{1.0f, 0.86f, 0.4f, (1.0f - f) * (1.0f - f) * p.color.a};
        AddEffectQuad(model, pictures_.Get(kFxRing), c, BlendMode::Additive, false, vp, depth);
    }
}

void Renderer::AddEffectQuad(const Mat4& model, const TexRegion& tex, const Color& color,
                             BlendMode blend, bool depthTest, const Mat4& vp, float depth) {
    WorldItem item;
    item.cmd = Command(gl_.meshes().quad, tex, vp * model, color, blend);
    item.cmd.depthTest = depthTest ? 1 : 0;
    item.depth = depth;
    item.sequence = sequence_++;
    item.layer = 10;  // effects over the scene's own pictures
    transparent_.push_back(item);
}

void Renderer::AddLine(const SceneObject& o, const Mat4& world, const Mat4& vp,
                       const SceneObject& camera) {
    const LineRenderer& l = *o.line();
    const Vec3 view = camera.Rotation() * Vec3(0, 0, 1);
    const size_t n = l.points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 a = l.points[i], b = l.points[i + 1];
        if (!l.worldSpace) {
            a = Vec3(world * Vec4(a, 1.0f));
            b = Vec3(world * Vec4(b, 1.0f));
        }
        const Vec3 seg = b - a;
        const float len = glm::length(seg);
        if (len < 1e-4f) continue;
        Vec3 side = glm::cross(seg / len, view);
        if (glm::length(side) < 1e-4f) continue;
        side = glm::normalize(side);
        const float f0 = static_cast<float>(i) / (n - 1), f1 = static_cast<float>(i + 1) / (n - 1);
        const float w = (l.startWidth + (l.endWidth - l.startWidth) * (f0 + f1) * 0.5f);
        Mat4 model(1.0f);
        model[0] = Vec4(seg, 0);
        model[1] = Vec4(side * w, 0);
        model[2] = Vec4(glm::cross(seg, side), 0);
        model[3] = Vec4((a + b) * 0.5f, 1);
        WorldItem item;
        item.cmd = Command(gl_.meshes().quad, TexRegion{}, vp * model, l.color, BlendMode::Alpha);
        item.cmd.depthTest = 1;
        item.sequence = sequence_++;
        item.layer = 5;
        transparent_.push_back(item);
    }
}

}  // namespace platform::sdl
