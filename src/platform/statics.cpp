#include "platform/statics.h"

#include <vector>

namespace platform {
namespace {

std::vector<StaticsResetFn>& Registry() {
    static std::vector<StaticsResetFn> fns;
    return fns;
}

}  // namespace

StaticsReset::StaticsReset(StaticsResetFn fn) {
    Registry().push_back(fn);
}

void StaticsReset::RunAll() {
    for (StaticsResetFn fn : Registry()) fn();
}

}  // namespace platform
