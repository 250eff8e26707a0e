// Kill soak of the preferences store: a child process starts the game's store
// and writes the records of won games as the game screen does (one batch of
// "RecordRunMax1", "RecordWins1_0" and "RecordScore1_0" per win, then a lone
// "SelLevel"), and is killed at a random moment, N times. After every kill the
// file is checked from outside (integrity, and the three records all of one
// win) and the next start must read a record at least as new as the last one
// the child saw committed, with nothing to report in its log.
//
//   store_kill_soak [--runs N] [--fresh] [--seed S] [--dir D]
//
// --fresh removes the store before every run, so that kills land while it is
// first created. Prints the figures; exits non-zero on any finding.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

// Log lines of a store, sent up the pipe as "LOG <text>".
class PipeLog : public platform::Log {
  public:
    explicit PipeLog(int fd) : fd_(fd) {}
    void Line(const std::string& text) override { Send("LOG " + text); }
    void Send(std::string line) {
        line += '\n';
        if (write(fd_, line.data(), line.size()) < 0) _exit(3);
    }

  private:
    int fd_;
};

class KeptLog : public platform::Log {
  public:
    void Line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The child: never returns; killed by the parent.
[[noreturn]] void Child(const std::string& path, int fd) {
    PipeLog log(fd);
    platform::SqlitePrefs prefs(path, log);
    int win = prefs.GetInt("RecordWins1_0");
    const bool whole =
        prefs.GetInt("RecordRunMax1") == win && prefs.GetInt("RecordScore1_0") == win * 10;
    log.Send("READ " + std::to_string(win) + (whole ? " whole" : " torn"));
    for (;;) {
        ++win;
        {
            platform::PrefsBatch batch(prefs);
            prefs.SetInt("RecordRunMax1", win);
            prefs.SetInt("RecordWins1_0", win);
            prefs.SetInt("RecordScore1_0", win * 10);
        }
        log.Send("WROTE " + std::to_string(win));
        prefs.SetInt("SelLevel", win % 180);
    }
}

struct Figures {
    int runs = 0;
    int killed_before_read = 0;  // during the start: open, checks, creation
    long wins_written = 0;
    int torn = 0;          // records of two different wins at once
    int lost = 0;          // a start read a record older than one committed
    int log_lines = 0;     // anything a start had to report (damaged, cannot...)
    int bad_checks = 0;    // the outside check found the file unsound
    int no_file = 0;       // fresh store: killed before any file was in place
    int leftover_new = 0;  // a creation's temporary file left by a kill
};

// Reads the three records without changing the file: read-only, and the WAL
// is neither checkpointed nor removed.
bool CheckFromOutside(const std::string& path, std::string* problem) {
    if (!fs::exists(path)) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *problem = std::string("open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 1000);
    bool ok = true;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) != SQLITE_ROW ||
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") != 0) {
        *problem = std::string("integrity: ") + sqlite3_errmsg(db);
        ok = false;
    }
    sqlite3_finalize(stmt);
    if (ok) {
        // A file cut short in its creation may have no table yet.
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT value FROM prefs WHERE key = 'RecordRunMax1'),"
                           "       (SELECT value FROM prefs WHERE key = 'RecordWins1_0'),"
                           "       (SELECT value FROM prefs WHERE key = 'RecordScore1_0')",
                           -1, &stmt, nullptr);
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            const long run_max = sqlite3_column_int64(stmt, 0);
            const long wins = sqlite3_column_int64(stmt, 1);
            const long score = sqlite3_column_int64(stmt, 2);
            if (run_max != wins || score != wins * 10) {
                *problem = "torn: " + std::to_string(run_max) + " " + std::to_string(wins) + " " +
                           std::to_string(score);
                ok = false;
            }
        } else if (stmt) {
            *problem = std::string("read: ") + sqlite3_errmsg(db);
            ok = false;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

void RemoveStore(const std::string& path) {
    for (const char* suffix :
         {"", "-wal", "-shm", "-journal", ".new", ".new-journal", ".new-wal", ".new-shm"})
        fs::remove(path + suffix);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 1000;
    bool fresh = false;
    unsigned seed = 1;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--fresh")
            fresh = true;
        else if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (arg == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--fresh] [--seed S] [--dir D]\n", argv[0]);
            return 2;
        }
    }
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "store_soak_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 2;
        dir = pattern;
    }
    fs::create_directories(dir);
    const std::string path = (fs::path(dir) / "prefs.db").string();
    RemoveStore(path);

    std::mt19937 random(seed);
    // A fresh store is killed mostly while it is made; a continuing one all
    // through its start and its writes.
    std::uniform_int_distribution<int> delay_us(0, fresh ? 8000 : 40000);
    Figures figures;
    int committed = 0;  // the newest win a child saw committed
    const auto started = std::chrono::steady_clock::now();

    for (int run = 0; run < runs; ++run) {
        if (fresh) {
            RemoveStore(path);
            committed = 0;
        }
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return 2;
        const pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            Child(path, pipe_fds[1]);
        }
        close(pipe_fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++figures.runs;

        std::string output;
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(got));
        close(pipe_fds[0]);

        bool read_seen = false;
        size_t start = 0;
        while (start < output.size()) {
            size_t end = output.find('\n', start);
            if (end == std::string::npos) break;  // cut by the kill
            const std::string line = output.substr(start, end - start);
            start = end + 1;
            if (line.rfind("LOG ", 0) == 0) {
                ++figures.log_lines;
                std::printf("run %d: the start logged: %s\n", run, line.c_str() + 4);
            } else if (line.rfind("READ ", 0) == 0) {
                read_seen = true;
                const int win = std::atoi(line.c_str() + 5);
                if (line.find("torn") != std::string::npos) {
                    ++figures.torn;
                    std::printf("run %d: the start read a torn record\n", run);
                }
                if (win < committed) {
                    ++figures.lost;
                    std::printf("run %d: read win %d, but %d was committed\n", run, win, committed);
                }
                committed = win;
            } else if (line.rfind("WROTE ", 0) == 0) {
                committed = std::atoi(line.c_str() + 6);
                ++figures.wins_written;
            }
        }
        if (!read_seen) ++figures.killed_before_read;

        std::string problem;
        if (!CheckFromOutside(path, &problem)) {
            ++figures.bad_checks;
            std::printf("run %d: %s\n", run, problem.c_str());
        }
        if (fresh) {
            if (fs::exists(path + ".new")) ++figures.leftover_new;
            if (!fs::exists(path)) ++figures.no_file;
            // The next start of the game on what the kill left.
            KeptLog log;
            {
                platform::SqlitePrefs next(path, log);
                if (next.GetInt("RecordWins1_0") < committed) {
                    ++figures.lost;
                    std::printf("run %d: the next start lost win %d\n", run, committed);
                }
            }
            for (const std::string& line : log.lines) {
                ++figures.log_lines;
                std::printf("run %d: the next start logged: %s\n", run, line.c_str());
            }
        }
    }
    int set_aside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++set_aside;

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%s store, %d kills in %.1f s: %d during the start, %ld wins committed; torn %d, lost %d, "
        "log lines %d, failed outside checks %d, files set aside %d",
        fresh ? "fresh" : "continuing", figures.runs, seconds, figures.killed_before_read,
        figures.wins_written, figures.torn, figures.lost, figures.log_lines, figures.bad_checks,
        set_aside);
    if (fresh)
        std::printf(", no file yet %d, creation's temporary file left %d", figures.no_file,
                    figures.leftover_new);
    std::printf("\n");
    const bool clean = figures.torn == 0 && figures.lost == 0 && figures.log_lines == 0 &&
                       figures.bad_checks == 0 && set_aside == 0;
    if (!fresh || clean) RemoveStore(path);
    return clean ? 0 : 1;
}
