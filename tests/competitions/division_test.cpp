#include <gtest/gtest.h>

#include "game/game_state.h"
#include "test_util.h"
#include "test_world.h"

#include <algorithm>
#include <map>
#include <vector>

#include "competitions/divisions.h"
#include "competitions/fixtures.h"
#include "competitions/standings.h"
#include "platform/rand.h"
#include "stub_competition.h"
#include "world/world.h"

namespace {
struct Fx {
    int home, away;
    CDate date;
};

// A four-club division with a season of our own.
class SmallLeague : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testworld::Reset();
        testworld::AddTeam(1, "Amber");
        testworld::AddTeam(2, "Birch");
        testworld::AddTeam(3, "Cedar");
        testworld::AddTeam(4, "Dune");
        static const int16_t ids[4] = {1, 2, 3, 4};
        ASSERT_EQ(d.SetUpSeason(4, ids), 1);
        // Weeks from Sunday 3 August 1997; midweek on Wednesday 13 August.
        const Fx season[12] = {
            {1, 2, CDate(9, 8, 1997)},  {3, 4, CDate(9, 8, 1997)},  {1, 3, CDate(13, 8, 1997)},
            {2, 4, CDate(13, 8, 1997)}, {4, 1, CDate(16, 8, 1997)}, {3, 2, CDate(16, 8, 1997)},
            {2, 1, CDate(23, 8, 1997)}, {4, 3, CDate(23, 8, 1997)}, {3, 1, CDate(30, 8, 1997)},
            {4, 2, CDate(30, 8, 1997)}, {1, 4, CDate(6, 9, 1997)},  {2, 3, CDate(6, 9, 1997)},
        };
        for (int i = 0; i < 12; ++i) {
            d.matches.data[i].CopyFrom(CMatch());
            d.matches.data[i].homeTeamId = uint16_t(season[i].home);
            d.matches.data[i].awayTeamId = uint16_t(season[i].away);
            d.matches.data[i].venueTeamId = uint16_t(season[i].home);
            d.matchDates.data[i] = season[i].date;
        }
        d.roundCount = -1;
        d.snapshotCount = -1;
    }
    void TearDown() override {
        if (g_competitions[d.id] == &d) g_competitions[d.id] = nullptr;
        testworld::Reset();
        g_currentMatch = nullptr;
    }
    void Result(int i, int hg, int ag) {
        d.matches.data[i].homeGoals = uint8_t(hg);
        d.matches.data[i].awayGoals = uint8_t(ag);
        d.matches.data[i].played = 1;
    }
    static std::vector<int> Ids(const CIdList& l) { return std::vector<int>(l.begin(), l.end()); }
    CSecondDivision d;
};
}  // namespace

TEST_F(SmallLeague, BeforeAnyMatch) {
    EXPECT_EQ(d.GetNumRounds(), 5);
    EXPECT_EQ(d.GetNumSnapshots(), 6);
    EXPECT_EQ(d.GetLastTableRound(), -1);
    EXPECT_EQ(d.GetLastPlayedSnapshot(), -1);
    CIdList t;
    d.GetTableAfterRound(&t, 3);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 3, 4}));
    d.GetTableAtSnapshot(&t, 2);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 3, 4}));
    CIdList points;
    d.GetCurrentPoints(&points);
    EXPECT_EQ(Ids(points), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(d.GetPointsAfterRound(1, 2), 0);
    EXPECT_EQ(d.GetPointsAtSnapshot(1, 2), 0);
    EXPECT_EQ(d.GetCurrentPosition(3), 2);
    EXPECT_EQ(d.GetCurrentPosition(99), -1);
    EXPECT_EQ(d.GetPositionAfterRound(99, 0), -1);
    EXPECT_EQ(d.GetPositionAfterRound(1, 5), -1);
    EXPECT_EQ(d.IsSeasonDecided(), 0);
    // The name order is the upper-cased names' order.
    EXPECT_EQ(std::vector<int>(d.teamsByName.begin(), d.teamsByName.end()), (std::vector<int>{1, 2, 3, 4}));
}

// The first and last dates are kept between asks: each way of writing the
// dates must show in the next answer.
TEST_F(SmallLeague, FirstAndLastDatesFollowTheDates) {
    auto first = [this] {
        CDate f;
        d.GetFirstDate(&f);
        return f;
    };
    auto last = [this] {
        CDate l;
        d.GetLastDate(&l);
        return l;
    };
    EXPECT_TRUE(first() == CDate(9, 8, 1997));
    EXPECT_TRUE(last() == CDate(6, 9, 1997));
    // Through the competition's date pointer, as the season rollover writes.
    *d.GetDate(3) = CDate(2, 8, 1997);
    EXPECT_TRUE(first() == CDate(2, 8, 1997));
    *d.GetDate(3) = CDate(20, 9, 1997);
    EXPECT_TRUE(first() == CDate(9, 8, 1997));
    EXPECT_TRUE(last() == CDate(20, 9, 1997));
    // In place, said.
    d.matchDates.data[0] = CDate(1, 8, 1997);
    d.DatesChanged();
    EXPECT_TRUE(first() == CDate(1, 8, 1997));
    // A record read back brings its dates.
    CSecondDivision other;
    ASSERT_EQ(other.SetUpSeason(4, d.teamIds.data), 1);
    for (int i = 0; i < 12; ++i) other.matchDates.data[i] = CDate(10, 10, 1997);
    other.DatesChanged();
    const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return other.Save(w); });
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    ASSERT_EQ(d.Load(r), 1);
    EXPECT_TRUE(first() == CDate(10, 10, 1997));
    EXPECT_TRUE(last() == CDate(10, 10, 1997));
    // A season freed has none.
    d.AllocateSeason(1);
    EXPECT_TRUE(first() == CDate());
    EXPECT_TRUE(last() == CDate());
}

TEST_F(SmallLeague, TablesFollowRoundsSnapshotsAndDates) {
    Result(0, 0, 2);   // 9 Aug: 2 beat 1
    Result(1, 1, 1);   // 9 Aug: 3 v 4 drawn
    EXPECT_EQ(d.GetLastTableRound(), 0);
    EXPECT_EQ(d.GetLastPlayedSnapshot(), 0);
    CIdList t;
    d.GetTableAfterRound(&t, 0);
    EXPECT_EQ(Ids(t), (std::vector<int>{2, 3, 4, 1}));
    // A table at a match date leaves that date out.
    d.GetTableAtDate(&t, CDate(9, 8, 1997));
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 3, 4}));
    d.GetTableAtSnapshot(&t, 0);
    EXPECT_EQ(Ids(t), (std::vector<int>{2, 3, 4, 1}));

    // The week's Saturday match is played early; its round stays open until
    // the midweek matches are in.
    Result(4, 0, 3);   // 16 Aug: 1 beat 4 away
    EXPECT_EQ(d.GetLastTableRound(), 0);
    EXPECT_EQ(d.GetLastPlayedSnapshot(), 0);
    d.GetTableAtDate(&t, CDate(17, 8, 1997));
    EXPECT_EQ(Ids(t), (std::vector<int>{2, 1, 3, 4}));   // 1 and 2 on 3, 2 ahead on difference
    Result(2, 1, 0);
    Result(3, 2, 2);
    Result(5, 0, 0);
    EXPECT_EQ(d.GetLastTableRound(), 1);
    EXPECT_EQ(d.GetLastPlayedSnapshot(), 2);
    EXPECT_EQ(d.GetSnapshotIndex(CDate(14, 8, 1997)), 1);
    EXPECT_EQ(d.GetSnapshotIndex(CDate(1, 1, 1990)), 0);
    CDate s;
    EXPECT_TRUE(*d.GetSnapshotDate(&s, 99) == CDate(6, 9, 1997));
    EXPECT_TRUE(*d.GetSnapshotDate(&s, -3) == CDate(9, 8, 1997));
    // Points: 1 has 6 after round 1, 3 after round 0; snapshots clamp to the
    // last complete one.
    EXPECT_EQ(d.GetPointsAfterRound(1, 0), 0);
    EXPECT_EQ(d.GetPointsAfterRound(1, 1), 6);
    EXPECT_EQ(d.GetPointsAfterRound(1, 4), 6);
    EXPECT_EQ(d.GetPointsAtSnapshot(1, 1), 3);
    EXPECT_EQ(d.GetPointsAtSnapshot(1, 5), 6);
    EXPECT_EQ(d.GetPointsAtSnapshot(99, 5), 0);
    CIdList points;
    d.GetCurrentPoints(&points);
    EXPECT_EQ(Ids(points), (std::vector<int>{6, 5, 2, 2}));
    EXPECT_EQ(d.GetPositionAfterRound(4, 1), 3);
    EXPECT_EQ(d.GetPositionAtSnapshot(1, 2), 0);
    EXPECT_EQ(d.GetPositionAtSnapshot(1, 5), -1);   // above the round count
    // The current table is only republished on Sundays.
    EXPECT_EQ(d.GetCurrentPosition(1), 0);
    d.ProcessDay(CDate(17, 8, 1997));
    EXPECT_EQ(d.GetCurrentPosition(1), 0);
    EXPECT_EQ(d.GetCurrentPosition(4), 3);
    CIdList current;
    EXPECT_EQ(d.GetTable(0, &current), 4);
    EXPECT_EQ(Ids(current), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(d.GetTable(1, &current), 1);
    EXPECT_EQ(d.GetTablePosition(1, 4), 0);
    EXPECT_EQ(d.GetTablePosition(0, 4), 3);
}

TEST_F(SmallLeague, StatisticsCountPlayedMatchesOnly) {
    Result(0, 3, 1);
    Result(2, 0, 0);
    d.matches.data[6].homeGoals = 4;   // not played
    EXPECT_EQ(d.GetPlayed(1), 2);
    EXPECT_EQ(d.GetWon(1), 1);
    EXPECT_EQ(d.GetDrawn(1), 1);
    EXPECT_EQ(d.GetLost(1), 0);
    EXPECT_EQ(d.GetGoalsFor(1), 3);
    EXPECT_EQ(d.GetGoalsAgainst(1), 1);
    EXPECT_EQ(d.GetLost(2), 1);
    EXPECT_EQ(d.GetPlayed(2), 1);
    CMatch* m = nullptr;
    char name[16];
    EXPECT_EQ(d.FindMatch(&m, CDate(13, 8, 1997), 3, name, sizeof name), 1);
    EXPECT_EQ(m, &d.matches.data[2]);
    EXPECT_STREQ(name, "Week 2");
    m = reinterpret_cast<CMatch*>(1);
    EXPECT_EQ(d.FindMatch(&m, CDate(14, 8, 1997), 3, name, sizeof name), 0);
    EXPECT_EQ(m, reinterpret_cast<CMatch*>(1));
    EXPECT_EQ(d.FindMatch(&m, CDate(13, 8, 1997), 3, name, 3), 0);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(d.PlaysOn(CDate(13, 8, 1997), 4), 1);
    EXPECT_EQ(d.PlaysOn(CDate(13, 8, 1997), 5), 0);
    EXPECT_EQ(d.IsMatchDay(CDate(14, 8, 1997)), 0);
}

TEST_F(SmallLeague, ManagerAndPlayersOfTheMonth) {
    Result(0, 2, 2);   // August: 1 and 2 draw
    Result(1, 0, 1);   // 4 wins away
    Result(2, 1, 0);   // 1 wins
    Result(3, 0, 0);
    Result(6, 0, 3);   // 1 wins away at 2
    Result(7, 2, 0);   // 4 wins
    // 1: 1+3+3 = 7; 4: 3+1+3 = 7. 4 is higher in the current table.
    d.currentTable.data[0] = 4;
    d.currentTable.data[3] = 1;
    EXPECT_EQ(d.GetManagerOfMonth(8, 1997), 4);
    d.currentTable.data[0] = 1;
    d.currentTable.data[3] = 4;
    EXPECT_EQ(d.GetManagerOfMonth(8, 1997), 1);
    EXPECT_EQ(d.GetManagerOfMonth(9, 1997), 0);

    // Player of the month: the best player of the club's side, counted over
    // the month's matches; only matches with a man of the match name him.
    auto best = [&](int i, int home, int away, int motm) {
        d.matches.data[i].bestHomePlayerId = uint16_t(home);
        d.matches.data[i].bestAwayPlayerId = uint16_t(away);
        d.matches.data[i].manOfTheMatchId = uint16_t(motm);
    };
    best(0, 11, 21, 0);    // 1 at home: 11, no man of the match
    best(2, 11, 31, 11);   // 1 at home: 11
    best(6, 22, 12, 22);   // 1 away: 12
    EXPECT_EQ(d.GetPlayerOfMonth(1, 8, 1997), 11);   // 11 counts twice (the first match too)
    EXPECT_EQ(d.GetPlayerOfYear(1), 11);
    EXPECT_EQ(d.GetPlayerOfMonth(1, 9, 1997), 0);
    EXPECT_EQ(d.GetPlayerOfMonth(3, 8, 1997), 31);  // away side's best player
    EXPECT_EQ(d.GetPlayerOfMonth(4, 8, 1997), 0);   // no man of the match in 4's matches
}

TEST_F(SmallLeague, TopScorerTiesFollowTheInsertionSort) {
    auto goals = [&](int i, std::vector<std::pair<int, int>> list) {   // (player, period)
        CMatch& m = d.matches.data[i];
        m.played = 1;
        std::vector<CMatchGoal> add;
        for (auto [p, period] : list) {
            CMatchGoal g;
            g.playerId = uint16_t(p);
            g.period = uint32_t(period);
            add.push_back(g);
        }
        m.AppendGoals(add.data(), int(add.size()));
    };
    int count = -1;
    EXPECT_EQ(d.GetTopScorer(&count), 0);
    EXPECT_EQ(count, 0);
    // A 5, B 1, then C reaching 5: C moves in front of A.
    goals(0, {{100, 1}, {100, 1}, {100, 2}, {100, 2}, {100, 1}, {200, 1}});
    goals(1, {{300, 1}, {300, 1}, {300, 2}, {300, 2}, {300, 1}});
    // Shoot-out goals and own goals never count.
    goals(2, {{400, 5}, {400, 5}, {400, 5}, {400, 5}, {400, 5}, {400, 5}});
    CMatchGoal own;
    own.playerId = 400;
    own.period = 1;
    own.ownGoal = 1;
    d.matches.data[2].AppendGoals(&own, 1);
    EXPECT_EQ(d.GetTopScorer(&count), 300);
    EXPECT_EQ(count, 5);
}

TEST_F(SmallLeague, DayProcessingPlaysTheDaysMatches) {
    testworld::MatchWorld clubs(d.teamIds.data, 4);
    plat::SRand(9);
    EXPECT_EQ(d.ProcessDay(CDate(10, 8, 1997)), 0);
    EXPECT_EQ(d.ProcessDay(CDate(9, 8, 1997)), 1);
    EXPECT_EQ(d.matches.data[0].played, 1);
    EXPECT_EQ(d.matches.data[1].played, 1);
    EXPECT_EQ(d.matches.data[2].played, 0);
    EXPECT_EQ(d.matches.data[0].substitutesNamed, 3);
    EXPECT_EQ(d.matches.data[0].setUpArgs[0], 75);
    EXPECT_EQ(d.matches.data[0].flags & 0x50u, 0x50u);
    EXPECT_EQ(d.playing, 0);
    EXPECT_EQ(d.playingHome, 3);
    EXPECT_EQ(d.playingRound, 1);
    // Played matches are not played again.
    EXPECT_EQ(d.ProcessDay(CDate(9, 8, 1997)), 0);
    // Sunday after round 0: the table is republished.
    d.ProcessDay(CDate(10, 8, 1997));
    CIdList t;
    d.GetTableAfterRound(&t, 0);
    EXPECT_EQ(std::vector<int>(d.currentTable.begin(), d.currentTable.end()), Ids(t));

    // Stage values: 5 rounds, so rounds below 3 give 75, round 3 85, round 4 95.
    d.ProcessDay(CDate(30, 8, 1997));
    d.ProcessDay(CDate(6, 9, 1997));
    EXPECT_EQ(d.matches.data[8].setUpArgs[0], 85);
    EXPECT_EQ(d.matches.data[10].setUpArgs[0], 95);

    // The top division keeps five substitutes: a division plays by its own id.
    d.id = kCompGaldernLeague;
    d.ProcessDay(CDate(13, 8, 1997));
    EXPECT_EQ(d.matches.data[2].substitutesNamed, 5);
}

// A league match gives way to another competition's match of one of its
// clubs: as soon as the cup's tie is known (or, the last guard, on the day
// itself), it goes to the next day on which neither club plays anywhere.
TEST_F(SmallLeague, AMatchMeetingAnotherOfItsClubsMovesToTheNextFreeDay) {
    struct Busy {
        int team;
        CDate day;
    };
    const struct {
        const char* name;
        std::vector<Busy> busy;
        CDate known;   // the day the ties are known; the day itself for the guard
        bool guard;
        int match;
        CDate expected;
    } cases[] = {
        {"a cup tie of the away club, known a week ahead", {{1, CDate(16, 8, 1997)}}, CDate(9, 8, 1997), false, 4,
         CDate(17, 8, 1997)},
        {"both clubs busy on the following days", {{4, CDate(16, 8, 1997)}, {1, CDate(17, 8, 1997)}},
         CDate(15, 8, 1997), false, 4, CDate(18, 8, 1997)},
        {"past the clubs' next league day",
         {{1, CDate(13, 8, 1997)}, {1, CDate(14, 8, 1997)}, {1, CDate(15, 8, 1997)}}, CDate(3, 8, 1997), false, 2,
         CDate(17, 8, 1997)},
        {"a tie on the day after the match moves nothing", {{1, CDate(10, 8, 1997)}}, CDate(3, 8, 1997), false, 0,
         CDate(9, 8, 1997)},
        {"a day already past is not looked at", {{1, CDate(16, 8, 1997)}}, CDate(17, 8, 1997), false, 4,
         CDate(16, 8, 1997)},
        {"the guard on the day itself", {{1, CDate(16, 8, 1997)}}, CDate(16, 8, 1997), true, 4, CDate(17, 8, 1997)},
        {"the guard looks at the day only", {{1, CDate(16, 8, 1997)}}, CDate(15, 8, 1997), true, 4,
         CDate(16, 8, 1997)},
    };
    std::vector<CDate> dates(d.matchDates.begin(), d.matchDates.end());
    g_competitions[d.id] = &d;
    testworld::MatchWorld clubs(d.teamIds.data, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 12; ++i) d.matchDates.data[i] = dates[size_t(i)];
        d.DatesChanged();
        for (size_t k = 0; k < c.busy.size(); ++k)
            g_competitions[kCompFACup + int(k)] = new CBusyCompetition(kCompFACup + int(k), c.busy[k].team, {c.busy[k].day});
        if (c.guard) {
            EXPECT_EQ(MoveLeagueMatchesOffTheDay(c.known), c.expected == dates[size_t(c.match)] ? 0 : 1);
        } else {
            MoveLeagueMatchesOffCups(c.known);
        }
        EXPECT_TRUE(d.matchDates.data[c.match] == c.expected);
        for (int i = 0; i < 12; ++i) {
            if (i == c.match) continue;
            EXPECT_TRUE(d.matchDates.data[i] == dates[size_t(i)]) << i;
        }
        for (size_t k = 0; k < c.busy.size(); ++k) {
            delete g_competitions[kCompFACup + int(k)];
            g_competitions[kCompFACup + int(k)] = nullptr;
        }
    }
    for (int i = 0; i < 12; ++i) {
        d.matchDates.data[i] = dates[size_t(i)];
        d.matches.data[i].played = 0;
    }
    d.DatesChanged();

    // A match of the last day moved past it: the season ends with it, in a
    // week of its own (the base's day alone: four clubs have no zones).
    plat::SRand(9);
    EXPECT_EQ(d.GetNumRounds(), 5);
    for (int i = 0; i < 10; ++i) d.matches.data[i].played = 1;
    g_competitions[kCompFACup] = new CBusyCompetition(kCompFACup, 1, {CDate(6, 9, 1997)});
    EXPECT_EQ(MoveLeagueMatchesOffTheDay(CDate(6, 9, 1997)), 1);
    EXPECT_EQ(d.CDivision::ProcessDay(CDate(6, 9, 1997)), 1);
    EXPECT_TRUE(d.matchDates.data[10] == CDate(7, 9, 1997));
    EXPECT_EQ(d.matches.data[10].played, 0);
    EXPECT_EQ(d.matches.data[11].played, 1);
    EXPECT_EQ(d.CDivision::IsSeasonDecided(), 0) << "the moved match is still to come";
    CDate last;
    EXPECT_TRUE(*d.GetLastDate(&last) == CDate(7, 9, 1997));
    EXPECT_EQ(d.GetNumRounds(), 6);
    EXPECT_EQ(d.GetNumSnapshots(), 7);
    EXPECT_EQ(d.CDivision::ProcessDay(CDate(7, 9, 1997)), 1);
    EXPECT_EQ(d.matches.data[10].played, 1);
    EXPECT_EQ(d.CDivision::IsSeasonDecided(), 1);
}

TEST(DivisionTelevision, FixedPairsAndHumanClubsOnly) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    CGaldernLeague top;
    testworld::MatchWorld clubs(top.teamIds.data, 20);
    // Make the first match one of the fixed pairs, at home to a human club.
    top.matches.data[0].homeTeamId = 305;
    top.matches.data[0].awayTeamId = 303;
    top.matches.data[0].venueTeamId = 305;
    testworld::Team(305)->humanManager = 1;
    testworld::Team(331)->humanManager = 2;   // plays at home on the day, not a fixed pair
    testworld::Team(331)->tvMatches = 0;
    g_currentCompetitionId = 0;
    plat::SRand(1);
    top.ProcessDay(CDate(9, 8, 1997));
    EXPECT_EQ(testworld::Team(305)->tvMoneyPerMatch, 18000000);
    EXPECT_EQ(testworld::Team(331)->tvMoneyPerMatch, 0);   // round 0: no chance test
    EXPECT_EQ(testworld::Team(301)->tvMoneyPerMatch, 0);   // computer club

    // Ten televised matches are enough.
    top.matches.data[1].CopyFrom(CMatch());
    top.matches.data[1].homeTeamId = 305;
    top.matches.data[1].awayTeamId = 307;
    top.matches.data[1].venueTeamId = 305;
    testworld::Team(305)->tvMoneyPerMatch = 0;
    testworld::Team(305)->tvMatches = 10;
    top.ProcessDay(CDate(9, 8, 1997));
    EXPECT_EQ(testworld::Team(305)->tvMoneyPerMatch, 0);
    EXPECT_EQ(CDivision::TvFee(1), 9000000);
    EXPECT_EQ(CDivision::TvFee(3), 7000000);
    EXPECT_EQ(CDivision::TvFee(7), 10000000);
    testworld::Reset();
}

// One division's whole season with statistical results, checked against a
// count of the results.
TEST(DivisionSeason, SecondDivisionPlaysItsWholeSeason) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    testworld::Team(345)->fileValueA = 1;
    CSecondDivision d;
    testworld::MatchWorld clubs(d.teamIds.data, 24);
    clubs.world.clubs[kNeutralGround];   // the play-off final's ground
    plat::SRand(1997);
    g_currentCompetitionId = 2;
    CDate day(1, 8, 1997);
    int matchDays = 0, laterDays = 0;
    for (; day.IsBefore(CDate(1, 6, 1998)); day.NextDay()) {
        const int played = d.ProcessDay(day);
        (day.IsBefore(CDate(3, 5, 1998)) ? matchDays : laterDays) += played;
    }
    EXPECT_EQ(matchDays, 58);
    // First legs, second legs and the final, and a day for each deciding match.
    EXPECT_GE(laterDays, 3);
    EXPECT_LE(laterDays, 6);
    for (int i = 0; i < d.GetNumMatches(); ++i) ASSERT_EQ(d.matches.data[i].played, 1) << i;
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    EXPECT_EQ(d.GetPlayoffState(), 3);
    EXPECT_EQ(d.GetLastTableRound(), d.GetNumRounds() - 1);
    EXPECT_EQ(d.IsFinished(CDate(3, 5, 1998)), 0);
    // The season's last date is the play-off final's.
    CDate after = d.finalDate;
    EXPECT_EQ(d.IsFinished(after), 0);
    EXPECT_EQ(d.IsFinished(after.NextDay()), 1);

    struct Row {
        int id, points = 0, gf = 0, ga = 0, played = 0, won = 0, drawn = 0, lost = 0;
    };
    std::map<int, Row> rows;
    for (int i = 0; i < 24; ++i) rows[d.teamIds.data[i]].id = d.teamIds.data[i];
    int goals = 0;
    for (const CMatch& m : d.matches) {
        Row& h = rows[m.homeTeamId];
        Row& a = rows[m.awayTeamId];
        h.gf += m.homeGoals; h.ga += m.awayGoals;
        a.gf += m.awayGoals; a.ga += m.homeGoals;
        ++h.played; ++a.played;
        goals += m.homeGoals + m.awayGoals;
        if (m.homeGoals > m.awayGoals) { h.points += 3; ++h.won; ++a.lost; }
        else if (m.homeGoals < m.awayGoals) { a.points += 3; ++a.won; ++h.lost; }
        else { ++h.points; ++a.points; ++h.drawn; ++a.drawn; }
    }
    int sumFor = 0, sumAgainst = 0, sumWon = 0, sumLost = 0;
    for (auto& [id, r] : rows) {
        EXPECT_EQ(d.GetPlayed(id), 46);
        EXPECT_EQ(d.GetWon(id), r.won);
        EXPECT_EQ(d.GetDrawn(id), r.drawn);
        EXPECT_EQ(d.GetLost(id), r.lost);
        EXPECT_EQ(d.GetGoalsFor(id), r.gf);
        EXPECT_EQ(d.GetGoalsAgainst(id), r.ga);
        EXPECT_EQ(d.GetPointsAfterRound(id, d.GetNumRounds() - 1), r.points);
        sumFor += r.gf; sumAgainst += r.ga; sumWon += r.won; sumLost += r.lost;
    }
    EXPECT_EQ(sumFor, goals);
    EXPECT_EQ(sumAgainst, goals);
    EXPECT_EQ(sumWon, sumLost);

    std::vector<Row> expected;
    for (auto& [id, r] : rows) expected.push_back(r);
    std::stable_sort(expected.begin(), expected.end(), [](const Row& x, const Row& y) {
        if (x.points != y.points) return x.points > y.points;
        if (x.gf - x.ga != y.gf - y.ga) return x.gf - x.ga > y.gf - y.ga;
        if (x.gf != y.gf) return x.gf > y.gf;
        int vx = complink::TeamFileValueA(x.id), vy = complink::TeamFileValueA(y.id);
        if (vx != vy) return vx < vy;
        return CompareUpperNames(g_world.GetTeamName(uint32_t(x.id)), g_world.GetTeamName(uint32_t(y.id))) < 0;
    });
    CIdList table;
    d.GetTableAfterRound(&table, d.GetNumRounds() - 1);
    ASSERT_EQ(table.count, 24);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(table.data[i], expected[size_t(i)].id) << "position " << i;
    // The last Sunday published the same table.
    EXPECT_EQ(std::vector<int>(d.currentTable.begin(), d.currentTable.end()),
              std::vector<int>(table.begin(), table.end()));
    testworld::Reset();
}

TEST(EmptyDivision, AnswersEmptyDatesAndNoFigures) {
    CThirdDivision d;
    d.AllocateSeason(1);
    CDate first(1, 1, 2000), last(1, 1, 2000);
    EXPECT_TRUE(*d.GetFirstDate(&first) == CDate());
    EXPECT_TRUE(*d.GetLastDate(&last) == CDate());
    EXPECT_EQ(d.GetNumTeams(), 0);
    EXPECT_EQ(d.GetNumDates(), 0);
    EXPECT_EQ(d.GetDate(0), nullptr);
    EXPECT_EQ(d.GetNumRounds(), 0);
    EXPECT_EQ(d.GetRoundOfDate(CDate(1, 9, 1997)), -1);
    EXPECT_EQ(d.GetLastTableRound(), -1);
    EXPECT_EQ(d.GetNumSnapshots(), 0);
    EXPECT_EQ(d.GetLastPlayedSnapshot(), -1);
    EXPECT_EQ(d.GetPlayed(358), 0);
    EXPECT_EQ(d.GetGoalsFor(358), 0);
    EXPECT_EQ(d.IsSeasonDecided(), 0);
    EXPECT_EQ(d.IsMatchDay(CDate(9, 8, 1997)), 0);
    int goals = 7;
    EXPECT_EQ(d.GetTopScorer(&goals), 0);
    EXPECT_EQ(goals, 0);
    EXPECT_EQ(d.ProcessDay(CDate(9, 8, 1997)), 0);
}

TEST_F(SmallLeague, InterfaceTableAfterRoundIsTheTableAtTheRoundDate) {
    Result(0, 0, 1);
    Result(1, 2, 0);
    CIdList a, b;
    d.GetTableAfterRound(0, &a, 0);
    CDate rd;
    d.GetTableAtDate(&b, *d.GetRoundDate(&rd, 0));
    EXPECT_EQ(Ids(a), Ids(b));
    EXPECT_EQ(Ids(a), (std::vector<int>{3, 2, 1, 4}));
    CIdList untouched;
    untouched.AddUnique(9);
    d.GetTableAfterRound(1, &untouched, 0);
    EXPECT_EQ(Ids(untouched), (std::vector<int>{9}));
    // Out of range of the rounds, the interface answers 0.
    EXPECT_EQ(d.GetTablePositionAfterRound(0, 3, 9), 0);
    EXPECT_EQ(d.GetTablePositionAfterRound(0, 1, 0), 2);
    EXPECT_EQ(d.GetNumTableRounds(3), 5);
}
