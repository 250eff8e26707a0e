// Cameras and the world: felt, rounded boxes with shadows, quads, 3D text.
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <type_traits>
#include <unordered_map>

#include "platform/sdl/text.h"

namespace platform::sdl {
namespace {

void CopyMat(float* dst, const Mat4& m) {
    std::memcpy(dst, glm::value_ptr(m), sizeof(float) * 16);
}

bool IsUnderCanvas(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (p->uiCanvas()) return true;
    }
    return false;
}

}  // namespace

uint32_t PackColor(const Color& c) {
    auto b = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

Renderer::Renderer(GlDevice& gl, PictureCache& pictures, Engine& engine, Ads* ads)
    : gl_(gl), pictures_(pictures), engine_(engine), ads_(ads) {}

namespace {

// FNV-1a over a command's bytes: commands hold no padding and no pointers.
// Draw commands are hashed as bytes: a padding byte would make equal
// commands hash apart. Every field is four bytes wide.
static_assert(std::is_trivially_copyable_v<DrawCommand> &&
                  sizeof(DrawCommand) == 51 * sizeof(int32_t),
              "DrawCommand has no padding");
static_assert(sizeof(Mat4) == 16 * sizeof(float), "a matrix is copied as 16 floats");

// A projected coordinate in pixels, bounded before it becomes an int: a point
// just in front of the eye projects anywhere (NaN counts as 0).
float PixelRange(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -1e8f, 1e8f);
}
int PixelFloor(float v) {
    return static_cast<int>(std::floor(PixelRange(v)));
}
int PixelCeil(float v) {
    return static_cast<int>(std::ceil(PixelRange(v)));
}

uint64_t HashBytes(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

uint64_t Renderer::Hash() const {
    uint64_t h = structure_;
    for (uint64_t c : hashes_) h = HashBytes(&c, sizeof c, h);
    return h;
}

void Renderer::ComputeBoxes() {
    boxes_.assign(commands_.size(), PixelBox{});
    hashes_.assign(commands_.size(), 0);
    structure_ = HashBytes(&width_, sizeof width_, HashBytes(&height_, sizeof height_));
    const Meshes& m = gl_.meshes();
    int vp[4] = {0, 0, width_, height_};
    const PixelBox screen{0, 0, width_, height_};
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        hashes_[i] = HashBytes(&c, sizeof c);
        if (c.kind != DrawCommand::Draw) {
            structure_ = HashBytes(&c, sizeof c, structure_);
            if (c.kind == DrawCommand::Viewport) std::memcpy(vp, c.rect, sizeof vp);
            boxes_[i] = screen;
            continue;
        }
        // The mesh's bounds through its matrix; behind the eye means anywhere.
        const SubMesh* mesh = &m.quad;
        for (const SubMesh* s : {&m.roundedEdge, &m.roundedBack, &m.roundedFace, &m.quad, &m.box,
                                 &m.felt, &m.shadowFrame}) {
            if (s->first == c.first) mesh = s;
        }
        Mat4 mvp;
        std::memcpy(glm::value_ptr(mvp), c.mvp, sizeof c.mvp);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool behind = false;
        for (int k = 0; k < 8; ++k) {
            const Vec4 p =
                mvp * Vec4(k & 1 ? mesh->hi.x : mesh->lo.x, k & 2 ? mesh->hi.y : mesh->lo.y,
                           k & 4 ? mesh->hi.z : mesh->lo.z, 1.0f);
            if (p.w <= 1e-4f) {
                behind = true;
                break;
            }
            const float nx = p.x / p.w, ny = p.y / p.w;
            x0 = std::min(x0, nx);
            x1 = std::max(x1, nx);
            y0 = std::min(y0, ny);
            y1 = std::max(y1, ny);
        }
        PixelBox b = screen;
        if (!behind) {
            // Two pixels more on each side for filtering and antialiased edges.
            b.x0 = PixelFloor(vp[0] + (x0 + 1.0f) * 0.5f * vp[2]) - 2;
            b.x1 = PixelCeil(vp[0] + (x1 + 1.0f) * 0.5f * vp[2]) + 2;
            b.y0 = PixelFloor(vp[1] + (y0 + 1.0f) * 0.5f * vp[3]) - 2;
            b.y1 = PixelCeil(vp[1] + (y1 + 1.0f) * 0.5f * vp[3]) + 2;
            b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_),
                 std::min(b.y1, height_)};
        }
        boxes_[i] = b;
    }
}

void Renderer::Draw(const std::vector<PixelBox>& clips) {
    if (!prepared_ && drawn_++ > 0) {
        // Boxes in one plane get depth offsets only once some lie side by
        // side; each new offset is a new state to a driver. Not in the first
        // frame, which is waited for.
        std::vector<DrawCommand> draws;
        for (int step = 1; step <= kMaxCoplanarSteps; ++step) {
            DrawCommand c = Command(gl_.meshes().quad, TexRegion{}, Mat4(1.0f), {1, 1, 1, 1},
                                    BlendMode::Opaque);
            c.lit = 1.0f;
            c.depthTest = c.depthWrite = 1;
            c.depthOffset = step * kCoplanarStep;
            draws.push_back(c);
        }
        gl_.Prepare(draws);
        prepared_ = true;
    }
    gl_.Run(commands_, boxes_, clips);
}

namespace {

PixelBox Unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long long SharedArea(const PixelBox& a, const PixelBox& b) {
    return PixelBox{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                    std::min(a.y1, b.y1)}
        .area();
}

// What of `b` lies outside `a`: up to four boxes, the bands above and below
// `a` and the parts beside it.
void CutAway(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>* out) {
    const int y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
    const PixelBox parts[4] = {{b.x0, b.y0, b.x1, y0},
                               {b.x0, y1, b.x1, b.y1},
                               {b.x0, y0, std::min(b.x1, a.x0), y1},
                               {std::max(b.x0, a.x1), y0, b.x1, y1}};
    for (const PixelBox& p : parts) {
        if (!p.empty()) out->push_back(p);
    }
}

}  // namespace

void MergeBoxes(std::vector<PixelBox>* boxes, size_t most) {
    std::vector<PixelBox>& d = *boxes;
    d.erase(std::remove_if(d.begin(), d.end(), [](const PixelBox& b) { return b.empty(); }),
            d.end());
    // Two boxes that overlap or touch (within two pixels) become one when the
    // box around both adds no more pixels than another pass over the commands
    // costs; else the second loses what the first covers. Either way a frame
    // draws each pixel once, and a tall box crossing a wide one does not
    // redraw the whole rectangle around the two.
    constexpr long long kPassPixels = 4096;
    // Cuts and joins could in principle take turns for long; past a bound
    // boxes are only joined, which ends since each join leaves one fewer.
    size_t steps = 64 * (d.size() + 1);
    for (bool changed = true; changed;) {
        changed = false;
        const bool joinOnly = steps == 0;
        if (steps > 0) --steps;
        for (size_t a = 0; a < d.size() && !changed; ++a) {
            for (size_t b = a + 1; b < d.size() && !changed; ++b) {
                const PixelBox grown{d[a].x0 - 2, d[a].y0 - 2, d[a].x1 + 2, d[a].y1 + 2};
                if (!grown.Overlaps(d[b])) continue;
                const PixelBox both = Unite(d[a], d[b]);
                const long long shared = SharedArea(d[a], d[b]);
                if (joinOnly || both.area() - (d[a].area() + d[b].area() - shared) <= kPassPixels) {
                    d[a] = both;
                    d.erase(d.begin() + static_cast<std::ptrdiff_t>(b));
                    changed = true;
                } else if (shared > 0) {
                    std::vector<PixelBox> rest;
                    CutAway(d[a], d[b], &rest);
                    d.erase(d.begin() + static_cast<std::ptrdiff_t>(b));
                    d.insert(d.end(), rest.begin(), rest.end());
                    changed = true;
                }
            }
        }
    }
    // Too many: join the pair whose union adds the fewest pixels, so that
    // many things flying apart never make one box over the whole screen; the
    // union takes in whatever it then overlaps.
    while (d.size() > most) {
        size_t bestA = 0, bestB = 1;
        long long best = -1;
        for (size_t a = 0; a < d.size(); ++a) {
            for (size_t b = a + 1; b < d.size(); ++b) {
                const long long extra = Unite(d[a], d[b]).area() - d[a].area() - d[b].area();
                if (best < 0 || extra < best) {
                    best = extra;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        d[bestA] = Unite(d[bestA], d[bestB]);
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(bestB));
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < d.size(); ++k) {
                if (k == bestA || !d[bestA].Overlaps(d[k])) continue;
                d[bestA] = Unite(d[bestA], d[k]);
                d.erase(d.begin() + static_cast<std::ptrdiff_t>(k));
                if (k < bestA) --bestA;
                grew = true;
                break;
            }
        }
    }
}

bool Renderer::DirtyBoxes(std::vector<PixelBox>* clips) const {
    clips->clear();
    if (structure_ != drawnStructure_) return false;
    // Draws of this frame not in the last, and of the last not in this one.
    std::unordered_map<uint64_t, int> last;
    for (uint64_t h : drawnHashes_) ++last[h];
    std::vector<PixelBox> dirty;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].kind != DrawCommand::Draw) continue;
        auto it = last.find(hashes_[i]);
        if (it != last.end() && it->second > 0) {
            --it->second;
        } else {
            dirty.push_back(boxes_[i]);
        }
    }
    std::unordered_map<uint64_t, int> now;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].kind == DrawCommand::Draw) ++now[hashes_[i]];
    }
    for (size_t i = 0; i < drawnHashes_.size(); ++i) {
        auto it = now.find(drawnHashes_[i]);
        if (it != now.end() && it->second > 0) {
            --it->second;
        } else {
            dirty.push_back(drawnBoxes_[i]);
        }
    }
    dirty.erase(
        std::remove_if(dirty.begin(), dirty.end(), [](const PixelBox& b) { return b.empty(); }),
        dirty.end());
    MergeBoxes(&dirty, kMaxClips);
    long long area = 0;
    for (const PixelBox& b : dirty) area += b.area();
    if (area > static_cast<long long>(width_) * height_ * 6 / 10) return false;
    *clips = dirty;
    return true;
}

void Renderer::CommitDrawn() {
    drawnStructure_ = structure_;
    drawnHashes_.clear();
    drawnBoxes_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].kind != DrawCommand::Draw) continue;
        drawnHashes_.push_back(hashes_[i]);
        drawnBoxes_.push_back(boxes_[i]);
    }
}

DrawCommand Renderer::Command(const SubMesh& mesh, const TexRegion& tex, const Mat4& mvp,
                              const Color& color, BlendMode blend) const {
    DrawCommand c;
    c.kind = DrawCommand::Draw;
    c.first = mesh.first;
    c.count = mesh.count;
    c.texture = tex.texture;
    std::memcpy(c.uv, tex.uv, sizeof c.uv);
    c.color[0] = color.r;
    c.color[1] = color.g;
    c.color[2] = color.b;
    c.color[3] = color.a;
    c.blend = static_cast<int32_t>(blend);
    if (tex.width < 0) {
        // Not painted yet: nothing shows, and the next frame differs.
        c.color[3] = 0.0f;
        c.count = 0;
    }
    CopyMat(c.mvp, mvp);
    return c;
}

void Renderer::Build(int width, int height) {
    width_ = width;
    height_ = height;
    commands_.clear();
    // Cameras in increasing depth; a frame without any camera still clears.
    std::vector<const SceneObject*> cameras;
    std::vector<const SceneObject*> stack(engine_.roots().rbegin(), engine_.roots().rend());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (o->camera() && o->camera()->enabled) cameras.push_back(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(*it);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const SceneObject* a, const SceneObject* b) {
                         return a->camera()->depth < b->camera()->depth;
                     });
    DrawCommand vp;
    vp.kind = DrawCommand::Viewport;
    vp.rect[2] = width;
    vp.rect[3] = height;
    commands_.push_back(vp);
    if (cameras.empty() || engine_.CameraPixelRect(*cameras.front()).z < width) {
        DrawCommand clear;
        clear.kind = DrawCommand::Clear;
        clear.clearColor = 1;
        commands_.push_back(clear);
    }
    lastBoxWorlds_.swap(boxWorlds_);
    boxWorlds_.clear();
    boxesInFlight_ = false;
    for (const SceneObject* cam : cameras) BuildCamera(*cam);
    BuildUi();
    ComputeBoxes();
}

void Renderer::BuildCamera(const SceneObject& camera) {
    const Camera& cam = *camera.camera();
    const Vec4 r = engine_.CameraPixelRect(camera);
    const int rx = static_cast<int>(std::lround(r.x)), ry = static_cast<int>(std::lround(r.y));
    const int rw = static_cast<int>(std::lround(r.z)), rh = static_cast<int>(std::lround(r.w));
    if (rw <= 0 || rh <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Viewport;
    c.rect[0] = rx;
    c.rect[1] = ry;
    c.rect[2] = rw;
    c.rect[3] = rh;
    commands_.push_back(c);
    c.kind = DrawCommand::Scissor;
    commands_.push_back(c);
    DrawCommand clear;
    clear.kind = DrawCommand::Clear;
    clear.clearColor = cam.clearColor ? 1 : 0;
    clear.clear[0] = cam.background.r;
    clear.clear[1] = cam.background.g;
    clear.clear[2] = cam.background.b;
    clear.clear[3] = 1.0f;
    DrawCommand felt;
    bool feltLast = false;
    if (cam.clearColor) {
        // The felt: the background colour woven into a tiled cloth, darker at the rim.
        const TexRegion tile = pictures_.Felt();
        const Color tint{cam.background.r / 0.92f, cam.background.g / 0.92f,
                         cam.background.b / 0.92f, 1.0f};
        felt = Command(gl_.meshes().felt, tile, Mat4(1.0f), tint, BlendMode::Alpha);
        // Once the first frame is shown, the felt, which is opaque, is laid
        // after the opaque boxes at the far plane: the depth test leaves out
        // what they cover, and it fills every pixel they leave, so the clear
        // need not paint the colour. The first frame keeps the felt first,
        // blended, in the UI's shader variant: a software driver compiles
        // one variant less before the first picture.
        feltLast = prepared_ && felt.count > 0;
        if (feltLast) {
            Mat4 far(1.0f);
            far[2][2] = 0.0f;  // z = w: depth 1, the cleared depth
            far[3][2] = 1.0f;
            CopyMat(felt.mvp, far);
            felt.blend = static_cast<int32_t>(BlendMode::Opaque);
            felt.depthTest = 1;  // the depth it would write is the cleared one
            clear.clearColor = 0;
        }
    }
    commands_.push_back(clear);
    if (cam.clearColor && !feltLast) commands_.push_back(felt);

    const Mat4 vpm = engine_.ProjectionMatrix(camera) * engine_.ViewMatrix(camera);
    const Vec3 camPos = camera.Position();
    camPos_ = camPos;
    const Vec3 camFwd = glm::normalize(camera.Rotation() * Vec3(0, 0, 1));
    opaque_.clear();
    transparent_.clear();
    views_.clear();
    vp_ = vpm;
    sequence_ = 0;
    std::vector<const SceneObject*> stack(engine_.roots().rbegin(), engine_.roots().rend());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->uiCanvas()) continue;
        CollectObject(*o, vpm, camPos, camFwd, camera);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(*it);
    }
    // Half a pixel of the camera's rectangle, in clip units.
    HideCoveredQuads(1.0f / static_cast<float>(rw), 1.0f / static_cast<float>(rh));
    EmitWorldItems(feltLast ? &felt : nullptr);
    DrawCommand end;
    end.kind = DrawCommand::Scissor;
    commands_.push_back(end);
}

void Renderer::EmitWorldItems(const DrawCommand* felt) {
    // Depths are compared in steps of a thousandth of a unit, so that boxes
    // lying in one plane keep the order they were made in from frame to frame;
    // their depth offsets follow that order, far to near.
    auto depthKey = [](float d) { return std::lround(static_cast<double>(d) * 1000.0); };
    std::stable_sort(opaque_.begin(), opaque_.end(), [&](const WorldItem& a, const WorldItem& b) {
        return depthKey(a.depth) > depthKey(b.depth);
    });
    OffsetCoplanarBoxes();
    // Opaque near to far, so that what lies under a stack's upper boxes fails
    // the depth test before it is shaded; within one plane in the order above,
    // which settles ties. Then the contact shadows: each darkens only what
    // lies below its plane, which the depth buffer now holds whole.
    for (size_t end = opaque_.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && depthKey(opaque_[begin - 1].depth) == depthKey(opaque_[end - 1].depth))
            --begin;
        for (size_t i = begin; i < end; ++i) {
            WorldItem& it = opaque_[i];
            if (it.owner >= 0 && views_[it.owner].hidden) continue;
            it.cmd.depthOffset = it.owner >= 0 ? views_[it.owner].offset * kCoplanarStep : 0;
            commands_.push_back(it.cmd);
        }
        end = begin;
    }
    if (felt) commands_.push_back(*felt);
    for (const WorldItem& it : opaque_) {
        if (it.hasShadow && !(it.owner >= 0 && views_[it.owner].hidden))
            commands_.push_back(it.shadow);
    }
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const WorldItem& a, const WorldItem& b) {
                         if (a.layer != b.layer) return a.layer < b.layer;
                         if (a.order != b.order) return a.order < b.order;
                         return a.depth > b.depth;
                     });
    for (const WorldItem& it : transparent_) {
        if (it.owner >= 0 && views_[it.owner].hidden) continue;
        if (it.hasShadow) commands_.push_back(it.shadow);
        commands_.push_back(it.cmd);
    }
}

void Renderer::CollectObject(const SceneObject& o, const Mat4& vp, const Vec3& camPos,
                             const Vec3& camFwd, const SceneObject& camera) {
    const MeshRenderer* r = o.renderer();
    const bool hasMesh = r && r->enabled;
    const bool hasFx = o.particles() && o.particles()->playing;
    const bool hasLine = o.line() && o.line()->enabled && o.line()->points.size() >= 2;
    if (!hasMesh && !hasFx && !hasLine) return;
    if (IsUnderCanvas(o)) return;
    const Mat4 world = o.WorldMatrix();
    const float depth = glm::dot(Vec3(world[3]) - camPos, camFwd);
    if (hasMesh) {
        switch (r->mesh) {
            case MeshKind::RoundedBox:
                AddRoundedBox(o, *r, world, vp, depth);
                break;
            case MeshKind::Quad:
            case MeshKind::Box:
                AddQuad(o, *r, world, vp, depth);
                break;
            case MeshKind::Text3D:
                AddText3D(o, *r, world, vp, depth);
                break;
        }
    }
    if (hasFx) AddParticles(o, world, vp, camera, depth);
    if (hasLine) AddLine(o, world, vp, camera);
}

void Renderer::AddRoundedBox(const SceneObject& o, const MeshRenderer& r, const Mat4& world,
                             const Mat4& vp, float depth) {
    BoxPose pose;
    pose.world = world;
    pose.mvp = vp * world;
    pose.normal = glm::transpose(glm::inverse(Mat3(world)));
    // Only the side toward the camera is drawn: the other lies behind it.
    pose.backSeen = glm::dot(pose.normal * Vec3(0, 0, 1), camPos_ - Vec3(world[3])) > 0.0f;
    pose.flying = NoteBoxWorld(o, world);
    pose.depth = depth;
    pose.owner = static_cast<int>(views_.size());
    views_.push_back(ViewBox(r, pose));
    AddBoxParts(r, pose, vp);
}

bool Renderer::NoteBoxWorld(const SceneObject& o, const Mat4& world) {
    // A box that moved since the last build is in flight: its contact shadow,
    // the largest blended draw of a moving scene, waits until it lands.
    boxWorlds_[&o] = world;
    const auto last = lastBoxWorlds_.find(&o);
    const bool flying = last != lastBoxWorlds_.end() && last->second != world;
    boxesInFlight_ = boxesInFlight_ || flying;
    return flying;
}

Renderer::BoxView Renderer::ViewBox(const MeshRenderer& r, const BoxPose& pose) const {
    const RoundedBoxShape& shape = gl_.roundedBoxShape();
    BoxView view;
    view.depth = pose.depth;
    // The screen box of the side toward the camera, and whether it fills it.
    const float z = pose.backSeen ? shape.halfThickness : -shape.halfThickness;
    const float hw = shape.halfWidth, hh = shape.halfHeight;
    const Vec3 corners[4] = {{-hw, -hh, z}, {hw, -hh, z}, {hw, hh, z}, {-hw, hh, z}};
    Vec2 p[4];
    bool ok = true;
    for (int k = 0; k < 4; ++k) {
        const Vec4 c = pose.mvp * Vec4(corners[k], 1.0f);
        if (c.w <= 1e-4f) ok = false;
        p[k] = ok ? Vec2(c.x / c.w, c.y / c.w) : Vec2(0.0f);
    }
    if (ok) {
        view.box = {
            std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
            std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y})};
        float area = 0.0f;
        for (int k = 0; k < 4; ++k) area += p[k].x * p[(k + 1) % 4].y - p[(k + 1) % 4].x * p[k].y;
        const float boxArea = (view.box.z - view.box.x) * (view.box.w - view.box.y);
        view.square = boxArea > 0.0f && std::fabs(area) * 0.5f > boxArea * 0.985f;
    }
    view.opaque = true;
    for (int i = 0; i < 3 && i < static_cast<int>(r.materials.size()); ++i) {
        const Material& mat = r.materials[i];
        if (mat.blend != BlendMode::Opaque || mat.color.a < 0.999f) view.opaque = false;
    }
    return view;
}

namespace {

// The contact shadow lies flat under the box, a little toward the bottom
// right. `fullSize`: the box is at least as large as its shape.
Mat4 ContactShadowModel(const Mat4& world, const RoundedBoxShape& shape, bool* fullSize) {
    Vec3 ax = Vec3(world * Vec4(shape.halfWidth, 0, 0, 0));
    Vec3 ay = Vec3(world * Vec4(0, shape.halfHeight, 0, 0));
    ax.y = 0.0f;
    ay.y = 0.0f;
    *fullSize =
        glm::length(ax) >= shape.halfWidth - 0.1f && glm::length(ay) >= shape.halfHeight - 0.1f;
    const float spread = 2.0f * 1.2f;
    Mat4 model(1.0f);
    model[0] = Vec4(ax * spread, 0.0f);
    model[1] = Vec4(ay * spread, 0.0f);
    model[2] = Vec4(0, 1, 0, 0);
    // Its plane lies inside the box, below the top of any box of the same
    // layer and above the top of the box under it in a stack: drawn with the
    // depth test, it darkens only what lies lower, never a neighbour's face.
    model[3] = Vec4(Vec3(world[3]) + Vec3(1.6f, -0.1f, -2.6f), 1.0f);
    return model;
}

}  // namespace

void Renderer::AddBoxParts(const MeshRenderer& r, const BoxPose& pose, const Mat4& vp) {
    const Meshes& m = gl_.meshes();
    const SubMesh parts[3] = {m.roundedEdge, m.roundedBack, m.roundedFace};
    bool fullSize = false;
    const Mat4 shadowModel = ContactShadowModel(pose.world, gl_.roundedBoxShape(), &fullSize);
    const TexRegion shadowTex = pictures_.Get(pictures_.names().contactShadow);
    float alpha = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if ((i == 1 && !pose.backSeen) || (i == 2 && pose.backSeen)) continue;
        const Material mat = i < static_cast<int>(r.materials.size()) ? r.materials[i] : Material{};
        alpha = std::min(alpha, mat.color.a);
        const TexRegion tex = pictures_.Get(mat.picture);
        WorldItem item;
        item.cmd = Command(parts[i], tex, pose.mvp, mat.color,
                           mat.blend == BlendMode::Additive ? BlendMode::Additive : mat.blend);
        const bool blended = mat.blend != BlendMode::Opaque || mat.color.a < 0.999f;
        if (blended && item.cmd.blend == static_cast<int>(BlendMode::Opaque))
            item.cmd.blend = static_cast<int>(BlendMode::Alpha);
        item.cmd.lit = 1.0f;
        std::memcpy(item.cmd.normal, glm::value_ptr(pose.normal), sizeof item.cmd.normal);
        item.cmd.depthTest = 1;
        item.cmd.depthWrite = blended ? 0 : 1;
        item.depth = pose.depth;
        item.layer = r.sortingLayer;
        item.order = r.sortingOrder;
        item.sequence = sequence_++;
        item.rounded = true;
        item.owner = pose.owner;
        item.firstPart = i == 0;
        if (i == 0 && !pose.flying) {
            item.hasShadow = true;
            // The frame's hole allows for the offset of a box of at least full size.
            const bool covered = views_[pose.owner].opaque && fullSize;
            item.shadow = Command(covered ? m.shadowFrame : m.quad, shadowTex, vp * shadowModel,
                                  {0, 0, 0, 0.3f * alpha}, BlendMode::Alpha);
            item.shadow.depthTest = 1;
        }
        (blended ? transparent_ : opaque_).push_back(item);
    }
    if (alpha < 0.999f && !transparent_.empty()) transparent_.back().shadow.color[3] = 0.3f * alpha;
}

void Renderer::OffsetCoplanarBoxes() {
    // Boxes in one plane that overlap on screen would fight in the depth
    // buffer: each is pulled toward the camera one step more than the
    // overlapping ones drawn before it. The steps stay well under the gap
    // between two layers (about 18 steps of a 24-bit depth buffer), so a
    // box of a lower layer never comes in front of a higher one.
    std::vector<int> drawn;  // boxes of the current plane, in drawing order
    float plane = -1e30f;
    for (const WorldItem& it : opaque_) {
        if (!it.firstPart || it.owner < 0) continue;
        BoxView& view = views_[it.owner];
        if (view.hidden) continue;
        if (std::fabs(view.depth - plane) > 0.05f) {
            drawn.clear();
            plane = view.depth;
        }
        view.offset = 0;
        for (int o : drawn) {
            const BoxView& b = views_[o];
            if (b.box.x < view.box.z && view.box.x < b.box.z && b.box.y < view.box.w &&
                view.box.y < b.box.w) {
                view.offset = std::max(view.offset, std::min(b.offset + 1, kMaxCoplanarSteps));
            }
        }
        drawn.push_back(it.owner);
    }
}

void Renderer::HideCoveredQuads(float slackX, float slackY) {
    // A box is hidden when a nearer opaque box that is drawn, its visible
    // quad lying square to the screen, covers that quad's whole screen box
    // (the lower boxes of a stack). A box may peek out by less than half a
    // pixel: in a stack seen off the screen's centre each lower box reaches a
    // hair further toward the middle, and without the slack none of them
    // would ever be hidden. Only drawn boxes cover, so the slivers cannot add
    // up along a stack.
    std::vector<int> nearFirst(views_.size());
    for (size_t i = 0; i < views_.size(); ++i) nearFirst[i] = static_cast<int>(i);
    std::stable_sort(nearFirst.begin(), nearFirst.end(),
                     [&](int a, int b) { return views_[a].depth < views_[b].depth; });
    for (size_t ia = 0; ia < nearFirst.size(); ++ia) {
        BoxView& a = views_[nearFirst[ia]];
        for (size_t ib = 0; ib < ia; ++ib) {
            const BoxView& b = views_[nearFirst[ib]];
            if (b.hidden || !b.opaque || !b.square || b.depth >= a.depth - 0.01f) continue;
            if (b.box.x <= a.box.x + slackX && b.box.y <= a.box.y + slackY &&
                b.box.z >= a.box.z - slackX && b.box.w >= a.box.w - slackY) {
                a.hidden = true;
                break;
            }
        }
    }
}

void Renderer::AddQuad(const SceneObject& o, const MeshRenderer& r, const Mat4& world,
                       const Mat4& vp, float depth) {
    (void)o;
    const Material mat = r.materials.empty() ? Material{} : r.materials[0];
    if (mat.color.a <= 0.002f) return;
    const SubMesh mesh = r.mesh == MeshKind::Box ? gl_.meshes().box : gl_.meshes().quad;
    WorldItem item;
    // A picture may reach beyond its quad (a frame's glow).
    const TexRegion tex = pictures_.Get(mat.picture);
    const Mat4 model =
        tex.reach != 1.0f ? glm::scale(world, Vec3(tex.reach, tex.reach, 1.0f)) : world;
    item.cmd = Command(mesh, tex, vp * model, mat.color, mat.blend);
    const bool blended = mat.blend != BlendMode::Opaque || mat.color.a < 0.999f;
    if (blended && mat.blend == BlendMode::Opaque)
        item.cmd.blend = static_cast<int>(BlendMode::Alpha);
    item.cmd.depthTest = 1;
    item.cmd.depthWrite = blended ? 0 : 1;
    if (r.mesh == MeshKind::Box) {
        item.cmd.lit = 1.0f;
        const Mat3 normal = glm::transpose(glm::inverse(Mat3(world)));
        std::memcpy(item.cmd.normal, glm::value_ptr(normal), sizeof item.cmd.normal);
    }
    item.depth = depth;
    item.layer = r.sortingLayer;
    item.order = r.sortingOrder;
    item.sequence = sequence_++;
    (blended ? transparent_ : opaque_).push_back(item);
}

void Renderer::AddText3D(const SceneObject& o, const MeshRenderer& r, const Mat4& world,
                         const Mat4& vp, float depth) {
    const TextLabel* label = o.text();
    if (!label || label->text.empty()) return;
    const Material mat = r.materials.empty() ? Material{} : r.materials[0];
    const Color color = label->color * mat.color;
    if (color.a <= 0.002f) return;
    constexpr int kPixels = 72;
    TextKey key{label->text, static_cast<int>(label->bold ? FontKind::SansBold : FontKind::Sans),
                kPixels,
                PackColor({label->color.r * mat.color.r, label->color.g * mat.color.g,
                           label->color.b * mat.color.b, 1.0f}),
                1};
    const TexRegion tex = pictures_.Text(key);
    if (tex.width == 0) return;
    // One font-size unit is characterSize / 10 local units.
    const float em = label->fontSize * label->characterSize * 0.1f;
    const float h = em * tex.height / static_cast<float>(kPixels), w = h * tex.width / tex.height;
    float ox = 0.0f, oy = 0.0f;
    switch (label->align) {
        case TextAlign::UpperLeft:
            ox = w * 0.5f;
            oy = -h * 0.5f;
            break;
        case TextAlign::UpperCenter:
            oy = -h * 0.5f;
            break;
        case TextAlign::MiddleLeft:
            ox = w * 0.5f;
            break;
        case TextAlign::MiddleRight:
            ox = -w * 0.5f;
            break;
        case TextAlign::LowerCenter:
            oy = h * 0.5f;
            break;
        case TextAlign::MiddleCenter:
            break;
    }
    const Mat4 model = glm::scale(glm::translate(world, Vec3(ox, oy, 0.0f)), Vec3(w, h, 1.0f));
    WorldItem item;
    item.cmd = Command(gl_.meshes().quad, tex, vp * model, {1, 1, 1, color.a},
                       mat.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha);
    item.cmd.depthTest = 1;
    item.depth = depth;
    item.layer = r.sortingLayer;
    item.order = r.sortingOrder;
    item.sequence = sequence_++;
    transparent_.push_back(item);
}

}  // namespace platform::sdl
