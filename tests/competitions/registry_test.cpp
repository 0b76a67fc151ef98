#include <gtest/gtest.h>

#include "test_world.h"

#include <cstring>

#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "competitions/pending_competition.h"
#include "world/playerindex.h"

namespace {
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        testworld::Reset();
        testworld::AddBuiltInTeams();
        CreateCompetitions();
    }
    void TearDown() override {
        DestroyCompetitions();
        testworld::Reset();
    }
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
        EXPECT_EQ(g_competitions[id]->GetName(buffer, std::strlen(names[id][0])), nullptr);
        EXPECT_EQ(buffer[0], 'x');
        EXPECT_EQ(g_competitions[id]->GetGroupName(1, buffer, sizeof buffer), nullptr);
    }
    EXPECT_EQ(g_competitions[0]->GetNumTeams(), 20);
    EXPECT_EQ(g_competitions[3]->GetNumTeams(), 24);
    EXPECT_EQ(g_competitions[3]->GetTeam(23), 3311);
    EXPECT_STREQ(g_competitions[1]->GetPositionName(-1), "POS 1");
    EXPECT_STREQ(g_competitions[2]->GetPositionName(30), "POS 24");
    EXPECT_STREQ(g_competitions[0]->GetPositionName(25), "POS 20");
}

TEST_F(RegistryTest, Queries) {
    EXPECT_EQ(GetDivisionOfTeam(318), 1);
    EXPECT_EQ(GetDivisionOfTeam(3311), 3);
    EXPECT_EQ(GetDivisionOfTeam(4242), 0);   // in no division: the same as the top division
    EXPECT_EQ(GetDivisionOfTeam(0), 0);      // no human manager anywhere
    testworld::Team(391)->humanManager = 0;
    EXPECT_EQ(GetDivisionOfTeam(0), 3);
    CDate start;
    EXPECT_TRUE(*GetEarliestLeagueStart(&start) == CDate(9, 8, 1997));
    EXPECT_EQ(IsAnyMatchOn(CDate(9, 8, 1997), 325), 1);
    EXPECT_EQ(IsAnyMatchOn(CDate(11, 8, 1997), 325), 0);
    EXPECT_EQ(IsInEuropeanCompetition(303), 0);
    EXPECT_EQ(GetTotalMatchesPlayed(318), 0);
    {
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
    EXPECT_EQ(prizes->GetGroupOfTeam(318), -1);
    EXPECT_EQ(g_competitions[1]->GetGroupOfTeam(318), 0);
    EXPECT_EQ(g_competitions[1]->GetGroupOfTeam(303), -1);
    EXPECT_EQ(g_competitions[1]->HasTable(0), 1);
    EXPECT_EQ(g_competitions[4]->HasTable(0), 0);
    CIdList list;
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
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayer(&p), 1);
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayerId(7), 0);   // not in the index
        g_playerIndex.Register(&p);
        EXPECT_EQ(g_competitions[1]->IsNonEUPlayerId(7), 1);
        g_playerIndex.Unregister(&p);
    }
    EXPECT_EQ(g_competitions[1]->GetMaxNonEUPlayers(), 6);
    EXPECT_EQ(g_competitions[1]->GetMaxNonEUFielded(), 4);
    EXPECT_NE(std::strstr(g_competitions[1]->GetNonEUPlayersMessage(), "six players"), nullptr);
}

namespace {
class DatedCompetition : public CPendingCompetition {
public:
    DatedCompetition() : CPendingCompetition(13) {}
    CDate* GetFirstDate(CDate* out) override { *out = CDate(2, 8, 1997); return out; }
    CDate* GetLastDate(CDate* out) override { *out = CDate(20, 8, 1997); return out; }
};
}  // namespace

TEST(CompetitionBase, StartAndFinishDates) {
    DatedCompetition c;
    EXPECT_EQ(c.IsBeforeStart(CDate(1, 8, 1997)), 1);
    EXPECT_EQ(c.IsBeforeStart(CDate(2, 8, 1997)), 0);
    EXPECT_EQ(c.IsFinished(CDate(20, 8, 1997)), 0);
    EXPECT_EQ(c.IsFinished(CDate(21, 8, 1997)), 1);
    EXPECT_EQ(c.GetObjectiveRating(1, 2), 99);
    EXPECT_EQ(c.GetPosition(1), -1);
    EXPECT_EQ(c.ReservedValue1(), 6);
    EXPECT_EQ(c.ReservedValue2(), 0);
    CPendingCompetition cup(5);
    EXPECT_EQ(cup.ReservedValue1(), 3);
    EXPECT_EQ(cup.ReservedValue2(), 1);
    // A division whose last match is still unplayed is not finished.
    CSecondDivision d;
    EXPECT_EQ(d.IsFinished(CDate(1, 1, 1999)), 0);
}

TEST(CompetitionBase, DestroyToleratesAHalfFilledTable) {
    g_competitions[4] = new CPendingCompetition(4);
    DestroyCompetitions();
    for (CCompetition* c : g_competitions) EXPECT_EQ(c, nullptr);
}
