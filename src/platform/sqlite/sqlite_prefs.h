#pragma once
// Preferences kept in an SQLite database file (WAL journal). Every value is
// read into memory when the store opens, and every Set is written through at
// once in its own transaction, so a crash keeps either the old or the new value.
//
// A key holds one value, an int or a float. Setting the other kind replaces
// it; reading a key as the other kind gives 0, like an absent key.
//
// Failures never throw and never stop the game:
// - a file that can't be opened or fails its checks is renamed, with its -wal,
//   -shm and -journal files, to "<path>.damaged-YYYYMMDD-HHMMSS" ("-2", "-3"...
//   appended when taken); one log line says so and the store starts empty;
// - when no database can be created there, values live in memory for the run;
// - a failed write keeps the value in memory and is retried with the next Set;
//   only the first failure in a row is logged.
#include <ctime>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sqlite/pref_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefs : public Prefs {
  public:
    // Local time stamped into the name of a moved-aside file; the wall clock
    // when not given.
    using Clock = std::function<std::time_t()>;

    SqlitePrefs(std::string path, Log& log, Clock clock = nullptr);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;

    // False when values only live in memory for the rest of the run.
    bool OnDisk() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

  private:
    void Open();
    void Close();
    void Set(const std::string& key, PrefValue value);
    void SaveUnsaved();

    std::string path_;
    Log& log_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    PrefValues values_;
    std::unordered_set<std::string> unsaved_;
    bool write_failing_ = false;
};

}  // namespace platform
