// The board room: ratings in ten segments, the win and season bonuses with
// their steps and the locked season row, the loan ceiling by objective, the
// loan dialog's limits, taking a loan and paying it off (debt + 12 %).
#include <gtest/gtest.h>

#include "club_fixture.h"
#include "competitions/competition.h"
#include "competitions/division.h"
#include "screens/club/board_screen.h"
#include "screens/club/staff_screen.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/stadium.h"

namespace {

// Fixture that owns the screen on show; the pointers tests get from Open() are only borrowed from
// it.
class Board : public ClubScreenTest {
protected:
    // Gives null when the screen made is not a CBoardScreen, so callers assert before using it.
    // Resetting or replacing screen ends the pointer and every panel reference taken through it.
    CBoardScreen* Open() {
        screen = MakeScreen(CBoardScreen::kId);
        Pump(3);
        return dynamic_cast<CBoardScreen*>(screen.get());
    }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

// The amount first offered is half the ceiling, as 250,000,000 gives 125,000,000. Objectives from
// 7 upwards share the lowest ceiling, including 0xFFFFFFFF, so no value is without terms.
TEST(LoanLimits, CeilingAndStartByObjective) {
    const struct {
        uint32_t objective;
        float maximum, initial;
    } cases[] = {
        {0, 250000000.0f, 125000000.0f}, {1, 135000000.0f, 67500000.0f}, {2, 102500000.0f, 51250000.0f},
        {3, 82500000.0f, 41250000.0f},   {4, 62500000.0f, 31250000.0f},  {5, 47500000.0f, 23750000.0f},
        {6, 25000000.0f, 12500000.0f},   {7, 18750000.0f, 9375000.0f},   {9, 18750000.0f, 9375000.0f},
        {12, 18750000.0f, 9375000.0f},   {0xFFFFFFFFu, 18750000.0f, 9375000.0f},
    };
    for (const auto& c : cases) {
        const CLoanTerms t = GetLoanTerms(c.objective, 0, true);
        EXPECT_FLOAT_EQ(t.maximum, c.maximum) << c.objective;
        EXPECT_FLOAT_EQ(t.initial, c.initial) << c.objective;
    }
}

// With the flag set, terms are in weeks and the longest is 52 minus the week: week 40 leaves 12,
// and half of that, 6, is offered. Week -3 counts as 0 and 99 as 51. Without the flag the answer
// is 2 and 1 whatever the week.
TEST(LoanLimits, TermsRunToTheSeasonsEndAndNeverStartAtZero) {
    const struct {
        int32_t week;
        bool ded;
        uint32_t maxTerm, initial;
    } cases[] = {
        {0, true, 52, 26}, {40, true, 12, 6}, {50, true, 2, 1},
        {51, true, 1, 1},  // half of 1 would be 0 weeks
        {-3, true, 52, 26}, {99, true, 1, 1},  // weeks out of range count as the nearest end
        {0, false, 2, 1},  {51, false, 2, 1},
    };
    for (const auto& c : cases) {
        const CLoanTerms t = GetLoanTerms(0, c.week, c.ded);
        EXPECT_EQ(t.maxTerm, c.maxTerm) << c.week << c.ded;
        EXPECT_EQ(t.initialTerm, c.initial) << c.week << c.ded;
    }
}

TEST_F(Board, TheLoanDialogsStepsMayPassTheMaximumByLessThanAStep) {
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    // Both values are set before the dialog opens, since its term limits come from them.
    g_dedArudoviLeague = 1;
    g_weekOfSeason = 40;
    CLoanDialog dialog;
    // Objective 7 has a ceiling of 18,750,000, so the dialog starts at half, 9,375,000.
    ASSERT_TRUE(dialog.Open(board, 7));
    EXPECT_FLOAT_EQ(dialog.amount, 9375000.0f);
    // Nine steps of 1,000,000 reach 18,375,000. That is still under the ceiling, so a tenth step
    // is taken and ends at 19,375,000; from there the next is refused.
    for (int i = 0; i < 9; ++i) dialog.OnAmountUp(nullptr);
    EXPECT_FLOAT_EQ(dialog.amount, 18375000.0f);
    dialog.OnAmountUp(nullptr);
    EXPECT_FLOAT_EQ(dialog.amount, 19375000.0f);
    dialog.OnAmountUp(nullptr);
    EXPECT_FLOAT_EQ(dialog.amount, 19375000.0f) << "no step beyond the maximum";
    // Nineteen of the thirty steps count. At 375,000 less than a whole step is left, so the amount
    // stays there and does not go below zero.
    for (int i = 0; i < 30; ++i) dialog.OnAmountDown(nullptr);
    EXPECT_FLOAT_EQ(dialog.amount, 375000.0f);
    EXPECT_STREQ(dialog.cancel.Caption(), "PAY OFF");

    EXPECT_EQ(dialog.term, 6u);
    // Twenty presses are more than the range holds, so both ends are met: 12 weeks left in the
    // season, and never fewer than 1.
    for (int i = 0; i < 20; ++i) dialog.OnTermUp(nullptr);
    EXPECT_EQ(dialog.term, 12u);
    for (int i = 0; i < 20; ++i) dialog.OnTermDown(nullptr);
    EXPECT_EQ(dialog.term, 1u);
    EXPECT_STREQ(dialog.termLabel.Caption(), "1");
    dialog.Destroy();
}

TEST_F(Board, TakingALoanAndPayingItOff) {
    g_dedArudoviLeague = 1;
    g_weekOfSeason = 0;
    // Objective 0 in week 0 makes the offer 125,000,000 for 26 weeks.
    club->objective = 0;
    // Lower than the 10 points a loan costs, so that the clamp at 0 shows.
    manager->directorsConfidence = 5;
    const float cashBefore = club->cash;
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    CLoansPanel& loans = board->loansPanel;
    ASSERT_TRUE(loans.slots[1].IsEnabled());

    // Cancelled: nothing changes.
    ClickIntoDialog(loans.slots[1], [&](int cycle) {
        if (cycle == 3 && InDialog(210)) PushClickOn(*InDialog(210));
    });
    EXPECT_EQ(club->GetLoanTerm(1), 0);
    EXPECT_FLOAT_EQ(club->cash, cashBefore);

    // Two weeks more than offered, then OK.
    bool opened = false;
    ClickIntoDialog(loans.slots[1], [&](int cycle) {
        if (cycle == 3 && InDialog(111)) {
            opened = true;
            auto* d = dynamic_cast<CLoanDialog*>(g_modalWnd);
            ASSERT_NE(d, nullptr);
            d->OnTermUp(nullptr);
            d->OnTermUp(nullptr);
            PushClickOn(*InDialog(200));
        }
    });
    // Without this, a dialog that never opened would show up only as puzzling figures below.
    ASSERT_TRUE(opened);
    EXPECT_EQ(club->GetLoanTerm(1), 28);
    EXPECT_FLOAT_EQ(club->GetLoanAmount(1), 125000000.0f);
    // The whole amount is paid out at once and is also booked for week 0, slot 1, as both received
    // and owed.
    EXPECT_FLOAT_EQ(club->cash, cashBefore + 125000000.0f);
    EXPECT_FLOAT_EQ(club->GetWeekLoanReceived(0, 1), 125000000.0f);
    EXPECT_FLOAT_EQ(club->GetWeekLoanDebt(0, 1), 125000000.0f);
    EXPECT_EQ(manager->directorsConfidence, 0) << "10 points off, clamped at 0";
    EXPECT_FALSE(loans.slots[1].IsEnabled());
    EXPECT_EQ(loans.slots[1].Term(), 28);
    ASSERT_TRUE(loans.payOff[1].IsAlive());

    // A taken slot opens no dialog; its PAY OFF pays debt + 12 % at once.
    club->SetWeekLoanDebt(1, 300000000.0f);
    Click(loans.payOff[1]);
    EXPECT_FLOAT_EQ(club->GetWeekLoanRepayment(0, 1), 300000000.0f);
    EXPECT_FLOAT_EQ(club->GetWeekLoanInterest(0, 1), 36000000.0f);
    EXPECT_EQ(club->GetLoanTerm(1), 0);
    EXPECT_FALSE(loans.payOff[1].IsAlive());
    EXPECT_TRUE(loans.slots[1].IsEnabled());
    EXPECT_EQ(loans.slots[1].Term(), 0);
}

// With the flag off the dialog counts in years, but the club stores weeks: 2 years become 2 * 52 =
// 104.
TEST_F(Board, AYearLoanIsBookedInWeeks) {
    g_dedArudoviLeague = 0;
    g_weekOfSeason = 10;
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    ClickIntoDialog(board->loansPanel.slots[0], [&](int cycle) {
        // The callback is called on many cycles; acting on just one keeps the term from being
        // raised again.
        if (cycle != 3 || !InDialog(200)) return;
        auto* d = dynamic_cast<CLoanDialog*>(g_modalWnd);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->term, 1u);
        d->OnTermUp(nullptr);
        d->OnTermUp(nullptr);  // 2 years at most
        EXPECT_EQ(d->term, 2u);
        PushClickOn(*InDialog(200));
    });
    EXPECT_EQ(club->GetLoanTerm(0), 104);
}

// Each segment stands for 100 points and part of one does not count: 1000 fills 10 and 999 only 9.
TEST_F(Board, RatingsShowTenthsOfTheManagersFigures) {
    manager->managerRating = 1000;
    manager->supportersConfidence = 999;
    manager->directorsConfidence = 0;
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ratingPanel.value, 10u);
    EXPECT_EQ(board->supportersPanel.value, 9u);
    EXPECT_EQ(board->directorsPanel.value, 0u);
    EXPECT_EQ(board->supportersPanel.box, CGfxRect(38, 8, 294, 50));
    EXPECT_EQ(board->directorsPanel.box, CGfxRect(35, 14, 291, 56));
    // A filled segment lets the ramp through; an empty one is white.
    const CSurface& c = *wnd->canvas;
    const CGfxRect r = OnDisplay(board->ratingPanel);
    // Segments are 18 pixels apart from x 25, so 25 + 18 * 9 + 8 falls inside the tenth. The
    // rating of 10 fills it; the supporters' 9 leaves it empty.
    const int y = r.top + 28, filled = r.left + 25 + 18 * 9 + 8;
    // The canvas holds palette indexes, so the colour has to be looked up.
    const CPaletteEntry& ramp = g_palette.entries[c.Row(y)[filled]];
    EXPECT_GT(ramp.green, 100);
    const CGfxRect s = OnDisplay(board->supportersPanel);
    const CPaletteEntry& empty =
        g_palette.entries[c.Row(s.top + 8 + 28)[s.left + 38 + 25 + 18 * 9 + 8]];
    EXPECT_EQ(empty.red + empty.green + empty.blue, 3 * 255);
}

TEST_F(Board, TheWinBonusStepsAndIsStoredEvenAtZero) {
    // One step of 1,000,000 leads to 30,999,999. A step is judged by the value before it, so it
    // may pass the maximum once, and the next is refused.
    club->matchIncentive = 29999999;  // only another path stores such a value
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    CBonusPanel& bonus = board->bonusPanel;
    Click(bonus.arrows[0]);
    EXPECT_EQ(bonus.winBonus, 30999999u);
    Click(bonus.arrows[0]);
    EXPECT_EQ(bonus.winBonus, 30999999u) << "nothing above the maximum";
    EXPECT_EQ(club->matchIncentive, 29999999u) << "stored only by OK";
    // Thirty steps bring 30,999,999 down to 999,999; the other ten do nothing, as less than a step
    // remains.
    for (int i = 0; i < 40; ++i) bonus.OnWinBonusDown(nullptr);
    EXPECT_EQ(bonus.winBonus, 999999u) << "never below 0, a remainder stays";
    // Zero is a real choice in this row and OK stores it, unlike in the season row.
    bonus.winBonus = 0;
    Click(bonus.okWin);
    EXPECT_EQ(club->matchIncentive, 0u);
    bonus.winBonus = 500000;
    bonus.OnWinBonusDown(nullptr);
    EXPECT_EQ(bonus.winBonus, 500000u);
    Click(bonus.arrows[0]);
    Click(bonus.okWin);
    EXPECT_EQ(club->matchIncentive, 1500000u);
}

TEST_F(Board, ASeasonBonusOnceSetIsLockedForTheSeason) {
    // An amount below one step does not count as promised, so the row is still open.
    club->objectiveBonus = 700000;  // below a step: the row opens at 0
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    CBonusPanel& bonus = board->bonusPanel;
    EXPECT_EQ(bonus.seasonBonus, 0u);
    EXPECT_TRUE(bonus.okSeason.IsEnabled());
    Click(bonus.okSeason);
    EXPECT_EQ(club->objectiveBonus, 700000u) << "OK at 0 stores nothing";
    for (int i = 0; i < 5; ++i) Click(bonus.arrows[2]);
    Click(bonus.okSeason);
    EXPECT_EQ(club->objectiveBonus, 5000000u);
    EXPECT_FALSE(bonus.okSeason.IsEnabled());
    EXPECT_FALSE(bonus.arrows[2].IsEnabled());
    EXPECT_FALSE(bonus.arrows[3].IsEnabled());
    EXPECT_TRUE(bonus.arrows[0].IsEnabled()) << "the win row still works";
    // Calls the handler directly, past the disabled arrow, to reach the limit: 495 steps lead from
    // 5,000,000 to 500,000,000 and the other 105 change nothing.
    for (int i = 0; i < 600; ++i) bonus.OnSeasonBonusUp(nullptr);
    EXPECT_EQ(bonus.seasonBonus, 500000000u);

    // The next visit opens locked with the promised amount.
    screen.reset();
    board = Open();
    ASSERT_NE(board, nullptr);
    // The 500,000,000 reached above was never stored, so the row shows what OK saved.
    EXPECT_EQ(board->bonusPanel.seasonBonus, 5000000u);
    EXPECT_FALSE(board->bonusPanel.okSeason.IsEnabled());
    // The label shows the amount divided by 200: 5,000,000 becomes 25,000. The literal is in two
    // parts because the digits would otherwise be read as more of the hex escape.
    EXPECT_STREQ(board->bonusPanel.seasonLabel.Caption(), "\xA3" "25,000");
}

TEST_F(Board, ManagerInfoOnlyInTheLeagueWithHistories) {
    g_dedArudoviLeague = 0;
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->managerInfo.IsAlive());
    screen.reset();
    // The button is made or left out when the screen opens, so a change of the flag needs a new
    // screen.
    g_dedArudoviLeague = 1;
    board = Open();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->managerInfo.IsAlive());
    Ticker ticker;
    // Set going before RunModal(), which blocks; the click is pushed from inside its loop and
    // makes it return 935.
    ticker.Start(wnd.get(), [&](int cycle) {
        if (cycle == 2) PushClickOn(board->managerInfo);
    });
    EXPECT_EQ(board->RunModal(0), 935);
}

// The board and the staff screens carry the competition banner of the day.
TEST_F(Board, TheBoardAndStaffScreensNameTheCompetitionOfTheDay) {
    auto* first = static_cast<CDivision*>(g_competitions[kCompFirstDivision]);
    CDate day;
    first->GetRoundDate(&day, 0);
    // The date and the competition are both set before either screen is made, so each banner has a
    // competition to name as it opens.
    g_currentDate = day;
    SetCurrentCompetition(kCompFirstDivision);

    auto* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->banner.windowRect, CGfxRect(535, 8, 645, 53));
    EXPECT_STREQ(board->banner.shortName, first->GetShortName());
    screen.reset();

    screen = MakeScreen(CStaffScreen::kId);
    Pump(3);
    auto* staff = dynamic_cast<CStaffScreen*>(screen.get());
    ASSERT_NE(staff, nullptr);
    EXPECT_STREQ(staff->banner.shortName, first->GetShortName());
    screen.reset();
    // The current competition outlives the screens, so it is cleared here to keep it from reaching
    // later tests.
    ClearCurrentCompetition();
}
