// The shared club and player controls: the labels of the top line, the
// player list and its rows (numbers, stars, absences, the chosen row), and
// the player card with its golden picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/date.h"
#include "game/game_state.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/widget_fixture.h"
#include "world/player.h"

namespace {

// The tests create a control on an open screen, paint it into a canvas of its own and look at
// single pixels or at the box around everything that differs from the background. Box fonts of
// known glyph size turn text into widths that can be computed, and the last test compares whole
// cards with a stored picture instead. Painting takes two passes, because the first shows only
// part of a row or card. These two colours are the ones the rows are created with: the first also
// draws their frame and separators, the second fills them.
const CGfxColour kRowText(128, 128, 128), kRowFace(247, 243, 247);

// A player with every bar at base, in his own role, squad number 7. His
// names are not in a text block of his own: nothing of them is freed.
std::unique_ptr<CPlayer> MakePlayer(const char* shortName, const char* fullName, uint8_t base) {
    auto p = std::make_unique<CPlayer>(uint16_t(0));
    // Only the pointers are stored, so the strings must outlive the player and must not be written
    // to; the tests pass literals.
    p->shortName = const_cast<char*>(shortName);
    p->fullName = const_cast<char*>(fullName);
    p->roles[0] = 0;
    p->currentRole = 0;
    p->squadNumber = 7;
    p->speed = p->stamina = p->aggression = p->quality = p->fitness = p->morale = base;
    // These seven figures all differ from one another, so a value read from the wrong field shows
    // up as a different number.
    p->freshness = 61;
    p->handling = 20;
    p->tackling = 35;
    p->passing = 81;
    p->dribbling = 66;
    p->heading = 49;
    p->shooting = 92;
    return p;
}

// Game state is reset before the toolkit starts and again after it has stopped, because the tests
// write globals such as the date and the figures-or-stars switch. The pictures are copied before a
// list that loads them is created.
class SharedControls : public BoxFontTest {
protected:
    void SetUp() override {
        ResetGameState();
        BoxFontTest::SetUp();
        for (const char* f : {"recursos\\iconos\\starjugon.bmp", "recursos\\iconos\\starjugon-off.bmp",
                              "recursos\\iconos\\incidencia2.bmp", "recursos\\iconos\\incidencia5.bmp"})
            CopyDemoFile(folders, f);
        OpenScreen(screen);
        screen.SetFont("DERIDU8");
    }
    void TearDown() override {
        BoxFontTest::TearDown();
        ResetGameState();
    }
    // Draws a control twice (the first paint of a row or a card shows only
    // part of it).
    static void Paint(CControlWnd& c, CDrawContext& dc, uint8_t fill) { PaintAlone(c, dc, fill, 2); }
    CScreenWnd screen;
};

// Text is drawn in the colour table's entry, fills in the nearest entry.
uint8_t Index(CGfxColour c) { return RgbToPaletteIndex(c); }
// The two helpers may give different entries for one colour, so text pixels are compared through
// Index and filled areas through Fill.
uint8_t Fill(CGfxColour c) { return uint8_t(FindNearestColour(c)); }

}  // namespace

TEST_F(SharedControls, LabelsOfTheTopLine) {
    CTeamLabelWnd none, club;
    EXPECT_FALSE(none.Create(&screen, 0, 5)) << "no club, no label";
    EXPECT_FALSE(none.IsAlive());
    // Club 42 does not exist in this fixture, which loads no world. The label is still made, since
    // only club number 0 is refused, and it keeps the number in dataWord.
    ASSERT_TRUE(club.Create(&screen, 42, 5));
    EXPECT_EQ(club.windowRect, CGfxRect(0, 13, 141, 48));
    EXPECT_EQ(club.dataWord, 42);
    EXPECT_EQ(club.style, uint32_t(kStyleTransparent));
    // The spelling differs from the screen's "DERIDU8", so the label has set this font itself
    // rather than taken it over from its parent.
    EXPECT_STREQ(club.fontName, "DerIdu8");
    // Without its club in the world the label draws its box only.
    CDrawContext dc;
    Paint(club, dc, 0);
    EXPECT_EQ(dc.Row(0)[111], Fill(CGfxColour(0, 0, 0)));
    EXPECT_EQ(dc.Row(10)[120], Fill(CGfxColour(255, 255, 255)));
    CDateLabelWnd date;
    ASSERT_TRUE(date.Create(&screen, 447, 6));
    EXPECT_EQ(date.windowRect, CGfxRect(447, 13, 521, 58));
    CMatchLabelWnd match;
    ASSERT_TRUE(match.Create(&screen, 7));
    EXPECT_EQ(match.windowRect, CGfxRect(0, 10, 141, 50));
    Paint(match, dc, 0);  // no current match: nothing
    // An invalid box means that no pixel differs from the fill, so nothing was drawn.
    EXPECT_EQ(InkBox(dc, 0).IsValid(), false);
}

TEST_F(SharedControls, TheDateLabelReadsDayNameNumberMonthAndYear) {
    g_currentDate = CDate(1, 1, 1997);  // a Wednesday
    CDateLabelWnd date;
    ASSERT_TRUE(date.Create(&screen, 447, 6));
    CDrawContext dc;
    const uint8_t white = Fill(CGfxColour(255, 255, 255));
    Paint(date, dc, white);
    // 4-pixel boxes, each one short of its cell: "Wednesday" 9 letters,
    // "1" in red, "January" 7, "1997" in blue, all centred in 74.
    const CGfxRect day = InkBox(dc, white, CGfxRect(0, 2, 74, 11));
    EXPECT_EQ(day.Width(), 9 * 4 - 1);
    // Centring counts whole cells: 9 letters of 4 pixels are 36, which leaves (74 - 36) / 2 = 19
    // on the left, though the ink itself is only 35 wide.
    EXPECT_EQ(day.left, (74 - 36) / 2);
    const CGfxRect number = InkBox(dc, white, CGfxRect(0, 14, 74, 21));
    EXPECT_EQ(number.Width(), 3);
    // The glyphs are solid boxes, so the top left pixel of the ink already has the text colour.
    EXPECT_EQ(dc.Row(number.top)[number.left], Index(CGfxColour(255, 0, 0)));
    const CGfxRect month = InkBox(dc, white, CGfxRect(0, 23, 74, 30));
    EXPECT_EQ(month.Width(), 7 * 4 - 1);
    const CGfxRect year = InkBox(dc, white, CGfxRect(0, 34, 74, 44));
    EXPECT_EQ(year.Width(), 4 * 4 - 1);
    EXPECT_EQ(dc.Row(year.top)[year.left], Index(CGfxColour(42, 95, 170)));
    EXPECT_LT(day.bottom, number.top);
    EXPECT_LT(number.bottom, month.top);
    EXPECT_LT(month.bottom, year.top);
}

TEST_F(SharedControls, PlayerRowsShowNumbersStarsAndAbsences) {
    CPlayerIconsWnd list;
    ASSERT_TRUE(list.Create(&screen, CGfxRect(7, 67, 633, 271)));
    EXPECT_TRUE(list.star.HasPixels());
    EXPECT_TRUE(list.starMask.HasPixels());
    EXPECT_EQ(list.selectedRow, nullptr);
    CPlayerRowWnd row;
    ASSERT_TRUE(row.Create(&list, CGfxRect::FromSize(21, 19, 347, 16), "", 0x200000, 400, kRowText, kRowFace));
    auto player = MakePlayer("Galbraith", "Rory Galbraith", 75);
    // The star case below is worked out from this 75; if the overall were computed differently,
    // the test stops here instead of failing on pixels.
    ASSERT_EQ(player->GetOverall(), 75);
    row.SetPlayer(player.get());
    const uint8_t text = Fill(kRowText), face = Fill(kRowFace), black = Fill(CGfxColour(0, 0, 0));
    // The name in `what` also picks the checks in the loop. A new case needs a branch of its own,
    // or it falls into the last one, which expects a chosen row.
    struct Case {
        const char* what;
        int show, absence, matches;
        bool selected;
    };
    const Case cases[] = {
        {"figures", 1, 0, 0, false},
        {"stars", 0, 0, 0, false},
        {"banned", 1, 3, 2, false},
        {"booked", 1, 6, 0, false},
        {"chosen", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The row, the list and the player are shared by all cases, so every setting is written
        // anew on each pass; otherwise the ban of one case would carry over into the next.
        g_showParameters = c.show;
        player->absenceState[0] = uint8_t(c.absence);
        player->absenceMatches[0] = uint8_t(c.matches);
        list.SelectRow(c.selected ? &row : nullptr);
        CDrawContext dc;
        Paint(row, dc, 0);
        // The frame: white outside, the row's text colour inside it (black
        // round an absent player).
        EXPECT_EQ(dc.Row(0)[100], Fill(CGfxColour(255, 255, 255))) << c.what;
        EXPECT_EQ(dc.Row(1)[100], c.absence ? black : text) << c.what;
        if (std::string(c.what) == "figures") {
            // The separators have the colour of the row's text. They stand 25 pixels apart from
            // 145 to 295, with the last one at 321.
            for (const int x : {145, 170, 195, 220, 245, 270, 295, 321}) EXPECT_EQ(dc.Row(5)[x], text) << x;
            EXPECT_EQ(dc.Row(5)[30], face);
            // The name starts at x 39, left-aligned.
            EXPECT_EQ(InkBox(dc, face, CGfxRect(25, 2, 143, 14)).left, 39);
        } else if (std::string(c.what) == "stars") {
            // 75: 75 / 10 = 7 half steps, three full stars and a half.
            const uint8_t gold = list.star.Row(7)[6];
            ASSERT_NE(gold, 0);
            // Stars start at x 144, y 3 and are 14 pixels apart, so the sampled column falls at
            // 150, 164 and 178 in row 10 of the canvas.
            for (const int k : {0, 1, 2}) EXPECT_EQ(dc.Row(3 + 7)[144 + 14 * k + 6], gold) << k;
            // The half star: gold on its left, grey on its right.
            ASSERT_NE(list.starOff.Row(7)[7], gold);
            // The fourth place starts at 144 + 42 = 186 and is drawn from the starOff picture;
            // columns 4 and 7 of it land at x 190 and 193.
            EXPECT_EQ(dc.Row(3 + 7)[144 + 14 * 3 + 4], list.starOff.Row(7)[4]);
            EXPECT_EQ(dc.Row(3 + 7)[144 + 14 * 3 + 7], list.starOff.Row(7)[7]);
            EXPECT_NE(dc.Row(3 + 7)[144 + 14 * 4 + 6], gold);
            EXPECT_EQ(dc.Row(5)[230], face) << "no separators between the figures";
        } else if (std::string(c.what) == "banned") {
            EXPECT_EQ(dc.Row(3)[100], Fill(CGfxColour(212, 191, 85)));
            // State 3 uses icon 2, with its top left corner at (146, 2) in the row.
            EXPECT_EQ(dc.Row(2)[146 + 3], list.incidentIcons[2].Row(0)[3]) << "the incident icon of the ban";
            // The number of matches has a darker field of its own, so it is searched against that
            // background. One glyph is 4 - 1 = 3 pixels wide.
            const CGfxRect count = InkBox(dc, Fill(CGfxColour(85, 63, 0)), CGfxRect(171, 3, 195, 13));
            EXPECT_EQ(count.Width(), 3) << "\"2\"";
            EXPECT_EQ(dc.Row(count.top)[count.left], Index(CGfxColour(255, 255, 0)));
            const CGfxRect unit = InkBox(dc, Fill(CGfxColour(170, 127, 0)), CGfxRect(197, 3, 270, 13));
            EXPECT_EQ(unit.Width(), 7 * 4 - 1) << "\"MATCHES\"";
            // The line at 321 is still there for an absent player, but black like his frame.
            EXPECT_EQ(dc.Row(5)[321], black);
        } else if (std::string(c.what) == "booked") {
            // With no matches to count, the words begin where the count would stand. The space
            // takes a cell too: 11 cells give 11 * 4 - 1 = 43 pixels.
            const CGfxRect words = InkBox(dc, Fill(CGfxColour(170, 127, 0)), CGfxRect(171, 3, 270, 13));
            EXPECT_EQ(words.Width(), 11 * 4 - 1) << "\"YELLOW CARD\" across the bars";
            EXPECT_EQ(dc.Row(words.top)[words.left], Index(CGfxColour(255, 255, 0)));
        } else {
            EXPECT_EQ(dc.Row(5)[30], black) << "white on black";
            const CGfxRect name = InkBox(dc, black, CGfxRect(25, 2, 143, 14));
            EXPECT_EQ(dc.Row(name.top)[name.left], Index(CGfxColour(255, 255, 255)));
        }
    }
    // No player: nothing at all.
    row.SetPlayer(nullptr);
    CDrawContext dc;
    Paint(row, dc, 0);
    EXPECT_FALSE(InkBox(dc, 0).IsValid());
}

TEST_F(SharedControls, TheFirstPaintOfARowShowsItsFrameOnly) {
    CPlayerIconsWnd list;
    ASSERT_TRUE(list.Create(&screen, CGfxRect(7, 67, 633, 271)));
    CPlayerRowWnd row;
    ASSERT_TRUE(row.Create(&list, CGfxRect::FromSize(21, 19, 347, 16), "", 0, 400, kRowText, kRowFace));
    auto player = MakePlayer("Galbraith", "Rory Galbraith", 75);
    row.SetPlayer(player.get());
    CDrawContext dc;
    // The canvas is made once and Draw is called by hand, because Paint would run both passes at
    // once and hide the state between them.
    MakeCanvas(dc, row.Width(), row.Height(), 0);
    dc.area = row.GetLocalRect();
    row.Draw(dc);
    EXPECT_EQ(row.painted, 1);
    EXPECT_EQ(dc.Row(5)[100], 0) << "inside still untouched";
    // The second pass goes over the same canvas and now fills the inside.
    row.Draw(dc);
    EXPECT_EQ(dc.Row(5)[100], Fill(kRowFace));
}

// The card of the screens, in their "DerIdu10": a lone player's name is in
// that font, his values and a comparison's names in "DerIdu8" (box fonts
// whose glyphs are 9 and 7 pixels high, 5 and 4 wide).
TEST_F(SharedControls, TheLonePlayersNameIsInTheCardsFont) {
    auto hovered = MakePlayer("Galbraith", "Rory Galbraith", 75);
    auto chosen = MakePlayer("Okonjo", "Femi Okonjo", 60);
    CPlayerCardWnd card;
    ASSERT_TRUE(card.Create(&screen, CGfxRect::FromSize(7, 275, 156, 91), "", 0, 0, CGfxColour(), CGfxColour()));
    card.SetFont("DerIdu10");
    card.SetPlayer(hovered.get());
    const uint8_t black = Fill(CGfxColour(0, 0, 0));
    CDrawContext dc;
    Paint(card, dc, 0);
    EXPECT_EQ(InkBox(dc, black, CGfxRect(2, 2, 154, 16)).Height(), 9) << "the name";
    // The figure is the player's handling, 20. Two cells of 4 pixels less the gap after the last
    // give 7.
    const CGfxRect value = InkBox(dc, Fill(CGfxColour(0, 0, 160)), CGfxRect(56, 28, 75, 39));
    EXPECT_EQ(dc.Row(value.top)[value.left], Index(CGfxColour(42, 95, 170)));
    EXPECT_EQ(value.Width(), 4 + 3) << "a value: \"20\" in glyphs 4 wide";
    // The card holds a bare pointer to each player. Both are declared before the card, so they are
    // destroyed after it.
    card.comparePlayer = chosen.get();
    Paint(card, dc, 0);
    // With two players the name on the left is looked for in x 2 to 76 only, half the width
    // searched for a lone player.
    EXPECT_EQ(InkBox(dc, black, CGfxRect(2, 2, 76, 16)).Height(), 7) << "a compared name";
    card.Destroy();
}

// ---- the card ----

namespace {

// Built on the letter fonts instead of the box fonts, so it shares nothing with the fixture above
// and has to copy its stars and open its screen itself.
class GoldenPlayerCard : public LetterFontTest {};

}  // namespace

TEST_F(GoldenPlayerCard, AloneAndComparedWithAnother) {
    for (const char* f : {"RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp"})
        CopyDemoFile(folders, f);
    CScreenWnd screen;
    OpenScreen(screen);
    auto hovered = MakePlayer("Galbraith", "Rory Galbraith", 75);
    auto chosen = MakePlayer("Okonjo", "Femi Okonjo", 60);
    // The chosen player now beats the other in handling, 74 to 20, and loses in shooting, 15 to
    // 92, so the picture holds differences in both directions.
    chosen->handling = 74;
    chosen->shooting = 15;
    CPlayerCardWnd alone, compared;
    ASSERT_TRUE(alone.Create(&screen, CGfxRect::FromSize(7, 275, 156, 91), "", 0, 0, CGfxColour(), CGfxColour()));
    ASSERT_TRUE(compared.Create(&screen, CGfxRect::FromSize(170, 275, 156, 91), "", 0, 0, CGfxColour(), CGfxColour()));
    for (CPlayerCardWnd* card : {&alone, &compared}) {
        card->LoadStars("RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp");
        // Both cards show the same player; they differ only in the compared one set below.
        card->SetPlayer(hovered.get());
    }
    compared.comparePlayer = chosen.get();
    // A card whose stars failed to load stops the test here, before its picture is compared.
    ASSERT_TRUE(alone.starOn.HasPixels());
    ASSERT_TRUE(alone.starOnMask.HasPixels());
    CSurface picture;
    // Two cells of 160 pixels hold cards of 156 by 91 with a margin of 2: the first covers x 2 to
    // 158, the second 162 to 318, both y 2 to 93.
    ASSERT_TRUE(picture.Create(2 * 160, 95, kFormat8));
    picture.FillRect(CGfxRect(0, 0, 320, 95), RgbToPaletteIndex(CGfxColour(255, 255, 255)));
    int x = 2;
    for (CPlayerCardWnd* card : {&alone, &compared}) {
        CDrawContext dc;
        MakeCanvas(dc, 156, 91, RgbToPaletteIndex(CGfxColour(255, 255, 255)));
        // The canvas is made outside this loop, so the second pass completes what the first began.
        // Draw is called directly, so area, font, flags and text colour are set before each pass.
        for (int paint = 0; paint < 2; ++paint) {
            dc.area = card->GetLocalRect();
            dc.SelectFont("DerIdu8");
            dc.flags = card->style;
            dc.textColour = CGfxColour(0, 0, 0);
            card->Draw(dc);
        }
        picture.Blit(CGfxRect(x, 2, x + 156, 93), dc, 0, 0);
        x += 160;
    }
    CompareWithGolden(picture, "player_card", "screens/common");
}
