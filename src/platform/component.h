#pragma once
// Components: game behaviour attached to a scene object.
//
// Life cycle: Awake() when the component is added; Start() once, before its
// first Update() or its first message, at the start of the frame after it was
// added (components start in the order they were created); then Update() every
// frame and OnGUI() in every GUI pass while the object is active.
#include <string>
#include <variant>

#include "platform/assert.h"

namespace platform {

class Engine;
class SceneObject;

// The argument of a named message: none, an int or a string.
using MessageArg = std::variant<std::monostate, int, std::string>;

class Component {
  public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    // A named message; returns false when the component does not know the name.
    virtual bool OnMessage(const std::string& name, const MessageArg& arg) {
        (void)name;
        (void)arg;
        return false;
    }

    SceneObject& object() const {
        LS_ASSERT(object_ != nullptr, "a component is used only once it is added to an object");
        return *object_;
    }
    Engine& engine() const;
    bool started() const { return started_; }
    bool enabled = true;

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool started_ = false;
};

}  // namespace platform
