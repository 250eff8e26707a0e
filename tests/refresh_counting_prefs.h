#pragma once
// A store in memory that counts how often a screen asks it to read again what
// another copy of the game may have written.
#include "platform/headless/memory_prefs.h"

namespace test_support {

struct RefreshCountingPrefs : platform::headless::MemoryPrefs {
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

}  // namespace test_support
