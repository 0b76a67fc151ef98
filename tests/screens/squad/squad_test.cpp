// The squad screen: rows per group, scrolling, a loaned-out player, the
// card's release refilling the group, and a golden picture.
#include <gtest/gtest.h>

#include "../../toolkit/golden.h"
#include "screens/squad/squad_screen.h"
#include "squad_fixture.h"
#include "world/player.h"
#include "world/team.h"

namespace {

// Checks which players the squad screen's rows show as groups shrink, grow and scroll. One rows
// array serves all the groups: keepers start at row 0, defenders at 3, midfielders at 9 and group
// 3 at 15. With a bar at position b, row i of a group shows its player b + i, and the tests take
// the expected player from the club's own lookup. SetGroupSize has to run before Open, and a bar
// moved by SetPosition is followed by a call to OnScroll.
class Squad : public SquadScreensTest {
protected:
    void TearDown() override {
        screen.reset();
        SquadScreensTest::TearDown();
    }
    CSquadScreen* Open() {
        screen = MakeScreen(CSquadScreen::kId);
        Pump();
        return dynamic_cast<CSquadScreen*>(screen.get());
    }
    // Moves players into the group until it holds n (or out of it).
    void SetGroupSize(int group, uint32_t n) {
        // Surplus players go to group 2, or to group 3 when group 2 itself is shrunk. The count is
        // taken again at each player, so the loop stops as soon as n is reached.
        for (CPlayer* p = club->squad; p && club->CountOwnedPlayersInPosition(group) > n; p = p->next)
            if (p->positionGroup == group) p->positionGroup = uint8_t(group == 2 ? 3 : 2);
        // Missing players come from the other outfield groups; keepers are left alone, so filling
        // the defence cannot undo a keeper count set earlier. If the list runs out first, the
        // group stays smaller than n.
        for (CPlayer* p = club->squad; p && club->CountOwnedPlayersInPosition(group) < n; p = p->next)
            if (p->positionGroup != group && p->positionGroup != 0) p->positionGroup = uint8_t(group);
    }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(Squad, RowsExistOnlyForThePlayersOfEachGroup) {
    SetGroupSize(0, 2);
    SetGroupSize(1, 8);
    CSquadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->rows[0].IsAlive());
    EXPECT_TRUE(s->rows[1].IsAlive());
    EXPECT_FALSE(s->rows[2].IsAlive());  // two keepers: the third row is never made
    EXPECT_EQ(s->rows[1].Player(), club->GetNthOwnedPlayerInPosition(0, 1));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->rows[3 + i].Player(), club->GetNthOwnedPlayerInPosition(1, uint32_t(i)));
    // Eight defenders: the bar at 2 shows defenders 2..7.
    s->scrollBars[1].SetPosition(2);
    s->OnScroll(&s->scrollBars[1]);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s->rows[3 + i].Player(), club->GetNthOwnedPlayerInPosition(1, uint32_t(2 + i))) << i;
    // 3 keeper rows and two groups of 6 come before group 3: 3 + 6 + 6 = 15. Group 4 does not
    // exist and has no rows.
    EXPECT_EQ(CSquadScreen::FirstRow(3), 15);
    EXPECT_EQ(CSquadScreen::VisibleRows(4), 0);
}

TEST_F(Squad, ALoanedOutPlayerIsListedButCannotBeHandled) {
    CPlayer* p = club->GetNthOwnedPlayerInPosition(2, 0);
    ASSERT_NE(p, nullptr);
    p->loanRequestLength = 10;
    club->LoanOut(p->id, 304);
    // Makes sure the loan took place; otherwise the rest would look at an ordinary player.
    ASSERT_NE(p->club, club->teamId);
    CSquadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    const uint32_t mids = club->CountOwnedPlayersInPosition(2);
    CSquadRowWnd* row = nullptr;
    for (int i = 0; i < 6; ++i)
        if (s->rows[9 + i].Player() == p) row = &s->rows[9 + i];
    if (!row) {
        // He comes after the squad's own midfielders: scroll to the end.
        s->scrollBars[2].SetPosition(int(mids) - 6);
        s->OnScroll(&s->scrollBars[2]);
        for (int i = 0; i < 6; ++i)
            if (s->rows[9 + i].Player() == p) row = &s->rows[9 + i];
    }
    ASSERT_NE(row, nullptr);
    // The click brings up a message box, which ClickAnswering closes with OK after keeping its
    // text.
    ClickAnswering(*row);
    ASSERT_EQ(messages.size(), 1u);
    // The escape ends before the t, which is not a hex digit, so the string holds the single byte
    // B4 there.
    EXPECT_EQ(messages[0], "The player is loaned, you can\xB4t negotiate with him.");
}

TEST_F(Squad, ReturnAndYouthTeamAnswerTheirScreens) {
    CSquadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RunScripted(*s, [&](int c) { if (c == 2) PushClick(s->youthButton); }), 941);
    EXPECT_EQ(RunScripted(*s, [&](int c) { if (c == 2) PushClick(s->returnButton); }), 900);
}

TEST_F(Squad, GroupRefillAfterAPlayerLeftKeepsTheBarInRange) {
    SetGroupSize(1, 8);
    CSquadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    s->scrollBars[1].SetPosition(2);
    s->OnScroll(&s->scrollBars[1]);
    // Three defenders become midfielders, as if sold: five are left.
    int moved = 0;
    for (CPlayer* p = club->squad; p && moved < 3; p = p->next)
        if (p->positionGroup == 1) {
            p->positionGroup = 2;
            ++moved;
        }
    s->RefillGroup(1);
    // Five defenders fit into six rows, so the old position 2 would leave empty rows and is
    // brought back to 0.
    EXPECT_EQ(s->scrollBars[1].GetPosition(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->rows[3 + i].Player(), club->GetNthOwnedPlayerInPosition(1, uint32_t(i)));
    // Row 8 is the sixth defender row (3 + 5), and the sixth defender is gone.
    EXPECT_FALSE(s->rows[8].IsAlive());
}

TEST_F(Squad, GoldenSquad) {
    CPlayer* listed = club->GetNthOwnedPlayerInPosition(1, 0);
    // A listed player with an offer and one in his last season bring their special row states into
    // the picture.
    listed->transferListed = 1;
    listed->AddOffer(new COffer());
    club->GetNthOwnedPlayerInPosition(2, 1)->contract.seasonsLeft = 1;
    CSquadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Hover(s->rows[4]);
    Pump();
    CompareWithGolden(*wnd->canvas, "squad", "screens/squad");
}
