#include <benchmark/benchmark.h>

#include <cstdint>

#include "frame/date.h"
#include "core/dynarray.h"
#include "frame/format.h"

// Lists grow one slot at a time with exact-size blocks (id lists, news lists).
static void BM_DynArrayAddSlot(benchmark::State& state) {
    for (auto _ : state) {
        CDynArray<uint16_t> ids;
        for (int64_t i = 0; i < state.range(0); ++i) *ids.AddSlot() = static_cast<uint16_t>(i);
        benchmark::DoNotOptimize(ids.data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DynArrayAddSlot)->Arg(64)->Arg(1024)->Arg(16384);

// The day loop steps the game date once per day for whole seasons.
static void BM_DateSeasonOfDays(benchmark::State& state) {
    for (auto _ : state) {
        CDate d(1, 7, 1997);
        for (int i = 0; i < 365; ++i) {
            d.NextDay();
            benchmark::DoNotOptimize(d.GetWeekday());
        }
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_DateSeasonOfDays);

static void BM_FormatMoney(benchmark::State& state) {
    char buf[256];
    double amount = 123456789.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatMoney(buf, amount));
        amount += 1017.0;
    }
}
BENCHMARK(BM_FormatMoney);
