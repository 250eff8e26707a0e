#include "platform/sqlite/prefs_db.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Marks the file as ours ("LSPF") and gives the layout's version.
constexpr int kApplicationId = 0x4C535046;
constexpr int kSchemaVersion = 1;

// A float NaN is stored by SQLite as NULL, hence the 'null' for floats.
constexpr const char* kSchema =
    "CREATE TABLE prefs (\n"
    "    key TEXT PRIMARY KEY NOT NULL,\n"
    "    kind TEXT NOT NULL,\n"
    "    value,\n"
    "    CHECK ((kind = 'int' AND typeof(value) = 'integer') OR\n"
    "           (kind = 'float' AND typeof(value) IN ('real', 'null'))))";

// A second instance of the game writing at the same moment waits this long.
constexpr int kBusyTimeoutMs = 100;

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    sqlite3_stmt* get() { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

OpenResult Failure(sqlite3* db, int rc) {
    OpenResult result;
    result.status = Classify(rc);
    result.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return result;
}

OpenResult Damaged(std::string problem) {
    return {OpenStatus::kDamaged, std::move(problem)};
}

OpenResult Unavailable(std::string problem) {
    return {OpenStatus::kUnavailable, std::move(problem)};
}

bool QueryInt(sqlite3* db, const char* sql, int* out, OpenResult* failure) {
    Statement query(db, sql);
    const int rc = query.Step();
    if (rc != SQLITE_ROW) {
        *failure =
            rc == SQLITE_DONE ? Damaged(std::string("no answer to ") + sql) : Failure(db, rc);
        return false;
    }
    *out = sqlite3_column_int(query.get(), 0);
    return true;
}

// integrity_check, or quick_check, which leaves out the comparison of the key
// index with the table. A value breaking the table's CHECK is one bad key,
// not damage: the checks leave those to LoadValues.
OpenResult CheckPages(sqlite3* db, bool thorough) {
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    Statement check(db, thorough ? "PRAGMA integrity_check" : "PRAGMA quick_check");
    int rc = check.Step();
    OpenResult result;
    if (rc != SQLITE_ROW) {
        result = Failure(db, rc);
    } else {
        const char* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        std::string verdict = first ? first : "";
        if (verdict != "ok") {
            // Its report spans lines; the log takes one, and the start says enough.
            for (char& c : verdict) c = c == '\n' ? ' ' : c;
            if (verdict.size() > 200) verdict.resize(200);
            result =
                Damaged(std::string(thorough ? "integrity check: " : "quick check: ") + verdict);
        } else if ((rc = check.Step()) != SQLITE_DONE) {
            result = Failure(db, rc);
        }
    }
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    return result;
}

OpenResult CheckLayout(sqlite3* db) {
    OpenResult failure;
    int id = 0, version = 0, objects = 0;
    if (!QueryInt(db, "PRAGMA application_id", &id, &failure)) return failure;
    if (!QueryInt(db, "PRAGMA user_version", &version, &failure)) return failure;
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects, &failure)) return failure;
    // The header had our id, yet SQLite found nothing: it rolled back the
    // journal of a creation that was cut short.
    if (id == 0 && version == 0 && objects == 0) return {OpenStatus::kEmpty, "empty database"};
    if (id != kApplicationId) return Damaged("not a prefs database of this game");
    if (version != kSchemaVersion)
        return Damaged("unknown layout version " + std::to_string(version));
    // The table and the index of its primary key, nothing else.
    Statement table(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    const int rc = table.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(db, rc);
    const char* sql = rc == SQLITE_ROW
                          ? reinterpret_cast<const char*>(sqlite3_column_text(table.get(), 0))
                          : nullptr;
    if (objects != 2 || !sql || std::strcmp(sql, kSchema) != 0) return Damaged("unexpected tables");
    return {};
}

OpenResult LoadValues(sqlite3* db, PrefValues* values, std::set<std::string>* bad_keys) {
    // The table itself, in the order written: a damaged index can have let a key
    // in twice, and the later row is the newer value.
    Statement rows(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const char* kind_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        if (!key || !kind_text) return Damaged("a key or kind is missing");
        const std::string kind = kind_text;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                bad_keys->erase(name);
                (*values)[std::move(name)] = static_cast<int>(v);
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            const float v = type == SQLITE_NULL ? std::nanf("")
                                                : static_cast<float>(sqlite3_column_double(row, 2));
            bad_keys->erase(name);
            (*values)[std::move(name)] = v;
            continue;
        }
        // The row stays in the file until the key is written again.
        values->erase(name);
        bad_keys->insert(std::move(name));
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    return {};
}

// WAL keeps a reader of the file from blocking a write; FULL makes each
// committed write last through a power loss.
OpenResult UseWal(sqlite3* db) {
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr,
                                nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult{} : Failure(db, rc);
}

uint32_t BigEndian32(const unsigned char* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Read by hand, so that SQLite never opens (and may never recover a WAL into
// or rewrite the side files of) a file that isn't ours.
OpenResult CheckHeader(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) return Damaged("missing");
    if (type == std::filesystem::file_type::none) return Unavailable(ec.message());
    if (type != std::filesystem::file_type::regular) return Damaged("not a regular file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return Unavailable("cannot read it");
    unsigned char header[100] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        return file.bad() ? Unavailable("cannot read it") : Damaged("too short");
    }
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return Damaged("not an SQLite database");
    if (BigEndian32(header + 68) != static_cast<uint32_t>(kApplicationId)) {
        return Damaged("not a prefs database of this game");
    }
    return {};
}

OpenResult Open(const std::string& name, int flags, sqlite3** db) {
    const int rc = sqlite3_open_v2(name.c_str(), db, flags, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult failure = Failure(*db, rc);
        CloseDb(db);
        return failure;
    }
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    return {};
}

// Checks the open file and reads its values; `write` also switches it to WAL.
// The full integrity check costs next to nothing on a file this small, and
// finds a damaged key index that the quick check passes (and that writes
// would only make worse). When only the index is damaged the table's rows
// still hold every value: they are read, and the file is reported damaged.
OpenResult CheckAndLoad(sqlite3* db, bool write, PrefValues* values,
                        std::set<std::string>* bad_keys) {
    OpenResult result = CheckPages(db, true);
    const bool rows_sound =
        result.status == OpenStatus::kOk ||
        (result.status == OpenStatus::kDamaged && CheckPages(db, false).status == OpenStatus::kOk);
    OpenResult step = rows_sound ? CheckLayout(db) : result;
    if (step.status == OpenStatus::kOk) step = LoadValues(db, values, bad_keys);
    if (step.status == OpenStatus::kOk && result.status == OpenStatus::kOk && write)
        step = UseWal(db);
    if (step.status != OpenStatus::kOk) {
        values->clear();
        bad_keys->clear();
        return step;
    }
    result.read = result.status == OpenStatus::kDamaged;
    return result;
}

bool HasContent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) != 0;
}

// "file:" URI of a path, for the immutable open.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// The values of a file that can't be opened for writing (read-only folder,
// full disk, no room for the WAL's index): read-only, and, when no WAL holds
// anything that would be missed, as an immutable file that needs no side files.
OpenResult ReadOnly(const std::string& path, PrefValues* values, std::set<std::string>* bad_keys) {
    OpenResult result;
    const bool wal = HasContent(path + "-wal");
    for (int attempt = 0; attempt < (wal ? 1 : 2); ++attempt) {
        sqlite3* db = nullptr;
        result = attempt == 0 ? Open(path, SQLITE_OPEN_READONLY, &db)
                              : Open(FileUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &db);
        if (result.status == OpenStatus::kOk) result = CheckAndLoad(db, false, values, bad_keys);
        CloseDb(&db);
        if (result.status != OpenStatus::kUnavailable) break;
    }
    return result;
}

#ifndef _WIN32
// A rename lasts through a power loss once its folder is synced.
void SyncFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#else
void SyncFolder(const std::string&) {}
#endif

const char* const kSideSuffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace

void RemoveSideFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) std::filesystem::remove(path + suffix, ec);
}

namespace {

void RemoveWithSideFiles(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    RemoveSideFiles(path);
}

}  // namespace

OpenStatus Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        // What the file holds can't be used ("unsupported file format", a
        // schema it can't take): left alone, it would refuse every write for good.
        case SQLITE_ERROR:
            return OpenStatus::kDamaged;
        default:
            return OpenStatus::kUnavailable;
    }
}

OpenResult OpenExistingDb(const std::string& path, sqlite3** db, PrefValues* values,
                          std::set<std::string>* bad_keys) {
    OpenResult result = CheckHeader(path);
    if (result.status != OpenStatus::kOk) return result;
    result = Open(path, SQLITE_OPEN_READWRITE, db);
    if (result.status == OpenStatus::kOk) {
        // A checkpoint on close would rewrite a file that may yet be moved aside.
        sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = CheckAndLoad(*db, true, values, bad_keys);
        if (result.status == OpenStatus::kOk) {
            sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            return result;
        }
        CloseDb(db);
    }
    if (result.status != OpenStatus::kUnavailable) return result;
    // Can't write it now: the player's values are still there to be read.
    OpenResult read = ReadOnly(path, values, bad_keys);
    if (read.status == OpenStatus::kOk) {
        result.read = true;
        return result;
    }
    if (read.status == OpenStatus::kUnavailable) return result;
    return read;
}

OpenResult CreateDb(const std::string& path, sqlite3** db) {
    // A file of this name is only ever a creation cut short.
    const std::string building = path + ".new";
    RemoveWithSideFiles(building);
    sqlite3* fresh = nullptr;
    OpenResult result = Open(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &fresh);
    if (result.status == OpenStatus::kOk) {
        const std::string create = "PRAGMA synchronous = FULL; BEGIN; " + std::string(kSchema) +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                   "; COMMIT; PRAGMA journal_mode = WAL";
        const int rc = sqlite3_exec(fresh, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) result = Failure(fresh, rc);
        // Closing checkpoints and removes the WAL: the file alone is the database.
        if (sqlite3_close(fresh) != SQLITE_OK && result.status == OpenStatus::kOk)
            result = Unavailable("cannot close the new database");
    }
    if (result.status == OpenStatus::kOk) {
        std::error_code ec;
        std::filesystem::rename(building, path, ec);
        if (ec) result = Unavailable(ec.message());
        SyncFolder(path);
    }
    if (result.status == OpenStatus::kOk) {
        result = Open(path, SQLITE_OPEN_READWRITE, db);
        if (result.status == OpenStatus::kOk) result = UseWal(*db);
    }
    if (result.status != OpenStatus::kOk) {
        // Whatever went wrong, nothing is damaged: the folder refused.
        result.status = OpenStatus::kUnavailable;
        CloseDb(db);
        RemoveWithSideFiles(building);
    }
    return result;
}

sqlite3_stmt* PrepareUpsert(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return stmt;
}

namespace {

int WriteValue(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, *i);
    } else {
        const float f = std::get<float>(value);
        sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
        if (std::isnan(f))
            sqlite3_bind_null(upsert, 3);
        else
            sqlite3_bind_double(upsert, 3, f);
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int WriteValues(sqlite3* db, sqlite3_stmt* upsert, const std::set<std::string>& keys,
                const PrefValues& values, std::string* error) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = keys.begin(); rc == SQLITE_OK && key != keys.end(); ++key) {
        const auto value = values.find(*key);
        if (value != values.end()) rc = WriteValue(upsert, *key, value->second);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

bool DbFileMoved(sqlite3* db) {
    int moved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

std::string DbError(sqlite3* db) {
    return sqlite3_errmsg(db);
}

void CloseDb(sqlite3** db) {
    sqlite3_close_v2(*db);
    *db = nullptr;
}

}  // namespace platform
