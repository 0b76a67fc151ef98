// The divisions' season end over scripted league results: zones, deciding
// matches at the boundaries, the play-off timeline, the top division's places
// and the records of the Second and Third Divisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "competitions/cup_results.h"
#include "competitions/divisions.h"
#include "game/seams.h"
#include "stub_competition.h"
#include "frame/screen_seam.h"
#include "platform/rand.h"
#include "test_util.h"
#include "test_world.h"

namespace {
// Every league match played: of two clubs the one earlier in the set-up
// order wins 1-0, so the final table is the set-up order. Clubs a and b
// (set-up indexes) draw both their matches 0-0, which leaves them level on
// every criterion.
void RankedSeason(CDivision& d, int levelA = -1, int levelB = -1) {
    // Finds a club's set-up index, which decides the scripted results, by a linear search; -1 if
    // the club is not in the division.
    auto rank = [&](int team) {
        for (int i = 0; i < d.teamIds.count; ++i)
            if (d.teamIds.data[i] == team) return i;
        return -1;
    };
    for (int i = 0; i < d.matches.count; ++i) {
        CMatch& m = d.matches.data[i];
        const int h = rank(m.homeTeamId), a = rank(m.awayTeamId);
        m.played = 1;
        // The pair is tested both ways round because it meets home and away. The two indexes must
        // be neighbours for the clubs to end level: a club between them would lose to one and beat
        // the other. With 1 and 2, both lose to club 0 and beat club 3 and those below it.
        const bool level = (h == levelA && a == levelB) || (h == levelB && a == levelA);
        m.homeGoals = uint8_t(!level && h < a);
        m.awayGoals = uint8_t(!level && a < h);
    }
}

// The club at a set-up index counted from 0. After RankedSeason this is also its place in the
// table, so T(d, 5) is the 6th; within a level pair the index does not say who finishes ahead.
int T(CDivision& d, int position) { return d.teamIds.data[position]; }

// Puts one division into a test world as the current competition and runs its days. It takes
// ownership of the division passed in, which is not entered in g_competitions and is deleted by
// the destructor.
struct Fixture {
    explicit Fixture(CDivision* division) : d(division) {
        const int id = d->id;
        testworld::Reset();
        testworld::AddBuiltInTeams();
        DestroyCompetitions();
        clubs = std::make_unique<testworld::MatchWorld>(d->teamIds.data, d->GetNumTeams());
        // The bare subscript is there for its side effect, an entry for the neutral ground, where
        // the play-off final and the title's deciding match are held.
        clubs->world.clubs[kNeutralGround];
        g_currentCompetitionId = id;
        g_currentCompetition = d;
        plat::SRand(31);
        g_interactive = 1;
        // Screens are noted down in the order they are asked for instead of being shown, so a test
        // can check which ones a day opened and with what argument.
        SetScreenRunner([this](int screen, void*, int32_t& argument) {
            screens.push_back(screen);
            arguments.push_back(argument);
            return 0;
        });
    }
    ~Fixture() {
        // The screen runner holds this fixture's address and must not outlive it. The current
        // competition is likewise set to null before the division it points at is deleted.
        InstallSeams();
        g_interactive = 0;
        g_currentCompetition = nullptr;
        delete d;
        g_world.Clear();
    }
    // Sets the global date and passes the same date to ProcessDay, so the two cannot differ. In
    // these tests the result is 1 on a day that plays a play-off or deciding match, else 0, which
    // lets callers add up match days.
    int Day(int day, int month) {
        g_currentDate = CDate(day, month, 1998);
        return d->ProcessDay(g_currentDate);
    }
    CDivision* d;
    std::unique_ptr<testworld::MatchWorld> clubs;
    std::vector<int> screens;
    std::vector<int32_t> arguments;
};

// A fresh division of type D over a ranked season (see RankedSeason).
template <class D>
struct RankedFixture : Fixture {
    // The base is built first and owns the new division; div is only a typed reference to that
    // object. The results are filled in last, once the world is ready, and the default -1 leaves
    // no clubs level.
    explicit RankedFixture(int levelA = -1, int levelB = -1) : Fixture(new D()), div(static_cast<D&>(*d)) {
        RankedSeason(div, levelA, levelB);
    }
    D& div;
};

// Turns a null name into an empty string, so that tests can compare both outcomes, and copies the
// text before the local buffer goes away.
std::string RoundName(CCompetition& c, const CDate& date) {
    char buffer[32];
    const char* name = c.GetRoundName(0, date, buffer, sizeof buffer);
    return name ? name : "";
}
}  // namespace

// Follows a season with no level clubs from the day after the last league match: places on 4 May,
// first legs on Wednesday 6 May, second legs on Saturday 9 May and the final on Wednesday 13 May.
TEST(FirstDivisionSeasonEnd, PlayoffTimelineWithoutLevelClubs) {
    RankedFixture<CFirstDivision> f;
    CFirstDivision& d = f.div;
    // The state climbs as the test goes on: 0 before the play-offs are arranged, 1 while the legs
    // are to be played, 2 once the final has its clubs, 3 when it has a winner.
    EXPECT_EQ(d.GetPlayoffState(), 0);
    EXPECT_EQ(RoundName(d, CDate(3, 5, 1998)), "Week 40");

    // Monday 4 May: places 1 to 6, the league tables, the play-offs arranged
    // and, as no match was played, the relegated places.
    EXPECT_EQ(f.Day(4, 5), 0);
    EXPECT_EQ(d.first, T(d, 0));
    EXPECT_EQ(d.second, T(d, 1));
    EXPECT_EQ(d.champion, T(d, 0));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.playoffTeams[i], T(d, 2 + i));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.relegated[i], T(d, 21 + i));
    EXPECT_EQ(f.screens, std::vector<int>{kScreenLeagueTables});
    EXPECT_EQ(f.arguments, std::vector<int32_t>{0x20000});
    ASSERT_EQ(d.playoffsSetUp, 1);
    EXPECT_TRUE(d.firstLegDate == CDate(6, 5, 1998));
    EXPECT_TRUE(d.secondLegDate == CDate(9, 5, 1998));
    EXPECT_EQ(d.GetPlayoffState(), 1);
    EXPECT_EQ(d.firstLegs.data[0].homeTeamId, T(d, 5));   // 6th v 3rd
    EXPECT_EQ(d.firstLegs.data[0].awayTeamId, T(d, 2));
    EXPECT_EQ(d.firstLegs.data[1].homeTeamId, T(d, 4));   // 5th v 4th
    EXPECT_EQ(d.secondLegs.data[0].homeTeamId, T(d, 2));
    EXPECT_EQ(d.secondLegs.data[1].homeTeamId, T(d, 3));
    EXPECT_EQ(d.firstLegs.data[0].venueTeamId, T(d, 5));
    EXPECT_EQ(d.firstLegs.data[0].awayGoalsAfterExtraTimeOnly, 0);
    EXPECT_EQ(RoundName(d, CDate(9, 5, 1998)), "Play-off");
    EXPECT_EQ(RoundName(d, CDate(7, 5, 1998)), "");
    EXPECT_EQ(d.PlaysOn(CDate(6, 5, 1998), T(d, 3)), 1);
    EXPECT_EQ(d.PlaysOn(CDate(6, 5, 1998), T(d, 6)), 0);
    EXPECT_EQ(d.IsSeasonDecided(), 0);

    EXPECT_EQ(f.Day(5, 5), 0);
    EXPECT_EQ(f.Day(6, 5), 1);
    EXPECT_EQ(d.firstLegs.data[0].played, 1);
    EXPECT_EQ(d.firstLegs.data[1].played, 1);
    EXPECT_EQ(d.secondLegs.data[0].played, 0);
    EXPECT_EQ(f.Day(7, 5), 0);
    EXPECT_EQ(f.Day(9, 5), 1);
    // The second legs carry the first legs' goals, home and away exchanged.
    for (int i = 0; i < 2; ++i) {
        // The home club of the second leg was away in the first. A first leg won 2-1 by its home
        // side is carried as 1 for the other leg's home goals and 2 for its away goals.
        EXPECT_EQ(d.secondLegs.data[i].otherLegHomeGoals, d.firstLegs.data[i].awayGoals);
        EXPECT_EQ(d.secondLegs.data[i].otherLegAwayGoals, d.firstLegs.data[i].homeGoals);
        EXPECT_EQ(d.secondLegs.data[i].played, 1);
    }
    EXPECT_EQ(d.GetPlayoffState(), 2);
    const CMatch& fin = d.finalMatch.data[0];
    EXPECT_EQ(fin.homeTeamId, WinnerTeam(d.secondLegs.data[0]));
    EXPECT_EQ(fin.awayTeamId, WinnerTeam(d.secondLegs.data[1]));
    EXPECT_EQ(fin.venueTeamId, kNeutralGround);
    EXPECT_TRUE(d.finalDate == CDate(13, 5, 1998));
    CDate last;
    // Arranging the final moves the division's last date on from 3 May. IsFinished goes by that
    // date and holds only from the day after it, as the checks for 13 and 14 May show.
    EXPECT_TRUE(*d.GetLastDate(&last) == CDate(13, 5, 1998));
    CMatch* found = nullptr;
    char name[32];
    ASSERT_EQ(d.FindMatch(&found, CDate(13, 5, 1998), fin.awayTeamId, name, sizeof name), 1);
    EXPECT_EQ(found, &fin);
    EXPECT_STREQ(name, "Play-off");
    EXPECT_EQ(d.IsSeasonDecided(), 0);

    EXPECT_EQ(f.Day(13, 5), 1);
    EXPECT_EQ(d.GetPlayoffState(), 3);
    EXPECT_EQ(d.playoffWinner, WinnerTeam(fin));
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    EXPECT_EQ(d.IsFinished(CDate(13, 5, 1998)), 0);
    EXPECT_EQ(d.IsFinished(CDate(14, 5, 1998)), 1);
    // Nothing more happens afterwards.
    EXPECT_EQ(f.Day(16, 5), 0);
    EXPECT_EQ(f.screens.size(), 1u);
}

// The 2nd place goes up directly and the 3rd goes to the play-offs, so level clubs need a deciding
// match. Either may win it, hence the two accepted outcomes; the loser takes the first play-off
// place.
TEST(FirstDivisionSeasonEnd, LevelAtSecondAndThirdPlaysADecidingMatchTheSameDay) {
    RankedFixture<CFirstDivision> f(1, 2);
    CFirstDivision& d = f.div;
    EXPECT_EQ(f.Day(4, 5), 1);
    EXPECT_EQ(d.promotionPending, 0);
    EXPECT_EQ(d.promotionDecider, nullptr);
    EXPECT_EQ(d.first, T(d, 0));
    ASSERT_TRUE(d.second == T(d, 1) || d.second == T(d, 2));
    EXPECT_EQ(d.playoffTeams[0], d.second == T(d, 1) ? T(d, 2) : T(d, 1));
    // A day that plays a deciding match does nothing else.
    EXPECT_EQ(d.playoffTeams[1], 0);
    EXPECT_EQ(d.relegated[0], 0);
    EXPECT_EQ(d.playoffsSetUp, 0);
    EXPECT_EQ(f.Day(5, 5), 0);
    EXPECT_EQ(d.playoffTeams[3], T(d, 5));
    EXPECT_EQ(d.playoffsSetUp, 1);
    // Putting off the other steps by a day costs nothing here: 5 May still comes before the first
    // legs, which keep their date of 6 May.
    EXPECT_TRUE(d.firstLegDate == CDate(6, 5, 1998));
    EXPECT_EQ(d.relegated[0], T(d, 21));
}

TEST(FirstDivisionSeasonEnd, LevelAtTheOtherBoundaries) {
    // Set-up indexes of the level pair. 5 and 6 are the 6th and 7th, fighting for the last
    // play-off place; 20 and 21 are the 21st and 22nd, on either side of the relegation line.
    struct Case {
        int a, b;
    } cases[] = {{0, 1}, {5, 6}, {20, 21}};
    for (const Case& c : cases) {
        RankedFixture<CFirstDivision> f(c.a, c.b);
        CFirstDivision& d = f.div;
        int matchDays = 0;
        // Counts the days with a match. The two leg days and the final make 3, and a deciding
        // match on a day of its own makes 4.
        for (int day = 4; day <= 20; ++day) matchDays += f.Day(day, 5);
        EXPECT_EQ(d.IsSeasonDecided(), 1) << c.a;
        const int ta = T(d, c.a), tb = T(d, c.b);
        if (c.a == 0) {
            // 1st and 2nd level: no deciding match, both go up in table order.
            EXPECT_EQ(matchDays, 3);
            EXPECT_TRUE((d.first == ta && d.second == tb) || (d.first == tb && d.second == ta));
        } else if (c.a == 5) {
            EXPECT_EQ(matchDays, 4);
            EXPECT_TRUE(d.playoffTeams[3] == ta || d.playoffTeams[3] == tb);
            EXPECT_EQ(d.playoffTeams[1], T(d, 3));
        } else {
            EXPECT_EQ(matchDays, 4);
            EXPECT_TRUE(d.relegated[0] == ta || d.relegated[0] == tb);
            EXPECT_EQ(d.relegated[1], T(d, 22));
            EXPECT_EQ(d.relegated[2], T(d, 23));
        }
    }
}

// Three clubs go up directly here, so the line to the play-offs runs between 3rd and 4th, the
// level pair. The loser of their match enters the play-offs as the 4th, ahead of the 5th, 6th and
// 7th.
TEST(LowerDivisionSeasonEnd, ThirdDivisionDecidesThirdAndFourthAndPlaysOffOnAggregate) {
    RankedFixture<CThirdDivision> f(2, 3);
    CThirdDivision& d = f.div;
    EXPECT_EQ(f.Day(3, 5), 1);
    EXPECT_EQ(d.promoted[0], T(d, 0));
    EXPECT_EQ(d.promoted[1], T(d, 1));
    ASSERT_TRUE(d.promoted[2] == T(d, 2) || d.promoted[2] == T(d, 3));
    const int loser = d.promoted[2] == T(d, 2) ? T(d, 3) : T(d, 2);
    EXPECT_EQ(d.playoffTeams[0], loser);
    EXPECT_EQ(f.Day(4, 5), 0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(d.playoffTeams[i], T(d, 3 + i));
    EXPECT_EQ(d.firstLegs.data[0].homeTeamId, T(d, 6));   // 7th v the deciding match's loser
    EXPECT_EQ(d.firstLegs.data[0].awayTeamId, loser);
    EXPECT_EQ(d.firstLegs.data[1].homeTeamId, T(d, 5));   // 6th v 5th
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.firstLegs.data[i].awayGoalsAfterExtraTimeOnly, 1);
        EXPECT_EQ(d.secondLegs.data[i].awayGoalsAfterExtraTimeOnly, 1);
    }
    EXPECT_EQ(d.finalMatch.data[0].awayGoalsAfterExtraTimeOnly, 1);
    EXPECT_EQ(f.arguments, std::vector<int32_t>{0x40000});
    for (int day = 5; day <= 20; ++day) f.Day(day, 5);
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    // The fourth promotion slot, after the three settled on 3 May, is filled by the time the
    // play-offs are over.
    EXPECT_NE(d.promoted[3], 0);
    // The Third Division relegates nobody.
    for (int16_t r : d.relegated) EXPECT_EQ(r, 0);
    // Positions count from 0 and names from 1. An index outside the table is clamped, so 30 gives
    // the last of 24 places and -1 the first.
    EXPECT_STREQ(d.GetPositionName(30), "POS 24");
    EXPECT_STREQ(d.GetPositionName(-1), "POS 1");
}

TEST(LowerDivisionSeasonEnd, SecondDivisionRelegationDecider) {
    RankedFixture<CSecondDivision> f(19, 20);
    CSecondDivision& d = f.div;
    // 3 May: places and the play-offs; 6 May is free for the first legs, so
    // the relegation step plays its deciding match the same day.
    EXPECT_EQ(f.Day(3, 5), 1);
    EXPECT_EQ(d.playoffsSetUp, 1);
    EXPECT_EQ(f.arguments, std::vector<int32_t>{0x30000});
    ASSERT_TRUE(d.relegated[0] == T(d, 19) || d.relegated[0] == T(d, 20));
    // Four clubs go down. Only the first slot depends on the deciding match; the 22nd to 24th fill
    // the others from the table.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(d.relegated[i], T(d, 20 + i));
    EXPECT_EQ(d.relegationPending, 0);
    for (int day = 4; day <= 20; ++day) f.Day(day, 5);
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    EXPECT_EQ(d.firstLegs.data[0].awayGoalsAfterExtraTimeOnly, 0);
}

TEST(LowerDivisionSeasonEnd, DecidingMatchNamesItsDay) {
    CSecondDivision d;
    // No season is played here. The flag, the match and its date are set by hand, together, as
    // they stand while a deciding match waits to be played.
    d.relegationPending = 1;
    d.relegationDecider = NewDecidingMatch(T(d, 19), T(d, 20));
    d.relegationDeciderDate = CDate(6, 5, 1998);
    EXPECT_EQ(RoundName(d, CDate(6, 5, 1998)), "Resolution");
    EXPECT_EQ(d.PlaysOn(CDate(6, 5, 1998), T(d, 19)), 1);
    EXPECT_EQ(d.PlaysOn(CDate(6, 5, 1998), T(d, 20)), 1);
    EXPECT_EQ(d.PlaysOn(CDate(6, 5, 1998), T(d, 18)), 0);
    CMatch* m = nullptr;
    char name[8];
    EXPECT_EQ(d.FindMatch(&m, CDate(6, 5, 1998), T(d, 20), name, sizeof name), 0);   // "Resolution" does not fit
    char wide[16];
    ASSERT_EQ(d.FindMatch(&m, CDate(6, 5, 1998), T(d, 20), wide, sizeof wide), 1);
    // The pointer leads to the division's own match, not to a copy, so a caller that plays it
    // changes the division.
    EXPECT_EQ(m, d.relegationDecider.get());
    CDate last;
    EXPECT_TRUE(*d.GetLastDate(&last) == CDate(6, 5, 1998));
}

// Unlike the deciding matches of the lower divisions above, which are played on the day the tie is
// found, the title match is only arranged on that day. Until it is played there is no champion,
// and the pending flag stays set.
TEST(TopDivisionSeasonEnd, LevelAtTheTopWaitsForItsDate) {
    RankedFixture<CGaldernLeague> f(0, 1);
    CGaldernLeague& d = f.div;
    // Monday 11 May: the title deciding match is arranged for Wednesday 13th;
    // relegation is settled the same day.
    EXPECT_EQ(f.Day(11, 5), 0);
    EXPECT_EQ(d.champion, 0);
    EXPECT_EQ(d.titlePending, 1);
    ASSERT_NE(d.titleDecider, nullptr);
    EXPECT_EQ(d.titleDecider->homeTeamId, T(d, 0));
    EXPECT_EQ(d.titleDecider->venueTeamId, kNeutralGround);
    EXPECT_TRUE(d.titleDeciderDate == CDate(13, 5, 1998));
    EXPECT_EQ(RoundName(d, CDate(13, 5, 1998)), "Qualifier");
    EXPECT_EQ(d.PlaysOn(CDate(13, 5, 1998), T(d, 1)), 1);
    // The slots run from the bottom up, 20th, 19th, 18th, while the lower divisions fill theirs
    // from the highest relegated place down.
    EXPECT_EQ(d.relegated[0], T(d, 19));
    EXPECT_EQ(d.relegated[1], T(d, 18));
    EXPECT_EQ(d.relegated[2], T(d, 17));
    EXPECT_EQ(f.Day(12, 5), 0);
    EXPECT_EQ(d.IsFinished(CDate(13, 5, 1998)), 0);
    EXPECT_EQ(f.Day(13, 5), 1);
    ASSERT_TRUE(d.champion == T(d, 0) || d.champion == T(d, 1));
    EXPECT_EQ(d.runnerUp, d.champion == T(d, 0) ? T(d, 1) : T(d, 0));
    EXPECT_EQ(f.screens, std::vector<int>{kPageChampion});
    EXPECT_EQ(d.GetEuropeanCupEntrant1(), 0);   // the places follow the next day
    EXPECT_EQ(f.Day(14, 5), 0);
    EXPECT_EQ(d.GetEuropeanCupEntrant1(), d.champion);
    EXPECT_EQ(d.GetEuropeanCupEntrant2(), d.runnerUp);
    // Without the cups every UEFA Cup place comes from the table.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.GetUEFACupEntrant(i), T(d, 2 + i));
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    EXPECT_EQ(d.IsFinished(CDate(14, 5, 1998)), 1);
}

// 17th stays up and 18th goes down, so this pair needs a match while the title is settled at once
// from the table.
TEST(TopDivisionSeasonEnd, LevelAtSeventeenthAndEighteenth) {
    RankedFixture<CGaldernLeague> f(16, 17);
    CGaldernLeague& d = f.div;
    EXPECT_EQ(f.Day(11, 5), 0);
    EXPECT_EQ(d.champion, T(d, 0));
    EXPECT_EQ(d.GetEuropeanCupEntrant1(), T(d, 0));
    EXPECT_EQ(d.relegationPending, 1);
    ASSERT_NE(d.relegationDecider, nullptr);
    EXPECT_EQ(d.relegationDecider->homeTeamId, T(d, 17));   // the 18th at home
    // None of the slots is filled before the match, although the 19th and 20th are already certain
    // to go down.
    EXPECT_EQ(d.relegated[0], 0);
    EXPECT_EQ(RoundName(d, d.relegationDeciderDate), "Qualifier");
    CDate day = CDate(12, 5, 1998);
    int played = 0;
    // Runs day by day to the deciding match without assuming its date. The 1 June limit ends the
    // loop if the season is never decided, and the checks below then fail.
    for (; !d.IsSeasonDecided() && day.IsBefore(CDate(1, 6, 1998)); day.NextDay()) {
        g_currentDate = day;
        played += d.ProcessDay(day);
    }
    EXPECT_EQ(played, 1);
    EXPECT_EQ(d.relegationPending, 0);
    EXPECT_EQ(d.relegated[0], T(d, 19));
    EXPECT_EQ(d.relegated[1], T(d, 18));
    EXPECT_TRUE(d.relegated[2] == T(d, 16) || d.relegated[2] == T(d, 17));
    EXPECT_STREQ(d.GetPositionName(25), "POS 20");
    EXPECT_STREQ(d.GetPositionName(-3), "POS 1");
}

// Saves a division with values spread over its fields, loads the record into a fresh one and saves
// that again. Equal bytes show that what Save writes comes back through Load, without comparing
// field by field.
TEST(DivisionRecords, LowerDivisionsAndTopDivisionRoundTrip) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    struct Case {
        CCompetition* (*make)();
        const char* key;
    } cases[] = {
        {[]() -> CCompetition* { return new CSecondDivision(); }, "SECONDDIVISION"},
        {[]() -> CCompetition* { return new CThirdDivision(); }, "THIRDDIVISION"},
        {[]() -> CCompetition* { return new CGaldernLeague(); }, "GALDERNLEAGUE"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCompetition> a(c.make());
        auto* da = dynamic_cast<CDivision*>(a.get());
        for (int i = 0; i < 30; ++i) {
            da->matches.data[i].played = 1;
            da->matches.data[i].homeGoals = uint8_t(i % 3);
        }
        // The cast tells the two lower divisions from the top one, which has other fields. In both
        // branches a pending match is set with its date, so the record also has to carry a match
        // that is not there in every season.
        if (auto* low = dynamic_cast<CLowerDivision*>(a.get())) {
            low->promoted[0] = 327;
            low->playoffTeams[2] = 324;
            low->relegated[0] = 386;
            low->promotionPending = 1;
            low->promotionDecider = NewDecidingMatch(335, 324);
            low->promotionDeciderDate = CDate(6, 5, 1998);
            low->playoffsSetUp = 1;
            low->firstLegs.data[1].homeTeamId = 355;
            low->secondLegDate = CDate(9, 5, 1998);
        } else {
            auto* top = static_cast<CGaldernLeague*>(a.get());
            top->europeanCup[1] = 307;
            top->cupWinnersCupDecided = 1;
            top->uefaCup[3] = 309;
            top->relegationPending = 1;
            top->relegationDecider = NewDecidingMatch(316, 317);
            top->relegationDeciderDate = CDate(13, 5, 1998);
        }
        const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return a->Save(w); });
        ASSERT_GT(bytes.size(), 100u) << c.key;
        const size_t k = std::strlen(c.key);
        EXPECT_EQ(std::memcmp(bytes.data(), c.key, k), 0);
        EXPECT_EQ(bytes[k], 0x1A);

        std::unique_ptr<CCompetition> b(c.make());
        CDataReader r;
        r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
        ASSERT_EQ(b->Load(r), 1) << c.key;
        // Load must use up the record exactly; a cursor short of the end or past it would throw
        // off a reader that goes on to the next record.
        EXPECT_EQ(r.cursor, r.data + bytes.size());
        EXPECT_EQ(Record([&](CDataWriter& w) { return b->Save(w); }), bytes) << c.key;

        // Any shorter record is refused with the reader put back.
        for (size_t cut : {k, k + 1, bytes.size() / 2, bytes.size() - 1}) {
            std::unique_ptr<CCompetition> e(c.make());
            CDataReader s;
            s.OpenMemory(bytes.data(), uint32_t(cut));
            EXPECT_EQ(e->Load(s), 0) << c.key << " " << cut;
            EXPECT_EQ(s.cursor, s.data);
        }
    }
    // A record with the other division's key is refused.
    CSecondDivision second;
    const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return second.Save(w); });
    CThirdDivision third;
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    // Both divisions are of the same lower kind, so the key at the front is what tells their
    // records apart.
    EXPECT_EQ(third.Load(r), 0);
    EXPECT_EQ(r.cursor, r.data);
    g_world.Clear();
}

TEST(DecidingMatchDates, FirstFreeWednesdayOrSaturday) {
    DestroyCompetitions();
    const int teams[2] = {301, 302};
    // A free Saturday is taken as it is.
    EXPECT_TRUE(FindFreeMatchDate(CDate(16, 5, 1998), teams, 2) == CDate(16, 5, 1998));
    // From a Monday: the Wednesday.
    EXPECT_TRUE(FindFreeMatchDate(CDate(11, 5, 1998), teams, 2) == CDate(13, 5, 1998));
    // A match of either club that day or the day after rules a day out.
    g_competitions[5] = new CBusyCompetition(5, 302, {CDate(13, 5, 1998), CDate(17, 5, 1998)});
    // Club 302 plays on Wednesday 13 May, which rules that day out. Its match on Sunday 17 May
    // rules out Saturday 16 May, the day before, so Wednesday 20 May is the first free day.
    EXPECT_TRUE(FindFreeMatchDate(CDate(11, 5, 1998), teams, 2) == CDate(20, 5, 1998));
    // With a count of 1 only club 301 is looked at, and the busy club 302 no longer matters.
    EXPECT_TRUE(FindFreeMatchDate(CDate(11, 5, 1998), teams, 1) == CDate(13, 5, 1998));
    DestroyCompetitions();
}

TEST(TopDivisionSeasonEnd, EuropeanPlacesFollowTheCups) {
    // The first two go to the European Cup, so the table is walked from index 2, passing over
    // clubs that already have a place elsewhere. A League Cup winner without one takes the last
    // slot. With entrant 12, League Cup winner 9 and European Cup winner 3, the walk gives 2, 4
    // and 5, and 9 comes last.
    struct Case {
        const char* name;
        int cupWinnersCupEntrant;   // set-up index, -1 none
        int leagueCupWinner;        // set-up index, -1 none
        int europeanCupWinner;      // set-up index, -1 none
        int uefa[4];                // set-up indexes of the four places
    } cases[] = {
        {"league cup winner third in the table takes the last place", 12, 2, -1, {3, 4, 5, 2}},
        {"league cup winner already in the European Cup", 12, 0, -1, {2, 3, 4, 5}},
        {"league cup winner holds the Cup Winners' Cup place", 12, 12, -1, {2, 3, 4, 5}},
        {"European Cup winner skipped", 12, 9, 3, {2, 4, 5, 9}},
        {"Cup Winners' Cup entrant from the table skipped", 2, -1, -1, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        RankedFixture<CGaldernLeague> f;
        CGaldernLeague& d = f.div;
        auto id = [&](int i) { return i < 0 ? 0 : T(d, i); };
        CCupResults cups;
        // The source reads cups by reference, so changes made to it further down are seen on the
        // next day run. It has to be removed before the end of the loop body, where cups ceases to
        // exist.
        SetCupResultsSource([&] { return cups; });
        EXPECT_EQ(f.Day(11, 5), 0);
        EXPECT_EQ(d.GetEuropeanCupEntrant1(), T(d, 0)) << c.name;
        EXPECT_EQ(d.cupWinnersCupDecided, 0) << c.name;   // the FA Cup has not chosen yet
        EXPECT_EQ(d.GetUEFACupEntrant(0), 0) << c.name;
        cups.faCupDone = true;
        cups.faCupCupWinnersCupEntrant = id(c.cupWinnersCupEntrant);
        EXPECT_EQ(f.Day(12, 5), 0);
        EXPECT_EQ(d.GetCupWinnersCupEntrant(), id(c.cupWinnersCupEntrant)) << c.name;
        EXPECT_EQ(d.GetUEFACupEntrant(0), 0) << c.name;   // the European finals are still to come
        cups.leagueCupDone = cups.europeanFinalsDone = true;
        cups.leagueCupWinner = id(c.leagueCupWinner);
        cups.europeanCupWinner = id(c.europeanCupWinner);
        // The days from 13 to 26 May are not run: the places are settled on the first day
        // processed after the results are in.
        EXPECT_EQ(f.Day(27, 5), 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.GetUEFACupEntrant(i), T(d, c.uefa[i])) << c.name << " place " << i;
        EXPECT_EQ(d.IsSeasonDecided(), 1) << c.name;
        SetCupResultsSource(nullptr);
    }
}

// Places 3 to 6 go to the UEFA Cup here, so the 6th and 7th being level leaves only the fourth
// slot open. The other three are filled at once.
TEST(TopDivisionSeasonEnd, LevelForTheLastUEFACupPlaceWaitsForItsDate) {
    RankedFixture<CGaldernLeague> f(5, 6);
    CGaldernLeague& d = f.div;
    EXPECT_EQ(f.Day(11, 5), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.GetUEFACupEntrant(i), T(d, 2 + i));
    EXPECT_EQ(d.GetUEFACupEntrant(3), 0);
    ASSERT_EQ(d.titlePending, 1);   // the title's fields serve this match
    EXPECT_EQ(d.titleDecider->homeTeamId, T(d, 5));
    EXPECT_EQ(d.titleDecider->awayTeamId, T(d, 6));
    EXPECT_TRUE(d.titleDeciderDate == CDate(13, 5, 1998));
    EXPECT_EQ(d.IsSeasonDecided(), 0);
    EXPECT_EQ(f.Day(13, 5), 1);
    EXPECT_TRUE(d.GetUEFACupEntrant(3) == T(d, 5) || d.GetUEFACupEntrant(3) == T(d, 6));
    EXPECT_EQ(d.titlePending, 0);
    EXPECT_EQ(d.IsSeasonDecided(), 1);
    // Played, the match no longer widens the season's dates.
    EXPECT_EQ(d.IsFinished(CDate(13, 5, 1998)), 1);
}

// Saves between the legs, the point where the play-offs are half played, and lets the loaded copy
// finish them by itself.
TEST(LowerDivisionSeasonEnd, ASavedDivisionResumesItsPlayoffs) {
    RankedFixture<CSecondDivision> f;
    CSecondDivision* second = &f.div;
    for (int day = 3; day <= 6; ++day) f.Day(day, 5);
    ASSERT_EQ(second->firstLegs.data[0].played, 1);
    const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return second->Save(w); });
    ASSERT_FALSE(bytes.empty());

    CSecondDivision loaded;
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    ASSERT_EQ(loaded.Load(r), 1);
    EXPECT_EQ(loaded.GetPlayoffState(), 1);
    EXPECT_TRUE(loaded.secondLegDate == CDate(9, 5, 1998));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.playoffTeams[i], second->playoffTeams[i]);
    const uint8_t firstLegHome = loaded.firstLegs.data[0].homeGoals;
    // The loaded division stands in as the current competition while its days are run. The
    // fixture's own is put back afterwards, because loaded is destroyed before the fixture is.
    g_currentCompetition = &loaded;
    int played = 0;
    for (CDate day(7, 5, 1998); day.IsBefore(CDate(1, 6, 1998)); day.NextDay()) {
        g_currentDate = day;
        played += loaded.ProcessDay(day);
    }
    g_currentCompetition = second;
    EXPECT_EQ(played, 2);   // second legs and the final; the first legs stand
    EXPECT_EQ(loaded.firstLegs.data[0].homeGoals, firstLegHome);
    EXPECT_EQ(loaded.GetPlayoffState(), 3);
    EXPECT_EQ(loaded.IsSeasonDecided(), 1);
    // The second leg took its carried goals from the loaded first leg, so the aggregate survives
    // the save.
    EXPECT_EQ(loaded.secondLegs.data[0].otherLegAwayGoals, firstLegHome);
}
