// The window loop's clock and pacing: a fixed clock that moves only with the
// frames, and the check that drops a vsync which does not wait.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/sdl_device.h"

using namespace platform::sdl;

TEST(VsyncCheck, DropsAVsyncThatLetsFramesThroughFasterThanTheDisplay) {
    struct Case {
        const char* what;
        std::vector<double> swapGapsMs;  // at 60 Hz
        bool waits;
    } cases[] = {
        {"a real vsync, with jitter", std::vector<double>(40, 16.0), true},
        {"a late frame now and then",
         {16.7, 16.7, 33.3, 16.7, 16.7, 16.7, 50.0, 16.7, 16.7, 16.7, 16.7, 16.7},
         true},
        {"swaps that do not wait", std::vector<double>(10, 4.0), false},
        {"nine fast swaps, then one that waited",
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 16.7, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         true},
        // Idle passes between the frames are gaps, not swaps that waited.
        {"fast swaps with idle gaps between", {4, 4, 4, 4, 4, 250, 4, 4, 4, 4, 4}, false},
    };
    for (const Case& c : cases) {
        VsyncCheck check(60.0);
        for (double ms : c.swapGapsMs) check.Swapped(ms / 1000.0);
        EXPECT_EQ(check.waits(), c.waits) << c.what;
    }
}

TEST(SdlDevice, AFixedClockMovesWithTheFramesAloneAndGivesTheSameDraws) {
    SdlDevice a(7, true), b(7, true);
    EXPECT_EQ(a.NowMillis(), SdlDevice::kFixedStartMillis);
    EXPECT_EQ(a.Year(), 2026);
    for (int frame = 0; frame < 90; ++frame) {
        a.Advance(1.0 / 60.0);
        b.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(a.NowMillis(), SdlDevice::kFixedStartMillis + 1500);
    EXPECT_EQ(a.NowMillis(), b.NowMillis());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.RandomRange(0, 52), b.RandomRange(0, 52)) << i;
    SdlDevice wall(7, false);
    wall.Advance(3600.0);
    EXPECT_GT(wall.NowMillis(), SdlDevice::kFixedStartMillis - 86400000LL * 365 * 10)
        << "the wall clock";
}
