// libFuzzer target: a start of the game on a prefs file of arbitrary bytes,
// with a WAL or a rollback journal of arbitrary bytes beside it.
//
// Input: byte 0 picks the side file (bit 0: "-wal", bit 1: "-journal"),
// bytes 1-2 (little-endian) the length of the database file; the database's
// bytes follow, then the side file's. Whatever the bytes, the store must not
// crash, must take a value written and give it back on the next start, and
// that next start must have nothing to report but stored values that are no
// values of the game.
//
// A copy of the same files, judged by SQLite alone, says what the store owes
// them: a sound prefs file of the game is never set aside and opens with
// nothing to report but bad values; every value a plain scan of the table
// reads in a file laid out as the game's is read by the store, damaged file
// or not; and a file set aside keeps its bytes.
//
// STORE_FUZZ_PLANT names a fault to plant, for the checks' own test
// (run_fuzz.sh --self-test): "lost-value" (a value the store never read),
// "sound-set-aside" (a sound file found moved aside), "aside-changed" (a
// moved-aside file with a byte more).
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

class KeptLog : public platform::Log {
  public:
    void Line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

fs::path MakeDir() {
    std::string pattern = (fs::temp_directory_path() / "store_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
}

const fs::path& Dir() {
    static const fs::path dir = MakeDir();
    return dir;
}

// Where the copy is judged.
const fs::path& JudgeDir() {
    static const fs::path dir = MakeDir();
    return dir;
}

void Clear(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layout of the game's prefs file: its id, its version and its table.
constexpr uint32_t kApplicationId = 0x4C535046;
constexpr const char* kSchema =
    "CREATE TABLE prefs (\n"
    "    key TEXT PRIMARY KEY NOT NULL,\n"
    "    kind TEXT NOT NULL,\n"
    "    value,\n"
    "    CHECK ((kind = 'int' AND typeof(value) = 'integer') OR\n"
    "           (kind = 'float' AND typeof(value) IN ('real', 'null'))))";

using Value = std::variant<int, float>;

struct Verdict {
    bool sound = false;  // a sound prefs file of the game
    bool known = false;  // laid out as the game's, its table scanned whole: `values`
    std::map<std::string, Value> values;
};

std::string Text(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string answer = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return answer;
}

// SQLite's own view of the files, on a copy: opening may roll back a
// journal or read a WAL, as the store's opening does.
Verdict Judge(const std::string& db_bytes, bool wal, bool journal, const std::string& side) {
    Verdict verdict;
    const auto* header = reinterpret_cast<const unsigned char*>(db_bytes.data());
    if (db_bytes.size() < 100 || std::memcmp(header, "SQLite format 3", 16) != 0) return verdict;
    const uint32_t id = uint32_t{header[68]} << 24 | uint32_t{header[69]} << 16 |
                        uint32_t{header[70]} << 8 | header[71];
    if (id != kApplicationId) return verdict;
    const bool writable_format = header[18] <= 2;  // SQLite writes no file of a later version

    const fs::path& dir = JudgeDir();
    Clear(dir);
    const fs::path path = dir / "prefs.db";
    std::ofstream(path, std::ios::binary) << db_bytes;
    if (wal) std::ofstream(dir / "prefs.db-wal", std::ios::binary) << side;
    if (journal) std::ofstream(dir / "prefs.db-journal", std::ios::binary) << side;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return verdict;
    }
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    const bool intact = Text(db, "PRAGMA integrity_check") == "ok";
    const bool ours = Text(db, "PRAGMA application_id") == std::to_string(kApplicationId) &&
                      Text(db, "PRAGMA user_version") == "1" &&
                      Text(db, "SELECT count(*) FROM sqlite_master") == "2" &&
                      Text(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'") == kSchema;
    if (ours) {
        sqlite3_stmt* rows = nullptr;
        int rc =
            sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid",
                               -1, &rows, nullptr);
        bool whole = rc == SQLITE_OK;
        while (whole && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
            if (!key || !kind) {
                whole = false;
                break;
            }
            const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
            const int type = sqlite3_column_type(rows, 2);
            const sqlite3_int64 i = sqlite3_column_int64(rows, 2);
            if (std::strcmp(kind, "int") == 0 && type == SQLITE_INTEGER && i >= INT_MIN &&
                i <= INT_MAX) {
                verdict.values[name] = static_cast<int>(i);
            } else if (std::strcmp(kind, "float") == 0 &&
                       (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
                verdict.values[name] = type == SQLITE_NULL
                                           ? std::nanf("")
                                           : static_cast<float>(sqlite3_column_double(rows, 2));
            } else {
                verdict.values.erase(name);
            }
        }
        whole = whole && rc == SQLITE_DONE;
        sqlite3_finalize(rows);
        verdict.known = whole;
        verdict.sound = whole && intact && writable_format;
    }
    sqlite3_close(db);
    if (!verdict.known) verdict.values.clear();
    return verdict;
}

bool SameValue(const Value& expected, platform::Prefs& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) return false;
    if (const int* i = std::get_if<int>(&expected)) return prefs.GetInt(key) == *i;
    const float want = std::get<float>(expected), got = prefs.GetFloat(key);
    return std::memcmp(&want, &got, sizeof want) == 0 || (std::isnan(want) && std::isnan(got));
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& lines) {
    std::fprintf(stderr, "store_open_fuzz: %s\n", what);
    for (const std::string& line : lines) std::fprintf(stderr, "  log: %s\n", line.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int side = data[0] & 3;
    size_t db_size = data[1] | size_t{data[2]} << 8;
    data += 3;
    size -= 3;
    if (db_size > size) db_size = size;

    const std::string db_bytes(reinterpret_cast<const char*>(data), db_size);
    const std::string side_bytes(reinterpret_cast<const char*>(data) + db_size, size - db_size);
    Verdict verdict = Judge(db_bytes, side & 1, side & 2, side_bytes);
    static const std::string plant =
        std::getenv("STORE_FUZZ_PLANT") ? std::getenv("STORE_FUZZ_PLANT") : "";
    if (plant == "lost-value" && verdict.known) verdict.values["PlantedKey"] = 1;

    const fs::path& dir = Dir();
    Clear(dir);
    const fs::path path = dir / "prefs.db";
    Write(path, data, db_size);
    if (side & 1) Write(dir / "prefs.db-wal", data + db_size, size - db_size);
    if (side & 2) Write(dir / "prefs.db-journal", data + db_size, size - db_size);

    const auto clock = [] { return std::time_t{1798000000}; };
    KeptLog first_log;
    {
        KeptLog& log = first_log;
        platform::SqlitePrefs prefs(path.string(), log, clock);
        for (const auto& [key, value] : verdict.values) {
            if (!SameValue(value, prefs, key))
                Fail("a value the file holds was not read", log.lines);
        }
        for (const char* key : {"SelLevel", "RecordRunMax1", "RecordWins1_0", "RecordTime0_0"}) {
            prefs.GetInt(key);
            prefs.GetFloat(key);
            prefs.HasKey(key);
        }
        prefs.SetInt("SelLevel", 7);
        {
            platform::PrefsBatch batch(prefs);
            prefs.SetInt("RecordWins1_0", 3);
            prefs.SetFloat("RecordTime0_0", 12.5f);
        }
        if (prefs.GetInt("SelLevel") != 7 || prefs.GetInt("RecordWins1_0") != 3)
            Fail("a value just set reads otherwise", log.lines);
        if (!prefs.OnDisk()) Fail("the store could not be used", log.lines);
    }
    if (plant == "sound-set-aside") fs::copy_file(path, dir / "prefs.db.damaged-planted");
    if (plant == "aside-changed") {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                std::ofstream(entry.path(), std::ios::binary | std::ios::app) << 'x';
        }
    }
    if (verdict.sound) {
        for (const std::string& line : first_log.lines) {
            if (line.find("read as absent until written") == std::string::npos)
                Fail("a sound file had something to report", first_log.lines);
        }
    }
    // A file set aside keeps its bytes (a journal SQLite rolled back has
    // changed them as it should).
    bool set_aside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos) continue;
        set_aside = true;
        if (verdict.sound) Fail("a sound file was set aside", first_log.lines);
    }
    if (set_aside && !(side & 2)) {
        std::string moved;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 9 && name.find(".damaged-") != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos &&
                name.find("-journal") == std::string::npos && (moved.empty() || name < moved))
                moved = name;
        }
        if (!moved.empty() && ReadBytes(dir / moved) != db_bytes)
            Fail("a file set aside lost its bytes", first_log.lines);
        if (!moved.empty() && (side & 1) && fs::exists(dir / (moved + "-wal")) &&
            ReadBytes(dir / (moved + "-wal")) != side_bytes)
            Fail("the WAL of a file set aside lost its bytes", first_log.lines);
    }
    KeptLog log;
    platform::SqlitePrefs again(path.string(), log, clock);
    std::vector<std::string> both = first_log.lines;
    both.push_back("(the next start:)");
    both.insert(both.end(), log.lines.begin(), log.lines.end());
    if (again.GetInt("SelLevel") != 7 || again.GetInt("RecordWins1_0") != 3 ||
        again.GetFloat("RecordTime0_0") != 12.5f)
        Fail("the next start lost a value", both);
    // Bad values stay in the file until their keys are written, and are told
    // again; anything else is a finding.
    for (const std::string& line : log.lines) {
        if (line.find("read as absent until written") == std::string::npos)
            Fail("the next start had something to report", both);
    }
    return 0;
}
