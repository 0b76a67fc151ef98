// A human club's Saturday bookings and the weekly staff market.
#include <benchmark/benchmark.h>

#include "platform/paths.h"
#include "world/countries.h"
#include "world/finance.h"
#include "world/player.h"
#include "world/staffmarket.h"
#include "world/team.h"

// Times two weekly jobs of the game world. The first books week after week for one club with a
// squad, one staff member per category and some injured players; the second refills a staff
// market, with the name generator loaded beforehand and cleared afterwards. Both work on global
// state, so each puts back what it changed.
static void BM_BookWeek(benchmark::State& state) {
    CTeam club(7);
    club.humanManager = 0;
    club.competition = 1;
    club.SetUpManagement();
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = new CPlayer(7);
        p->contract.yearlyWage = 26e6f;
        p->insuranceGroup = static_cast<uint8_t>(i % 4);
        p->injury.weeksLeft = p->injury.untreatedWeeksLeft = static_cast<uint8_t>(i % 3);
        club.PushSquadPlayer(p);
    }
    for (uint32_t c = 0; c < kStaffCategories; ++c) {
        auto* s = new CStaff;
        s->category = static_cast<uint8_t>(c);
        s->Set("A. Bench", 6);
        club.SetStaff(c, s);
    }
    for (auto _ : state) {
        club.BookWeek();
        // Week 51 is followed by week 0, so the bookings go through the whole season instead of
        // repeating one week.
        g_weekOfSeason = (g_weekOfSeason + 1) % 52;
    }
    g_weekOfSeason = 0;
}
BENCHMARK(BM_BookWeek)->Arg(25)->Arg(60);

static void BM_StaffMarketRegenerate(benchmark::State& state) {
    plat::SetDataRoot("");
    g_nameGen.Load();
    CStaffMarket market;
    for (auto _ : state) market.Regenerate(static_cast<uint32_t>(state.range(0)));
    g_nameGen.Clear();
}
BENCHMARK(BM_StaffMarketRegenerate)->Arg(1)->Arg(4);
