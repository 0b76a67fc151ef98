// The European Supercup: its two legs, the tie decided over both, the
// figures by each leg's own score, its TV money, and its state record.
#include <gtest/gtest.h>

#include "../platform/temp_roots.h"
#include "competitions/cup_supercup.h"
#include "euro_test_util.h"
#include "test_util.h"

using cuptest::Outcome;
using eurotest::EuroBench;

namespace {
// CDate takes day, month, year: 7 and 12 March 1998. The days between them serve below as dates
// without a match.
const CDate kFirstLeg(7, 3, 1998), kSecondLeg(12, 3, 1998);

// Gives an empty vector when the cup writes nothing, which the swap test below uses to recognise a
// cup without its matches.
std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}
}  // namespace

TEST(EuropeanSupercup, FirstSeason) {
    EuroBench bench;
    CEuropeanSupercup c;
    EXPECT_STREQ(c.GetName(), "European Supercup");
    EXPECT_STREQ(c.GetShortName(), "Euro. Supercup");
    EXPECT_EQ(c.europeanCupWinner, 401);
    EXPECT_EQ(c.cupWinnersCupWinner, 1);
    // Stops the test here if the records are absent, since the lines below index into them.
    ASSERT_TRUE(c.HaveMatches());
    EXPECT_EQ(c.matches[0].homeTeamId, 1);
    EXPECT_EQ(c.matches[0].venueTeamId, 1);
    EXPECT_EQ(c.matches[1].homeTeamId, 401);
    EXPECT_EQ(c.GetNumTeams(), 2);
    // The order of the clubs is not the order of the home games: GetTeam(0) is the European Cup
    // winner 401, who is at home in the second leg, while club 1 opens the tie on its own ground.
    EXPECT_EQ(c.GetTeam(0), 401);
    EXPECT_EQ(c.GetTeam(1), 1);
    EXPECT_EQ(c.GetTeam(2), 0);
    EXPECT_EQ(c.GetNumDates(), 2);
    EXPECT_TRUE(*c.GetDate(0) == kFirstLeg);
    EXPECT_TRUE(*c.GetDate(1) == kSecondLeg);
    EXPECT_EQ(c.GetDate(2), nullptr);
    char name[16];
    ASSERT_NE(c.GetRoundName(0, kSecondLeg, name, sizeof name), nullptr);
    EXPECT_STREQ(name, "2nd Leg");
    // A date between the legs has no round name, and neither has round 1, because both legs belong
    // to round 0.
    EXPECT_EQ(c.GetRoundName(0, CDate(8, 3, 1998), name, sizeof name), nullptr);
    EXPECT_EQ(c.GetRoundName(1, kFirstLeg, name, sizeof name), nullptr);
    CMatch* m = nullptr;
    // Club 401 is the visitor in this leg, so the search has to match either side and not just the
    // home club. It also fills in the leg's name.
    EXPECT_EQ(c.FindMatch(&m, kFirstLeg, 401, name, sizeof name), 1);
    EXPECT_EQ(m, &c.matches[0]);
    EXPECT_STREQ(name, "1st Leg");
    EXPECT_EQ(c.FindMatch(&m, kFirstLeg, 303, name, sizeof name), 0);
    EXPECT_EQ(c.PlaysOn(kSecondLeg, 1), 1);
    EXPECT_EQ(c.PlaysOn(CDate(9, 3, 1998), 1), 0);
    EXPECT_EQ(c.GetFinalPosition(401), 1);
    EXPECT_STREQ(c.GetPositionName(1), "Runner-up");
    EXPECT_EQ(c.IsMatchDay(kSecondLeg), 1);
    EXPECT_EQ(c.IsMatchDay(CDate(8, 3, 1998)), 0);
    // Swapped out, the queries that need the records answer 0.
    c.AllocateMatches(1);
    EXPECT_EQ(c.HasTeam(401), 0);
    EXPECT_EQ(c.GetTeam(0), 0);
    EXPECT_EQ(c.ProcessDay(kFirstLeg), 0);
}

// The tie over both legs: the aggregate, then away goals, then the second
// leg's shoot-out; each leg's figures by its own score.
TEST(EuropeanSupercup, TheTieOverBothLegs) {
    struct Case {
        const char* what;
        Outcome first, second;   // first: 1 (home) v 401; second: 401 (home) v 1
        int winner;
    };
    auto score = [](int h, int a) {
        Outcome o;
        o.home = h;
        o.away = a;
        return o;
    };
    // Both legs end 1-0 to the home club, so the aggregate is 1-1 with no away goals on either
    // side. The second leg's penalties decide: 3-4 is a win for the visitors, club 1.
    Outcome shootout = score(1, 0);
    shootout.extraTime = true;
    shootout.shootout = true;
    shootout.shootoutHome = 3;
    shootout.shootoutAway = 4;
    // Aggregate: club 1 leads 2-1. Away goals: 2-1 and 0-1 make 2-2, and 401 has the only goal
    // scored away. Lost on the day: club 1 loses the second leg 1-2 but wins 4-2 over both.
    const Case cases[] = {{"aggregate", score(2, 0), score(1, 0), 1},
                          {"away goals", score(2, 1), score(1, 0), 401},
                          {"lost on the day, won over both legs", score(3, 0), score(2, 1), 1},
                          {"the shoot-out", score(1, 0), shootout, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EuroBench bench;
        CEuropeanSupercup c;
        // Picks the leg by its home club, which works because club 1 is at home in the first leg
        // only.
        bench.Script([&](const CMatch& m, const CDate&) { return m.homeTeamId == 1 ? k.first : k.second; });
        EXPECT_EQ(bench.Day(c, CDate(6, 3, 1998)), 0);
        EXPECT_EQ(bench.Day(c, kFirstLeg), 1);
        EXPECT_EQ(c.matches[0].played, 1);
        // The two legs' flags differ only in the low bits, 1 for the first leg and 2 for the
        // second.
        EXPECT_EQ(c.matches[0].flags, 0xa0001u);
        // The first leg decides nothing, however clear its score: winner stays 0 and club 1 still
        // gets position 1, even after a 3-0.
        EXPECT_EQ(c.winner, 0);
        EXPECT_EQ(c.GetFinalPosition(1), 1);
        EXPECT_EQ(bench.Day(c, kFirstLeg), 0);   // not played again
        EXPECT_EQ(bench.Day(c, kSecondLeg), 1);
        EXPECT_EQ(c.matches[1].flags, 0xa0002u);
        EXPECT_EQ(c.winner, k.winner);
        EXPECT_EQ(c.runnerUp, k.winner == 1 ? 401 : 1);
        EXPECT_EQ(c.GetFinalPosition(k.winner), 0);
        EXPECT_EQ(c.GetFinalPosition(c.runnerUp), 1);
        const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
        // Counted after both legs, so one page means the first leg announced no champion.
        ASSERT_EQ(champions.size(), 1u);
        EXPECT_EQ(champions[0].champion.winner, k.winner);
        EXPECT_EQ(champions[0].champion.shootout, k.second.shootout ? 1 : 0);
        // Each leg by its own score.
        int won = 0, lost = 0, drawn = 0, goals = 0, against = 0;
        // Works out club 1's expected figures from the stored legs, turning each score round when
        // the club is away. For 3-0 and then 1-2 this gives one win, one defeat, 4 goals for and 2
        // against, although the club won the tie.
        for (int i = 0; i < 2; ++i) {
            const CMatch& m = c.matches[i];
            const int own = m.homeTeamId == 1 ? m.homeGoals : m.awayGoals;
            const int other = m.homeTeamId == 1 ? m.awayGoals : m.homeGoals;
            won += own > other, lost += own < other, drawn += own == other, goals += own, against += other;
        }
        EXPECT_EQ(c.GetPlayed(1), 2);
        EXPECT_EQ(c.GetWon(1), won);
        EXPECT_EQ(c.GetDrawn(1), drawn);
        EXPECT_EQ(c.GetLost(1), lost);
        EXPECT_EQ(c.GetGoalsFor(1), goals);
        EXPECT_EQ(c.GetGoalsAgainst(1), against);
        EXPECT_EQ(c.GetPlayed(303), 0);
    }
}

// The TV money: for a human-managed home club of each leg; right after a
// loaded game (whose books already hold it) not again.
TEST(EuropeanSupercup, TvMoneyOncePerLeg) {
    EuroBench bench;
    CEuropeanSupercup c;
    // Only 401 is human-managed, so its money stays at 0 through the away leg and the whole sum
    // comes from its home leg.
    EuroBench::MakeHuman(401);
    bench.Day(c, kFirstLeg);
    EXPECT_EQ(EuroBench::Team(401)->tvMoneyPerMatch, 0u);   // the visitors
    bench.Day(c, kSecondLeg);
    EXPECT_EQ(EuroBench::Team(401)->tvMoneyPerMatch, 75000000u);

    CEuropeanSupercup loaded;
    // The team record is shared by both cups and still holds the first cup's money. Without this
    // reset the check for 0 below would fail whatever the second cup does.
    EuroBench::Team(401)->tvMoneyPerMatch = 0;
    bench.Day(loaded, kFirstLeg);
    // Set between the legs because a match clears the flag; the second leg, with 401 at home, has
    // to be the one that meets it.
    g_gameLoaded = 1;
    bench.Day(loaded, kSecondLeg);
    EXPECT_EQ(EuroBench::Team(401)->tvMoneyPerMatch, 0u);
    EXPECT_EQ(loaded.matches[1].played, 1);
    EXPECT_EQ(g_gameLoaded, 0);   // the match clears it
}

// A new season's tie between the two cups' winners.
TEST(EuropeanSupercup, SetUpTie) {
    EuroBench bench;
    CEuropeanSupercup c;
    // Plays the old tie to its end first, so that the checks below show the winner and both played
    // marks being cleared, and not just values that were never set.
    bench.Run(c, kFirstLeg, kSecondLeg);
    // The first club takes the place 401 had and hosts the second leg; the second club hosts the
    // first leg.
    c.SetUpTie(505, 1202);
    EXPECT_EQ(c.matches[0].homeTeamId, 1202);
    EXPECT_EQ(c.matches[0].awayTeamId, 505);
    EXPECT_EQ(c.matches[1].venueTeamId, 505);
    EXPECT_EQ(c.matches[0].played + c.matches[1].played, 0);
    EXPECT_EQ(c.winner, 0);
}

// Gives the swap at the end of the test temporary folders to write its state file in.
class EuropeanSupercupRecord : public TempRoots {};

TEST_F(EuropeanSupercupRecord, RoundTripsBetweenTheLegs) {
    EuroBench bench;
    CEuropeanSupercup c;
    // Saving after one leg puts a played match and an open one into the same record.
    bench.Day(c, kFirstLeg);
    const std::vector<uint8_t> bytes = SaveOf(c);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("SCEUR\x1A"));
    // The two club ids follow the six key bytes, low byte first: 401 is stored as 0x91, 0x01.
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 401);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 1);
    EXPECT_EQ(bytes[bytes.size() - 12], 7);   // the first leg's date: day, month, year
    EXPECT_EQ(bytes[bytes.size() - 11], 3);
    CEuropeanSupercup fresh;
    // The second pass loads into an object that is already filled. If goals were added to the old
    // ones and not put in their place, the bytes saved again would differ.
    for (int twice = 0; twice < 2; ++twice) {
        CDataReader r;
        r.OpenMemory(bytes.data(), bytes.size());
        ASSERT_EQ(fresh.Load(r), 1);
        EXPECT_EQ(r.Remaining(), 0u);
        EXPECT_EQ(SaveOf(fresh), bytes);
    }
    EXPECT_EQ(fresh.matches[0].goalCount, c.matches[0].goalCount);
    std::vector<uint8_t> bad = bytes;
    // Changes one letter inside the key. The load must fail with the cursor back at the start and,
    // as the last comparison shows, without touching what the cup already held.
    bad[2] = 'x';
    CDataReader b;
    b.OpenMemory(bad.data(), bad.size());
    EXPECT_EQ(fresh.Load(b), 0);
    EXPECT_EQ(b.Position(), 0u);
    EXPECT_EQ(SaveOf(fresh), bytes);

    ASSERT_EQ(c.SwapOut(), 1);
    EXPECT_FALSE(c.HaveMatches());
    // Without its matches the cup writes no bytes at all, not even the key, so no half record can
    // come about.
    EXPECT_EQ(SaveOf(c).size(), 0u);
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(SaveOf(c), bytes);
    EXPECT_EQ(c.SwapIn(), 1);   // no file: nothing to do
}
