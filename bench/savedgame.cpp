// Saving and loading a mid-season game of the demo data (1 December of the
// first season, made by the headless season) to and from its slot file.
// Goal: both well under 100 ms; the time per iteration is the figure, and
// "bytes" the size of the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "game/simulate.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/savedgame.h"

namespace {

// A user folder of its own holding slot 0, saved mid-season.
struct CMidSeason {
    std::string folder;
    bool ready = false;

    CMidSeason() {
        char name[] = "/tmp/vardolin98-bench.XXXXXX";
        if (!::mkdtemp(name)) return;
        folder = name;
        plat::SetUserRoot(folder);
        FILE* sink = std::fopen("/dev/null", "w");
        CSimulation run;
        run.seasons = 1;
        run.seed = 1997;
        run.saveAt = CDate(1, 12, 1997);
        run.saveSlot = 0;
        ready = SimulateSeasons(run, sink) == 0;
        std::fclose(sink);
    }
    ~CMidSeason() {
        ResetGameState();
        plat::SetUserRoot("");
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

CMidSeason& Game() {
    static CMidSeason game;
    return game;
}

void BM_LoadMidSeasonGame(benchmark::State& state) {
    if (!Game().ready) {
        state.SkipWithError("no mid-season game (demo data missing?)");
        return;
    }
    CSavedGame slot;
    slot.SetPath(SavedGamePath(0, 0).c_str());
    for (auto _ : state)
        if (!slot.Read(0)) state.SkipWithError("the game does not load");
    state.counters["bytes"] = double(plat::FileSize(SavedGamePath(0, 0).c_str()));
}
BENCHMARK(BM_LoadMidSeasonGame)->Unit(benchmark::kMillisecond);

void BM_SaveMidSeasonGame(benchmark::State& state) {
    if (!Game().ready) {
        state.SkipWithError("no mid-season game (demo data missing?)");
        return;
    }
    CSavedGame slot;
    slot.SetPath(SavedGamePath(0, 0).c_str());
    if (!slot.Read(0)) {
        state.SkipWithError("the game does not load");
        return;
    }
    CSavedGame other;
    other.SetPath(SavedGamePath(1, 0).c_str());
    for (auto _ : state)
        if (!other.Write(0)) state.SkipWithError("the game does not save");
    state.counters["bytes"] = double(plat::FileSize(SavedGamePath(1, 0).c_str()));
}
BENCHMARK(BM_SaveMidSeasonGame)->Unit(benchmark::kMillisecond);

}  // namespace
