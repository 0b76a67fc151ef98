// A club's questions about its line-up, its non-EU players, its manager and
// its league standing.
#include <gtest/gtest.h>

#include <cstring>

#include "players_fixture.h"
#include "world/competitionlink.h"

namespace {

// A league that answers fixed objectives and positions.
struct FixedLeague : CWorldCompetitionLink {
    // Each test row overwrites these answers before it asks the club.
    int met = 0, acceptable = 0, position = 7;
    int IsObjectiveMet(int, int) override { return met; }
    int IsObjectiveAcceptable(int, int) override { return acceptable; }
    // The 99 is a marker: a club outside competitions 0 to 3 must report position 0, so 99 turning
    // up would mean that the league had been asked after all.
    int GetPosition(int c, int) override { return c <= 3 ? position : 99; }
};

class TeamQueriesTest : public pt::MiniWorld {
protected:
    // The link may point to a league that was local to the test body and is gone by now, so it is
    // cleared before the world is taken down.
    void TearDown() override {
        SetWorldCompetitionLink(nullptr);
        MiniWorld::TearDown();
    }
};

// Numbers 1 to 11 are the line-up and 12 to 14 the bench. The queries take no competition
// argument; they read the current one from a global, so the same squad gives different answers as
// that changes.
TEST_F(TeamQueriesTest, LineUpQueriesFollowTheCompetitionBeingPlayed) {
    CTeam* t = AddTeam(10);
    // Squad numbers 1..14 in list order.
    struct Spec {
        uint8_t nationality;
        bool injured;
        uint8_t state0, state1;  // absence state in competitions 0 and 1
    };
    const Spec specs[14] = {
        {pt::kEu, false, 0, 0},    {pt::kNonEu, false, 0, 0}, {pt::kNonEu, false, 6, 0},  // 3 booked once
        {pt::kEu, true, 0, 0},                                                          // 4 injured
        {pt::kNonEu, false, 2, 0},                                                      // 5 banned in 0
        {pt::kEu, false, 0, 3},                                                         // 6 banned in 1
        {pt::kEu, false, 0, 0},    {pt::kEu, false, 0, 0},    {pt::kEu, false, 0, 0},
        {pt::kEu, false, 0, 0},    {pt::kNonEu, false, 0, 0},                           // 11 non-EU
        {pt::kNonEu, false, 0, 0},                                                      // 12 bench, non-EU
        {pt::kEu, false, 7, 0},    {pt::kEu, true, 0, 0},
    };
    CPlayer* players[14];
    for (int i = 0; i < 14; ++i) {
        players[i] = AddPlayer(t, static_cast<uint16_t>(100 + i), i == 0 ? 0 : 2, i == 0 ? 0 : 8, 50 + i, 25,
                               specs[i].nationality);
        // An injury counts in every competition, unlike the absence states, which are held per
        // competition.
        if (specs[i].injured) players[i]->injury.weeksLeft = 2;
        players[i]->absenceState[0] = specs[i].state0;
        players[i]->absenceState[1] = specs[i].state1;
    }

    // The rating is a plain sum over the free line-up players, not an average. Squad number n sits
    // at index n - 1.
    auto rating = [&](std::initializer_list<int> numbers) {
        uint32_t sum = 0;
        for (int n : numbers) sum += static_cast<uint32_t>(players[n - 1]->GetOverall());
        return sum;
    };

    struct Case {
        int competition;
        // The squad count ignores absences; the line-up count leaves out players who are not free.
        // In competition 0 the line-up's non-EU players are 2, 3, 5 and 11, and 3 and 5 drop out,
        // which leaves 2. The last three are flags: 3, 4 and 5 are all missing there, yet
        // unavailable is 1.
        uint32_t nonEuSquad, nonEuLineUp, banned, unavailable, reserve;
        std::initializer_list<int> available;  // squad numbers counted in the rating
    };
    const Case cases[] = {
        // Competition 0: 3 booked once, 4 injured, 5 banned.
        {0, 5, 2, 1, 1, 1, {1, 2, 6, 7, 8, 9, 10, 11}},
        // Competition 1: only 4 injured and 6 banned; 3 and 5 play.
        {1, 5, 4, 1, 1, 1, {1, 2, 3, 5, 7, 8, 9, 10, 11}},
        // Competition 2: everybody free but the injured 4.
        {2, 5, 4, 0, 1, 1, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        plrules::SetCurrentCompetitionId(c.competition);
        SCOPED_TRACE(c.competition);
        EXPECT_EQ(t->CountNonEuPlayers(), c.nonEuSquad);
        EXPECT_EQ(t->CountNonEuInLineUp(), c.nonEuLineUp);
        EXPECT_EQ(t->HasBannedInLineUp(), c.banned);
        EXPECT_EQ(t->HasUnavailableInLineUp(), c.unavailable);
        EXPECT_EQ(t->HasAvailableReserve(), c.reserve);
        EXPECT_EQ(t->GetLineUpRating(), rating(c.available));
        EXPECT_EQ(t->HasInjuredInLineUp(), 1u);
    }

    // The bench's non-EU player and a line-up player's ban after number 11
    // do not count.
    plrules::SetCurrentCompetitionId(0);
    // With numbers 2 and 11 now from the EU, the non-EU players left are 3, 5 and 12: three in the
    // squad, but none of them free in the line-up.
    players[1]->nationality = pt::kEu;
    players[10]->nationality = pt::kEu;
    EXPECT_EQ(t->CountNonEuInLineUp(), 0u);
    EXPECT_EQ(t->CountNonEuPlayers(), 3u);
    players[4]->absenceState[0] = 0;
    EXPECT_EQ(t->HasBannedInLineUp(), 0u);  // number 13's state 7 is on the bench
    players[3]->injury.weeksLeft = 0;
    EXPECT_EQ(t->HasUnavailableInLineUp(), 1u);  // number 3, booked once, is not free
    players[2]->absenceState[0] = 0;
    EXPECT_EQ(t->HasUnavailableInLineUp(), 0u);
    EXPECT_EQ(t->HasInjuredInLineUp(), 0u);
    // Every reserve kept out: none available.
    players[11]->injury.weeksLeft = 1;
    // Number 14 is still injured from the table, so with 12 injured and 13 banned the bench is
    // used up.
    players[12]->absenceState[0] = 2;
    EXPECT_EQ(t->HasAvailableReserve(), 0u);

    // A club without players must answer 0 throughout.
    CTeam empty(11);
    EXPECT_EQ(empty.GetLineUpRating(), 0u);
    EXPECT_EQ(empty.CountNonEuPlayers(), 0u);
    EXPECT_EQ(empty.HasBannedInLineUp(), 0u);
}

TEST_F(TeamQueriesTest, NonEuFollowsTheCountryRule) {
    CTeam* t = AddTeam(10);
    CPlayer* eu = AddPlayer(t, 100, 2, 8, 60, 25, pt::kEu);
    CPlayer* other = AddPlayer(t, 101, 2, 8, 60, 25, pt::kNonEu);
    EXPECT_EQ(eu->IsNonEu(), 0);
    // Only zero or non-zero is promised here, not the value 1.
    EXPECT_NE(other->IsNonEu(), 0);
}

TEST_F(TeamQueriesTest, ManagerNameIsTheHumanManagersWhenThereIsOne) {
    CTeam* computer = AddTeam(10);
    // Without an entry the name is an empty text, not null, so callers can print it directly.
    EXPECT_STREQ(computer->GetManagerName(), "");
    char entry[] = "Database Boss";
    computer->managerName = entry;
    EXPECT_STREQ(computer->GetManagerName(), "Database Boss");
    EXPECT_EQ(computer->GetHumanManager(), nullptr);

    CTeam* human = AddTeam(20, 0, 5, true);
    char entry2[] = "Old Boss";
    human->managerName = entry2;
    // The manager is reached through the number kept in the club. Renaming him leaves the club's
    // own entry alone, which is why that entry can return below.
    g_managers.Get(human->humanManager)->SetName("New Manager");
    EXPECT_STREQ(human->GetManagerName(), "New Manager");
    EXPECT_EQ(human->GetHumanManager(), g_managers.Get(human->humanManager));

    // Sacked: the club's own entry again.
    human->humanManager = 0xFFFF;
    EXPECT_STREQ(human->GetManagerName(), "Old Boss");
    // Both entries are arrays on this test's stack, so the pointers are cleared before the arrays
    // go out of scope.
    computer->managerName = nullptr;
    human->managerName = nullptr;
}

TEST_F(TeamQueriesTest, ObjectivesAndPositionOutsideTheLeaguesAreFixed) {
    FixedLeague league;
    SetWorldCompetitionLink(&league);
    CTeam* t = AddTeam(10);
    struct Case {
        uint32_t competition;
        int met, acceptable, position;  // the league's answers
        int wantMet, wantAcceptable, wantPosition;
    };
    // Competitions 0 to 3 pass the league's answers on, except that a position of -1 becomes 0.
    // For 7, 13 and 0xFFFF the league's 0, 0 and 7 are ignored: both objectives count as fulfilled
    // and the position is 0.
    const Case cases[] = {
        {0, 0, 0, 7, 0, 0, 7},   {3, 1, 1, 0, 1, 1, 0},   {2, 1, 0, -1, 1, 0, 0},
        {7, 0, 0, 7, 1, 1, 0},   {13, 0, 0, 7, 1, 1, 0},  {0xFFFF, 0, 0, 7, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competition);
        t->competition = c.competition;
        league.met = c.met;
        league.acceptable = c.acceptable;
        league.position = c.position;
        EXPECT_EQ(t->IsObjectiveMet(), c.wantMet);
        EXPECT_EQ(t->IsObjectiveAcceptable(), c.wantAcceptable);
        EXPECT_EQ(t->GetLeaguePosition(), c.wantPosition);
    }
}

}  // namespace
