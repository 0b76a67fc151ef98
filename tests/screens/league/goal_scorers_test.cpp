// The goal scorers screen: the order of equal counts, the week windows, the
// rankings and the goals pop-up, the compare slots and the goals graph.
#include "../../toolkit/draw_fixture.h"
#include "../../toolkit/golden.h"
#include "league_fixture.h"
#include "match/match_record.h"
#include "screens/league/goal_scorers.h"
#include "world/playerindex.h"

namespace {

// The cast is unchecked, so pass only a screen made with id 938. The reference lives no longer
// than the unique_ptr it came from.
CGoalScorersScreen& Scorers(std::unique_ptr<CGameScreen>& s) { return static_cast<CGoalScorersScreen&>(*s); }

// Only the scorer is required. The defaults give a goal that counts: period 1, not an own goal,
// 10th minute. Tests override period or own to make one that does not.
CMatchGoal Goal(uint16_t player, uint32_t period = 1, uint32_t own = 0, uint8_t minute = 10) {
    CMatchGoal g;
    g.playerId = player;
    g.period = period;
    g.ownGoal = own;
    g.minute = minute;
    return g;
}

}  // namespace

// Ties follow neither input order nor its reverse: three players on 4 goals stay 1, 2, 3, while in
// the first case 3 goes ahead of 2 with both on 2. Replacing the sort with a stable one would
// therefore change the lists players see, and this test would fail.
TEST(GoalScorers, EqualCountsKeepTheHalvingOrder) {
    const struct {
        // Pairs of player id and goals in the order they were found; listed holds the ids expected
        // after sorting.
        std::vector<std::pair<uint16_t, int>> found;
        std::vector<uint16_t> listed;
    } cases[] = {
        {{{1, 1}, {2, 2}, {3, 2}}, {3, 2, 1}},  // A1 B2 C2: C meets B's count and goes first
        {{{1, 1}, {2, 1}, {3, 2}}, {3, 1, 2}},  // A1 B1 C2
        {{{1, 1}, {2, 2}, {3, 3}}, {3, 2, 1}},
        {{{1, 4}, {2, 4}, {3, 4}}, {1, 2, 3}},
        {{{1, 0}, {2, 5}, {3, 1}, {4, 5}, {5, 2}}, {4, 2, 5, 3, 1}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        CScorerRanking r;
        for (const auto& [id, goals] : c.found) r.push_back({id, goals});
        SortScorers(r);
        std::vector<uint16_t> ids;
        for (const CScorerEntry& e : r) ids.push_back(e.playerId);
        EXPECT_EQ(ids, c.listed);
        // Starting at 1 lets the empty case pass without reading r[-1].
        for (size_t i = 1; i < r.size(); ++i) EXPECT_GE(r[i - 1].goals, r[i].goals);
    }
}

// The second argument of RankScorers is a zero-based week, and the ranking adds up the weeks from
// the first to that one, inclusive. Period 5 is the shoot-out.
TEST(GoalScorers, OwnGoalsAndShootoutsAreNotCounted) {
    CMatch first, second;
    const CMatchGoal a[] = {Goal(10), Goal(10, 1, 1), Goal(11, 5), Goal(12)};
    const CMatchGoal b[] = {Goal(12, 2), Goal(12, 3)};
    first.SetGoals(a, 4);
    second.SetGoals(b, 2);
    const std::vector<std::vector<CMatch*>> weeks = {{&first}, {&second}};
    CScorerRanking r = RankScorers(weeks, 0);
    // Player 11 has only a shoot-out goal, so he is left out altogether rather than listed with 0.
    // Player 10's own goal is dropped, which leaves him 1, level with player 12.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].playerId, 10);
    EXPECT_EQ(r[0].goals, 1);
    r = RankScorers(weeks, 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].playerId, 12);
    // 1 goal from the first week plus 2 from the second. Periods 2 and 3 count like period 1.
    EXPECT_EQ(r[0].goals, 3);
    EXPECT_EQ(r[1].playerId, 10);
}

TEST(GoalsGraph, PointsAndThickLines) {
    CDrawContext dc;
    MakeCanvas(dc, 20, 20, 0);
    const uint8_t red = uint8_t(FindNearestColour(kSlotColours[1]));
    DrawThickLine(dc, 2, 3, 6, 3, kSlotColours[1]);
    // The pen reaches one pixel right of and below each point, so a line from x 2 to 6 on row 3
    // paints up to x 7 and leaves row 5 untouched.
    for (int x = 2; x <= 7; ++x) EXPECT_EQ(dc.Row(3)[x], red) << x;
    EXPECT_EQ(dc.Row(3)[8], 0);
    EXPECT_EQ(dc.Row(5)[4], 0);
    // A dot is the 2 x 2 pen.
    DrawThickLine(dc, 10, 10, 10, 10, kSlotColours[1]);
    EXPECT_EQ(dc.Row(11)[11], red);
    EXPECT_EQ(dc.Row(12)[10], 0);
    // Each week moves 5 pixels right and each goal 5 pixels up from (60, 240): week 3 with 7 goals
    // is 60 + 15 = 75 and 240 - 35 = 205.
    EXPECT_EQ(GraphPoint(0, 0), CGfxPoint(60, 240));
    EXPECT_EQ(GraphPoint(3, 7), CGfxPoint(75, 205));
}

using GoalScorersScreen = LeagueScreensTest;

TEST_F(GoalScorersScreen, TheGraphPlotsEachSlotsWeeks) {
    LoadPalette("MANAGER");
    CScreenWnd host;
    OpenScreen(host);
    CGoalsGraphWnd graph;
    graph.LoadBall();
    ASSERT_TRUE(graph.Create(&host, CGfxRect::FromSize(0, 0, 281, 284), "", 0, 0, {}, {}));
    // One running total per week, starting at week index 0. The line should begin at index 2, the
    // first total above 0, and stay level between the last two weeks.
    const int32_t rising[] = {0, 0, 2, 3, 3};
    const int32_t single[] = {4};
    graph.SetSeries(1, rising, 5);
    graph.SetSeries(2, single, 1);
    CDrawContext dc;
    MakeCanvas(dc, 281, 284, 0);
    dc.area = graph.GetLocalRect();
    graph.Draw(dc);
    const uint8_t red = uint8_t(FindNearestColour(kSlotColours[1])), blue = uint8_t(FindNearestColour(kSlotColours[2]));
    auto at = [&](CGfxPoint p) { return dc.Row(p.y)[p.x]; };
    EXPECT_EQ(at(GraphPoint(2, 2)), red) << "the first week with goals";
    EXPECT_EQ(at(GraphPoint(3, 3)), red);
    EXPECT_EQ(at(GraphPoint(4, 3)), red);
    EXPECT_NE(at(GraphPoint(1, 0)), red) << "no line through the goalless weeks";
    // A series of one week has no second point to join, yet it must still show as a dot.
    EXPECT_EQ(at(GraphPoint(0, 4)), blue);
    // No series: grid squares only.
    graph.SetSeries(1, nullptr, 5);
    graph.SetSeries(2, nullptr, 0);
    // A null series empties the slot even though a length of 5 was passed with it.
    EXPECT_EQ(graph.lengths[1], 0);
    // A fresh canvas is needed, or the lines from the first drawing would still be there to be
    // read.
    MakeCanvas(dc, 281, 284, 0);
    graph.Draw(dc);
    EXPECT_NE(at(GraphPoint(2, 2)), red);
    EXPECT_EQ(dc.Row(234)[59], uint8_t(FindNearestColour(CGfxColour(212, 223, 170))));
    EXPECT_EQ(dc.Row(234)[79], uint8_t(FindNearestColour(CGfxColour(170, 191, 170)))) << "every fifth column";
    EXPECT_EQ(dc.Row(234)[63], 0) << "black between the squares";
}

TEST_F(GoalScorersScreen, WeeksAreTheSevenDaysBeforeEachRound) {
    PlayRounds(6);
    for (int d = 0; d < 4; ++d) {
        CDivision* div = Division(d);
        const auto weeks = BuildWeekLists(*div);
        // GetLastTableRound is a zero-based index, hence the + 1 for the number of lists.
        ASSERT_EQ(int(weeks.size()), div->GetLastTableRound() + 1);
        for (size_t r = 0; r < weeks.size(); ++r) {
            CDate day;
            div->GetRoundDate(&day, int(r));
            // For a round on day 100 the window is days 93 to 99, both ends included.
            const int32_t last = day.GetDayNumber() - 1, first = day.GetDayNumber() - 7;
            size_t inWindow = 0;
            for (int i = 0; i < div->GetNumMatches(); ++i) {
                const int32_t n = div->matchDates[i].GetDayNumber();
                if (n >= first && n <= last) ++inWindow;
            }
            EXPECT_EQ(weeks[r].size(), inWindow) << "division " << d << " week " << r;
            for (const CMatch* m : weeks[r]) {
                // matchDates runs parallel to matches, so the pointer's offset in the match array
                // finds its date. The size check above catches missing matches; this one catches
                // wrong ones.
                const int32_t n = div->matchDates[int(m - div->matches.data)].GetDayNumber();
                EXPECT_TRUE(n >= first && n <= last) << "the round's own day is not in its week";
            }
        }
    }
}

TEST_F(GoalScorersScreen, OpensOnTheLastWeekAndHandsTheDivisionBack) {
    PlayRounds(6);
    // The high word is the division counted from 1, so 2 opens division index 1. The low word, 5,
    // plays no part in that choice but must come back unchanged on leaving.
    auto s = MakeScreen(938, 2 * 65536 + 5);
    ASSERT_NE(s, nullptr);
    CGoalScorersScreen& g = Scorers(s);
    EXPECT_EQ(g.divisionIndex, 1);
    EXPECT_EQ(g.numWeeks, Division(1)->GetLastTableRound() + 1);
    ASSERT_GE(g.numWeeks, 2);
    // currentWeek counts from 1, unlike the indexes of weekLists and rankings, so the last week
    // equals numWeeks.
    EXPECT_EQ(g.currentWeek, g.numWeeks);
    EXPECT_FALSE(g.rightArrow.IsEnabled());
    EXPECT_TRUE(g.leftArrow.IsEnabled());
    char label[32];
    std::snprintf(label, sizeof label, "WEEKS %d", g.numWeeks);
    EXPECT_STREQ(g.weeksLabel.Caption(), label);
    const CScorerRanking& top = g.rankings.back();
    ASSERT_FALSE(top.empty());
    for (int i = 0; i < CGoalScorersScreen::kRows; ++i) {
        const bool has = i < int(top.size());
        // Rows beyond the end of the ranking hold player 0.
        EXPECT_EQ(g.rows[i].playerId, has ? top[size_t(i)].playerId : 0);
        if (has) {
            EXPECT_EQ(g.rows[i].clubId, g_playerIndex.GetTeamOfPlayer(top[size_t(i)].playerId));
        }
    }
    // The ranking of each week counts the goals of the weeks up to it.
    int goals = 0;
    for (const CMatch* m : g.weekLists[0])
        for (int k = 0; k < m->goalCount; ++k) goals += !m->goals[k].ownGoal && m->goals[k].period != 5;
    int ranked = 0;
    for (const CScorerEntry& e : g.rankings[0]) ranked += e.goals;
    EXPECT_EQ(ranked, goals);

    // The left arrow (id 4) steps back; week 1 disables it.
    for (int w = g.numWeeks; w > 1; --w) ClickAndRun(*s, 304 + 2 + 83, 69 + 2 + 16);
    EXPECT_EQ(g.currentWeek, 1);
    EXPECT_FALSE(g.leftArrow.IsEnabled());
    EXPECT_TRUE(g.rightArrow.IsEnabled());
    // A week below 1 is ignored, not clamped or wrapped to another week.
    g.SelectWeek(0);
    EXPECT_EQ(g.currentWeek, 1);

    EXPECT_EQ(ClickAndRun(*s, 560, 432), 921);
    EXPECT_EQ(s->nextArgument, 2 * 65536 + 5);
}

TEST_F(GoalScorersScreen, NoDivisionMeansNoWeeks) {
    PlayRounds(2);
    // Neither 0 nor 7 in the high word names a division; the screen must still open, empty, and
    // return normally.
    for (int32_t argument : {0, 7 * 65536 + 3}) {
        auto s = MakeScreen(938, argument);
        ASSERT_NE(s, nullptr);
        CGoalScorersScreen& g = Scorers(s);
        EXPECT_EQ(g.numWeeks, 0);
        EXPECT_FALSE(g.leftArrow.IsEnabled());
        EXPECT_FALSE(g.rightArrow.IsEnabled());
        EXPECT_STREQ(g.weeksLabel.Caption(), "");
        EXPECT_EQ(g.rows[0].playerId, 0);
        // With no weeks there is no match list to search, so a row click must leave the pop-up
        // count at 0.
        g.OnRowClicked(1);
        EXPECT_EQ(g.lastPopupGoals, 0);
        EXPECT_EQ(ClickAndRun(*s, 560, 432), 921);
        EXPECT_EQ(s->nextArgument, argument) << "the word it was given";
    }
}

TEST_F(GoalScorersScreen, RowsOpenGoalsAndFillCompareSlots) {
    PlayRounds(6);
    auto s = MakeScreen(938, 1 * 65536);
    ASSERT_NE(s, nullptr);
    CGoalScorersScreen& g = Scorers(s);
    ASSERT_GT(g.numWeeks, 1);
    const uint16_t best = g.rows[0].playerId;
    ASSERT_NE(best, 0);
    // This counts each record of the player, own goals and shoot-outs included, so it can exceed
    // the goals in his ranking row.
    int records = 0;
    for (const auto& week : g.weekLists)
        for (const CMatch* m : week)
            for (int k = 0; k < m->goalCount; ++k) records += m->goals[k].playerId == best;
    // The first row, then the pop-up's RETURN.
    const CGfxRect row = g.rows[0].GetScreenRect();
    display->PushClick(row.left + 60, row.top + 8);
    // Both clicks are queued before the run starts, so the second is already waiting when the
    // pop-up opens.
    display->PushClick(492, 354);
    s->RunModal(60);
    EXPECT_EQ(g.lastPopupGoals, records);

    // Arm slot 0 (button 1), then pick the best scorer for it.
    ClickAndRun(*s, 16 + 60, 419 + 12);
    // compareState holds the index of the armed slot, or -1 when none is armed. While one is
    // armed, a row click fills that slot.
    EXPECT_EQ(g.compareState, 0);
    EXPECT_STREQ(g.compareButtons[0].Caption(), "SELECT");
    EXPECT_STREQ(g.compareButtons[1].Caption(), "COMPARE");
    g.OnRowClicked(best);
    ASSERT_EQ(int(g.series[0].size()), g.currentWeek);
    EXPECT_EQ(g.graph.lengths[0], g.currentWeek);
    EXPECT_EQ(g.slots[0].playerId, best);
    for (int w = 0; w < g.currentWeek; ++w) {
        // A player missing from a week's ranking had not scored by then, so his line needs a 0
        // there, not a gap.
        int32_t expected = 0;
        for (const CScorerEntry& e : g.rankings[size_t(w)])
            if (e.playerId == best) expected = e.goals;
        EXPECT_EQ(g.series[0][size_t(w)], expected);
    }
    EXPECT_EQ(g.series[0].back(), g.rows[0].goals);
    // A week change leaves the line; disarming keeps the player.
    g.SelectWeek(1);
    // The series was built while the last week was selected, so its length is still numWeeks
    // although week 1 is now shown.
    EXPECT_EQ(g.graph.lengths[0], g.numWeeks);
    ClickAndRun(*s, 16 + 60, 419 + 12);
    EXPECT_EQ(g.compareState, -1);
    EXPECT_STREQ(g.compareButtons[0].Caption(), "COMPARE");
    EXPECT_EQ(g.slots[0].playerId, best);
    // Arming it again empties it.
    ClickAndRun(*s, 16 + 60, 419 + 12);
    EXPECT_EQ(g.slots[0].playerId, 0);
    EXPECT_EQ(g.graph.lengths[0], 0);
}

TEST_F(GoalScorersScreen, GoldenGoalScorers) {
    // Made-up results keep the picture independent of the match engine.
    FakeRounds(8);
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    auto s = MakeScreen(938, 1 * 65536);
    ASSERT_NE(s, nullptr);
    CGoalScorersScreen& g = Scorers(s);
    // Setting the state directly fills two slots without going through the buttons; it goes back
    // to -1 so that no slot is armed when the picture is taken.
    g.compareState = 0;
    g.OnRowClicked(g.rows[0].playerId);
    g.compareState = 1;
    g.OnRowClicked(g.rows[1].playerId);
    g.compareState = -1;
    Pump(10);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "goal_scorers", "screens/league");
}
