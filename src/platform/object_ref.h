#pragma once
// ObjectRef: what a component keeps of another scene object from one frame to
// the next. It reads as none (get() is nullptr) from the moment the object is
// destroyed, also after the scene is left and the object's memory is reused.
// A plain SceneObject* is good for the frame it was found in, no longer.
//
//   ObjectRef target_ = engine().Find("Target");   // in Start()
//   if (SceneObject* o = target_.get()) o->SetActive(false);   // in Update()
//
// It is the engine's slot number of the object with the slot's generation,
// which grows each time an object of that slot is destroyed. A reference must
// not outlive the engine of its object.
#include <cstdint>

namespace platform {

class Engine;
class SceneObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    // From a live object; from nullptr or a destroyed object, none.
    ObjectRef(SceneObject* object);  // NOLINT: implicit, like the pointer it replaces

    // The object, or nullptr once it is destroyed.
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // For a reference known to be live; asserts that it is.
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    void reset() { engine_ = nullptr; }

    // The same object (two none references are equal).
    bool operator==(const ObjectRef& other) const {
        return engine_ == other.engine_ &&
               (!engine_ || (slot_ == other.slot_ && generation_ == other.generation_));
    }
    bool operator!=(const ObjectRef& other) const { return !(*this == other); }

  private:
    Engine* engine_ = nullptr;  // null: none
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
