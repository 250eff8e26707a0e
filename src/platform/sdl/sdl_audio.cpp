/*
 * Mixes short mono clips into a stereo float stream on SDL's audio thread. PlayOnce, on the
 * caller's thread, makes a clip's samples once, opens the device if needed and queues a voice;
 * Callback adds the voices up and drops the finished ones. Both sides share voices_ under mutex_,
 * while Tick supplies the time that decides when an idle device closes.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
SdlAudio::~SdlAudio() {
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (device_) return true;
    // A failure sticks, so later sounds neither try the device again nor repeat the log line.
    if (failed_) return false;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            log_.Line(std::string("Audio: no audio device (") + SDL_GetError() +
                      "); the game runs silent");
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        failed_ = true;
        log_.Line(std::string("Audio: no audio device (") + SDL_GetError() +
                  "); the game runs silent");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (!device_) return;
    // Runs before mutex_ is taken: SDL waits here for a running callback, which itself needs the
    // mutex, so holding it would deadlock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void SdlAudio::PlayOnce(const AudioClip& clip, float volume) {
    if (clip.empty() || volume <= 0.0f) return;
    ++plays_;
    auto it = clips_.find(clip.name);
    // An empty result is cached too. Voices point into this map, whose elements stay in place when
    // others are added.
    if (it == clips_.end())
        it = clips_.emplace(clip.name, sounds_ ? sounds_(clip.name, kRate) : std::vector<float>{})
                 .first;
    if (!Open()) return;
    lastPlay_ = now_;
    std::lock_guard<std::mutex> lock(mutex_);
    // A ninth voice pushes out the oldest.
    if (voices_.size() >= 8) voices_.erase(voices_.begin());
    voices_.push_back({&it->second, 0, std::min(volume, 1.0f)});
}

void SdlAudio::Tick(double nowSeconds) {
    now_ = nowSeconds;
    if (!device_ || now_ - lastPlay_ < 3.0) return;
    bool quiet;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quiet = voices_.empty();
    }
    if (quiet) Close();
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    float* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * 2);
    std::memset(stream, 0, len);
    std::lock_guard<std::mutex> lock(audio->mutex_);
    for (Voice& v : audio->voices_) {
        for (int i = 0; i < frames && v.position < v.samples->size(); ++i, ++v.position) {
            const float s = (*v.samples)[v.position] * v.volume;
            out[i * 2] += s;
            out[i * 2 + 1] += s;
        }
    }
    audio->voices_.erase(
        std::remove_if(audio->voices_.begin(), audio->voices_.end(),
                       [](const Voice& v) { return v.position >= v.samples->size(); }),
        audio->voices_.end());
    // Voices can add up past full scale, as 0.8 + 0.7 does.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::sdl
