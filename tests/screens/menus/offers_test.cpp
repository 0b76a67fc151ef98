// The Dedarudovi League's offers: the clubs a manager is offered for his
// record, choosing and deleting on the offers screen, the career list and
// the club data pop-up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "../common/autopilot.h"
#include "../common/demo_game.h"
#include "competitions/competition.h"
#include "screens/menus/career.h"
#include "screens/menus/club_data.h"
#include "screens/menus/offers_selection.h"
#include "screens/menus/register.h"
#include "toolkit/palette.h"
#include "world/gameglobals.h"

namespace {

class OffersTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterMenusScreens();
        SetLanguage(1);  // English separators, as the game starts with
        g_dedArudoviLeague = 1;
        pilot.Start(wnd.get(), display, &g_testNow);
    }
    void TearDown() override {
        pilot.Destroy();
        DemoGameTest::TearDown();
    }
    void ClickControl(CControlWnd* c) {
        pilot.Do([this, c] {
            CGfxPoint p{c->Width() / 2, c->Height() / 2};
            for (CControlWnd* w = c; w && w->kind != kKindDisplay; w = w->parent) {
                p.x += w->windowRect.left;
                p.y += w->windowRect.top;
            }
            display->MovePointer(p.x, p.y);
            display->PushClick(p.x, p.y);
        });
    }
    CAutopilot pilot;
};

TEST_F(OffersTest, OffersFollowTheManagersRecord) {
    // Level k is 12 minus the career counter: the objective looked for first.
    const struct {
        uint32_t careerLevel;
        uint32_t firstObjective;
        int division;  // where a club of that objective is made sure of
    } cases[] = {{0, 12, 3}, {12, 0, 0}, {6, 6, 1}};
    club->humanManager = 0xFFFF;
    manager->club = 0xFFFF;
    // A club run by another human manager is never offered.
    CManager* other = g_managers.Add(0xFFFF);
    CTeam* taken = nullptr;
    for (int i = 0; i < g_competitions[3]->GetNumTeamsInGroup(0) && !taken; ++i) {
        CTeam* t = g_world.GetTeam(uint32_t(g_competitions[3]->GetTeamInGroup(0, i)));
        if (t && t->objective == 12) taken = t;
    }
    ASSERT_NE(taken, nullptr);
    other->club = taken->teamId;
    taken->humanManager = 1;
    for (const auto& c : cases) {
        CTeam* sure = g_world.GetTeam(uint32_t(g_competitions[c.division]->GetTeamInGroup(0, 1)));
        ASSERT_NE(sure, nullptr);
        ASSERT_NE(sure, taken);
        sure->objective = c.firstObjective;
        g_managers.data[0].careerLevel = c.careerLevel;
        CTeam* offers[10];
        const int n = GenerateOffers(0, offers);
        ASSERT_GT(n, 0) << c.careerLevel;
        EXPECT_LE(n, 10);
        EXPECT_EQ(offers[0]->objective, c.firstObjective) << c.careerLevel;
        std::set<CTeam*> seen;
        uint32_t previous = c.firstObjective;
        bool harder = false;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(seen.insert(offers[i]).second) << "offered twice";
            EXPECT_FALSE(offers[i]->HasHumanManager());
            EXPECT_NE(offers[i], taken);
            // Easier objectives up to 12 first, then the harder ones downwards.
            if (offers[i]->objective < previous) harder = true;
            if (!harder) {
                EXPECT_GE(offers[i]->objective, previous);
            }
            previous = offers[i]->objective;
        }
        EXPECT_EQ(n, 10) << "the demo world has clubs enough";
    }
    // A manager who still runs his club sees it first.
    g_managers.data[0].careerLevel = 3;
    g_managers.data[0].club = kHumanClub;
    club->humanManager = 0;
    CTeam* offers[10];
    GenerateOffers(0, offers);
    EXPECT_EQ(offers[0], club);
}

TEST_F(OffersTest, SetUpNameOffersChooseDeleteAndContinue) {
    g_managers.Clear();
    club->humanManager = 0xFFFF;
    auto s = MakeScreen(961, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<COffersSelectionScreen*>(s.get());
    EXPECT_EQ(screen->newSeason, 0u);
    EXPECT_EQ(g_managers.Size(), 8u);
    EXPECT_FALSE(screen->offersButton.IsEnabled());
    pilot.Type("Kim");
    pilot.Do([&] { EXPECT_TRUE(screen->offersButton.IsEnabled()); });
    ClickControl(&screen->offersButton);
    CTeam* chosen = nullptr;
    pilot.Do([&] {
        EXPECT_STREQ(g_managers.data[0].name, "Kim");
        chosen = reinterpret_cast<CTeam*>(screen->offerRows[0].dataWord);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->objective, 12u);  // a new manager starts at the bottom
    });
    ClickControl(&screen->offerRows[0]);
    pilot.Do([&] {
        EXPECT_EQ(screen->current, 1u);
        EXPECT_EQ(g_managers.data[0].club, chosen->teamId);
        EXPECT_EQ(chosen->humanManager, 0u);
        EXPECT_TRUE(screen->continueButton.IsEnabled());
    });
    // Delete with the next row still empty takes back the first manager.
    ClickControl(&screen->deleteButton);
    pilot.Do([&] {
        EXPECT_EQ(screen->current, 0u);
        EXPECT_EQ(chosen->humanManager, 0xFFFFu);
        EXPECT_EQ(g_managers.data[0].club, 0xFFFFu);
        EXPECT_FALSE(screen->continueButton.IsEnabled());
    });
    pilot.Type("Kim");
    ClickControl(&screen->offersButton);
    ClickControl(&screen->offerRows[1]);
    ClickControl(&screen->continueButton);
    EXPECT_EQ(s->RunModal(0), 1);
    EXPECT_FALSE(pilot.stuck);
    ASSERT_EQ(g_managers.Size(), 1u);  // only those who took a club
    EXPECT_STREQ(g_managers.data[0].name, "Kim");
    EXPECT_NE(g_managers.data[0].club, 0xFFFFu);
}

TEST_F(OffersTest, NewSeasonServesEveryManagerInTurn) {
    g_currentDate = CDate(1, 7, 1998);
    auto s = MakeScreen(961, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<COffersSelectionScreen*>(s.get());
    EXPECT_EQ(screen->newSeason, 1u);
    EXPECT_EQ(reinterpret_cast<CTeam*>(screen->offerRows[0].dataWord), club);  // his club first
    EXPECT_FALSE(screen->continueButton.IsEnabled());
    ClickControl(&screen->offerRows[1]);  // another club: the old one is freed
    ClickControl(&screen->continueButton);
    EXPECT_EQ(s->RunModal(0), 1);
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    ASSERT_EQ(g_managers.Size(), 1u);
    CTeam* now = g_world.GetTeam(g_managers.data[0].club);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->humanManager, 0u);
}

namespace {

// A control as the window painter draws it (the number buttons' arrows come
// from their state images), on index 7.
void Paint(CControlWnd& c, CDrawContext& dc) { PaintAlone(c, dc, 7); }

uint8_t Fill(CGfxColour c) { return uint8_t(FindNearestColour(c)); }
// Whether every pixel of the area is the one index.
bool AllOf(const CSurface& s, uint8_t index, const CGfxRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.Row(y)[x] != index) return false;
    return true;
}

// Pixels of an unlit text button's caption: its face colour inside the black
// face, 0 when that colour is the face's own black.
int CaptionInk(CTextButtonWnd& button) {
    CDrawContext dc;
    Paint(button, dc);
    const uint8_t face = Fill(CGfxColour(0, 0, 0)), ink = Fill(button.faceColour);
    if (ink == face) return 0;
    int n = 0;
    for (int y = 6; y < dc.height - 6; ++y)
        for (int x = 6; x < dc.width - 6; ++x) n += dc.Row(y)[x] == ink;
    return n;
}

}  // namespace

// The title and the two labels of the corner cast their shadows: step 32
// for the title, 48 for "Dedarudovi" and "League", at the full length.
TEST_F(OffersTest, TheTitleAndTheCornerLabelsCastShadows) {
    auto s = MakeScreen(961, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<COffersSelectionScreen*>(s.get());
    const struct {
        const CControlWnd* control;
        const char* text;
        int step;
    } cases[] = {{&screen->caption, "OFFERS SELECTION", 32}, {&screen->labels[0], "Dedarudovi", 48},
                 {&screen->labels[1], "League", 48}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.control->Caption(), c.text);
        EXPECT_EQ(c.control->effectParams[1], c.step) << c.text;
        EXPECT_EQ(c.control->effectParams[3], 255) << c.text;
    }
}

// Every row class in its own colours: the manager rows, their numbers, the
// offer rows (hot with a white outline) and the offer numbers' red ramp.
TEST_F(OffersTest, TheTablesRowsInTheirColours) {
    g_currentDate = CDate(1, 7, 1998);
    auto s = MakeScreen(961, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<COffersSelectionScreen*>(s.get());
    const uint8_t black = Fill(CGfxColour(0, 0, 0)), white = Fill(CGfxColour(255, 255, 255));
    const uint8_t empty = Fill(CGfxColour(24, 52, 99)), emptyArrow = Fill(CGfxColour(82, 81, 82));
    struct Pixel {
        int x, y;
        uint8_t index;
    };
    auto expect = [](const CDrawContext& dc, std::initializer_list<Pixel> pixels, const char* what) {
        for (const Pixel& p : pixels) EXPECT_EQ(dc.Row(p.y)[p.x], p.index) << what << " at " << p.x << "," << p.y;
    };
    // Manager 0 has his name and club; row 1 is past the records: empty.
    {
        CDrawContext dc;
        Paint(screen->managerRows[0], dc);
        const int b = dc.height - 1;
        expect(dc,
               {{0, 8, black}, {60, 0, black}, {118, 8, black}, {119, 8, black}, {255, 8, black}, {349, 8, black},
                {2, b, Fill(CGfxColour(123, 142, 165))}, {121, b, Fill(CGfxColour(123, 158, 82))},
                {258, b, Fill(CGfxColour(173, 158, 82))}, {352, b, Fill(CGfxColour(123, 142, 165))}},
               "named manager row");
        Paint(screen->managerRows[1], dc);
        expect(dc, {{2, b, empty}, {121, b, empty}, {258, b, empty}, {352, b, empty}}, "empty manager row");
    }
    {
        CDrawContext dc;
        Paint(screen->managerNumbers[0], dc);
        const int b = dc.height - 1;
        expect(dc, {{41, 8, black}, {10, 0, black}, {23, 8, black}, {24, 8, black}, {1, b, Fill(CGfxColour(41, 0, 173))}},
               "manager number");
        Paint(screen->managerNumbers[1], dc);
        expect(dc, {{41, 8, black}, {23, 8, black}, {1, b, empty}, {30, b, emptyArrow}}, "empty manager number");
        EXPECT_TRUE(AllOf(dc, empty, CGfxRect(0, 1, 23, dc.height))) << "and no number";
    }
    // Offer rows: pale blue cells from x 1 whether or not a club is in them.
    for (const bool hot : {false, true}) {
        COfferRowButton& row = screen->offerRows[0];
        ASSERT_NE(row.dataWord, 0);
        if (hot) row.state |= kStateHover;
        else row.state &= ~kStateHover;
        CDrawContext dc;
        Paint(row, dc);
        const int b = dc.height - 1;
        const uint8_t edge = hot ? white : black;
        expect(dc,
               {{0, 8, edge}, {60, 0, edge}, {389, 8, hot ? white : Fill(CGfxColour(181, 182, 222))},
                {136, 8, black}, {137, 8, black}, {230, 8, black}, {231, 8, black},
                {1, b - 1, Fill(CGfxColour(214, 223, 255))}, {138, b - 1, Fill(CGfxColour(206, 207, 255))},
                {232, b - 1, Fill(CGfxColour(181, 182, 222))}},
               hot ? "hot offer row" : "offer row");
    }
    // The numbers' red: 214 - k x 82 / 9, from (214, 0, 0) to (132, 0, 0).
    for (const auto& c : {std::pair{0, 214}, std::pair{4, 178}, std::pair{9, 132}}) {
        COfferNumberButton& number = screen->offerNumbers[c.first];
        ASSERT_NE(number.dataWord, 0) << c.first;
        CDrawContext dc;
        Paint(number, dc);
        EXPECT_EQ(dc.Row(dc.height - 1)[1], Fill(CGfxColour(uint8_t(c.second), 0, 0))) << c.first;
        EXPECT_EQ(dc.Row(8)[41], black);
    }
    COfferNumberButton& last = screen->offerNumbers[9];
    const intptr_t club9 = last.dataWord;
    last.dataWord = 0;
    CDrawContext dc;
    Paint(last, dc);
    EXPECT_TRUE(AllOf(dc, empty, CGfxRect(0, 1, 23, dc.height))) << "an empty offer";
    EXPECT_EQ(dc.Row(dc.height - 1)[30], emptyArrow);
    last.dataWord = club9;
}

TEST_F(OffersTest, CareerListAndClubData) {
    EXPECT_EQ(ConfidenceTenths(999), 9);
    EXPECT_EQ(ConfidenceTenths(1000), 10);
    {
        CCareerListWnd empty;
        ASSERT_TRUE(empty.Create(wnd.get(), CGfxRect(10, 25, 464, 164), manager, 8, false, false));
        EXPECT_EQ(empty.total, 0u);
        for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(empty.rowButtons[i].entry, nullptr);
        EXPECT_EQ(empty.scrollBar.range, 1);  // no entries: a range of 1, the bar disabled
    }
    for (int year = 1997; year < 2009; ++year) {
        CCareerSeason* e = manager->history.AddSlot();
        e->Clear();
        e->year = int16_t(year);
        e->club = uint16_t(kHumanClub);
        e->directorsConfidence = uint16_t(year - 1000);
    }
    CCareerListWnd list;
    ASSERT_TRUE(list.Create(wnd.get(), CGfxRect(10, 25, 464, 164), manager, 8, true, true));
    EXPECT_EQ(list.total, 13u);
    EXPECT_EQ(list.scrollBar.GetPosition(), 5);
    // Opened at the end with the season in progress selected.
    EXPECT_EQ(list.rowButtons[7].entry, &list.entries[12]);
    EXPECT_TRUE(list.rowButtons[7].IsChecked());
    EXPECT_EQ(list.entries[0].year, 1997);
    list.Scroll(10);
    EXPECT_EQ(list.rowButtons[2].entry, &list.entries[12]);
    EXPECT_EQ(list.rowButtons[3].entry, nullptr);
    // OBJ.: "YES" in white, "NO" in the row's black.
    for (const auto& c : {std::pair{1u, CGfxColour(255, 255, 255)}, std::pair{0u, CGfxColour(0, 0, 0)}}) {
        CCareerRowButton& row = list.rowButtons[c.first];
        ASSERT_EQ(row.entry, &list.entries[10 + c.first]);
        list.entries[10 + c.first].objectiveMet = c.first;
        CDrawContext dc;
        Paint(row, dc);
        const uint8_t fill = Fill(CGfxColour(24, 52, 99)), ink = RgbToPaletteIndex(c.second);
        int inked = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 226; x < 266; ++x)
                if (dc.Row(y)[x] != fill) {
                    ++inked;
                    EXPECT_EQ(dc.Row(y)[x], ink) << (c.first ? "YES" : "NO") << " at " << x << "," << y;
                }
        EXPECT_GT(inked, 0) << (c.first ? "YES" : "NO");
    }

    const struct {
        uint32_t members;
        const char* shown;
    } members[] = {{0, "-"}, {1, "-"}, {2, "2"}, {12345, "12,345"}};
    for (const auto& m : members) {
        club->members = m.members;
        EXPECT_STREQ(FormatClubData(*club).members, m.shown) << m.members;
    }
    const std::string capacity = FormatClubData(*club).capacity;
    EXPECT_EQ(capacity.substr(capacity.size() - 6), " seats");
    // The pop-up closes with OK.
    CClubDataDlg data;
    int okInk = -1;
    pilot.Do([&] { okInk = CaptionInk(data.ok); });
    pilot.Click(148 + 255 + 30, 174 + 98 + 12);
    EXPECT_EQ(data.Open(wnd.get(), club), 1);
    EXPECT_GT(okInk, 0) << "the club data's OK shows its caption";
    CCareerDlg career;
    okInk = -1;
    pilot.Do([&] { okInk = CaptionInk(career.ok); });
    pilot.Click(83 + 371 + 30, 139 + 169 + 12);
    EXPECT_EQ(career.Open(wnd.get(), manager), 1);
    EXPECT_GT(okInk, 0) << "the career's OK shows its caption";
}

}  // namespace
