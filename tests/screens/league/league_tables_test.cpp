// The league tables screen and its table view: zone badges by division and
// position, the trend rule, the table of a round against that round's
// results, the matches behind a count, and the screen's ways in and out.
#include <functional>

#include "../../toolkit/golden.h"
#include "failing_allocations.h"
#include "league_fixture.h"
#include "screens/league/league_tables_screen.h"
#include "screens/league/match_popups.h"
#include "screens/league/statistics_screen.h"

namespace {

CLeagueTablesScreen& Tables(std::unique_ptr<CGameScreen>& s) { return static_cast<CLeagueTablesScreen&>(*s); }

std::vector<int> Clubs(int n, int first = 1) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(first + i);
    return v;
}

constexpr int N = kBadgeNone, EC = kBadgeEuropeanCup, W = kBadgeCupWinners, U = kBadgeUefa, P = kBadgePromotion,
              PO = kBadgePlayoffs, R = kBadgeRelegation;

}  // namespace

TEST(ZoneBadges, ByDivisionAndPosition) {
    struct Case {
        const char* what;
        CZoneFacts facts;
        std::vector<int> expected;  // the first positions, then the last ones
        std::vector<int> last;
    };
    CZoneFacts first, second, third;
    first.division = 1;
    second.division = 2;
    third.division = 3;
    const Case cases[] = {
        {"First Division", first, {P, P, PO, PO, PO, PO, N}, {N, R, R, R}},
        {"Second Division", second, {P, P, PO, PO, PO, PO, N}, {R, R, R, R}},
        {"Third Division", third, {P, P, P, PO, PO, PO, PO, N}, {N, N, N, N}},
    };
    for (const Case& c : cases) {
        const std::vector<int> got = AssignZoneBadges(c.facts, Clubs(24));
        ASSERT_EQ(got.size(), 24u);
        for (size_t p = 0; p < c.expected.size(); ++p) EXPECT_EQ(got[p], c.expected[p]) << c.what << " position " << p + 1;
        for (size_t k = 0; k < c.last.size(); ++k) EXPECT_EQ(got[20 + k], c.last[k]) << c.what << " position " << 21 + k;
    }

    // Decided: the stored clubs wherever they stand, no play-off badges.
    CZoneFacts decided = first;
    decided.decided = true;
    decided.promoted = {1, 2, 9};   // 9 won the play-offs
    decided.relegated = {22, 23, 24};
    std::vector<int> got = AssignZoneBadges(decided, Clubs(24));
    EXPECT_EQ(got[0], P);
    EXPECT_EQ(got[8], P);
    EXPECT_EQ(got[2], N);
    EXPECT_EQ(std::count(got.begin(), got.end(), PO), 0);
    EXPECT_EQ(got[21], R);

    // European places come first: the league's Cup Winners' Cup entrant at
    // a lower-division club shows WINNER'S, not its domestic badge.
    CZoneFacts europe = second;
    europe.cupWinnersPlace = 2;
    europe.uefa[1] = 24;
    europe.europeanCupWinner = 5;
    got = AssignZoneBadges(europe, Clubs(24));
    EXPECT_EQ(got[1], W);
    EXPECT_EQ(got[23], U);
    EXPECT_EQ(got[4], EC);
    // The Cup Winners' Cup holder stays out once it has another place.
    CZoneFacts holder = first;
    holder.cupWinnersWinner = 3;
    holder.cupWinnersPlace = 3;
    EXPECT_EQ(AssignZoneBadges(holder, Clubs(24))[2], W);
    holder.cupWinnersPlace = 0;
    holder.leagueEuropeanEntrant1 = 3;
    EXPECT_EQ(AssignZoneBadges(holder, Clubs(24))[2], PO);
}

TEST(ZoneBadges, TopDivision) {
    CZoneFacts top;
    std::vector<int> got = AssignZoneBadges(top, Clubs(20));
    const std::vector<int> plain = {EC, EC, U, U, U, N, N, N, N, N, N, N, N, N, N, N, N, R, R, R};
    EXPECT_EQ(got, plain);

    // The FA Cup winner in the relegation places shows WINNER'S; the
    // finished European Cup's winner takes its holder's place.
    top.faCupWinner = 19;
    top.faCupRunnerUp = 7;
    top.finishedEuropeanCupWinner = 4;
    got = AssignZoneBadges(top, Clubs(20));
    EXPECT_EQ(got[18], W);
    EXPECT_EQ(got[3], EC);
    EXPECT_EQ(got[6], N) << "the runner-up only stands in for a winner who is champion";
    EXPECT_EQ(got[2], U);
    EXPECT_EQ(got[4], U);
    EXPECT_EQ(got[5], U);

    // The FA Cup winner is the champion: the runner-up takes WINNER'S.
    top.faCupWinner = 1;
    got = AssignZoneBadges(top, Clubs(20));
    EXPECT_EQ(got[0], EC);
    EXPECT_EQ(got[6], W);
    // A finished Cup Winners' Cup's winner gets a second WINNER'S; a league
    // UEFA entrant past the three places gets the extra badge.
    top.finishedCupWinnersWinner = 12;
    top.uefa[0] = 15;
    got = AssignZoneBadges(top, Clubs(20));
    EXPECT_EQ(got[11], W);
    EXPECT_EQ(got[14], U);
}

using LeagueTables = LeagueScreensTest;

TEST_F(LeagueTables, BeforeAnyRoundEveryClubShowsNothingYet) {
    auto s = MakeScreen(921);
    ASSERT_NE(s, nullptr);
    CLeagueTableView* v = Tables(s).view.get();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Tables(s).currentDivision, 0) << "the human club's division";
    EXPECT_EQ(v->GetRound(), 1);
    EXPECT_EQ(v->leader, 0);
    EXPECT_FALSE(v->leaderCrest.IsAlive());
    CIdList table;
    Division(0)->GetTableAtSnapshot(&table, 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(v->rows[i].values.clubId, uint16_t(table[i]));
        EXPECT_EQ(v->rows[i].values.trend, 1);
        EXPECT_EQ(v->rows[i].values.played, 0);
        EXPECT_EQ(v->rows[i].values.points, 0);
    }
    EXPECT_EQ(v->BadgeAt(0), kBadgeEuropeanCup);
    EXPECT_EQ(v->BadgeAt(19), kBadgeRelegation);
    EXPECT_FALSE(v->dateSelector.previous.IsEnabled());
    EXPECT_FALSE(v->dateSelector.next.IsEnabled());
}

TEST_F(LeagueTables, EachRoundsTableCountsThatRoundsResults) {
    PlayRounds(4);
    for (int d = 0; d < 4; ++d) {
        CDivision* div = Division(d);
        CScreenWnd host;  // outlives the view, which clears its layer
        OpenScreen(host);
        CLeagueTableView v(d);
        ASSERT_EQ(v.Create(&host, div, 1, uint16_t(kHumanClub)), 1);
        const int n = div->GetLastPlayedSnapshot() + 1;
        ASSERT_GE(n, 4);
        EXPECT_EQ(v.GetRound(), n);
        EXPECT_EQ(v.dateSelector.rounds, n);
        for (int r = 1; r <= n; ++r) {
            v.SetRound(r);
            CDate cutoff;
            v.GetRoundDate(&cutoff, r);
            int played = 0, won = 0, lost = 0, drawn = 0, gf = 0, ga = 0, points = 0;
            for (int i = 0; i < v.Rows(); ++i) {
                const CTableRowValues& x = v.rows[i].values;
                played += x.played;
                won += x.won;
                lost += x.lost;
                drawn += x.drawn;
                gf += x.goalsFor;
                ga += x.goalsAgainst;
                points += x.points;
                EXPECT_EQ(x.points, 3 * x.won + x.drawn);
                if (i) {
                    EXPECT_GE(v.rows[i - 1].values.points, x.points) << "division " << d << " round " << r;
                }
                // The trend against the round before.
                if (r == 1) {
                    EXPECT_EQ(x.trend, 1);
                } else {
                    CIdList before;
                    div->GetTableAtSnapshot(&before, r - 2);
                    int k = 0;
                    while (k < before.count && before[k] != int16_t(x.clubId)) ++k;
                    EXPECT_EQ(x.trend, i < k ? 0 : i == k ? 1 : 2) << "division " << d << " round " << r;
                }
            }
            EXPECT_EQ(played, 2 * PlayedBy(div, cutoff)) << "division " << d << " round " << r;
            EXPECT_EQ(won, lost);
            EXPECT_EQ(gf, ga);
            EXPECT_EQ(v.leader, v.rows[0].values.clubId);
            EXPECT_TRUE(v.leaderCrest.IsAlive());
            // The human club's row is the only one marked.
            for (int i = 0; i < v.Rows(); ++i)
                EXPECT_EQ(v.rows[i].highlight != 0, v.rows[i].values.clubId == kHumanClub);
        }
        // A round past the last played shows the last played table under the
        // asked round's date.
        if (n < div->GetNumSnapshots()) {
            const uint16_t leader = v.rows[0].values.clubId;
            v.SetRound(n + 1);
            EXPECT_EQ(v.dateSelector.round, n + 1);
            EXPECT_EQ(v.rows[0].values.clubId, leader);
        }
        v.SetRound(0);
        v.SetRound(div->GetNumSnapshots() + 1);
        EXPECT_TRUE(v.GetRound() >= 1 && v.GetRound() <= div->GetNumSnapshots());
    }
}

TEST_F(LeagueTables, ACountOpensItsMatches) {
    PlayRounds(4);
    auto s = MakeScreen(921);
    ASSERT_NE(s, nullptr);
    CLeagueTableView* v = Tables(s).view.get();
    // The human club's row and its played count.
    int row = 0;
    while (row < 20 && v->rows[row].values.clubId != kHumanClub) ++row;
    ASSERT_LT(row, 20);
    const CLeagueTableRowWnd& r = v->rows[row];
    EXPECT_EQ(r.ColumnAt(r.Width() - 200), 0);
    EXPECT_EQ(r.ColumnAt(r.Width() - 100), 4);
    EXPECT_EQ(r.ColumnAt(30), -1);
    const CGfxRect at = r.GetScreenRect();
    const int y = (at.top + at.bottom) / 2;
    // Press P, then the pop-up's RETURN ends it.
    display->MovePointer(at.right - 200, y);
    display->PushClick(at.right - 200, y);
    display->PushClick(482, 359);
    s->RunModal(60);
    EXPECT_EQ(v->lastPopupCount, r.values.played);
    // A count of 0 opens nothing.
    v->lastPopupCount = -1;
    const int zero = r.values.won == 0 ? 1 : r.values.lost == 0 ? 3 : r.values.drawn == 0 ? 2 : -1;
    if (zero >= 0) {
        v->ShowTeamMatches(uint16_t(kHumanClub), zero);
        EXPECT_EQ(v->lastPopupCount, -1);
    }
}

TEST_F(LeagueTables, MatchesPopupRowsAndDataLine) {
    PlayRounds(2);
    CDivision* top = Division(0);
    std::vector<CMatch*> list;
    std::vector<int32_t> weeks;
    for (int i = 0; i < top->GetNumMatches() && list.size() < 14; ++i)
        if (top->matches[i].played) {
            list.push_back(&top->matches[i]);
            weeks.push_back(int32_t(list.size()));
        }
    ASSERT_EQ(list.size(), 14u);
    CTeamMatchesPopup popup;
    EXPECT_FALSE(popup.Create(g_displayWnd, 0, "MATCHES WON", {}, {}, 1, CDate())) << "no club, no pop-up";
    ASSERT_TRUE(popup.Create(g_displayWnd, uint16_t(kHumanClub), "MATCHES WON", CGfxColour(192, 227, 192),
                             CGfxColour(0, 95, 0), 3, CDate()));
    EXPECT_EQ(popup.windowRect, CGfxRect::FromSize(114, 103, 412, 274));
    EXPECT_STREQ(popup.dataLabel.Caption(), "Data up to WEEK 3");
    popup.SetMatches(list.data(), weeks.data(), int(list.size()));
    EXPECT_TRUE(popup.scrollBar.IsEnabled());
    EXPECT_EQ(popup.rows[10].match, list[10]);
    popup.scrollBar.SetPosition(100);
    popup.OnScroll(nullptr);
    EXPECT_EQ(popup.rows[0].match, list[3]) << "the last position shows the last eleven";
    EXPECT_EQ(popup.rows[10].week, 14);
    popup.SetMatches(nullptr, nullptr, 0);
    for (const CTeamMatchRowWnd& row : popup.rows) EXPECT_EQ(row.match, nullptr);
    EXPECT_FALSE(popup.scrollBar.IsEnabled());

    char text[64];
    FormatDataUpTo(text, sizeof text, 7, CDate(24, 8, 1997));
    EXPECT_STREQ(text, "Data up to 24/8/1997") << "the date wins over the week";
    FormatDataUpTo(text, sizeof text, 7, CDate());
    EXPECT_STREQ(text, "Data up to WEEK 7");
}

TEST_F(LeagueTables, WaysInAndOut) {
    const struct {
        int competition;
        int32_t argument;
        int division;
    } cases[] = {
        {kCompFACup, 0, 0},       {kCompSecondDivision, 0, 2}, {kCompFACup, 3 * 65536, 2},
        {kCompFACup, 7 * 65536, 0}, {kCompPreseason, 4 * 65536, 3},
    };
    for (const auto& c : cases) {
        SetCurrentCompetition(c.competition);
        auto s = MakeScreen(921, c.argument);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Tables(s).currentDivision, c.division) << c.competition << " " << c.argument;
        EXPECT_TRUE(Tables(s).divisionButtons[c.division].IsChecked());
        EXPECT_EQ(Tables(s).view->GetCompetition(), g_competitions[c.division]);
    }
    ClearCurrentCompetition();
    auto s = MakeScreen(921);
    ASSERT_NE(s, nullptr);
    CLeagueTablesScreen& t = Tables(s);
    EXPECT_STREQ(t.caption.Caption(), "LEAGUE TABLES");
    EXPECT_TRUE(t.goalScorers.IsAlive());
    EXPECT_FALSE(t.continueButton.IsAlive());
    // Third (id 4), then GOAL SCORERS hands the division on.
    ClickAndRun(*s, 569, 296);
    EXPECT_EQ(t.currentDivision, 3);
    EXPECT_EQ(t.view->Rows(), 24);
    EXPECT_EQ(ClickAndRun(*s, 569, 366), 938);
    EXPECT_EQ(s->nextArgument, 4 * 65536);
    EXPECT_EQ(ClickAndRun(*s, 569, 435), 900);
    EXPECT_EQ(s->nextArgument, 0);

    // The divisions run it for no club: CONTINUE only.
    auto none = MakeFactoryScreen(921);
    ASSERT_TRUE(none->Open(g_displayWnd, nullptr, 2 * 65536));
    CLeagueTablesScreen& n = static_cast<CLeagueTablesScreen&>(*none);
    EXPECT_EQ(n.currentDivision, 1);
    EXPECT_TRUE(n.continueButton.IsAlive());
    EXPECT_FALSE(n.goalScorers.IsAlive());
    EXPECT_FALSE(n.returnButton.IsAlive());
    EXPECT_EQ(ClickAndRun(*none, 569, 435), 900);
}

TEST_F(LeagueTables, GoldenLeagueTable) {
    FakeRounds(5);
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    auto s = MakeScreen(921);
    ASSERT_NE(s, nullptr);
    Pump(10);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "league_table", "screens/league");
}

// A list, a pop-up or a screen that cannot be allocated is the game's out
// of memory (the application's "Out of Memory" box), never the library's
// bad_alloc: the table's matches of a club, the statistics screen and its
// array.
TEST_F(LeagueTables, AFailedAllocationIsTheGamesOutOfMemory) {
    PlayRounds(4);
    auto s = MakeScreen(921);
    ASSERT_NE(s, nullptr);
    CLeagueTableView* v = Tables(s).view.get();
    ASSERT_NE(v, nullptr);
    const uint16_t me = uint16_t(kHumanClub);
    // Made before and destroyed after the failing allocations.
    std::unique_ptr<CGameScreen> statistics = MakeFactoryScreen(943);
    ASSERT_NE(statistics, nullptr);
    ASSERT_GT(club->squadCount, 16u);
    const struct {
        const char* what;
        size_t size;  // 0: every allocation
        std::function<void()> run;
    } cases[] = {
        {"the matches' lists", 0, [&] { v->ShowTeamMatches(me, 0); }},
        {"the matches' pop-up", sizeof(CTeamMatchesPopup), [&] { v->ShowTeamMatches(me, 0); }},
        {"the statistics screen", sizeof(CStatisticsScreen), [] { MakeFactoryScreen(943); }},
        // The array's growth to 16 rows, a size nothing else on the way asks for.
        {"the statistics", 16 * sizeof(CMatchPlayerStats), [&] { statistics->Open(g_displayWnd, club, 0); }},
    };
    for (const auto& c : cases) {
        v->lastPopupCount = -1;
        const AllocationFailure r = WithFailingAllocations(c.size, c.run);
        EXPECT_GE(r.failed, 1) << c.what;
        EXPECT_EQ(r.code, CGFXException::kOutOfMemory) << c.what;
    }
}
