// The engine's frame with many objects destroyed earlier in the scene: a
// destroyed object waits for the scene's end but must cost a frame nothing.
// Side by side in one run: no destroyed object, 20,000 and 100,000, each with
// the same 200 live objects (a board's worth, a few with particles).
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

void FrameWithDestroyed(benchmark::State& state) {
    platform::headless::Harness h;
    platform::Engine& e = h.engine();
    for (int i = 0; i < 200; ++i) {
        platform::SceneObject* o = e.CreateObject("Live");
        if (i % 20 == 0) o->AddParticles().playing = false;
    }
    for (int64_t i = 0; i < state.range(0); ++i) e.Destroy(e.CreateObject("Spark"));
    h.Step();
    for (auto _ : state) {
        e.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(e.HasTimedWork());
    }
    state.counters["destroyed_waiting"] = static_cast<double>(e.destroyedWaiting());
}
BENCHMARK(FrameWithDestroyed)->Arg(0)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
