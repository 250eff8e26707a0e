#pragma once
// Keeps every log line in order; optionally echoes them to stderr.
#include <string>
#include <vector>

#include "platform/log.h"

namespace platform::headless {

class CapturedLog : public Log {
  public:
    bool echo = false;
    void Line(const std::string& text) override;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    // Index of the first line equal to `line` at or after `from`, or -1.
    int IndexOf(const std::string& line, int from = 0) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace platform::headless
