#pragma once
// Sound: short clips made by the program's sound maker when first played,
// mixed into an SDL audio device. The device opens on the first sound and closes after a few quiet
// seconds, so an idle program costs no audio thread. No device (none there, a failed open) means
// silence and one log line.
#include <SDL.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform::sdl {

class SdlAudio : public Audio {
  public:
    // The samples of a clip by its name, at `rate` (mono, -1..1); empty: silence.
    using SoundMaker = std::function<std::vector<float>(const std::string& name, int rate)>;
    // Without a sound maker every clip is silent.
    SdlAudio(Log& log, SoundMaker sounds) : log_(log), sounds_(std::move(sounds)) {}
    ~SdlAudio() override;
    void PlayOnce(const AudioClip& clip, float volume) override;
    // Called by the loop between frames: closes the device after quiet seconds.
    void Tick(double nowSeconds);
    bool failed() const { return failed_; }
    int plays() const { return plays_; }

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
    SoundMaker sounds_;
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
