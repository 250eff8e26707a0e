/*
 * Keeps the scene tree and each object's transform, which is stored relative to the parent. World
 * values are worked out on each call by walking up the parents, so moving a parent needs no update
 * of its children. World setters convert to local values and go through the local setters, which
 * drop an unchanged value and otherwise tell the engine through Touch.
 */
#include "platform/scene_object.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/engine.h"

namespace platform {

// Not for use in a component's constructor: AttachComponent sets object_ only after the component
// is built.
Engine& Component::engine() const {
    return object_->engine();
}

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::Touch() const {
    engine_.MarkChanged();
}

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
}

void SceneObject::SetParent(SceneObject* parent) {
    LS_ASSERT(!parent || &parent->engine_ == &engine_, "a parent of another engine");
    if (parent == parent_) return;
    if (destroyed_ || (parent && parent->destroyed_)) {
        // A child under a destroyed parent would outlive it and keep its memory.
        engine_.LogLine(
            "Engine: SetParent refused: " + name_ +
            (destroyed_ ? " is destroyed" : " onto the destroyed object " + parent->name_));
        return;
    }
    // Meeting this object on the way up means the new parent lies below it: with B under A,
    // A.SetParent(B) visits B, then A, and is refused.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            engine_.LogLine("Engine: SetParent refused: " + name_ +
                            " under itself would make a cycle");
            return;
        }
    }
    // Runs while parent_ still names the old parent. The object then joins either the new parent's
    // children or the engine's roots, at the end of the list.
    engine_.DetachFromParent(this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        engine_.roots_.push_back(this);
    }
    Touch();
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (SceneObject* c : cur->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        // The first child of a matching name is taken for good: with two children "A", only the
        // second holding "B", the path "A/B" finds nothing.
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_ || o->destroyed_) return false;
    }
    return true;
}

// Sets this object's own flag only; descendants follow because ActiveInHierarchy asks every
// ancestor.
void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_.MarkShownChanged();
}

// Setting the value an object already has changes nothing on screen: a
// component that pins an object in place every frame (a landed text) leaves
// the window asleep.
void SceneObject::SetLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Touch();
}

void SceneObject::SetLocalRotation(const Quat& q) {
    // Normalised before the comparison, since the stored rotation is a normalised one too.
    const Quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    Touch();
}

void SceneObject::SetLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
}

Mat4 SceneObject::WorldMatrix() const {
    // Applied right to left: scale, rotation, then translation. Unrotated, x = 1 with scale 2 and
    // position 5 lands at 7.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 SceneObject::Position() const {
    return parent_ ? Vec3(parent_->WorldMatrix() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

// Leaves scale out, so this can differ from the axes of WorldMatrix under an unevenly scaled
// parent.
Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Needs ancestors without a zero scale, as their matrix must have an inverse. Under an unrotated
// root parent at x = 10 with scale 2, world x = 14 is stored as 2.
void SceneObject::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(world, 1.0f))
                             : world);
}

void SceneObject::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void SceneObject::Rotate(const Vec3& axis, float degrees) {
    SetLocalRotation(TurnAboutOwnAxis(localRotation_, axis, degrees));
}

// The platform:: prefix is needed: this method's own name hides the free function.
void SceneObject::MoveTowards(const Vec3& target, float maxDistance) {
    SetPosition(platform::MoveTowards(Position(), target, maxDistance));
}

// Adding a part twice returns the existing one with its values kept. Only the adder calls Touch;
// later writes through the pointer or reference do not.
#define LS_PART(Type, member, getter, adder)            \
    Type* SceneObject::getter() {                       \
        return member.get();                            \
    }                                                   \
    Type& SceneObject::adder() {                        \
        if (!member) member = std::make_unique<Type>(); \
        Touch();                                        \
        return *member;                                 \
    }

LS_PART(TextLabel, text_, text, AddText)
LS_PART(BoxCollider, collider_, collider, AddCollider)
LS_PART(Camera, camera_, camera, AddCamera)
LS_PART(ParticleEmitter, particles_, particles, AddParticles)
LS_PART(LineRenderer, line_, line, AddLine)
LS_PART(UiRect, uiRect_, uiRect, AddUiRect)
LS_PART(UiImage, uiImage_, uiImage, AddUiImage)
LS_PART(UiButton, uiButton_, uiButton, AddUiButton)
LS_PART(UiCanvas, uiCanvas_, uiCanvas, AddUiCanvas)
#undef LS_PART

MeshRenderer* SceneObject::renderer() {
    return renderer_.get();
}

// Unlike the other adders this changes an existing part: the mesh kind is replaced, the materials
// and sorting stay.
MeshRenderer& SceneObject::AddRenderer(MeshKind mesh) {
    if (!renderer_) renderer_ = std::make_unique<MeshRenderer>();
    renderer_->mesh = mesh;
    Touch();
    return *renderer_;
}

void SceneObject::AttachComponent(Component* c) {
    // Set first, because engine() reads through object_ and the component may use it as soon as it
    // is awoken. AddComponent has already stored the component in components_, which owns it.
    c->object_ = this;
    engine_.RegisterComponent(c);
    engine_.AwakeComponent(c);
}

}  // namespace platform
