#include "level_select/log_text.h"

#include <cstdio>

namespace level_select {

std::string PointText(float x, float y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", x, y);
    return buf;
}

std::string PointText(float x, float y, float z) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", x, y, z);
    return buf;
}

}  // namespace level_select
