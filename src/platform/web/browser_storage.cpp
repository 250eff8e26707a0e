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
// `entries`: count key, value pairs as consecutive NUL-terminated strings.
// All are stored, or (on a throw) the ones already set get their old values
// back; the answer is ls_storage_set's.
EM_JS(int, ls_storage_set_all, (const char* entries, int count), {
    var storage;
    var old = [];
    try {
        storage = window.localStorage;
        var at = entries;
        for (var i = 0; i < count; ++i) {
            var key = UTF8ToString(at);
            at += lengthBytesUTF8(key) + 1;
            var value = UTF8ToString(at);
            at += lengthBytesUTF8(value) + 1;
            old.push([key, storage.getItem(key)]);
            storage.setItem(key, value);
        }
        return 0;
    } catch (e) {
        try {
            for (var j = old.length - 1; j >= 0; --j) {
                if (old[j][1] === null) storage.removeItem(old[j][0]);
                else storage.setItem(old[j][0], old[j][1]);
            }
        } catch (ignored) {
        }
        return e && (e.name === "QuotaExceededError" || e.code === 22) ? 1 : 2;
    }
});
// clang-format on

platform::web::StorageStatus ToStatus(int code) {
    switch (code) {
        case 0:
            return platform::web::StorageStatus::Ok;
        case 1:
            return platform::web::StorageStatus::Full;
        default:
            return platform::web::StorageStatus::Refused;
    }
}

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
    return ToStatus(ls_storage_set(key.c_str(), value.c_str()));
}

StorageStatus StorageSetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string packed;
    for (const auto& [key, value] : entries) {
        packed += key;
        packed += '\0';
        packed += value;
        packed += '\0';
    }
    return ToStatus(ls_storage_set_all(packed.data(), static_cast<int>(entries.size())));
}

}  // namespace platform::web
