// Table building for a 24-club division at the end of its season.
#include <benchmark/benchmark.h>

#include <vector>

#include "competitions/divisions.h"
#include "competitions/standings.h"
#include "platform/rand.h"
#include "../tests/competitions/test_world.h"

namespace {
// Makes one division with every match played, then times three ways of getting a table from it.
// The first call adds the teams, creates the division and draws scores of 0 to 3 home and 0 to 2
// away goals from a fixed seed, so runs are comparable; later calls return the same object, which
// is never freed.
CSecondDivision& FinishedSeason() {
    static CSecondDivision* d = [] {
        testworld::AddBuiltInTeams();
        auto* div = new CSecondDivision();
        plat::SRand(98);
        for (CMatch& m : div->matches) {
            m.homeGoals = uint8_t(plat::Rand() % 4);
            m.awayGoals = uint8_t(plat::Rand() % 3);
            m.played = 1;
        }
        return div;
    }();
    return *d;
}
}  // namespace

static void BM_LeagueTableOrder(benchmark::State& state) {
    CSecondDivision& d = FinishedSeason();
    std::vector<CMatch*> ptrs;
    for (CMatch& m : d.matches) ptrs.push_back(&m);
    std::vector<uint16_t> keys(d.drawNumbers.begin(), d.drawNumbers.end());
    // GetOrder fills this for the 24 clubs given to the table, so the two sizes must change
    // together.
    int16_t order[24];
    for (auto _ : state) {
        CLeagueTable t(24, uint16_t(ptrs.size()));
        t.SetData(d.teamIds.data, keys.data(), ptrs.data());
        t.GetOrder(order);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_LeagueTableOrder);

static void BM_DivisionTableAfterLastRound(benchmark::State& state) {
    CSecondDivision& d = FinishedSeason();
    // Rounds count from 0: of 46 rounds the last is 45.
    const int last = d.GetNumRounds() - 1;
    for (auto _ : state) {
        // Made inside the loop, so each iteration starts from an empty list.
        CIdList table;
        d.GetTableAfterRound(&table, last);
        benchmark::DoNotOptimize(table.data);
    }
}
BENCHMARK(BM_DivisionTableAfterLastRound);

static void BM_DivisionCurrentPoints(benchmark::State& state) {
    CSecondDivision& d = FinishedSeason();
    for (auto _ : state) {
        CIdList points;
        d.GetCurrentPoints(&points);
        benchmark::DoNotOptimize(points.data);
    }
}
BENCHMARK(BM_DivisionCurrentPoints);
