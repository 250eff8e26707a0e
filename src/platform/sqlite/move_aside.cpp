#include "platform/sqlite/move_aside.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// The files SQLite keeps next to a database, by suffix.
const char* const kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

namespace fs = std::filesystem;

std::string Stamp(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) return "unknown-time";
    return text;
}

// Also true for a dangling symlink, so it is never replaced either.
bool Taken(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

bool NameFree(const std::string& base) {
    if (Taken(base)) return false;
    for (const char* suffix : kSideFileSuffixes) {
        if (Taken(base + suffix)) return false;
    }
    return true;
}

}  // namespace

MoveAsideResult MoveAside(const std::string& path, std::time_t when) {
    MoveAsideResult result;
    const std::string stem = path + ".damaged-" + Stamp(when);
    std::string target = stem;
    for (int n = 2; !NameFree(target); ++n) {
        if (n > 1000) {
            result.error = "no free name like " + stem;
            return result;
        }
        target = stem + "-" + std::to_string(n);
    }
    // The database first: if that fails nothing has moved. Side files left
    // behind would be read into the fresh database, so they must all go too.
    std::error_code ec;
    if (Taken(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            result.error = "cannot rename it: " + ec.message();
            return result;
        }
    }
    for (const char* suffix : kSideFileSuffixes) {
        if (!Taken(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            result.error = "moved it to " + target + " but cannot rename its " + suffix +
                           " file: " + ec.message();
            return result;
        }
    }
    result.ok = true;
    result.moved_to = target;
    return result;
}

}  // namespace platform
