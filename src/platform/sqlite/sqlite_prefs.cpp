#include "platform/sqlite/sqlite_prefs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/sqlite/move_aside.h"
#include "platform/sqlite/prefs_db.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Anything there other than nothing or an empty file must be checked before
// it is used, and kept if it fails.
bool MustCheck(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return false;
    if (status.type() != fs::file_type::regular) return !ec;
    return fs::file_size(path, ec) != 0 || ec;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    // Bit by bit, so that -0 replaces 0 and a NaN isn't written again.
    const float fa = std::get<float>(a), fb = std::get<float>(b);
    return std::memcmp(&fa, &fb, sizeof fa) == 0;
}

const std::string kInMemory = "; keeping prefs in memory for this run";

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, Log& log, Clock clock)
    : path_(std::move(path)), log_(log), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::time(nullptr); };
    Open();
}

SqlitePrefs::~SqlitePrefs() {
    if (db_ && !unsaved_.empty()) SaveUnsaved();
    Close();
}

void SqlitePrefs::Open() {
    if (MustCheck(path_) || MustCheck(path_ + "-wal")) {
        const OpenResult opened = OpenExistingDb(path_, &db_, &values_);
        if (opened.status == OpenStatus::kBusy) {
            log_.Line("prefs: " + path_ + " is in use by another program (" + opened.problem + ")" +
                      kInMemory);
            return;
        }
        if (opened.status == OpenStatus::kDamaged) {
            const MoveAsideResult moved = MoveAside(path_, clock_());
            if (!moved.ok) {
                log_.Line("prefs: " + path_ + " is damaged (" + opened.problem +
                          ") and was left as it is, " + moved.error + kInMemory);
                return;
            }
            log_.Line("prefs: " + path_ + " is damaged (" + opened.problem + "); moved it to " +
                      moved.moved_to + " and starting with empty prefs");
        }
    }
    if (!db_) {
        const OpenResult created = CreateDb(path_, &db_);
        if (created.status != OpenStatus::kOk) {
            log_.Line("prefs: cannot create " + path_ + " (" + created.problem + ")" + kInMemory);
            return;
        }
    }
    upsert_ = PrepareUpsert(db_);
    if (!upsert_) {
        log_.Line("prefs: cannot write to " + path_ + " (" + DbError(db_) + ")" + kInMemory);
        Close();
    }
}

void SqlitePrefs::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) CloseDb(&db_);
}

int SqlitePrefs::GetInt(const std::string& key) {
    const auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float SqlitePrefs::GetFloat(const std::string& key) {
    const auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

bool SqlitePrefs::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}

void SqlitePrefs::Set(const std::string& key, PrefValue value) {
    const auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = value;
    if (!db_) return;
    unsaved_.insert(key);
    SaveUnsaved();
}

// Values whose write failed stay in unsaved_ and go with the next write that
// works, each in its own transaction.
void SqlitePrefs::SaveUnsaved() {
    if (DbFileMoved(db_)) {
        log_.Line("prefs: " + path_ + " was removed or renamed while in use" + kInMemory);
        Close();
        return;
    }
    while (!unsaved_.empty()) {
        const auto key = unsaved_.begin();
        if (WriteValue(upsert_, *key, values_[*key]) != SQLITE_OK) {
            if (!write_failing_) {
                log_.Line("prefs: cannot save to " + path_ + " (" + DbError(db_) +
                          "); keeping values in memory and retrying with the next change");
            }
            write_failing_ = true;
            return;
        }
        unsaved_.erase(key);
    }
    if (write_failing_) log_.Line("prefs: saving to " + path_ + " works again");
    write_failing_ = false;
}

}  // namespace platform
