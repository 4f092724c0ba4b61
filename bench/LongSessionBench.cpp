// A long session: the solver wins 10,000 levels in a row through the real game, headless (the level
// list starts over after its last level). Reports the cost of a level over the first and the last
// thousand (CPU time, so other work on the machine does not blur it), their ratio, and how much the
// heap grows per level between them.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <ostream>
#include <streambuf>

#include "app/runner/DemoPlayer.h"
#include "engine/scene/Scene.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Swallows the demo's lines, so the session's own cost is what is measured.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void BM_TenThousandLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    constexpr int kSpan = 1000;
    for (auto _ : state) {
        double firstStart = 0, firstEnd = 0, lastStart = 0, lastEnd = 0, virtualSeconds = 0;
        size_t heapFirst = 0, heapLast = 0;
        int won = 0;
        runner::DemoPlayer::Options o;
        o.assetDir = RINGPOUR_ASSET_DIR;
        o.levels = levels;
        firstStart = CpuSeconds();
        o.afterLevel = [&](engine::Scene& scene) {
            ++won;
            if (won == kSpan) {
                firstEnd = CpuSeconds();
                heapFirst = mallinfo2().uordblks;
            }
            if (won == levels - kSpan) lastStart = CpuSeconds();
            if (won == levels) {
                lastEnd = CpuSeconds();
                heapLast = mallinfo2().uordblks;
                virtualSeconds = scene.time();
            }
        };
        NullBuffer nothing;
        std::ostream out(&nothing);
        if (runner::DemoPlayer(o).Play(out) != 0) return state.SkipWithError("a level was not won");
        const double first = (firstEnd - firstStart) / kSpan, last = (lastEnd - lastStart) / kSpan;
        state.counters["first_ms_per_level"] = first * 1000;
        state.counters["last_ms_per_level"] = last * 1000;
        state.counters["last_over_first"] = last / first;
        state.counters["heap_KiB_per_level"] =
            (static_cast<double>(heapLast) - static_cast<double>(heapFirst)) / 1024.0 / (levels - kSpan);
        state.counters["x_realtime_cpu"] = virtualSeconds / (lastEnd - firstStart);
    }
}
BENCHMARK(BM_TenThousandLevels)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
