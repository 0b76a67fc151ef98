// Whole seasons of the world without screens on the demo data: all fourteen
// competitions with statistical matches, the world's weekly steps and the
// rollover. Prints the seconds a season takes (seasons 2 on, the world's
// loading left out; goal: at most 0.1), the fastest of those seasons (the
// figure a loaded machine disturbs least), seasons per second, and the
// resident memory after the second and the tenth season.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/game.h"
#include "game/simulate.h"
#include "world/gameglobals.h"
#include "world/playerindex.h"

namespace {
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

static void BM_WholeWorldSeasons(benchmark::State& state) {
    constexpr int kSeasons = 10;
    double perSeason = 0, fastest = 0, rss2 = 0, rss10 = 0, players2 = 0, players10 = 0;
    for (auto _ : state) {
        g_interactive = 0;
        g_gameLoaded = 0;
        CGameWnd game;
        game.simulateSeasons = kSeasons;
        game.fixedSeed = 1997;
        std::vector<std::chrono::steady_clock::time_point> ends;
        game.onSeasonEnd = [&] {
            ends.push_back(std::chrono::steady_clock::now());
            const int season = int(ends.size());
            if (season == 2) rss2 = ResidentMegabytes(), players2 = g_playerIndex.CountPlayers();
            if (season == kSeasons) rss10 = ResidentMegabytes(), players10 = g_playerIndex.CountPlayers();
        };
        game.RunGame();
        if (ends.size() == size_t(kSeasons)) {
            perSeason = std::chrono::duration<double>(ends.back() - ends.front()).count() / (kSeasons - 1);
            fastest = perSeason;
            for (size_t i = 1; i < ends.size(); ++i)
                fastest = std::min(fastest, std::chrono::duration<double>(ends[i] - ends[i - 1]).count());
        }
    }
    state.counters["seconds_per_season"] = perSeason;
    state.counters["fastest_season_seconds"] = fastest;
    state.counters["seasons_per_second"] = perSeason > 0 ? 1 / perSeason : 0;
    state.counters["rss_mb_season2"] = rss2;
    state.counters["rss_mb_season10"] = rss10;
    state.counters["players_season2"] = players2;
    state.counters["players_season10"] = players10;
}
BENCHMARK(BM_WholeWorldSeasons)->Unit(benchmark::kSecond)->Iterations(1);

// One season from a new game, the world's loading included.
static void BM_HeadlessSeason(benchmark::State& state) {
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) benchmark::DoNotOptimize(SimulateSeasons(1, 1997, sink));
    std::fclose(sink);
}
BENCHMARK(BM_HeadlessSeason)->Unit(benchmark::kMillisecond)->Iterations(3);
