/*
 * Folds the drawn state of a frame into one 64-bit number to compare with another frame's. A
 * Hasher takes in the size, extra and ads, walks the object tree depth first and then the GUI
 * record, mixing each value into one running state, so order counts as much as content. The hasher
 * is then copied, and the two copies end with different engine revisions. A drawn field that is
 * neither mixed in here nor covered by a revision could change without a new signature.
 */
#include "platform/sdl/draw_signature.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace platform::sdl {
namespace {

// Mixes words, not bytes: the walk runs on every idle tick.
class Hasher {
  public:
    void Word(uint64_t v) {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xFF51AFD7ED558CCDull;
    }
    // Takes the bit pattern, so even a change from 0.0 to -0.0 counts.
    void Float(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        Word(u);
    }
    // Reads n floats in a row; callers pass the address of a struct's first member and rely on the
    // others lying directly after it.
    void Vec(const float* v, int n) {
        for (int i = 0; i < n; ++i) Float(v[i]);
    }
    // The length goes first because the tail is padded with zeros: without it, strings differing
    // only in trailing zero bytes would hash alike. Eleven characters give the word 11, one full
    // word and a three-byte tail; an empty string gives two zero words.
    void Text(const std::string& s) {
        Word(s.size());
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, sizeof w);
            Word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, s.data() + i, s.size() - i);
        Word(tail);
    }
    template <typename E>
    void Enum(E e) {
        Word(static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(e)));
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

void HashMaterial(Hasher& h, const Material& m) {
    h.Text(m.picture);
    h.Vec(&m.color.x, 4);
    h.Enum(m.blend);
}

void HashObject(Hasher& h, const SceneObject& o) {
    // Hidden objects draw nothing, and showing one bumps the revision. Each
    // leaves its mark, so that which of two like objects shows tells.
    if (!o.activeSelf()) {
        h.Word(0x4869646465ull);
        return;
    }
    if (const MeshRenderer* r = o.renderer()) {
        // The numbers 1 to 9 mark which part follows, so that equal values in parts of different
        // kinds do not hash alike.
        h.Word(1);
        h.Enum(r->mesh);
        // The order goes through uint32_t so that a negative one does not spread its sign over the
        // layer: layer 2 with order -1 gives 0x2FFFFFFFF.
        h.Word(static_cast<uint64_t>(r->sortingLayer) << 32 ^
               static_cast<uint32_t>(r->sortingOrder));
        h.Word(r->enabled);
        for (const Material& m : r->materials) HashMaterial(h, m);
    }
    if (const TextLabel* t = o.text()) {
        h.Word(2);
        h.Text(t->text);
        h.Word(static_cast<uint64_t>(t->fontSize) << 8 ^ static_cast<uint64_t>(t->bold) << 4 ^
               static_cast<uint64_t>(t->align));
        h.Float(t->characterSize);
        h.Vec(&t->color.x, 4);
    }
    if (const Camera* c = o.camera()) {
        h.Word(3);
        h.Word(static_cast<uint64_t>(c->depth) << 3 ^ c->orthographic << 2 ^ c->clearColor << 1 ^
               c->enabled);
        const float v[] = {c->fieldOfView, c->orthographicSize, c->nearClip, c->farClip,
                           c->rect.x,      c->rect.y,           c->rect.w,   c->rect.h};
        h.Vec(v, 8);
        h.Vec(&c->background.x, 4);
    }
    if (const ParticleEmitter* p = o.particles()) {
        h.Word(4);
        h.Text(p->effect);
        // The count sits above two flag bits: 5 particles, looping and playing, give 20 + 2 + 1 =
        // 23.
        h.Word(static_cast<uint64_t>(p->count) << 2 ^ p->loop << 1 ^ p->playing);
        const float v[] = {p->duration, p->lifetime, p->size, p->elapsed};
        h.Vec(v, 4);
        h.Vec(&p->color.x, 4);
        h.Word(static_cast<uint64_t>(p->sortingLayer) << 32 ^
               static_cast<uint32_t>(p->sortingOrder));
    }
    if (const LineRenderer* l = o.line()) {
        h.Word(5);
        h.Word(l->points.size() << 2 ^ l->worldSpace << 1 ^ l->enabled);
        for (const Vec3& p : l->points) h.Vec(&p.x, 3);
        h.Float(l->startWidth);
        h.Float(l->endWidth);
        h.Vec(&l->color.x, 4);
    }
    if (const UiRect* u = o.uiRect()) {
        h.Word(6);
        const float v[] = {u->anchorMin.x, u->anchorMin.y, u->anchorMax.x, u->anchorMax.y,
                           u->pivot.x,     u->pivot.y,     u->position.x,  u->position.y,
                           u->size.x,      u->size.y};
        h.Vec(v, 10);
    }
    if (const UiImage* i = o.uiImage()) {
        h.Word(7);
        h.Text(i->picture);
        h.Vec(&i->color.x, 4);
    }
    // The shift binds before the xor: 8 at rest, 264 when pressed.
    if (const UiButton* b = o.uiButton()) h.Word(8 ^ static_cast<uint64_t>(b->pressed) << 8);
    if (const UiCanvas* c = o.uiCanvas()) {
        h.Word(9);
        h.Vec(&c->referenceSize.x, 2);
        h.Word(static_cast<uint32_t>(c->sortingOrder));
    }
    for (const SceneObject* child : o.children()) HashObject(h, *child);
}

}  // namespace

uint64_t DrawSignature(Engine& engine, const Ads* ads, int width, int height, uint64_t extra,
                       uint64_t* scene) {
    Hasher h;
    h.Word(static_cast<uint64_t>(width) << 32 ^ static_cast<uint32_t>(height));
    h.Word(extra);
    if (ads) h.Word(static_cast<uint64_t>(ads->BannerVisible()) << 1 ^ ads->InterstitialShowing());
    for (const SceneObject* root : engine.roots()) HashObject(h, *root);
    for (const GuiDraw& d : engine.gui().draws()) {
        h.Enum(d.kind);
        const float r[] = {d.rect.x, d.rect.y, d.rect.width, d.rect.height};
        h.Vec(r, 4);
        h.Text(d.text);
        h.Vec(&d.style.textColor.x, 4);
        h.Word(static_cast<uint64_t>(d.style.fontSize) << 8 ^
               static_cast<uint64_t>(d.style.alignment) << 1 ^ d.pressed);
        h.Text(d.style.background);
    }
    // One walk serves both results: the copy ends with the full revision, while h goes on to its
    // own ending for `scene`.
    Hasher signature = h;
    signature.Word(engine.revision());
    if (scene) {
        h.Word(engine.revisionButShown());
        *scene = h.value();
    }
    return signature.value();
}

}  // namespace platform::sdl
