// The FA Cup: its built-in first season, a whole cup day by day, the
// semi-final grounds, the Cup Winners' Cup entrant and its state record.
#include <gtest/gtest.h>

#include <map>

#include "../platform/temp_roots.h"
#include "knockout_rounds.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_results.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "cup_test_util.h"
#include "stub_competition.h"
#include "test_util.h"

using cuptest::CupBench;
using cuptest::Outcome;

namespace {
const CDate kSeasonStart(3, 8, 1997), kSeasonEnd(31, 5, 1998);

std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}

// The top division's grounds: only the given clubs hold 30,000.
void SetGrounds(std::initializer_list<int> big) {
    for (int i = 0; i < 20; ++i) {
        CTeam* t = testworld::Team(uint16_t(GetBuiltInSeason(0).teamIds[i]));
        t->competition = 0;
        t->seats = 20000;
    }
    for (int id : big) testworld::Team(uint16_t(id))->seats = 30000;
}
}  // namespace

TEST(FACup, BuiltInFirstSeason) {
    testworld::Reset();
    CFACup c;
    EXPECT_EQ(c.state, CFACup::kNotStarted);
    EXPECT_EQ(c.entrantsValid, 1);
    const int sizes[8] = {80, 40, 64, 32, 16, 8, 4, 2};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(c.roundTeams[r].count, sizes[r]) << r;
        EXPECT_EQ(c.firstMatches[r].count, sizes[r] / 2) << r;
        EXPECT_EQ(c.firstDates[r].count, sizes[r] / 2) << r;
        EXPECT_EQ(c.replayDates[r].count, sizes[r] / 2) << r;
    }
    EXPECT_TRUE(cuptest::Distinct(c.roundTeams[0]));
    EXPECT_EQ(c.roundTeams[0].data[0], 358);
    EXPECT_EQ(c.roundTeams[0].data[48], 3300);
    EXPECT_EQ(c.GetNumTeams(), 124);
    EXPECT_EQ(c.GetTeam(0), 358);
    EXPECT_EQ(c.GetTeam(123), 353);
    EXPECT_EQ(c.GetTeam(124), 353);
    EXPECT_EQ(c.HasTeam(381), 1);
    EXPECT_EQ(c.HasTeam(4242), 0);
    // Draw numbers: one each, all different, 0..10000.
    std::set<int> numbers;
    for (int i = 0; i < c.nonLeagueEntrants.count; ++i) {
        EXPECT_LE(c.nonLeagueEntrants.drawNumbers.data[i], 10000);
        numbers.insert(c.nonLeagueEntrants.drawNumbers.data[i]);
    }
    EXPECT_EQ(numbers.size(), 32u);
    // Every tie has its own dates: 2 x 123 of them.
    EXPECT_EQ(c.GetNumDates(), 246);
    EXPECT_TRUE(*c.GetDate(0) == CDate(15, 11, 1997));
    EXPECT_TRUE(*c.GetDate(1) == CDate(27, 11, 1997));
    EXPECT_TRUE(*c.GetDate(80) == CDate(6, 12, 1997));    // round 2's first tie
    EXPECT_TRUE(*c.GetDate(245) == CDate(21, 5, 1998));   // the final's replay
    EXPECT_EQ(c.GetDate(246), nullptr);
    EXPECT_STREQ(c.GetPositionName(9), "Round 1");
    EXPECT_STREQ(c.GetPositionName(-1), "Champion");
    EXPECT_STREQ(c.GetPositionName(4), "Round 5");
    EXPECT_STREQ(c.GetName(), "F.A. Cup");
    EXPECT_STREQ(c.GetShortName(), "F.A. Cup");
    char name[32];
    CMatch* m = nullptr;
    ASSERT_EQ(c.FindMatch(&m, CDate(3, 1, 1998), 303, name, sizeof name), 1);
    EXPECT_STREQ(name, "Round 3");
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(c.PlaysOn(CDate(15, 11, 1997), 303), 0);
    CDate last;
    EXPECT_TRUE(*c.GetLastDate(&last) == CDate(16, 5, 1998));
}

// Draw numbers stay distinct however long the list: the random tries give
// way to the lowest free number.
TEST(FACup, DrawNumbersAreDistinctEvenForEveryNumber) {
    std::vector<int16_t> ids(10001);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = int16_t(i % 300 + 1);   // repeats are kept
    CNumberedTeamList list;
    plat::SRand(3);
    ASSERT_EQ(list.Assign(ids.data(), int(ids.size())), 1);
    ASSERT_EQ(list.count, 10001);
    EXPECT_EQ(list.ids.data[300], 1);
    std::vector<bool> seen(10001, false);
    for (int i = 0; i < list.count; ++i) {
        ASSERT_LE(list.drawNumbers.data[i], 10000);
        EXPECT_FALSE(seen[list.drawNumbers.data[i]]);
        seen[list.drawNumbers.data[i]] = true;
    }
}

TEST(FACup, AWholeCupDayByDay) {
    CupBench bench;
    CGaldernLeague* top = new CGaldernLeague();
    g_competitions[kCompGaldernLeague] = top;
    SetGrounds({303, 307, 309, 305, 308, 312});
    CFACup c;
    bench.Run(c, kSeasonStart, CDate(5, 12, 1997));
    ASSERT_EQ(c.state, 1);
    EXPECT_EQ(c.roundTeams[2].data[0], 0);
    bench.Run(c, CDate(6, 12, 1997), CDate(6, 12, 1997));
    // The top two divisions join round 3 on round 2's day, ahead of its winners.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(c.roundTeams[2].data[i], c.topEntrants.ids.data[i]);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(c.roundTeams[2].data[20 + i], c.firstDivisionEntrants.ids.data[i]);
    bench.Run(c, CDate(7, 12, 1997), kSeasonEnd);

    ASSERT_NE(c.winner, 0);
    EXPECT_EQ(c.state, 7);   // the Cup Winners' Cup entrant waits for the league
    int ties = 0;
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(cuptest::Distinct(c.roundTeams[r]));
        for (int k = 0; k < c.Ties(r); ++k) {
            ++ties;
            const CMatch& a = c.firstMatches[r].data[k];
            const CMatch& b = c.secondMatches[r].data[k];
            EXPECT_EQ(a.played, 1);
            EXPECT_EQ(a.substitutesNamed, 3);
            EXPECT_EQ(CKnockoutCup::IsScheduled(b), a.GetWinner() == 0);
            if (r == 6) {
                // A semi-final at a big top-division ground, neither club's; its replay there too.
                EXPECT_NE(a.venueTeamId, a.homeTeamId);
                EXPECT_NE(a.venueTeamId, a.awayTeamId);
                EXPECT_GE(testworld::Team(a.venueTeamId)->GetCapacity(), 30000u);
                EXPECT_EQ(b.venueTeamId, a.venueTeamId);
            } else if (r == 7) {
                EXPECT_EQ(a.venueTeamId, CKnockoutCup::kNeutralGround);
                EXPECT_EQ(b.venueTeamId, CKnockoutCup::kNeutralGround);
            } else if (CKnockoutCup::IsScheduled(b)) {
                EXPECT_EQ(b.venueTeamId, a.awayTeamId);
            }
            if (CKnockoutCup::IsScheduled(b)) {
                EXPECT_EQ(b.played, 1);
                EXPECT_EQ(b.extraTimeIfLevel, 1);
                EXPECT_NE(b.GetWinner(), 0);
            }
        }
    }
    EXPECT_EQ(ties, 40 + 20 + 32 + 16 + 8 + 4 + 2 + 1);
    EXPECT_EQ(c.GetFinalPosition(c.winner), 7 - 6);   // finalist until the cup is done
    const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
    ASSERT_EQ(champions.size(), 1u);
    EXPECT_EQ(champions[0].champion.competition, kCompFACup);
    const auto draws = cuptest::PagesOf(bench.pages, kPageCupDraw);
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[6].subtitle, "SEMIFINALS");
    EXPECT_EQ(draws[0].draw.replays, 1);
    std::map<int, int> kinds;
    for (const auto& n : CupBench::notices()) ++kinds[n.kind];
    EXPECT_EQ(kinds[kCupNoticeEliminated], ties - 1);
    EXPECT_EQ(kinds[kCupNoticeFinal], 2);
    DestroyCompetitions();
}

// Every round's match flags and gate over a whole cup: every first match
// level, every tie replayed.
TEST(FACup, FlagsAndGatesOfEveryRound) {
    CupBench bench;
    g_competitions[kCompGaldernLeague] = new CGaldernLeague();
    SetGrounds({303, 307, 309, 305, 308, 312});
    CFACup c;
    bench.Script([](const CMatch& m, const CDate&) {
        Outcome o;
        if (m.needsWinner) {
            o.home = 2;
        } else {
            o.home = o.away = 1;
            o.extraTime = m.extraTimeIfLevel != 0;
        }
        return o;
    });
    bench.Run(c, kSeasonStart, kSeasonEnd);
    ASSERT_NE(c.winner, 0);
    const KnockoutRound kSmall = {0x81, 0x82, {75, -1, -1, -1}};
    const KnockoutRound kRounds[8] = {kSmall, kSmall, kSmall, kSmall, kSmall, kSmall,
                              {0x1001, 0x1002, {100, -1, -1, 100}}, {0x2001, 0x2002, {100, -1, -1, 100}}};
    ASSERT_NO_FATAL_FAILURE(ExpectRoundsPlayedAs(c, kRounds, 8));
    EXPECT_EQ(c.firstMatches[7].data[0].extraTimeIfLevel, 1);
    EXPECT_EQ(c.firstMatches[6].data[0].extraTimeIfLevel, 0);
    DestroyCompetitions();
}

// A replay dated on another cup's match day of one of its clubs goes to the
// next day free for both; the other rounds' replays keep their day.
TEST(FACup, AReplayGivesWayToAnotherCupsMatchDay) {
    CupBench bench;
    g_competitions[kCompGaldernLeague] = new CGaldernLeague();
    SetGrounds({303, 307, 309, 305, 308, 312});
    // Every club has a Cup Winners' Cup match on the quarter-finals' replay day.
    g_competitions[kCompCupWinnersCup] = new CBusyCompetition(kCompCupWinnersCup, 0, {CDate(19, 3, 1998)});
    CFACup c;
    bench.Script([](const CMatch& m, const CDate&) {
        Outcome o;
        if (m.needsWinner) o.home = 2;
        else o.home = o.away = 1;
        return o;
    });
    bench.Run(c, kSeasonStart, kSeasonEnd);
    ASSERT_NE(c.winner, 0);
    for (int r = 4; r <= 6; ++r)
        for (int k = 0; k < c.Ties(r); ++k) {
            SCOPED_TRACE(testing::Message() << "round " << r << " tie " << k);
            ASSERT_TRUE(CKnockoutCup::IsScheduled(c.secondMatches[r].data[k]));
            EXPECT_EQ(c.secondMatches[r].data[k].played, 1);
            const CDate expected = r == 4 ? CDate(25, 2, 1998) : r == 5 ? CDate(20, 3, 1998) : CDate(8, 4, 1998);
            EXPECT_TRUE(c.replayDates[r].data[k] == expected);
        }
    DestroyCompetitions();
}

// The semi-final's ground: random tries, then the first big ground that is
// neither club's, then the neutral ground with a line in the log.
TEST(FACup, SemiFinalGrounds) {
    for (int big : {0, 1, 2}) {
        SCOPED_TRACE(big);
        CupBench bench;
        g_competitions[kCompGaldernLeague] = new CGaldernLeague();
        CFACup c;
        c.state = 5;
        const int16_t semi[4] = {303, 307, 309, 305};
        for (int i = 0; i < 4; ++i) c.roundTeams[6].data[i] = semi[i];
        if (big == 0) SetGrounds({});
        if (big == 1) SetGrounds({320});   // one big ground for both semi-finals
        if (big == 2) SetGrounds({303, 307, 309, 305, 320, 310, 306});
        bench.Day(c, CDate(9, 3, 1998));
        ASSERT_EQ(c.state, 6);
        for (int k = 0; k < 2; ++k) {
            const CMatch& m = c.firstMatches[6].data[k];
            if (big == 0) {
                EXPECT_EQ(m.venueTeamId, CKnockoutCup::kNeutralGround);
            } else {
                EXPECT_NE(m.venueTeamId, m.homeTeamId);
                EXPECT_NE(m.venueTeamId, m.awayTeamId);
                EXPECT_GE(testworld::Team(m.venueTeamId)->GetCapacity(), 30000u);
                if (big == 1) {
                    EXPECT_EQ(m.venueTeamId, 320);
                }
            }
        }
        EXPECT_EQ(bench.log.size(), big == 0 ? 2u : 0u);
        DestroyCompetitions();
    }
    // Without the top division there is no semi-final draw.
    CupBench bench;
    CFACup c;
    c.state = 5;
    for (int i = 0; i < 4; ++i) c.roundTeams[6].data[i] = int16_t(303 + i);
    EXPECT_EQ(bench.Day(c, CDate(9, 3, 1998)), 0);
    EXPECT_EQ(c.state, 5);
}

// The Cup Winners' Cup place: the winner, else the runner-up, else the winner
// of a play-off of the beaten semi-finalists three days after the league and
// the final are both decided. A finalist is already in the European Cup with
// one of the league's two places or as the European Cup's holder; while the
// European Cup's final is still to come, the cup waits for its winner.
TEST(FACup, CupWinnersCupEntrant) {
    struct Case {
        const char* what;
        bool winnerInEurope, runnerUpInEurope;   // by the league's places
        int europeanCupHolder;
        int entrant;   // 0: the play-off decides
        bool finalToCome = false;   // the European Cup's final on 20/5, after the league
    };
    const Case cases[] = {{"winner", false, false, 0, 303},
                          {"runner-up", true, false, 0, 307},
                          {"play-off", true, true, 0, 0},
                          {"the winner holds the European Cup", false, false, 303, 307},
                          {"the runner-up holds the European Cup", true, false, 307, 0},
                          {"the holder is neither finalist", false, false, 401, 303},
                          {"the winner wins the European Cup's final after the league", false, false, 303, 307, true},
                          {"another club wins the European Cup's final", false, false, 401, 303, true},
                          {"the European Cup's final never played", false, false, 0, 303, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CupBench bench;
        auto* top = new CGaldernLeague();
        g_competitions[kCompGaldernLeague] = top;
        auto* european = new CEuropeanCup();
        if (k.finalToCome) european->firstLegDates[5] = CDate(20, 5, 1998);
        else european->winner = int16_t(k.europeanCupHolder);
        g_competitions[kCompEuropeanCup] = european;
        CFACup c;
        g_competitions[kCompFACup] = &c;
        c.state = 7;
        const int16_t semi[4] = {320, 303, 310, 307};
        for (int i = 0; i < 4; ++i) c.roundTeams[6].data[i] = semi[i];
        c.winner = 303;
        c.runnerUp = 307;
        // The league not decided yet: the cup waits, still at 7.
        bench.Day(c, CDate(17, 5, 1998));
        EXPECT_EQ(c.state, 7);
        EXPECT_EQ(c.cupWinnersCupEntrant, 0);
        top->champion = k.winnerInEurope ? 303 : 315;
        top->runnerUp = k.runnerUpInEurope ? 307 : 314;
        top->europeanCup[0] = top->champion;
        top->europeanCup[1] = top->runnerUp;
        bench.Day(c, CDate(18, 5, 1998));
        if (k.finalToCome) {
            // Until the European Cup's final has its winner (or its date has
            // passed without one) the place is not handed out.
            bench.Day(c, CDate(20, 5, 1998));
            EXPECT_EQ(c.state, 7);
            EXPECT_EQ(c.cupWinnersCupEntrant, 0);
            european->winner = int16_t(k.europeanCupHolder);
            bench.Day(c, CDate(k.europeanCupHolder ? 20 : 21, 5, 1998));
        }
        if (k.entrant) {
            EXPECT_EQ(c.cupWinnersCupEntrant, k.entrant);
            EXPECT_EQ(c.playOff, nullptr);
        } else {
            ASSERT_NE(c.playOff, nullptr);
            EXPECT_EQ(c.playOff->homeTeamId, 320);
            EXPECT_EQ(c.playOff->awayTeamId, 310);
            EXPECT_EQ(c.playOff->venueTeamId, CKnockoutCup::kNeutralGround);
            EXPECT_TRUE(c.playOffDate == CDate(21, 5, 1998));
            EXPECT_EQ(c.state, 7);
            bench.Run(c, CDate(19, 5, 1998), CDate(20, 5, 1998));
            EXPECT_EQ(c.cupWinnersCupEntrant, 0);
            EXPECT_EQ(bench.Day(c, CDate(21, 5, 1998)), 1);
            EXPECT_EQ(c.playOff->played, 1);
            // Defined set-up values: the gate of the neutral ground's other matches.
            EXPECT_EQ(c.playOff->setUpArgs[0], 100);
            EXPECT_EQ(c.playOff->setUpArgs[3], 100);
            EXPECT_EQ(c.playOff->flags, 0x8u);
            EXPECT_EQ(c.playOff->extraTimeIfLevel, 1);
            EXPECT_EQ(c.playOff->needsWinner, 1);
            EXPECT_TRUE(c.cupWinnersCupEntrant == 320 || c.cupWinnersCupEntrant == 310);
            EXPECT_EQ(c.cupWinnersCupEntrant, c.playOff->GetWinner() == 1 ? 320 : 310);
        }
        EXPECT_EQ(c.state, CFACup::kFinished);
        EXPECT_EQ(c.GetFinalPosition(303), 0);
        // The top division takes the place from the cup.
        top->FillCupWinnersCupPlace(CDate(22, 5, 1998));
        EXPECT_EQ(top->GetCupWinnersCupEntrant(), c.cupWinnersCupEntrant);
        g_competitions[kCompFACup] = nullptr;
        DestroyCompetitions();
    }
}

TEST(FACup, SentOffFirstRecordsTheCardThenTheBan) {
    testworld::Reset();
    testworld::AddTeam(318, "Club");
    CFACup c;
    g_currentCompetitionId = kCompFACup;
    CPlayer p(318);
    c.OnPlayerSentOff(&p);
    EXPECT_EQ(p.absenceState[kCompFACup], 2);   // aggression 0: the one-match ban
    EXPECT_EQ(p.absenceMatches[kCompFACup], 2);
    EXPECT_EQ(p.pendingEvents.count, 2);
    g_currentCompetitionId = 0;
    testworld::Reset();
}

class FACupRecord : public TempRoots {};

TEST_F(FACupRecord, RoundTripsMidRoundWithThePlayOff) {
    CupBench bench;
    CFACup c;
    bench.Run(c, kSeasonStart, CDate(16, 11, 1997));   // round 1 played, replays to come
    ASSERT_EQ(c.state, 0);
    c.playOff = std::make_unique<CMatch>();
    c.playOff->homeTeamId = 320;
    c.playOff->awayTeamId = 310;
    c.playOffDate = CDate(19, 5, 1998);
    const std::vector<uint8_t> bytes = SaveOf(c);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("FACUP\x1A"));
    EXPECT_EQ(bytes[6], 1);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 24);
    CFACup fresh;
    CDataReader r;
    r.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(r), 1);
    EXPECT_EQ(r.Remaining(), 0u);
    ASSERT_NE(fresh.playOff, nullptr);
    EXPECT_EQ(fresh.playOff->awayTeamId, 310);
    EXPECT_EQ(SaveOf(fresh), bytes);
    CDataReader again;
    again.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(again), 1);
    EXPECT_EQ(SaveOf(fresh), bytes);

    // Without a play-off the record says so and a loaded cup has none.
    c.playOff.reset();
    const std::vector<uint8_t> without = SaveOf(c);
    CDataReader r2;
    r2.OpenMemory(without.data(), without.size());
    ASSERT_EQ(fresh.Load(r2), 1);
    EXPECT_EQ(fresh.playOff, nullptr);

    for (size_t cut : {size_t(0), size_t(5), bytes.size() / 3, bytes.size() - 1}) {
        std::vector<uint8_t> bad(bytes.begin(), bytes.begin() + long(cut));
        CDataReader b;
        b.OpenMemory(bad.data(), bad.size());
        EXPECT_EQ(fresh.Load(b), 0) << cut;
        EXPECT_EQ(b.Position(), 0u);
    }
    std::vector<uint8_t> badState = bytes;
    badState[6] = 10;
    CDataReader b;
    b.OpenMemory(badState.data(), badState.size());
    EXPECT_EQ(fresh.Load(b), 0);
}

// The record field by field against its layout, the play-off included.
TEST_F(FACupRecord, FieldsAtTheirOffsets) {
    CupBench bench;
    CFACup c;
    bench.Run(c, kSeasonStart, CDate(16, 11, 1997));   // round 1 played, replays to come
    ASSERT_EQ(c.state, 0);
    c.winner = 1234;
    c.runnerUp = 4321;
    c.cupWinnersCupEntrant = 2345;
    c.playOff = std::make_unique<CMatch>();
    c.playOff->homeTeamId = 320;
    c.playOff->awayTeamId = 310;
    c.playOffDate = CDate(19, 5, 1998);
    Layout l;
    l.Key("FACUP").U8(1).U8(1);   // round 1 drawn, the entrants valid
    for (const CNumberedTeamList* list : {&c.thirdDivisionEntrants, &c.secondDivisionEntrants, &c.nonLeagueEntrants,
                                          &c.topEntrants, &c.firstDivisionEntrants})
        l.U16(list->count).Entries(list->ids).Entries(list->drawNumbers);
    for (int r = 0; r < 8; ++r) l.List16(c.roundTeams[r]);
    for (int r = 0; r < 8; ++r) l.U16(c.firstMatches[r].count).Matches(c.firstMatches[r]);
    for (int r = 0; r < 8; ++r) l.U16(c.secondMatches[r].count).Matches(c.secondMatches[r]);
    for (const auto* dates : {&c.firstDates, &c.replayDates})
        for (int r = 0; r < 8; ++r) {
            l.U16((*dates)[r].count);
            for (const CDate& d : (*dates)[r]) l.Date(d);
        }
    l.U16(1234).U16(4321).U16(2345);
    Layout none = l;
    l.U8(1).Match(*c.playOff).Date(CDate(19, 5, 1998));
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_EQ(bytes.size(), l.bytes.size());
    EXPECT_EQ(FirstDifference(bytes, l.bytes), bytes.size());
    // Without a play-off: the byte 0 and no record, the date all the same.
    c.playOff.reset();
    none.U8(0).Date(CDate(19, 5, 1998));
    const std::vector<uint8_t> without = SaveOf(c);
    ASSERT_EQ(without.size(), none.bytes.size());
    EXPECT_EQ(FirstDifference(without, none.bytes), without.size());
}

TEST_F(FACupRecord, StateFileAndALiveCup) {
    CupBench bench;
    CFACup c;
    bench.Run(c, kSeasonStart, CDate(16, 11, 1997));
    const std::vector<uint8_t> before = SaveOf(c);
    // A cup under way keeps its progress when there is no state file.
    EXPECT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(c.state, 0);
    EXPECT_EQ(SaveOf(c), before);
    const std::string file = user_ + "/VAREZAR/FACUP004.CPT";
    ASSERT_EQ(c.SwapOut(), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(SaveOf(c), before);
    Put(file, "CCCUP\x1A");
    EXPECT_EQ(c.SwapIn(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // A record cut short leaves nothing of what came before the cut, and the
    // cup under way keeps its rounds and their dates.
    Put(file, std::string(before.begin(), before.begin() + long(before.size() * 3 / 4)));
    EXPECT_EQ(c.SwapIn(), 0);
    EXPECT_EQ(SaveOf(c), before);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// What the top division reads of the cups for its European places.
TEST(CupResults, TheCupsResults) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    CreateCompetitions();
    auto* fa = static_cast<CFACup*>(g_competitions[kCompFACup]);
    auto* lc = static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]);
    // Before the cups' last dates: only their states count.
    const CDate kDay(1, 8, 1997);
    CCupResults r = GetCupResults(kDay);
    EXPECT_FALSE(r.faCupDone);
    EXPECT_FALSE(r.leagueCupDone);
    EXPECT_FALSE(r.europeanFinalsDone);
    lc->state = CLeagueCup::kFinished;
    lc->winner = 315;
    lc->runnerUp = 314;
    fa->state = 7;
    fa->winner = 303;
    fa->runnerUp = 307;
    fa->cupWinnersCupEntrant = 307;
    r = GetCupResults(kDay);
    EXPECT_TRUE(r.leagueCupDone);
    EXPECT_EQ(r.leagueCupWinner, 315);
    EXPECT_FALSE(r.faCupDone);   // the final is decided, the cup not done
    fa->state = CFACup::kFinished;
    r = GetCupResults(kDay);
    EXPECT_TRUE(r.faCupDone);
    EXPECT_EQ(r.faCupCupWinnersCupEntrant, 307);
    // A cup whose rounds are gone will never play: settled with no winner,
    // so the league's season can still end.
    fa->AllocateRounds(1);
    fa->state = 3;
    r = GetCupResults(kDay);
    EXPECT_TRUE(r.faCupDone);
    EXPECT_EQ(r.faCupCupWinnersCupEntrant, 0);

    // The European finals: both played, or a cup that will never play one.
    auto* ec = static_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]);
    auto* cwc = static_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
    ec->state = CEuropeanCup::kFinished;
    ec->winner = 401;
    r = GetCupResults(kDay);
    EXPECT_FALSE(r.europeanFinalsDone);
    EXPECT_EQ(r.europeanCupWinner, 0);
    cwc->state = CCupWinnersCup::kFinished;
    cwc->winner = 312;
    r = GetCupResults(kDay);
    EXPECT_TRUE(r.europeanFinalsDone);
    EXPECT_EQ(r.europeanCupWinner, 401);
    EXPECT_EQ(r.cupWinnersCupWinner, 312);
    ec->state = CEuropeanCup::kGroupStage;
    ec->AllocateSeason(1);
    r = GetCupResults(kDay);
    EXPECT_TRUE(r.europeanFinalsDone);
    EXPECT_EQ(r.europeanCupWinner, 0);
    EXPECT_EQ(r.cupWinnersCupWinner, 312);
    
    // After its last date a cup that will not come to its end counts as done
    // without a winner; one whose finalists are known still waits.
    DestroyCompetitions();
    CreateCompetitions();
    fa = static_cast<CFACup*>(g_competitions[kCompFACup]);
    lc = static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]);
    ec = static_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]);
    cwc = static_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
    CDate faLast, lcLast, ecLast, cwcLast;
    fa->GetLastDate(&faLast);
    lc->GetLastDate(&lcLast);
    ec->GetLastDate(&ecLast);
    cwc->GetLastDate(&cwcLast);
    r = GetCupResults(lcLast);
    EXPECT_FALSE(r.leagueCupDone);
    r = GetCupResults(CDate(lcLast).NextDay());
    EXPECT_TRUE(r.leagueCupDone);
    EXPECT_EQ(r.leagueCupWinner, 0);
    fa->winner = 303;
    fa->runnerUp = 307;
    fa->state = 7;
    r = GetCupResults(CDate(faLast).AddDays(10));
    EXPECT_FALSE(r.faCupDone);   // the Cup Winners' Cup entrant is still to come
    fa->winner = fa->runnerUp = 0;
    r = GetCupResults(CDate(faLast).NextDay());
    EXPECT_TRUE(r.faCupDone);
    EXPECT_EQ(r.faCupCupWinnersCupEntrant, 0);
    const CDate later = ecLast.IsBefore(cwcLast) ? cwcLast : ecLast;
    r = GetCupResults(later);
    EXPECT_FALSE(r.europeanFinalsDone);
    r = GetCupResults(CDate(later).NextDay());
    EXPECT_TRUE(r.europeanFinalsDone);
    EXPECT_EQ(r.europeanCupWinner, 0);
    EXPECT_EQ(r.cupWinnersCupWinner, 0);
    DestroyCompetitions();
    testworld::Reset();
}
