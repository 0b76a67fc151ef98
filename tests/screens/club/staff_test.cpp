// Staff: the posts' names and colours, the staff row's stars, the staff
// screen's rows and wages, hiring from the week's market through the SIGN
// dialog (a copy, the market list closing up, confidence -10, replacing
// only after a Yes) and dismissing through the SACK dialog.
#include <gtest/gtest.h>

#include <string>

#include "club_fixture.h"
#include "screens/club/staff_dialogs.h"
#include "screens/club/staff_screen.h"
#include "screens/common/staff_categories.h"
#include "screens/common/staff_row.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/staff.h"
#include "world/staffmarket.h"
#include "world/stadium.h"

namespace {

// Every test starts from a club with no staff, three market candidates a post and both confidences
// at 500, so a single hire shows as exactly 490. The fixture owns the open screen and the tests
// hold only plain pointers into it.
class Staff : public ClubScreenTest {
protected:
    void SetUp() override {
        // The club and the manager come from the base fixture, so its SetUp has to run before they
        // are touched.
        ClubScreenTest::SetUp();
        club->FreeStaff();
        g_staffMarket.Regenerate(1);  // three candidates a post
        manager->directorsConfidence = 500;
        manager->supportersConfidence = 500;
    }
    // The returned pointer is good until the screen member is reset or Open runs again. It is null
    // if the factory made another kind of screen, so callers assert on it first.
    CStaffScreen* Open() {
        screen = MakeScreen(CStaffScreen::kId);
        Pump(3);
        return dynamic_cast<CStaffScreen*>(screen.get());
    }
    // Makes a member for a direct SetStaff, which gets the raw pointer; nothing here deletes it.
    // Pass the same post to both calls, because the category is stored in the member as well.
    static CStaff* Member(uint32_t post, const char* name, uint8_t level, uint16_t wage) {
        auto* s = new CStaff;
        s->category = uint8_t(post);
        s->SetName(name);
        s->level = level;
        s->wage = wage;
        return s;
    }
    // Runs the SIGN (or SACK) dialog from the screen with a script of what
    // the player does in it, one step every few cycles.
    void InDialogOf(CControlWnd& button, std::vector<std::function<void()>> steps) {
        // Clicks and keys are only pushed by a step and handled in later cycles, so a step can
        // check only what earlier steps caused. The last step has to close the dialog. A failed
        // ASSERT inside a step leaves that step alone, and the rest of the script still runs.
        size_t next = 0;
        ClickIntoDialog(button, [&](int cycle) {
            if (cycle % 4 == 0 && next < steps.size()) steps[next++]();
        });
        EXPECT_EQ(next, steps.size()) << "the dialog closed before the script ended";
    }
    void ClickIn(int id) {
        CControlWnd* c = InDialog(id);
        ASSERT_NE(c, nullptr) << id;
        PushClickOn(*c);
    }
    // The key goes to the display, not to a control, so the step before must already have raised
    // the question it answers.
    void Answer(char key) { display->PushKey(0, uint8_t(key)); }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

// The last two rows probe the bounds. 0xFFFFFFFF is what -1 becomes as an unsigned post, so a
// signed comparison against the upper limit would let it through.
TEST(StaffPosts, NamesTabsAndColours) {
    const struct {
        uint32_t post;
        const char *name, *shortName, *tab, *plural;
    } cases[] = {
        {0, "HANDLING", "HANDLING", "TRAINERS", ""},
        {5, "SHOOTING", "SHOOTING", "TRAINERS", ""},
        {6, "PHYSIOTHERAPIST", "PHYSIOTHERAPIST", "PHYSIO.", "PHYSIOTHERAPISTS"},
        {8, "ASSISTANT MANAGER", "ASS. MANAGER", "ASS. MANAGER", "ASS. MANAGERS"},
        {10, "YOUTH TEAM MANAGER", "YOUTH MANAGER", "YOUTH MAN.", "YOUTH MANAGERS"},
        {11, "YOUTH TEAM SCOUT", "YOUTH TEAM SCOUT", "YOUTH SCOUT", "SCOUTS YOUTH TEAM"},
        {12, "GROUNDSMAN", "GROUNDSMAN", "GROUNDSMAN", "GROUNDSMEN"},
        {13, "", "", "", ""},  // beyond the thirteen: nothing
        {0xFFFFFFFFu, "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetStaffPostName(c.post), c.name) << c.post;
        EXPECT_STREQ(GetStaffPostShortName(c.post), c.shortName) << c.post;
        EXPECT_STREQ(GetStaffPostTab(c.post), c.tab) << c.post;
        EXPECT_STREQ(GetStaffPostPlural(c.post), c.plural) << c.post;
    }
    EXPECT_EQ(GetStaffPostColour(12).Rgb(), CGfxColour(0, 159, 0).Rgb());
    EXPECT_EQ(GetStaffPostColour(2).Rgb(), CGfxColour(210, 0, 0).Rgb());
    EXPECT_EQ(GetStaffPostColour(13).Rgb(), CGfxColour(0, 0, 0).Rgb());
}

// The icons are solid blocks of palette indices 40 and 80, so counting those two values over the
// whole row tells how many stars of each sort were drawn, wherever they stand.
TEST_F(Staff, TheRowsStarsFollowTheLevel) {
    // Solid 6 x 6 icons, full and half in two colours, under opaque masks.
    CSurface full, half, mask;
    ASSERT_TRUE(full.Create(6, 6, kFormat8));
    ASSERT_TRUE(half.Create(6, 6, kFormat8));
    ASSERT_TRUE(mask.Create(6, 6, kFormat8));
    full.FillRect(CGfxRect(0, 0, 6, 6), 40);
    half.FillRect(CGfxRect(0, 0, 6, 6), 80);
    mask.FillRect(CGfxRect(0, 0, 6, 6), 255);
    const struct {
        // The level counts half stars: level / 2 full ones and a half one for an odd level, so 7
        // gives three full and one half.
        uint8_t level;
        int full, half;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {7, 3, 1}, {10, 5, 0}};
    for (const auto& c : cases) {
        CDrawContext dc;
        ASSERT_TRUE(dc.Create(200, 14, kFormat8));
        dc.area = CGfxRect(0, 0, 200, 14);
        dc.FillRect(CGfxRect(0, 0, 200, 14), 0);
        dc.SelectFont("DerIdu8");
        // Set on purpose, so that the last check can see the row drawing take it away.
        dc.flags = kStyleAlignLeft;
        CStaff s;
        s.level = c.level;
        DrawStaffRow(dc, CGfxRect(0, 0, 200, 14), 111, &s, full, half, mask, mask);
        int fullPixels = 0, halfPixels = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 200; ++x) {
                fullPixels += dc.Row(y)[x] == 40;
                halfPixels += dc.Row(y)[x] == 80;
            }
        // An icon has 6 x 6 = 36 pixels, so level 7 needs 108 of the full colour and 36 of the
        // half one. Exact equality also fails if stars overlap or are cut off.
        EXPECT_EQ(fullPixels, 36 * c.full) << int(c.level);
        EXPECT_EQ(halfPixels, 36 * c.half) << int(c.level);
        EXPECT_EQ(dc.flags & kStyleAlignLeft, 0u) << "left alignment is cleared";
    }
}

// Only post 3 is filled, so one pass over the thirteen rows covers both a held post and empty
// ones, whose wage stays blank.
TEST_F(Staff, TheScreenShowsEachPostAndItsYearlyWage) {
    club->SetStaff(3, Member(3, "Ivo Karsten", 7, 43));
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_staffScreen, s);
    for (uint32_t c = 0; c < 13; ++c) {
        EXPECT_EQ(s->rows[c].Member(), club->GetStaff(c)) << c;
        EXPECT_EQ(s->rows[c].faceColour.Rgb(), GetStaffPostColour(c).Rgb()) << c;
        if (c != 3) {
            EXPECT_STREQ(s->wageValues[c].Caption(), "") << c;
        }
    }
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // 4 and the 3 would be read as part of the pound sign's code.
    EXPECT_STREQ(s->wageValues[3].Caption(), "\xA3" "43,000");  // 43 x 200,000 internal
    EXPECT_STREQ(s->categoryLabels[13].Caption(), "TRAINING STAFF");
    EXPECT_EQ(s->rows[9].windowRect.top, 317);
    // The global has to go with the screen, or it would point at a destroyed object.
    screen.reset();
    EXPECT_EQ(g_staffScreen, nullptr);
}

TEST_F(Staff, HiringACoachFromTheMarket) {
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    const uint32_t before = g_staffMarket.GetCount(2);
    const CStaff* first = g_staffMarket.GetCandidate(2, 0);
    const CStaff* second = g_staffMarket.GetCandidate(2, 1);
    // The hire takes this candidate off the market, so his values are copied now and the pointer
    // is not read after the dialog. The second candidate's pointer is only compared, to show that
    // the list closed up without making a new object.
    const std::string name = first->name;
    const uint8_t level = first->level;
    const uint16_t wage = first->wage;
    InDialogOf(s->signButton, {
        [&] { ClickIn(212); },  // DRIBBLING
        [&] { ClickIn(320); },  // SIGN the first: the post is empty, no question
        [&] {
            // Checked while the dialog is still open: the hire takes effect at SIGN, and 101
            // merely closes.
            EXPECT_EQ(g_staffMarket.GetCount(2), before - 1);
            EXPECT_EQ(g_staffMarket.GetCandidate(2, 0), second) << "the next one moved up";
            ClickIn(101);
        },
    });
    const CStaff* hired = club->GetStaff(2);
    ASSERT_NE(hired, nullptr);
    EXPECT_EQ(hired->name, name);
    EXPECT_EQ(hired->level, level);
    EXPECT_EQ(hired->wage, wage);
    EXPECT_EQ(hired->category, 2);
    EXPECT_EQ(manager->directorsConfidence, 490);
    EXPECT_EQ(manager->supportersConfidence, 490);
    EXPECT_EQ(s->rows[2].Member(), hired);
    char text[64];
    // The wage comes from the generated market, so the caption is compared with the formatter's
    // result instead of a fixed text.
    EXPECT_STREQ(s->wageValues[2].Caption(), FormatStaffWage(text, *hired, sizeof text));
}

// Both attempts run in one dialog. The confidence stands at 500 after the No and at 490 after the
// Yes, so only the completed hire costs ten points.
TEST_F(Staff, ReplacingAHolderNeedsAYes) {
    club->SetStaff(7, Member(7, "Old Hand", 4, 20));
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    const float wagesBefore = club->GetWeekStaffWages(0);
    InDialogOf(s->signButton, {
        [&] { ClickIn(202); },  // PSYCHOLOGIST
        [&] { ClickIn(320); },
        [&] { Answer('n'); },
        [&] {
            EXPECT_EQ(club->GetStaff(7)->name, "Old Hand");
            EXPECT_EQ(manager->directorsConfidence, 500);
            ClickIn(320);
        },
        [&] { Answer('y'); },
        [&] { ClickIn(101); },
    });
    ASSERT_NE(club->GetStaff(7), nullptr);
    EXPECT_NE(club->GetStaff(7)->name, "Old Hand");
    EXPECT_GT(club->GetWeekStaffWages(0), wagesBefore) << "the old one is paid off";
    EXPECT_EQ(manager->supportersConfidence, 490);
    EXPECT_EQ(s->rows[7].Member(), club->GetStaff(7));
}

TEST_F(Staff, AShortListLeavesItsLastRowEmpty) {
    // Index 2 is the last of the three candidates, so the first two rows stay filled and only the
    // third, whose SIGN is 322, is empty.
    RemoveMarketCandidate(12, 2);
    ASSERT_EQ(g_staffMarket.GetCount(12), 2u);
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    InDialogOf(s->signButton, {
        [&] { ClickIn(207); },  // GROUNDSMAN
        [&] {
            auto* d = dynamic_cast<CSignStaffDialog*>(g_modalWnd);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->category, 12u);
            EXPECT_EQ(d->candidates[2].Candidate(), nullptr);
            EXPECT_STREQ(d->candidatesTitle.Caption(), "GROUNDSMEN AVAILABLE");
            EXPECT_STREQ(d->currentTitle.Caption(), "CURRENT GROUNDSMAN");
            // The new tab is painted over the dialog, not the screen behind it.
            const CGfxRect r = OnDisplay(*d);
            // The canvas holds palette indices, so the pixel is looked up to compare real colours.
            // Each channel may be 24 off: red passes from 83 to 131.
            const CPaletteEntry& bar = g_palette.entries[wnd->canvas->Row(r.top + 12)[(r.left + r.right) / 2]];
            EXPECT_NEAR(bar.red, 107, 24);
            EXPECT_NEAR(bar.green, 81, 24);
            EXPECT_NEAR(bar.blue, 123, 24);
            ClickIn(322);
        },
        [&] {
            EXPECT_EQ(club->GetStaff(12), nullptr) << "an empty row signs nobody";
            ClickIn(101);
        },
    });
    EXPECT_EQ(g_staffMarket.GetCount(12), 2u);
}

// Marking changes only the dialog's own rows; the club's staff changes at OK. The first half marks
// two and cancels, the second marks one and confirms.
TEST_F(Staff, SackingOnlyHappensOnOk) {
    club->SetStaff(0, Member(0, "Coach Zero", 5, 30));
    club->SetStaff(9, Member(9, "Scout Nine", 6, 25));
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    // Two marked, then CANCEL: nobody goes.
    InDialogOf(s->sackButton, {
        [&] {
            auto* d = dynamic_cast<CSackStaffDialog*>(g_modalWnd);
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(d->sackButtons[1].IsEnabled()) << "an empty post has nobody to sack";
            // This comes to 161: five steps of 17 down from 49, then a wider one of 27 to row 6.
            EXPECT_EQ(d->rows[6].windowRect.top, 49 + 5 * 17 + 27);
            // Id 123 is post row 0's own, not a fourteenth post: no question, no change.
            d->OnSack(&d->rows[0]);
            EXPECT_EQ(d->rows[0].Member(), club->GetStaff(0));
            // The sack buttons' ids are 110 plus the post, so 119 below is post 9.
            ClickIn(110);
        },
        [&] { Answer('y'); },
        [&] { ClickIn(119); },
        [&] { Answer('y'); },
        [&] {
            auto* d = dynamic_cast<CSackStaffDialog*>(g_modalWnd);
            ASSERT_NE(d, nullptr);
            // The dialog already shows the post as empty, while the club still holds the man, as
            // the checks after CANCEL prove.
            EXPECT_EQ(d->rows[0].Member(), nullptr);
            EXPECT_FALSE(d->sackButtons[0].IsEnabled());
            ClickIn(902);
        },
    });
    EXPECT_NE(club->GetStaff(0), nullptr);
    EXPECT_NE(club->GetStaff(9), nullptr);
    EXPECT_NE(s->rows[0].Member(), nullptr);

    // One marked, then OK: he is dismissed and paid for the rest of the season.
    g_weekOfSeason = 0;
    const float wagesBefore = club->GetWeekStaffWages(0);
    InDialogOf(s->sackButton, {
        [&] { ClickIn(119); },
        [&] { Answer('y'); },
        [&] { ClickIn(101); },
    });
    EXPECT_EQ(club->GetStaff(9), nullptr);
    EXPECT_NE(club->GetStaff(0), nullptr);
    // From week 0 the rest of the season is the whole of it, so the full yearly wage is booked: 25
    // x 200,000 = 5,000,000 internal.
    EXPECT_NEAR(club->GetWeekStaffWages(0) - wagesBefore, 25 * 200000.0f, 1.0f);
    EXPECT_EQ(s->rows[9].Member(), nullptr);
    EXPECT_STREQ(s->wageValues[9].Caption(), "");
}
