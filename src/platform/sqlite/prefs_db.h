#pragma once
// Opening, checking and writing the preferences database. Only the store's own
// files see SQLite.
#include <string>

#include "platform/sqlite/pref_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class OpenStatus {
    kOk,
    kBusy,         // another program holds the file locked
    kDamaged,      // the file exists but isn't a sound prefs database
    kCannotCreate  // no new database can be made at the path
};

struct OpenResult {
    OpenStatus status = OpenStatus::kOk;
    std::string problem;  // for the log, when not kOk
};

// Opens a file that has content, checks it and loads every value into
// `values`. Nothing is written to the file unless it passes. On failure *db is
// left null.
OpenResult OpenExistingDb(const std::string& path, sqlite3** db, PrefValues* values);

// Makes a new, empty database at a path that is absent or an empty file.
OpenResult CreateDb(const std::string& path, sqlite3** db);

// The statement WriteValue runs; null on failure.
sqlite3_stmt* PrepareUpsert(sqlite3* db);

// Writes one value in its own transaction. Returns the SQLite result code.
int WriteValue(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value);

// True once the database file has been removed or renamed under the open
// connection (writes would then go nowhere without an error).
bool DbFileMoved(sqlite3* db);

// The message of the last failed call on `db`.
std::string DbError(sqlite3* db);

void CloseDb(sqlite3** db);

}  // namespace platform
