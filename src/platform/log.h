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

}  // namespace platform
