// libFuzzer target: a start of the game on a prefs file of arbitrary bytes,
// with a WAL or a rollback journal of arbitrary bytes beside it.
//
// Input: byte 0 picks the side file (bit 0: "-wal", bit 1: "-journal"),
// bytes 1-2 (little-endian) the length of the database file; the database's
// bytes follow, then the side file's. Whatever the bytes, the store must not
// crash, must take a value written and give it back on the next start, and
// that next start must have nothing to report but stored values that are no
// values of the game.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

const fs::path& Dir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "store_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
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

    const fs::path& dir = Dir();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path path = dir / "prefs.db";
    Write(path, data, db_size);
    if (side & 1) Write(dir / "prefs.db-wal", data + db_size, size - db_size);
    if (side & 2) Write(dir / "prefs.db-journal", data + db_size, size - db_size);

    const auto clock = [] { return std::time_t{1798000000}; };
    KeptLog first_log;
    {
        KeptLog& log = first_log;
        platform::SqlitePrefs prefs(path.string(), log, clock);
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
