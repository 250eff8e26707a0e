#pragma once
// Records every clip played, with the frame it was played in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform::headless {

class RecordingAudio : public Audio {
  public:
    struct Play {
        std::string clip;
        float volume;
        int64_t frame;
    };
    int64_t frame = 0;  // set by the harness before each frame
    void PlayOnce(const AudioClip& clip, float volume) override {
        if (!clip.empty()) plays.push_back({clip.name, volume, frame});
    }
    std::vector<Play> plays;
};

}  // namespace platform::headless
