// A whole season of the four divisions through the day loop, without
// screens, on the demo data: world loading, 2,036 league matches, deciding
// matches, play-offs and the rollover.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/simulate.h"

static void BM_HeadlessSeason(benchmark::State& state) {
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) benchmark::DoNotOptimize(SimulateSeasons(int(state.range(0)), 1997, sink));
    std::fclose(sink);
}
BENCHMARK(BM_HeadlessSeason)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
