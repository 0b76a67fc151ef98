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

    // Week by week the cash moves by what came in and went out.
    const CBalanceChart chart = ComputeBalanceChart(*club);
    for (uint32_t w = firstWeek + 1; w < lastWeek; ++w) {
        const float moved = club->GetWeekBalance(w) - club->GetWeekBalance(w - 1);
        const float booked = club->GetWeekIncomeTotal(w) - club->GetWeekExpensesTotal(w);
        EXPECT_NEAR(moved, booked, 2.0f + std::fabs(booked) * 1e-4f) << "week " << w;
        EXPECT_FLOAT_EQ(chart.changes[w], moved) << "week " << w;
    }
    EXPECT_NE(club->cash, startCash);
}
