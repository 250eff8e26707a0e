#pragma once
// Diagnostic log: one line of text at a time, written as given (trailing and
// double blanks are part of some lines and are kept).
#include <string>

namespace platform {

class Log {
  public:
    virtual ~Log() = default;
    virtual void Line(const std::string& text) = 0;
};

// A float as the game's log lines write it: up to 7 significant digits, no
// trailing zeros ("0.5", "1260", "0.3333333").
std::string LogFloat(float value);

}  // namespace platform
