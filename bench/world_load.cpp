// Reading the club database: one club file from memory, and a new game's whole world.
#include <benchmark/benchmark.h>

#include <vector>

#include "frame/datafile.h"
#include "platform/paths.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

// Times parsing one club apart from loading the whole world. The club file is opened once and its
// bytes copied, so the loop touches no disk; the world benchmark calls LoadTeams in full each
// time.
static void BM_ParseClubFile(benchmark::State& state) {
    plat::SetDataRoot("");
    g_playerIndex.Reset();
    CDataReader file;
    if (!file.Open("DBDAT\\equipos\\eq960303.dbc", CDataReader::kRead)) {
        state.SkipWithError("no demo data");
        return;
    }
    const std::vector<uint8_t> bytes(file.data, file.data + file.Loaded());
    for (auto _ : state) {
        // A new reader and a new team each time, so no iteration starts from what the last one
        // read.
        CDataReader r;
        r.OpenMemory(bytes.data(), bytes.size());
        CTeam team(303);
        benchmark::DoNotOptimize(team.ParseFile(0, r));
    }
}
BENCHMARK(BM_ParseClubFile);

static void BM_LoadWorld(benchmark::State& state) {
    plat::SetDataRoot("");
    for (auto _ : state) {
        g_world.LoadTeams(10000);
        benchmark::DoNotOptimize(g_world.CountTeams());
    }
    // Once, after the last load.
    g_world.Clear();
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);
