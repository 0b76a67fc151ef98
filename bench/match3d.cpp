// A silent computer-against-computer match of the demo world played by the
// 3D engine at the default length, on one core: the steps a match takes
// (the clock's ticks, stoppage holds, restart waits and added time) and the
// steps per second. Goal: a whole match in at most 0.1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "processor.h"
#include "game/match3d.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/world.h"

namespace {

void BM_Silent3DMatch(benchmark::State& state) {
    g_currentDate = CDate(1, 1, 1997);
    g_world.LoadTeams(10000);
    C3DMatchRequest r;
    FirstTwoClubs(r.home, r.away);
    r.mode = 3;          // brief: no window, no sound
    r.cupTie = false;    // a league match of the default length
    uint32_t seed = 1;
    int64_t steps = 0, matches = 0;
    double seconds = 0;
    for (auto _ : state) {
        r.seed = seed++;
        const auto t0 = std::chrono::steady_clock::now();
        const C3DMatchOutcome out = Play3DMatch(r);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        steps += out.steps;
        ++matches;
        benchmark::DoNotOptimize(out.hash);
    }
    state.counters["steps_per_match"] = double(steps) / double(matches);
    state.counters["steps_per_s"] = double(steps) / seconds;
    state.counters["s_per_match"] = seconds / double(matches);
    state.counters["goal_share"] = seconds / double(matches) / 0.1;
    std::printf("3D match: %.0f steps per match, %.0f steps per second, %.4f s per match (goal 0.1 s) on %s\n",
                double(steps) / double(matches), double(steps) / seconds, seconds / double(matches),
                Processor().c_str());
    g_world.Clear();
}
BENCHMARK(BM_Silent3DMatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
