// The results browser and the divisions' round results: the first view by
// the day's competition, the dock, RETURN, and the rounds with their dated
// matches and scores.
#include "../../toolkit/golden.h"
#include "league_fixture.h"
#include "screens/league/league_result_view.h"
#include "screens/league/league_tables_screen.h"
#include "screens/league/results_screen.h"

namespace {

CResultsScreen& Browser(std::unique_ptr<CGameScreen>& s) { return static_cast<CResultsScreen&>(*s); }
CLeagueResultView* RoundView(CResultsScreen& s) { return dynamic_cast<CLeagueResultView*>(s.view.get()); }

// A First Division club for the preseason case.
int FirstDivisionClub() { return g_competitions[kCompFirstDivision]->GetTeam(0); }

}  // namespace

using ResultsBrowser = LeagueScreensTest;

TEST_F(ResultsBrowser, FirstViewFollowsTheDaysCompetition) {
    const struct {
        int competition;
        bool firstDivisionClub;
        int view;
    } cases[] = {
        {kCompGaldernLeague, false, 12}, {kCompFirstDivision, false, 13}, {kCompSecondDivision, false, 14},
        {kCompThirdDivision, false, 15}, {kCompPrizes, false, 12},         {kCompPreseason, false, 12},
        {kCompPreseason, true, 13},
        // The cups have no view in this folder: the Galdern League stands in.
        {kCompFACup, false, 12},         {kCompEuropeanCup, false, 12},
    };
    for (const auto& c : cases) {
        SetCurrentCompetition(c.competition);
        CTeam* team = c.firstDivisionClub ? g_world.GetTeam(uint32_t(FirstDivisionClub())) : club;
        ASSERT_NE(team, nullptr);
        auto s = MakeScreen(920, 0, team);
        ASSERT_NE(s, nullptr) << c.competition;
        CResultsScreen& b = Browser(s);
        EXPECT_EQ(b.currentViewNumber, c.view) << c.competition;
        ASSERT_NE(b.view, nullptr) << "a view is always shown";
        EXPECT_EQ(b.view->GetCompetition(), g_competitions[CompetitionOfView(c.view)]);
        EXPECT_TRUE(b.DockButtonOfView(c.view)->IsChecked());
        EXPECT_EQ(b.clubId, int16_t(team->teamId));
    }
}

TEST_F(ResultsBrowser, DockSwitchesViewsAndReturnAnswers900) {
    SetCurrentCompetition(kCompGaldernLeague);
    auto s = MakeScreen(920);
    ASSERT_NE(s, nullptr);
    CResultsScreen& b = Browser(s);
    EXPECT_STREQ(b.caption.Caption(), "RESULTS");
    EXPECT_STREQ(s->HelpPage(), "KALDEXA\\kx5mares.htm");
    // Divisions can always show; views nobody made stay greyed.
    for (int n : {12, 13, 14, 15}) EXPECT_TRUE(b.DockButtonOfView(n)->IsEnabled()) << n;
    for (int n : {0, 1, 2, 4, 5, 7, 8, 9}) EXPECT_FALSE(b.DockButtonOfView(n)->IsEnabled()) << n;
    for (CControlWnd& icon : b.icons) EXPECT_TRUE(icon.HasStateImage(0));

    // First Division (button 17 at (134, 435)).
    EXPECT_EQ(ClickAndRun(*s, 190, 447), 0);
    EXPECT_EQ(b.currentViewNumber, 13);
    EXPECT_EQ(b.view->GetCompetition(), g_competitions[kCompFirstDivision]);
    EXPECT_TRUE(b.DockButtonOfView(13)->IsChecked());
    EXPECT_FALSE(b.DockButtonOfView(12)->IsChecked());
    // Its own button again changes nothing.
    CResultView* shown = b.view.get();
    ClickAndRun(*s, 190, 447);
    EXPECT_EQ(b.view.get(), shown);
    // A greyed cup button takes no click.
    ClickAndRun(*s, 560, 132);
    EXPECT_EQ(b.currentViewNumber, 13);

    s->nextArgument = 77;
    EXPECT_EQ(ClickAndRun(*s, 560, 447), 900);
    EXPECT_EQ(s->nextArgument, 0);
}

TEST_F(ResultsBrowser, ARefusedViewLeavesTheShownOne) {
    struct CRefusing : public CResultView {
        int CanShow(CControlWnd*, CCompetition*) override { return 0; }
        int Create(CGameScreen*, CCompetition*, int, int16_t) override { return 1; }
        CCompetition* GetCompetition() override { return nullptr; }
    };
    RegisterResultView(4, MakeResultViewOf<CRefusing>);
    SetCurrentCompetition(kCompFACup);
    auto s = MakeScreen(920);
    ASSERT_NE(s, nullptr);
    CResultsScreen& b = Browser(s);
    EXPECT_FALSE(b.DockButtonOfView(4)->IsEnabled());
    EXPECT_EQ(b.currentViewNumber, 12);
    CResultView* shown = b.view.get();
    b.ShowView(3, true);   // no view has that number
    b.ShowView(99, true);
    EXPECT_EQ(b.view.get(), shown);
    EXPECT_TRUE(b.DockButtonOfView(12)->IsChecked());
}

TEST_F(ResultsBrowser, RoundsShowTheirMatchesAndScoresOnlyOncePlayed) {
    SetCurrentCompetition(kCompGaldernLeague);
    {
        // Nothing played: round 1's fixtures without scores.
        auto s = MakeScreen(920);
        ASSERT_NE(s, nullptr);
        CLeagueResultView* v = RoundView(Browser(s));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetRound(), 1);
        EXPECT_EQ(v->GetCompetition(), g_competitions[0]);
        CDate day;
        v->GetRoundDate(&day, 1);
        int onTheDay = 0;
        for (int i = 0; i < Division(0)->GetNumMatches(); ++i) onTheDay += Division(0)->matchDates[i] == day;
        EXPECT_GT(onTheDay, 0);
        EXPECT_EQ(v->results.Count(), onTheDay);
        EXPECT_EQ(v->results.showScores, 0);
        EXPECT_FALSE(v->selector.previous.IsEnabled());
        EXPECT_STREQ(v->banner->Caption(), "GALDERN LEAGUE");
    }
    PlayRounds(3);
    CDivision* top = Division(0);
    const int played = top->GetLastPlayedSnapshot();
    ASSERT_GE(played, 2);
    auto s = MakeScreen(920);
    ASSERT_NE(s, nullptr);
    CLeagueResultView* v = RoundView(Browser(s));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetRound(), played + 1);
    EXPECT_EQ(v->selector.round, played + 1);
    EXPECT_EQ(v->selector.rounds, top->GetNumSnapshots());
    EXPECT_EQ(v->results.showScores, 1);
    EXPECT_EQ(v->results.clubId, kHumanClub);
    // Every match of the list is dated on the round's day.
    CDate day;
    v->GetRoundDate(&day, v->GetRound());
    char text[32];
    FormatRoundDate(day, text, sizeof text);
    EXPECT_STREQ(v->selector.dateDisplay.Caption(), text);
    for (CMatch* m : v->results.matches) {
        const int i = int(m - top->matches.data);
        ASSERT_TRUE(i >= 0 && i < top->GetNumMatches());
        EXPECT_TRUE(top->matchDates[i] == day);
        EXPECT_TRUE(m->played);
    }
    EXPECT_EQ(v->results.Height(), 3 + 23 * v->results.Count());

    // The next round's fixtures have no scores yet; back two rounds they do.
    ClickAndRun(*s, 472, 139);
    EXPECT_EQ(v->GetRound(), played + 2);
    EXPECT_EQ(v->results.showScores, 0);
    ClickAndRun(*s, 321, 139);
    ClickAndRun(*s, 321, 139);
    EXPECT_EQ(v->GetRound(), played);
    EXPECT_EQ(v->results.showScores, 1);
    // Stepping to the round shown rebuilds nothing.
    const CMatchRowWnd* row = v->results.Row(0);
    v->SetRound(played);
    EXPECT_EQ(v->results.Row(0), row);
    // A round past the season reads the last snapshot's day.
    v->SetRound(500);
    CDate lastDay;
    top->GetSnapshotDate(&lastDay, top->GetNumSnapshots() - 1);
    for (CMatch* m : v->results.matches) EXPECT_TRUE(top->matchDates[int(m - top->matches.data)] == lastDay);
    EXPECT_EQ(v->results.showScores, 0);
}

// Half a season played headless, then every division's results and table
// browsed round by round through the two screens.
TEST_F(ResultsBrowser, HalfASeasonBrowsedThroughEveryDivision) {
    PlayRounds(Division(0)->GetNumSnapshots() / 2);
    ClearCurrentCompetition();
    auto results = MakeScreen(920);
    ASSERT_NE(results, nullptr);
    CResultsScreen& b = Browser(results);
    const int buttonX[4] = {70, 190, 310, 430};
    for (int d = 0; d < 4; ++d) {
        if (d) ClickAndRun(*results, buttonX[d], 447);
        ASSERT_EQ(b.currentViewNumber, 12 + d);
        CLeagueResultView* v = RoundView(b);
        ASSERT_NE(v, nullptr);
        CDivision* div = Division(d);
        const int last = div->GetLastPlayedSnapshot();
        ASSERT_GE(last + 1, div->GetNumSnapshots() / 2 - 1) << "division " << d;
        EXPECT_EQ(v->GetRound(), last + 1);
        int listed = 0;
        for (int r = v->GetRound(); r >= 1; --r) {
            ASSERT_EQ(v->GetRound(), r);
            CDate day;
            v->GetRoundDate(&day, r);
            int onTheDay = 0;
            for (int i = 0; i < div->GetNumMatches(); ++i) onTheDay += div->matchDates[i] == day;
            // A round without a match on its day keeps the list it had.
            if (onTheDay) {
                EXPECT_EQ(v->results.Count(), onTheDay) << "division " << d << " round " << r;
                listed += onTheDay;
            }
            EXPECT_EQ(v->results.showScores, 1);
            v->selector.OnPrevious(nullptr);
        }
        EXPECT_GT(listed, 0);
    }
    results.reset();

    auto tables = MakeScreen(921);
    ASSERT_NE(tables, nullptr);
    CLeagueTablesScreen& t = static_cast<CLeagueTablesScreen&>(*tables);
    for (int d = 0; d < 4; ++d) {
        ClickAndRun(*tables, 569, 206 + 30 * d);
        ASSERT_EQ(t.currentDivision, d);
        CLeagueTableView* v = t.view.get();
        CDivision* div = Division(d);
        for (int r = v->GetRound(); r >= 1; --r) {
            ASSERT_EQ(v->GetRound(), r);
            CDate cutoff;
            v->GetRoundDate(&cutoff, r);
            int played = 0, points = 0, wins = 0, draws = 0;
            for (int i = 0; i < v->Rows(); ++i) {
                played += v->rows[i].values.played;
                points += v->rows[i].values.points;
                wins += v->rows[i].values.won;
                draws += v->rows[i].values.drawn;
            }
            EXPECT_EQ(played, 2 * PlayedBy(div, cutoff)) << "division " << d << " round " << r;
            EXPECT_EQ(points, 3 * wins + draws);
            EXPECT_EQ(v->BadgeAt(0), d == 0 ? kBadgeEuropeanCup : kBadgePromotion);
            v->dateSelector.OnPrevious(nullptr);
        }
    }
}

// Every division's round results carry the league's emblem, in the title
// banner and in the competition banner of the top line, and their text stays
// whole: the four screens' heads one under the other.
TEST_F(ResultsBrowser, GoldenDivisionEmblems) {
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    CSurface heads;
    ASSERT_TRUE(heads.Create(640, 480, kFormat8));
    for (int d = 0; d < 4; ++d) {
        SetCurrentCompetition(d);
        CTeam* team = g_world.GetTeam(uint32_t(g_competitions[d]->GetTeam(0)));
        ASSERT_NE(team, nullptr);
        auto s = MakeScreen(920, 0, team);
        ASSERT_NE(s, nullptr) << d;
        ASSERT_NE(RoundView(Browser(s)), nullptr) << d;
        Pump(3);
        heads.Blit(CGfxRect(0, 120 * d, 640, 120 * d + 120), *wnd->canvas, 0, 0);
    }
    CompareWithGolden(heads, "division_emblems", "screens/league");
}
