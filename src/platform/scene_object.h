#pragma once
// A scene object: name, parent and ordered children, active flag, local
// transform and optional parts. Objects are made and destroyed through the
// Engine, which owns them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

namespace platform {

class Component;
class Engine;

class SceneObject {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);

    // --- hierarchy
    SceneObject* parent() const { return parent_; }
    // Re-parents keeping the local transform; nullptr makes it a root object.
    // Refused with a log line onto a destroyed object, for a destroyed object
    // and where it would make a cycle.
    void SetParent(SceneObject* parent);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // Finds a descendant by a path of child names, "A/B/C".
    SceneObject* FindChild(const std::string& path) const;

    // --- active
    bool activeSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- transform (local to the parent)
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEuler() const { return EulerFromQuat(localRotation_); }
    void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    // --- transform (world)
    Mat4 WorldMatrix() const;
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Euler() const { return EulerFromQuat(Rotation()); }
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEuler(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    // Turns about the object's own axis: R' = R * Raxis(degrees).
    void Rotate(const Vec3& axis, float degrees);
    // Moves in a straight line toward a world point by at most maxDistance.
    void MoveTowards(const Vec3& target, float maxDistance);

    // --- parts: plain data, null when the object has none.
    MeshRenderer* renderer();
    TextLabel* text();
    BoxCollider* collider();
    Camera* camera();
    ParticleEmitter* particles();
    LineRenderer* line();
    UiRect* uiRect();
    UiImage* uiImage();
    UiButton* uiButton();
    UiCanvas* uiCanvas();
    const MeshRenderer* renderer() const { return renderer_.get(); }
    const TextLabel* text() const { return text_.get(); }
    const BoxCollider* collider() const { return collider_.get(); }
    const Camera* camera() const { return camera_.get(); }
    const ParticleEmitter* particles() const { return particles_.get(); }
    const LineRenderer* line() const { return line_.get(); }
    const UiRect* uiRect() const { return uiRect_.get(); }
    const UiImage* uiImage() const { return uiImage_.get(); }
    const UiButton* uiButton() const { return uiButton_.get(); }
    const UiCanvas* uiCanvas() const { return uiCanvas_.get(); }
    MeshRenderer& AddRenderer(MeshKind mesh);
    TextLabel& AddText();
    BoxCollider& AddCollider();
    Camera& AddCamera();
    ParticleEmitter& AddParticles();
    LineRenderer& AddLine();
    UiRect& AddUiRect();
    UiImage& AddUiImage();
    UiButton& AddUiButton();
    UiCanvas& AddUiCanvas();

    // --- components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A destroyed object is out of the scene; its memory lasts until the scene
    // is left, so a pointer kept from an earlier frame of this scene can still
    // ask Alive(). Across scene loads only an ObjectRef is safe.
    bool destroyed() const { return destroyed_; }

  private:
    friend class Engine;
    friend class ObjectRef;
    void AttachComponent(Component* c);
    void Touch() const;

    Engine& engine_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    bool active_ = true;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
    uint32_t slot_ = 0;          // the engine's slot of this object, for ObjectRef
    float destroyTime_ = -1.0f;  // seconds until a delayed destroy, -1 = none
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::unique_ptr<MeshRenderer> renderer_;
    std::unique_ptr<TextLabel> text_;
    std::unique_ptr<BoxCollider> collider_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<ParticleEmitter> particles_;
    std::unique_ptr<LineRenderer> line_;
    std::unique_ptr<UiRect> uiRect_;
    std::unique_ptr<UiImage> uiImage_;
    std::unique_ptr<UiButton> uiButton_;
    std::unique_ptr<UiCanvas> uiCanvas_;
    std::vector<std::unique_ptr<Component>> components_;
};

// True for a live object: not null and not destroyed. Only for a pointer of
// the current scene; an ObjectRef needs no such test.
inline bool Alive(const SceneObject* o) {
    return o != nullptr && !o->destroyed();
}
inline bool Alive(const ObjectRef& ref) {
    return ref.get() != nullptr;
}

}  // namespace platform

#include "platform/component.h"

namespace platform {

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    components_.push_back(std::move(owned));
    AttachComponent(&ref);
    return ref;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

}  // namespace platform
