#pragma once
// The engine core: owns the scene objects, runs the frame loop, loads scenes,
// clones resource templates and hands the game its services.
//
// Frame(dt), in order:
//   1. pending Start()s, in creation order;
//   2. UI canvas buttons react to the pointer;
//   3. Update() of every active component, in creation order;
//   4. the GUI pass: OnGUI() of every active component, recorded by gui();
//   5. delayed destroys that came due, then every destroy of this frame;
//   6. a pending scene load.
// The backend feeds input() before Frame() and draws afterwards.
//
// Lifetimes: a destroyed object leaves the scene at the end of its frame, and
// its memory lasts until the scene is left, so that a SceneObject* found in an
// earlier frame can still ask Alive(); what a component keeps across frames
// should be an ObjectRef (object_ref.h), which also survives scene loads.
// While a frame, a message or a scene build runs, a scene load at once would
// free objects still in use: LoadSceneNow then waits for its end (logged).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/device.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/prefs.h"
#include "platform/scene_object.h"

namespace platform {

// The services an engine is given; they must outlive it.
struct Services {
    Device* device = nullptr;
    Log* log = nullptr;
    Prefs* prefs = nullptr;
    Audio* audio = nullptr;
    Ads* ads = nullptr;
};

struct RaycastHit {
    SceneObject* object = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
};

// A picture the art provides, known by name with its size in pixels.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
};

using SceneBuilder = std::function<void(Engine&)>;
// Builds one fresh copy of a template; the engine names it and places it.
using TemplateBuilder = std::function<SceneObject*(Engine&)>;

class Engine {
  public:
    explicit Engine(const Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services
    Device& device() { return *services_.device; }
    Log& log() { return *services_.log; }
    Prefs& prefs() { return *services_.prefs; }
    Audio& audio() { return *services_.audio; }
    Ads& ads() { return *services_.ads; }
    Input& input() { return input_; }
    Gui& gui() { return gui_; }
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }

    // --- time
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    int64_t frameCount() const { return frameCount_; }

    // --- the frame loop
    void Frame(float dt);

    // --- objects
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Finds an active-or-not object by path from a root object: "Dialog/Title".
    SceneObject* Find(const std::string& path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Destroys the object and its children at the end of this frame, or after
    // delaySeconds of frame time.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // --- named messages: to every component of the object that knows the name.
    // A null or destroyed receiver drops the message.
    void SendMessage(SceneObject* receiver, const std::string& name, const MessageArg& arg = {});

    // --- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the frame.
    void LoadScene(const std::string& name);
    // Loads a scene at once (program start, tests). Inside a frame it is
    // done at the frame's end, inside a message or a scene build once that
    // returns; either way with a log line.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- resources
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    // A new object from the template named "<last path part>(Clone)", at a
    // world position and orientation; nullptr (and a log line) for an unknown path.
    SceneObject* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation);
    SceneObject* Instantiate(const std::string& path, const Vec3& position, const Vec3& euler) {
        return Instantiate(path, position, QuatFromEuler(euler));
    }
    void RegisterMaterial(const std::string& path, Material material);
    // nullptr for an unknown path.
    const Material* LoadMaterial(const std::string& path) const;
    void RegisterPicture(const Picture& picture);
    // A picture of size 0 x 0 for an unknown name.
    Picture LoadPicture(const std::string& name) const;

    // --- picking and cameras
    // Nearest box collider of an active object hit within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const;
    // The camera's rectangle in pixels (x, y from the bottom-left, width, height).
    Vec4 CameraPixelRect(const SceneObject& camera) const;
    Ray ScreenPointToRay(const SceneObject& camera, Vec2 pixels) const;
    // Pixels from the bottom-left; z is the depth in front of the camera.
    Vec3 WorldToScreenPoint(const SceneObject& camera, const Vec3& world) const;
    // View and projection matrices in GL clip convention, for the renderer.
    Mat4 ViewMatrix(const SceneObject& camera) const;
    Mat4 ProjectionMatrix(const SceneObject& camera) const;
    // A UI object's rectangle in pixels from the bottom-left (x, y, width, height).
    Vec4 UiScreenRect(const SceneObject& object) const;
    // Pixels per reference pixel of the object's canvas.
    float UiScale(const SceneObject& object) const;

    // --- for the window backend
    // Grows whenever an object is made, destroyed, moved, shown or hidden. The
    // parts are plain data: the backend compares what it draws of them itself.
    uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }
    // An object shown or hidden: a change of the revision that the backend
    // can see for itself in which objects are active.
    void MarkShownChanged() {
        ++revision_;
        ++shownChanges_;
    }
    // The revision without the objects shown or hidden: the same in two
    // frames when nothing was made, destroyed or moved between them.
    uint64_t revisionButShown() const { return revision_ - shownChanges_; }
    // True while a particle effect or a delayed destroy is running.
    bool HasTimedWork() const;
    // What is on screen next changes by itself (a blink, a timer that shows
    // something) in `seconds` of game time from the end of this frame; the
    // earliest of a frame's calls counts. The window then waits for that
    // change instead of running frames that change nothing.
    void ChangeDueIn(float seconds);
    // The earliest change announced by the last frame, in seconds of game
    // time from its end; negative when none is known.
    float nextChangeIn() const { return nextChangeIn_; }

    // --- checked references (object_ref.h)
    // The live object of a slot and generation, or nullptr.
    SceneObject* Resolve(uint32_t slot, uint32_t generation) const {
        return slot < slots_.size() && slots_[slot].generation == generation ? slots_[slot].object
                                                                             : nullptr;
    }
    // Objects destroyed in this scene whose memory waits for the scene's end.
    size_t destroyedWaiting() const { return graveyard_.size(); }

  private:
    friend class SceneObject;
    friend class ObjectRef;
    // Frames, messages and scene builds nest; a scene load waits for them.
    struct Busy {
        explicit Busy(Engine& e) : engine(e) { ++engine.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        Engine& engine;
    };
    struct Slot {
        SceneObject* object = nullptr;  // null while the slot is free
        uint32_t generation = 1;        // grows when its object is destroyed
    };
    void RegisterComponent(Component* c);
    void AwakeComponent(Component* c);
    void StartPending();
    void StartComponent(Component* c);
    void UpdateUiButtons();
    void RunUpdates();
    void RunGuiPass();
    void RunDestroys();
    void DestroyNow(SceneObject* o);
    void DetachFromParent(SceneObject* o);
    void UnloadScene();
    void FreeSlot(SceneObject* o);
    void LogLine(const std::string& line) {
        if (services_.log) services_.log->Line(line);
    }
    SceneObject* PickUiButton(Vec2 pixels) const;
    void AdvanceParticles(float dt);

    Services services_;
    Input input_;
    float screenWidth_ = 0;
    float screenHeight_ = 0;
    Gui gui_;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    int64_t frameCount_ = 0;
    uint64_t revision_ = 1;
    uint64_t shownChanges_ = 0;   // of revision_
    float nextChangeIn_ = -1.0f;  // seconds of game time, negative: none known
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // owner, creation order, live ones
    // Owner of the destroyed objects until the scene is left; no frame walks it.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order, null once gone
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<ObjectRef> delayedDestroys_;
    ObjectRef pressedButton_;
    int busy_ = 0;  // frames, messages and scene builds running
    bool inFrame_ = false;
    bool loadWhenFree_ = false;  // pendingScene_ came from LoadSceneNow outside a frame

    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, TemplateBuilder> templates_;
    std::map<std::string, Material> materials_;
    std::map<std::string, Picture> pictures_;
    std::string sceneName_;
    std::string pendingScene_;
};

}  // namespace platform
