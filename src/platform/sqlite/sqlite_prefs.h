#pragma once
// Preferences kept in an SQLite database file (WAL journal). Every value is
// read into memory when the store opens, and every Set is written through at
// once in its own transaction (a batch's writes in one), so a crash keeps
// either the old or the new value.
//
// A key holds one value, an int or a float. Setting the other kind replaces
// it; reading a key as the other kind gives 0, like an absent key.
//
// Failures never throw and never stop the game, and never cost a value that
// is still there:
// - only a file that shows it is no sound prefs database of this game (SQLite
//   finds it corrupt or no database, its integrity check fails, its id or
//   tables are foreign) is renamed, with its -wal, -shm and -journal files, to
//   "<path>.damaged-YYYYMMDD-HHMMSS" ("-2", "-3"... appended when taken); one
//   log line says so and the store goes on with the values it had in memory
//   (none, when found at start-up);
// - any other failure (busy, I/O, full disk, read-only, no descriptors) keeps
//   the file where it is: its values are read when they can be, the values
//   live in memory, and each later change tries the file again, writing all
//   that is unsaved; only the first failure in a row is logged, and one line
//   says when writing works again;
// - a stored value that is no value of this game (a wrong type, an int out of
//   range) reads as absent, is logged once, and stays in the file until its
//   key is written;
// - a new file is built whole under "<path>.new" and renamed into place.
#include <ctime>
#include <functional>
#include <set>
#include <string>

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
    void BeginBatch() override;
    void EndBatch() override;

    // False while values only live in memory.
    bool OnDisk() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

  private:
    bool Connect();
    bool SetAside(const std::string& problem);
    void TakeFileValues(PrefValues file_values, const std::set<std::string>& bad_keys);
    void Report(const std::string& line);
    void Close();
    void Set(const std::string& key, PrefValue value);
    void SaveUnsaved();

    std::string path_;
    Log& log_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    PrefValues values_;
    std::set<std::string> unsaved_;
    bool read_ = false;      // values_ started from the file's values (or it had none)
    bool failing_ = false;   // the last use of the file failed, and the log said so
    bool detached_ = false;  // the file went away under the game: memory only, for the run
    int batch_depth_ = 0;
};

}  // namespace platform
