// The tactics screen driven through the headless display: what it builds,
// swapping players between slots, hovering, dragging markers and zone
// corners, the role chooser and the view switch.
#include "tactics_fixture.h"

#include "../../toolkit/golden.h"

#include "screens/common/playercard.h"
#include "screens/tactics/tactics_tables.h"

using namespace tacticspitch;

// Slot k belongs to the player with squad number k + 1, and row, role and markers must all name
// that same player. The keeper's row and marker are disabled and he has no attack marker, but his
// role can still be chosen.
TEST_F(TacticsScreenTest, BuildsTheElevenSlotsWithTheKeeperFixed) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption.Caption(), "TACTICS");
    EXPECT_TRUE(t->rivalButton.IsAlive());
    for (int k = 0; k < 11; ++k) {
        CPlayer* p = Slot(k);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(t->rows[k].Player(), p);
        EXPECT_EQ(t->roles[k].Player(), p);
        EXPECT_EQ(t->defenceMarkers[k].Player(), p);
        EXPECT_EQ(t->defenceMarkers[k].windowRect, DefenceMarkerRect(club->tactic[k])) << k;
        EXPECT_EQ(t->rows[k].faceColour, RowColour(k, club->tactic[k])) << k;
        EXPECT_EQ(std::string(t->defenceMarkers[k].Caption()), std::to_string(p->shirtNumber));
    }
    EXPECT_FALSE(t->rows[0].IsEnabled());
    EXPECT_FALSE(t->defenceMarkers[0].IsEnabled());
    EXPECT_FALSE(t->attackMarkers[0].IsAlive()) << "the keeper has no attack point";
    EXPECT_TRUE(t->roles[0].IsEnabled());
    for (int k = 1; k < 11; ++k) EXPECT_EQ(t->attackMarkers[k].windowRect, AttackMarkerRect(club->tactic[k])) << k;
    // The overlay's dataWord tells what it shades: 0 here means no zone, as no row is selected or
    // hovered over.
    EXPECT_EQ(t->overlay.dataWord, 0);
    EXPECT_FALSE(t->overlay.IsEnabled());
    EXPECT_STREQ(t->nameLabel.Caption(), club->GetTacticName());
}

TEST_F(TacticsScreenTest, DuringAMatchThereIsNoRivalButtonAndBaseNumbersStay) {
    // Side 1 opens the screen as during a match, while the default of 0 is used outside one.
    CTacticsScreen* t = OpenTactics(1);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->rivalButton.IsAlive());
    CPlayer* a = Slot(3);
    CPlayer* b = Slot(7);
    // Sets the base numbers equal to the current ones, so that it shows whether the swap touches
    // them: slot 3 has number 4 and slot 7 has number 8.
    a->chosenSquadNumber = 4;
    b->chosenSquadNumber = 8;
    Click(t->rows[3]);
    Click(t->rows[7]);
    EXPECT_EQ(a->squadNumber, 8);
    EXPECT_EQ(b->squadNumber, 4);
    EXPECT_EQ(a->chosenSquadNumber, 4);
    EXPECT_EQ(b->chosenSquadNumber, 8);
}

TEST_F(TacticsScreenTest, TwoRowClicksSwapThePlayersAndKeepTheSecondSlotSelected) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CPlayer* first = Slot(3);   // squad number 4
    CPlayer* second = Slot(7);  // squad number 8
    first->chosenSquadNumber = 4;
    second->chosenSquadNumber = 8;
    Click(t->rows[3]);
    EXPECT_EQ(t->list.selectedRow, &t->rows[3]);
    EXPECT_EQ(t->overlay.dataWord, 3) << "shaded with the corner arrows";
    EXPECT_EQ(t->overlay.windowRect, ZoneRect(club->tactic[3]));
    EXPECT_EQ(t->handles[0].windowRect, HandleRect(ZoneRect(club->tactic[3]), 0));
    // The panel keeps its player as a pointer stored in an integer, hence the cast.
    EXPECT_EQ(t->inner.dataWord, reinterpret_cast<intptr_t>(first));

    // The second click swaps the squad numbers 4 and 8. Positions belong to slots and stay; the
    // players change places, so each control of slot 7 now has to show the first player.
    Click(t->rows[7]);
    EXPECT_EQ(first->squadNumber, 8);
    EXPECT_EQ(second->squadNumber, 4);
    EXPECT_EQ(first->chosenSquadNumber, 8) << "outside a match the base numbers follow";
    EXPECT_EQ(second->chosenSquadNumber, 4);
    EXPECT_EQ(t->list.selectedRow, &t->rows[7]);
    EXPECT_EQ(t->rows[7].Player(), first);
    EXPECT_EQ(t->rows[3].Player(), second);
    EXPECT_EQ(t->roles[7].Player(), first);
    EXPECT_EQ(t->defenceMarkers[7].Player(), first);
    EXPECT_EQ(t->attackMarkers[3].Player(), second);
    EXPECT_EQ(std::string(t->attackMarkers[7].Caption()), std::to_string(first->shirtNumber));
    // The zone comes from slot 7's position, since the selection stays on the slot and not on the
    // player's old place.
    EXPECT_EQ(t->overlay.windowRect, ZoneRect(club->tactic[7])) << "the zone of squad number 8's position";
    EXPECT_EQ(t->inner.dataWord, reinterpret_cast<intptr_t>(first));
    EXPECT_EQ(club->FindPlayerBySquadNumber(8), first);
}

TEST_F(TacticsScreenTest, ClickingTheSelectedRowAgainLeavesTheShadedZoneOnly) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    Click(t->rows[5]);
    ASSERT_EQ(t->overlay.dataWord, 3);
    Click(t->rows[5]);
    EXPECT_EQ(t->list.selectedRow, nullptr);
    // The pointer still rests on the row, so its zone stays shaded as for hovering, with value 1
    // in place of 3. The corner handles shrink to empty rectangles.
    EXPECT_EQ(t->overlay.dataWord, 1);
    for (const CControlWnd& h : t->handles) EXPECT_EQ(h.windowRect, CGfxRect(0, 0, 0, 0));
    // Off the rows the pitch shows nobody.
    Hover(t->returnButton);
    EXPECT_EQ(t->overlay.dataWord, 0);
    EXPECT_EQ(t->inner.dataWord, 0);
}

TEST_F(TacticsScreenTest, HoverShowsThePlayerAndTheRightButtonEndsASelection) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    Hover(t->rows[2]);
    EXPECT_EQ(t->card.Player(), Slot(2));
    EXPECT_EQ(t->overlay.dataWord, 1);
    EXPECT_EQ(t->overlay.windowRect, ZoneRect(club->tactic[2]));
    Hover(t->rows[4]);
    EXPECT_EQ(t->card.Player(), Slot(4));
    Click(t->rows[4]);
    // Row 6 is hovered over while row 4 is selected; the panel has to stay with slot 4.
    Hover(t->rows[6]);
    EXPECT_EQ(t->inner.dataWord, reinterpret_cast<intptr_t>(Slot(4))) << "a selection holds against hovering";
    // The click lands on the pitch, off the rows, so once the selection ends there is no hovered
    // player to fall back on.
    RightClick(t->pitch);
    EXPECT_EQ(t->list.selectedRow, nullptr);
    EXPECT_EQ(t->overlay.dataWord, 0);
    EXPECT_EQ(t->inner.dataWord, 0);
    for (const CControlWnd& h : t->handles) EXPECT_EQ(h.windowRect, CGfxRect(0, 0, 0, 0));
}

TEST_F(TacticsScreenTest, DraggingAMarkerMovesItsPointAndGrowsTheZone) {
    // The zone runs from x 100 with width 60, so its right edge is at 160. The defence point is at
    // 120, 80 and the attack point at 140, 90. Set before the screen opens, which builds its
    // markers from it.
    club->tactic[5] = CTacticPosition{{100, 60, 60, 60, 120, 80, 140, 90}};
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CTacticMarkerWnd& m = t->defenceMarkers[5];
    const CGfxRect before = m.windowRect;
    // Toward the own goal line, outside the zone.
    Drag(m, -80, 20);
    EXPECT_EQ(t->list.selectedRow, &t->rows[5]) << "pressing a marker selects its row";
    EXPECT_EQ(m.windowRect, before.Offset(-80, 20));
    const CTacticPosition& p = club->tactic[5];
    EXPECT_EQ(p.v[CTacticPosition::kDefenceX], FromPixelX(before.left - 80));
    EXPECT_EQ(p.v[CTacticPosition::kDefenceY], FromPixelY(before.top + 20));
    EXPECT_EQ(p.v[CTacticPosition::kZoneX], p.v[CTacticPosition::kDefenceX]);
    // The left edge follows the marker out while the right edge stays at 160, so the width must be
    // 160 less the new left edge.
    EXPECT_EQ(p.v[CTacticPosition::kZoneWidth], 160 - p.v[CTacticPosition::kZoneX]);
    EXPECT_EQ(t->overlay.windowRect, ZoneRect(p));
    EXPECT_EQ(t->rows[5].faceColour, CGfxColour(222, 251, 214)) << "a defender's colour now";

    // The drag stops at the pitch's edge (pressed clear of the zone's
    // bottom-left handle, which the toolkit finds first).
    Drag(m, -200, 0, {12, 3});
    // A pull of 200 pixels would carry the marker past the left edge; both the marker and the
    // stored value stop at 0.
    EXPECT_EQ(m.windowRect.left, 0);
    EXPECT_EQ(club->tactic[5].v[CTacticPosition::kDefenceX], 0);
}

TEST_F(TacticsScreenTest, ZoneCornersFollowTheHandlesAndNeverLoseTheMarkers) {
    club->tactic[6] = CTacticPosition{{100, 50, 80, 80, 120, 70, 150, 90}};
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // The handles have a place on the pitch only while a row is selected, so the click must come
    // before any corner is dragged.
    Click(t->rows[6]);
    const CGfxRect zone = t->overlay.windowRect;
    // The bottom-right corner pulled out.
    Drag(t->handles[3], 30, 20);
    // Only the right and bottom edges move with this handle; left and top stay as they were.
    EXPECT_EQ(t->overlay.windowRect, CGfxRect(zone.left, zone.top, zone.right + 30, zone.bottom + 20));
    EXPECT_EQ(t->handles[0].windowRect, HandleRect(t->overlay.windowRect, 0));
    EXPECT_EQ(t->handles[3].windowRect, HandleRect(t->overlay.windowRect, 3));
    const CTacticPosition& p = club->tactic[6];
    EXPECT_EQ(p.v[CTacticPosition::kZoneX], FromPixelX(zone.left));
    // The stored size is converted from the whole new pixel width, not by adding a converted 30 to
    // the old value.
    EXPECT_EQ(p.v[CTacticPosition::kZoneWidth], FromPixelX(zone.Width() + 30));
    EXPECT_EQ(p.v[CTacticPosition::kZoneHeight], FromPixelY(zone.Height() + 20));
    EXPECT_EQ(p.v[CTacticPosition::kDefenceX], 120) << "the points stay";

    // The top-left corner dragged past the top-right one stops at its edge.
    const CGfxRect now = t->overlay.windowRect;
    // Pulls 40 pixels further than the zone is wide. The left edge stops at whichever comes first,
    // the right side of the top-right handle or the left side of the defence marker.
    Drag(t->handles[0], now.Width() + 40, 0);
    EXPECT_EQ(t->overlay.windowRect.left, std::min(t->handles[1].windowRect.right,
                                                   t->defenceMarkers[6].windowRect.left));
    // Squeezed from the right, the zone still holds both markers' squares.
    Drag(t->handles[3], -200, -150);
    const CGfxRect z = t->overlay.windowRect;
    for (const CTacticMarkerWnd* m : {&t->defenceMarkers[6], &t->attackMarkers[6]})
        EXPECT_TRUE(z.ContainsRect(m->windowRect)) << m->controlId;
}

TEST_F(TacticsScreenTest, TheRoleChooserSetsOnlyTheRole) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CPlayer* p = Slot(0);
    // Remembered before the chooser opens, since the role must change without touching squad
    // number or position group.
    const uint8_t number = p->squadNumber, group = p->positionGroup;
    // Queued before the click, because the chooser is answered while ClickWithPilot pumps. Control
    // 612 sets role 12.
    PilotClick(612);
    ClickWithPilot(t->roles[0]);
    EXPECT_EQ(p->currentRole, 12);
    EXPECT_EQ(p->squadNumber, number);
    EXPECT_EQ(p->positionGroup, group);
    EXPECT_FALSE(Pilot().stuck);
}

TEST_F(TacticsScreenTest, TheViewSwitchIsSharedAndMovesTheArrow) {
    // The switch is a global that outlives a screen, so it is set to a known value before the
    // screen reads it.
    g_showParameters = 0;
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->ratingButton.IsChecked());
    EXPECT_FALSE(t->paramButton.IsChecked());
    EXPECT_EQ(t->viewArrow.windowRect.left, 564);
    Click(t->paramButton);
    EXPECT_EQ(g_showParameters, 1);
    // The arrow keeps its width of 56 and its height and only moves sideways, from 564 to 484 and
    // back.
    EXPECT_EQ(t->viewArrow.windowRect, CGfxRect(484, 274, 540, 282));
    Click(t->ratingButton);
    EXPECT_EQ(g_showParameters, 0);
    EXPECT_EQ(t->viewArrow.windowRect, CGfxRect(564, 274, 620, 282));
}

TEST_F(TacticsScreenTest, TheButtonsAnswerTheirScreens) {
    const struct {
        int id, answer;
    } cases[] = {{900, 900}, {923, 923}, {925, 925}};
    // Each case opens a new screen, as the answer ends the modal run of the one before.
    for (const auto& c : cases) {
        CTacticsScreen* t = OpenTactics();
        ASSERT_NE(t, nullptr);
        int answer = -1;
        // Finds the button when the step runs, inside RunModal, and its id must come back as the
        // result.
        Pilot().Do([&] { PushClickAt(*t->FindChildById(c.id)); });
        answer = t->RunModal(0);
        EXPECT_EQ(answer, c.answer) << c.id;
        screen.reset();
    }
}

TEST_F(TacticsScreenTest, GoldenTacticsEditorWithASelectedPlayer) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // Fixes the formation, so that the picture does not depend on the positions the demo club
    // starts with.
    t->ApplyPredefined(3);
    Click(t->rows[6]);
    Pump();
    CompareWithGolden(*wnd->canvas, "tactics", "screens/tactics");
}

TEST_F(TacticsScreenTest, TheLineUpCardOpensThePlayersInformation) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CPlayer* shown = nullptr;
    // Waits until the information window is the modal one, notes its player and closes it, which
    // lets the click below finish.
    When<CPlayerInfoDlg>([&](CPlayerInfoDlg& d) {
        shown = d.player;
        d.EndModal(1);
    });
    ClickWithPilot(t->cards[3]);
    // Card 3 belongs to slot 3, the player with squad number 4.
    EXPECT_EQ(shown, Slot(3));
    EXPECT_FALSE(Pilot().stuck);
}
