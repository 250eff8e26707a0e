#include "platform/sqlite/sqlite_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class CapturedLog : public Log {
  public:
    void Line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// 2026-12-22 22:34:00 local time, stamped as 20261222-223400.
std::time_t FixedTime() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 22;
    local.tm_min = 34;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Runs SQL on the file through a connection of its own.
void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// SQLite's files as a full disk or a read-only folder shows them: the default
// VFS wrapped, with faults switched on and off by the test.
struct Faults {
    bool full = false;       // writes fail, and so does the WAL's index (-shm)
    bool read_only = false;  // nothing can be created, written or removed
    int corrupt_writes = 0;  // this many writes answer "malformed"
};
Faults faults;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* real_vfs = nullptr;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}

const sqlite3_io_methods kFaultMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), data, n, at);
    },
    [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        if (faults.corrupt_writes > 0) {
            --faults.corrupt_writes;
            return SQLITE_CORRUPT;
        }
        if (faults.full) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        if (faults.full || faults.read_only) return SQLITE_IOERR_SHMOPEN;
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, p);
    },
};

int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* fault = reinterpret_cast<FaultFile*>(file);
    fault->real = reinterpret_cast<sqlite3_file*>(fault + 1);
    fault->base.pMethods = nullptr;
    if (faults.read_only) {
        int exists = 0;
        if (name) real_vfs->xAccess(real_vfs, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real_vfs->xOpen(real_vfs, name, fault->real, flags, out_flags);
    if (fault->real->pMethods) fault->base.pMethods = &kFaultMethods;
    return rc;
}

// The wrapper becomes the default VFS of this test program, once.
void UseFaultVfs() {
    static sqlite3_vfs vfs = [] {
        real_vfs = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *real_vfs;
        v.iVersion = 3;
        v.zName = "faults";
        v.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_vfs->szOsFile;
        v.pNext = nullptr;
        v.xOpen = FaultOpen;
        v.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            if (faults.read_only) return SQLITE_IOERR_DELETE;
            return real_vfs->xDelete(real_vfs, name, sync);
        };
        v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real_vfs->xAccess(real_vfs, name, flags, out);
        };
        v.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return real_vfs->xFullPathname(real_vfs, name, n, out);
        };
        v.xRandomness = [](sqlite3_vfs*, int n, char* out) {
            return real_vfs->xRandomness(real_vfs, n, out);
        };
        v.xSleep = [](sqlite3_vfs*, int us) { return real_vfs->xSleep(real_vfs, us); };
        v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            return real_vfs->xCurrentTimeInt64(real_vfs, now);
        };
        return v;
    }();
    faults = Faults{};
    if (sqlite3_vfs_find(nullptr) != &vfs) sqlite3_vfs_register(&vfs, 1);
}

// No new file descriptor can be had between these two.
rlimit saved_descriptor_limit{};

void TakeAllDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_descriptor_limit);
    const int lowest_free = dup(0);
    close(lowest_free);
    rlimit limit = saved_descriptor_limit;
    limit.rlim_cur = static_cast<rlim_t>(lowest_free);
    setrlimit(RLIMIT_NOFILE, &limit);
}

void GiveDescriptorsBack() {
    setrlimit(RLIMIT_NOFILE, &saved_descriptor_limit);
}

// The first row of a pragma or query, as text; "" when there is none.
std::string Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

class SqlitePrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseFaultVfs();
        std::string pattern = fs::path(testing::TempDir()) / "sqlite_prefs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<SqlitePrefs> OpenStore(CapturedLog& log) {
        return std::make_unique<SqlitePrefs>(path_.string(), log, [] { return FixedTime(); });
    }

    // The bytes of a real prefs file holding a few values.
    std::string RealDbBytes() {
        {
            CapturedLog log;
            auto store = OpenStore(log);
            for (int i = 0; i < 200; ++i) store->SetInt("level" + std::to_string(i), i);
        }
        std::string bytes = ReadBytes(path_);
        fs::remove(path_);
        return bytes;
    }

    // A store holding the 27 records "RecordWins1_0" = 1 ... "RecordWins1_26" = 27,
    // closed cleanly.
    void StoreRecords() {
        CapturedLog log;
        auto store = OpenStore(log);
        for (int i = 0; i < 27; ++i) store->SetInt("RecordWins1_" + std::to_string(i), i + 1);
        ASSERT_THAT(log.lines, IsEmpty());
    }

    void ExpectRecords(SqlitePrefs& store) {
        for (int i = 0; i < 27; ++i)
            EXPECT_EQ(store.GetInt("RecordWins1_" + std::to_string(i)), i + 1) << "record " << i;
    }

    bool AnySetAside() const {
        for (const std::string& name : Files())
            if (name.find(".damaged-") != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopening) {
    CapturedLog log;
    {
        auto store = OpenStore(log);
        EXPECT_TRUE(store->OnDisk());
        store->SetInt("BestScore", 1234);
        store->SetFloat("Volume", 0.75f);
        store->SetInt("Overwritten", 1);
        store->SetInt("Overwritten", 2);
    }
    auto store = OpenStore(log);
    EXPECT_EQ(store->GetInt("BestScore"), 1234);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetInt("Overwritten"), 2);
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(SqlitePrefsTest, AbsentKeysReadZero) {
    CapturedLog log;
    auto store = OpenStore(log);
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(store->HasKey("Missing"));
}

TEST_F(SqlitePrefsTest, KeyHoldsOneKindAndTheOtherReadsZero) {
    CapturedLog log;
    {
        auto store = OpenStore(log);
        store->SetInt("Switched", 7);
        EXPECT_EQ(store->GetFloat("Switched"), 0.0f);
        store->SetFloat("Switched", 2.5f);
        store->SetFloat("StaysFloat", 3.0f);
        EXPECT_EQ(store->GetInt("Switched"), 0);
    }
    auto store = OpenStore(log);
    EXPECT_TRUE(store->HasKey("Switched"));
    EXPECT_EQ(store->GetFloat("Switched"), 2.5f);
    EXPECT_EQ(store->GetInt("Switched"), 0);
    EXPECT_EQ(store->GetInt("StaysFloat"), 0);
}

TEST_F(SqlitePrefsTest, OddKeysRoundTripExactly) {
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "'; DROP TABLE x; --",
        "'); DROP TABLE prefs; --",
        "?1 :key @key $key",
        "Level \xe5\x85\xb3\xe5\x8d\xa1 \xe2\x9c\x93 caf\xc3\xa9 \xf0\x9f\x83\x8f",
        "trailing space ",
        "Case",
        "case",
        "line\nbreak\ttab",
        std::string(1024, 'k'),
        std::string(1023, 'k') + "\xc3\xa9",
    };
    CapturedLog log;
    {
        auto store = OpenStore(log);
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = OpenStore(log);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << "key " << i;
    }
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey(std::string(1025, 'k')));
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(SqlitePrefsTest, ExtremeValuesRoundTripBitForBit) {
    const std::vector<int> ints = {INT_MIN, -1, 0, 1, INT_MAX};
    const std::vector<float> floats = {-0.0f,    0.1f,     FLT_MIN,
                                       FLT_MAX,  -FLT_MAX, std::numeric_limits<float>::denorm_min(),
                                       INFINITY, -INFINITY};
    CapturedLog log;
    {
        auto store = OpenStore(log);
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        store->SetFloat("nan", NAN);
    }
    auto store = OpenStore(log);
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        const float read = store->GetFloat("f" + std::to_string(i));
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " read " << read;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(SqlitePrefsTest, WritesReachTheFileAtOnceInWalMode) {
    CapturedLog log;
    auto writer = OpenStore(log);
    writer->SetInt("Stars", 3);
    auto reader = OpenStore(log);
    EXPECT_EQ(reader->GetInt("Stars"), 3);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(SqlitePrefsTest, EmptyFileIsTakenAsNewDatabase) {
    WriteBytes(path_, "");
    CapturedLog log;
    {
        auto store = OpenStore(log);
        store->SetInt("Level", 4);
    }
    EXPECT_EQ(OpenStore(log)->GetInt("Level"), 4);
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_THAT(Files(), ::testing::ElementsAre("prefs.db"));
}

struct DamageCase {
    const char* name;
    // Writes the damaged file at `path`; `real_db` holds the bytes of a sound one.
    void (*make)(const fs::path& path, const std::string& real_db);
};

class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const fs::path& path, const std::string&) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
         WriteBytes(path, bytes);
     }},
    {"TextFile",
     [](const fs::path& path, const std::string&) { WriteBytes(path, "BestScore=10\n"); }},
    {"TruncatedDb",
     [](const fs::path& path, const std::string& real_db) {
         WriteBytes(path, real_db.substr(0, real_db.size() / 2));
     }},
    {"TruncatedInsideFirstPage",
     [](const fs::path& path, const std::string& real_db) {
         WriteBytes(path, real_db.substr(0, 1000));
     }},
    {"CorruptedHeader",
     [](const fs::path& path, const std::string& real_db) {
         std::string bytes = real_db;
         bytes.replace(0, 16, "Not a database!!");
         WriteBytes(path, bytes);
     }},
    {"CorruptedTablePage",
     [](const fs::path& path, const std::string& real_db) {
         std::string bytes = real_db;
         ASSERT_GT(bytes.size(), 8192u);
         for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         WriteBytes(path, bytes);
     }},
    {"UnsupportedFileFormat",
     [](const fs::path& path, const std::string& real_db) {
         std::string bytes = real_db;
         bytes[18] = bytes[19] = 7;
         WriteBytes(path, bytes);
     }},
    {"ForeignSchema",
     [](const fs::path& path, const std::string&) {
         Exec(path,
              "CREATE TABLE scores (player TEXT, points INTEGER);"
              "INSERT INTO scores VALUES ('ann', 10);");
     }},
    {"ForeignTableNamedPrefs",
     [](const fs::path& path, const std::string&) {
         Exec(path,
              "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
              "INSERT INTO prefs VALUES ('BestScore', 'ten');");
     }},
    {"OurTableInAnotherProgramsFile",
     [](const fs::path& path, const std::string& real_db) {
         WriteBytes(path, real_db);
         Exec(path, "PRAGMA application_id = 1234;");
     }},
    {"NewerLayoutVersion",
     [](const fs::path& path, const std::string& real_db) {
         WriteBytes(path, real_db);
         Exec(path, "PRAGMA user_version = 2;");
     }},
    {"ExtraTable",
     [](const fs::path& path, const std::string& real_db) {
         WriteBytes(path, real_db);
         Exec(path, "CREATE TABLE extra (x);");
     }},
};

TEST_P(DamagedFileTest, IsMovedAsideWithOneLogLineAndStoreStartsEmpty) {
    GetParam().make(path_, RealDbBytes());
    ASSERT_FALSE(HasFailure());
    const std::string original = ReadBytes(path_);
    const fs::path moved = dir_ / "prefs.db.damaged-20261222-223400";

    CapturedLog log;
    {
        auto store = OpenStore(log);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr("damaged"));
        EXPECT_THAT(log.lines[0], HasSubstr(moved.string()));
        EXPECT_THAT(log.lines[0], Not(HasSubstr("\n")));
        EXPECT_TRUE(store->OnDisk());
        EXPECT_FALSE(store->HasKey("level5"));
        EXPECT_FALSE(store->HasKey("BestScore"));
        store->SetInt("Level", 9);
    }
    EXPECT_EQ(ReadBytes(moved), original);
    auto reopened = OpenStore(log);
    EXPECT_EQ(reopened->GetInt("Level"), 9);
    EXPECT_THAT(log.lines, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    WriteBytes(path_, "first damaged file");
    CapturedLog log;
    OpenStore(log);
    WriteBytes(path_, "second damaged file");
    OpenStore(log);

    EXPECT_THAT(log.lines, SizeIs(2));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400"), "first damaged file");
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-2"), "second damaged file");
}

TEST_F(SqlitePrefsTest, NameTakenOnlyBySideFileIsSkipped) {
    WriteBytes(dir_ / "prefs.db.damaged-20261222-223400-wal", "someone's file");
    WriteBytes(path_, "damaged");
    CapturedLog log;
    OpenStore(log);
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-wal"), "someone's file");
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-20261222-223400"));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-2"), "damaged");
}

TEST_F(SqlitePrefsTest, SideFilesMoveWithTheDamagedFile) {
    WriteBytes(path_, "damaged main file");
    WriteBytes(dir_ / "prefs.db-wal", "stale wal");
    WriteBytes(dir_ / "prefs.db-shm", "stale shm");
    CapturedLog log;
    {
        auto store = OpenStore(log);
        store->SetInt("Level", 2);
    }
    EXPECT_THAT(log.lines, SizeIs(1));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-wal"), "stale wal");
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-shm"), "stale shm");
    EXPECT_EQ(OpenStore(log)->GetInt("Level"), 2);
}

TEST_F(SqlitePrefsTest, WalWithoutItsDatabaseIsKeptAside) {
    for (bool empty_db_file : {false, true}) {
        SCOPED_TRACE(empty_db_file ? "empty database file" : "no database file");
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        if (empty_db_file) WriteBytes(path_, "");
        WriteBytes(dir_ / "prefs.db-wal", "orphaned wal");
        CapturedLog log;
        {
            auto store = OpenStore(log);
            store->SetInt("Level", 3);
        }
        EXPECT_THAT(log.lines, SizeIs(1));
        EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400-wal"), "orphaned wal");
        EXPECT_EQ(OpenStore(log)->GetInt("Level"), 3);
    }
}

TEST_F(SqlitePrefsTest, UncreatableLocationKeepsValuesInMemory) {
    WriteBytes(dir_ / "file.txt", "a regular file");
    CapturedLog log;
    SqlitePrefs store((dir_ / "file.txt" / "prefs.db").string(), log);
    ASSERT_THAT(log.lines, SizeIs(1));
    EXPECT_THAT(log.lines[0], HasSubstr("in memory"));
    EXPECT_FALSE(store.OnDisk());
    store.SetInt("Level", 5);
    store.SetFloat("Volume", 0.5f);
    EXPECT_EQ(store.GetInt("Level"), 5);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_THAT(log.lines, SizeIs(1));
    EXPECT_EQ(ReadBytes(dir_ / "file.txt"), "a regular file");
}

TEST_F(SqlitePrefsTest, FailedWritesLogOnceAndAreSavedWhenWritingWorksAgain) {
    CapturedLog log;
    auto store = OpenStore(log);
    store->SetInt("Before", 1);

    // Another connection holding the write lock makes every write fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("During1", 2);
    store->SetFloat("During2", 3.5f);
    store->SetInt("Before", 4);
    EXPECT_THAT(log.lines, SizeIs(1));
    EXPECT_EQ(store->GetInt("During1"), 2);
    EXPECT_EQ(store->GetFloat("During2"), 3.5f);
    EXPECT_EQ(store->GetInt("Before"), 4);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->SetInt("After", 5);
    EXPECT_THAT(log.lines, SizeIs(2));
    store.reset();

    auto reopened = OpenStore(log);
    EXPECT_EQ(reopened->GetInt("Before"), 4);
    EXPECT_EQ(reopened->GetInt("During1"), 2);
    EXPECT_EQ(reopened->GetFloat("During2"), 3.5f);
    EXPECT_EQ(reopened->GetInt("After"), 5);
    EXPECT_THAT(log.lines, SizeIs(2));
}

TEST_F(SqlitePrefsTest, RemovedFileLogsOnceAndKeepsValuesInMemory) {
    CapturedLog log;
    auto store = OpenStore(log);
    store->SetInt("Level", 1);
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(dir_ / name);

    store->SetInt("Level", 2);
    store->SetInt("Stars", 3);
    EXPECT_THAT(log.lines, SizeIs(1));
    EXPECT_FALSE(store->OnDisk());
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->GetInt("Stars"), 3);
}

// Failures that are no damage: the file stays where it is, its values are read
// when they can be, one line is logged, and what the run sets reaches the file
// once the failure is over.
struct NotDamageCase {
    const char* name;
    void (*start)();  // the failure...
    void (*stop)();   // ...and its end
    bool values_readable;
};

class NotDamageTest : public SqlitePrefsTest,
                      public ::testing::WithParamInterface<NotDamageCase> {};

const NotDamageCase kNotDamageCases[] = {
    {"FullDisk", [] { faults.full = true; }, [] { faults.full = false; }, true},
    {"ReadOnlyFolder", [] { faults.read_only = true; }, [] { faults.read_only = false; }, true},
    // (Nothing virtual is called meanwhile: the sanitizer's checks need descriptors.)
    {"NoDescriptors", TakeAllDescriptors, GiveDescriptorsBack, false},
};

TEST_P(NotDamageTest, KeepsTheFileAndSavesOnceItCan) {
    StoreRecords();
    const std::string original = ReadBytes(path_);
    CapturedLog log;
    GetParam().start();
    auto store = std::make_unique<SqlitePrefs>(path_.string(), log, [] { return FixedTime(); });
    SqlitePrefs& concrete = *store;
    concrete.SqlitePrefs::SetInt("SelLevel", 4);
    concrete.SqlitePrefs::SetInt("RecordWins1_0", 2);
    GetParam().stop();
    ASSERT_THAT(log.lines, SizeIs(1));
    EXPECT_THAT(log.lines[0], Not(HasSubstr("damaged")));
    EXPECT_FALSE(AnySetAside());
    EXPECT_EQ(ReadBytes(path_), original);
    if (GetParam().values_readable) {
        EXPECT_EQ(store->GetInt("RecordWins1_5"), 6);
        EXPECT_EQ(store->GetInt("RecordWins1_0"), 2);
    }

    store->SetInt("RecordScore1_0", 120);
    EXPECT_THAT(log.lines.back(), HasSubstr("works again"));
    for (const std::string& line : log.lines) EXPECT_THAT(line, Not(HasSubstr("damaged")));
    // Read only now, the file's records win over what the run made without them.
    EXPECT_EQ(store->GetInt("RecordWins1_0"), GetParam().values_readable ? 2 : 1);
    store.reset();

    CapturedLog later;
    auto reopened = OpenStore(later);
    EXPECT_THAT(later.lines, IsEmpty());
    EXPECT_EQ(reopened->GetInt("SelLevel"), 4);
    EXPECT_EQ(reopened->GetInt("RecordScore1_0"), 120);
    for (int i = 1; i < 27; ++i)
        EXPECT_EQ(reopened->GetInt("RecordWins1_" + std::to_string(i)), i + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotDamageTest, ::testing::ValuesIn(kNotDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage found while the game runs: the file is set aside at once and a new
// one gets every value the game has.
TEST_F(SqlitePrefsTest, MalformedWriteSetsTheFileAsideAndKeepsEveryValue) {
    StoreRecords();
    CapturedLog log;
    {
        auto store = OpenStore(log);
        faults.corrupt_writes = 1;
        store->SetInt("SelLevel", 4);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr("damaged"));
        EXPECT_TRUE(store->OnDisk());
    }
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db.damaged-20261222-223400"));
    auto reopened = OpenStore(log);
    ExpectRecords(*reopened);
    EXPECT_EQ(reopened->GetInt("SelLevel"), 4);
    EXPECT_THAT(log.lines, SizeIs(1));
}

// One changed byte in the key index: the quick check passes it, writes find
// the file "malformed". The table's rows still hold every value.
TEST_F(SqlitePrefsTest, DamagedKeyIndexIsSetAsideWithItsValues) {
    StoreRecords();
    std::string bytes = ReadBytes(path_);
    // The index entry of "RecordWins1_21" names its row: 22, one byte after the key.
    const std::string entry = "RecordWins1_21";
    const size_t table_entry = bytes.find(entry);
    const size_t index_entry = bytes.find(entry + '\x16', table_entry + 1);
    ASSERT_NE(index_entry, std::string::npos);
    bytes[index_entry + entry.size()] ^= 0x10;
    WriteBytes(path_, bytes);
    ASSERT_EQ(Query(path_, "PRAGMA quick_check"), "ok");
    ASSERT_NE(Query(path_, "PRAGMA integrity_check"), "ok");

    CapturedLog log;
    {
        auto store = OpenStore(log);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr("damaged"));
        ExpectRecords(*store);
        store->SetInt("SelLevel", 4);
    }
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-20261222-223400"), bytes);
    auto reopened = OpenStore(log);
    ExpectRecords(*reopened);
    EXPECT_EQ(reopened->GetInt("SelLevel"), 4);
    EXPECT_THAT(log.lines, SizeIs(1));
}

// What a kill leaves while an older build made the file in place with a
// rollback journal: the file written, its journal hot. SQLite rolls it back to
// nothing; it is the game's own creation cut short, not damage.
TEST_F(SqlitePrefsTest, CreationCutShortIsMadeAgainQuietly) {
    // The journal of a transaction on an empty file, as its commit syncs it
    // (with its magic number) before it writes the file.
    const fs::path scratch = dir_ / "scratch.db";
    std::string journal;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN; CREATE TABLE t (x);", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        journal = ReadBytes(scratch.string() + "-journal");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        fs::remove(scratch);
    }
    ASSERT_GE(journal.size(), 28u);
    journal.replace(0, 8, "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    std::string bytes = RealDbBytes();
    bytes[18] = bytes[19] = 1;  // the rollback-journal file format
    WriteBytes(path_, bytes);
    WriteBytes(path_.string() + "-journal", journal);

    CapturedLog log;
    {
        auto store = OpenStore(log);
        EXPECT_TRUE(store->OnDisk());
        EXPECT_FALSE(store->HasKey("level5"));
        store->SetInt("Level", 3);
    }
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_FALSE(AnySetAside());
    EXPECT_EQ(OpenStore(log)->GetInt("Level"), 3);
    EXPECT_THAT(Files(), ::testing::ElementsAre("prefs.db"));
}

// A stored value that is no value of the game costs its own key, nothing more.
struct BadValueCase {
    const char* name;
    const char* row;  // (key, kind, value) of "SelLevel"
};

class BadValueTest : public SqlitePrefsTest, public ::testing::WithParamInterface<BadValueCase> {};

const BadValueCase kBadValueCases[] = {
    {"Text", "'int', 'abc'"},
    {"Blob", "'int', x'0102'"},
    {"RealInIntRow", "'int', 2.5"},
    {"AboveIntRange", "'int', 2147483648"},
    {"BelowIntRange", "'int', -2147483649"},
    {"IntInFloatRow", "'float', 3"},
    {"UnknownKind", "'bool', 1"},
};

TEST_P(BadValueTest, ReadsAsAbsentIsLoggedOnceAndKeptUntilWritten) {
    StoreRecords();
    Exec(path_, std::string("PRAGMA ignore_check_constraints = ON;"
                            "INSERT INTO prefs VALUES ('SelLevel', ") +
                    GetParam().row + ")");
    CapturedLog log;
    {
        auto store = OpenStore(log);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr("SelLevel"));
        EXPECT_FALSE(store->HasKey("SelLevel"));
        EXPECT_EQ(store->GetInt("SelLevel"), 0);
        ExpectRecords(*store);
        store->SetInt("RecordScore1_0", 120);
    }
    EXPECT_FALSE(AnySetAside());
    EXPECT_EQ(Query(path_, "SELECT count(*) FROM prefs WHERE key = 'SelLevel'"), "1");
    {
        auto store = OpenStore(log);
        EXPECT_THAT(log.lines, SizeIs(2));
        store->SetInt("SelLevel", 4);
    }
    auto store = OpenStore(log);
    EXPECT_EQ(store->GetInt("SelLevel"), 4);
    EXPECT_EQ(store->GetInt("RecordScore1_0"), 120);
    EXPECT_THAT(log.lines, SizeIs(2));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadValueTest, ::testing::ValuesIn(kBadValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, BatchReachesTheFileTogetherAtItsOutermostEnd) {
    CapturedLog log;
    auto store = OpenStore(log);
    store->SetInt("RecordWins1_0", 1);
    {
        PrefsBatch outer(*store);
        store->SetInt("RecordRunMax1", 1);
        {
            PrefsBatch inner(*store);
            store->SetInt("RecordWins1_0", 2);
        }
        store->SetInt("RecordScore1_0", 120);
        EXPECT_EQ(store->GetInt("RecordWins1_0"), 2);
        EXPECT_EQ(Query(path_, "SELECT value FROM prefs WHERE key = 'RecordWins1_0'"), "1");
        EXPECT_EQ(Query(path_, "SELECT count(*) FROM prefs"), "1");
    }
    EXPECT_EQ(Query(path_,
                    "SELECT group_concat(key || '=' || value, ' ') FROM "
                    "(SELECT * FROM prefs ORDER BY key)"),
              "RecordRunMax1=1 RecordScore1_0=120 RecordWins1_0=2");
    EXPECT_THAT(log.lines, IsEmpty());
}

}  // namespace
}  // namespace platform
