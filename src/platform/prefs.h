#pragma once
// Preferences store: int and float values by string key. A key that was never
// set reads as 0. Keys are arbitrary strings and are stored exactly.
#include <string>

namespace platform {

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
};

}  // namespace platform
