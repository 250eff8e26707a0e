#include "platform/headless/harness.h"

#include "platform/sqlite/sqlite_prefs.h"

namespace platform::headless {

Harness::Harness(const HarnessOptions& o) : frameTime(o.frameTime) {
    device_.width = o.width;
    device_.height = o.height;
    device_.language = o.language;
    device_.year = o.year;
    device_.clockMillis = o.clockMillis;
    device_.Seed(o.seed);
    log_.echo = o.echoLog;
    if (o.prefs != nullptr) {
        prefsUsed_ = o.prefs;
    } else if (o.prefsPath.empty()) {
        prefs_ = std::make_unique<MemoryPrefs>();
    } else {
        prefs_ = std::make_unique<SqlitePrefs>(o.prefsPath, log_);
    }
    if (prefsUsed_ == nullptr) prefsUsed_ = prefs_.get();
    Services s;
    s.device = &device_;
    s.log = &log_;
    s.prefs = prefsUsed_;
    s.audio = &audio_;
    s.ads = &ads_;
    engine_ = std::make_unique<Engine>(s);
}

Harness::~Harness() {
    engine_.reset();
}

void Harness::StepWith(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        device_.Advance(dt);
        audio_.frame = engine_->frameCount();
        engine_->Frame(dt);
    }
}

void Harness::Step(int frames) {
    StepWith(frameTime, frames);
}

void Harness::StepSeconds(float seconds) {
    double done = 0.0;
    while (done + 1e-6 < seconds) {
        Step();
        done += frameTime;
    }
}

bool Harness::StepUntil(const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        Step();
    }
    return cond();
}

void Harness::TapAt(Vec2 pixels) {
    PointerDown(pixels);
    Step();
    PointerUp(pixels);
    Step();
}

Vec2 Harness::ScreenPointOf(const Vec3& world, const std::string& cameraPath) {
    const SceneObject* cam = engine_->Find(cameraPath);
    if (!cam) return {-1.0f, -1.0f};
    const Vec3 p = engine_->WorldToScreenPoint(*cam, world);
    return {p.x, p.y};
}

void Harness::TapObject(const SceneObject& object, const std::string& cameraPath) {
    TapAt(ScreenPointOf(object.Position(), cameraPath));
}

void Harness::TapUi(const SceneObject& uiObject) {
    const Vec4 r = engine_->UiScreenRect(uiObject);
    TapAt({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
}

void Harness::TapGui(const GuiRect& rect) {
    TapAt({rect.x + rect.width * 0.5f, engine_->ScreenHeight() - (rect.y + rect.height * 0.5f)});
}

}  // namespace platform::headless
