#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// JavaScript bodies: clang-format would take them for C++.
// clang-format off
// 0: absent (or refused, with *refused set); else a malloc'd UTF-8 copy.
EM_JS(char*, ls_storage_get, (const char* key, int* refused), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var copy = _malloc(size);
        stringToUTF8(value, copy, size);
        return copy;
    } catch (e) {
        HEAP32[refused >> 2] = 1;
        return 0;
    }
});

// 0: stored; 1: the storage is full; 2: it refused.
EM_JS(int, ls_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        return e && (e.name === "QuotaExceededError" || e.code === 22) ? 1 : 2;
    }
});
// clang-format on

}  // namespace

namespace platform::web {

std::optional<std::string> StorageGet(const std::string& key, StorageStatus* status) {
    int refused = 0;
    char* value = ls_storage_get(key.c_str(), &refused);
    *status = refused ? StorageStatus::Refused : StorageStatus::Ok;
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

StorageStatus StorageSet(const std::string& key, const std::string& value) {
    switch (ls_storage_set(key.c_str(), value.c_str())) {
        case 0:
            return StorageStatus::Ok;
        case 1:
            return StorageStatus::Full;
        default:
            return StorageStatus::Refused;
    }
}

}  // namespace platform::web
