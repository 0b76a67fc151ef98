// Statistical matches played per second between generated clubs.
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/match/match_test_world.h"
#include "match/match_record.h"
#include "platform/rand.h"

namespace {

// Measures how fast matches are played between twenty generated clubs, and how fast a played match
// is turned into bytes and back. Building the clubs and seeding happen before the timed loops, and
// the fixed seeds make the generated clubs repeat from run to run.
void BM_PlayStatisticalMatch(benchmark::State& state) {
    CTestWorld world;
    std::mt19937 rng(9);
    for (int c = 1; c <= 20; ++c) world.AddClub(uint16_t(c), 40 + c * 2, rng);
    plat::SRand(1);
    uint16_t home = 1;
    const bool cupTie = state.range(0) != 0;
    for (auto _ : state) {
        CMatch m;
        SetFixture(m, home, uint16_t(home % 20 + 1));
        m.extraTimeIfLevel = m.needsWinner = cupTie;
        m.SetUp(50, -1, -1, -1);
        m.Play(1);
        benchmark::DoNotOptimize(m.homeGoals);
        // The away club becomes the next home club; after club 20 the formula gives 20 % 20 + 1 =
        // 1, so ids stay within 1 to 20.
        home = uint16_t(home % 20 + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayStatisticalMatch)->Arg(0)->Arg(1);

void BM_MatchRecordRoundTrip(benchmark::State& state) {
    CTestWorld world;
    std::mt19937 rng(9);
    world.AddClub(1, 60, rng);
    world.AddClub(2, 60, rng);
    CMatch m;
    SetFixture(m, 1, 2);
    m.Play(1);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        m.Encode(bytes);
        CMatch back;
        back.Decode(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(back.goalCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MatchRecordRoundTrip);

}  // namespace
