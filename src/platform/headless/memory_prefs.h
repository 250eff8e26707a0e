#pragma once
// Preferences kept in memory for one run.
#include <map>
#include <string>

#include "platform/prefs.h"

namespace platform::headless {

class MemoryPrefs : public Prefs {
  public:
    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, int value) override {
        ints_[key] = value;
        floats_.erase(key);
    }
    void SetFloat(const std::string& key, float value) override {
        floats_[key] = value;
        ints_.erase(key);
    }
    bool HasKey(const std::string& key) override { return ints_.count(key) || floats_.count(key); }

  private:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace platform::headless
