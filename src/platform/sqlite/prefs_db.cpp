#include "platform/sqlite/prefs_db.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    const int primary = rc & 0xff;
    OpenResult result;
    result.status = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenStatus::kBusy
                                                                       : OpenStatus::kDamaged;
    result.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return result;
}

OpenResult Damaged(std::string problem) {
    return {OpenStatus::kDamaged, std::move(problem)};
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

OpenResult QuickCheck(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    int rc = check.Step();
    if (rc != SQLITE_ROW) return Failure(db, rc);
    const char* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string verdict = first ? first : "";
    if (verdict != "ok") {
        // Its report spans lines; the log takes one, and the start says enough.
        for (char& c : verdict) c = c == '\n' ? ' ' : c;
        if (verdict.size() > 200) verdict.resize(200);
        return Damaged("quick check: " + verdict);
    }
    rc = check.Step();
    if (rc != SQLITE_DONE) return Failure(db, rc);
    return {};
}

OpenResult CheckLayout(sqlite3* db) {
    OpenResult failure;
    int id = 0, version = 0, objects = 0;
    if (!QueryInt(db, "PRAGMA application_id", &id, &failure)) return failure;
    if (id != kApplicationId) return Damaged("not a prefs database of this game");
    if (!QueryInt(db, "PRAGMA user_version", &version, &failure)) return failure;
    if (version != kSchemaVersion)
        return Damaged("unknown layout version " + std::to_string(version));
    // The table and the index of its primary key, nothing else.
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects, &failure)) return failure;
    Statement table(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    const int rc = table.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(db, rc);
    const char* sql = rc == SQLITE_ROW
                          ? reinterpret_cast<const char*>(sqlite3_column_text(table.get(), 0))
                          : nullptr;
    if (objects != 2 || !sql || std::strcmp(sql, kSchema) != 0) return Damaged("unexpected tables");
    return {};
}

OpenResult LoadValues(sqlite3* db, PrefValues* values) {
    Statement rows(db, "SELECT key, kind, value FROM prefs");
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
            if (v < INT_MIN || v > INT_MAX) return Damaged("an int value is out of range");
            (*values)[std::move(name)] = static_cast<int>(v);
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            const float v = type == SQLITE_NULL ? std::nanf("")
                                                : static_cast<float>(sqlite3_column_double(row, 2));
            (*values)[std::move(name)] = v;
        } else {
            return Damaged("a value of unknown kind");
        }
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
std::string HeaderProblem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return ec ? ec.message() : "not a regular file";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read it";
    unsigned char header[100] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return "too short";
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return "not an SQLite database";
    if (BigEndian32(header + 68) != static_cast<uint32_t>(kApplicationId)) {
        return "not a prefs database of this game";
    }
    return "";
}

OpenResult Open(const std::string& path, int flags, sqlite3** db) {
    const int rc = sqlite3_open_v2(path.c_str(), db, flags, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult failure = Failure(*db, rc);
        CloseDb(db);
        return failure;
    }
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    return {};
}

}  // namespace

OpenResult OpenExistingDb(const std::string& path, sqlite3** db, PrefValues* values) {
    std::string header_problem = HeaderProblem(path);
    if (!header_problem.empty()) return Damaged(std::move(header_problem));
    OpenResult result = Open(path, SQLITE_OPEN_READWRITE, db);
    if (result.status != OpenStatus::kOk) return result;
    // A checkpoint on close would rewrite a file that may yet be moved aside.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (auto step : {QuickCheck, CheckLayout}) {
        result = step(*db);
        if (result.status != OpenStatus::kOk) break;
    }
    if (result.status == OpenStatus::kOk) result = LoadValues(*db, values);
    if (result.status == OpenStatus::kOk) result = UseWal(*db);
    if (result.status != OpenStatus::kOk) {
        values->clear();
        CloseDb(db);
        return result;
    }
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

OpenResult CreateDb(const std::string& path, sqlite3** db) {
    OpenResult result = Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (result.status != OpenStatus::kOk) {
        result.status = OpenStatus::kCannotCreate;
        return result;
    }
    // One transaction: the file is either empty or a complete prefs database.
    const std::string create = "BEGIN; " + std::string(kSchema) +
                               "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                               "; COMMIT";
    int rc = sqlite3_exec(*db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        result = UseWal(*db);
    else
        result = Failure(*db, rc);
    if (result.status != OpenStatus::kOk) {
        result.status = OpenStatus::kCannotCreate;
        CloseDb(db);
    }
    return result;
}

sqlite3_stmt* PrepareUpsert(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return stmt;
}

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
