// The books of a played half season, read through the finance screen: the
// season's summary is the sum of its weeks, each week's cash moves by its
// income less its expenses, and the chart measures the same changes.
#include <gtest/gtest.h>

#include <cmath>

#include "club_fixture.h"
#include "game/game.h"
#include "screens/club/finance_books.h"
#include "screens/club/finance_screen.h"
#include "world/gameglobals.h"
#include "world/stadium.h"

namespace {
class SeasonBooks : public ClubScreenTest {};

// How many bookings moved the cash in a week: every counted payment, the
// tickets of every home match, and one for each other entry holding money
// (the hospital entries, loans, works and the per-competition incomes are
// booked once a player, loan, slot or match).
uint32_t BookingsIn(const CTeam& club, uint32_t w) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < 11; ++i) n += club.GetWeekCount(w, i);
    auto entry = [&](float v) { n += v != 0; };
    entry(club.GetWeekHospitalCosts(w));
    entry(club.GetWeekHospitalCover1(w));
    entry(club.GetWeekHospitalCover2(w));
    for (uint32_t i = 0; i < 4; ++i) {
        entry(club.GetWeekLoanRepayment(w, i));
        entry(club.GetWeekLoanInterest(w, i));
        entry(club.GetWeekLoanReceived(w, i));
        entry(club.GetWeekGroundWorks(w, i));
    }
    for (uint32_t c = 0; c < 14; ++c) {
        n += club.GetWeekHomeMatchCount(w, c);
        entry(club.GetWeekPublicityIncome(w, c));
        entry(club.GetWeekTvIncome(w, c));
        entry(club.GetWeekSalesIncomeA(w, c));
        entry(club.GetWeekSalesIncomeB(w, c));
    }
    return n;
}

// The distance from a float of this size to the next one up.
float Step(float v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }
}  // namespace

TEST_F(SeasonBooks, APlayedSeasonReadsTheSameInEveryPanel) {
    const uint32_t firstWeek = uint32_t(g_weekOfSeason);
    const float startCash = club->cash;
    // The rest of the season without anybody at the screens.
    g_interactive = 0;
    CGameWnd game;
    game.RunDays();
    g_interactive = 1;
    const uint32_t lastWeek = uint32_t(g_weekOfSeason);
    ASSERT_GT(lastWeek, firstWeek + 10) << "weeks were played";

    auto screen = MakeScreen(CFinanceScreen::kId);
    ASSERT_NE(screen, nullptr);
    auto* f = dynamic_cast<CFinanceScreen*>(screen.get());
    ASSERT_NE(f, nullptr);
    Click(f->periodButtons[1]);
    ASSERT_EQ(f->perWeek, 0);
    const CFinanceSummary season = ComputeFinanceSummary(*club, f->Period());
    const CFinanceIncome income = ComputeFinanceIncome(*club, f->Period());
    const CFinanceExpenses expenses = ComputeFinanceExpenses(*club, f->Period());
    double weeksIn = 0, weeksOut = 0, rowsIn = 0, rowsOut = 0;
    for (uint32_t w = 0; w < 52; ++w) {
        weeksIn += club->GetWeekIncomeTotal(w);
        weeksOut += club->GetWeekExpensesTotal(w);
    }
    for (int r = 0; r < 7; ++r) rowsIn += season.rows[r];
    for (int r = 7; r < kSummaryRows; ++r) rowsOut += season.rows[r];
    EXPECT_GT(season.income, 0);
    EXPECT_GT(season.expenses, 0);
    EXPECT_NEAR(season.income, weeksIn, std::fabs(weeksIn) * 1e-5);
    EXPECT_NEAR(season.expenses, weeksOut, std::fabs(weeksOut) * 1e-5);
    EXPECT_NEAR(rowsIn, season.income, std::fabs(weeksIn) * 1e-5);
    EXPECT_NEAR(rowsOut, season.expenses, std::fabs(weeksOut) * 1e-5);
    EXPECT_FLOAT_EQ(income.total, season.income);
    EXPECT_FLOAT_EQ(expenses.total, season.expenses);

    // Week by week the cash moves by what came in and went out. The cash and
    // the books are single floats: each booking puts the cash on the nearest
    // value a float of its size holds (half a step off at most: a club with
    // 1.5 thousand million has steps of 128) and its entry on the nearest of
    // the week's size, and the week's totals add about a hundred entries.
    // A week whose income and expenses nearly cancel shows that drift whole.
    const CBalanceChart chart = ComputeBalanceChart(*club);
    for (uint32_t w = firstWeek + 1; w < lastWeek; ++w) {
        const float before = club->GetWeekBalance(w - 1);
        const float moved = club->GetWeekBalance(w) - before;
        const float in = club->GetWeekIncomeTotal(w), out = club->GetWeekExpensesTotal(w);
        const float booked = in - out;
        const float bookings = float(BookingsIn(*club, w));
        const float cashStep = Step(std::fabs(before) + in + out), weekStep = Step(in + out);
        const float drift = 0.5f * (bookings * (cashStep + weekStep) + 100.0f * weekStep);
        EXPECT_NEAR(moved, booked, 2.0f + drift) << "week " << w << ", " << bookings << " bookings";
        EXPECT_FLOAT_EQ(chart.changes[w], moved) << "week " << w;
    }
    EXPECT_NE(club->cash, startCash);
}
