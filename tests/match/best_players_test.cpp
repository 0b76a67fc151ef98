/*
 * Checks how CMatch picks three ids from its statistic rows and goal entries: the man of the match
 * over both clubs, and the best player of each club. A test fills a fresh match through the row
 * and goal helpers, sets the score where it matters, calls ChooseBestPlayers and compares the ids.
 * The order of the AddRow calls is part of a case, since ties and hat-tricks are settled by row
 * position.
 */
#include <gtest/gtest.h>

#include "match/match_record.h"

namespace {

// Brace lists below fill this by position; the last three counts may be left off and are then 0.
struct Row {
    uint16_t id;
    int onBall, played, shotsOn, shotsOff, passOk, passBad, tackleWon, tackleLost, goals;
    int bookings = 0, sentOff = 0, dismissals = 0;
};

void AddRow(CDynArray<CMatchPlayerStats>& list, const Row& r) {
    CMatchPlayerStats* s = list.AddSlot();
    s->playerId = r.id;
    s->minutesOnBall = r.onBall;
    s->minutesPlayed = r.played;
    s->shotsOnTarget = r.shotsOn;
    s->shotsOffTarget = r.shotsOff;
    s->passesCompleted = r.passOk;
    s->passesMissed = r.passBad;
    s->tacklesWon = r.tackleWon;
    s->tacklesLost = r.tackleLost;
    s->goals = r.goals;
    s->bookings = r.bookings;
    s->sentOffDirect = r.sentOff;
    s->dismissals = r.dismissals;
}

// Rating 57 + 10 per goal: the worked example.
Row Example(uint16_t id, int goals) { return {id, 10, 90, 2, 1, 20, 5, 3, 1, goals}; }
Row Plain(uint16_t id) { return {id, 10, 90, 0, 0, 0, 0, 0, 0, 0}; }  // rating 2

// Adds to the goal list only: the player's row and the score stay as they were, so a tally can
// change without the rating.
void AddGoalEntry(CMatch& m, uint16_t player, uint16_t team, uint32_t own) {
    const CMatchGoal g = {player, team, 1, 10, own};
    m.AppendGoals(&g, 1);
}

TEST(BestPlayers, NoRowsGiveNoIds) {
    CMatch m;
    // Non-zero beforehand, so the zeros below prove that the call clears old ids.
    m.manOfTheMatchId = 5;
    m.bestHomePlayerId = 6;
    m.ChooseBestPlayers();
    EXPECT_EQ(m.manOfTheMatchId, 0);
    EXPECT_EQ(m.bestHomePlayerId, 0);
    EXPECT_EQ(m.bestAwayPlayerId, 0);
}

TEST(BestPlayers, WorkedExampleOutratesAWeakerPlayer) {
    CMatch m;
    AddRow(m.homeStats, Plain(1));
    // Rated 57 + 10 = 67 against the home player's 2.
    AddRow(m.awayStats, Example(2, 1));
    m.ChooseBestPlayers();
    EXPECT_EQ(m.manOfTheMatchId, 2);  // from the losing or level club alike
    EXPECT_EQ(m.bestHomePlayerId, 1);
    EXPECT_EQ(m.bestAwayPlayerId, 2);
}

TEST(BestPlayers, FullTieGoesAwayOnlyWhenAwayWon) {
    struct Case {
        int home, away;
        uint16_t expected;
    };
    // Both players rate 57 with no goal entries, so the score alone decides.
    const Case cases[] = {{0, 1, 2}, {1, 1, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        CMatch m;
        m.homeGoals = uint8_t(c.home);
        m.awayGoals = uint8_t(c.away);
        AddRow(m.homeStats, Example(1, 0));
        AddRow(m.awayStats, Example(2, 0));
        m.ChooseBestPlayers();
        EXPECT_EQ(m.manOfTheMatchId, c.expected) << c.home << "-" << c.away;
    }
}

TEST(BestPlayers, GoalTallyBreaksRatingTiesOwnGoalsCount) {
    CMatch m;
    AddRow(m.homeStats, Example(1, 0));
    AddRow(m.homeStats, Example(3, 0));
    AddGoalEntry(m, 3, 20, 1);  // an own goal still counts as an entry
    m.ChooseBestPlayers();
    EXPECT_EQ(m.manOfTheMatchId, 3);
    EXPECT_EQ(m.bestHomePlayerId, 3);
}

TEST(BestPlayers, ThreeGoalsMakeTheClubsBestLastRowWins) {
    CMatch m;
    AddRow(m.homeStats, Example(1, 0));
    AddRow(m.homeStats, {4, 0, 90, 0, 9, 0, 9, 0, 9, 3});
    AddRow(m.homeStats, {5, 0, 90, 0, 9, 0, 9, 0, 9, 4});
    // Five goals in the last row would win, but the dismissal rules it out and player 5 stays.
    Row sentOff = {6, 0, 90, 0, 9, 0, 9, 0, 9, 5};
    sentOff.sentOff = 1;
    sentOff.dismissals = 1;
    AddRow(m.homeStats, sentOff);
    m.ChooseBestPlayers();
    EXPECT_EQ(m.bestHomePlayerId, 5);
}

TEST(BestPlayers, DismissedReferenceRowLeavesNoManOfTheMatch) {
    CMatch m;
    // Rated 87, yet its dismissal yields id 0 instead of passing the choice to player 2.
    Row first = Example(1, 3);
    first.dismissals = 1;
    AddRow(m.homeStats, first);
    AddRow(m.homeStats, Plain(2));
    m.ChooseBestPlayers();
    EXPECT_EQ(m.manOfTheMatchId, 0);
    // A booked-twice player is passed over but the walk goes on.
    CMatch n;
    AddRow(n.homeStats, Plain(1));
    Row twice = Example(2, 2);
    twice.bookings = 2;
    AddRow(n.homeStats, twice);
    n.ChooseBestPlayers();
    EXPECT_EQ(n.manOfTheMatchId, 1);
}

TEST(BestPlayers, RatingUsesUnsignedShares) {
    CMatch m;
    // 0/0 shares are 0; ten goals cap at +100.
    AddRow(m.homeStats, {1, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    // Uncapped, the goals would give 120 and 110.
    AddRow(m.homeStats, {2, 0, 0, 0, 0, 0, 0, 0, 0, 11});
    m.ChooseBestPlayers();
    EXPECT_EQ(m.manOfTheMatchId, 1);  // equal 100 ratings and tallies: earlier stays
    EXPECT_EQ(m.bestHomePlayerId, 2);  // last row with three goals or more
}

}  // namespace
