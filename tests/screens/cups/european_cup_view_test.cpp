// The European Cup's view: the group order and the complete-matchday rule,
// the group page's table, matches and group buttons, the pages over the
// season, and a golden picture of a group.
#include <gtest/gtest.h>

#include "../../toolkit/golden.h"
#include "competitions/cup_european_cup.h"
#include "cups_fixture.h"
#include "screens/cups/european_cup_view.h"
#include "toolkit/palette.h"
#include "toolkit/transitions.h"

namespace {

// The cast is unchecked, so g_competitions must already hold a CEuropeanCup in this slot; the
// plain TEST below builds its own matches and does without it.
CEuropeanCup& Cup() { return *static_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]); }

}  // namespace

// Each case leaves its leading clubs level on every rule before the one it names. In "goals
// scored" clubs 1 and 4 each have a win and a difference of one, and 3 goals against 1 put club 1
// first; the losers 2 and 3 part the same way, by 2 goals to 0.
TEST(EuropeanCupGroups, OrderByPointsGoalsAwayGoalsThenDrawNumber) {
    const int16_t clubs[4] = {1, 2, 3, 4};
    // The draw numbers follow neither the club order nor its reverse, so a result left in array
    // order shows up: with nothing played, 40, 30, 20, 10 must give clubs 2, 3, 4, 1.
    const uint16_t draws[4] = {10, 40, 30, 20};
    const struct {
        const char* what;
        std::vector<CMatch> matches;
        uint16_t order[4];
    } cases[] = {
        {"nothing played: draw numbers", {}, {2, 3, 4, 1}},
        {"points", {Played(1, 2, 1, 0), Played(3, 4, 0, 0)}, {1, 3, 4, 2}},
        {"goal difference", {Played(1, 2, 3, 0), Played(3, 4, 1, 0)}, {1, 3, 4, 2}},
        {"goals scored", {Played(1, 2, 3, 2), Played(4, 3, 1, 0)}, {1, 4, 2, 3}},
        // 3 and 4 both win 2-1; 4 did it away.
        {"away goals", {Played(3, 1, 2, 1), Played(2, 4, 1, 2)}, {4, 3, 1, 2}},
        // 2 and 3 both win 1-0 away, 1 and 4 alike: the greater draw number first.
        {"draw number", {Played(1, 2, 0, 1), Played(4, 3, 0, 1), Played(1, 4, 0, 0)}, {2, 3, 4, 1}},
    };
    for (const auto& c : cases) {
        CGroupRowValues rows[4];
        // The first case passes a count of 0, and data() of an empty vector may be null, so the
        // order must then come from the clubs and draw numbers alone.
        OrderGroup(c.matches.data(), int(c.matches.size()), clubs, draws, rows);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(rows[k].clubId, c.order[k]) << c.what << " row " << k;
    }
    CGroupRowValues rows[4];
    // Club 1 wins 3-1 at home and draws 2-2 away: 3 + 1 = 4 points, 3 + 2 = 5 goals for and 1 + 2
    // = 3 against, which shows that home and away goals are credited to the right side.
    const std::vector<CMatch> m = {Played(1, 2, 3, 1), Played(2, 1, 2, 2)};
    OrderGroup(m.data(), 2, clubs, draws, rows);
    EXPECT_EQ(rows[0].clubId, 1);
    EXPECT_EQ(rows[0].points, 4);
    EXPECT_EQ(rows[0].played, 2);
    EXPECT_EQ(rows[0].won, 1);
    EXPECT_EQ(rows[0].drawn, 1);
    EXPECT_EQ(rows[0].goalsFor, 5);
    EXPECT_EQ(rows[0].goalsAgainst, 3);
    int points = 0;
    for (const auto& r : rows) points += r.points;
    // Club 2 adds one point for the draw; clubs 3 and 4 have no match and must add nothing.
    EXPECT_EQ(points, 4 + 1);
}

TEST_F(CupViewsTest, EuropeanCupGroupPageCountsOnlyCompleteMatchdays) {
    // Days are played one at a time so that the loop stops as soon as the third matchday is
    // complete, with the cup still in its group stage; the guard ends it after 400 days if that
    // never comes.
    for (int guard = 0; guard < 400 && CompleteGroupMatchdays(Cup()) < 3; ++guard) PlayDays(1);
    ASSERT_EQ(Cup().state, CEuropeanCup::kGroupStage);
    const int c = CompleteGroupMatchdays(Cup());
    ASSERT_GE(c, 3);
    auto v = OpenView(7);
    ASSERT_NE(v, nullptr);
    auto& view = static_cast<CEuropeanCupView&>(*v);
    EXPECT_EQ(view.pageShown, 2);
    EXPECT_STREQ(view.title.roundLabel.Caption(), "1/8 FINALS");
    EXPECT_EQ(view.title.Width(), 460);
    EXPECT_EQ(view.title.matchdayShown, c);
    EXPECT_TRUE(view.groupButtons[0].IsChecked());
    // The leader's crest stands 4 pixels left of and 8 above the table's corner.
    ASSERT_TRUE(view.table.leaderCrest.IsAlive());
    EXPECT_EQ(view.table.leaderCrest.windowRect.left, view.table.frame.windowRect.left - 4);
    EXPECT_EQ(view.table.leaderCrest.windowRect.top, view.table.frame.windowRect.top - 8);
    // The table after c matchdays of group A.
    int played = 0;
    for (const CGroupTableRow& row : view.table.rows) played += row.values.played;
    // Each of the four clubs plays once per matchday, so after 3 matchdays the rows' played
    // figures add up to 12.
    EXPECT_EQ(played, 4 * c);

    // One unplayed match in group F holds matchday 3 back for every group.
    CMatch& held = Cup().roundMatches[CEuropeanCup::kGroupStage][12 * 5 + 2 * 2];
    // A group has 12 matches, two per matchday, so index 12 * 5 + 2 * 2 = 64 is the first match of
    // matchday 3 in the sixth group. Clearing its flag brings the count to 2 however many
    // matchdays were complete before.
    held.played = 0;
    EXPECT_EQ(CompleteGroupMatchdays(Cup()), 2);
    // The group looked at is the fourth, whose own matches are untouched: what it loses below
    // comes purely from the match held back in group F.
    view.SelectGroup(&view.groupButtons[3]);
    EXPECT_EQ(view.selectedGroup, 3);
    EXPECT_EQ(view.table.header.group, 3);
    EXPECT_TRUE(view.groupButtons[3].IsChecked());
    EXPECT_FALSE(view.groupButtons[0].IsChecked());
    view.title.SetMatchday(3);
    EXPECT_EQ(view.matchBoxes[0].played, 0) << "matchday 3 is shown without scores";
    // Index 12 * 3 + 4 = 40 is the fourth group's first match of matchday 3: the pairing is still
    // shown, just without its score.
    EXPECT_EQ(view.matchBoxes[0].homeId, Cup().roundMatches[CEuropeanCup::kGroupStage][12 * 3 + 4].homeTeamId);
    played = 0;
    for (const CGroupTableRow& row : view.table.rows) played += row.values.played;
    // Although matchday 3 is selected, the table stops at the two complete ones: four clubs with
    // two matches each make 8.
    EXPECT_EQ(played, 4 * 2);
    // The flag is put back before the page changes, so that they run on a cup whose matchdays are
    // whole again.
    held.played = 1;

    // Leaving the group page narrows the panel and drops the selector.
    view.title.OnPreviousRound(nullptr);
    EXPECT_EQ(view.pageShown, 1);
    EXPECT_EQ(view.title.Width(), 301);
    EXPECT_FALSE(view.title.matchdayLabel.IsAlive());
    EXPECT_TRUE(view.list.IsAlive());
    EXPECT_FALSE(view.table.frame.IsAlive());
    view.title.OnNextRound(nullptr);
    EXPECT_EQ(view.pageShown, 2);
    EXPECT_TRUE(view.title.matchdayLabel.IsAlive());
    // The fourth group was selected when the page was left; the page is built anew and does not
    // remember it.
    EXPECT_EQ(view.selectedGroup, 0) << "group A again";
    // The cup is still in its group stage, so no later page has been reached and there is nothing
    // to go on to.
    EXPECT_FALSE(view.title.nextRound.IsEnabled());
}

TEST_F(CupViewsTest, EuropeanCupPagesOverTheSeason) {
    EXPECT_EQ(MakeResultView(7)->CanShow(nullptr, &Cup()), Cup().state != CEuropeanCup::kSetUp);
    // Nine looks 40 days apart take the cup through its season, from day 0 to day 320; which
    // states are met depends on the calendar, so the checks are worked out from the state found.
    for (int stage = 0; stage < 9; ++stage) {
        auto v = OpenView(7);
        // A missing view is accepted in one case alone, while the cup is still being set up, in
        // line with the CanShow check above.
        if (!v) {
            EXPECT_EQ(Cup().state, CEuropeanCup::kSetUp);
        } else {
            auto& view = static_cast<CEuropeanCupView&>(*v);
            const int phase = Cup().state;
            // State 7 has no page of its own and opens on page 5; the other states met here open
            // the page of their own number.
            EXPECT_EQ(view.pageShown, phase == 7 ? 5 : phase);
            for (int p = 0; p <= 5; ++p) {
                view.title.ShowRound(p);
                const bool reached = phase == 7 || phase >= p;
                // The pages are made of different parts, so one live part among these counts as
                // built. For a page not yet reached all of them must be gone, including those of
                // the page shown just before.
                const bool built = view.list.IsAlive() || view.table.frame.IsAlive() || view.details[0].IsAlive() ||
                                   view.finalists[0].IsAlive() || view.winnerBox.box.IsAlive();
                EXPECT_EQ(built, reached) << "page " << p << " phase " << phase;
                Pump(1);
            }
            if (phase == 7) {
                view.title.ShowRound(5);
                EXPECT_STRNE(view.winnerBox.nameLine.Caption(), "");
                EXPECT_TRUE(view.emblem.IsAlive());
            }
        }
        PlayDays(40);
    }
}

// The group table's cells end where their rectangles end: a black pixel
// between two cells, two black rows and columns past the last.
TEST_F(CupViewsTest, EuropeanCupGroupTableCellsLeaveTheirSeparators) {
    LoadPalette("MANAGER");
    CGroupTableHeader header;
    ASSERT_TRUE(header.Create(host.get(), CGfxRect(0, 0, 240, 23), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()));
    header.group = 1;
    CGroupTableRow row;
    ASSERT_TRUE(row.Create(host.get(), CGfxRect(0, 30, 240, 48)));
    row.position = 1;  // an odd row of a computer club without a name
    // The context starts out black, so a pixel that Draw leaves alone reads as a separator. The
    // lambda returns void because ASSERT_TRUE needs it, and a failure leaves just the lambda,
    // hence the ASSERT_NO_FATAL_FAILURE around both calls.
    auto paint = [](CControlWnd& c, CDrawContext& dc, int w, int h) {
        ASSERT_TRUE(dc.Create(w, h, kFormat8));
        dc.area = CGfxRect(0, 0, w, h);
        dc.FillRectColour(dc.area, CGfxColour(0, 0, 0), 256);
        c.Draw(dc);
    };
    CDrawContext head, body;
    ASSERT_NO_FATAL_FAILURE(paint(header, head, 240, 23));
    ASSERT_NO_FATAL_FAILURE(paint(row, body, 240, 18));
    const CGfxColour black(0, 0, 0), headCell(0, 0, 128), points(20, 0, 90), figures(100, 120, 140),
        name(200, 220, 240);
    const struct {
        const char* what;
        CDrawContext* dc;
        int x, y;
        CGfxColour colour;
    } cases[] = {
        {"header: first cell", &head, 121, 2, headCell},
        {"header: first cell's last column", &head, 141, 20, headCell},
        {"header: separator", &head, 142, 10, black},
        {"header: separator", &head, 158, 10, black},
        {"header: separator", &head, 222, 10, black},
        {"header: last cell", &head, 237, 2, headCell},
        {"header: right margin", &head, 238, 10, black},
        {"header: right margin", &head, 239, 10, black},
        {"header: bottom margin", &head, 130, 21, black},
        {"header: bottom margin", &head, 130, 22, black},
        {"row: position cell", &body, 14, 2, CGfxColour(0, 0, 128)},
        {"row: separator", &body, 15, 8, black},
        {"row: name cell", &body, 119, 15, name},
        {"row: separator", &body, 120, 8, black},
        {"row: points cell", &body, 141, 3, points},
        {"row: separator", &body, 142, 8, black},
        {"row: figures", &body, 157, 3, figures},
        {"row: separator", &body, 158, 8, black},
        {"row: last cell", &body, 237, 15, figures},
        {"row: right margin", &body, 238, 8, black},
        {"row: right margin", &body, 239, 8, black},
        {"row: bottom margin", &body, 130, 16, black},
        {"row: bottom margin", &body, 130, 17, black},
    };
    // Both contexts hold 8-bit palette indexes, so the expected colour is turned into an index
    // under the palette loaded above. The points cell, for example, is painted up to x 141, 142
    // stays black, and figures fill up to 157.
    for (const auto& c : cases)
        EXPECT_EQ(c.dc->Row(c.y)[c.x], RgbToPaletteIndex(c.colour)) << c.what << " at " << c.x << "," << c.y;
}

TEST_F(CupViewsTest, GoldenEuropeanCupGroup) {
    for (int guard = 0; guard < 400 && CompleteGroupMatchdays(Cup()) < 4; ++guard) PlayDays(1);
    ASSERT_GE(CompleteGroupMatchdays(Cup()), 4);
    LoadPalette("MANAGER");
    // With transitions on, the picture could be taken halfway through one.
    g_transitionsOn = 0;
    auto v = OpenView(7);
    ASSERT_NE(v, nullptr);
    // The matchday is fixed at 4, so the picture does not hang on which one the view would choose
    // by itself.
    static_cast<CEuropeanCupView&>(*v).title.SetMatchday(4);
    host->Redraw(true);
    Pump(5);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "european_cup_group", "screens/cups");
}
