#pragma once
// Sound: short clips synthesized at start-up, mixed into an SDL audio device.
// The device opens on the first sound and closes after a few quiet seconds, so
// an idle game costs no audio thread. No device (no sound card, a failed open)
// means silence and one log line.
#include <SDL.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform::sdl {

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(Log& log) : log_(log) {}
    ~SdlAudio() override;
    void PlayOnce(const AudioClip& clip, float volume) override;
    // Called by the loop between frames: closes the device after quiet seconds.
    void Tick(double nowSeconds);
    bool failed() const { return failed_; }
    int plays() const { return plays_; }

    // The samples of a clip by its name, at kRate (mono, -1..1).
    static std::vector<float> Synthesize(const std::string& name);
    static constexpr int kRate = 44100;

  private:
    struct Voice {
        const std::vector<float>* samples;
        size_t position;
        float volume;
    };
    bool Open();
    void Close();
    static void Callback(void* self, Uint8* stream, int len);

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    bool subsystem_ = false;
    int plays_ = 0;
    double lastPlay_ = 0.0, now_ = 0.0;
    std::map<std::string, std::vector<float>> clips_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace platform::sdl
