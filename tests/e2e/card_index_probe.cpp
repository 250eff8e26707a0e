/*
 * Measures, in a captured frame, whether the corner index of each unobstructed face-up card was
 * really drawn. The probe walks the scene's active objects, projects each card's index box to the
 * screen, confirms by ray that the card is hit first at the box's corners, and then counts colours
 * inside the box. Shows judges those counts and Describe reports them. The box comes from the
 * scene and the colours from the shot, so both must be of the same moment and camera.
 */
#include "card_index_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace e2e {

using platform::Engine;
using platform::Mat4;
using platform::MeshKind;
using platform::MeshRenderer;
using platform::RaycastHit;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
using platform::sdl::RoundedBoxShape;
using platform::sdl::Shot;

bool CardIndexProbe::Shows() const {
    // A box clamped to nothing at the frame's edge has zero pixels and fails here.
    if (pixels < 30 || white < pixels * 0.25) return false;
    // The index is printed in one ink, red or black.
    const int ink = std::max(red, dark), other = std::min(red, dark);
    // With 1000 pixels, 60 of red ink pass the 40 limit, but then dark must stay under 30.
    return ink > pixels * 0.04 && other < ink / 2;
}

std::string CardIndexProbe::Describe() const {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "card %s (%s) index box %d,%d-%d,%d: %d px, %d white, %d red, %d dark",
                  card ? card->name().c_str() : "?", face.c_str(), box[0], box[1], box[2], box[3],
                  pixels, white, red, dark);
    return buf;
}

std::vector<CardIndexProbe> ProbeVisibleCardIndices(const Engine& engine, const SceneObject& camera,
                                                    const Shot& shot, const RoundedBoxShape& card) {
    std::vector<CardIndexProbe> out;
    if (!shot.rgb || shot.width <= 0 || shot.height <= 0) return out;
    const Vec3 camPos = camera.Position();
    std::vector<const SceneObject*> stack(engine.roots().begin(), engine.roots().end());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole subtree of an inactive object.
        if (!o->activeSelf()) continue;
        for (const SceneObject* c : o->children()) stack.push_back(c);
        const MeshRenderer* r = o->renderer();
        if (!r || !r->enabled || r->mesh != MeshKind::RoundedBox || r->materials.size() < 3)
            continue;
        const std::string& face = r->materials[2].picture;
        if (face.empty()) continue;
        // The face is the local -z side; only a card that shows it nearly square on.
        const Vec3 n = o->Rotation() * Vec3(0, 0, -1);
        // A cosine of 0.95 allows a tilt of about 18 degrees; a face-down card gives a negative
        // value.
        if (glm::dot(n, glm::normalize(camPos - o->Position())) < 0.95f) continue;
        // The index: the picture's top-left, u 0.04..0.29, v 0.04..0.40 (left is
        // local +x, top is local -y, the face on local -z).
        const Mat4 world = o->WorldMatrix();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool seen = true;
        for (float u : {0.04f, 0.29f}) {
            for (float v : {0.04f, 0.40f}) {
                // For u 0.04 and 0.29 this gives x at 0.92 and 0.42 of the half width.
                const Vec3 point(world * Vec4(card.halfWidth * (1.0f - 2.0f * u),
                                              card.halfHeight * (2.0f * v - 1.0f),
                                              -card.halfThickness, 1.0f));
                const Vec3 s = engine.WorldToScreenPoint(camera, point);
                x0 = std::min(x0, s.x);
                x1 = std::max(x1, s.x);
                // Screen y grows upward but shot rows count from the top, hence the flip; the ray
                // below needs the unflipped y.
                y0 = std::min(y0, shot.height - s.y);
                y1 = std::max(y1, shot.height - s.y);
                RaycastHit hit;
                seen =
                    seen &&
                    engine.Raycast(engine.ScreenPointToRay(camera, Vec2(s.x, s.y)), 1e6f, &hit) &&
                    hit.object == o;
            }
        }
        if (!seen) continue;
        CardIndexProbe p;
        p.card = o;
        p.face = face;
        // The right and bottom edges are exclusive, so clamping to the full width and height keeps
        // every read inside the shot.
        p.box[0] = std::clamp(static_cast<int>(std::lround(x0)), 0, shot.width);
        p.box[1] = std::clamp(static_cast<int>(std::lround(y0)), 0, shot.height);
        p.box[2] = std::clamp(static_cast<int>(std::lround(x1)), 0, shot.width);
        p.box[3] = std::clamp(static_cast<int>(std::lround(y1)), 0, shot.height);
        for (int y = p.box[1]; y < p.box[3]; ++y) {
            for (int x = p.box[0]; x < p.box[2]; ++x) {
                const uint8_t* c = shot.At(x, y);
                ++p.pixels;
                // The three colour ranges don't overlap; a blended edge pixel may match none and
                // counts only in the total.
                if (c[0] > 200 && c[1] > 200 && c[2] > 180) ++p.white;
                if (c[0] > 140 && c[1] < 100 && c[2] < 110) ++p.red;
                if (std::max({c[0], c[1], c[2]}) < 90) ++p.dark;
            }
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace e2e
