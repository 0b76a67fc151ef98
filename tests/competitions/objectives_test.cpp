/*
 * Covers how a competition judges players and clubs: disciplinary points and bans, the confidence
 * change after a result, and the objectives given to clubs with their later rating. Most tests run
 * a table of cases against a First Division object, setting its league table, date or decided
 * places by hand instead of playing matches. The last test also needs the shared test world,
 * because a club's objective is stored on the team there.
 */
#include <gtest/gtest.h>

#include "test_world.h"

#include "competitions/divisions.h"
#include "competitions/cup_fa.h"

namespace {
struct DisciplineCase {
    int before, yellow, red;
    int after;
    int banMatches;   // 0: no ban
};
// A yellow card adds 3 points and a red 5. Going past 20, 30, 40 and so on brings a ban of that
// ten less one: 28 + 5 = 33 passes 30, so 3 - 1 = 2 matches. Standing exactly on a ten is not past
// it, so 30 + 3 = 33 bans again. 250 + 6 stops at 255, which passes 250 and gives 25 - 1 = 24,
// while 253 was past it already.
const DisciplineCase kDiscipline[] = {
    {19, 1, 0, 22, 1}, {28, 0, 1, 33, 2}, {22, 1, 0, 25, 0}, {0, 1, 0, 3, 0},   {18, 1, 0, 21, 1},
    {20, 0, 0, 20, 0}, {30, 1, 0, 33, 2}, {40, 0, 1, 45, 3}, {253, 1, 0, 255, 0}, {250, 2, 0, 255, 24},   // the byte stops at 255
};
}  // namespace

TEST(Discipline, BansAtEachNewTenAboveTwenty) {
    CFirstDivision d;
    for (const DisciplineCase& c : kDiscipline) {
        // A new player for each row, since pending events pile up and would spoil the count of
        // one.
        CPlayer p(0);
        p.disciplinaryPoints[1] = uint8_t(c.before);
        d.AddDisciplinaryPoints(&p, c.yellow, c.red);
        EXPECT_EQ(p.disciplinaryPoints[1], uint8_t(c.after)) << c.before;
        if (c.banMatches) {
            // A ban waits as a pending event of this competition.
            ASSERT_EQ(p.pendingEvents.count, 1) << c.before;
            EXPECT_EQ(p.pendingEvents.data[0].event, 8);
            EXPECT_EQ(p.pendingEvents.data[0].matches, c.banMatches);
            EXPECT_EQ(p.pendingEvents.data[0].competition, 1);
        } else {
            EXPECT_EQ(p.pendingEvents.count, 0) << c.before;
        }
        // Points are kept per competition; the First Division uses slot 1 and must leave slot 0
        // alone.
        EXPECT_EQ(p.disciplinaryPoints[0], 0);
    }
    // A competition outside the table of competitions books nothing.
    d.id = 20;
    CPlayer p(0);
    // In a listed competition these cards would be worth 5 * 3 + 5 * 5 = 40 points and a ban.
    d.AddDisciplinaryPoints(&p, 5, 5);
    EXPECT_EQ(p.pendingEvents.count, 0);
}

TEST(Discipline, DomesticCardEvents) {
    CFirstDivision d;
    // One player goes through all three events: each overwrites the absence state, while the
    // pending events add up from 0 to 1 to 2.
    CPlayer p(0);
    d.OnPlayerBooked(&p);   // event 6: recorded, no ban to come
    EXPECT_EQ(p.absenceState[1], 6);
    EXPECT_EQ(p.absenceMatches[1], 1);
    EXPECT_EQ(p.pendingEvents.count, 0);
    d.OnSecondBooking(&p);   // event 5 for 2 matches
    EXPECT_EQ(p.absenceState[1], 5);
    EXPECT_EQ(p.absenceMatches[1], 2);
    ASSERT_EQ(p.pendingEvents.count, 1);
    d.OnPlayerSentOff(&p);
    const int kind = p.absenceState[1];
    // Three kinds are accepted for a sending-off; the length is 2 matches with each of them.
    EXPECT_TRUE(kind == 2 || kind == 9 || kind == 10) << kind;
    EXPECT_EQ(p.absenceMatches[1], 2);
    EXPECT_EQ(p.pendingEvents.count, 2);
    EXPECT_EQ(p.absenceState[0], 0);
}

namespace {
// Win, draw and defeat are seen from the side that forHome names, not from the home side.
struct MoraleCase {
    int homeObjective, awayObjective;
    bool forHome;
    int win, draw, defeat;
};
// The same pair of objectives gives different values by side: 0 v 0 is 8, -2, -10 at home but 10,
// 5, -4 away. The last rows pair objectives from different divisions' ranges or go beyond them: 10
// v 0 gives the home side nothing, yet the away side 15, 0, -4.
const MoraleCase kMorale[] = {
    {0, 0, true, 8, -2, -10},   {0, 3, true, 1, -8, -24},   {3, 0, true, 12, 5, -1},   {1, 3, true, 2, -6, -16},
    {4, 4, true, 8, -1, -8},    {5, 5, true, 8, 0, -8},     {6, 4, true, 10, 3, -3},   {7, 9, true, 8, -1, -8},
    {9, 8, true, 9, 1, -5},     {0, 0, false, 10, 5, -4},   {0, 3, false, 20, 10, -1}, {3, 1, false, 4, -5, -15},
    {4, 4, false, 10, 5, -4},   {5, 6, false, 12, 6, -4}, {6, 5, false, 8, -1, -6},   {8, 7, false, 12, 6, -4}, {7, 8, false, 15, 8, -3},  {9, 9, false, 10, 5, -4},
    {10, 0, true, 0, 0, 0},     {2, 12, false, 0, 0, 0},    {0, 5, true, 8, -2, -10},  {0, 5, false, 15, 0, -4},
    {10, 0, false, 15, 0, -4},  {4, 11, true, 8, -2, -10},
};
}  // namespace

TEST(ResultMorale, TablesBySideAndResult) {
    CFirstDivision d;
    CMatch m;
    m.homeTeamId = 318;
    m.awayTeamId = 313;
    for (const MoraleCase& c : kMorale) {
        const int team = c.forHome ? 318 : 313;
        const int expected[3] = {c.win, c.draw, c.defeat};
        const int scores[3][2] = {{2, 1}, {1, 1}, {0, 3}};   // home side's win, draw, defeat
        for (int k = 0; k < 3; ++k) {
            // A win for the away side is the home side's defeat.
            const int kk = c.forHome ? k : 2 - k;
            m.homeGoals = uint8_t(scores[kk][0]);
            m.awayGoals = uint8_t(scores[kk][1]);
            EXPECT_EQ(d.GetConfidenceChange(m, c.homeObjective, c.awayObjective, team), expected[k])
                << c.homeObjective << " v " << c.awayObjective << (c.forHome ? " home " : " away ") << k;
        }
    }
}

TEST(Objectives, ForRatingAndNames) {
    CFirstDivision first;
    CGaldernLeague top;
    CSecondDivision second;
    CThirdDivision third;
    CFACup cup;
    // Neighbouring ratings pin the limits, such as 64 for objective 4 and 63 for 5. The league
    // rows stay within each division's own range, 0 to 3 at the top, then 4 to 6, 7 to 9 and 10 to
    // 12, whereas the cup rows run from 0 to 9.
    struct { CCompetition* c; int rating; int objective; } cases[] = {
        {&cup, 80, 0},    {&cup, 79, 1},   {&cup, 55, 7},    {&cup, 53, 8},    {&cup, 52, 8},   {&cup, 51, 9},
        {&top, 80, 0},    {&top, 76, 1},   {&top, 75, 2},    {&top, 71, 3},    {&first, 64, 4}, {&first, 63, 5},
        {&first, 60, 5},  {&first, 59, 6}, {&second, 54, 7}, {&second, 52, 8}, {&second, 51, 9}, {&third, 50, 10},
        {&third, 48, 11}, {&third, 47, 12},
    };
    for (auto& c : cases) EXPECT_EQ(c.c->GetObjectiveForRating(c.rating), c.objective) << c.rating;
    EXPECT_STREQ(first.GetObjectiveName(4), "Promotion");
    EXPECT_STREQ(first.GetObjectiveName(5), "Mid Table");
    EXPECT_STREQ(first.GetObjectiveName(6), "Avoid Relegation");
    EXPECT_STREQ(top.GetObjectiveName(1), "U.E.F.A.");
    // The cup hands out objective 0 for a rating of 80 but has no name for it, so code that shows
    // the name must expect a null pointer.
    EXPECT_EQ(cup.GetObjectiveName(0), nullptr);
}

namespace {
struct RatingCase {
    int objective;
    int position;
    int rating;
};
// Positions count from 0, so 2 is third place and 23 is last in a division of 24.
const RatingCase kRatings[] = {
    {0, 2, 99}, {0, 3, 70},  {0, 10, 50}, {0, 15, 30}, {0, 16, 10}, {1, 5, 99},  {1, 8, 70},  {1, 13, 50},
    {1, 14, 20}, {2, 10, 99}, {5, 14, 70}, {8, 15, 30}, {3, 18, 99}, {3, 19, 50}, {4, 3, 99},  {7, 6, 70},
    {4, 11, 50}, {7, 15, 30}, {4, 16, 10}, {6, 16, 99}, {9, 17, 50}, {11, 23, 99},
};
}  // namespace

TEST(Objectives, RatingByPosition) {
    CFirstDivision d;
    const int team = d.teamIds.data[0];
    g_currentDate = CDate(1, 1, 1997);   // before the first date: always 99
    for (const RatingCase& c : kRatings) EXPECT_EQ(d.GetObjectiveRating(team, c.objective), 99);
    g_currentDate = CDate(1, 9, 1997);
    for (const RatingCase& c : kRatings) {
        // Rotates the club list so that the club at index 0 lands on the wanted position: for
        // position 2, i = 2 gives (2 + 24 - 2) % 24 = 0.
        for (int i = 0; i < 24; ++i) d.currentTable.data[i] = d.teamIds.data[(i + 24 - c.position) % 24];
        ASSERT_EQ(d.GetPosition(team), c.position);
        EXPECT_EQ(d.GetObjectiveRating(team, c.objective), c.rating) << c.objective << " at " << c.position;
    }
    // The date is global, so it is moved back before the season for the tests that follow.
    g_currentDate = CDate(1, 1, 1997);
}

TEST(Objectives, FirstDivisionMetAndAcceptable) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    CFirstDivision d;
    const int team = d.teamIds.data[0];
    auto place = [&](int position) {
        for (int i = 0; i < 24; ++i) d.currentTable.data[i] = d.teamIds.data[(i + 24 - position) % 24];
    };
    // Only the first place tells a decided season from an open one here. All places are rewritten
    // on each call with clubs other than the tested one, which wipes what the previous case put
    // there.
    auto decide = [&](bool decided) {
        const int16_t a = d.teamIds.data[5], b = d.teamIds.data[6], c = d.teamIds.data[7];
        d.first = decided ? a : 0;
        d.second = b;
        d.playoffWinner = c;
        d.relegated[0] = d.teamIds.data[8];
        d.relegated[1] = d.teamIds.data[9];
        d.relegated[2] = d.teamIds.data[10];
    };
    // Once the season is decided, the recorded places can outweigh the position: objective 4 at
    // position 2 is met while the season is open, but afterwards only if the club holds a
    // promotion place, and then even from position 9. Objective 6 at 22 is met if the club is not
    // among the relegated. Objective 3 belongs to another division's range and fails even at
    // position 0.
    struct Case {
        int objective;
        int position;
        bool decided;
        int promotedAs;   // 0 none, 2: second place (the deciding match's winner), 9: relegated
        int met, acceptable;
    } cases[] = {
        {4, 2, false, 0, 1, 1},  {4, 3, false, 0, 0, 1},  {4, 8, false, 0, 0, 0},  {4, 2, true, 2, 1, 1},
        {4, 2, true, 0, 0, 1},   {4, 9, true, 2, 1, 1},   {5, 14, false, 0, 1, 1}, {5, 14, true, 0, 0, 1},
        {5, 13, true, 0, 1, 1},  {5, 18, false, 0, 0, 0}, {5, 20, true, 2, 1, 0},  {6, 17, false, 0, 1, 1},
        {6, 18, false, 0, 0, 1}, {6, 20, false, 0, 0, 0}, {6, 22, true, 9, 0, 0},  {6, 16, true, 9, 0, 1},
        {6, 22, true, 0, 1, 1},  {6, 13, true, 9, 1, 1},  {3, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        testworld::Team(uint16_t(team))->objective = c.objective;
        place(c.position);
        decide(c.decided);
        // Has to follow decide(), which would otherwise overwrite the club's place again.
        if (c.promotedAs == 2) d.second = int16_t(team);
        if (c.promotedAs == 9) d.relegated[0] = int16_t(team);
        ASSERT_EQ(d.IsSeasonDecided(), c.decided ? 1 : 0);
        EXPECT_EQ(d.IsObjectiveMet(team), c.met) << c.objective << " at " << c.position << (c.decided ? " decided" : "");
        EXPECT_EQ(d.IsObjectiveAcceptable(team), c.acceptable)
            << c.objective << " at " << c.position << (c.decided ? " decided" : "");
    }
    // A club outside the division gets 0 from both questions.
    EXPECT_EQ(d.IsObjectiveMet(9999), 0);
    EXPECT_EQ(d.IsObjectiveAcceptable(9999), 0);
    testworld::Reset();
}
