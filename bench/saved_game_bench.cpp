// What keeping a game in progress costs, side by side in one run: one frame
// of a board at rest, one save of the whole game into the store on disk (one
// batch), and the result's writes (records and statistics, one batch).
//   bench_saved_game [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/make_cube.h"
#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::string dir = std::filesystem::temp_directory_path() / "ls_bench_saved_game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::headless::HarnessOptions o;
    o.prefsPath = dir + "/prefs.sqlite";
    o.seed = 4;
    platform::headless::Harness h(o);
    scenes::RegisterAll(h.engine());
    MenuScript::SelLevel = 0;
    h.engine().LoadSceneNow("MainGame");
    h.Step();
    MakeCube& board = *h.Find("Scripts")->GetComponent<MakeCube>();
    h.StepUntil([&] { return board.TakesTouches(); }, 2000);
    h.StepSeconds(1.0f);

    using Clock = std::chrono::steady_clock;
    double frame = 0, save = 0, result = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        h.Step();
        auto t1 = Clock::now();
        board.WriteSavedGame(h.prefs());
        auto t2 = Clock::now();
        {
            platform::PrefsBatch batch(h.prefs());
            game_stats::RecordResult(h.prefs(), 0, r % 2 == 0, 1000 + r, 60.0f);
            h.prefs().SetInt("RecordWins1_0", r);
            h.prefs().SetInt("RecordScore1_0", 1000 + r);
        }
        auto t3 = Clock::now();
        frame += Seconds(t1 - t0);
        save += Seconds(t2 - t1);
        result += Seconds(t3 - t2);
    }
    std::printf("rounds %d\n", rounds);
    std::printf("frame at rest   %9.1f us\n", frame / rounds * 1e6);
    std::printf("save of a game  %9.1f us  (%.1f frames at rest)\n", save / rounds * 1e6,
                save / frame);
    std::printf("result's writes %9.1f us  (%.1f frames at rest)\n", result / rounds * 1e6,
                result / frame);
    std::filesystem::remove_all(dir);
    return 0;
}
