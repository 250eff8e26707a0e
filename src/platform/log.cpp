/*
 * Formats floats for the log; large ones take an exponent, 1e7 giving "1e+07".
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {

std::string LogFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace platform
