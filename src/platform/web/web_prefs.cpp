#include "platform/web/web_prefs.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/web/browser_storage.h"

namespace platform::web {
namespace {

const char kPrefix[] = "LayerSolitaire/";

}  // namespace

std::string WebPrefs::Format(const Value& value) {
    char text[32];
    if (const int* i = std::get_if<int>(&value)) {
        std::snprintf(text, sizeof text, "i:%d", *i);
    } else {
        // Nine significant digits bring every float back exactly.
        std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(value)));
    }
    return text;
}

bool WebPrefs::Parse(const std::string& text, Value* value) {
    if (text.size() < 3 || text[1] != ':') return false;
    const char* digits = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    if (text[0] == 'i') {
        const long v = std::strtol(digits, &end, 10);
        if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
        *value = static_cast<int>(v);
        return true;
    }
    if (text[0] == 'f') {
        const float v = std::strtof(digits, &end);
        if (errno || *end) return false;
        *value = v;
        return true;
    }
    return false;
}

const WebPrefs::Value* WebPrefs::Find(const std::string& key) {
    auto it = values_.find(key);
    if (it != values_.end()) return &it->second;
    StorageStatus status = StorageStatus::Ok;
    const std::optional<std::string> text = StorageGet(kPrefix + key, &status);
    Value value;
    if (!text || !Parse(*text, &value)) return nullptr;
    return &values_.emplace(key, value).first->second;
}

int WebPrefs::GetInt(const std::string& key) {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

float WebPrefs::GetFloat(const std::string& key) {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
}

bool WebPrefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void WebPrefs::Set(const std::string& key, Value value) {
    values_[key] = value;
    const StorageStatus status = StorageSet(kPrefix + key, Format(value));
    if (status == StorageStatus::Ok) {
        failing_ = false;
        return;
    }
    if (!failing_) {
        log_.Line(status == StorageStatus::Full
                      ? "Prefs: the browser's storage is full; records last for this run"
                      : "Prefs: the browser refused its storage; records last for this run");
    }
    failing_ = true;
}

}  // namespace platform::web
