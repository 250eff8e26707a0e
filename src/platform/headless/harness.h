#pragma once
// Runs the engine without a window: fixed frame time, scripted device, touches
// injected at pixels or on objects, every log line, GUI draw, sound and pref
// kept for the test to read. The same seed and the same script give the same
// game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless/captured_log.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/memory_prefs.h"
#include "platform/headless/recording_ads.h"
#include "platform/headless/recording_audio.h"

namespace platform::headless {

struct HarnessOptions {
    int width = 1080;
    int height = 1920;
    std::string language = "English";
    int year = 2026;
    int64_t clockMillis = 1798000000000;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    // "" keeps prefs in memory; a path opens the SQLite store there.
    std::string prefsPath;
    // When set, the store used instead of either, kept by the test: it
    // outlives the harness, as a device's store outlives a killed program.
    Prefs* prefs = nullptr;
    bool echoLog = false;
};

class Harness {
  public:
    explicit Harness(const HarnessOptions& options = {});
    ~Harness();

    Engine& engine() { return *engine_; }
    HeadlessDevice& device() { return device_; }
    CapturedLog& log() { return log_; }
    Prefs& prefs() { return *prefsUsed_; }
    RecordingAudio& audio() { return audio_; }
    RecordingAds& ads() { return ads_; }
    float frameTime = 1.0f / 60.0f;

    // --- stepping
    void Step(int frames = 1);
    // Steps with a chosen frame time.
    void StepWith(float dt, int frames = 1);
    // Steps frames covering at least `seconds` of frame time.
    void StepSeconds(float seconds);
    // Steps until cond() holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames = 100000);

    // --- input: each takes effect in the next stepped frame
    void PointerDown(Vec2 pixels) { engine_->input().PointerDown(pixels); }
    void PointerUp(Vec2 pixels) { engine_->input().PointerUp(pixels); }
    void PressBack() { engine_->input().BackKey(); }
    // A key of keyboard play, pressed for the next stepped frame.
    void PressKey(Key key) { engine_->input().KeyDown(key); }
    // Pointer down in one frame and up in the next (two frames stepped).
    void TapAt(Vec2 pixels);
    // Screen position of a world point through the camera at `cameraPath`.
    Vec2 ScreenPointOf(const Vec3& world, const std::string& cameraPath);
    // Taps the object's position as seen through the camera at `cameraPath`.
    void TapObject(const SceneObject& object, const std::string& cameraPath);
    // Taps the centre of a UI object's rectangle.
    void TapUi(const SceneObject& uiObject);
    // Taps the centre of a GUI rectangle (y downwards from the top).
    void TapGui(const GuiRect& rect);

    SceneObject* Find(const std::string& path) { return engine_->Find(path); }

  private:
    HeadlessDevice device_;
    CapturedLog log_;
    std::unique_ptr<Prefs> prefs_;
    Prefs* prefsUsed_ = nullptr;
    RecordingAudio audio_;
    RecordingAds ads_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::headless
