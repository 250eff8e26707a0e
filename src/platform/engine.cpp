#include "platform/engine.h"

#include <algorithm>
#include <cmath>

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
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(float dt) {
    deltaTime_ = dt;
    time_ += dt;
    screenWidth_ = static_cast<float>(device().ScreenWidth());
    screenHeight_ = static_cast<float>(device().ScreenHeight());
    if (services_.ads) services_.ads->Tick(dt);

    StartPending();
    UpdateUiButtons();
    RunUpdates();
    RunGuiPass();
    AdvanceParticles(dt);
    RunDestroys();
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
    input_.EndFrame();
    ++frameCount_;
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    pendingStart_.push_back(c);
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

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* o = objects_.back().get();
    if (parent && Alive(parent)) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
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
    if (delaySeconds > 0.0f) {
        object->destroyTime_ = static_cast<float>(time_) + delaySeconds;
        if (std::find(delayedDestroys_.begin(), delayedDestroys_.end(), object) ==
            delayedDestroys_.end()) {
            delayedDestroys_.push_back(object);
        }
    } else {
        destroyQueue_.push_back(object);
    }
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!Alive(object)) return;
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
    if (pressedButton_ == o) pressedButton_ = nullptr;
    MarkChanged();
}

void Engine::RunDestroys() {
    const double now = time_ + 1e-6;
    for (SceneObject* o : delayedDestroys_) {
        if (!o->destroyed_ && o->destroyTime_ <= now) destroyQueue_.push_back(o);
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [now](SceneObject* o) {
                                              return o->destroyed_ || o->destroyTime_ <= now;
                                          }),
                           delayedDestroys_.end());
    std::vector<SceneObject*> queue;
    queue.swap(destroyQueue_);
    for (SceneObject* o : queue) DestroyNow(o);
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c->object_->destroyed_; }),
                      components_.end());
}

// ---------------------------------------------------------------- messages

void Engine::SendMessage(SceneObject* receiver, const std::string& name, const MessageArg& arg) {
    if (!Alive(receiver)) return;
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

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::UnloadScene() {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) {
        if (!r->keepAcrossLoads_) DestroyNow(r);
    }
    destroyQueue_.clear();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](SceneObject* o) { return o->destroyed_; }),
                           delayedDestroys_.end());
    auto gone = [](Component* c) { return c->object_->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                      components_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
    pressedButton_ = nullptr;
    // Now nothing refers to the destroyed objects: free them. Their components
    // go first, since a component may still point at another object.
    for (auto& o : objects_) {
        if (o->destroyed_) o->components_.clear();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
                   objects_.end());
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log().Line("Unknown scene " + name);
        return;
    }
    UnloadScene();
    sceneName_ = name;
    it->second(*this);
    MarkChanged();
}

// ---------------------------------------------------------------- resources

void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    templates_[path] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

SceneObject* Engine::Instantiate(const std::string& path, const Vec3& position,
                                 const Quat& rotation) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        log().Line("Unknown resource " + path);
        return nullptr;
    }
    SceneObject* o = it->second(*this);
    if (!o) return nullptr;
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

void Engine::RegisterPicture(const Picture& picture) { pictures_[picture.name] = picture; }

Picture Engine::LoadPicture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? Picture{name, 0, 0} : it->second;
}

}  // namespace platform
