#include "platform/web/web_prefs.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/web/browser_storage.h"

namespace platform::web {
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
    if (bad_.count(key)) return nullptr;
    StorageStatus status = StorageStatus::Ok;
    const std::optional<std::string> text = StorageGet(prefix_ + key, &status);
    Value value;
    if (!text) {
        const auto before = read_before_.find(key);
        if (status != StorageStatus::Refused || before == read_before_.end()) return nullptr;
        return &values_.emplace(key, before->second).first->second;
    }
    if (!Parse(*text, &value)) {
        bad_.insert(key);
        if (told_.insert(key).second) {
            log_.Line("Prefs: the stored value of " + key.substr(0, 40) +
                      " is no value of this game; it reads as absent until written");
        }
        return nullptr;
    }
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

void WebPrefs::BeginBatch() {
    if (batch_depth_++ == 0) Forget();
}

void WebPrefs::Refresh() {
    if (batch_depth_ == 0) Forget();
}

// What was read from the storage is read again when next asked for; this
// tab's changes not yet saved keep their values.
void WebPrefs::Forget() {
    for (auto it = values_.begin(); it != values_.end();) {
        if (unsaved_.count(it->first)) {
            ++it;
            continue;
        }
        read_before_[it->first] = it->second;
        it = values_.erase(it);
    }
    bad_.clear();
}

void WebPrefs::EndBatch() {
    if (batch_depth_ > 0 && --batch_depth_ == 0) SaveUnsaved();
}

void WebPrefs::Set(const std::string& key, Value value) {
    values_[key] = value;
    bad_.erase(key);
    told_.erase(key);
    unsaved_.insert(key);
    SaveUnsaved();
}

// All that is unsaved, in one go: a write that failed is retried with the next.
void WebPrefs::SaveUnsaved() {
    if (batch_depth_ > 0 || unsaved_.empty()) return;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : unsaved_)
        entries.emplace_back(prefix_ + key, Format(values_[key]));
    const StorageStatus status = StorageSetAll(entries);
    if (status == StorageStatus::Ok) {
        unsaved_.clear();
        if (failing_) log_.Line("Prefs: saving to the browser's storage works again");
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
