// One calendar week of the world's steps over every club of the demo world,
// and the tactics file's reading of shared files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/date.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/tacticsfile.h"
#include "world/team.h"
#include "world/world.h"

// Times the world's calendar steps, and apart from them the decoding of a tactics file. The week
// benchmark needs a user folder, a loaded world and a started season, in that order, before its
// loop, and undoes them afterwards.
static void BM_WorldWeek(benchmark::State& state) {
    std::string user = "/tmp/vdbenchweek.XXXXXX";
    // mkdtemp writes the real name over the X's in the string itself, so user is the folder's path
    // from here on.
    if (!::mkdtemp(user.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    plat::SetDataRoot("");
    plat::SetUserRoot(user);
    g_currentDate = CDate(1, 1, 1997);
    g_world.LoadTeams(10000);
    g_world.StartSeason();
    g_currentDate = CDate(3, 8, 1997);  // a Sunday
    for (auto _ : state) {
        // The date runs on between iterations. Starting on a Sunday, each one has SeasonStep on
        // its first day and WeeklyUpdate on its seventh.
        for (int d = 0; d < 7; ++d) {
            if (g_currentDate.IsSunday()) g_world.SeasonStep();
            g_world.SeasonWarnings();
            if (g_currentDate.IsSaturday()) g_world.WeeklyUpdate();
            g_currentDate.NextDay();
        }
    }
    g_world.EndSeason();
    g_world.Clear();
    FreeNews();
    plat::SetUserRoot("");
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
}
BENCHMARK(BM_WorldWeek)->Unit(benchmark::kMillisecond);

static void BM_TacticsDecode(benchmark::State& state) {
    CTacticsFile t;
    t.SetName("4-4-2 Pressing Game");
    t.SetPlayer("A Manager");
    // Encoded once outside the loop, so only Decode is timed.
    const auto bytes = t.Encode();
    for (auto _ : state) {
        CTacticsFile r;
        benchmark::DoNotOptimize(r.Decode(bytes.data(), bytes.size()));
    }
}
BENCHMARK(BM_TacticsDecode);
