#include "platform/headless/memory_prefs.h"

namespace platform::headless {

int MemoryPrefs::GetInt(const std::string& key) {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

float MemoryPrefs::GetFloat(const std::string& key) {
    auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace platform::headless
