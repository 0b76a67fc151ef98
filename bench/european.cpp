// The European competitions on the demo data: the European Cup's group draw
// (24 clubs, compatriots kept apart, at most two seeds a group), and a whole
// European season of all four cups day by day with statistical matches:
// 147 European Cup, 125 UEFA Cup, 61 Cup Winners' Cup and 2 Supercup
// matches, their draws and their final grounds.
#include <benchmark/benchmark.h>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "frame/screen_seam.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/countries.h"
#include "world/world.h"

namespace {
void LoadDemoWorld() {
    static const bool loaded = [] {
        plat::SetDataRoot("");
        g_world.LoadTeams(10000);
        g_countries.Load();
        g_interactive = 0;
        return true;
    }();
    (void)loaded;
}
}  // namespace

static void BM_EuropeanCupGroupDraw(benchmark::State& state) {
    LoadDemoWorld();
    CEuropeanCup cup;
    plat::SRand(98);
    cup.InitFirstSeason();
    // The sixteen of the second round as the first season fixes them.
    int n = 0;
    for (int16_t t : cup.roundTeams[1])
        if (t && n < 16) cup.roundTeams[2].data[n++] = t;
    const CDate day(28, 8, 1997);
    int64_t draws = 0;
    for (auto _ : state) {
        cup.state = CEuropeanCup::kSecondRound;
        cup.roundMatches[2].data[0].homeTeamId = 0;
        cup.DrawGroups(day);
        benchmark::DoNotOptimize(cup.groups);
        ++draws;
    }
    state.counters["draws"] = double(draws);
}
BENCHMARK(BM_EuropeanCupGroupDraw)->Unit(benchmark::kMicrosecond);

static void BM_EuropeanSeason(benchmark::State& state) {
    LoadDemoWorld();
    int64_t matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plat::SRand(1997);
        auto uefa = std::make_unique<CUEFACup>();
        auto cwc = std::make_unique<CCupWinnersCup>();
        auto ec = std::make_unique<CEuropeanCup>();
        auto super = std::make_unique<CEuropeanSupercup>();
        g_competitions[kCompUEFACup] = uefa.get();
        g_competitions[kCompCupWinnersCup] = cwc.get();
        g_competitions[kCompEuropeanCup] = ec.get();
        g_competitions[kCompEuropeanSupercup] = super.get();
        state.ResumeTiming();
        for (CCompetition* c : {static_cast<CCompetition*>(uefa.get()), static_cast<CCompetition*>(cwc.get()),
                                static_cast<CCompetition*>(ec.get())})
            c->InitFirstSeason();
        // The day loop's order: the highest id first.
        for (CDate day(1, 7, 1997); day.IsBefore(CDate(22, 5, 1998)); day.NextDay()) {
            g_currentDate = day;
            for (int id : {kCompEuropeanSupercup, kCompEuropeanCup, kCompCupWinnersCup, kCompUEFACup}) {
                g_currentCompetitionId = id;
                g_currentCompetition = g_competitions[id];
                g_competitions[id]->ProcessDay(day);
            }
        }
        state.PauseTiming();
        for (const CDynArray<CMatch>* rounds : {uefa->roundMatches, cwc->roundMatches, ec->roundMatches})
            for (int r = 0; r < 6; ++r)
                for (const CMatch& m : rounds[r]) matches += m.played;
        matches += super->matches[0].played + super->matches[1].played;
        g_currentCompetition = nullptr;
        for (int id : {kCompEuropeanSupercup, kCompEuropeanCup, kCompCupWinnersCup, kCompUEFACup}) g_competitions[id] = nullptr;
        state.ResumeTiming();
    }
    state.counters["matches_per_season"] = benchmark::Counter(double(matches) / double(state.iterations()));
}
BENCHMARK(BM_EuropeanSeason)->Unit(benchmark::kMillisecond)->Iterations(5);
