#pragma once
// Keeping a damaged database file: renamed, never deleted or overwritten.
#include <ctime>
#include <string>

namespace platform {

struct MoveAsideResult {
    bool ok = false;
    std::string moved_to;  // the database's new name
    std::string error;     // why not, when !ok
};

// Renames `path` and any -wal, -shm and -journal file beside it to
// "<path>.damaged-YYYYMMDD-HHMMSS" (local time of `when`) plus the same
// suffix, adding "-2", "-3"... until no file of the new names exists.
MoveAsideResult MoveAside(const std::string& path, std::time_t when);

}  // namespace platform
