#pragma once
// Sound: short clips played once. A clip is a handle the scene assigns; an
// empty handle plays nothing.
#include <string>

namespace platform {

struct AudioClip {
    std::string name;  // "" = no clip
    bool empty() const { return name.empty(); }
};

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void PlayOnce(const AudioClip& clip, float volume) = 0;
};

}  // namespace platform
