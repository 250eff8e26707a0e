#include "platform/sqlite/sqlite_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

class SqlitePrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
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

}  // namespace
}  // namespace platform
