/*
 * Checks a club's money: the weekly books, loans, wages, insurance, ground works, the season bonus
 * and the sums a new game starts with. Most tests take a human-managed club through the calendar,
 * where Sunday opens a week, the test books in between, and Saturday settles the week and moves on
 * to the next Sunday. Bookings change the cash and the record at g_weekOfSeason together, and the
 * getters read that record back by week. Date and week number are globals, so the fixture resets
 * them before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "frame/date.h"
#include "frame/format.h"
#include "platform/rand.h"
#include "world/finance.h"
#include "world/insurance.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// A human club with books, run through the calendar one week at a time.
struct BooksFixture : ::testing::Test {
    CTeam club{40};

    // SetUpManagement has to come last. It opens the books from the date, the manager and the
    // money set above, and without a human manager there would be no books.
    void SetUp() override {
        ResetGameState();
        g_currentDate = CDate(5, 1, 1997);  // a Sunday
        club.humanManager = 0;
        club.competition = 1;
        club.objective = 4;
        club.seats = 10000;
        club.standingPlaces = 8000;
        club.referenceMoney = 100000000.0f;
        club.cash = 100000000.0f;
        club.SetUpManagement();
    }
    void TearDown() override { ResetGameState(); }

    CFinanceWeek& Week() { return club.weeklyBooks[g_weekOfSeason]; }

    // Sunday, then (after what the test does in the week) Saturday.
    void Sunday() { club.UpdateWeeklyFinances(); }
    // The week is booked before the number moves on, or the costs would land in the next record.
    // Week 51 is followed by week 0. The date moves at least one day, so a call on a Sunday goes
    // to the Sunday after and not to the same one.
    void Saturday() {
        club.BookWeek();
        g_weekOfSeason = (g_weekOfSeason + 1) % 52;
        do g_currentDate.AddDays(1);
        while (!g_currentDate.IsSunday());
    }
    // Six days lead from Sunday to Saturday. A following Saturday() then adds one more day, so the
    // week still ends on the same next Sunday.
    void MidWeek() { g_currentDate.AddDays(6); }

    CPlayer* AddPlayer(float yearlyWage, uint8_t group = 0, uint8_t injuredWeeks = 0) {
        auto* p = new CPlayer(40);
        // Ids run from 100 by squad size, so they stay distinct as long as a test removes nobody.
        p->id = static_cast<uint16_t>(100 + club.squadCount);
        p->contract.yearlyWage = yearlyWage;
        p->insuranceGroup = group;
        p->injury.weeksLeft = p->injury.untreatedWeeksLeft = injuredWeeks;
        club.PushSquadPlayer(p);
        return p;
    }

    // The pitch loses one point in a week without replanting, so 200 keeps it far from worn out
    // for a whole season.
    void NoWear() {
        // Keep the pitch and the board offer out of a test's figures.
        club.stadium->pitchCondition = 200;
        club.stadium->pitchMaximum = 50;
    }
};

TEST_F(BooksFixture, SetUpManagementOpensTheBooks) {
    ASSERT_NE(club.weeklyBooks, nullptr);
    ASSERT_NE(club.stadium, nullptr);
    EXPECT_EQ(club.stadium->teamId, 40u);
    EXPECT_EQ(club.stadium->level, 4);
    EXPECT_EQ(club.stadium->pitchCondition, 24);  // set up at 25, one weekly step run
    EXPECT_EQ(club.GetWeekBalance(0), 100000000.0f);
    EXPECT_EQ(club.GetWeekDate(0), g_currentDate);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(club.GetLoanAmount(i), 0.0f);
        EXPECT_EQ(club.GetLoanTerm(i), 0);
    }

    // Later in the season the earlier weeks show the reference money.
    CTeam late{41};
    late.humanManager = 1;
    late.referenceMoney = 80e6f;
    // Cash and reference money differ on purpose: after the setup the cash must be 80 million,
    // which shows that the reference money replaces it.
    late.cash = 50e6f;
    g_weekOfSeason = 3;
    late.SetUpManagement();
    EXPECT_EQ(late.cash, 80e6f);
    for (uint32_t w = 0; w < 3; ++w) EXPECT_EQ(late.GetWeekBalance(w), 80e6f);
    EXPECT_EQ(late.GetWeekBalance(3), 80e6f);
    // The setup fills the weeks up to the current one, here 0 to 3, and leaves the later ones at
    // zero.
    EXPECT_EQ(late.GetWeekBalance(4), 0.0f);

    // A computer club keeps no books, loans or staff; the stadium stays.
    late.SetStaff(3, new CStaff);
    // The loan and the staff member are put in while the club still has a human manager, so that
    // the second setup has something to remove.
    late.loanAmounts[1] = 5e6f;
    late.loanTerms[1] = 10;
    // 0xFFFF stands for a club without a human manager.
    late.humanManager = 0xFFFF;
    late.SetUpManagement();
    EXPECT_EQ(late.weeklyBooks, nullptr);
    for (uint32_t loan = 0; loan < 4; ++loan) {
        EXPECT_EQ(late.GetLoanAmount(loan), 0.0f);
        EXPECT_EQ(late.GetLoanTerm(loan), 0);
    }
    for (uint32_t c = 0; c < kStaffCategories; ++c) EXPECT_EQ(late.GetStaff(c), nullptr);
    EXPECT_NE(late.stadium, nullptr);
    // Without books the getters answer zero instead of reading through the null pointer.
    EXPECT_EQ(late.GetWeekBalance(3), 0.0f);
}

// A loan of 10 million over 10 weeks is repaid at 1 million a week, plus interest of 12 per cent
// of that share, 120,000. Over the ten weeks the interest comes to 1.2 million.
TEST_F(BooksFixture, TenMillionOverTenWeeks) {
    NoWear();
    Sunday();
    ASSERT_EQ(club.TakeLoan(0, 10e6f, 10), 1);
    EXPECT_EQ(club.cash, 110e6f);
    EXPECT_EQ(club.GetLoanAmount(0), 10e6f);
    EXPECT_EQ(club.GetLoanTerm(0), 10);
    EXPECT_EQ(club.GetWeekLoanReceived(0, 0), 10e6f);
    EXPECT_EQ(club.GetWeekLoansReceivedTotal(0), 10e6f);
    float interest = 0, repaid = 0;
    for (int week = 0; week < 10; ++week) {
        // The first week was opened before the loan was taken, so the loop must not open it again.
        if (week) Sunday();
        MidWeek();
        // Saturday() moves g_weekOfSeason on, so the number of the week being settled is kept for
        // the checks after it.
        const uint32_t w = static_cast<uint32_t>(g_weekOfSeason);
        EXPECT_EQ(club.GetWeekLoanWeeksLeft(w, 0), uint32_t(10 - week));
        Saturday();
        EXPECT_NEAR(club.GetWeekLoanRepayment(w, 0), 1e6f, 1.0f) << week;
        EXPECT_NEAR(club.GetWeekLoanInterest(w, 0), 120000.0f, 0.5f) << week;
        EXPECT_NEAR(club.GetWeekLoanPaymentsTotal(w), 1120000.0f, 1.0f);
        interest += club.GetWeekLoanInterest(w, 0);
        repaid += club.GetWeekLoanRepayment(w, 0);
    }
    EXPECT_NEAR(repaid, 10e6f, 10.0f);
    EXPECT_NEAR(interest, 1.2e6f, 5.0f);
    // GetLoanAmount gives the sum borrowed, not what is still owed. It stays at 10 million through
    // the last repayment, and opening the next week clears it.
    EXPECT_EQ(club.GetLoanAmount(0), 10e6f);  // still open until the Sunday
    Sunday();
    EXPECT_EQ(club.GetLoanAmount(0), 0.0f);
    EXPECT_EQ(club.GetLoanTerm(0), 0);
    EXPECT_EQ(club.GetWeekLoanDebt(g_weekOfSeason, 0), 0.0f);
    // 100 million plus 10 million borrowed, less 10 million repaid and 1.2 million interest,
    // leaves 98.8 million. The tolerance allows for float rounding over twenty payments.
    EXPECT_NEAR(club.cash, 100e6f - 1.2e6f, 20.0f);
}

TEST_F(BooksFixture, RepayingEarly) {
    NoWear();
    Sunday();
    ASSERT_EQ(club.TakeLoan(1, 10e6f, 10), 1);
    for (int week = 0; week < 4; ++week) {
        if (week) Sunday();
        Saturday();
    }
    Sunday();
    // Four of ten weekly shares are paid, so 6 million and six weeks remain.
    EXPECT_NEAR(club.GetWeekLoanDebt(g_weekOfSeason, 1), 6e6f, 2.0f);
    EXPECT_EQ(club.GetWeekLoanWeeksLeft(g_weekOfSeason, 1), 6u);
    const float before = club.cash;
    club.RepayLoan(1);
    // Repaying early does not save the interest: the 6 million still owed cost another 12 per
    // cent, 720,000.
    EXPECT_NEAR(before - club.cash, 6.72e6f, 2.0f);
    EXPECT_EQ(club.GetLoanAmount(1), 0.0f);
    EXPECT_EQ(club.GetWeekLoanDebt(g_weekOfSeason, 1), 0.0f);
    Saturday();  // nothing more to pay
    // Adding 51 modulo 52 gives the week before, also when the current week is 0. The repayment
    // entry still shows just the 6 million paid early, so the Saturday added nothing.
    EXPECT_NEAR(club.GetWeekLoanRepayment((g_weekOfSeason + 51) % 52, 1), 6e6f, 2.0f);

    // At once: 6,000,000 costs 6,720,000.
    Sunday();
    ASSERT_EQ(club.TakeLoan(2, 6e6f, 12), 1);
    const float cash = club.cash;
    club.RepayLoan(2);
    EXPECT_FLOAT_EQ(cash - club.cash, 6.72e6f);
}

// A refused loan returns 0 and leaves the cash alone. The slots are 0 to 3, the sum and the term
// must be above zero, and a slot in use cannot be taken again.
TEST_F(BooksFixture, LoansAreRefusedWithoutATermOrASlot) {
    Sunday();
    EXPECT_EQ(club.TakeLoan(0, 5e6f, 0), 0);  // a term of 0 would drop the debt
    EXPECT_EQ(club.TakeLoan(4, 5e6f, 5), 0);
    EXPECT_EQ(club.TakeLoan(0, 0.0f, 5), 0);
    EXPECT_EQ(club.TakeLoan(0, -5e6f, 5), 0);
    EXPECT_EQ(club.cash, 100e6f);
    ASSERT_EQ(club.TakeLoan(0, 5e6f, 5), 1);
    EXPECT_EQ(club.TakeLoan(0, 5e6f, 5), 0);  // slot in use
    EXPECT_EQ(club.SetLoanTerm(0, 0), 0);
    EXPECT_EQ(club.GetLoanTerm(0), 5);
    EXPECT_EQ(club.cash, 105e6f);

    // A newly made team has no human manager and starts with 100 million in cash, so it cannot
    // borrow.
    CTeam computer{3};
    EXPECT_EQ(computer.TakeLoan(0, 5e6f, 5), 0);
    EXPECT_EQ(computer.cash, 100e6f);
}

TEST_F(BooksFixture, OneWeekLeftClosesOnSunday) {
    Sunday();
    ASSERT_EQ(club.TakeLoan(3, 8e6f, 3), 1);
    // Sets the loan to its last week with the full 8 million still owed. A normal third of the
    // loan would leave a debt behind, so the last payment has to go by what is owed.
    club.SetWeekLoanWeeksLeft(3, 1);
    club.SetWeekLoanDebt(3, 8e6f);
    // The last repayment takes the rest; the loan is then closed.
    Saturday();
    Sunday();
    EXPECT_EQ(club.GetLoanAmount(3), 0.0f);
    EXPECT_EQ(club.GetWeekLoanDebt(g_weekOfSeason, 3), 0.0f);
    EXPECT_EQ(club.GetWeekLoanWeeksLeft(g_weekOfSeason, 3), 0u);
}

TEST_F(BooksFixture, StaffWagesAndZeroBookings) {
    NoWear();
    auto* s = new CStaff;
    s->category = 2;
    s->Set("R. Wainhope", 5);
    // A wage of 52 costs the club 200,000 for the week.
    s->wage = 52;
    club.SetStaff(2, s);
    Sunday();
    const uint32_t w = g_weekOfSeason;
    Saturday();
    EXPECT_EQ(club.GetWeekStaffWages(w), 200000.0f);
    EXPECT_EQ(club.GetWeekStaffCount(w), 1u);

    Sunday();
    const float cash = club.cash, balance = club.GetWeekBalance(g_weekOfSeason);
    // A booking of 0 moves no money but still counts as a transfer or a fine, so the counters
    // cannot be worked out from the sums.
    club.PayTransferFee(0);
    club.PayFine(0);
    EXPECT_EQ(club.cash, cash);
    EXPECT_EQ(club.GetWeekBalance(g_weekOfSeason), balance);
    EXPECT_EQ(club.GetWeekTransferCount(g_weekOfSeason), 1u);
    EXPECT_EQ(club.GetWeekFineCount(g_weekOfSeason), 1u);
}

TEST_F(BooksFixture, InjuredGroupThreePlayerCostsOnlyHisPremium) {
    NoWear();
    // 52 million a year is 1 million a week, which keeps the figures below easy to follow. He is
    // in insurance group 3 and injured for four weeks.
    CPlayer* p = AddPlayer(52e6f, 3, 4);
    Sunday();
    const uint32_t w = g_weekOfSeason;
    Saturday();
    // The premium is worked out on a twelfth of the yearly wage and spread over the weeks in whole
    // numbers: 2,400,000 / 52 is 46,153.8 and is cut to 46,153.
    const uint32_t premium = CalcInsurancePremium(3, 52e6f * (1.0f / 12.0f)) * 12 / 52;
    EXPECT_EQ(premium, 46153u);  // the group-3 floor: 200,000 x 12 / 52
    // The wage refund and the hospital cover are taken off the expenses and not added to the
    // income. The wage of 1 million and the 300,000 for the hospital thus cancel out, and the
    // premium is left.
    EXPECT_NEAR(club.GetWeekExpensesTotal(w), float(premium), 1.0f);
    EXPECT_EQ(club.GetWeekInsurancePremiums(w), float(premium));
    EXPECT_EQ(club.GetWeekHospitalCosts(w), 300000.0f);  // 4 x 300,000 over 4 weeks
    EXPECT_EQ(club.GetWeekHospitalCover2(w), 300000.0f);
    EXPECT_EQ(club.GetWeekHospitalCover1(w), 0.0f);
    EXPECT_FLOAT_EQ(club.GetWeekWageRefunds(w), 1e6f);
    EXPECT_FLOAT_EQ(club.GetWeekInsuranceCompensation(w), 66666.0f + 1e6f);
    EXPECT_EQ(club.GetWeekInsuranceClaimCount(w), 1u);
    EXPECT_EQ(club.GetWeekInsuranceClaimPlayer(w), p->id);
    EXPECT_EQ(club.GetWeekInsuredCount(w), 1u);
    // The income is the compensation alone, the weekly wage of 1,000,000 plus 66,666.
    EXPECT_NEAR(club.GetWeekIncomeTotal(w), 1066666.0f, 0.5f);
}

TEST_F(BooksFixture, InsuranceGroupsShareTheHospitalCosts) {
    NoWear();
    // What a group pays out, from the rows below: group 1 refunds the wage, group 2 also covers
    // half of the hospital costs, and group 3 covers them in full and adds a compensation. Groups
    // 0 and 7 pay nothing.
    struct {
        uint8_t group;
        float refund, cover1, cover2, compensation;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1e6f, 0, 0, 0},
        {2, 1e6f, 300000.0f, 0, 0},
        {3, 1e6f, 0, 600000.0f, 1066666.0f},
        {7, 0, 0, 0, 0},  // a damaged group counts as uninsured
    };
    for (const auto& c : cases) {
        // Each case gets its own club, so nothing booked for one group can show up in the next.
        // NoWear works on the fixture's club, hence the separate pitch setting below.
        CTeam t{50};
        t.humanManager = 0;
        t.SetUpManagement();
        t.stadium->pitchCondition = 200;
        auto* p = new CPlayer(50);
        p->contract.yearlyWage = 52e6f;
        p->insuranceGroup = c.group;
        p->injury.weeksLeft = 5;
        // Ten untreated weeks at 300,000 make 3 million. Spread over the five weeks left, that is
        // 600,000 a week.
        p->injury.untreatedWeeksLeft = 10;  // 3,000,000 over 5 weeks
        t.PushSquadPlayer(p);
        t.BookWeek();
        const uint32_t w = g_weekOfSeason;
        // The group is a byte and would print as a character, so the messages convert it to int.
        EXPECT_FLOAT_EQ(t.GetWeekPlayerWages(w), 1e6f) << int(c.group);
        EXPECT_EQ(t.GetWeekHospitalCosts(w), 600000.0f) << int(c.group);
        EXPECT_FLOAT_EQ(t.GetWeekWageRefunds(w), c.refund) << int(c.group);
        EXPECT_EQ(t.GetWeekHospitalCover1(w), c.cover1) << int(c.group);
        EXPECT_EQ(t.GetWeekHospitalCover2(w), c.cover2) << int(c.group);
        EXPECT_FLOAT_EQ(t.GetWeekInsuranceCompensation(w), c.compensation) << int(c.group);
        EXPECT_EQ(t.GetWeekInsurancePremiums(w) > 0, c.group >= 1 && c.group <= 3) << int(c.group);
    }
}

TEST_F(BooksFixture, YouthWagesAndComputerClubs) {
    NoWear();
    auto* kid = new CPlayer(40);
    kid->contract.yearlyWage = 5.2e6f;
    // The youth players hang on a list of their own with its own count, and their wages go into
    // the same entry as the squad's: 5.2 million a year is 100,000 a week.
    club.youth = kid;
    club.youthCount = 1;
    Sunday();
    const uint32_t w = g_weekOfSeason;
    Saturday();
    EXPECT_NEAR(club.GetWeekPlayerWages(w), 100000.0f, 0.1f);

    // Bookings of a club without books only move the cash.
    CTeam computer{9};
    computer.PayWages(1000);
    computer.AddTicketIncome(0, 5000);
    computer.PayFine(500, 1);
    computer.AddTvIncome(13, 250);
    EXPECT_EQ(computer.cash, 100e6f - 1000 + 5000 - 500 + 250);
    // Setting the balance needs books too, so here it leaves the cash as it is.
    computer.SetWeekBalance(1);
    EXPECT_EQ(computer.cash, 100e6f - 1000 + 5000 - 500 + 250);
    computer.BookWeek();
    computer.UpdateWeeklyFinances();
    EXPECT_EQ(computer.GetWeekIncomeTotal(0), 0.0f);
}

TEST_F(BooksFixture, WorksPaidWeeklyAndAnnounced) {
    NoWear();
    club.stadium->level = 0;
    club.stadium->works[0][0] = 1;  // new seats, size 0: 20 weeks at 42,500,000
    // Cash and the week's balance are two copies of one figure, so a test that sets one must set
    // the other. Two billion covers the 850 million the works cost.
    club.cash = club.weeklyBooks[0].balance = 2e9f;
    float paid = 0;
    int messages = 0;
    // Runs past the 20 weeks of the works, to see that the payments stop by themselves: 20 x
    // 42,500,000 is 850 million.
    for (int week = 0; week < 23; ++week) {
        Sunday();
        const uint32_t w = g_weekOfSeason;
        // Set again between Sunday and Saturday, so that the pitch never needs replanting during
        // the works.
        club.stadium->pitchCondition = 200;
        Saturday();
        paid += club.GetWeekGroundWorks1(w);
        EXPECT_EQ(club.GetWeekGroundWorksTotal(w), club.GetWeekGroundWorks1(w));
    }
    for (CClubMessage* m = club.messages; m; m = m->next)
        messages += std::string(m->text) == "The works to increase the capacity\nof your stadium has finished.";
    // The message must come once, although further weeks are run after the works end.
    EXPECT_EQ(messages, 1);
    EXPECT_FLOAT_EQ(paid, 850e6f);
    // The finished works add 4,000 seats to the 10,000 of the fixture.
    EXPECT_EQ(club.seats, 14000u);
}

TEST_F(BooksFixture, ReplantingAndTheGroundsman) {
    struct Case {
        uint32_t objective;
        float cost;
    } cases[] = {{0, 20e6f}, {4, 12e6f}, {5, 10e6f}, {8, 7e6f}, {12, 3e6f}};
    for (const auto& c : cases) {
        club.objective = c.objective;
        // A condition of 0 makes the Saturday replant the pitch. That brings it back to its
        // maximum, here 50, with no wear taken off in the same week.
        club.stadium->pitchCondition = 0;
        club.stadium->pitchMaximum = 50;
        Sunday();
        const uint32_t w = g_weekOfSeason;
        const float before = club.GetWeekBalance(w);
        Saturday();
        EXPECT_EQ(club.GetWeekGroundWorks3(w), c.cost) << c.objective;
        EXPECT_FLOAT_EQ(before - club.GetWeekBalance(w), c.cost) << c.objective;
        EXPECT_EQ(club.stadium->pitchCondition, 50);
    }

    // With facility works running the entry holds both, and the cash pays
    // each once.
    club.objective = 4;
    club.stadium->works[2][0] = 9;  // changing rooms, 3 weeks
    club.stadium->works[2][1] = 1;
    Sunday();
    Saturday();  // the works start
    Sunday();
    // The pitch is worn out only once the works are running, so that both costs fall into this one
    // week.
    club.stadium->pitchCondition = 0;
    const uint32_t w = g_weekOfSeason;
    const float before = club.GetWeekBalance(w);
    const float weekly = club.stadium->GetWorksWeeklyCost3();
    ASSERT_GT(weekly, 0.0f);
    Saturday();
    EXPECT_FLOAT_EQ(club.GetWeekGroundWorks3(w), 12e6f + weekly);
    EXPECT_FLOAT_EQ(before - club.GetWeekBalance(w), 12e6f + weekly);

    // The groundsman sets the maximum and rescales the condition, in a byte.
    struct G {
        int level;  // -1: none
        uint8_t condition, maximum;
        uint8_t newCondition, newMaximum;
    } g[] = {
        {-1, 40, 50, 39, 50}, {0, 25, 50, 34, 70}, {9, 50, 50, 254, 255}, {10, 40, 50, 203, 255},
        {3, 200, 90, 199, 90}, {7, 30, 0, 114, 115},
    };
    // The condition is scaled to the new maximum before the week's wear. A groundsman of level 0
    // raises the maximum from 50 to 70, so 25 becomes 25 x 70 / 50 = 35, then 34. At level 10 the
    // maximum is 255 and 40 becomes 204, then 203. A maximum of 0 cannot be divided by, so the
    // condition starts at the new maximum: 115, then 114.
    for (const auto& k : g) {
        // Takes away the groundsman of the case before, so that level -1 really means none.
        club.SetStaff(kStaffGroundsman, nullptr);
        if (k.level >= 0) {
            auto* s = new CStaff;
            s->category = kStaffGroundsman;
            s->Set("G. Mower", static_cast<uint32_t>(k.level));
            club.SetStaff(kStaffGroundsman, s);
        }
        club.stadium->pitchCondition = k.condition;
        club.stadium->pitchMaximum = k.maximum;
        Sunday();
        Saturday();
        EXPECT_EQ(club.stadium->pitchMaximum, k.newMaximum) << k.level;
        EXPECT_EQ(club.stadium->pitchCondition, k.newCondition) << k.level;  // one week's wear after
    }
}

TEST_F(BooksFixture, LossesCountedOnSundays) {
    g_world.inSeason = 1;
    Sunday();
    // The loss is counted when the next week opens, so the balance has to be negative before the
    // Saturday.
    club.SetWeekBalance(-10);
    Saturday();
    Sunday();
    EXPECT_EQ(club.weeksAtLoss, 1u);
    ASSERT_NE(club.messages, nullptr);
    EXPECT_STREQ(club.messages->text, "You have been running the club\nat a loss for 1 week  now.\n");
    Saturday();
    Sunday();
    EXPECT_EQ(club.weeksAtLoss, 2u);
    EXPECT_STREQ(club.messages->next->text, "You have been running the club\nat a loss for 2 weeks now.\n");
    // With this trainer level the count goes back to 0 although the club has earned nothing since.
    g_trainerLevel = 1;
    Saturday();
    Sunday();
    EXPECT_EQ(club.weeksAtLoss, 0u);
    // Running Sunday twice on one date changes nothing.
    club.AddSaleIncome(1000);
    // Taken after the sale, so the 1,000 just booked must still be there when Sunday runs again.
    const float cash = club.cash;
    Sunday();
    EXPECT_EQ(club.cash, cash);
}

TEST_F(BooksFixture, SettersAndSums) {
    Sunday();
    const uint32_t w = g_weekOfSeason;
    club.SetWeekFineReason(1);
    club.PayFine(5e6f, 8);
    // A new reason joins the ones already there: 1 and 8 give 9. SetWeekFineReason replaces them
    // instead.
    EXPECT_EQ(club.GetWeekFineReason(w), 9u);
    club.SetWeekFineReason(0);
    EXPECT_EQ(club.GetWeekFineReason(w), 0u);
    for (uint32_t c = 0; c < 14; ++c) club.AddTvIncome(c, 1024.0f * (c + 1));
    // Competition c receives c + 1 shares of 1024, together 105. Competitions 7, 8 and 9 count as
    // European with 8 + 9 + 10 = 27 shares, and the other total leaves these out, so it holds 78.
    EXPECT_EQ(club.GetWeekEuropeanTvIncome(w), 1024.0f * (8 + 9 + 10));
    EXPECT_EQ(club.GetWeekTvIncomeTotal(w), 1024.0f * (105 - 27));
    club.AddTicketIncome(2, 4096);
    club.AddTicketIncome(2, 4096);
    // Each ticket booking also counts as one home match in that competition.
    EXPECT_EQ(club.GetWeekHomeMatchCount(w, 2), 2u);
    EXPECT_EQ(club.GetWeekTicketIncomeTotal(w), 8192.0f);
    club.AddPublicityIncome(3, 100);
    club.SetWeekPublicityIncome(3, 2048);
    // The setter replaces the 100 booked before, so the sum is 2048 and not 2148.
    EXPECT_EQ(club.GetWeekPublicityIncomeTotal(w), 2048.0f);
    club.SetWeekMatchHomeTeam(5, 40);
    club.SetWeekMatchAwayTeam(5, 77);
    EXPECT_EQ(club.GetWeekMatchHomeTeam(w, 5), 40u);
    EXPECT_EQ(club.GetWeekMatchAwayTeam(w, 5), 77u);
    club.AddTvIncome(14, 5);  // no such competition: nothing
    EXPECT_EQ(club.GetWeekTvIncome(w, 14), 0.0f);
    // Indexes past the end give zero: the weeks run from 0 to 51 and the loans from 0 to 3.
    EXPECT_EQ(club.GetWeekBalance(52), 0.0f);
    EXPECT_EQ(club.GetWeekLoanDebt(w, 4), 0.0f);

    club.stadium->boardOffer = 234;
    club.SellBoards();
    // The offer is kept in millions, so 234 pays 234,000,000. It is booked under competition 1,
    // the one the club plays in.
    EXPECT_EQ(club.GetWeekPublicityIncome(w, 1), 234e6f);
    EXPECT_EQ(club.stadium->boardsSold, 1u);
    EXPECT_EQ(club.sponsorBoardPrice, 0u);
    club.SellBoards();  // once a season
    EXPECT_EQ(club.GetWeekPublicityIncome(w, 1), 234e6f);
}

// Every booking lands in exactly one category of the week, and the week's
// balance moves by exactly the week's income less its expenses.
TEST_F(BooksFixture, SeasonOfWeeksKeepsTheBooksBalanced) {
    using Field = float CFinanceWeek::*;
    // Ties a booking call to the field it must change and to the direction in which it moves the
    // cash. The loop below can then draw calls at random and check them in the same way.
    struct Op {
        const char* name;
        std::function<void(float)> book;
        std::function<float(const CFinanceWeek&)> field;
        int sign;  // +1 income, -1 expense
    };
    // Returns a reader for one competition's place in an array field. It keeps c and a by value,
    // because the reader is used long after this call has ended.
    auto comp = [](uint32_t c, float(CFinanceWeek::*a)[14]) {
        return [c, a](const CFinanceWeek& f) { return (f.*a)[c]; };
    };
    auto plain = [](Field f) { return [f](const CFinanceWeek& w) { return w.*f; }; };
    std::vector<Op> ops = {
        {"transfer", [&](float a) { club.PayTransferFee(a); }, plain(&CFinanceWeek::transferFees), -1},
        {"compensation", [&](float a) { club.PayCompensation(a); }, plain(&CFinanceWeek::compensations), -1},
        {"sale", [&](float a) { club.AddSaleIncome(a); }, plain(&CFinanceWeek::playerSales), +1},
        {"wages", [&](float a) { club.PayWages(a); }, plain(&CFinanceWeek::playersWages), -1},
        {"refund", [&](float a) { club.AddWageRefund(a); }, plain(&CFinanceWeek::wageRefunds), +1},
        {"bonus", [&](float a) { club.PayBonus(a); }, plain(&CFinanceWeek::bonuses), -1},
        {"incentive", [&](float a) { club.PayIncentive(a); }, plain(&CFinanceWeek::incentives), -1},
        {"premium", [&](float a) { club.PayInsurancePremium(a); }, plain(&CFinanceWeek::insurancePremiums), -1},
        {"hospital", [&](float a) { club.PayHospitalCosts(a); }, plain(&CFinanceWeek::hospitalCosts), -1},
        {"cover50", [&](float a) { club.AddHospitalCover1(a); }, plain(&CFinanceWeek::hospitalCover50), +1},
        {"cover100", [&](float a) { club.AddHospitalCover2(a); }, plain(&CFinanceWeek::hospitalCover100), +1},
        {"claim", [&](float a) { club.AddInsuranceCompensation(a); }, plain(&CFinanceWeek::insuranceCompensation), +1},
        {"staff", [&](float a) { club.PayStaffWages(a); }, plain(&CFinanceWeek::staffWages), -1},
        {"fine", [&](float a) { club.PayFine(a, 4); }, plain(&CFinanceWeek::fines), -1},
        {"repay2", [&](float a) { club.PayLoanRepayment(2, a); }, [](const CFinanceWeek& f) { return f.loanRepayment[2]; }, -1},
        {"interest3", [&](float a) { club.PayLoanInterest(3, a); }, [](const CFinanceWeek& f) { return f.loanInterest[3]; }, -1},
    };
    for (uint32_t c : {0u, 4u, 9u, 13u}) {
        // The index c is captured by value, since the loop variable is gone when the call is made.
        // The club is captured by reference, so that the booking reaches the fixture's club.
        ops.push_back({"ticket", [&, c](float a) { club.AddTicketIncome(c, a); }, comp(c, &CFinanceWeek::ticketIncome), +1});
        ops.push_back({"publicity", [&, c](float a) { club.AddPublicityIncome(c, a); }, comp(c, &CFinanceWeek::publicityIncome), +1});
        ops.push_back({"tv", [&, c](float a) { club.AddTvIncome(c, a); }, comp(c, &CFinanceWeek::tvIncome), +1});
        ops.push_back({"cafe", [&, c](float a) { club.AddSalesIncomeA(c, a); }, comp(c, &CFinanceWeek::cafeSales), +1});
        ops.push_back({"shop", [&, c](float a) { club.AddSalesIncomeB(c, a); }, comp(c, &CFinanceWeek::clubShopSales), +1});
    }

    // Every amount category of the record, to see that only one moved.
    auto categories = [](const CFinanceWeek& f) {
        // The balance is left out because it moves with a booking of any kind, and the loan debts
        // because they are not payments. A new amount field has to be added to this list, or a
        // booking that wrongly changes it would go unnoticed.
        std::vector<float> v = {f.transferFees, f.compensations, f.playerSales, f.playersWages, f.wageRefunds,
                                f.bonuses, f.incentives, f.insurancePremiums, f.hospitalCosts, f.hospitalCover50,
                                f.hospitalCover100, f.insuranceCompensation, f.staffWages, f.fines};
        for (int i = 0; i < 4; ++i) {
            v.push_back(f.loanRepayment[i]);
            v.push_back(f.loanInterest[i]);
            v.push_back(f.loanReceived[i]);
            v.push_back(f.groundWorks[i]);
        }
        for (int c = 0; c < 14; ++c) {
            v.push_back(f.ticketIncome[c]);
            v.push_back(f.publicityIncome[c]);
            v.push_back(f.tvIncome[c]);
            v.push_back(f.cafeSales[c]);
            v.push_back(f.clubShopSales[c]);
        }
        return v;
    };

    // A squad, staff, works and a loan, so that Saturday books all its kinds.
    plat::SRand(1234);
    // The wages run from 1 to 60 million and the groups 0 to 3 take turns. Players 0, 5, 10, 15
    // and 20 are injured for 2, 7, 5, 3 and 8 weeks, so some recover while the season runs.
    for (int i = 0; i < 22; ++i) {
        CPlayer* p = AddPlayer(static_cast<float>((1 + RandomBelow(60)) * 1000000), static_cast<uint8_t>(i % 4));
        if (i % 5 == 0) p->injury.weeksLeft = p->injury.untreatedWeeksLeft = static_cast<uint8_t>(2 + i % 7);
    }
    for (uint32_t c = 0; c < 13; ++c) {
        auto* s = new CStaff;
        s->category = static_cast<uint8_t>(c);
        s->Set("S. Taff", 2 + c % 9);
        club.SetStaff(c, s);
    }
    // Starts works of all four kinds, so that each of the four ground works entries can be booked.
    club.stadium->works[0][0] = 2;
    club.stadium->works[1][0] = 4;
    club.stadium->works[1][1] = 2;
    club.stadium->works[2][0] = 7;
    club.stadium->works[2][1] = 3;
    club.stadium->works[3][0] = 14;
    club.stadium->works[3][1] = 2;
    club.stadium->pitchCondition = 3;
    club.cash = club.weeklyBooks[0].balance = 4e9f;

    for (int week = 0; week < 52; ++week) {
        Sunday();
        const uint32_t w = g_weekOfSeason;
        // Loans come in weeks 1, 14, 27 and 40, the first in slot 0 and the others in slot 1. The
        // term of 8 weeks closes each one before its slot is needed again, and the loan of week 27
        // is repaid early in week 30.
        if (week % 13 == 1) {
            ASSERT_EQ(club.TakeLoan(week % 4 == 1 ? 0 : 1, 52e6f, 8), 1);
        }
        if (week == 30) club.RepayLoan(1);
        if (week == 20) club.SellBoards();
        // Works back to the balance the week opened with. A loan, an early repayment or a board
        // sale made above is already in the books, so it must be taken out again here.
        const float start = club.GetWeekBalance(w) - club.GetWeekIncomeTotal(w) + club.GetWeekExpensesTotal(w);

        const int bookings = 5 + static_cast<int>(RandomBelow(20));
        for (int b = 0; b < bookings; ++b) {
            const Op& op = ops[RandomBelow(static_cast<uint32_t>(ops.size()))];
            // Floats near four billion lie 256 apart, so multiples of 1024 can be added and
            // subtracted without rounding. That allows the exact comparisons below.
            const float amount = 1024.0f * static_cast<float>(RandomBelow(50000));
            // This has to be a copy. A reference would show the record after the booking and hide
            // the change.
            const CFinanceWeek before = club.weeklyBooks[w];
            const float cash = club.cash;
            op.book(amount);
            const CFinanceWeek& after = club.weeklyBooks[w];
            // Exactly one category moved, by the amount (amounts are exact in float here).
            const auto a = categories(before), z = categories(after);
            int moved = 0;
            for (size_t i = 0; i < a.size(); ++i) moved += a[i] != z[i];
            // A random amount of 0 is possible, and then no category may move.
            EXPECT_EQ(moved, amount != 0 ? 1 : 0) << op.name;
            EXPECT_EQ(op.field(after) - op.field(before), amount) << op.name;
            EXPECT_EQ(club.cash - cash, op.sign * amount) << op.name;
            EXPECT_EQ(after.balance - before.balance, op.sign * amount) << op.name;
        }

        Saturday();
        const CFinanceWeek& f = club.weeklyBooks[w];
        const double moved = double(f.balance) - start;
        const double total = double(f.GetIncomeTotal()) - double(f.GetExpensesTotal());
        // Each float addition rounds by at most half a unit of the balance's
        // last place; nothing else may tell the two apart.
        const double ulp = std::ldexp(std::max(std::fabs(double(f.balance)), std::fabs(double(start))), -23);
        // Counts how many additions may have rounded the balance. The 22 players are allowed four
        // each and the 13 staff one each. With at most 24 random bookings the sum is 139.
        const double additions = bookings + 4 * 22 + 13 + 4 + 8 + 2;
        EXPECT_NEAR(moved, total, additions * ulp) << "week " << week;
        // Cash and balance take the same additions in the same order, so they round alike and can
        // be compared exactly.
        EXPECT_EQ(club.cash, f.balance) << "week " << week;
        // The Sunday opens the next week where this one ended.
        Sunday();
        EXPECT_EQ(club.GetWeekBalance(g_weekOfSeason), f.balance);
    }
}

TEST(FinanceWeek, SavedFormRoundTrips) {
    CFinanceWeek f;
    float v = 1.5f;
    // Gives each amount a different value, so two fields that change places on the way show up.
    // The steps are quarters and the sums stay small, so a float holds them exactly.
    auto next = [&v] { return v += 1024.25f; };
    f.balance = next();
    for (float* p : {&f.transferFees, &f.compensations, &f.playerSales, &f.playersWages, &f.wageRefunds,
                     &f.bonuses, &f.incentives, &f.insurancePremiums, &f.hospitalCosts, &f.hospitalCover50,
                     &f.hospitalCover100, &f.insuranceCompensation, &f.staffWages, &f.fines})
        *p = next();
    for (int i = 0; i < 4; ++i) {
        f.loanDebt[i] = next();
        f.loanRepayment[i] = next();
        f.loanInterest[i] = next();
        f.loanReceived[i] = next();
        f.groundWorks[i] = next();
        f.loanWeeksLeft[i] = static_cast<uint8_t>(10 + i);
    }
    for (int c = 0; c < 14; ++c) {
        f.ticketIncome[c] = next();
        f.publicityIncome[c] = next();
        f.tvIncome[c] = next();
        f.cafeSales[c] = next();
        f.clubShopSales[c] = next();
        f.matchHomeTeam[c] = static_cast<uint16_t>(1000 + c);
        f.matchAwayTeam[c] = static_cast<uint16_t>(2000 + c);
        f.homeMatches[c] = static_cast<uint8_t>(c);
    }
    for (int i = 0; i < 11; ++i) f.counts[i] = static_cast<uint8_t>(200 + i);
    f.transferPlayer = 1;
    f.compensationPlayer = 2;
    f.salePlayer = 3;
    f.incentiveHomeTeam = 4;
    f.incentiveAwayTeam = 5;
    f.fineReasons = 31;
    f.insuranceClaimPlayer = 7;
    f.date = CDate(9, 3, 1998);

    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(f.Save(w), 1);
    const auto bytes = w.Buffer();
    ASSERT_EQ(bytes.size(), size_t(CFinanceWeek::kSavedSize));
    // Fixed positions catch a change of layout that saving and loading would share and a round
    // trip would miss. Four bytes for the balance and 18 amounts of four bytes each put the first
    // count at byte 76.
    EXPECT_EQ(bytes[4 + 72], 200);  // the counts follow the 18 amounts
    EXPECT_EQ(bytes[519], 9);       // the date: day, month, year
    EXPECT_EQ(bytes[520], 3);

    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CFinanceWeek back;
    ASSERT_EQ(back.Load(r), 1);
    CDataWriter again;
    ASSERT_TRUE(again.OpenMemory());
    ASSERT_EQ(back.Save(again), 1);
    // Comparing the second saved form with the first covers the saved fields at once, without
    // listing them here.
    EXPECT_EQ(again.Buffer(), bytes);
    EXPECT_EQ(back.GetIncomeTotal(), f.GetIncomeTotal());
    EXPECT_EQ(back.GetExpensesTotal(), f.GetExpensesTotal());
    EXPECT_EQ(back.date, f.date);

    CDataReader shortReader;
    ASSERT_TRUE(shortReader.OpenMemory(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(back.Load(shortReader), 0);
    // A record one byte short fails as a whole, and the reader goes back to where it stood before
    // the load.
    EXPECT_EQ(shortReader.Position(), 0u);
}

TEST(SeasonBonus, LeaguesAndCups) {
    // Sets just the league fields of a record. The cups keep their defaults and add nothing to the
    // sums in the table.
    auto league = [](uint32_t comp, uint32_t points, int champion, int uefa, int promoted) {
        CSeasonRecord r;
        r.competition = comp;
        r.leaguePoints = points;
        r.champion = champion;
        r.uefaPlace = uefa;
        r.promoted = promoted;
        return r;
    };
    struct Case {
        CSeasonRecord record;
        double bonus;
    } cases[] = {
        {league(1, 90, 1, 0, 1), 136e6},
        {league(0, 80, 1, 1, 0), 164e6},
        {league(0, 60, 0, 1, 0), 58e6},
        {league(0, 40, 0, 0, 0), 32e6},
        {league(0, 40, 0, 0, 1), 32e6},  // no promotion from the top
        {league(1, 70, 0, 0, 1), 68e6},
        {league(2, 85, 1, 0, 1), 74e6},
        {league(2, 75, 0, 0, 1), 50e6},
        {league(3, 70, 0, 0, 1), 48e6},
        {league(3, 50, 0, 0, 0), 20e6},
        {league(7, 50, 1, 0, 0), 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(CalcSeasonBonus(c.record), c.bonus) << c.record.competition;

    // 0xFFFF is no league, so the bonus comes from the cups alone. The four numbers of a cup are
    // entered, won, runner-up and rounds played.
    CSeasonRecord cups = league(0xFFFF, 0, 0, 0, 0);
    cups.cups[4] = {1, 1, 0, 6};    // FA Cup winner after 6 rounds
    cups.cups[5] = {1, 0, 1, 5};    // League Cup runner-up
    cups.cups[7] = {1, 0, 0, 3};    // UEFA Cup, 3 rounds
    // The win and the nine rounds must be ignored, because the first number says the club did not
    // enter.
    cups.cups[9] = {0, 1, 0, 9};    // not entered: nothing
    cups.cups[10] = {1, 1, 0, 1};   // Supercup winner
    cups.cups[11] = {1, 0, 1, 1};   // Intercontinental runner-up: nothing
    // The terms are the FA Cup, the League Cup, the UEFA Cup at 4 million for each of its 3
    // rounds, and the Supercup.
    EXPECT_DOUBLE_EQ(CalcSeasonBonus(cups), 80e6 + 40e6 + 12e6 + 50e6);
}

TEST_F(BooksFixture, NewGameMoney) {
    struct Case {
        uint32_t competition, objective;
        float reference;
        // Equal bounds mean a fixed result. The rows with 100 to 109 million leave room for a
        // random part.
        float lo, hi;
    } cases[] = {
        {7, 2, 1e9f, 2e9f, 2e9f},    {7, 2, 3e9f, 3e9f, 3e9f},    {4, 0, 1e6f, 5e9f, 5e9f},
        {11, 8, 1e6f, 1e8f, 1e8f},   {9, 12, 1e6f, 75e6f, 75e6f}, {5, 6, 2.5e8f, 2.5e8f, 2.5e8f},
        {0, 3, 80e6f, 80e6f, 80e6f}, {2, 9, 50e6f, 100e6f, 109e6f}, {3, 11, 74.9e6f, 100e6f, 109e6f},
    };
    // The first two rows show a lower limit at work: 1 billion is raised to 2 billion, while 3
    // billion is already above it and stays.
    for (const auto& c : cases) {
        CTeam t{60};
        t.competition = c.competition;
        t.objective = c.objective;
        t.referenceMoney = t.cash = c.reference;
        t.SetUpNewGameFinances();
        EXPECT_GE(t.referenceMoney, c.lo) << c.competition << "/" << c.objective;
        EXPECT_LE(t.referenceMoney, c.hi) << c.competition << "/" << c.objective;
        EXPECT_EQ(t.cash, t.referenceMoney);
        // The reference money must come out in whole millions.
        EXPECT_EQ(std::fmod(t.referenceMoney, 1e6f), 0.0f);
    }
}

TEST_F(BooksFixture, SeasonStartAndEnd) {
    // The first season opens on the reference money, dated the latest Sunday.
    g_currentDate = CDate(8, 1, 1997);  // a Wednesday
    // A wrong sum on purpose, which the first season has to replace with the reference money.
    club.cash = 5;
    club.StartSeasonFinances();
    EXPECT_EQ(club.cash, club.referenceMoney);
    EXPECT_EQ(club.GetWeekDate(0), CDate(5, 1, 1997));
    EXPECT_EQ(club.ticketPrice, 1500);
    EXPECT_EQ(club.sponsorBoardPrice, 150000u);

    // The season's end pays the bonus into the books, so the next Sunday keeps it.
    g_weekOfSeason = 51;
    // Cash and balance are set together again, and the date makes week 51 the latest week on
    // record, which the next season start looks for.
    club.weeklyBooks[51].balance = club.cash = 7e6f;
    club.weeklyBooks[51].date = CDate(21, 12, 1997);
    club.objectiveBonus = 2000000;
    CSeasonRecord r;
    r.competition = 1;
    r.leaguePoints = 90;
    r.champion = 1;
    r.objectiveMet = 1;
    club.EndSeasonFinances(r);
    // The objective was met, so the club pays out its bonus of 2 million, and it receives 136
    // million for the league title: 7 - 2 + 136 = 141 million.
    EXPECT_FLOAT_EQ(club.cash, 7e6f - 2e6f + 136e6f);
    // The closing sum is also in week 0 already, which is the week after 51.
    EXPECT_FLOAT_EQ(club.GetWeekBalance(0), club.cash);

    // The next season copies the latest week into its first and clears the rest.
    g_weekOfSeason = 0;
    g_currentDate = CDate(3, 8, 1998);  // a Monday
    const float cash = club.cash;
    club.StartSeasonFinances();
    EXPECT_EQ(club.cash, cash);
    EXPECT_EQ(club.GetWeekBalance(0), cash);
    // The first week keeps the date of the record it was copied from, not the Monday on which the
    // season starts.
    EXPECT_EQ(club.GetWeekDate(0), CDate(21, 12, 1997));
    for (uint32_t w = 1; w < 52; ++w) EXPECT_EQ(club.GetWeekBalance(w), 0.0f);
    // Clearing the mark lets the boards be sold again in the new season.
    EXPECT_EQ(club.stadium->boardsSold, 0u);
    EXPECT_EQ(club.objectiveBonus, 0u);
}

}  // namespace
