#pragma once
// Opening, checking and writing the preferences database. Only the store's own
// files see SQLite.
#include <set>
#include <string>

#include "platform/sqlite/pref_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class OpenStatus {
    kOk,
    kUnavailable,  // can't be used now (busy, I/O, full disk, read-only...): keep it
    kDamaged,      // the file exists but isn't a sound prefs database of this game
    kEmpty         // an SQLite database holding nothing at all: a creation cut short
};

struct OpenResult {
    OpenStatus status = OpenStatus::kOk;
    std::string problem;  // for the log, when not kOk
    // With kUnavailable or kDamaged: the values could still be read (into
    // `values`); a damaged file's, when only its key index is damaged.
    bool read = false;
};

// What a failed SQLite call means for the file: kDamaged for an answer about
// what the file holds (corrupt, no database, a format or schema it can't
// use), kUnavailable for anything else (busy, I/O, full, read-only...).
OpenStatus Classify(int rc);

// Opens a file that has content, checks it and loads every value into
// `values`. A stored value that is not one
// of this game's (wrong type, out of range) is left out of `values` and its
// key put in `bad_keys`. Nothing is written to the file unless it passes. On
// failure *db is left null; a file that can't be opened for writing is still
// read when it can be.
OpenResult OpenExistingDb(const std::string& path, sqlite3** db, PrefValues* values,
                          std::set<std::string>* bad_keys);

// Makes a new, empty database at a path that is absent or an empty file. It
// is built whole under another name and renamed into place, so that a crash
// leaves either no database or a complete one.
OpenResult CreateDb(const std::string& path, sqlite3** db);

// Removes the -wal, -shm and -journal files beside `path`: only for a
// database found empty, whose side files hold nothing either.
void RemoveSideFiles(const std::string& path);

// The statement WriteValues runs; null on failure.
sqlite3_stmt* PrepareUpsert(sqlite3* db);

// Writes the values of `keys` in one transaction: all of them or none.
// Returns the SQLite result code, and on failure its message in *error.
int WriteValues(sqlite3* db, sqlite3_stmt* upsert, const std::set<std::string>& keys,
                const PrefValues& values, std::string* error);

// True once the database file has been removed or renamed under the open
// connection (writes would then go nowhere without an error).
bool DbFileMoved(sqlite3* db);

// The message of the last failed call on `db`.
std::string DbError(sqlite3* db);

void CloseDb(sqlite3** db);

}  // namespace platform
