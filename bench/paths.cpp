#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>

#include "platform/files.h"
#include "platform/paths.h"

// Path lookups run for every data file the game loads: a folder of many club
// files, looked up in a case other than the disk's, must stay cheap.
namespace {
struct Roots {
    std::string base;
    Roots() {
        char tmpl[] = "/tmp/vdbench.XXXXXX";
        base = ::mkdtemp(tmpl);
        std::filesystem::create_directories(base + "/data/dbdat/equipos");
        for (int i = 0; i < 2000; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/data/dbdat/equipos/eq96%04d.dbc", i);
            std::ofstream(base + name) << "x";
        }
        plat::SetDataRoot(base + "/data");
        plat::SetUserRoot(base + "/user");
        // Folders changed in the last moments are listed afresh on each
        // lookup; measure the settled state.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~Roots() {
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        std::filesystem::remove_all(base);
    }
};
}  // namespace

static void BM_ResolveReadOtherCase(benchmark::State& state) {
    Roots roots;
    int i = 0;
    char path[64];
    for (auto _ : state) {
        std::snprintf(path, sizeof path, "DBDAT\\EQUIPOS\\EQ96%04d.DBC", i++ % 2000);
        benchmark::DoNotOptimize(plat::ResolveRead(path));
    }
}
BENCHMARK(BM_ResolveReadOtherCase);

static void BM_ResolveReadMissing(benchmark::State& state) {
    Roots roots;
    for (auto _ : state) benchmark::DoNotOptimize(plat::ResolveRead("DBDAT\\EQUIPOS\\NOPE.PKF"));
}
BENCHMARK(BM_ResolveReadMissing);

static void BM_FindFiles(benchmark::State& state) {
    Roots roots;
    for (auto _ : state) benchmark::DoNotOptimize(plat::FindFiles("DBDAT\\EQUIPOS\\EQ96*.DBC"));
}
BENCHMARK(BM_FindFiles);
