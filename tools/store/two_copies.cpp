// Copies of the game on one records file at once: each process opens the
// store, then records won games as the game does (best = max of stored and
// new, wins and games played from the stored values, in one batch), as fast
// as it can. At the end the file must hold every win of every copy and the
// best score of all of them.
//
//   store_two_copies [--copies N] [--wins W] [--dir D] [--stale]
//
// --stale records without a batch, from the values each copy loaded, as the
// game did before results were a read-modify-write: the check must then find
// lost wins. Prints the figures; exits non-zero on any loss.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

class CountedLog : public platform::Log {
  public:
    void Line(const std::string& text) override {
        ++lines;
        if (lines <= 3) std::fprintf(stderr, "  log: %s\n", text.c_str());
    }
    int lines = 0;
};

void RecordWin(platform::Prefs& prefs, int score, bool stale) {
    if (!stale) prefs.BeginBatch();
    prefs.SetInt("RecordScore1_0", std::max(prefs.GetInt("RecordScore1_0"), score));
    prefs.SetInt("RecordWins1_0", prefs.GetInt("RecordWins1_0") + 1);
    prefs.SetInt("StatPlayed", prefs.GetInt("StatPlayed") + 1);
    if (!stale) prefs.EndBatch();
}

// One copy: its best score and its log's length go to `report`.
[[noreturn]] void Copy(const std::string& path, int index, int wins, bool stale,
                       const fs::path& report) {
    CountedLog log;
    int best = 0;
    {
        platform::SqlitePrefs prefs(path, log);
        prefs.GetInt("RecordWins1_0");
        std::mt19937 random(static_cast<unsigned>(index * 7919 + 1));
        for (int i = 0; i < wins; ++i) {
            const int score = 100 + static_cast<int>(random() % 9000);
            best = std::max(best, score);
            RecordWin(prefs, score, stale);
        }
    }
    std::ofstream(report) << best << ' ' << log.lines << '\n';
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    int copies = 2, wins = 200;
    bool stale = false;
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--copies" && i + 1 < argc) {
            copies = std::atoi(argv[++i]);
        } else if (arg == "--wins" && i + 1 < argc) {
            wins = std::atoi(argv[++i]);
        } else if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--stale") {
            stale = true;
        } else {
            std::fprintf(stderr, "usage: %s [--copies N] [--wins W] [--dir D] [--stale]\n",
                         argv[0]);
            return 2;
        }
    }
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "store_two_copies_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 2;
        dir = pattern;
    }
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    {
        CountedLog log;
        platform::SqlitePrefs prefs(path, log);  // made before the copies race to make it
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
        const pid_t pid = fork();
        if (pid == 0) Copy(path, i, wins, stale, dir / ("copy" + std::to_string(i)));
        children.push_back(pid);
    }
    bool failed = false;
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int best = 0, log_lines = 0;
    for (int i = 0; i < copies; ++i) {
        std::ifstream report(dir / ("copy" + std::to_string(i)));
        int copy_best = 0, copy_lines = 0;
        if (!(report >> copy_best >> copy_lines)) failed = true;
        best = std::max(best, copy_best);
        log_lines += copy_lines;
    }
    CountedLog log;
    platform::SqlitePrefs prefs(path, log);
    const int stored_wins = prefs.GetInt("RecordWins1_0");
    const int played = prefs.GetInt("StatPlayed");
    const int stored_best = prefs.GetInt("RecordScore1_0");
    const int expected = copies * wins;
    std::printf(
        "%d copies x %d wins in %.2f s: wins %d of %d, played %d of %d, best %d of %d, "
        "%d log line(s)\n",
        copies, wins, seconds, stored_wins, expected, played, expected, stored_best, best,
        log_lines);
    if (failed || stored_wins != expected || played != expected || stored_best != best) {
        std::printf("store_two_copies: results were lost\n");
        return 1;
    }
    return 0;
}
