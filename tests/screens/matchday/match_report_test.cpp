// The match report: its lists of cards and goals by side, the card rule,
// the possession split, the buttons by mode and what they answer, the gate
// figures and its picture.
#include "screens/matchday/match_report.h"

#include <set>
#include <string>

#include "matchday_fixture.h"
#include "platform/rand.h"
#include "world/world.h"

namespace {

class Report : public MatchdayTest {
protected:
    uint16_t Home(int n) { return SquadPlayer(club, n)->id; }
    uint16_t Away(int n) { return SquadPlayer(g_world.GetTeam(kAwayClub), n)->id; }
    void Card(uint32_t kind, int minute, uint16_t team, uint16_t player) {
        CMatchIncident* e = match.incidents.AddSlot();
        e->kind = kind;
        e->minute = uint8_t(minute);
        e->teamId = team;
        e->playerId = player;
    }
    void Goal(uint16_t team, uint16_t player, int minute, bool ownGoal, uint32_t period = 1) {
        CMatchGoal g;
        g.teamId = team;
        g.playerId = player;
        g.minute = uint8_t(minute);
        g.ownGoal = ownGoal ? 1 : 0;
        g.period = period;
        match.AppendGoals(&g, 1);
    }
    CMatchReportScreen* Open(int mode) {
        screen = MakeScreen(CMatchReportScreen::kId, mode);
        return static_cast<CMatchReportScreen*>(screen.get());
    }
    std::unique_ptr<CGameScreen> screen;
};

template <class T>
std::vector<int> Minutes(const CDynArray<T>& list) {
    std::vector<int> m;
    for (int i = 0; i < list.count; ++i) m.push_back(list.data[i].minute);
    return m;
}

}  // namespace

// Own goals cross over, shoot-out goals drop out, cards go by club, and each
// list is in minute order.
TEST_F(Report, ListsSplitBySideInMinuteOrder) {
    const uint16_t h = match.homeTeamId, a = match.awayTeamId;
    Goal(h, Home(9), 70, false);
    Goal(a, Away(2), 12, true);     // counts for the home club
    Goal(h, Home(9), 5, false);
    Goal(h, Home(3), 80, true);     // counts for the away club
    Goal(a, Away(8), 40, false);
    Goal(a, Away(8), 121, false, 5);  // the shoot-out
    Card(1, 60, a, Away(1));
    Card(1, 30, a, Away(4));
    Card(1, 88, h, Home(5));
    Card(2, 15, 999, Home(5));      // no club of the match
    CReportLists lists;
    FillReportLists(match, lists);
    EXPECT_EQ(Minutes(lists.homeGoals), (std::vector<int>{5, 12, 70}));
    EXPECT_EQ(lists.homeGoals.data[1].ownGoal, 1u);
    EXPECT_EQ(lists.homeGoals.data[1].playerId, Away(2));
    EXPECT_EQ(Minutes(lists.awayGoals), (std::vector<int>{40, 80}));
    EXPECT_EQ(Minutes(lists.homeIncidents), (std::vector<int>{88}));
    EXPECT_EQ(Minutes(lists.awayIncidents), (std::vector<int>{30, 60}));

    // The halving insertion keeps any order sorted.
    CDynArray<CMatchIncident> cards;
    for (int m : {50, 10, 90, 10, 30, 70, 5, 90, 1}) cards.AddSlot()->minute = uint8_t(m);
    SortIncidentsByMinute(cards);
    EXPECT_EQ(Minutes(cards), (std::vector<int>{1, 5, 10, 10, 30, 50, 70, 90, 90}));
}

// One booking shows a yellow card, a second of any kind but a sending-off
// two, and a sending-off the red card whatever came before.
TEST_F(Report, CardsOfAPlayerBookedTwice) {
    CDynArray<CMatchIncident> list;
    const struct {
        uint32_t kind;
        uint16_t player;
        int row;
    } cases[] = {{1, 7, kReportRowYellow}, {1, 8, kReportRowYellow}, {0, 7, kReportRowTwoYellows},
                 {2, 7, kReportRowRed},    {2, 9, kReportRowRed},    {1, 9, kReportRowYellow}};
    for (const auto& c : cases) {
        CMatchIncident* e = list.AddSlot();
        e->kind = c.kind;
        e->playerId = c.player;
    }
    for (int i = 0; i < int(std::size(cases)); ++i) EXPECT_EQ(BookingRowKind(list, i), cases[i].row) << i;
    EXPECT_EQ(BookingRowKind(list, 6), kReportRowEmpty);
}

TEST_F(Report, PossessionSplitAddsUpToAHundred) {
    EXPECT_EQ(SplitPossession(match), 50);   // no counters at all
    InitPlayerStats(match.homeStats, 1);
    InitPlayerStats(match.awayStats, 1);
    match.homeStats.data[0].minutesOnBall = 335;   // 33.5 and 66.5: 34 and 67, one lowered
    match.awayStats.data[0].minutesOnBall = 665;
    std::set<int> seen;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        plat::SRand(seed);
        const int home = SplitPossession(match);
        EXPECT_TRUE(home == 33 || home == 34) << home;
        seen.insert(home);
    }
    EXPECT_EQ(seen.size(), 2u);
    match.homeStats.data[0].minutesOnBall = 1;
    match.awayStats.data[0].minutesOnBall = 0;
    EXPECT_EQ(SplitPossession(match), 100);
}

// LINE-UP and TACTICS for the human club in the modes with changes; the
// statistics and CONTINUE always; each answers with its side's word.
TEST_F(Report, ButtonsByModeAndTheirAnswers) {
    for (int mode = 0; mode < 8; ++mode) {
        CMatchReportScreen* r = Open(mode);
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(mode);
        EXPECT_STREQ(r->title->Caption(), MatchReportTitle(mode));
        const bool changes = mode <= 4 || mode == 7;
        EXPECT_EQ(r->lineUp[0].IsAlive(), changes);
        EXPECT_EQ(r->tactics[0].IsAlive(), changes);
        EXPECT_FALSE(r->lineUp[1].IsAlive());
        EXPECT_TRUE(r->statistics[0].IsAlive());
        EXPECT_TRUE(r->statistics[1].IsAlive());
        EXPECT_TRUE(r->continueButton.IsAlive());
        screen.reset();
    }
    EXPECT_STREQ(MatchReportTitle(1), "HALF TIME");
    EXPECT_STREQ(MatchReportTitle(5), "AFTER PENALTIES");
    EXPECT_STREQ(MatchReportTitle(9), "");
    CMatchReportScreen* r = Open(1);
    ASSERT_NE(r, nullptr);
    const struct {
        CControlWnd* button;
        int answer, word;
    } clicks[] = {{&r->lineUp[0], 923, 1}, {&r->tactics[0], 924, 1}, {&r->statistics[1], 943, 2},
                  {&r->statistics[0], 943, 1}, {&r->continueButton, 918, 0}};
    for (const auto& c : clicks) {
        EXPECT_EQ(RunScripted(*r, [&](int cycle) { if (cycle == 2) PushClick(*c.button); }), c.answer);
        EXPECT_EQ(r->nextArgument, c.word);
    }
}

TEST_F(Report, OpenRefusesWithoutAMatch) {
    g_currentMatch = nullptr;
    EXPECT_EQ(Open(6), nullptr);
    g_currentMatch = &match;
    match.awayTeamId = 0;
    EXPECT_EQ(Open(6), nullptr);
}

// The fouls count the cards; a long list scrolls; the shoot-out's winner is
// told at full time only; the man of the match names his club.
TEST_F(Report, FoulsScrollingPenaltiesAndManOfTheMatch) {
    const uint16_t h = match.homeTeamId, a = match.awayTeamId;
    match.homeFouls = 9;
    match.awayFouls = 4;
    for (int k = 0; k < 9; ++k) Card(1, 10 * k + 1, a, Away(k));
    Card(1, 50, h, Home(2));
    Goal(a, Away(1), 33, true);
    match.homeGoals = 1;
    match.awayGoals = 1;
    match.shootoutHeld = 1;
    match.needsWinner = 1;
    match.homeShootoutGoals = 5;
    match.awayShootoutGoals = 4;
    match.manOfTheMatchId = Away(3);
    CMatchReportScreen* r = Open(6);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->fouls[0]->Caption(), "10");
    EXPECT_STREQ(r->fouls[1]->Caption(), "13");
    EXPECT_EQ(r->rows[1][0].ownGoal, 1);
    EXPECT_EQ(r->rows[1][0].playerId, Away(1));
    EXPECT_FALSE(r->bars[0].IsEnabled());
    ASSERT_TRUE(r->bars[2].IsEnabled());
    EXPECT_EQ(r->rows[2][0].minute, 1);
    Click(r->bars[2].Part(CScrollBarWnd::kForwardArrow));
    EXPECT_EQ(r->bars[2].GetPosition(), 1);
    EXPECT_EQ(r->rows[2][0].minute, 11);
    EXPECT_EQ(r->rows[2][6].minute, 71);
    const std::string winner = g_world.GetTeamName(h);
    EXPECT_EQ(std::string(r->penaltyLine->Caption()), winner + " wins on penalties");
    ASSERT_NE(r->manOfTheMatch, nullptr);
    const std::string mom = std::string(SquadPlayer(g_world.GetTeam(kAwayClub), 3)->shortName) + " (" +
                            g_world.GetTeamName(kAwayClub) + ")";
    EXPECT_EQ(std::string(r->manOfTheMatch->Caption()), mom);
    screen.reset();
    // After the shoot-out's own screen (mode 5) the line stays empty.
    r = Open(5);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->penaltyLine->Caption(), "");
    screen.reset();
    // Without a man of the match none of his controls.
    match.manOfTheMatchId = 0;
    r = Open(6);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->manOfTheMatch, nullptr);
    EXPECT_EQ(r->photo, nullptr);
}

TEST_F(Report, GoldenPicture) {
    const uint16_t h = match.homeTeamId, a = match.awayTeamId;
    match.homeGoals = 2;
    match.awayGoals = 1;
    Goal(h, Home(9), 23, false);
    Goal(a, Away(8), 51, false);
    Goal(a, Away(2), 77, true);
    Card(1, 35, h, Home(4));
    Card(1, 62, h, Home(4));
    Card(2, 62, h, Home(4));
    Card(1, 44, a, Away(6));
    match.homeFouls = 11;
    match.awayFouls = 14;
    match.capacity = 32500;
    match.attendancePercent = 84;
    match.gateReceipts = 41000000;
    match.boardsSoldPercent = 60;
    match.sponsorshipMoney = 9000000;
    match.manOfTheMatchId = Home(9);
    InitPlayerStats(match.homeStats, 1);
    InitPlayerStats(match.awayStats, 1);
    match.homeStats.data[0].minutesOnBall = 55;
    match.awayStats.data[0].minutesOnBall = 45;
    ASSERT_NE(Open(6), nullptr);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "match_report", "screens/matchday");
}
