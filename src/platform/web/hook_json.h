#pragma once
// The JSON the page's test hooks answer with (test_hooks.cpp): a string, and
// a number of the engine's, which is null where it is not finite (JSON has
// no NaN or infinity, and JSON.parse refuses them).
#include <cmath>
#include <cstdio>
#include <string>

namespace platform::web {

// A JSON string: quotes and backslashes escaped, control characters dropped.
inline std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

// Two decimals, or null.
inline std::string JsonNumber(float v) {
    if (!std::isfinite(v)) return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace platform::web
