#include "platform/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/assert.h"
#include "platform/statics.h"

namespace platform {

Engine::Engine(const Services& services) : services_(services), gui_(input_, screenHeight_) {
    StaticsReset::RunAll();
    screenWidth_ = static_cast<float>(device().ScreenWidth());
    screenHeight_ = static_cast<float>(device().ScreenHeight());
}

Engine::~Engine() {
    // Components may hold pointers to other objects; drop them all before any object.
    for (auto& o : objects_) o->components_.clear();
    for (auto& o : graveyard_) o->components_.clear();
}

Engine::Busy::~Busy() {
    // The outermost message or scene build outside a frame carries out a
    // LoadSceneNow that came in while it ran; a frame does so at its own end.
    if (--engine.busy_ == 0 && engine.loadWhenFree_ && !engine.inFrame_) {
        engine.loadWhenFree_ = false;
        std::string name;
        name.swap(engine.pendingScene_);
        if (!name.empty()) engine.LoadSceneNow(name);
    }
}

SceneObject* ObjectRef::get() const {
    return engine_ ? engine_->Resolve(slot_, generation_) : nullptr;
}

ObjectRef::ObjectRef(SceneObject* object) {
    if (!Alive(object)) return;
    engine_ = &object->engine();
    slot_ = object->slot_;
    generation_ = engine_->slots_[slot_].generation;
}

SceneObject* ObjectRef::operator->() const {
    SceneObject* o = get();
    LS_ASSERT(o != nullptr,
              "ObjectRef used after its object was destroyed; test it with get() first");
    return o;
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(float dt) {
    LS_ASSERT(!inFrame_, "Engine::Frame called from inside a frame");
    LS_ASSERT(std::isfinite(dt) && dt >= 0.0f, "a frame time is finite and not negative");
    inFrame_ = true;
    deltaTime_ = dt;
    time_ += dt;
    nextChangeIn_ = -1.0f;
    screenWidth_ = static_cast<float>(device().ScreenWidth());
    screenHeight_ = static_cast<float>(device().ScreenHeight());
    if (services_.ads) services_.ads->Tick(dt);

    {
        Busy busy(*this);
        StartPending();
        UpdateUiButtons();
        RunUpdates();
        RunGuiPass();
        AdvanceParticles(dt);
        RunDestroys();
    }
    loadWhenFree_ = false;
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        LoadSceneNow(name);
        nextChangeIn_ = -1.0f;  // the old scene's timers are gone
    }
    input_.EndFrame();
    ++frameCount_;
    inFrame_ = false;
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    pendingStart_.push_back(c);
}

void Engine::AwakeComponent(Component* c) {
    Busy busy(*this);
    c->Awake();
}

void Engine::StartComponent(Component* c) {
    if (c->started_) return;
    c->started_ = true;
    c->Start();
}

void Engine::StartPending() {
    // Components added while these start wait for the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::vector<Component*> waiting;
    for (Component* c : batch) {
        if (c->started_ || c->object_->destroyed_) continue;
        if (c->enabled && c->object_->ActiveInHierarchy()) {
            StartComponent(c);
        } else {
            waiting.push_back(c);
        }
    }
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

void Engine::RunUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled && c->object_->ActiveInHierarchy()) c->Update();
    }
}

void Engine::RunGuiPass() {
    gui_.BeginPass();
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled && c->object_->ActiveInHierarchy()) c->OnGUI();
    }
    // No MarkChanged for the GUI's draws: a screen that labels itself every
    // pass would count as changed on every idle tick. What they draw is
    // compared by itself (the window backend hashes the recorded draws).
}

void Engine::AdvanceParticles(float dt) {
    for (auto& o : objects_) {
        ParticleEmitter* p = o->particles_.get();
        if (!p || !p->playing || o->destroyed_) continue;
        p->elapsed += dt;
        if (!p->loop && p->elapsed > p->duration + p->lifetime) p->playing = false;
        MarkChanged();
    }
}

bool Engine::HasTimedWork() const {
    if (!delayedDestroys_.empty()) return true;
    for (const auto& o : objects_) {
        if (o->particles_ && o->particles_->playing && !o->destroyed_) return true;
    }
    return false;
}

void Engine::ChangeDueIn(float seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(seconds, 0.0f);
    if (nextChangeIn_ < 0.0f || seconds < nextChangeIn_) nextChangeIn_ = seconds;
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    LS_ASSERT(!parent || &parent->engine_ == this, "a parent of another engine");
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* o = objects_.back().get();
    if (freeSlots_.empty()) {
        o->slot_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    } else {
        o->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[o->slot_].object = o;
    if (parent && Alive(parent)) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        if (parent)
            LogLine("Engine: " + name + " made under the destroyed object " + parent->name_ +
                    ", as a root object");
        roots_.push_back(o);
    }
    MarkChanged();
    return o;
}

SceneObject* Engine::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name_ != first) continue;
        if (slash == std::string::npos) return r;
        if (SceneObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Engine::Destroy(SceneObject* object, float delaySeconds) {
    if (!Alive(object)) return;
    LS_ASSERT(&object->engine_ == this, "an object of another engine");
    if (delaySeconds > 0.0f) {
        object->destroyTime_ = static_cast<float>(time_) + delaySeconds;
        const ObjectRef ref(object);
        if (std::find(delayedDestroys_.begin(), delayedDestroys_.end(), ref) ==
            delayedDestroys_.end()) {
            delayedDestroys_.push_back(ref);
        }
    } else {
        destroyQueue_.push_back(object);
    }
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!Alive(object)) return;
    LS_ASSERT(&object->engine_ == this, "an object of another engine");
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    root->keepAcrossLoads_ = true;
}

void Engine::DetachFromParent(SceneObject* o) {
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
    o->parent_ = nullptr;
}

void Engine::DestroyNow(SceneObject* o) {
    if (o->destroyed_) return;
    // Children first, as a copy: destroying detaches from the list.
    std::vector<SceneObject*> kids = o->children_;
    for (SceneObject* k : kids) DestroyNow(k);
    DetachFromParent(o);
    o->destroyed_ = true;
    ++slots_[o->slot_].generation;  // every ObjectRef to it reads none from now on
    MarkChanged();
}

void Engine::FreeSlot(SceneObject* o) {
    slots_[o->slot_].object = nullptr;
    freeSlots_.push_back(o->slot_);
}

void Engine::RunDestroys() {
    const double now = time_ + 1e-6;
    for (const ObjectRef& ref : delayedDestroys_) {
        SceneObject* o = ref.get();
        if (o && o->destroyTime_ <= now) destroyQueue_.push_back(o);
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [now](const ObjectRef& ref) {
                                              const SceneObject* o = ref.get();
                                              return !o || o->destroyTime_ <= now;
                                          }),
                           delayedDestroys_.end());
    if (destroyQueue_.empty()) return;
    std::vector<SceneObject*> queue;
    queue.swap(destroyQueue_);
    for (SceneObject* o : queue) DestroyNow(o);
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c->object_->destroyed_; }),
                      components_.end());
    // The destroyed objects leave the frame's lists, so that they cost nothing
    // while they wait for the scene's end (a SceneObject* of an earlier frame
    // may still ask Alive() until then).
    auto live =
        std::stable_partition(objects_.begin(), objects_.end(),
                              [](const std::unique_ptr<SceneObject>& o) { return !o->destroyed_; });
    std::move(live, objects_.end(), std::back_inserter(graveyard_));
    objects_.erase(live, objects_.end());
}

// ---------------------------------------------------------------- messages

void Engine::SendMessage(SceneObject* receiver, const std::string& name, const MessageArg& arg) {
    if (!Alive(receiver)) return;
    LS_ASSERT(&receiver->engine_ == this, "a receiver of another engine");
    Busy busy(*this);
    // Copy: a handler may add components.
    std::vector<Component*> targets;
    for (const auto& c : receiver->components_) targets.push_back(c.get());
    for (Component* c : targets) {
        if (receiver->destroyed_) return;
        // A component always starts before it handles its first message.
        StartComponent(c);
        c->OnMessage(name, arg);
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    loadWhenFree_ = false;
}

void Engine::UnloadScene() {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) {
        if (!r->keepAcrossLoads_) DestroyNow(r);
    }
    destroyQueue_.clear();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const ObjectRef& ref) { return !ref.get(); }),
                           delayedDestroys_.end());
    auto gone = [](Component* c) { return c->object_->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                      components_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
    pressedButton_.reset();
    // Now nothing refers to the destroyed objects: free them. Their components
    // go first, since a component may still point at another object.
    auto live =
        std::stable_partition(objects_.begin(), objects_.end(),
                              [](const std::unique_ptr<SceneObject>& o) { return !o->destroyed_; });
    std::move(live, objects_.end(), std::back_inserter(graveyard_));
    objects_.erase(live, objects_.end());
    for (auto& o : graveyard_) o->components_.clear();
    for (auto& o : graveyard_) FreeSlot(o.get());
    graveyard_.clear();
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log().Line("Unknown scene " + name);
        return;
    }
    if (busy_ > 0) {
        // The caller's frame, message or scene build still uses the objects
        // an unload would free.
        LogLine("Engine: LoadSceneNow(" + name + ") " +
                (inFrame_ ? "inside a frame: loaded at the frame's end"
                          : "inside a message or a scene build: loaded when it returns"));
        pendingScene_ = name;
        loadWhenFree_ = !inFrame_;
        return;
    }
    UnloadScene();
    sceneName_ = name;
    Busy busy(*this);
    it->second(*this);
    MarkChanged();
}

// ---------------------------------------------------------------- resources

void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    templates_[path] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& path) const {
    return templates_.count(path) != 0;
}

SceneObject* Engine::Instantiate(const std::string& path, const Vec3& position,
                                 const Quat& rotation) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        log().Line("Unknown resource " + path);
        return nullptr;
    }
    SceneObject* o = it->second(*this);
    if (!o) return nullptr;
    LS_ASSERT(&o->engine_ == this && Alive(o), "a template builds a live object of this engine");
    const size_t slash = path.rfind('/');
    o->SetName((slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)");
    o->SetPosition(position);
    o->SetRotation(rotation);
    return o;
}

void Engine::RegisterMaterial(const std::string& path, Material material) {
    material.path = path;
    materials_[path] = std::move(material);
}

const Material* Engine::LoadMaterial(const std::string& path) const {
    auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : &it->second;
}

void Engine::RegisterPicture(const Picture& picture) {
    pictures_[picture.name] = picture;
}

Picture Engine::LoadPicture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? Picture{name, 0, 0} : it->second;
}

}  // namespace platform
