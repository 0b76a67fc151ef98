// The preseason friendlies screen: the four slots booked, skipped and
// deleted, the clubs that cannot be picked, who hosts, and what the
// preseason competition makes of the bookings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../common/demo_game.h"
#include "../common/dialog_script.h"
#include "competitions/competition.h"
#include "competitions/preseason.h"
#include "game/seams.h"
#include "match/match_record.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/preseason.h"
#include "screens/transfers/preseason_widgets.h"
#include "screens/transfers/register.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/countries.h"

namespace {

// Fixture for a demo game with two human managers. A test may change `page` first; OpenPage then
// builds the screen from it, and the test calls the screen's handlers directly or clicks its
// controls. The crest helpers look the grid up afresh on each call, so they stay right after a
// booking has rebuilt its buttons.
class Preseason : public DemoGameTest {
protected:
    // The base class comes first, since the countries, the managers and the teams below belong to
    // the game it sets up.
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);
        if (g_countries.GetCount() == 0) g_countries.Load();
        RegisterTransfersScreens();
        LoadPalette("MANAGER");
        // A second human manager, whose club nobody may book either.
        CCompetition* top = g_competitions[0];
        ASSERT_NE(top, nullptr);
        // Zero means "not found yet" and ends the loop once it is replaced: the first club of the
        // top division's group 0 that isn't the first manager's own.
        for (int i = 0; i < top->GetNumTeamsInGroup(0) && !secondHuman; ++i)
            if (uint32_t(top->GetTeamInGroup(0, i)) != kHumanClub) secondHuman = uint32_t(top->GetTeamInGroup(0, i));
        CManager* second = g_managers.Add(secondHuman);
        ASSERT_NE(second, nullptr);
        g_world.GetTeam(secondHuman)->humanManager = 1;
        // Five days apart: 12, 17, 22 and 27 July 1997. Tests that compare dates rely on the four
        // being different.
        for (int j = 0; j < 4; ++j) page.friendlyDates[j] = CDate(12 + 5 * j, 7, 1997);
    }
    // The screen goes before the game it shows. InstallSeams puts the game's own screen runner
    // back even when a test left early through a failed assertion.
    void TearDown() override {
        screen.reset();
        InstallSeams();
        DemoGameTest::TearDown();
    }
    // Returns false when no screen could be made for `page`, and then leaves any earlier screen in
    // place. On success the new screen replaces the old one.
    bool OpenPage() {
        std::unique_ptr<CGameScreen> s = MakeScreen(kPagePreseason, 0, &page);
        if (!s) return false;
        screen.reset(static_cast<CPreseasonScreen*>(s.release()));
        return true;
    }
    // Crests carry consecutive ids from kIdFirstCrest, so the null for the first unused id is what
    // ends the loops over the grid.
    CControlWnd* Crest(int i) const { return screen->frame.FindChildById(kIdFirstCrest + i); }
    // A crest's dataWord holds its club's id. The result is null when the club isn't in the grid
    // shown.
    CControlWnd* CrestOf(uint32_t club) const {
        for (int i = 0; CControlWnd* c = Crest(i); ++i)
            if (uint32_t(c->dataWord) == club) return c;
        return nullptr;
    }
    // The first enabled crest of the grid, other than the given club.
    CControlWnd* FreeCrest(uint32_t not_ = 0) const {
        for (int i = 0; CControlWnd* c = Crest(i); ++i)
            if (c->IsEnabled() && uint32_t(c->dataWord) != not_) return c;
        return nullptr;
    }
    uint32_t secondHuman = 0;   // a second human club of the top division
    // Declared before `screen`, so it is destroyed after it.
    CPreseasonPage page;
    std::unique_ptr<CPreseasonScreen> screen;
};

}  // namespace

TEST_F(Preseason, ItOpensOnTheTopDivisionWithTheFirstSlotToDecide) {
    ASSERT_TRUE(OpenPage());
    EXPECT_EQ(screen->screenId, 937);
    EXPECT_EQ(std::string(screen->caption.Caption()), std::string("Preseason for ") + g_world.GetTeamName(kHumanClub));
    EXPECT_STREQ(screen->modeLabel.Caption(), "Manager");
    EXPECT_EQ(screen->gridSelector, kHomeCountry);
    for (int d = 0; d < 4; ++d) {
        ASSERT_TRUE(screen->divisionButtons[d].IsAlive());
        // The division number sits in the upper 16 bits: division 2 gives 131072, which is
        // 0x20000.
        EXPECT_EQ(screen->divisionButtons[d].dataWord, d * 65536);
        EXPECT_EQ(screen->divisionButtons[d].IsChecked(), d == 0);
    }
    // Slot numbers count from 1 while the index counts from 0. Only the slot now to be decided is
    // current and enabled.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(screen->slots[k].slotNumber, k + 1);
        EXPECT_EQ(screen->slots[k].current, k == 0 ? 1 : 0);
        EXPECT_EQ(screen->slots[k].IsEnabled(), k == 0);
        EXPECT_EQ(screen->sheets[k].date, page.friendlyDates[k]);
    }
    EXPECT_FALSE(screen->deleteButton.IsEnabled());
    EXPECT_FALSE(screen->continueButton.IsEnabled());
    EXPECT_TRUE(screen->skipButton.IsEnabled());
    // Neither human club can be picked; the rest of the division can.
    ASSERT_NE(CrestOf(kHumanClub), nullptr);
    EXPECT_FALSE(CrestOf(kHumanClub)->IsEnabled());
    ASSERT_NE(CrestOf(secondHuman), nullptr) << "in the same division";
    EXPECT_FALSE(CrestOf(secondHuman)->IsEnabled());
    EXPECT_NE(FreeCrest(), nullptr);
}

TEST_F(Preseason, AManagerItCannotOpenForIsSkipped) {
    // SetUp leaves two human managers, with indexes 0 and 1, so 2 is one past the last.
    page.managerIndex = 2;
    EXPECT_FALSE(OpenPage()) << "no such manager";
    page.managerIndex = 0;
    // The count promises two earlier bookings, but `opponents` and `dates` are never filled in
    // here.
    page.count = 2;   // lists that do not hold two entries
    EXPECT_FALSE(OpenPage());
}

TEST_F(Preseason, BookSkipAndDeleteStepThroughTheFourSlots) {
    ASSERT_TRUE(OpenPage());
    CControlWnd* rival = FreeCrest();
    ASSERT_NE(rival, nullptr);
    // The id is kept rather than the crest, because the booking below rebuilds the grid; from then
    // on the club is found through CrestOf.
    const uint16_t rivalId = uint16_t(rival->dataWord);
    screen->OnOpponentButton(rival);
    EXPECT_EQ(screen->currentSlot, 1);
    EXPECT_EQ(screen->slots[0].opponentId, rivalId);
    // Only slot 0 has a rival. Slot 1 is undecided, 4 and -1 are outside the four slots, and for
    // these the answer is 0.
    for (auto [j, expected] : {std::pair{0, rivalId}, std::pair{1, uint16_t(0)}, std::pair{4, uint16_t(0)},
                               std::pair{-1, uint16_t(0)}})
        EXPECT_EQ(screen->GetRivalOpponent(j), expected) << j;
    EXPECT_TRUE(screen->slots[0].IsBooked());
    EXPECT_EQ(screen->slots[0].current, 0);
    EXPECT_EQ(screen->slots[1].current, 1);
    EXPECT_TRUE(screen->slots[1].IsEnabled());
    EXPECT_TRUE(screen->deleteButton.IsEnabled());
    EXPECT_FALSE(CrestOf(rivalId)->IsEnabled()) << "booked once is enough";
    // currentSlot counts the decisions made, whether booked or skipped: one booking and three
    // skips take it to 4, where there is no slot left to decide.
    for (int k = 1; k < 4; ++k) screen->OnSkip(nullptr);
    EXPECT_EQ(screen->currentSlot, 4);
    EXPECT_FALSE(screen->slots[3].IsEnabled()) << "a skipped date";
    EXPECT_FALSE(screen->skipButton.IsEnabled());
    EXPECT_TRUE(screen->continueButton.IsEnabled());
    // With all four decided, neither a skip nor a booking may move the position past 4.
    screen->OnSkip(nullptr);
    screen->OnOpponentButton(FreeCrest());
    EXPECT_EQ(screen->currentSlot, 4) << "nothing after four decisions";
    // DELETE reopens the fourth date and closes the way out.
    screen->OnDelete(nullptr);
    EXPECT_EQ(screen->currentSlot, 3);
    EXPECT_EQ(screen->slots[3].current, 1);
    EXPECT_TRUE(screen->slots[3].IsEnabled());
    EXPECT_FALSE(screen->continueButton.IsEnabled());
    EXPECT_TRUE(screen->skipButton.IsEnabled());
    // Slots 2, 1 and 0 are reopened in turn. The last of them held the booking, so its opponent
    // goes back to 0 and the rival can be picked again.
    for (int k = 0; k < 3; ++k) screen->OnDelete(nullptr);
    EXPECT_EQ(screen->currentSlot, 0);
    EXPECT_EQ(screen->slots[0].opponentId, 0);
    EXPECT_FALSE(screen->slots[1].IsEnabled());
    EXPECT_FALSE(screen->deleteButton.IsEnabled());
    EXPECT_TRUE(CrestOf(rivalId)->IsEnabled()) << "free again";
    // With nothing decided, DELETE must not take the position below 0.
    screen->OnDelete(nullptr);
    EXPECT_EQ(screen->currentSlot, 0);
}

// The host follows from the squads' average levels. With an own level of 50, a rival at 49 comes
// to visit, while one at 50 or 51 is visited.
TEST_F(Preseason, TheStrongerSquadHostsAndAnEqualOneIsVisited) {
    ASSERT_TRUE(OpenPage());
    const uint32_t own = club->GetAverageLevel();
    // Club ids: each booking rebuilds the grid's buttons.
    uint32_t weaker = 0, stronger = 0;
    for (int i = 0; CControlWnd* c = Crest(i); ++i) {
        // Greyed crests, such as those of the human clubs, can't be booked and so are no use as
        // rivals.
        if (!c->IsEnabled()) continue;
        const uint32_t id = uint32_t(c->dataWord), level = g_world.GetTeam(id)->GetAverageLevel();
        if (level < own && !weaker) weaker = id;
        if (level >= own && !stronger) stronger = id;
    }
    // Either kind of rival may be absent from the division. Each is tested only if found, but at
    // least one must be there or the test would check nothing.
    ASSERT_TRUE(weaker || stronger);
    if (weaker) {
        screen->OnOpponentButton(CrestOf(weaker));
        EXPECT_EQ(screen->slots[0].venueId, kHumanClub) << "a home friendly";
    }
    if (stronger) {
        // Read before the booking moves it on: 1 if the weaker club was booked above, otherwise 0.
        const int k = screen->currentSlot;
        screen->OnOpponentButton(CrestOf(stronger));
        EXPECT_EQ(screen->slots[k].venueId, uint16_t(stronger)) << "a visit";
    }
}

// A booked slot's third line names the ground of the club that hosts.
TEST_F(Preseason, TheVenueLineNamesTheHostsGround) {
    // Draws the slot twice: once as it is, and once without a venue but with the stadium's name
    // written in by hand. Equal pixels show that the third line holds that name in that font,
    // colour and place.
    ASSERT_TRUE(OpenPage());
    screen->OnOpponentButton(FreeCrest());
    CFriendlySlotWnd& slot = screen->slots[0];
    ASSERT_TRUE(slot.IsBooked());
    CTeamHandle* host = g_world.GetTeamHandle(slot.venueId);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetStadiumName(), nullptr);
    const std::string ground = host->GetStadiumName();
    ASSERT_FALSE(ground.empty());
    // If the ground bore the club's own name, a slot that printed the club instead would pass
    // unnoticed.
    ASSERT_NE(ground, host->GetName());
    // Draws the slot on a canvas of its own size, with the area, style flags and text colour taken
    // from the slot, so both pictures start from the same state.
    auto paint = [&slot](CDrawContext& dc) {
        ASSERT_TRUE(dc.Create(slot.Width(), slot.Height(), kFormat8));
        dc.area = slot.GetLocalRect();
        dc.flags = slot.style;
        dc.textColour = slot.textColour;
        slot.Draw(dc);
    };
    CDrawContext shown, expected;
    paint(shown);
    // The same slot without a venue, and the stadium's name written in.
    const uint16_t venue = slot.venueId;
    // Without a venue the slot leaves the third line out but draws the rest the same. The real
    // value is put back straight after the drawing.
    slot.venueId = 0;
    paint(expected);
    slot.venueId = venue;
    expected.SelectFont("Deridu10");
    expected.SetTextColour(CGfxColour(30, 52, 98));
    // The flags still hold the slot's style from `paint`; its alignment bits would shift the
    // hand-written line.
    expected.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    expected.DrawText(ground.c_str(), CGfxRect(2, 33, 225, 47), 256);
    // The canvas has one byte per pixel, so `width` bytes make up the visible part of a row. Going
    // row by row also tells which line differs.
    for (int y = 0; y < shown.height; ++y)
        EXPECT_EQ(std::memcmp(shown.Row(y), expected.Row(y), size_t(shown.width)), 0) << "row " << y;
}

// A calendar sheet's day number is drawn in palette entry 170, whatever
// colour the palette gives it; month and year stay black.
TEST_F(Preseason, TheSheetsDayNumberIsInPaletteEntry170) {
    // The palette is shared by the whole program, so a copy is kept and put back once the drawing
    // has been counted.
    CPaletteEntry saved[256];
    std::memcpy(saved, g_palette.entries, sizeof saved);
    CPaletteEntry changed[256];
    std::memcpy(changed, saved, sizeof changed);
    changed[170] = {20, 210, 60, changed[170].flags};  // a green no other entry has
    SetPaletteColours(changed);
    // The lookup must lead to 170 and not to another entry with a similar colour, or the count
    // below would prove nothing.
    ASSERT_EQ(RgbToPaletteIndex(CGfxColour(20, 210, 60)), 170);
    CCalendarSheetWnd sheet;
    ASSERT_TRUE(sheet.Create(g_displayWnd, CGfxRect(0, 0, 40, 47), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                             CGfxColour::Inherit()));
    sheet.date = CDate(17, 7, 1997);
    CDrawContext dc;
    ASSERT_TRUE(dc.Create(40, 47, kFormat8));
    dc.area = CGfxRect(0, 0, 40, 47);
    // A plain white ground, so that a pixel with index 170 can only come from the sheet's own
    // drawing.
    dc.FillRectColour(dc.area, CGfxColour(255, 255, 255), 256);
    sheet.Draw(dc);
    int numberInk = 0, below = 0;
    // Rows 0 to 21 hold the day number, rows 22 to 46 the month and year. Ink in entry 170 is
    // counted separately for the two parts.
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 40; ++x)
            if (dc.Row(y)[x] == 170) ++(y < 22 ? numberInk : below);
    SetPaletteColours(saved);
    EXPECT_GT(numberInk, 0) << "the day number in entry 170";
    EXPECT_EQ(below, 0) << "month and year in black";
}

TEST_F(Preseason, AClubBookedEarlierIsGreyedOnlyOnItsDate) {
    ASSERT_TRUE(OpenPage());
    const uint16_t taken = uint16_t(FreeCrest()->dataWord);
    // The first screen served only to find a club that can be picked. It is closed before the page
    // changes, and a new one is opened for the second manager.
    screen.reset();
    // The manager before this one booked it for the second date.
    const uint16_t opponents[1] = {taken};
    // Entry i of `dates` belongs to entry i of `opponents`, and `count` gives the length of both.
    // The date is 17 July, the page's second.
    const CDate dates[1] = {page.friendlyDates[1]};
    page.managerIndex = 1;
    page.count = 1;
    page.opponents = opponents;
    page.dates = dates;
    ASSERT_TRUE(OpenPage());
    EXPECT_STREQ(screen->caption.Caption(), (std::string("Preseason for ") + g_world.GetTeamName(secondHuman)).c_str());
    EXPECT_TRUE(CrestOf(taken)->IsEnabled()) << "first date";
    // Each skip moves the grid on to the next date: the club is free on the 12th, taken on the
    // 17th and free again on the 22nd.
    screen->OnSkip(nullptr);
    EXPECT_FALSE(CrestOf(taken)->IsEnabled()) << "second date";
    screen->OnSkip(nullptr);
    EXPECT_TRUE(CrestOf(taken)->IsEnabled()) << "third date";
}

TEST_F(Preseason, AnotherCountryHidesTheDivisionButtons) {
    ASSERT_TRUE(OpenPage());
    // Leaves the top division first, so that the 0 expected at the end shows a real return to it.
    screen->OnLeagueButton(&screen->divisionButtons[2]);
    EXPECT_EQ(screen->competitionIndex, 2);
    CFlagButtonWnd* flag = nullptr;
    for (auto& f : screen->flagButtons)
        if (f.IsAlive() && f.dataWord != kHomeCountry) flag = &f;
    ASSERT_NE(flag, nullptr);
    screen->OnFlag(flag);
    for (auto& b : screen->divisionButtons) EXPECT_FALSE(b.IsAlive());
    // The flags are searched again after the change of country. If the home flag were missing,
    // `flag` would still point at the foreign one, which the assertion after the loop catches.
    for (auto& f : screen->flagButtons)
        if (f.IsAlive() && f.dataWord == kHomeCountry) flag = &f;
    ASSERT_EQ(flag->dataWord, kHomeCountry);
    screen->OnFlag(flag);
    EXPECT_EQ(screen->competitionIndex, 0) << "the top division first";
    EXPECT_TRUE(screen->divisionButtons[0].IsChecked());
}

TEST_F(Preseason, TheBookingsBecomeTheCompetitionsFriendlies) {
    auto* pre = dynamic_cast<CPreseason*>(g_competitions[kCompPreseason]);
    ASSERT_NE(pre, nullptr);
    // The game's runner in short: the factory's page, run modally.
    std::vector<uint16_t> booked;
    // Stands in for the game's page runner, which the competition calls whenever it needs a page.
    // Each call opens the page on the data it was given, plays one manager's clicks and returns
    // the dialog's result.
    SetScreenRunner([&](int id, void* data, int32_t&) -> int {
        if (id != kPagePreseason) return 0;
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s || !s->Open(g_displayWnd, data, 0)) return kNoScreen;
        s->Show();
        auto* p = static_cast<CPreseasonScreen*>(s.get());
        DialogScript script;
        std::vector<DialogScript::Step> steps;
        steps.push_back([&] {
            CControlWnd* c = nullptr;
            // There is no break, so this settles on the last enabled crest of the grid.
            for (int i = 0; CControlWnd* x = p->frame.FindChildById(kIdFirstCrest + i); ++i)
                if (x->IsEnabled()) c = x;
            booked.push_back(uint16_t(c->dataWord));
            ClickControl(display, c);
        });
        for (int k = 0; k < 3; ++k) {
            // Empty steps keep the clicks apart. The whole script has 22 steps: the booking, three
            // rounds of three empty steps and a skip, three empty steps and CONTINUE, then five
            // empty ones.
            steps.insert(steps.end(), 3, [] {});
            steps.push_back([&] { ClickControl(display, &p->skipButton); });
        }
        steps.insert(steps.end(), 3, [] {});
        steps.push_back([&] { ClickControl(display, &p->continueButton); });
        steps.insert(steps.end(), 5, [] {});
        return script.Run(*p, steps, wnd.get());
    });
    // The competition asks for the friendlies on the day before its first date, so that day is
    // worked out and handed to ProcessDay.
    CDate before = pre->dates[0];
    before.day = int8_t(before.day - 1);
    pre->ProcessDay(before);
    // The runner refers to local variables of this test, so it must not stay installed after it.
    InstallSeams();
    // One booking per human manager shows that the page ran exactly once for each.
    ASSERT_EQ(booked.size(), 2u);
    ASSERT_EQ(pre->managerCount, 2);
    for (int i = 0; i < 2; ++i) {
        const uint32_t own = i == 0 ? kHumanClub : secondHuman;
        ASSERT_TRUE(pre->IsArranged(i, 0)) << i;
        const CMatch* m = pre->Friendly(i, 0);
        // Which side is at home depends on the squads' levels, so both ways round are accepted;
        // the venue must then be the home side's.
        EXPECT_TRUE((m->homeTeamId == own && m->awayTeamId == booked[size_t(i)]) ||
                    (m->awayTeamId == own && m->homeTeamId == booked[size_t(i)]));
        EXPECT_EQ(m->venueTeamId, m->homeTeamId);
        for (int j = 1; j < 4; ++j) EXPECT_FALSE(pre->IsArranged(i, j)) << "skipped";
    }
}

TEST_F(Preseason, GoldenScreenWithABooking) {
    ASSERT_TRUE(OpenPage());
    screen->OnOpponentButton(FreeCrest());
    // With slot 0 booked and slot 1 skipped, the picture shows a booked, a skipped, a current and
    // a waiting slot together.
    screen->OnSkip(nullptr);
    CSurface picture;
    DialogScript script;
    // Thirty empty steps run before the canvas is copied, so the picture is taken from a screen
    // that has been running for a while.
    std::vector<DialogScript::Step> steps(30, [] {});
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    script.Run(*screen, steps, wnd.get());
    CompareWithGolden(picture, "preseason", "screens/transfers");
}
