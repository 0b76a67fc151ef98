// The weekly work on players and squads over the demo clubs: picking line-ups,
// the players' weeks, and the computer clubs' market with its settling.
#include <benchmark/benchmark.h>

#include <vector>

#include "frame/date.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/player.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Times two weekly jobs over the loaded clubs: picking line-ups, and a round of player updates,
// sales, purchases and settlement. DemoWorld fills the global g_world and computes a contract for
// every squad player before timing starts, then clears the world in its destructor, so each call
// of a benchmark begins with a new load. If no club is found, ok stays false and the benchmarks
// skip.
struct DemoWorld {
    std::vector<CTeam*> clubs;
    bool ok = false;
    DemoWorld() {
        plat::SetDataRoot("");
        g_currentDate = CDate(6, 9, 1997);
        g_world.LoadTeams(10000);
        for (uint32_t i = 1; i < g_world.slotCount; ++i)
            if (CTeam* t = plrules::FindTeam(i)) {
                clubs.push_back(t);
                for (CPlayer* p = t->squad; p; p = p->next)
                    p->contract.Compute(t->teamId, 5, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                                        static_cast<uint32_t>(p->roles[0] + 1));
            }
        ok = !clubs.empty();
    }
    ~DemoWorld() { g_world.Clear(); }
};

}  // namespace

static void BM_PickLineUpAllClubs(benchmark::State& state) {
    DemoWorld w;
    if (!w.ok) return state.SkipWithError("no demo data");
    for (auto _ : state)
        for (CTeam* t : w.clubs) t->PickLineUp();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(w.clubs.size()));
}
BENCHMARK(BM_PickLineUpAllClubs)->Unit(benchmark::kMillisecond);

static void BM_WeekOfMarketAllClubs(benchmark::State& state) {
    DemoWorld w;
    if (!w.ok) return state.SkipWithError("no demo data");
    plat::SRand(7);
    for (auto _ : state) {
        // The three passes stay separate: all players are updated before any club trades, and
        // settling waits until every club has had its turn to sell and buy. The world is not
        // reloaded between iterations, so each starts from the squads the last one left.
        for (CTeam* t : w.clubs)
            for (CPlayer* p = t->squad; p; p = p->next) p->WeeklyUpdate();
        for (CTeam* t : w.clubs) {
            t->ConsiderSales();
            t->TryBuyPlayer();
        }
        for (CTeam* t : w.clubs) t->SettlePendingMoves(0, 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(w.clubs.size()));
}
BENCHMARK(BM_WeekOfMarketAllClubs)->Unit(benchmark::kMillisecond);
