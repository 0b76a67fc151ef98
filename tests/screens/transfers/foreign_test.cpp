// The foreign market: the first view, the flags of countries with clubs,
// the home country's leagues and the other countries' clubs in pages,
// the squad rows and the refusals before a bid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/demo_game.h"
#include "../common/dialog_script.h"
#include "competitions/competition.h"
#include "game/seams.h"
#include "screens/common/playerdialogs.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/market.h"
#include "screens/transfers/register.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/countries.h"
#include "world/player.h"

namespace {

// Each test gets a freshly built screen over the demo game. The handlers are mostly called
// directly, and the tests then read the controls they changed.
class ForeignMarket : public DemoGameTest {
protected:
    // The order matters: countries, screen registration and palette must be in place before the
    // screen is made. A failed assertion here keeps the test body from running.
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);
        if (g_countries.GetCount() == 0) g_countries.Load();  // names and flags, as the game has them
        RegisterTransfersScreens();
        LoadPalette("MANAGER");  // before the screen blends its bar
        std::unique_ptr<CGameScreen> s = MakeScreen(kScreenForeignMarket);
        ASSERT_NE(s, nullptr);
        // The factory returns the base type, so ownership is released and taken over again under
        // the concrete type the tests need.
        screen.reset(static_cast<CForeignMarketScreen*>(s.release()));
    }
    void TearDown() override {
        // The screen goes first, while the game of the base fixture still exists. Left to the
        // member's destructor, it would outlive that fixture's TearDown.
        screen.reset();
        InstallSeams();
        DemoGameTest::TearDown();
    }
    // The league buttons are counted in the layer with index 2. With fewer layers there are none,
    // and the entry must not be read.
    int LeagueButtons() const { return screen->layers.count > 2 ? screen->layers.data[2].count : 0; }
    // Looks the crest up by id at every call, because a change of the grid replaces the crests.
    // Past the last one the result is null, which Crests() uses as its end.
    CControlWnd* Crest(int i) const { return screen->frame.FindChildById(kIdFirstCrest + i); }
    int Crests() const {
        int n = 0;
        while (Crest(n)) ++n;
        return n;
    }
    // A flag button has the same index as its country in the region's table, which ends at a zero
    // entry. The button is returned even when its window is not alive; null means the country is
    // not in the region.
    CFlagButtonWnd* FlagOf(int country, int region = 1) {
        for (int i = 0; i < 47 && g_foreignRegionCountries[region][i]; ++i)
            if (g_foreignRegionCountries[region][i] == country) return &screen->flagButtons[i];
        return nullptr;
    }
    std::unique_ptr<CForeignMarketScreen> screen;
    DialogScript script;
};

}  // namespace

TEST_F(ForeignMarket, TheFirstViewShowsTheHomeCountrysTopLeague) {
    EXPECT_EQ(screen->region, 1);
    EXPECT_TRUE(screen->europeTab.IsChecked());
    EXPECT_FALSE(screen->americaTab.IsChecked());
    EXPECT_STREQ(screen->frame.Caption(), g_countries.GetName(kHomeCountry));
    ASSERT_EQ(LeagueButtons(), 4);
    for (int b = 0; b < 4; ++b) {
        CControlWnd* button = screen->FindChildById(300 + b);
        ASSERT_NE(button, nullptr);
        // The negative deflation enlarges the rectangle by 3 pixels on each side, so the first
        // button's window starts at (360, 343).
        EXPECT_EQ(button->windowRect, CGfxRect::FromSize(363, 346 + 30 * b, 116, 25).Deflate(-3)) << "the face and its frame";
        // The division's index sits above the low 16 bits: the third button carries 2 * 65536 =
        // 131072.
        EXPECT_EQ(button->dataWord, b * 65536);
        EXPECT_EQ(static_cast<CTextButtonWnd*>(button)->IsChecked(), b == 0);
    }
    CCompetition* top = g_competitions[0];
    ASSERT_EQ(Crests(), top->GetNumTeamsInGroup(0));
    for (int i = 0; i < Crests(); ++i) {
        EXPECT_EQ(uint32_t(Crest(i)->dataWord), uint32_t(top->GetTeamInGroup(0, i)));
        // A crest carries its club's id, and the manager's own club is the one that cannot be
        // chosen here.
        EXPECT_EQ(Crest(i)->IsEnabled(), uint32_t(Crest(i)->dataWord) != club->teamId);
    }
    // Zero stands for no club chosen, so none of the squad rows may react yet.
    EXPECT_EQ(screen->squadPanel.dataWord, 0);
    for (const CForeignSquadRowWnd& row : screen->squadRows) EXPECT_FALSE(row.IsEnabled());
    // Only the countries with clubs get a flag.
    for (int i = 0; i < 47 && g_foreignRegionCountries[1][i]; ++i) {
        const int c = g_foreignRegionCountries[1][i];
        // Countries without clubs keep their place in the button array but get no window. Closing
        // the gaps would break the index shared with the country table.
        EXPECT_EQ(screen->flagButtons[i].IsAlive(), g_world.CountTeamsOfCountry(uint32_t(c)) > 0) << c;
    }
    ASSERT_NE(FlagOf(kHomeCountry), nullptr);
    EXPECT_TRUE(FlagOf(kHomeCountry)->IsAlive());
}

TEST_F(ForeignMarket, CountriesAndLeagues) {
    // A league button shows its division's clubs.
    screen->OnLeagueButton(screen->FindChildById(301));
    EXPECT_EQ(screen->competitionIndex, 1);
    EXPECT_EQ(Crests(), g_competitions[1]->GetNumTeamsInGroup(0));
    // Another country: no league buttons, all its clubs, 24 a page.
    int other = -1;
    // Takes the first foreign country that needs a second page. Exactly 24 clubs would fill one
    // page and leave nothing to turn to.
    for (int i = 0; i < 47 && g_foreignRegionCountries[1][i] && other < 0; ++i) {
        const int c = g_foreignRegionCountries[1][i];
        if (c != kHomeCountry && g_world.CountTeamsOfCountry(uint32_t(c)) > 24) other = c;
    }
    ASSERT_GE(other, 0) << "a country of the demo world with more than 24 clubs";
    const int clubs = int(g_world.CountTeamsOfCountry(uint32_t(other)));
    screen->OnFlag(FlagOf(other));
    EXPECT_EQ(LeagueButtons(), 0);
    EXPECT_STREQ(screen->frame.Caption(), g_countries.GetName(other));
    EXPECT_EQ(Crests(), 24);
    EXPECT_EQ(Crest(0)->windowRect.top, 30);
    EXPECT_EQ(Crest(12)->windowRect.top, 67) << "two rows of twelve";
    EXPECT_TRUE(screen->grid.forward.IsEnabled());
    EXPECT_FALSE(screen->grid.back.IsEnabled());
    screen->OnGridPage(&screen->grid.forward);
    // The second page holds what is left, at most 24: a country with 30 clubs would show 6.
    EXPECT_EQ(Crests(), std::min(24, clubs - 24));
    // Its first crest is the club with index 24, so no club is skipped or shown twice at the page
    // break.
    EXPECT_EQ(uint32_t(Crest(0)->dataWord), g_world.GetTeamOfCountry(uint32_t(other), 24));
    EXPECT_TRUE(screen->grid.back.IsEnabled());
    // Back home: the four league buttons once, the top league again.
    screen->OnLeagueButton(nullptr);
    screen->OnFlag(FlagOf(kHomeCountry));
    EXPECT_EQ(LeagueButtons(), 4);
    EXPECT_EQ(screen->competitionIndex, 0);
    EXPECT_EQ(Crests(), g_competitions[0]->GetNumTeamsInGroup(0));
    // With a single page the arrow has no window at all, while on the first of several pages it
    // exists but is disabled.
    EXPECT_FALSE(screen->grid.back.IsAlive()) << "one page";
}

TEST_F(ForeignMarket, SouthAmericaKeepsTheGridUntilAFlagIsClicked) {
    const int before = Crests();
    // Changing the region replaces the flags only. The crests stay until a flag is chosen, so the
    // grid can show clubs of a country outside the visible region.
    screen->OnSouthAmerica(&screen->americaTab);
    EXPECT_EQ(screen->region, 0);
    int flags = 0;
    for (int i = 0; i < 10; ++i) {
        const int c = g_foreignRegionCountries[0][i];
        EXPECT_EQ(screen->flagButtons[i].IsAlive(), g_world.CountTeamsOfCountry(uint32_t(c)) > 0) << c;
        flags += screen->flagButtons[i].IsAlive();
    }
    EXPECT_GT(flags, 0);
    // Region 0 uses the first ten buttons; the remaining ones must have lost the windows they had
    // for region 1.
    for (int i = 10; i < 48; ++i) EXPECT_FALSE(screen->flagButtons[i].IsAlive());
    EXPECT_EQ(Crests(), before);
    // The country line follows the pointer: entering a flag writes its caption there and leaving
    // empties it.
    screen->OnFlagEnter(&screen->flagButtons[0]);
    EXPECT_STREQ(screen->countryLine.Caption(), screen->flagButtons[0].Caption());
    screen->OnFlagLeave(&screen->flagButtons[0]);
    EXPECT_STREQ(screen->countryLine.Caption(), "");
    screen->OnEurope(&screen->europeTab);
    EXPECT_TRUE(FlagOf(kHomeCountry)->IsAlive());
}

TEST_F(ForeignMarket, AClubsSquadFourteenAtATime) {
    // The manager's own crest is disabled and can occur only once in the grid, so if the first is
    // not usable the second is.
    CControlWnd* crest = Crest(0)->IsEnabled() ? Crest(0) : Crest(1);
    CTeam* t = g_world.GetTeam(uint32_t(crest->dataWord));
    ASSERT_NE(t, nullptr);
    screen->OnTeamButton(crest);
    EXPECT_EQ(uint32_t(screen->squadPanel.dataWord), t->teamId);
    EXPECT_STREQ(screen->squadPanel.Caption(), t->name);
    const int shown = std::min<int>(14, int(t->squadCount));
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(screen->squadRows[k].IsEnabled(), k < shown) << k;
        // Rows beyond the squad must give a null player, not keep an earlier one.
        EXPECT_EQ(screen->squadRows[k].Player(), k < shown ? t->GetPlayer(uint32_t(k)) : nullptr);
    }
    EXPECT_EQ(screen->scrollBar.IsEnabled(), t->squadCount > 14);
    if (t->squadCount > 14) {
        // A position past the end is limited to the last full view. For 20 players that is 6, and
        // row 13 then shows player 6 + 13 = 19, the last one.
        screen->scrollBar.SetPosition(100);
        EXPECT_EQ(screen->scrollBar.GetPosition(), int(t->squadCount) - 14);
        // The rows are refilled from the bar's position; the test calls this itself after setting
        // the position in code.
        screen->FillSquadRows();
        EXPECT_EQ(screen->squadRows[13].Player(), t->GetPlayer(t->squadCount - 1));
    }
}

TEST_F(ForeignMarket, ABidAbroadWaitsForTheWindow) {
    CControlWnd* crest = Crest(0)->IsEnabled() ? Crest(0) : Crest(1);
    screen->OnTeamButton(crest);
    CPlayer* p = screen->squadRows[0].Player();
    ASSERT_NE(p, nullptr);
    g_currentDate = CDate(21, 3, 1997);
    bool opened = false;
    // The first step clicks the player, and the second runs while a bid dialog, if there is one,
    // is the modal window. The cast gives null for anything else, so a refusal leaves the flag
    // false.
    auto steps = std::vector<DialogScript::Step>{[&] { screen->OnSquadPlayer(&screen->squadRows[0]); },
                                                 [&] {
                                                     if (auto* d = dynamic_cast<CForeignOfferDlg*>(g_modalWnd)) {
                                                         opened = true;
                                                         d->OnCancel(nullptr);
                                                     }
                                                 }};
    script.Run(*screen, steps, wnd.get());
    EXPECT_FALSE(opened);
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"The transfer market is closed.\nYou cannot sign anyone until next season."});
    g_currentDate = CDate(1, 7, 1997);
    // The refusal of the first run must go, or the check for an empty list would still find it.
    script.messages.clear();
    script.Run(*screen, steps, wnd.get());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ForeignMarket, GoldenFirstViewWithASquad) {
    screen->OnTeamButton(Crest(0)->IsEnabled() ? Crest(0) : Crest(1));
    CSurface picture;
    // Forty empty steps let the screen run on before the step that copies its picture. The copy is
    // taken while the screen is still being shown.
    std::vector<DialogScript::Step> steps(40, [] {});
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    script.Run(*screen, steps, wnd.get());
    CompareWithGolden(picture, "foreign_market", "screens/transfers");
}

// A flag clicked before the pointer's way off a crest is routed (a quick
// move and click) rebuilds the grid under the pointer: the crest goes
// without a leave, and the line must not keep its club's name.
TEST_F(ForeignMarket, TheTeamLineForgetsAClubWhoseCrestTheGridDropped) {
    int other = -1;  // a country of more than a page of clubs
    for (int i = 0; i < 47 && g_foreignRegionCountries[1][i] && other < 0; ++i) {
        const int c = g_foreignRegionCountries[1][i];
        if (c != kHomeCountry && g_world.CountTeamsOfCountry(uint32_t(c)) > 24) other = c;
    }
    ASSERT_GE(other, 0);
    // The first crest that reacts (the manager's own is disabled).
    auto crest = [this]() -> CControlWnd& { return Crest(0)->IsEnabled() ? *Crest(0) : *Crest(1); };
    // The caption is copied into a string of its own, because this crest is gone once the grid
    // changes.
    const std::string name = crest().Caption();
    // Moves the pointer to the middle of a control. The rectangle goes to screen coordinates and
    // from there into those of the display window, where the pointer is placed.
    auto pointAt = [this](CControlWnd& c) {
        CGfxRect r = c.ClientToScreenRect(c.GetLocalRect());
        if (CControlWnd* top = GetDisplayWnd()) r = top->ScreenToClientRect(r);
        display->MovePointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    std::string overCrest, afterFlag, afterPage, afterLeague;
    std::vector<DialogScript::Step> steps;
    auto wait = [&](int n) { steps.resize(steps.size() + size_t(n), [] {}); };
    // The grid changes, then the pointer is routed off to the map at once.
    steps.push_back([&] { pointAt(crest()); });
    wait(10);
    steps.push_back([&] { overCrest = screen->teamNameLine.Caption(); });
    // Both calls share one step, so no cycle runs between them and the old crest cannot be told
    // that the pointer left.
    steps.push_back([&] {
        screen->OnFlag(FlagOf(other));
        pointAt(screen->mapPanel);
    });
    wait(10);
    steps.push_back([&] { afterFlag = screen->teamNameLine.Caption(); });
    steps.push_back([&] { pointAt(crest()); });
    wait(10);
    steps.push_back([&] {
        screen->OnGridPage(&screen->grid.forward);
        pointAt(screen->mapPanel);
    });
    wait(10);
    steps.push_back([&] { afterPage = screen->teamNameLine.Caption(); });
    // League buttons exist only for the home country, so it must be shown again before button 301
    // can be looked up.
    steps.push_back([&] { screen->OnFlag(FlagOf(kHomeCountry)); });
    steps.push_back([&] { pointAt(crest()); });
    wait(10);
    steps.push_back([&] {
        screen->OnLeagueButton(screen->FindChildById(301));
        pointAt(screen->mapPanel);
    });
    wait(10);
    steps.push_back([&] { afterLeague = screen->teamNameLine.Caption(); });
    script.Run(*screen, steps, wnd.get());
    // Proves that the line did show the club while the pointer was on the crest; without it, a
    // line that stayed empty throughout would pass the checks below.
    EXPECT_EQ(overCrest, name);
    EXPECT_EQ(afterFlag, "");
    EXPECT_EQ(afterPage, "");
    EXPECT_EQ(afterLeague, "");
}
