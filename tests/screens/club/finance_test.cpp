// The finance screen: what its panels read from the weekly books (summary,
// income by competition with its detail strips, expenses with refunds and
// loans), the balance chart's bars and scales, the screen's tabs, periods
// and arrows, and golden pictures of the summary and the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../../toolkit/golden.h"
#include "club_fixture.h"
#include "failing_allocations.h"
#include "competitions/competition.h"
#include "screens/club/finance_books.h"
#include "screens/club/finance_screen.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/stadium.h"

namespace {

class Finance : public ClubScreenTest {
protected:
    void SetUp() override {
        ClubScreenTest::SetUp();
        for (int w = 0; w < 52; ++w) club->weeklyBooks[w].Clear();
    }
    CFinanceWeek& Week(int w) { return club->weeklyBooks[w]; }
    static CFinancePeriod PerWeek(uint32_t w) { return {true, w}; }
    static CFinancePeriod PerSeason() { return {false, 0}; }

    // A club of the world in competition c, and one in none of 7, 8, 9.
    static uint32_t ClubIn(int c) {
        for (uint32_t n = 0; n < g_world.CountTeams(); ++n) {
            CTeam* t = g_world.GetNthTeam(n);
            if (t && g_competitions[c] && g_competitions[c]->HasTeam(int(t->teamId))) return t->teamId;
        }
        return 0;
    }
    // A player of the club's squad with a name.
    const CPlayer* SomePlayer() const {
        for (const CPlayer* p = club->squad; p; p = p->next)
            if (p->id && ((p->shortName && *p->shortName) || (p->fullName && *p->fullName))) return p;
        return nullptr;
    }
    static std::string NameOf(const CPlayer* p) {
        return p->shortName && *p->shortName ? p->shortName : p->fullName;
    }
};

}  // namespace

// ---- summary ----

TEST_F(Finance, SummaryRowsComeFromTheWeeksAccessorsWithRefundsSubtracted) {
    CFinanceWeek& w = Week(3);
    w.ticketIncome[0] = 1000;
    w.ticketIncome[4] = 500;
    w.publicityIncome[0] = 200;
    w.cafeSales[0] = 30;
    w.clubShopSales[13] = 20;
    w.tvIncome[0] = 700;
    w.tvIncome[8] = 400;  // European TV has its own row
    w.playerSales = 9000;
    w.insuranceCompensation = 60;
    w.loanReceived[2] = 5000;
    w.transferFees = 8000;
    w.compensations = 300;
    w.playersWages = 1000;
    w.wageRefunds = 1500;  // the insurance paid back more than was paid
    w.bonuses = 70;
    w.incentives = 80;
    w.insurancePremiums = 90;
    w.hospitalCosts = 100;
    w.hospitalCover50 = 40;
    w.hospitalCover100 = 90;
    w.staffWages = 110;
    w.groundWorks[0] = 10;
    w.groundWorks[3] = 5;
    w.fines = 120;
    w.loanRepayment[1] = 1000;
    w.loanInterest[1] = 120;

    const CFinanceSummary s = ComputeFinanceSummary(*club, PerWeek(3));
    const float expected[kSummaryRows] = {1500, 250, 700, 400, 9000, 60, 5000, 8000, 300,
                                          -500, 70,  80,  90,  -30, 110, 15, 120, 1120};
    for (int r = 0; r < kSummaryRows; ++r) EXPECT_FLOAT_EQ(s.rows[r], expected[r]) << GetSummaryLabel(*club, r);
    float income = 0, expenses = 0;
    for (int r = 0; r < 7; ++r) income += s.rows[r];
    for (int r = 7; r < kSummaryRows; ++r) expenses += s.rows[r];
    EXPECT_FLOAT_EQ(s.income, income);
    EXPECT_FLOAT_EQ(s.expenses, expenses);
    EXPECT_FLOAT_EQ(s.income, club->GetWeekIncomeTotal(3));
    EXPECT_FLOAT_EQ(s.expenses, club->GetWeekExpensesTotal(3));

    // Another week shows nothing of it; the season adds every record.
    const CFinanceSummary other = ComputeFinanceSummary(*club, PerWeek(4));
    EXPECT_EQ(other.income, 0);
    Week(20).ticketIncome[0] = 250;
    Week(20).playersWages = 40;
    const CFinanceSummary season = ComputeFinanceSummary(*club, PerSeason());
    EXPECT_FLOAT_EQ(season.rows[0], 1750);
    EXPECT_FLOAT_EQ(season.rows[9], -460);
    EXPECT_FLOAT_EQ(season.income, club->GetWeekIncomeTotal(3) + club->GetWeekIncomeTotal(20));
    EXPECT_FLOAT_EQ(season.expenses, club->GetWeekExpensesTotal(3) + club->GetWeekExpensesTotal(20));
}

TEST_F(Finance, TheEuropeanRowIsNamedAfterTheClubsCup) {
    struct Case {
        int competition;
        const char* summary;
        const char* heading;
        const char* tvRow;
    } cases[] = {
        {9, "EUROPEAN CUP INCOME", "EUROPEAN CUP", "POINTS"},
        {8, "CUP WINNERS\xB4 CUP INCOME", "CUP WINNERS\xB4 CUP", "TELEVISION"},
        {7, "U.E.F.A. CUP INCOME", "U.E.F.A.", "TELEVISION"},
    };
    for (const Case& c : cases) {
        const uint32_t id = ClubIn(c.competition);
        if (!id) continue;  // the demo season may leave a cup without clubs
        CTeam* t = g_world.GetTeam(id);
        // A club in two cups goes by the first of 9, 8, 7.
        const int e = GetClubEuropeanCompetition(*t);
        if (e != c.competition) continue;
        EXPECT_STREQ(GetSummaryLabel(*t, 3), c.summary);
        EXPECT_STREQ(GetIncomeSectionHeading(2, e), c.heading);
        EXPECT_STREQ(GetIncomeRowLabel(8, e), c.tvRow);
    }
    // A club in none of them reads as the UEFA Cup, with nothing in it.
    for (int c : {7, 8, 9}) {
        if (g_competitions[c]) {
            ASSERT_FALSE(g_competitions[c]->HasTeam(0));
        }
    }
    CTeam nowhere(0);
    EXPECT_EQ(GetClubEuropeanCompetition(nowhere), 7);
    EXPECT_STREQ(GetSummaryLabel(nowhere, 3), "U.E.F.A. CUP INCOME");
    EXPECT_EQ(ComputeFinanceSummary(nowhere, PerSeason()).rows[3], 0);
}

// ---- income ----

TEST_F(Finance, IncomeBySectionWithItsStrips) {
    const uint32_t d = club->competition;
    ASSERT_LT(d, 4u);
    const uint32_t home = club->teamId, away = ClubIn(int(d)) == home ? 0 : ClubIn(int(d));
    const std::string homeName = g_world.GetTeamName(home);
    CFinanceWeek& w = Week(5);
    w.ticketIncome[d] = 1000;
    w.ticketIncome[13] = 100;
    w.publicityIncome[d] = 50;
    w.cafeSales[d] = 5;
    w.clubShopSales[13] = 1;
    w.tvIncome[d] = 300;
    w.homeMatches[d] = 1;
    w.matchHomeTeam[d] = uint16_t(home);
    w.matchAwayTeam[d] = uint16_t(away);
    w.loanReceived[1] = 7000;

    CFinanceIncome in = ComputeFinanceIncome(*club, PerWeek(5));
    EXPECT_FLOAT_EQ(in.values[0], 1100);
    EXPECT_FLOAT_EQ(in.values[1], 56);
    EXPECT_FLOAT_EQ(in.values[2], 300);
    EXPECT_FLOAT_EQ(in.values[20], 7000);
    EXPECT_FLOAT_EQ(in.total, club->GetWeekIncomeTotal(5));
    EXPECT_EQ(std::string(in.strips[0]), homeName + " - " + g_world.GetTeamName(away));
    EXPECT_STREQ(in.details[3], "Given");
    EXPECT_STREQ(in.details[2], "");

    // Two home matches are counted; a season counts "1 match" for one.
    w.homeMatches[d] = 2;
    in = ComputeFinanceIncome(*club, PerWeek(5));
    EXPECT_STREQ(in.strips[0], "2 matches");
    w.homeMatches[d] = 1;
    in = ComputeFinanceIncome(*club, PerSeason());
    EXPECT_STREQ(in.strips[0], "1 match");
    EXPECT_STREQ(in.details[3], "") << "the books count no loans over a season";

    // Preseason money without a home league match: money, empty strip.
    CFinanceWeek& pre = Week(1);
    pre.ticketIncome[13] = 400;
    in = ComputeFinanceIncome(*club, PerWeek(1));
    EXPECT_FLOAT_EQ(in.values[0], 400);
    EXPECT_STREQ(in.strips[0], "");

    // Cups the club is not in read "Not played"; the league never does.
    for (int s = 1; s < kIncomeStrips; ++s) {
        const int c[] = {0, 4, in.european, 6, 10, 11};
        bool inCup = CompetitionHasClub(c[s], *club);
        if (s == 1) inCup = CompetitionHasClub(4, *club) || CompetitionHasClub(5, *club);
        EXPECT_EQ(std::string(in.strips[s]) == "Not played", !inCup) << s;
    }
}

// A section's detail is written from the left edge of its strip (the label
// cell of the section's first row, 13 pixels up), not 2 pixels into it as
// the row labels are.
TEST_F(Finance, AStripsDetailStartsAtTheStripsLeftEdge) {
    ASSERT_FALSE(CompetitionHasClub(10, *club)) << "the demo club plays no European Supercup";
    auto screen = MakeScreen(CFinanceScreen::kId);
    ASSERT_NE(screen, nullptr);
    auto* f = dynamic_cast<CFinanceScreen*>(screen.get());
    ASSERT_NE(f, nullptr);
    const CGfxRect tab = f->tabs[1].GetScreenRect();
    display->MovePointer(tab.left + 3, tab.top + 3);
    display->PushClick(tab.left + 3, tab.top + 3);
    Pump(4);
    ASSERT_NE(dynamic_cast<CFinanceIncomePanel*>(f->panel), nullptr);
    CGfxPoint at = f->panel->GetScreenRect().TopLeft();
    at -= wnd->GetScreenRect().TopLeft();
    const CSurface& canvas = *wnd->canvas;
    const uint8_t white = canvas.Row(at.y + 20)[at.x + 310];
    // The European Supercup's strip, "Not played": (318, 17)-(473, 30).
    int leftmost = -1;
    for (int x = 318; x < 473 && leftmost < 0; ++x)
        for (int y = 17; y < 30; ++y)
            if (canvas.Row(at.y + y)[at.x + x] != white) {
                leftmost = x;
                break;
            }
    ASSERT_GE(leftmost, 318) << "the strip shows its detail";
    EXPECT_LT(leftmost - 318, 2) << "the detail starts at the strip's edge";
}

TEST_F(Finance, SalesAndInjuriesNameTheirPlayer) {
    const CPlayer* p = SomePlayer();
    ASSERT_NE(p, nullptr);
    CFinanceWeek& w = Week(2);
    w.playerSales = 5000;
    w.counts[CFinanceWeek::kSaleCount] = 1;
    w.salePlayer = p->id;
    w.insuranceCompensation = 100;
    w.counts[CFinanceWeek::kInsuranceClaimCount] = 1;
    w.insuranceClaimPlayer = p->id;
    CFinanceIncome in = ComputeFinanceIncome(*club, PerWeek(2));
    EXPECT_EQ(std::string(in.details[0]), "SALE " + NameOf(p));
    EXPECT_EQ(std::string(in.details[1]), "Injury of " + NameOf(p));
    in = ComputeFinanceIncome(*club, PerSeason());
    EXPECT_STREQ(in.details[0], "1 sale");
    EXPECT_STREQ(in.details[1], "1 injury");
    w.counts[CFinanceWeek::kSaleCount] = 3;
    w.counts[CFinanceWeek::kInsuranceClaimCount] = 2;
    in = ComputeFinanceIncome(*club, PerWeek(2));
    EXPECT_STREQ(in.details[0], "3 sales");
    EXPECT_STREQ(in.details[1], "2 injuries");

    // A name longer than the detail's buffer is cut, never overrun; an
    // unknown player reads as the count.
    w.counts[CFinanceWeek::kInsuranceClaimCount] = 1;
    w.insuranceClaimPlayer = 65000;
    in = ComputeFinanceIncome(*club, PerWeek(2));
    EXPECT_STREQ(in.details[1], "1 injury");
    CPlayer* mutableP = const_cast<CPlayer*>(p);
    char* saved = mutableP->shortName;
    std::string longName(200, 'N');
    mutableP->shortName = longName.data();
    w.insuranceClaimPlayer = p->id;
    in = ComputeFinanceIncome(*club, PerWeek(2));
    mutableP->shortName = saved;
    EXPECT_EQ(std::strlen(in.details[1]), size_t(kFinanceText - 1));
    EXPECT_EQ(std::string(in.details[1]).rfind("Injury of NNN", 0), 0u);
}

// ---- expenses ----

TEST_F(Finance, ExpensesShowRefundsNegativeAndWhatALoanHasLeft) {
    CFinanceWeek& w = Week(7);
    w.playersWages = 1000;
    w.wageRefunds = 1200;
    w.counts[CFinanceWeek::kWageCount] = 1;
    w.hospitalCosts = 300;
    w.hospitalCover50 = 150;
    w.hospitalCover100 = 300;
    w.loanRepayment[0] = 500;
    w.loanInterest[0] = 60;
    w.loanWeeksLeft[0] = 2;
    w.loanRepayment[1] = 100;
    w.loanWeeksLeft[1] = 5;
    w.loanRepayment[2] = 100;
    w.loanWeeksLeft[2] = 1;
    w.loanRepayment[3] = 1.0f;  // not above 1.0: no detail
    w.loanWeeksLeft[3] = 9;
    CFinanceExpenses ex = ComputeFinanceExpenses(*club, PerWeek(7));
    EXPECT_FLOAT_EQ(ex.values[2], 1000);
    EXPECT_FLOAT_EQ(ex.values[3], -1200);
    EXPECT_FLOAT_EQ(ex.values[4], -200);
    EXPECT_FLOAT_EQ(ex.values[9], -150);
    EXPECT_FLOAT_EQ(ex.values[10], -300);
    EXPECT_FLOAT_EQ(ex.values[11], -150);
    EXPECT_FLOAT_EQ(ex.values[18], 560);
    EXPECT_STREQ(ex.labels[2], "1 player");
    EXPECT_STREQ(ex.labels[3], "(Players\xB4 Insurance)");
    EXPECT_STREQ(ex.labels[18], "To Pay: 1 week");
    EXPECT_STREQ(ex.labels[19], "To Pay: 4 weeks");
    EXPECT_STREQ(ex.labels[20], "");
    EXPECT_STREQ(ex.labels[21], "");
    // The rows add up to the total (the two net rows stand for their parts).
    float sum = 0;
    for (int r : {0, 1, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}) sum += ex.values[r];
    EXPECT_FLOAT_EQ(ex.total, sum);
    EXPECT_FLOAT_EQ(ex.total, club->GetWeekExpensesTotal(7));

    // Over a season: no loan details, the fixed wage text, bonus weeks counted.
    for (int k : {1, 9, 30}) Week(k).bonuses = 10;
    ex = ComputeFinanceExpenses(*club, PerSeason());
    EXPECT_STREQ(ex.labels[2], "Players\xB4 Wage");
    EXPECT_STREQ(ex.labels[5], "3 bonuses");
    EXPECT_STREQ(ex.labels[18], "");
    EXPECT_FLOAT_EQ(ex.values[4], ex.values[2] + ex.values[3]);
}

TEST_F(Finance, AFineNamesItsFacility) {
    const struct {
        uint16_t reason;
        const char* text;
    } cases[] = {{1, "Floodlights"}, {2, "Changing rooms"}, {4, "Score board"}, {8, "Access"},
                 {16, "Sickroom"},   {3, ""},               {32, ""}};
    for (const auto& c : cases) {
        CFinanceWeek& w = Week(9);
        w.fines = 100;
        w.counts[CFinanceWeek::kFineCount] = 1;
        w.fineReasons = c.reason;
        EXPECT_STREQ(ComputeFinanceExpenses(*club, PerWeek(9)).labels[17], c.text) << c.reason;
    }
    Week(9).counts[CFinanceWeek::kFineCount] = 2;
    EXPECT_STREQ(ComputeFinanceExpenses(*club, PerWeek(9)).labels[17], "2 fines");
    Week(9).counts[CFinanceWeek::kFineCount] = 1;
    EXPECT_STREQ(ComputeFinanceExpenses(*club, PerSeason()).labels[17], "1 fine");
}

// ---- chart ----

TEST_F(Finance, TheChartMeasuresEachRecordedWeekFromTheOneBefore) {
    club->referenceMoney = 100000000.0f;
    Week(0).date = CDate(1, 7, 1996);
    Week(0).balance = 110000000.0f;  // +10M from the initial cash
    // Week 1 has no record: no change, the reference stays.
    Week(2).date = CDate(15, 7, 1996);
    Week(2).balance = 80000000.0f;  // -30M from week 0
    const CBalanceChart chart = ComputeBalanceChart(*club);
    EXPECT_FLOAT_EQ(chart.changes[0], 10000000.0f);
    EXPECT_FLOAT_EQ(chart.changes[1], 0);
    EXPECT_FLOAT_EQ(chart.changes[2], -30000000.0f);
    EXPECT_FLOAT_EQ(chart.largest, 30000000.0f);
    EXPECT_FLOAT_EQ(chart.scale, 50000000.0f);
    CBalanceBar bar;
    ASSERT_TRUE(GetBalanceBar(chart, 0, bar));
    EXPECT_TRUE(bar.gain);
    EXPECT_EQ(bar.left, 56);
    EXPECT_EQ(bar.height, 4);  // 10M at 2.5M a pixel
    EXPECT_EQ(bar.top, 272);
    EXPECT_FALSE(GetBalanceBar(chart, 1, bar));
    ASSERT_TRUE(GetBalanceBar(chart, 2, bar));
    EXPECT_FALSE(bar.gain);
    EXPECT_EQ(bar.top, 276);
    EXPECT_EQ(bar.height, 12);
}

TEST_F(Finance, TheChartScaleFollowsTheLargestChange) {
    const struct {
        float change, scale;
        int height;
        bool pointed;
    } cases[] = {
        {50000000.0f, 50000000.0f, 20, false},  // exactly the scale: full, not pointed
        {50000008.0f, 100000000.0f, 10, false},  // the next float above moves the scale
        {100000000.0f, 100000000.0f, 20, false},
        {250000000.0f, 500000000.0f, 10, false},
        {500000000.0f, 500000000.0f, 20, false},
        {900000000.0f, 500000000.0f, 18, true},  // beyond every scale: cut off with a point
    };
    for (const auto& c : cases) {
        for (int w = 0; w < 52; ++w) Week(w).Clear();
        club->referenceMoney = 0;
        Week(10).date = CDate(9, 9, 1996);
        Week(10).balance = -c.change;
        const CBalanceChart chart = ComputeBalanceChart(*club);
        EXPECT_FLOAT_EQ(chart.scale, c.scale) << c.change;
        CBalanceBar bar;
        ASSERT_TRUE(GetBalanceBar(chart, 10, bar));
        EXPECT_FALSE(bar.gain);
        EXPECT_EQ(bar.height, c.height) << c.change;
        EXPECT_EQ(bar.pointed, c.pointed) << c.change;
        EXPECT_EQ(bar.top, 276);
    }
    // A gain beyond the scale stands on the middle line up to the point.
    for (int w = 0; w < 52; ++w) Week(w).Clear();
    club->referenceMoney = 0;
    Week(0).date = CDate(1, 7, 1996);
    Week(0).balance = 600000000.0f;
    CBalanceBar bar;
    ASSERT_TRUE(GetBalanceBar(ComputeBalanceChart(*club), 0, bar));
    EXPECT_TRUE(bar.pointed);
    EXPECT_EQ(bar.top, 258);
    EXPECT_EQ(bar.top + bar.height, 276);
    // No recorded week: no scale, no bars.
    for (int w = 0; w < 52; ++w) Week(w).Clear();
    const CBalanceChart none = ComputeBalanceChart(*club);
    EXPECT_EQ(none.scale, 0);
    EXPECT_FALSE(GetBalanceBar(none, 0, bar));
}

// ---- the screen ----

TEST_F(Finance, TabsPeriodsAndArrowsOfTheScreen) {
    g_weekOfSeason = 2;
    auto screen = MakeScreen(CFinanceScreen::kId);
    ASSERT_NE(screen, nullptr);
    auto* f = dynamic_cast<CFinanceScreen*>(screen.get());
    ASSERT_NE(f, nullptr);
    Pump(3);
    EXPECT_EQ(f->perWeek, 1);
    EXPECT_EQ(f->selectedWeek, 2u);
    EXPECT_NE(dynamic_cast<CFinanceSummaryPanel*>(f->panel), nullptr);
    EXPECT_EQ(f->lastWeekBox.week, 1);
    EXPECT_EQ(f->currentWeekBox.week, 2);

    auto click = [&](CControlWnd& c) {
        const CGfxRect r = c.GetScreenRect();
        display->MovePointer(r.left + 3, r.top + 3);
        display->PushClick(r.left + 3, r.top + 3);
        Pump(4);
    };
    // The right arrow stops at the current week; the left one at week 0.
    click(f->rightArrow);
    EXPECT_EQ(f->selectedWeek, 2u);
    for (int i = 0; i < 4; ++i) click(f->leftArrow);
    EXPECT_EQ(f->selectedWeek, 0u);
    click(f->rightArrow);
    EXPECT_EQ(f->selectedWeek, 1u);

    click(f->tabs[1]);
    EXPECT_NE(dynamic_cast<CFinanceIncomePanel*>(f->panel), nullptr);
    EXPECT_STREQ(f->headerText.Caption(), "INCOME");
    EXPECT_EQ(f->redMarker.windowRect.left, 149);
    click(f->periodButtons[1]);
    EXPECT_EQ(f->perWeek, 0);
    EXPECT_FALSE(f->leftArrow.IsEnabled());
    EXPECT_FALSE(f->rightArrow.IsEnabled());
    click(f->tabs[2]);
    EXPECT_NE(dynamic_cast<CFinanceExpensesPanel*>(f->panel), nullptr);
    EXPECT_STREQ(f->headerText.Caption(), "EXPENSES");
    EXPECT_EQ(f->perWeek, 0) << "a tab keeps the period";
    click(f->periodButtons[0]);
    EXPECT_EQ(f->perWeek, 1);
    EXPECT_TRUE(f->leftArrow.IsEnabled());
    EXPECT_EQ(f->selectedWeek, 1u) << "the week chosen before is kept";
    click(f->tabs[0]);
    EXPECT_NE(dynamic_cast<CFinanceSummaryPanel*>(f->panel), nullptr);
    EXPECT_STREQ(f->headerText.Caption(), "INCOME + EXPENSES");

    int answer = 0;
    Ticker ticker;
    ticker.Start(wnd.get(), [&](int cycle) {
        if (cycle == 2) {
            const CGfxRect r = f->returnButton.GetScreenRect();
            display->MovePointer(r.left + 5, r.top + 5);
            display->PushClick(r.left + 5, r.top + 5);
        }
    });
    answer = f->RunModal(0);
    EXPECT_EQ(answer, 900);
}

TEST_F(Finance, GoldenSummaryAndChart) {
    // A season of books: a first week measured from the initial cash, one
    // week without a record, a pointed loss and ordinary weeks.
    g_weekOfSeason = 6;
    club->referenceMoney = 100000000.0f;
    const float balances[7] = {140000000.0f, 0, 150000000.0f, 90000000.0f, -480000000.0f, -470000000.0f, -450000000.0f};
    for (int i = 0; i < 7; ++i) {
        if (i == 1) continue;
        Week(i).date = CDate(4, 8, 1996);
        Week(i).date.AddDays(7 * i);
        Week(i).balance = balances[i];
    }
    CFinanceWeek& w = Week(6);
    w.ticketIncome[club->competition] = 1234000;
    w.tvIncome[club->competition] = 600000;
    w.playersWages = 2000000;
    w.wageRefunds = 150000;
    w.staffWages = 330000;
    w.balance = -450000000.0f;
    g_transitionsOn = 0;  // the picture at once, not half faded in
    auto screen = MakeScreen(CFinanceScreen::kId);
    ASSERT_NE(screen, nullptr);
    Pump(3);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(8, 51, 613, 466));
    CompareWithGolden(shot, "finance_summary", "screens/club");
    CSurface chart;
    CropTo(chart, *wnd->canvas, CGfxRect(21 + 6, 78 + 233, 21 + 585, 78 + 321));
    CompareWithGolden(chart, "balance_chart", "screens/club");
}

TEST_F(Finance, TheFirstWeekHasNoLastWeekAndADamagedWeekStaysInTheSeason) {
    const struct {
        int32_t weekOfSeason;
        uint32_t selected;
        int32_t lastBox;
    } cases[] = {{0, 0, -1}, {51, 51, 50}, {60, 51, 50}, {-4, 0, -1}};
    for (const auto& c : cases) {
        g_weekOfSeason = c.weekOfSeason;
        auto screen = MakeScreen(CFinanceScreen::kId);
        ASSERT_NE(screen, nullptr);
        auto* f = dynamic_cast<CFinanceScreen*>(screen.get());
        Pump(2);
        EXPECT_EQ(f->selectedWeek, c.selected) << c.weekOfSeason;
        EXPECT_EQ(f->lastWeekBox.week, c.lastBox) << c.weekOfSeason;
        f->OnPreviousWeek(nullptr);
        f->OnNextWeek(nullptr);
        f->OnNextWeek(nullptr);
        EXPECT_EQ(f->selectedWeek, c.selected) << "never past the current week";
    }
}

// A screen or a panel that cannot be allocated is the game's out of memory
// (the application's "Out of Memory" box), never the library's bad_alloc;
// the screen keeps the panel it had.
TEST_F(Finance, AFailedAllocationIsTheGamesOutOfMemory) {
    const AllocationFailure screen =
        WithFailingAllocations(sizeof(CFinanceScreen), [] { MakeFactoryScreen(CFinanceScreen::kId); });
    EXPECT_GE(screen.failed, 1);
    EXPECT_EQ(screen.code, CGFXException::kOutOfMemory) << "the screen";

    auto opened = MakeScreen(CFinanceScreen::kId);
    ASSERT_NE(opened, nullptr);
    auto* f = dynamic_cast<CFinanceScreen*>(opened.get());
    ASSERT_NE(f, nullptr);
    const struct {
        const char* what;
        size_t size;
        void (CFinanceScreen::*tab)(CControlWnd*);
    } panels[] = {{"income", sizeof(CFinanceIncomePanel), &CFinanceScreen::OnIncomeTab},
                  {"expenses", sizeof(CFinanceExpensesPanel), &CFinanceScreen::OnExpensesTab},
                  {"summary", sizeof(CFinanceSummaryPanel), &CFinanceScreen::OnSummaryTab}};
    for (const auto& p : panels) {
        CControlWnd* shown = f->panel;
        ASSERT_NE(shown, nullptr);
        const AllocationFailure r = WithFailingAllocations(p.size, [&] { (f->*p.tab)(nullptr); });
        EXPECT_GE(r.failed, 1) << p.what;
        EXPECT_EQ(r.code, CGFXException::kOutOfMemory) << p.what;
        EXPECT_EQ(f->panel, shown) << p.what;
        (f->*p.tab)(nullptr);
        EXPECT_NE(f->panel, shown) << p.what << ": shown when it can be had";
    }
}
