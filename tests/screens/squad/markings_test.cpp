// The markings screen: each opponent marked once, re-marking, a slot and
// DELETE, values out of range, the lines' scale and their bounds.
#include <gtest/gtest.h>

#include "../../toolkit/golden.h"
#include "screens/squad/markings_screen.h"
#include "squad_fixture.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Drives the markings screen with simulated clicks, then compares the club's markings array, the
// row, arrow and slot controls and the stored line positions. SetUp puts both clubs into one match
// and Open builds the screen from it, so starting values have to be written into club before Open.
// An entry markings[k] belongs to the own player with squad number k + 1 and holds the opponent's
// squad number, 0 for none. The rows, slots and arrows start at number 2, so row k goes with
// markings[k + 1].
class Markings : public SquadScreensTest {
protected:
    void SetUp() override {
        SquadScreensTest::SetUp();
        rival = g_world.GetTeam(kRivalClub);
        ASSERT_NE(rival, nullptr);
        // Both squads are numbered 1, 2, 3 and so on in list order, so a test can name a player by
        // number whatever the demo data holds.
        for (CTeam* t : {club, rival}) {
            uint8_t n = 0;
            for (CPlayer* p = t->squad; p; p = p->next) p->squadNumber = ++n;
        }
        // The own club plays away here, so the screen has to pick the home side as the rival.
        match.homeTeamId = uint16_t(rival->teamId);
        match.awayTeamId = uint16_t(club->teamId);
        g_currentMatch = &match;
        for (int32_t& m : club->markings) m = 0;
    }
    void TearDown() override {
        // The screen goes before the base class takes the game down, as it still refers to the
        // clubs and the display.
        screen.reset();
        SquadScreensTest::TearDown();
    }
    CMarkingsScreen* Open() {
        screen = MakeScreen(CMarkingsScreen::kId);
        Pump();
        // The fixture keeps ownership; the pointer is good until screen is reset or replaced. A
        // wrong screen class gives null, which the tests assert against.
        return dynamic_cast<CMarkingsScreen*>(screen.get());
    }
    int Leave(CMarkingsScreen& s) {
        return RunScripted(s, [&](int cycle) { if (cycle == 2) PushClick(s.returnButton); });
    }
    static constexpr uint32_t kRivalClub = 304;
    CTeam* rival = nullptr;
    CMatch match;
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(Markings, EachOpponentIsMarkedByOneOwnPlayerAtMost) {
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rival, rival);
    // Without an own player chosen a click on an opponent does nothing.
    Click(s->rivalRows[3]);
    for (int32_t m : club->markings) EXPECT_EQ(m, 0);
    Click(s->ownRows[0]);  // own number 2
    EXPECT_EQ(s->Selected(), 2);
    Click(s->rivalRows[3]);  // their number 5
    EXPECT_EQ(club->markings[1], 5);
    EXPECT_FALSE(s->rivalRows[3].IsEnabled());
    EXPECT_TRUE(s->arrows[0].IsEnabled());
    EXPECT_EQ(s->slots[0].Player(), rival->FindPlayerBySquadNumber(5));
    // A marked opponent takes no more clicks.
    Click(s->ownRows[4]);  // own number 6
    EXPECT_EQ(s->Selected(), 6);
    Click(s->rivalRows[3]);
    // Own number 6 gets nothing, because opponent 5 is already taken by own number 2.
    EXPECT_EQ(club->markings[5], 0);
    // Re-marking for the same own player frees his old man first.
    Click(s->ownRows[0]);
    // Choosing another own row moves the selection; number 6 is dropped without a click on his
    // row.
    EXPECT_EQ(s->Selected(), 2);
    Click(s->rivalRows[6]);
    EXPECT_EQ(club->markings[1], 8);
    EXPECT_TRUE(s->rivalRows[3].IsEnabled());
    EXPECT_FALSE(s->rivalRows[6].IsEnabled());
    // Clicking the chosen own row again unchecks it.
    Click(s->ownRows[0]);
    EXPECT_EQ(s->Selected(), 0);
    EXPECT_EQ(club->markings[0], 0);  // the goalkeeper takes no part
}

TEST_F(Markings, SlotAndDeleteClearMarkings) {
    club->markings[1] = 4;
    club->markings[2] = 11;
    club->markings[3] = 7;
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    // Opponent 4 sits in row 2 and opponent 11 in row 9, the last one: row = number - 2.
    EXPECT_FALSE(s->rivalRows[2].IsEnabled());
    EXPECT_FALSE(s->rivalRows[9].IsEnabled());
    Click(s->slots[1]);
    EXPECT_EQ(club->markings[2], 0);
    EXPECT_TRUE(s->rivalRows[9].IsEnabled());
    EXPECT_FALSE(s->arrows[1].IsEnabled());
    EXPECT_EQ(club->markings[1], 4);
    // An empty slot does nothing.
    Click(s->slots[1]);
    EXPECT_EQ(club->markings[1], 4);
    Click(s->deleteButton);
    for (int32_t m : club->markings) EXPECT_EQ(m, 0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(s->rivalRows[k].IsEnabled()) << k;
        EXPECT_FALSE(s->arrows[k].IsEnabled()) << k;
        EXPECT_EQ(s->slots[k].Player(), nullptr) << k;
    }
}

TEST_F(Markings, ValuesOutOfRangeShowNoMarking) {
    // Opponents 2 to 11 can be marked, so 1 and 12 lie just outside at either end.
    const int32_t values[] = {0, 1, 12, -3, 200};
    for (int k = 0; k < 5; ++k) club->markings[k + 1] = values[k];
    // One good value among the bad ones: own number 8 marks opponent 3, which fills slot 6 and
    // locks rival row 1 alone.
    club->markings[7] = 3;
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s->slots[k].Player(), nullptr) << values[k];
        EXPECT_FALSE(s->arrows[k].IsEnabled()) << values[k];
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(s->rivalRows[k].IsEnabled(), k != 1) << k;
    EXPECT_EQ(s->slots[6].Player(), rival->FindPlayerBySquadNumber(3));
    EXPECT_EQ(Leave(*s), 900);
}

TEST_F(Markings, LinesScaleToThePitchAndStayInRange) {
    const struct {
        int32_t value;
        int pixels;
    } scale[] = {{0, 0}, {79, 36}, {198, 92}, {318, 148}, {159, 74}};
    // 318 pitch units map to 148 pixels and the fraction is dropped: 79 * 148 / 318 = 36.77 gives
    // 36. Going back, 36 gives 77 and not 79, so a round trip can lose a little.
    for (const auto& c : scale) EXPECT_EQ(CMarkingsScreen::ToPixels(c.value), c.pixels) << c.value;
    EXPECT_EQ(CMarkingsScreen::FromPixels(36), 77);
    EXPECT_EQ(CMarkingsScreen::FromPixels(148), 318);
    const struct {
        int32_t defence, midfield, wantDefence, wantMidfield;
    } clamps[] = {{79, 198, 79, 198}, {-5, 400, 0, 318}, {250, 100, 100, 100}, {65535, 65535, 318, 318}};
    for (const auto& c : clamps) {
        int32_t d = c.defence, m = c.midfield;
        CMarkingsScreen::ClampLines(d, m);
        EXPECT_EQ(d, c.wantDefence) << c.defence << "," << c.midfield;
        EXPECT_EQ(m, c.wantMidfield) << c.defence << "," << c.midfield;
    }
    // A saved game's wild lines are brought back before they size the areas.
    club->defenceLine = 65535;
    club->midfieldLine = 40;
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(club->midfieldLine, 40);
    EXPECT_EQ(club->defenceLine, 40);
    // Line position 40 is pixel 18 (40 * 148 / 318 = 18.6), and the area is wider by the line's
    // own 22 pixels.
    EXPECT_EQ(s->defenceArea.windowRect, CGfxRect::FromSize(12, 28, 18 + 22, 109));
    EXPECT_EQ(s->midfieldLine.windowRect.left, -1);
}

TEST_F(Markings, MovingALineStoresItAndReboundsTheOther) {
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(club->defenceLine, 79);
    ASSERT_EQ(club->midfieldLine, 198);
    // The defending line dragged to x 50 of its area.
    s->defenceLine.MoveTo(CGfxRect::FromSize(50, 0, 22, 109), false);
    s->OnDefLineMoved(&s->defenceLine);
    EXPECT_EQ(club->defenceLine, 50 * 318 / 148);
    const int D = CMarkingsScreen::ToPixels(club->defenceLine), M = CMarkingsScreen::ToPixels(club->midfieldLine);
    EXPECT_EQ(s->midfieldArea.windowRect, CGfxRect(D + 13, 45, 184, 154));
    // 50 pixels store 107, which reads back as D = 49, and 198 gives M = 92. The line's left is 42
    // inside an area starting at 62, display x 104; before the move it was 55 + 49, also 104.
    EXPECT_EQ(s->midfieldLine.windowRect.left, M - D - 1);  // still at the same place on the pitch
    // The midfield line dragged to the left edge of its area.
    s->midfieldLine.MoveTo(CGfxRect::FromSize(0, 0, 22, 109), false);
    s->OnMidLineMoved(&s->midfieldLine);
    // The inverse of left = M - D - 1: at left 0 the line stands at pixel D + 1 = 50, stored as
    // 107, level with the defending line.
    EXPECT_EQ(club->midfieldLine, int32_t((D + 1) * 318 / 148));
    EXPECT_EQ(s->defenceArea.windowRect, CGfxRect(12, 28, CMarkingsScreen::ToPixels(club->midfieldLine) + 34, 137));
}

TEST_F(Markings, GoldenMarkings) {
    club->markings[1] = 9;
    club->markings[4] = 3;
    CMarkingsScreen* s = Open();
    ASSERT_NE(s, nullptr);
    // Own number 4 is chosen but marks nobody, so the picture holds a selected row beside two
    // finished markings.
    Click(s->ownRows[2]);
    Pump();
    CompareWithGolden(*wnd->canvas, "markings", "screens/squad");
}
