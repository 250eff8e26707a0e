#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr float kTwoPi = 6.2831853f;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A bell-like note: a sine with a touch of its octave, struck and decaying.
void Note(std::vector<float>& out, float start, float freq, float length, float gain) {
    const int s0 = static_cast<int>(start * SdlAudio::kRate);
    const int n = static_cast<int>(length * SdlAudio::kRate);
    if (static_cast<int>(out.size()) < s0 + n) out.resize(s0 + n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SdlAudio::kRate;
        const float attack = std::min(1.0f, t / 0.004f);
        const float env = attack * std::exp(-t * 5.5f / length);
        out[s0 + i] +=
            gain * env *
            (std::sin(kTwoPi * freq * t) * 0.75f + std::sin(kTwoPi * freq * 2.0f * t) * 0.2f +
             std::sin(kTwoPi * freq * 3.0f * t) * 0.05f);
    }
}

// A card snapping down: filtered noise with a fast decay and a low thump.
void Snap(std::vector<float>& out, float start, float length, float gain, uint32_t seed) {
    const int s0 = static_cast<int>(start * SdlAudio::kRate);
    const int n = static_cast<int>(length * SdlAudio::kRate);
    if (static_cast<int>(out.size()) < s0 + n) out.resize(s0 + n, 0.0f);
    float lp = 0.0f, prev = 0.0f;
    uint32_t x = seed;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        const float white = ((x >> 8) & 0xFFFF) / 32768.0f - 1.0f;
        lp += (white - lp) * 0.35f;
        const float band = lp - prev;
        prev = lp;
        const float t = static_cast<float>(i) / SdlAudio::kRate;
        const float env = std::exp(-t * 60.0f);
        out[s0 + i] += gain * (band * 2.2f * env +
                               std::sin(kTwoPi * 140.0f * t) * std::exp(-t * 45.0f) * 0.5f);
    }
}

}  // namespace

std::vector<float> SdlAudio::Synthesize(const std::string& name) {
    const std::string n = Lower(name);
    std::vector<float> out;
    if (n.find("allcard") != std::string::npos || n.find("deal") != std::string::npos) {
        for (int i = 0; i < 6; ++i) Snap(out, i * 0.06f, 0.08f, 0.5f, 17u + i);
    } else if (n.find("open") != std::string::npos || n.find("card") != std::string::npos ||
               n.find("flip") != std::string::npos) {
        Snap(out, 0.0f, 0.09f, 0.8f, 7u);
    } else if (n.find("good") != std::string::npos || n.find("match") != std::string::npos) {
        Snap(out, 0.0f, 0.06f, 0.4f, 9u);
        Note(out, 0.01f, 1318.5f, 0.35f, 0.28f);
        Note(out, 0.07f, 1975.5f, 0.4f, 0.22f);
    } else if (n.find("final") != std::string::npos || n.find("win") != std::string::npos) {
        const float f[5] = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
        for (int i = 0; i < 5; ++i) Note(out, i * 0.11f, f[i], 0.7f, 0.24f);
        Note(out, 0.55f, 1046.5f, 1.2f, 0.2f);
        Note(out, 0.55f, 1318.5f, 1.2f, 0.16f);
        Note(out, 0.55f, 1567.98f, 1.2f, 0.14f);
    } else if (n.find("over") != std::string::npos || n.find("lose") != std::string::npos ||
               n.find("lost") != std::string::npos) {
        const float f[4] = {392.0f, 311.13f, 261.63f, 196.0f};
        for (int i = 0; i < 4; ++i) Note(out, i * 0.22f, f[i], 0.6f, 0.25f);
    } else {
        Note(out, 0.0f, 880.0f, 0.15f, 0.2f);
    }
    // Never clip.
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.95f) {
        for (float& v : out) v *= 0.95f / peak;
    }
    return out;
}

SdlAudio::~SdlAudio() {
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (device_) return true;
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
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void SdlAudio::PlayOnce(const AudioClip& clip, float volume) {
    if (clip.empty() || volume <= 0.0f) return;
    ++plays_;
    auto it = clips_.find(clip.name);
    if (it == clips_.end()) it = clips_.emplace(clip.name, Synthesize(clip.name)).first;
    if (!Open()) return;
    lastPlay_ = now_;
    std::lock_guard<std::mutex> lock(mutex_);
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
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::sdl
