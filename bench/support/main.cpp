// The benchmarks' program: the game's seams first, as every program of the
// game starts, then Google Benchmark's own start.
#include <benchmark/benchmark.h>

#include "game/seams.h"

int main(int argc, char** argv) {
    InstallSeams();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
