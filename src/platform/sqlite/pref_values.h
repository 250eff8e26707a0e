#pragma once
// The in-memory copy of the stored preferences.
#include <string>
#include <unordered_map>
#include <variant>

namespace platform {

using PrefValue = std::variant<int, float>;
using PrefValues = std::unordered_map<std::string, PrefValue>;

}  // namespace platform
