// The League Cup: its built-in first season, a whole cup day by day, the
// ties that go to replays and extra time, and its state record.
#include <gtest/gtest.h>

#include <map>

#include "../platform/temp_roots.h"
#include "knockout_rounds.h"
#include "competitions/cup_league.h"
#include "competitions/divisions.h"
#include "cup_test_util.h"
#include "test_util.h"

using cuptest::CupBench;
using cuptest::Outcome;

namespace {
const CDate kSeasonStart(3, 8, 1997), kSeasonEnd(30, 4, 1998);

std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}
}  // namespace

TEST(LeagueCup, BuiltInFirstSeason) {
    testworld::Reset();
    CLeagueCup c;
    EXPECT_EQ(c.state, CLeagueCup::kNotStarted);
    EXPECT_EQ(c.entrantsValid, 1);
    EXPECT_EQ(c.roundTwoTies, 25);
    EXPECT_EQ(c.roundOneTies, 21);
    EXPECT_EQ(c.thirdDivisionCount, 10);
    const int sizes[7] = {42, 50, 32, 16, 8, 4, 2};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(c.roundTeams[r].count, sizes[r]) << r;
        EXPECT_EQ(c.firstMatches[r].count, sizes[r] / 2) << r;
        EXPECT_EQ(c.secondMatches[r].count, sizes[r] / 2) << r;
    }
    // The European entrants leave the top division's list; the eight leave the First Division's.
    EXPECT_EQ(c.topEntrants.count, 13);
    EXPECT_EQ(c.firstDivisionEntrants.count, 16);
    EXPECT_EQ(c.europeanEntrants.count, 7);
    EXPECT_FALSE(c.topEntrants.Contains(303));
    EXPECT_FALSE(c.firstDivisionEntrants.Contains(339));
    // Round 1: the Second Division, the first ten of the Third, the eight.
    EXPECT_EQ(c.roundTeams[0].data[0], 327);
    EXPECT_EQ(c.roundTeams[0].data[24], 358);
    EXPECT_EQ(c.roundTeams[0].data[33], 371);
    EXPECT_EQ(c.roundTeams[0].data[34], 339);
    EXPECT_TRUE(cuptest::Distinct(c.roundTeams[0]));
    EXPECT_EQ(c.HasTeam(371), 1);
    for (int idle : {385, 388, 370, 3311}) {
        EXPECT_EQ(c.HasTeam(idle), 0) << idle;
        EXPECT_EQ(c.GetFinalPosition(idle), -1) << idle;
    }
    EXPECT_EQ(c.GetNumTeams(), 13 + 16 + 24 + 10 + 8 + 7);
    EXPECT_EQ(c.GetTeam(0), 315);
    EXPECT_EQ(c.GetTeam(-1), 308);    // taken as the last
    EXPECT_EQ(c.GetTeam(500), 308);
    EXPECT_EQ(c.GetNumDates(), 14);
    EXPECT_TRUE(*c.GetDate(0) == CDate(29, 8, 1997));
    EXPECT_TRUE(*c.GetDate(13) == CDate(17, 4, 1998));
    EXPECT_EQ(c.GetDate(14), nullptr);
    EXPECT_EQ(c.GetDate(-1), nullptr);
    EXPECT_STREQ(c.GetPositionName(-1), "Champion");
    EXPECT_STREQ(c.GetPositionName(3), "Qtr. Finals");
    EXPECT_STREQ(c.GetPositionName(4), "Round 4");
    EXPECT_STREQ(c.GetPositionName(9), "Round 1");
    EXPECT_STREQ(c.GetName(), "Coca-Cola Cup");
    EXPECT_STREQ(c.GetShortName(), "Coca-Cola");
    char name[32];
    EXPECT_STREQ(c.GetGroupName(0, name, sizeof name), "Coca-Cola Cup");
    EXPECT_EQ(c.GetGroupName(1, name, sizeof name), nullptr);

    // Before the draw: the first legs' day is a match day, the second legs' not.
    EXPECT_EQ(c.IsMatchDay(CDate(29, 8, 1997)), 1);
    EXPECT_EQ(c.IsMatchDay(CDate(30, 8, 1997)), 0);
    EXPECT_STREQ(c.GetRoundName(0, CDate(29, 8, 1997), name, sizeof name), "Round 1");
    EXPECT_EQ(c.GetRoundName(0, CDate(29, 8, 1997), name, 7), nullptr);   // "Round 1" needs 8
    // The late entrants already have their day, with no match yet.
    CMatch* m = &c.firstMatches[0].data[0];
    ASSERT_EQ(c.FindMatch(&m, CDate(24, 9, 1997), 315, name, sizeof name), 1);
    EXPECT_STREQ(name, "Round 2");
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(c.PlaysOn(CDate(15, 10, 1997), 307), 1);
    EXPECT_EQ(c.PlaysOn(CDate(24, 9, 1997), 307), 0);
    EXPECT_EQ(c.PlaysOn(CDate(29, 8, 1997), 327), 1);
    EXPECT_EQ(c.GetFinalPosition(315), 7);
    CDate first, last;
    EXPECT_TRUE(*c.GetFirstDate(&first) == CDate(29, 8, 1997));
    EXPECT_TRUE(*c.GetLastDate(&last) == CDate(29, 3, 1998));   // no replay of the final yet
}

TEST(LeagueCup, EntrantListsMustBeWhole) {
    testworld::Reset();
    CLeagueCup c;
    int16_t top[20], first[24], second[24], third[24], eight[8];
    for (int i = 0; i < 24; ++i) first[i] = int16_t(100 + i), second[i] = int16_t(200 + i), third[i] = int16_t(300 + i);
    for (int i = 0; i < 20; ++i) top[i] = int16_t(400 + i);
    for (int i = 0; i < 8; ++i) eight[i] = first[16 + i];
    EXPECT_EQ(c.SetEntrants(top, first, second, third, eight, nullptr, 0), 1);
    c.ComputeEntrantCounts();
    EXPECT_EQ(c.roundTwoTies, 32);
    EXPECT_EQ(c.thirdDivisionCount, 2 * (64 - 20 - 16) - 24 - 8);
    third[5] = third[4];   // a repeated id
    EXPECT_EQ(c.SetEntrants(top, first, second, third, eight, nullptr, 0), 0);
    EXPECT_EQ(c.GetNumTeams(), 0);
    EXPECT_EQ(c.topEntrants.count, 0);
    // Rounds that would not halve down to a final of two are not made.
    c.ComputeEntrantCounts();
    EXPECT_EQ(c.AllocateRounds(0), 0);
    EXPECT_EQ(c.firstMatches[0].count, 0);
}

// A whole cup with the statistical match: every round in its place, the
// late entrants, the replays, the final and the messages.
TEST(LeagueCup, AWholeCupDayByDay) {
    CupBench bench;
    CLeagueCup c;
    bench.Day(c, kSeasonStart);
    EXPECT_EQ(c.state, 0);   // round 1 drawn on the first day
    for (int k = 0; k < 21; ++k) {
        const CMatch& a = c.firstMatches[0].data[k];
        const CMatch& b = c.secondMatches[0].data[k];
        EXPECT_TRUE(a.homeTeamId && a.awayTeamId && a.homeTeamId != a.awayTeamId);
        EXPECT_EQ(b.homeTeamId, a.awayTeamId);
        EXPECT_EQ(b.awayTeamId, a.homeTeamId);
        EXPECT_EQ(a.venueTeamId, a.homeTeamId);
        EXPECT_EQ(b.venueTeamId, b.homeTeamId);
    }
    bench.Run(c, CDate(4, 8, 1997), CDate(30, 8, 1997));
    // The top and First Division clubs are in round 2 ahead of round 1's winners.
    ASSERT_TRUE(cuptest::Distinct(c.roundTeams[1]));
    for (int i = 0; i < 13; ++i) EXPECT_EQ(c.roundTeams[1].data[i], c.topEntrants.data[i]);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c.roundTeams[1].data[13 + i], c.firstDivisionEntrants.data[i]);
    bench.Run(c, CDate(31, 8, 1997), CDate(25, 9, 1997));
    // The European entrants join before the last tie's winner.
    ASSERT_TRUE(cuptest::Distinct(c.roundTeams[2]));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.roundTeams[2].data[24 + i], c.europeanEntrants.data[i]);
    bench.Run(c, CDate(26, 9, 1997), kSeasonEnd);

    ASSERT_EQ(c.state, CLeagueCup::kFinished);
    ASSERT_NE(c.winner, 0);
    EXPECT_TRUE(cuptest::InMatch(c.firstMatches[6].data[0], c.winner));
    EXPECT_TRUE(cuptest::InMatch(c.firstMatches[6].data[0], c.runnerUp));
    EXPECT_EQ(c.firstMatches[6].data[0].venueTeamId, CKnockoutCup::kNeutralGround);
    int ties = 0;
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(cuptest::Distinct(c.roundTeams[r]));
        for (int k = 0; k < c.Ties(r); ++k) {
            ++ties;
            const CMatch& a = c.firstMatches[r].data[k];
            const CMatch& b = c.secondMatches[r].data[k];
            EXPECT_EQ(a.played, 1);
            if (!c.IsTwoLegged(r)) {
                // A replay only after a level match, at the other ground (the
                // final's at the neutral ground).
                EXPECT_EQ(CKnockoutCup::IsScheduled(b), a.GetWinner() == 0);
                if (CKnockoutCup::IsScheduled(b)) {
                    EXPECT_EQ(b.homeTeamId, a.awayTeamId);
                    EXPECT_EQ(b.venueTeamId, r == 6 ? CKnockoutCup::kNeutralGround : b.homeTeamId);
                    EXPECT_EQ(b.played, 1);
                    EXPECT_NE(b.GetWinner(), 0);
                }
            } else {
                EXPECT_EQ(b.played, 1);
                EXPECT_NE(b.GetWinner(), 0);
            }
            // The tie's winner, and only he, is in the next round.
            const CMatch& deciding = CKnockoutCup::IsScheduled(b) ? b : a;
            const int w = deciding.GetWinner() == 1 ? deciding.homeTeamId : deciding.awayTeamId;
            const int l = w == deciding.homeTeamId ? deciding.awayTeamId : deciding.homeTeamId;
            if (r < 6) {
                bool in = false, loserIn = false;
                for (int16_t t : c.roundTeams[r + 1]) in = in || t == w, loserIn = loserIn || t == l;
                EXPECT_TRUE(in);
                EXPECT_FALSE(loserIn);
            } else {
                EXPECT_EQ(c.winner, w);
                EXPECT_EQ(c.runnerUp, l);
            }
        }
    }
    EXPECT_EQ(ties, 21 + 25 + 16 + 8 + 4 + 2 + 1);

    // Positions, figures and the rounds each club reached.
    EXPECT_EQ(c.GetFinalPosition(c.winner), 0);
    EXPECT_EQ(c.GetFinalPosition(c.runnerUp), 1);
    int played = 0, goalsFor = 0, goalsAgainst = 0;
    for (int i = 0; i < c.GetNumTeams(); ++i) {
        const int t = c.GetTeam(i);
        EXPECT_EQ(c.GetWon(t) + c.GetDrawn(t) + c.GetLost(t), c.GetPlayed(t)) << t;
        played += c.GetPlayed(t);
        goalsFor += c.GetGoalsFor(t);
        goalsAgainst += c.GetGoalsAgainst(t);
        EXPECT_GE(c.GetRoundsReached(t), 0);
    }
    EXPECT_EQ(goalsFor, goalsAgainst);
    int matches = 0;
    for (int r = 0; r < 7; ++r)
        for (const CDynArray<CMatch>* l : {&c.firstMatches[r], &c.secondMatches[r]})
            for (const CMatch& m : *l) matches += m.played;
    EXPECT_EQ(played, 2 * matches);
    EXPECT_EQ(c.GetRoundsReached(c.winner), c.topEntrants.Contains(c.winner) || c.firstDivisionEntrants.Contains(c.winner)
                                                 ? 6
                                                 : c.europeanEntrants.Contains(c.winner) ? 5 : 6);
    EXPECT_EQ(c.GetRoundsReached(4242), -1);
    EXPECT_EQ(c.IsFinished(CDate(18, 4, 1998)), 1);

    // The pages and the messages: a draw page for every round but the final,
    // one champion page; every beaten club told, the finalists told so.
    const auto draws = cuptest::PagesOf(bench.pages, kPageCupDraw);
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[0].subtitle, "ROUND 1");
    EXPECT_EQ(draws[5].subtitle, "SEMIFINALS");
    EXPECT_EQ(draws[0].draw.replays, 0);
    EXPECT_EQ(draws[2].draw.replays, 1);
    EXPECT_EQ(draws[2].draw.clubCount, 32);
    EXPECT_STREQ(draws[0].draw.title, "Coca-Cola Cup");
    const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
    ASSERT_EQ(champions.size(), 1u);
    EXPECT_EQ(champions[0].champion.competition, kCompLeagueCup);
    EXPECT_EQ(champions[0].champion.winner, c.winner);
    std::map<int, int> kinds;
    for (const auto& n : CupBench::notices()) ++kinds[n.kind];
    EXPECT_EQ(kinds[kCupNoticeEliminated], ties - 1);
    EXPECT_EQ(kinds[kCupNoticeFinal], 2);
    EXPECT_EQ(kinds[kCupNoticeNextRound], ties - 3);
    EXPECT_TRUE(bench.log.empty());
}

// A round whose next list has no free place stops the day, with a line in
// the log rather than a club lost without a word.
TEST(LeagueCup, NoFreePlaceIsLogged) {
    CupBench bench;
    CLeagueCup c;
    bench.Run(c, kSeasonStart, CDate(29, 8, 1997));
    // 28 places left for the 29 clubs that join on the second legs' day.
    for (int i = 28; i < c.roundTeams[1].count; ++i) c.roundTeams[1].data[i] = int16_t(5000 + i);
    EXPECT_EQ(bench.Day(c, CDate(30, 8, 1997)), 0);
    ASSERT_EQ(bench.log.size(), 1u);
    EXPECT_NE(bench.log[0].find("no free place in Round 2"), std::string::npos);
    EXPECT_EQ(c.secondMatches[0].data[1].played, 0);   // the day's later ties wait
}

// Scripted results: a level tie of round 3 goes to a replay a fortnight on
// at the other ground, and round 4 is drawn the day after the last replay.
TEST(LeagueCup, LevelSingleMatchesAreReplayed) {
    CupBench bench;
    CLeagueCup c;
    bench.Script([](const CMatch& m, const CDate& day) {
        Outcome o;
        if (day == CDate(15, 10, 1997)) {
            o.home = o.away = 1;   // every tie of round 3 level
        } else if (m.needsWinner && m.otherLegHomeGoals == 255) {
            o.home = 2;            // the replays won at home
        } else {
            o.home = 1;
        }
        return o;
    });
    bench.Run(c, kSeasonStart, CDate(28, 10, 1997));
    ASSERT_EQ(c.state, 2);
    for (int k = 0; k < 16; ++k) {
        const CMatch& a = c.firstMatches[2].data[k];
        const CMatch& b = c.secondMatches[2].data[k];
        EXPECT_EQ(a.extraTimeIfLevel, 0);   // no extra time in the first match
        ASSERT_TRUE(CKnockoutCup::IsScheduled(b));
        EXPECT_EQ(b.homeTeamId, a.awayTeamId);
        EXPECT_EQ(b.venueTeamId, a.awayTeamId);
        EXPECT_EQ(b.played, 0);
    }
    EXPECT_EQ(c.roundTeams[3].data[0], 0);   // no one through yet
    char name[32];
    EXPECT_STREQ(c.GetRoundName(0, CDate(29, 10, 1997), name, sizeof name), "Round 3 - Rep.");
    bench.Day(c, CDate(29, 10, 1997));
    for (int k = 0; k < 16; ++k) {
        const CMatch& b = c.secondMatches[2].data[k];
        EXPECT_EQ(b.played, 1);
        EXPECT_EQ(b.extraTimeIfLevel, 1);
        EXPECT_EQ(b.needsWinner, 1);
        EXPECT_EQ(c.roundTeams[3].data[k], b.homeTeamId);
    }
    EXPECT_EQ(c.state, 2);
    bench.Day(c, CDate(30, 10, 1997));
    EXPECT_EQ(c.state, 3);   // drawn the day after the last replay
}

// The second leg knows the first leg's score; the final level after extra
// time is replayed at the neutral ground, and the champion page hears of
// penalties only when the replay was level too.
TEST(LeagueCup, SecondLegsAndTheFinalReplay) {
    for (bool replayLevel : {false, true}) {
        SCOPED_TRACE(replayLevel);
        CupBench bench;
        CLeagueCup c;
        bench.Script([&](const CMatch& m, const CDate& day) {
            Outcome o;
            if (day == CDate(29, 3, 1998)) {
                o.home = o.away = 1;
                o.extraTime = true;
            } else if (day == CDate(17, 4, 1998)) {
                o.home = o.away = 2;
                o.extraTime = true;
                if (replayLevel) {
                    o.shootout = true;
                    o.shootoutHome = 4;
                    o.shootoutAway = 3;
                } else {
                    o.extraHome = 1;
                }
            } else {
                o.home = m.otherLegHomeGoals == 255 ? 2 : 0;   // first legs 2-0, second legs 0-1
                o.away = m.otherLegHomeGoals == 255 ? 0 : 1;
            }
            return o;
        });
        bench.Run(c, kSeasonStart, CDate(30, 8, 1997));
        const CMatch& first = c.firstMatches[0].data[0];
        const CMatch& second = c.secondMatches[0].data[0];
        EXPECT_EQ(second.otherLegHomeGoals, first.awayGoals);
        EXPECT_EQ(second.otherLegAwayGoals, first.homeGoals);
        EXPECT_EQ(second.otherLegHomeGoalsAet, first.awayGoals);
        EXPECT_EQ(second.awayGoalsAfterExtraTimeOnly, 1);
        EXPECT_EQ(second.GetWinner(), 2);   // 3-0 on aggregate to the first leg's home club
        bench.Run(c, CDate(31, 8, 1997), CDate(16, 4, 1998));
        ASSERT_EQ(c.state, 6);
        const CMatch& final = c.firstMatches[6].data[0];
        const CMatch& replay = c.secondMatches[6].data[0];
        EXPECT_EQ(final.extraTimeIfLevel, 1);
        EXPECT_EQ(final.played, 1);
        ASSERT_TRUE(CKnockoutCup::IsScheduled(replay));
        EXPECT_EQ(replay.venueTeamId, CKnockoutCup::kNeutralGround);
        CDate last;
        EXPECT_TRUE(*c.GetLastDate(&last) == CDate(17, 4, 1998));
        EXPECT_EQ(c.winner, 0);
        bench.Day(c, CDate(17, 4, 1998));
        EXPECT_EQ(c.state, CLeagueCup::kFinished);
        EXPECT_EQ(c.winner, replay.homeTeamId);   // on penalties or in extra time
        const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
        ASSERT_EQ(champions.size(), 1u);
        EXPECT_EQ(champions[0].champion.shootout, replayLevel ? 1 : 0);
    }
}

// Every round's match flags and gate over a whole cup: every single match
// level and replayed, every two-legged tie settled in its second leg.
TEST(LeagueCup, FlagsAndGatesOfEveryRound) {
    CupBench bench;
    CLeagueCup c;
    bench.Script([](const CMatch& m, const CDate&) {
        Outcome o;
        if (m.needsWinner && m.otherLegHomeGoals == 255) {
            o.home = 2;   // replays won at home
        } else if (m.otherLegHomeGoals != 255) {
            o.away = 1;   // second legs won by the first leg's home club
        } else {
            o.home = o.away = 1;
            o.extraTime = m.extraTimeIfLevel != 0;
        }
        return o;
    });
    bench.Run(c, kSeasonStart, kSeasonEnd);
    ASSERT_EQ(c.state, CLeagueCup::kFinished);
    const KnockoutRound kRounds[7] = {
        {0x81, 0x82, {75, -1, -1, -1}},           {0x81, 0x82, {75, -1, -1, -1}},
        {0x40080, 0x8A, {75, -1, -1, -1}},        {0x40080, 0x8A, {75, -1, -1, -1}},
        {0x40080, 0x8A, {75, -1, -1, -1}},        {0x1001, 0x1002, {100, -1, -1, 100}},
        {0x42000, 0x200A, {100, -1, -1, 100}},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectRoundsPlayedAs(c, kRounds, 7));
    EXPECT_EQ(c.firstMatches[6].data[0].extraTimeIfLevel, 1);
}

// Straight red cards: the ban grows with the player's aggression and his
// club's tackling setting; the divisions give the same bans, each in its own
// competition.
TEST(LeagueCup, StraightRedCardBans) {
    testworld::Reset();
    CTeam* club = testworld::AddTeam(318, "Club");
    CLeagueCup cup;
    CFirstDivision division;
    struct Case {
        int aggression, tackling;
        std::set<int> kinds;
    };
    // x = rand() x ((aggression x (tackling + 1)) / 2) / 32768: below 33 one
    // match, below 66 two, else three; the cases stand on either side of both.
    const Case cases[] = {{0, 2, {2}},         {20, 2, {2}},     {60, 0, {2}},      {99, 2, {2, 9, 10}},
                          {33, 1, {2}},        {34, 1, {2, 9}},  {22, 2, {2}},      {66, 1, {2, 9}},
                          {44, 2, {2, 9}},     {67, 1, {2, 9, 10}}, {45, 2, {2, 9, 10}}};
    for (const Case& k : cases) {
        club->tacticSettings[3] = uint8_t(k.tackling);
        for (CCompetition* c : {static_cast<CCompetition*>(&cup), static_cast<CCompetition*>(&division)}) {
            const int own = c == &cup ? kCompLeagueCup : kCompFirstDivision;
            std::set<int> seen;
            plat::SRand(5);
            for (int i = 0; i < 2000; ++i) {
                CPlayer p(318);
                p.aggression = uint8_t(k.aggression);
                c->OnPlayerSentOff(&p);
                seen.insert(p.absenceState[own]);
                EXPECT_EQ(p.absenceMatches[own], 2);
                EXPECT_EQ(p.absenceMatches[kCompLeagueCup + kCompFirstDivision - own], 0);
            }
            EXPECT_EQ(seen, k.kinds) << k.aggression << " " << k.tackling;
        }
    }
    // Points in a byte that stops at 255, with the ban of the band entered.
    CPlayer p(318);
    p.disciplinaryPoints[kCompLeagueCup] = 250;
    cup.AddDisciplinaryPoints(&p, 2, 0);
    EXPECT_EQ(p.disciplinaryPoints[kCompLeagueCup], 255);
    testworld::Reset();
}

class LeagueCupRecord : public TempRoots {};

// Mid-round, every field reads back into the same bytes; a record that is
// not the cup's leaves the reader where it was.
TEST_F(LeagueCupRecord, RoundTripsMidRound) {
    CupBench bench;
    CLeagueCup c;
    bench.Run(c, kSeasonStart, CDate(24, 9, 1997));   // round 2's first legs played
    ASSERT_EQ(c.state, 1);
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("CCCUP\x1A"));
    EXPECT_EQ(bytes[6], 2);   // round 2 drawn
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 13);   // the top division's entrants

    CLeagueCup fresh;
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(fresh.Load(r), 1);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(SaveOf(fresh), bytes);
    EXPECT_EQ(fresh.state, 1);
    EXPECT_EQ(fresh.firstMatches[1].data[3].homeGoals, c.firstMatches[1].data[3].homeGoals);
    // Twice into one object: the same record.
    CDataReader again;
    again.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(again), 1);
    EXPECT_EQ(SaveOf(fresh), bytes);

    // A wrong key, a state byte out of range, a record cut short.
    for (int cut : {0, 1, 6, 7, int(bytes.size()) / 2, int(bytes.size()) - 1}) {
        std::vector<uint8_t> bad = bytes;
        if (cut == 0) bad[0] = 'X';
        else if (cut == 6) bad[6] = 9;
        else bad.resize(size_t(cut));
        CDataReader b;
        b.OpenMemory(bad.data(), bad.size());
        CLeagueCup other;
        EXPECT_EQ(other.Load(b), 0) << cut;
        EXPECT_EQ(b.Position(), 0u) << cut;
    }
    CDataReader closed;
    EXPECT_EQ(fresh.Load(closed), 0);
    CDataWriter notOpen;
    EXPECT_EQ(fresh.Save(notOpen), 0);
}

// The record field by field against its layout: a field written out of
// its place would still read back, so the bytes are laid out apart.
TEST_F(LeagueCupRecord, FieldsAtTheirOffsets) {
    CupBench bench;
    CLeagueCup c;
    bench.Run(c, kSeasonStart, CDate(24, 9, 1997));   // round 2's first legs played
    ASSERT_EQ(c.state, 1);
    c.winner = 1234;
    c.runnerUp = 4321;
    Layout l;
    l.Key("CCCUP").U8(2).U8(1);   // round 2 drawn, the entrants valid
    for (const CTeamList* list : {&c.topEntrants, &c.firstDivisionEntrants, &c.secondDivisionEntrants,
                                  &c.thirdDivisionEntrants, &c.firstDivisionRoundOne, &c.europeanEntrants})
        l.List16(*list);
    l.I32(10).I32(21).I32(25);   // the Third Division's clubs, round 1's and round 2's ties
    for (int r = 0; r < 7; ++r) l.List16(c.roundTeams[r]);
    for (int r = 0; r < 7; ++r) l.U16(c.firstMatches[r].count).Matches(c.firstMatches[r]);
    for (int r = 0; r < 7; ++r) l.U16(c.secondMatches[r].count).Matches(c.secondMatches[r]);
    for (const CDate& d : c.firstDate) l.Date(d);
    for (const CDate& d : c.secondDate) l.Date(d);
    l.U16(1234).U16(4321);
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_EQ(bytes.size(), l.bytes.size());
    EXPECT_EQ(FirstDifference(bytes, l.bytes), bytes.size());
}

// The state file: out and back in; kept when refused; without a file a cup
// under way keeps its progress.
TEST_F(LeagueCupRecord, StateFile) {
    CupBench bench;
    CLeagueCup c;
    bench.Run(c, kSeasonStart, CDate(30, 8, 1997));
    const std::vector<uint8_t> before = SaveOf(c);
    const std::string file = user_ + "/VAREZAR/CCCUP005.CPT";
    EXPECT_EQ(c.SwapIn(), 1);   // no file: nothing changes
    EXPECT_EQ(SaveOf(c), before);
    ASSERT_EQ(c.SwapOut(), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(c.firstMatches[0].count, 0);
    EXPECT_EQ(c.GetNumTeams(), 0);
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(SaveOf(c), before);

    ASSERT_EQ(c.SwapOut(), 1);
    Put(file, "CCCUP\x1A\x07");   // cut short
    EXPECT_EQ(c.SwapIn(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    // The swapped-out rounds cannot come back without their file.
    EXPECT_EQ(c.SwapIn(), 0);
}
