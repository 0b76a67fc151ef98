// The training screen: kinds by hand within the coaches' capacity, AUTO by
// position group, the refusals, scrolling and the picture.
#include <string>

#include "../../toolkit/golden.h"
#include "ground_fixture.h"
#include "screens/club/staff_screen.h"
#include "screens/club/training_screen.h"
#include "toolkit/palette.h"

namespace {

// Tests set up coaches, kinds and injuries first and then open the screen. The fixture owns it, so
// pointers to its rows and buttons last only as long as the screen member.
class Training : public GroundScreensTest {
protected:
    CTrainingScreen* OpenTraining() {
        screen = MakeScreen(CTrainingScreen::kId);
        Pump();
        return dynamic_cast<CTrainingScreen*>(screen.get());
    }
    // The screen's row showing the player, or null.
    static CTrainingPlayerRowWnd* RowOf(CTrainingScreen& t, const CPlayer* p) {
        // Rows without a player are passed over by the IsAlive test. A player scrolled out of view
        // has no row and gives null, which most callers don't check, so they pick players near the
        // top of their group.
        for (CTrainingPlayerRowWnd& r : t.rows)
            if (r.IsAlive() && r.Player() == p) return &r;
        return nullptr;
    }
    // Groups are 0 keepers, 1 defenders, 2 midfielders and 3 forwards, and n counts from 0.
    CPlayer* Nth(int group, uint32_t n) { return club->GetNthPlayerInPosition(group, n); }
    uint32_t Count(uint32_t kind) { return club->CountPlayersTraining(kind); }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

// Kinds 1 to 8 are real. 0 stands for no training, and it and anything above 8 give empty texts
// and white, so a caller can draw an untrained player without a special case.
TEST(TrainingKinds, LabelsCodesAndColoursWithANoneEntry) {
    const struct {
        uint32_t kind;
        const char* label;
        const char* code;
        CGfxColour colour;
    } cases[] = {
        {1, "GENERAL", "G", CGfxColour(123, 150, 16)}, {2, "FITNESS", "FT", CGfxColour(41, 93, 173)},
        {3, "HANDLING", "HA", CGfxColour(214, 93, 0)}, {8, "SHOOTING", "SH", CGfxColour(82, 0, 0)},
        {0, "", "", CGfxColour(255, 255, 255)},        {9, "", "", CGfxColour(255, 255, 255)},
        {255, "", "", CGfxColour(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetTrainingKindLabel(c.kind), c.label) << c.kind;
        EXPECT_STREQ(GetTrainingKindCode(c.kind), c.code) << c.kind;
        EXPECT_EQ(GetTrainingKindColour(c.kind), c.colour) << c.kind;
    }
    // Keepers get handling, defenders tackling, midfielders passing and forwards shooting. Group 4
    // is past the last one and gives 0, no training.
    EXPECT_EQ(GetAutoTrainingKind(0), 3u);
    EXPECT_EQ(GetAutoTrainingKind(1), 7u);
    EXPECT_EQ(GetAutoTrainingKind(2), 4u);
    EXPECT_EQ(GetAutoTrainingKind(3), 8u);
    EXPECT_EQ(GetAutoTrainingKind(4), 0u);
}

// A coach has half his level in places, rounded up: 9 gives 5, 3 gives 2 and 1 gives 1. The list
// starts with the handling coach, and an entry's kind is its index plus 3, so entry 4 is tackling,
// kind 7.
TEST_F(Training, AutoFillsEachCoachInGroupOrder) {
    // Handling 5 places, passing 2, tackling 1, no shooting coach: 8 in all.
    HireCoaches({9, 3, 0, 0, 1, 0});
    ClearTraining();
    ASSERT_GE(club->CountPlayersInPosition(1), 2u);
    Nth(1, 0)->injury.weeksLeft = 3;  // the first defender is injured: skipped
    // The club may have fewer than five keepers, and places left with the handling coach do not
    // pass to other groups. With three keepers AUTO would place 3 + 1 + 2 = 6.
    const uint32_t keepers = std::min(5u, club->CountPlayersInPosition(0));
    EXPECT_EQ(AutoAssignTraining(*club), keepers + 1 + 2);
    EXPECT_EQ(Count(3), keepers);
    EXPECT_EQ(Count(7), 1u);
    EXPECT_EQ(Nth(1, 0)->training, 0);
    EXPECT_EQ(Nth(1, 1)->training, 7);
    EXPECT_EQ(Count(4), 2u);
    EXPECT_EQ(Count(8), 0u);
    // The midfielders beyond the two passing places stay without a kind instead of being moved to
    // another coach.
    for (uint32_t i = 0; i < club->CountPlayersInPosition(2); ++i) EXPECT_NE(Nth(2, i)->training, 7);
    // Again: nothing more fits.
    EXPECT_EQ(AutoAssignTraining(*club), 0u);
}

// The two forwards leave 5 - 2 = 3 places. One keeper fills the handling coach, two defenders take
// the rest, and passing gets nobody although its coach has a free place. The groups' order
// therefore decides who goes without.
TEST_F(Training, AutoStopsAtTheTotalCapacityAndKeepsKinds) {
    HireCoaches({1, 1, 0, 0, 5, 0});  // 1 + 1 + 3 = 5 places
    ClearTraining();
    Nth(3, 0)->training = 1;  // a forward on GENERAL already takes one
    Nth(3, 1)->training = 2;  // and one on FITNESS
    AutoAssignTraining(*club);
    EXPECT_EQ(club->CountPlayersInTraining(), 5u);
    EXPECT_EQ(Count(3), 1u);
    EXPECT_EQ(Count(7), 2u) << "the total ran out before the tackling coach was full";
    EXPECT_EQ(Count(4), 0u);
    EXPECT_EQ(Nth(3, 0)->training, 1);
    EXPECT_EQ(Nth(3, 1)->training, 2);
}

// AUTO walks the players under contract: the club's own squad, then those
// it has out on loan; a player here on loan belongs to another club's coaches.
TEST_F(Training, AutoTrainsThePlayersUnderContract) {
    CTeam* other = g_world.GetTeam(kHumanClub + 1);
    ASSERT_NE(other, nullptr);
    ASSERT_GE(club->CountPlayersInPosition(1), 2u);
    ASSERT_GE(other->CountPlayersInPosition(1), 1u);
    const struct {
        const char* where;
        bool loanedIn, loanedOut;
        uint8_t kind;  // what AUTO gives him
    } cases[] = {
        {"in the squad", false, false, 7},
        {"here on loan", true, false, 0},
        {"out on loan", false, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Coaches and kinds are set afresh for each case, since the one before may have left a
        // defender in training. Five places are more than the single fit defender needs, so
        // capacity can't be what keeps him out.
        HireCoaches({0, 0, 0, 0, 10, 0});  // tackling only: 5 places
        ClearTraining();
        CPlayer* p = c.loanedIn ? other->GetNthPlayerInPosition(1, 0) : Nth(1, 0);
        CTeam* from = c.loanedIn ? other : club;
        CTeam* to = c.loanedIn ? club : other;
        if (c.loanedIn || c.loanedOut) {
            p->loanRequestClub = uint16_t(to->teamId);
            p->loanRequestLength = 8;
            from->LoanOut(p->id, to->teamId);
            // The club field names where he plays now. If the loan had not gone through, the case
            // would silently test an ordinary squad player.
            ASSERT_EQ(p->club, to->teamId);
        }
        // Every other defender of the club is injured: only he can be given a kind.
        for (uint32_t i = 0; i < club->CountPlayersInPosition(1); ++i)
            if (Nth(1, i) != p) Nth(1, i)->injury.weeksLeft = 2;
        // A borrowed player comes from the other club and may bring a kind along, which would
        // spoil the expected 0.
        p->training = 0;
        // Injuries outlast a case: the loan-in case injures the club's own first defender, and he
        // is the very player the loan-out case then picks.
        p->injury.Clear();
        AutoAssignTraining(*club);
        EXPECT_EQ(p->training, c.kind);
        // Both squads have to be whole again before the next case picks its player by position.
        if (c.loanedIn || c.loanedOut) from->ReturnFromLoan(p->id);
        ASSERT_EQ(p->club, from->teamId);
    }
}

TEST_F(Training, WithoutCoachesNobodyTrains) {
    HireCoaches({});
    ClearTraining();
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->autoButton.IsEnabled());
    EXPECT_STREQ(t->capacityLabel.Caption(), "0");
    Click(t->rows[0]);
    ASSERT_EQ(t->Selected(), Nth(0, 0));
    // A button's index is its kind less one. GENERAL stays enabled without coaches and refuses by
    // a message when clicked, while a kind with its own coach is disabled when that coach is
    // missing.
    EXPECT_TRUE(t->kindButtons[0].IsEnabled());
    EXPECT_FALSE(t->kindButtons[2].IsEnabled()) << "no handling coach";
    const std::string said = ClickAndAnswerBoxes(t->kindButtons[0]);
    EXPECT_NE(said.find("For specific training\nyou have to have hired trainers."), std::string::npos) << said;
    EXPECT_EQ(Nth(0, 0)->training, 0);
    // The refused click must not leave the button looking pressed.
    EXPECT_FALSE(t->kindButtons[0].IsChecked());
}

TEST_F(Training, KindsByHandWithinTheCapacity) {
    HireCoaches({9, 1, 0, 0, 0, 0});  // handling 5, passing 1: 6 places
    ClearTraining();
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->capacityLabel.Caption(), "6");
    CPlayer* keeper = Nth(0, 0);
    // The kind buttons act on the selected player, so his row has to be clicked first.
    Click(*RowOf(*t, keeper));
    Click(t->kindButtons[3]);  // PASSING
    EXPECT_EQ(keeper->training, 4);
    EXPECT_STREQ(t->inTrainingLabel.Caption(), "1");
    Click(t->kindButtons[3]);  // the same again: off training
    EXPECT_EQ(keeper->training, 0);
    Click(t->kindButtons[3]);
    Click(t->kindButtons[2]);  // another kind: moved, not counted twice
    EXPECT_EQ(keeper->training, 3);
    EXPECT_EQ(club->CountPlayersInTraining(), 1u);
    // The passing coach is full once one player is on his kind.
    CPlayer* defender = Nth(1, 0);
    // Written straight to the player, behind the screen's back; the next click on a row is what
    // brings the buttons up to date.
    defender->training = 4;
    CPlayer* other = Nth(1, 1);
    Click(*RowOf(*t, other));
    ASSERT_EQ(t->Selected(), other);
    EXPECT_FALSE(t->kindButtons[3].IsEnabled());
    // The keeper holds one of the five handling places and two of the six in all are taken, so
    // this kind still has room.
    EXPECT_TRUE(t->kindButtons[2].IsEnabled());
    Click(*RowOf(*t, defender));
    EXPECT_TRUE(t->kindButtons[3].IsEnabled()) << "his own kind can still be taken off";
    EXPECT_TRUE(t->kindButtons[3].IsChecked());
    Click(t->kindButtons[3]);
    EXPECT_EQ(defender->training, 0);
    // A second click on the selected row lets him go.
    Click(*RowOf(*t, defender));
    EXPECT_EQ(t->Selected(), nullptr);
    for (CButtonWnd& b : t->kindButtons) EXPECT_FALSE(b.IsEnabled());
}

// The only place goes to a midfielder on GENERAL. FITNESS has no coach of its own to be full, so
// the refusal can come only from the total.
TEST_F(Training, TheTotalCapacityRefusesANewTrainee) {
    HireCoaches({1, 0, 0, 0, 0, 0});  // one place
    ClearTraining();
    Nth(2, 0)->training = 1;
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    Click(*RowOf(*t, Nth(0, 0)));
    const std::string said = ClickAndAnswerBoxes(t->kindButtons[1]);
    EXPECT_NE(said.find("You can\xB4t train any more players."), std::string::npos) << said;
    EXPECT_EQ(Nth(0, 0)->training, 0);
}

// With six strong coaches there is room everywhere, so the injury alone disables the buttons. The
// button of his kind stays checked, and AUTO neither moves him nor clears him, though it does drop
// the selection.
TEST_F(Training, AnInjuredPlayerKeepsHisKindButCannotChange) {
    HireCoaches({9, 9, 9, 9, 9, 9});
    ClearTraining();
    CPlayer* p = Nth(1, 0);
    p->injury.weeksLeft = 2;
    p->injury.untreatedWeeksLeft = 2;
    p->training = 7;
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    Click(*RowOf(*t, p));
    for (CButtonWnd& b : t->kindButtons) EXPECT_FALSE(b.IsEnabled());
    EXPECT_TRUE(t->kindButtons[6].IsChecked());
    Click(t->autoButton);
    EXPECT_EQ(p->training, 7);
    EXPECT_EQ(t->Selected(), nullptr);
    for (CTrainingPlayerRowWnd& r : t->rows) EXPECT_FALSE(r.IsAlive() && r.IsChecked());
    EXPECT_EQ(std::string(t->inTrainingLabel.Caption()), std::to_string(club->CountPlayersInTraining()));
}

TEST_F(Training, ScrollingKeepsTheSelectedRowChecked) {
    HireCoaches({9, 0, 0, 0, 0, 0});
    const uint32_t n = club->CountPlayersInPosition(2);
    // Six rows show the midfield, so the scroll bar can move only with a seventh player.
    if (n <= 6) GTEST_SKIP() << "the demo club's midfield fits its rows";
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    // The row window stays put while players pass through it. The selection belongs to the player,
    // so the same row loses its check after one step and gets it back when he returns.
    CTrainingPlayerRowWnd& first = t->rows[CTrainingScreen::FirstRow(2)];
    CPlayer* chosen = first.Player();
    Click(first);
    ASSERT_EQ(t->Selected(), chosen);
    CScrollBarWnd& bar = t->scrollBars[2];
    Click(bar.Part(CScrollBarWnd::kForwardArrow));
    EXPECT_EQ(bar.GetPosition(), 1);
    EXPECT_EQ(first.Player(), Nth(2, 1));
    EXPECT_FALSE(first.IsChecked());
    Click(bar.Part(CScrollBarWnd::kBackArrow));
    EXPECT_EQ(first.Player(), chosen);
    EXPECT_TRUE(first.IsChecked());
}

// The coaches' stars are the staff screen's embossed ones; a player row's
// frame and fill stop 24 pixels short of its right edge, where the training
// kind's box stands on its own.
TEST_F(Training, EmbossedCoachStarsAndRowsFramedShortOfTheKindBox) {
    // Held in a local, because OpenTraining puts its screen in the fixture's member and both have
    // to be alive while their stars are compared.
    auto staff = MakeScreen(CStaffScreen::kId);
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(g_staffScreen, nullptr);
    const CSurface* staffStars[2] = {&g_staffScreen->fullStar, &g_staffScreen->halfStar};
    HireCoaches({9, 0, 0, 0, 0, 0});
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    const CSurface* trainingStars[2] = {&t->starOn, &t->starOnOff};
    for (int k = 0; k < 2; ++k) {
        const CSurface& a = *trainingStars[k];
        const CSurface& b = *staffStars[k];
        ASSERT_TRUE(a.HasPixels()) << k;
        // The loop below reads both surfaces within the first one's bounds, so a difference in
        // size has to stop the test here.
        ASSERT_EQ(a.Size(), b.Size()) << k;
        int differ = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) differ += a.Row(y)[x] != b.Row(y)[x];
        EXPECT_EQ(differ, 0) << (k ? "half" : "full") << " star";
    }
    // The star pointers lead into this screen and must not be used from here on.
    staff.reset();

    CPlayer* p = Nth(0, 0);
    ASSERT_NE(p, nullptr);
    p->injury.Clear();
    p->training = 3;
    CTrainingPlayerRowWnd* row = RowOf(*t, p);
    ASSERT_NE(row, nullptr);
    // The pixels must not depend on where the pointer was left.
    row->state &= ~kStateHover;
    CDrawContext dc;
    // The ground is index 7, so a pixel still reading 7 was not painted by the row.
    PaintAlone(*row, dc, 7);
    // The last column is 296, which puts the outline at 296 - 24 = 272 and the inner one at 271.
    // 273 and 274 keep the ground, and 276 already lies in the kind's box.
    ASSERT_EQ(dc.width, 297);
    const uint8_t white = uint8_t(FindNearestColour(CGfxColour(255, 255, 255)));
    const uint8_t grey = uint8_t(FindNearestColour(CGfxColour(128, 128, 128)));
    const uint8_t kindColour = uint8_t(FindNearestColour(GetTrainingKindColour(3)));
    const struct {
        int x;
        uint8_t index;
        const char* what;
    } cases[] = {{0, white, "outline at the left"}, {272, white, "outline 24 short of the edge"},
                 {271, grey, "inner outline"},     {273, 7, "outside the frame"},
                 {274, 7, "outside the frame"},    {296, 7, "no outline at the row's edge"},
                 {276, kindColour, "kind box"}};
    for (const auto& c : cases) EXPECT_EQ(dc.Row(12)[c.x], c.index) << c.what << " at x " << c.x;
    EXPECT_EQ(dc.Row(0)[200], white) << "the top outline";
    EXPECT_EQ(dc.Row(0)[280], 7) << "no outline over the kind box";
}

// The same screen is run twice, so it must be able to start again after giving an answer.
TEST_F(Training, ReturnAndTacticsAnswer) {
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(RunScripted(*t, [&](int c) { if (c == 2) PushClick(t->returnButton); }), 923);
    EXPECT_EQ(RunScripted(*t, [&](int c) { if (c == 2) PushClick(t->tacticsButton); }), 924);
}

TEST_F(Training, GoldenTrainingScreen) {
    HireCoaches({9, 4, 2, 0, 6, 1});
    ClearTraining();
    Nth(1, 1)->injury.weeksLeft = 3;
    Nth(1, 1)->injury.untreatedWeeksLeft = 3;
    AutoAssignTraining(*club);
    // Set after AUTO, so the picture shows a kind that AUTO never gives and the forward takes no
    // place from its count.
    Nth(3, 0)->training = 1;
    CTrainingScreen* t = OpenTraining();
    ASSERT_NE(t, nullptr);
    Click(*RowOf(*t, Nth(0, 0)));
    // The click changes the selection; these cycles let it be painted before the canvas is
    // compared.
    Pump();
    CompareWithGolden(*wnd->canvas, "training", "screens/club");
}
