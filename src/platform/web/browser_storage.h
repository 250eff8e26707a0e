#pragma once
// The page's localStorage, reached from C++. Every call catches what the
// browser throws: a storage that is switched off, sandboxed or full answers
// with a status instead.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::web {

enum class StorageStatus { Ok, Full, Refused };

// The stored text, or nothing when the key is absent or the storage refused
// (then *status says so).
std::optional<std::string> StorageGet(const std::string& key, StorageStatus* status);
StorageStatus StorageSet(const std::string& key, const std::string& value);
// Stores every (key, value) in one go: all of them, or, when the storage
// throws part-way, none (the ones already set are put back).
StorageStatus StorageSetAll(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace platform::web
