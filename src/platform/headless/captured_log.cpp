#include "platform/headless/captured_log.h"

#include <cstdio>

namespace platform::headless {

void CapturedLog::Line(const std::string& text) {
    lines_.push_back(text);
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
}

bool CapturedLog::Contains(const std::string& line) const {
    return IndexOf(line) >= 0;
}

int CapturedLog::IndexOf(const std::string& line, int from) const {
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < lines_.size(); ++i) {
        if (lines_[i] == line) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform::headless
