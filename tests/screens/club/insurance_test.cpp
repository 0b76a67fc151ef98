// The insurance screen and its policy dialog: premiums per row, the group
// stepped by a right click, chosen in the dialog, and never for the injured.
#include <string>

#include "frame/format.h"
#include "ground_fixture.h"
#include "screens/club/insurance_screen.h"
#include "world/insurance.h"

namespace {

class Insurance : public GroundScreensTest {
protected:
    // The base set-up comes first because it provides the club. Every player then starts fit and
    // uninsured, as an injured one refuses a policy and the stepping tests count from group 0.
    void SetUp() override {
        GroundScreensTest::SetUp();
        ClearTraining();
        for (CPlayer* p = club->squad; p; p = p->next) p->insuranceGroup = 0;
    }
    CInsuranceScreen* OpenInsurance() {
        screen = MakeScreen(CInsuranceScreen::kId);
        Pump();
        return dynamic_cast<CInsuranceScreen*>(screen.get());
    }
    // Cells without a player are not alive and are passed over. A player scrolled out of view has
    // no cell, which gives null.
    CInsuranceCellWnd* CellOf(CInsuranceScreen& s, const CPlayer* p) {
        for (CInsuranceCellWnd& c : s.cells)
            if (c.IsAlive() && c.Player() == p) return &c;
        return nullptr;
    }
    // Clicks the cell and, in the policy dialog it opens, the group buttons
    // given (934 NONE .. 937 "3") and OK; false when no dialog came up.
    bool ChoosePolicy(CInsuranceCellWnd& cell, std::vector<int> buttons, std::vector<std::string>* shown = nullptr) {
        bool opened = false;
        size_t next = 0;
        int wait = 0;
        Ticker ticker;
        // The click below does not return while the dialog is up, so the ticker presses its
        // buttons from inside. Ticks count only with the dialog open, and every fourth one acts.
        // For {937, 934}: the first act presses 937, the second notes "3" and presses 934, the
        // third notes "0" and presses OK.
        ticker.Start(wnd.get(), [&](int) {
            auto* dlg = dynamic_cast<CInsurancePolicyDlg*>(g_modalWnd);
            if (!dlg || ++wait % 4 != 0) return;
            opened = true;
            if (shown && next > 0) shown->push_back(std::to_string(dlg->player->insuranceGroup));
            if (next < buttons.size()) PushClick(*dlg->FindChildById(buttons[next]));
            else if (next == buttons.size()) PushClick(dlg->okButton);
            ++next;
        });
        Click(cell, -1, -1, 80);
        // Stopped before the function returns, since the ticker's function refers to local
        // variables.
        ticker.Destroy();
        return opened;
    }
    CPlayer* Nth(int group, uint32_t n) { return club->GetNthPlayerInPosition(group, n); }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST(InsuranceRules, PremiumsOfAPlayerByGroup) {
    CPlayer p(0);
    // 36,000,000 a year over 12 months is 3,000,000.
    p.contract.yearlyWage = 36000000.0f;  // 3,000,000 a month
    EXPECT_NEAR(GetMonthlyWage(p), 3000000.0f, 1.0f);
    // At 200 units to the pound these are 0, 200, 500 and 1,000 pounds, the texts expected below.
    const uint32_t expected[4] = {0, 40000, 100000, 200000};
    // The COST column shows the pounds without their sign.
    const char* shown[4] = {"0", "200", "500", "1,000"};
    SetSeparatorsForLanguage(1);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(GetMonthlyPremium(p, g), expected[g]) << g;
        char cost[64];
        EXPECT_STREQ(CostText(cost, sizeof cost, p, g), shown[g]);
    }
    p.contract.yearlyWage = 0;
    // Group 3 has a minimum of 200,000, which holds even without a wage. The next wage, 14,070,000
    // a month, passes it: a seventieth of that is 201,000.
    EXPECT_EQ(GetMonthlyPremium(p, 3), 200000u);
    p.contract.yearlyWage = 12.0f * 14070000.0f;
    EXPECT_EQ(GetMonthlyPremium(p, 3), 201000u);
}

TEST(InsuranceRules, GroupsCycleAndDamagedOnesShowAsNone) {
    // Groups run from 0 to 3 and then start again. A value above 3 acts as 0 in both functions:
    // 255 is shown as none and steps to 1, so what is seen and what comes next agree.
    const struct {
        uint8_t group, next, shown;
    } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 0, 3}, {4, 1, 0}, {255, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NextInsuranceGroup(c.group), c.next) << int(c.group);
        EXPECT_EQ(ShownInsuranceGroup(c.group), c.shown) << int(c.group);
    }
}

TEST_F(Insurance, RightClicksStepTheGroupRound) {
    CInsuranceScreen* s = OpenInsurance();
    ASSERT_NE(s, nullptr);
    CPlayer* p = Nth(2, 0);
    CInsuranceCellWnd* cell = CellOf(*s, p);
    ASSERT_NE(cell, nullptr);
    for (const uint8_t expected : {1, 2, 3, 0}) {
        RightClick(*cell);
        EXPECT_EQ(p->insuranceGroup, expected);
    }
    // Injured: nothing changes.
    p->injury.weeksLeft = 2;
    RightClick(*cell);
    EXPECT_EQ(p->insuranceGroup, 0);
    EXPECT_FALSE(ChoosePolicy(*cell, {937})) << "no policy for an injured player";
}

TEST_F(Insurance, ThePolicyDialogSetsTheGroupAtOnce) {
    CInsuranceScreen* s = OpenInsurance();
    ASSERT_NE(s, nullptr);
    CPlayer* p = Nth(1, 0);
    CInsuranceCellWnd* cell = CellOf(*s, p);
    ASSERT_NE(cell, nullptr);
    std::vector<std::string> seen;
    ASSERT_TRUE(ChoosePolicy(*cell, {937, 934}, &seen));
    EXPECT_EQ(p->insuranceGroup, 0) << "3 then NONE leaves him uninsured";
    // The groups were noted before OK was pressed, so each button writes to the player at once and
    // OK is not what stores the choice.
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "0"}));
    ASSERT_TRUE(ChoosePolicy(*cell, {936}));
    EXPECT_EQ(p->insuranceGroup, 2);
}

TEST_F(Insurance, RowsFollowTheSquadAndTheViewSwitches) {
    CInsuranceScreen* s = OpenInsurance();
    ASSERT_NE(s, nullptr);
    for (int g = 0; g < 4; ++g) {
        const uint32_t count = club->CountPlayersInPosition(g);
        for (int j = 0; j < CInsuranceScreen::VisibleRows(g); ++j) {
            const int n = CInsuranceScreen::FirstRow(g) + j;
            EXPECT_EQ(s->rows[n].IsAlive(), uint32_t(j) < count) << g << " " << j;
            EXPECT_EQ(s->cells[n].IsAlive(), uint32_t(j) < count);
        }
        // A group that just fills its rows needs no scrolling, so the bar is enabled only above
        // that number.
        EXPECT_EQ(s->scrollBars[g].IsEnabled(), count > uint32_t(CInsuranceScreen::VisibleRows(g))) << g;
    }
    // Start from the PARAM. view, so that the click on RATING has something to change.
    g_showParameters = 1;
    Click(s->ratingButton);
    EXPECT_EQ(g_showParameters, 0);
    Click(s->parametersButton);
    EXPECT_EQ(g_showParameters, 1);
    // The pointer over a row shows him in the panel below.
    const CGfxRect r = OnDisplay(s->rows[0]);
    display->MovePointer(r.left + 100, r.top + 8);
    Pump(4);
    EXPECT_EQ(s->infoPanel.Player(), s->rows[0].Player());
    EXPECT_EQ(RunScripted(*s, [&](int c) { if (c == 2) PushClick(s->returnButton); }), 933);
}

// In the RATING view a fit player's row names his playing position; the
// group's name is the heading above. Two defenders of other positions draw
// different rows.
TEST_F(Insurance, TheRatingViewNamesThePlayingPosition) {
    CInsuranceScreen* s = OpenInsurance();
    ASSERT_NE(s, nullptr);
    CInsurancePlayerRowWnd& row = s->rows[CInsuranceScreen::FirstRow(1)];
    ASSERT_TRUE(row.IsAlive());
    CPlayer* p = const_cast<CPlayer*>(row.Player());
    ASSERT_NE(p, nullptr);
    // The position is shown for a fit player only, so any injury is cleared and the status checked
    // before painting.
    p->injury.Clear();
    ASSERT_EQ(p->GetStatus(), 0);
    auto paint = [&](uint8_t role, int showParameters) {
        p->currentRole = role;
        g_showParameters = showParameters;
        CDrawContext dc;
        PaintAlone(row, dc);
        std::vector<uint8_t> area;
        // Only the part of the row that holds the position is compared, 12 lines of 109 pixels, so
        // differences elsewhere cannot decide the result.
        for (int y = 2; y < 14; ++y)
            for (int x = 212; x < 321; ++x) area.push_back(dc.Row(y)[x]);
        return area;
    };
    const auto rightBack = paint(1, 0), leftBack = paint(2, 0), sweeper = paint(3, 0);
    EXPECT_NE(rightBack, leftBack) << "RIGHT BACK and LEFT BACK";
    EXPECT_NE(leftBack, sweeper) << "LEFT BACK and SWEEPER";
    EXPECT_EQ(paint(1, 1), paint(2, 1)) << "the PARAM. view names no position";
    // Painting the first role again gives the same pixels, so the differences above come from the
    // role and not from the order of painting.
    EXPECT_EQ(paint(1, 0), rightBack);
    g_showParameters = 1;
}

TEST_F(Insurance, ScrollingMovesPlayersAndCellsTogether) {
    // The group shows five rows. With five players or fewer its bar is disabled and there is
    // nothing to scroll.
    if (club->CountPlayersInPosition(2) <= 5u) GTEST_SKIP() << "the demo midfield fits its rows";
    CInsuranceScreen* s = OpenInsurance();
    ASSERT_NE(s, nullptr);
    const int first = CInsuranceScreen::FirstRow(2);
    Click(s->scrollBars[2].Part(CScrollBarWnd::kForwardArrow));
    EXPECT_EQ(s->rows[first].Player(), Nth(2, 1));
    EXPECT_EQ(s->cells[first].Player(), Nth(2, 1));
    // The right click must reach the player now shown in the cell, the second of the group, and
    // not the one it held before scrolling.
    RightClick(s->cells[first]);
    EXPECT_EQ(Nth(2, 1)->insuranceGroup, 1);
}
