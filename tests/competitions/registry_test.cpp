/*
 * Checks the global table of competitions from the outside: the names each entry gives, the
 * queries that search across entries, and the rules the base class supplies. The fixture fills the
 * table from the built-in teams, and the tests then reach every competition through g_competitions
 * or the free query functions. The last two fixture tests go one layer up: a club's books and the
 * season record ask their questions through the world's competition link, which the registry
 * answers unless another link is installed. Table, managers, dates and link are all global, so a
 * test that changes them has to leave them as the next one expects.
 */
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "test_world.h"

#include <cstring>

#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "competitions/preseason.h"
#include "stub_competition.h"
#include "world/competitionlink.h"
#include "world/manager.h"
#include "world/playerindex.h"
#include "world/stadium.h"

namespace {
// Gives each test a freshly built table with the season's built-in clubs. Tests may overwrite
// clubs and divisions freely, because the state is reset both before and after.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testworld::Reset();
        testworld::AddBuiltInTeams();
        CreateCompetitions();
    }
    void TearDown() override { ResetGameState(); }
};
}  // namespace

TEST_F(RegistryTest, FourteenCompetitionsWithTheirNames) {
    const char* names[14][2] = {{"Galdern League", "Galdern"},
                                {"First Division", "1st Div."},
                                {"Second Division", "2nd Div."},
                                {"Third Division", "3rd Div."},
                                {"F.A. Cup", "F.A. Cup"},
                                {"Coca-Cola Cup", "Coca-Cola"},
                                {"Charity Shield", "Charity"},
                                {"UEFA Cup", "UEFA C."},
                                {"Cup Winners' Cup", "C. Winners'"},
                                {"European Cup", "Euro. Cup"},
                                {"European Supercup", "Euro. Supercup"},
                                {"Intercontinental Cup", "Interc. Cup"},
                                {"Prizes", "Prizes"},
                                {"Preseason", "Preseason"}};
    for (int id = 0; id < 14; ++id) {
        ASSERT_NE(g_competitions[id], nullptr);
        EXPECT_STREQ(g_competitions[id]->GetName(), names[id][0]);
        EXPECT_STREQ(g_competitions[id]->GetShortName(), names[id][1]);
        char buffer[64];
        EXPECT_STREQ(g_competitions[id]->GetName(buffer, sizeof buffer), names[id][0]);
        std::memset(buffer, 'x', sizeof buffer);
        // A size equal to the name's length leaves no room for the terminating zero: "Prizes"
        // needs 7 bytes and gets 6. The answer must be null with the buffer untouched, which the
        // 'x' fill makes visible.
        EXPECT_EQ(g_competitions[id]->GetName(buffer, std::strlen(names[id][0])), nullptr);
        EXPECT_EQ(buffer[0], 'x');
        EXPECT_EQ(g_competitions[id]->GetGroupName(1, buffer, sizeof buffer), nullptr);
    }
    EXPECT_EQ(g_competitions[0]->GetNumTeams(), 20);
    EXPECT_EQ(g_competitions[3]->GetNumTeams(), 24);
    EXPECT_EQ(g_competitions[3]->GetTeam(23), 3311);
    // Positions outside the table are clamped to its ends: -1 gives the first place, 30 gives 24
    // in a division of 24, and 25 gives 20 in the top one.
    EXPECT_STREQ(g_competitions[1]->GetPositionName(-1), "POS 1");
    EXPECT_STREQ(g_competitions[2]->GetPositionName(30), "POS 24");
    EXPECT_STREQ(g_competitions[0]->GetPositionName(25), "POS 20");
}

TEST_F(RegistryTest, Queries) {
    EXPECT_EQ(GetDivisionOfTeam(318), 1);
    EXPECT_EQ(GetDivisionOfTeam(3311), 3);
    EXPECT_EQ(GetDivisionOfTeam(4242), 0);   // in no division: the same as the top division
    EXPECT_EQ(GetDivisionOfTeam(0), 0);      // no human manager anywhere
    // Id 0 asks for the human manager's club. Once 391, a club of the Third Division, has manager
    // 0, the same question that gave 0 gives 3.
    testworld::Team(391)->humanManager = 0;
    EXPECT_EQ(GetDivisionOfTeam(0), 3);
    CDate start;
    EXPECT_TRUE(*GetEarliestLeagueStart(&start) == CDate(9, 8, 1997));
    EXPECT_EQ(IsAnyMatchOn(CDate(9, 8, 1997), 325), 1);
    EXPECT_EQ(IsAnyMatchOn(CDate(11, 8, 1997), 325), 0);
    EXPECT_EQ(IsInEuropeanCompetition(303), 1);   // the champion of 1996-97 in the European Cup
    EXPECT_EQ(IsInEuropeanCompetition(318), 0);
    EXPECT_EQ(GetTotalMatchesPlayed(318), 0);
    {
        // The clubs are needed only while the day is played. The count below is asked after they
        // are gone, so it has to come from the competition's own matches.
        testworld::MatchWorld clubs(GetBuiltInSeason(1).teamIds, 24);
        g_competitions[1]->ProcessDay(CDate(9, 8, 1997));
    }
    EXPECT_EQ(GetTotalMatchesPlayed(325), 1);
    // With no state files only the answer of the last competition comes back.
    EXPECT_EQ(SwapInAllCompetitions(), 1);
    EXPECT_EQ(g_competitions[1]->GetNumTeams(), 24);
}

TEST_F(RegistryTest, GroupsAndTables) {
    CCompetition* prizes = g_competitions[12];
    EXPECT_EQ(prizes->GetNumGroups(), 0);
    // -1 means the team is in no group. It must stay distinct from 0, which is the number of a
    // division's single group.
    EXPECT_EQ(prizes->GetGroupOfTeam(318), -1);
    EXPECT_EQ(g_competitions[1]->GetGroupOfTeam(318), 0);
    EXPECT_EQ(g_competitions[1]->GetGroupOfTeam(303), -1);
    EXPECT_EQ(g_competitions[1]->HasTable(0), 1);
    EXPECT_EQ(g_competitions[4]->HasTable(0), 0);
    CIdList list;
    // The list starts with an entry so that the check below can tell a list that was emptied from
    // one that was never touched.
    list.AddUnique(5);
    EXPECT_EQ(g_competitions[4]->GetTable(0, &list), 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(g_competitions[1]->GetNumTeamsInGroup(0), 24);
    EXPECT_EQ(g_competitions[1]->GetNumTeamsInGroup(1), 0);
    EXPECT_EQ(g_competitions[1]->GetTeamInGroup(1, 0), 0);
    EXPECT_EQ(g_competitions[1]->GetTablePositionAfterRound(0, 318, 40), 0);
    EXPECT_EQ(g_competitions[1]->GetTablePositionAfterRound(0, 318, 0), 0);
}

TEST_F(RegistryTest, NonEuRules) {
    testworld::Team(318)->country = 2;    // an EU country
    testworld::Team(313)->country = 62;   // not in the EU
    // Three kinds of answer: the leagues and the two domestic cups count only the club from
    // country 62, the Prizes entry counts both clubs, and the other competitions listed count
    // neither.
    struct { int id; int eu; int nonEu; } cases[] = {
        {0, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 0}, {7, 0, 0}, {11, 0, 0}, {12, 1, 1}, {13, 0, 0}};
    for (auto& c : cases) {
        EXPECT_EQ(g_competitions[c.id]->IsNonEUTeam(318), c.eu) << c.id;
        EXPECT_EQ(g_competitions[c.id]->IsNonEUTeam(313), c.nonEu) << c.id;
    }
    g_playerIndex.Reset();
    {
        CPlayer p(0);
        p.id = 7;
        p.nationality = 62;
        // Asking with the player himself needs no index; asking by id does, and an id that is not
        // registered counts as 0 rather than failing.
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayer(&p), 1);
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayerId(7), 0);   // not in the index
        g_playerIndex.Register(&p);
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayerId(7), 1);
        // The player is a local object, so his entry has to go before the block ends.
        g_playerIndex.Unregister(&p);
    }
    EXPECT_EQ(g_competitions[1]->GetMaxNonEUPlayers(), 6);
    EXPECT_EQ(g_competitions[1]->GetMaxNonEUFielded(), 4);
    EXPECT_NE(std::strstr(g_competitions[1]->GetNonEUPlayersMessage(), "six players"), nullptr);
}

namespace {
// Fixes the first and last dates at 2 and 20 August, so that the base class's own start and finish
// rules can be tried on both sides of each boundary.
class DatedCompetition : public CStubCompetition {
public:
    DatedCompetition() : CStubCompetition(13) {}
    CDate* GetFirstDate(CDate* out) override { *out = CDate(2, 8, 1997); return out; }
    CDate* GetLastDate(CDate* out) override { *out = CDate(20, 8, 1997); return out; }
};
}  // namespace

TEST(CompetitionBase, StartAndFinishDates) {
    DatedCompetition c;
    // Both boundary days belong to the competition: on 2 August it has started, and on 20 August
    // it is not yet finished. Only the 21st is past the end.
    EXPECT_EQ(c.IsBeforeStart(CDate(1, 8, 1997)), 1);
    EXPECT_EQ(c.IsBeforeStart(CDate(2, 8, 1997)), 0);
    EXPECT_EQ(c.IsFinished(CDate(20, 8, 1997)), 0);
    EXPECT_EQ(c.IsFinished(CDate(21, 8, 1997)), 1);
    EXPECT_EQ(c.GetObjectiveRating(1, 2), 99);
    EXPECT_EQ(c.GetPosition(1), -1);
    EXPECT_EQ(c.ReservedValue1(), 3);
    EXPECT_EQ(c.ReservedValue2(), 1);
    CPreseason preseason;
    EXPECT_EQ(preseason.ReservedValue1(), 6);
    EXPECT_EQ(preseason.ReservedValue2(), 0);
    // A division whose last match is still unplayed is not finished.
    CSecondDivision d;
    EXPECT_EQ(d.IsFinished(CDate(1, 1, 1999)), 0);
}

TEST(CompetitionBase, DestroyToleratesAHalfFilledTable) {
    // One slot alone is filled, so the teardown has to pass over empty ones. The test has no
    // delete of its own and expects every slot to be null afterwards.
    g_competitions[4] = new CStubCompetition(4);
    DestroyCompetitions();
    for (CCompetition* c : g_competitions) EXPECT_EQ(c, nullptr);
}

namespace {
// The world's own count of league rounds, fixed whatever the date.
struct FixedRounds : CWorldCompetitionLink {
    uint32_t GetRoundOfDate(int, const CDate&) override { return 3; }
};
}  // namespace

// The clubs' books count league match days by the divisions' calendar, which
// the registry answers: the board offer stands for the first ten league
// match days and is gone after them.
TEST_F(RegistryTest, BoardOfferEndsAfterTenLeagueMatchDays) {
    const int id = g_competitions[0]->GetTeam(0);
    CTeam* club = testworld::Team(uint16_t(id));
    g_managers.Clear();
    g_managers.Add(uint32_t(id));
    g_weekOfSeason = 0;
    g_currentDate = CDate(9, 8, 1997);
    club->competition = 0;
    club->SetManagerIndex(0);
    ASSERT_NE(club->stadium, nullptr);
    club->stadium->level = 0;
    club->stadium->boardsSold = 0;

    CDate saturday(9, 8, 1997);
    for (int round = 0; round < 14; ++round) {
        SCOPED_TRACE(round);
        g_currentDate = saturday;
        g_weekOfSeason = round;
        // The round of the day itself is not counted yet: on the opening Saturday the answer is 0,
        // a week later 1.
        EXPECT_EQ(club->GetLeagueMatchesPlayed(), round);
        club->stadium->WeeklyStep(*club);
        // (13 - level) x 300,000 / 13 a week for half the weeks left, in millions.
        const uint32_t offer = round < 10 ? uint32_t((52 - round) / 2 * 9) : 0u;
        // The halving drops the remainder: round 0 gives 52 / 2 * 9 = 234, round 1 gives 51 / 2 =
        // 25, so 225, and round 9 gives 21 * 9 = 189. From round 10 on the offer is 0.
        EXPECT_EQ(club->stadium->boardOffer, offer);
        saturday.AddDays(7);
    }
    // Outside the divisions there are no league match days.
    for (uint32_t c : {5u, 0xFFFFu}) {
        club->competition = c;
        EXPECT_EQ(club->GetLeagueMatchesPlayed(), 0);
    }
    club->competition = 0;
    // Before the first round the count is 0.
    g_currentDate = CDate(2, 8, 1997);
    EXPECT_EQ(club->GetLeagueMatchesPlayed(), 0);

    // Other answers to the world's question give the count.
    FixedRounds world;
    SetWorldCompetitionLink(&world);
    // The date is still 2 August, for which the count 0 was just worked out. Clearing the
    // remembered date makes the world ask the new link instead of repeating that answer.
    g_world.cacheDate[0] = CDate();
    EXPECT_EQ(club->GetLeagueMatchesPlayed(), 3);

    // The link points at a local object, so it must be taken out before the test returns. Null
    // brings back the registry's answers.
    SetWorldCompetitionLink(nullptr);
    club->SetManagerIndex(0xFFFF);
    g_managers.Clear();
    g_weekOfSeason = 0;
}

// The season's record for the bonus names the top division's UEFA Cup
// places and every lower division's promoted clubs, play-off winner included.
TEST_F(RegistryTest, SeasonRecordHoldsTheEuropeanAndPromotionPlaces) {
    SetWorldCompetitionLink(nullptr);
    auto* top = dynamic_cast<CGaldernLeague*>(g_competitions[0]);
    auto* first = dynamic_cast<CFirstDivision*>(g_competitions[1]);
    auto* second = dynamic_cast<CLowerDivision*>(g_competitions[2]);
    auto* third = dynamic_cast<CLowerDivision*>(g_competitions[3]);
    ASSERT_TRUE(top && first && second && third);
    auto team = [](int c, int i) { return g_competitions[c]->GetTeam(i); };
    // The clubs at indexes 4 to 7 get the places, so the cases try both ends, 4 and 7, and their
    // neighbours 3 and 8.
    for (int i = 0; i < 4; ++i) top->uefaCup[i] = int16_t(team(0, 4 + i));
    first->first = int16_t(team(1, 0));
    first->second = int16_t(team(1, 1));
    // The last promoted club is taken from further down in each lower division: index 5 here, 4 in
    // the Second and 6 in the Third. The gap shows that the record goes by the stored ids and not
    // by a run of indexes.
    first->playoffWinner = int16_t(team(1, 5));
    for (int i = 0; i < 3; ++i) second->promoted[i] = int16_t(team(2, i == 2 ? 4 : i));
    for (int i = 0; i < 4; ++i) third->promoted[i] = int16_t(team(3, i == 3 ? 6 : i));

    struct Case {
        int competition, index;
        int uefa, promoted;
        double bonus;  // with no points, no title and no cups
    } cases[] = {
        {0, 4, 1, 0, 10000000.0}, {0, 7, 1, 0, 10000000.0}, {0, 3, 0, 0, 0.0},   {0, 8, 0, 0, 0.0},
        {1, 0, 0, 1, 40000000.0}, {1, 5, 0, 1, 40000000.0}, {1, 2, 0, 0, 0.0},   {2, 1, 0, 1, 20000000.0},
        {2, 4, 0, 1, 20000000.0}, {2, 2, 0, 0, 0.0},        {3, 2, 0, 1, 20000000.0}, {3, 6, 0, 1, 20000000.0},
        {3, 3, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        const int id = team(c.competition, c.index);
        SCOPED_TRACE(id);
        CSeasonRecord record;
        WorldCompetitions().GetSeasonRecord(id, record);
        EXPECT_EQ(record.competition, uint32_t(c.competition));
        EXPECT_EQ(record.uefaPlace, c.uefa);
        EXPECT_EQ(record.promoted, c.promoted);
        EXPECT_EQ(record.champion, 0);
        // Cup results would add to the bonus, so they are blanked to leave the league place as the
        // only thing paid.
        for (auto& cup : record.cups) cup = CSeasonRecord::Cup{};
        EXPECT_DOUBLE_EQ(CalcSeasonBonus(record), c.bonus);
    }
    // A champion's title pays instead of the place.
    top->champion = int16_t(team(0, 4));
    CSeasonRecord record;
    WorldCompetitions().GetSeasonRecord(team(0, 4), record);
    EXPECT_EQ(record.champion, 1);
    for (auto& cup : record.cups) cup = CSeasonRecord::Cup{};
    // The club still stands in uefaCup[0], yet the sum is 100 million and not 110: the place adds
    // nothing to the title.
    EXPECT_DOUBLE_EQ(CalcSeasonBonus(record), 100000000.0);
}
