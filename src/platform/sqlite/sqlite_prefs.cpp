#include "platform/sqlite/sqlite_prefs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <set>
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
const std::string kRetrying = "; keeping values in memory and retrying with the next change";

// A key as one short piece of a log line.
std::string ForLog(const std::string& key) {
    std::string text = key.substr(0, 40);
    for (char& c : text) c = c == '\n' || c == '\r' ? ' ' : c;
    return text.size() < key.size() ? text + "..." : text;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, Log& log, Clock clock)
    : path_(std::move(path)), log_(log), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::time(nullptr); };
    Connect();
}

SqlitePrefs::~SqlitePrefs() {
    batch_depth_ = 0;
    SaveUnsaved();
    Close();
}

void SqlitePrefs::Report(const std::string& line) {
    if (!failing_) log_.Line(line);
    failing_ = true;
}

// Opens the file (making it when there is none) for writing. On failure one
// line is logged, unless the last attempt failed too, and the file is kept.
bool SqlitePrefs::Connect() {
    if (MustCheck(path_) || MustCheck(path_ + "-wal")) {
        PrefValues file_values;
        std::set<std::string> bad_keys;
        const OpenResult opened = OpenExistingDb(path_, &db_, &file_values, &bad_keys);
        if (opened.status == OpenStatus::kOk || opened.read)
            TakeFileValues(std::move(file_values), bad_keys);
        switch (opened.status) {
            case OpenStatus::kOk:
                break;
            case OpenStatus::kUnavailable:
                Report("prefs: cannot " + std::string(opened.read ? "write to " : "open ") + path_ +
                       " (" + opened.problem + "); left it as it is" +
                       (opened.read ? ", its values are read" : "") + kRetrying);
                return false;
            case OpenStatus::kEmpty:
                // A creation cut short: it holds nothing, so it is simply made again.
                RemoveSideFiles(path_);
                break;
            case OpenStatus::kDamaged:
                if (!SetAside(opened.problem, opened.read ? &opened.salvage : nullptr))
                    return false;
                break;
        }
    }
    read_ = true;
    if (!db_) {
        const OpenResult created = CreateDb(path_, &db_);
        if (created.status != OpenStatus::kOk) {
            Report("prefs: cannot create " + path_ + " (" + created.problem + ")" + kRetrying);
            return false;
        }
    }
    upsert_ = PrepareUpsert(db_);
    if (!upsert_) {
        Report("prefs: cannot write to " + path_ + " (" + DbError(db_) + ")" + kRetrying);
        Close();
        return false;
    }
    return true;
}

// The file's values, the first time it can be read. Should it be read only
// after the game has set some values (it could not be read at start-up), its
// stored values win: the game's were made without them (a count made from 0
// would overwrite the real one).
void SqlitePrefs::TakeFileValues(PrefValues file_values, const std::set<std::string>& bad_keys) {
    if (read_) return;
    read_ = true;
    int replaced = 0;
    for (auto& [key, value] : file_values) {
        if (unsaved_.erase(key)) ++replaced;
        values_[key] = value;
    }
    if (replaced > 0) {
        log_.Line("prefs: read " + path_ + " at last; its values replace " +
                  std::to_string(replaced) + " set before");
    }
    if (!bad_keys.empty()) {
        std::string keys;
        int listed = 0;
        for (const std::string& key : bad_keys) {
            if (++listed > 5) {
                keys += ", ...";
                break;
            }
            keys += (keys.empty() ? "" : ", ") + ForLog(key);
        }
        log_.Line("prefs: " + std::to_string(bad_keys.size()) + " stored value(s) in " + path_ +
                  " are no values of this game and read as absent until written: " + keys);
    }
}

// Renames the damaged file and goes on with the values in memory, all of which
// the new file must get.
// `salvage` tells what the file still gave, when it was read.
bool SqlitePrefs::SetAside(const std::string& problem, const Salvage* salvage) {
    Close();
    const MoveAsideResult moved = MoveAside(path_, clock_());
    if (!moved.ok) {
        Report("prefs: " + path_ + " is damaged (" + problem + ") and was left as it is, " +
               moved.error + kInMemory);
        return false;
    }
    std::string saved;
    if (salvage) {
        saved = ", saved " + std::to_string(salvage->saved) + " of its keys (" +
                (salvage->lost == 0 && salvage->lost_known
                     ? std::string("none lost")
                     : (salvage->lost_known ? "" : "at least ") + std::to_string(salvage->lost) +
                           " lost") +
                ")";
    }
    log_.Line("prefs: " + path_ + " is damaged (" + problem + "); moved it to " + moved.moved_to +
              saved +
              (values_.empty() ? " and starting with empty prefs"
                               : " and going on with the values in memory"));
    for (const auto& entry : values_) unsaved_.insert(entry.first);
    read_ = true;
    return true;
}

void SqlitePrefs::Close() {
    holding_ = false;
    read_version_ = -1;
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

// The outermost batch takes the file and reads what another copy of the game
// wrote. When the file can't be had, the batch goes on with the values in
// memory; its changes are written at its end or with a later change.
void SqlitePrefs::BeginBatch() {
    if (batch_depth_++ > 0 || detached_) return;
    if (!db_ && !Connect()) return;
    if (!FollowFile()) return;
    std::string error;
    if (BeginWrite(db_, &error) != SQLITE_OK) {
        Report("prefs: cannot take " + path_ + " for a change (" + error + ")" + kRetrying);
        // Reading needs no lock: the batch at least starts from what the
        // other copy has written so far.
        TakeFileChanges();
        return;
    }
    holding_ = true;
    if (!TakeFileChanges()) Release();
}

void SqlitePrefs::EndBatch() {
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    SaveUnsaved();
    Release();
}

void SqlitePrefs::Refresh() {
    if (batch_depth_ > 0 || detached_ || !db_) return;
    TakeFileChanges();
}

// The file's values now replace those in memory, except the ones this copy
// changed and has not saved yet. Read only when another connection has
// written since the last read.
bool SqlitePrefs::TakeFileChanges() {
    const long long version = DataVersion(db_);
    if (version >= 0 && version == read_version_) return true;
    PrefValues file_values;
    std::set<std::string> bad_keys;
    const OpenResult read = ReadValues(db_, &file_values, &bad_keys);
    if (read.status != OpenStatus::kOk) {
        Report("prefs: cannot read " + path_ + " (" + read.problem + ")" + kRetrying);
        return false;
    }
    for (auto& [key, value] : file_values) {
        if (!unsaved_.count(key)) values_[key] = std::move(value);
    }
    read_version_ = version;
    return true;
}

// True while the open file is still the one at the path. Another copy of the
// game may have set it aside and made a new one: this copy goes on with the
// new file. A file removed (or renamed, none in its place) leaves the values
// in memory for the run.
bool SqlitePrefs::FollowFile() {
    if (!DbFileMoved(db_)) return true;
    Close();
    if (MustCheck(path_)) {
        log_.Line("prefs: " + path_ + " was replaced while in use; going on with the new file");
        return Connect();
    }
    log_.Line("prefs: " + path_ + " was removed or renamed while in use" + kInMemory);
    detached_ = true;
    return false;
}

// Lets go of the file's write lock, when the batch holds it.
void SqlitePrefs::Release() {
    if (!holding_) return;
    holding_ = false;
    std::string error;
    if (db_) EndWrite(db_, true, &error);
}

void SqlitePrefs::Set(const std::string& key, PrefValue value) {
    const auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = value;
    unsaved_.insert(key);
    SaveUnsaved();
}

// Everything unsaved goes in one transaction. What a failed write held stays
// unsaved and goes with the next change.
void SqlitePrefs::SaveUnsaved() {
    if (batch_depth_ > 0 || unsaved_.empty() || detached_) return;
    // A damaged file is set aside and the values go to a new one: twice at most.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_ && !Connect()) return;
        if (!FollowFile()) return;
        std::string error;
        int rc = WriteValues(db_, upsert_, unsaved_, values_, &error);
        if (holding_) {
            // The batch's transaction: committed here, or already rolled back.
            holding_ = false;
            if (rc == SQLITE_OK) rc = EndWrite(db_, true, &error);
        }
        if (rc == SQLITE_OK) {
            unsaved_.clear();
            if (failing_) log_.Line("prefs: saving to " + path_ + " works again");
            failing_ = false;
            return;
        }
        if (Classify(rc) != OpenStatus::kDamaged) {
            Report("prefs: cannot save to " + path_ + " (" + error + ")" + kRetrying);
            // The next change opens the file afresh.
            Close();
            return;
        }
        if (!SetAside(error)) return;
    }
}

}  // namespace platform
