// The application's start and end: the exit codes, the captions of the
// failure messages, and the outer loop of the main window driven from the
// start menu through a new game's first week back to the start menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../screens/common/autopilot.h"
#include "../toolkit/fixture.h"
#include "audio/jukebox.h"
#include "headless_app.h"
#include "core/exception.h"
#include "game/app.h"
#include "game/game_state.h"
#include "frame/format.h"
#include "frame/screen_seam.h"
#include "game/main_window.h"
#include "screens/common/screen_factory.h"
#include "screens/league/season_ceremonies.h"
#include "screens/menus/manager_menu.h"
#include "screens/menus/start_menu.h"
#include "screens/matchday/tv_rights.h"
#include "screens/menus/team_selection.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {

TEST(App, ExceptionCaptions) {
    const struct {
        int32_t code;
        const char* caption;
    } cases[] = {{-0x10000, "A problem has occurred"}, {-0xFFFF, "File not found"}, {-0xFFFE, "Out of Memory"},
                 {5, "A problem has occurred"}, {20030, "A problem has occurred"}};
    for (const auto& c : cases) EXPECT_STREQ(ExceptionCaption(c.code), c.caption) << c.code;
}

using AppTest = HeadlessAppTest<>;

TEST_F(AppTest, AWindowThatCannotOpenCannotStart) {
    struct Broken : CMainWnd {
        bool Init() override { return false; }
    };
    std::vector<std::string> shown;
    CGameApp app;
    app.showMessage = [&](const char* text, const char* caption) { shown.push_back(std::string(caption) + "|" + text); };
    app.makeWindow = [] { return static_cast<CMainWnd*>(new Broken()); };
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_EQ(app.ExitInstance(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("VARDOLIN 98|") + kAppCannotStart);
}

TEST_F(AppTest, AGameExceptionIsShownWithItsCaption) {
    std::vector<std::string> shown;
    CGameApp app;
    app.showMessage = [&](const char* text, const char* caption) { shown.push_back(std::string(caption) + "|" + text); };
    struct Throwing : CMainWnd {
        int Run() override { throw CGFXException("DBDAT\\missing.dat", CGFXException::kFileNotFound); }
    };
    app.makeWindow = [] { return static_cast<CMainWnd*>(new Throwing()); };
    app.InitInstance();
    EXPECT_EQ(app.ExitInstance(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "File not found|DBDAT\\missing.dat");
}

// Start menu, level, a club, two manager's turns, leave the championship,
// exit: the outer loop ends with exit code 0 and the start menu shown twice.
TEST_F(AppTest, OuterLoopFromStartMenuToAWeekAndBack) {
    CGameApp app;
    std::vector<std::string> shown;
    app.showMessage = [&](const char* text, const char*) { shown.push_back(text); };
    CAutopilot pilot;
    int hubs = 0;
    CDate firstHub, secondHub;
    // The pilot starts once the window is open: at the first start menu.
    pilot.gap = 4;
    bool started = false;
    app.makeWindow = [&] {
        return WindowThatStarts([&](CMainWnd* w) {
            started = true;
            pilot.Start(w, display, &g_testNow);
        });
    };
    // The season's first ceremonies come in the week: CONTINUE at once.
    pilot.leaveAtOnce = [](CControlWnd* w) { return IsSeasonCeremony(w); };
    pilot.Click(100, 277);                     // Zuroriv Ivized
    // ACCOUNTANT: the line-up is picked for the manager, so an injury
    // never holds up CONTINUE.
    pilot.Click(93 + 28 + 60, 32 + 209 + 60);
    pilot.Type("Robin");
    pilot.Click(148 + 16 + 12, 276 + 30 + 18);  // the first crest of the grid
    pilot.Click(564, 440);                     // CONTINUE
    // The preseason friendlies come first: four dates skipped, CONTINUE.
    for (int k = 0; k < 4; ++k) pilot.Click(559, 345);
    pilot.Click(559, 452);
    pilot.Do([&] {
        ++hubs;
        firstHub = g_currentDate;
        EXPECT_EQ(g_managers.Size(), 1u);
    });
    // The TV notice, the pre-match presentation and the reports close as they come.
    pilot.onModal = [] {
        if (auto* tv = dynamic_cast<CTvRightsDlg*>(g_modalWnd)) {
            tv->EndModal(1);
            return true;
        }
        if (auto* s = dynamic_cast<CGameScreen*>(g_modalWnd)) {
            if (s->screenId == kPagePreMatch) {
                s->EndModal(0);
                return true;
            }
            if (s->screenId == kScreenMatchReport) {
                s->EndModal(kScreenContinue);
                return true;
            }
        }
        return false;
    };
    pilot.Click(588, 268);  // CONTINUE: the week is played
    pilot.Click(481, 351);  // OK in the match options pop-up
    pilot.Do([&] {
        ++hubs;
        secondHub = g_currentDate;
    });
    pilot.decide = [](const std::string& text) {
        return text == "Do you want to leave the championship ?" ? int(kMsgYes) : int(kMsgOk);
    };
    pilot.Click(40, 268);   // EXIT, yes: the game ends
    pilot.Click(588, 448);  // the start menu's exit
    EXPECT_EQ(app.InitInstance(), 1);
    pilot.Destroy();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(started);
    EXPECT_FALSE(pilot.stuck);
    // The club's news of the week may come first.
    ASSERT_FALSE(pilot.messages.empty());
    EXPECT_EQ(pilot.messages.back(), "Do you want to leave the championship ?");
    EXPECT_EQ(hubs, 2);
    EXPECT_TRUE(firstHub.IsBefore(secondHub));
    EXPECT_EQ(g_managers.Size(), 0u);  // the game was freed
    EXPECT_TRUE(shown.empty());
    // The freed game leaves the language it started with, and its money.
    char money[64];
    EXPECT_STREQ(FormatMoney(money, 9821665.0 * 200), "\xA3" "9,821,665");
}

// At start-up no palette is set yet: the first screen loads its own, without
// a fade; and the start menu's music fade has begun before the menu is built.
struct FirstMenuSeen {
    int palette = -1;
    int musicVolume = -1;
    int made = 0;
} g_firstMenu;

std::unique_ptr<CGameScreen> MakeProbedStartMenu() {
    if (g_firstMenu.made++ == 0) {
        g_firstMenu.palette = g_mainWnd ? g_mainWnd->currentPalette : -1;
        if (g_jukebox) {
            CLockGuard g(&g_jukebox->lock);
            g_firstMenu.musicVolume = g_jukebox->musicVolume;
        }
    }
    return std::make_unique<CStartMenuScreen>();
}

TEST_F(AppTest, TheFirstScreenSetsThePaletteAndTheMusicFadesBeforeTheMenuIsBuilt) {
    g_firstMenu = {};
    RegisterScreen(kScreenStartMenu, MakeProbedStartMenu);
    CGameApp app;
    CAutopilot pilot;
    int paletteAtMenu = -1, volumeAtMenu = -1;
    app.makeWindow = [&] {
        return WindowThatStarts([&](CMainWnd* w) { pilot.Start(w, display, &g_testNow); });
    };
    pilot.Do([&] {
        paletteAtMenu = g_mainWnd->currentPalette;
        CLockGuard g(&g_jukebox->lock);
        volumeAtMenu = g_jukebox->musicVolume;
    });
    pilot.Click(588, 448);  // the start menu's exit
    EXPECT_EQ(app.InitInstance(), 1);
    pilot.Destroy();
    app.ExitInstance();
    RegisterScreen(kScreenStartMenu, MakeScreenOf<CStartMenuScreen>);
    EXPECT_FALSE(pilot.stuck);
    EXPECT_EQ(g_firstMenu.made, 1);
    EXPECT_EQ(g_firstMenu.palette, 0);
    EXPECT_EQ(g_firstMenu.musicVolume, 0);
    EXPECT_EQ(paletteAtMenu, 1);   // the start menu's own, "MANAGER"
    EXPECT_EQ(volumeAtMenu, 100);
}

// The set-up screen runs as the start menu does: the start menu's tune
// fades out before the screen is built, the volume is back once it is up,
// and a selection from all tracks (category 0) plays, not the menu's.
struct SetUpSeen {
    int musicVolume = -1;
    int category = -1;
    int made = 0;
} g_setUp;

std::unique_ptr<CGameScreen> MakeProbedTeamSelection() {
    if (g_setUp.made++ == 0 && g_jukebox) {
        CLockGuard g(&g_jukebox->lock);
        g_setUp.musicVolume = g_jukebox->musicVolume;
        g_setUp.category = g_jukebox->savedSelection[4];
    }
    return std::make_unique<CTeamSelectionScreen>();
}

TEST_F(AppTest, TheSetUpScreenFadesTheMenusTuneAndPlaysAnyTrack) {
    g_setUp = {};
    RegisterScreen(kScreenTeamSelection, MakeProbedTeamSelection);
    CGameApp app;
    CAutopilot pilot;
    pilot.gap = 4;
    int volumeAtScreen = -1, categoryAtScreen = -1;
    app.makeWindow = [&] {
        return WindowThatStarts([&](CMainWnd* w) { pilot.Start(w, display, &g_testNow); });
    };
    pilot.Click(100, 277);                        // Zuroriv Ivized
    pilot.Click(93 + 28 + 60, 32 + 209 + 60);     // ACCOUNTANT: the team selection
    pilot.Do([&] {
        {
            CLockGuard g(&g_jukebox->lock);
            volumeAtScreen = g_jukebox->musicVolume;
            categoryAtScreen = g_jukebox->savedSelection[4];
        }
        // Left: the game ends, back to the start menu.
        auto* screen = dynamic_cast<CTeamSelectionScreen*>(g_modalWnd);
        ASSERT_NE(screen, nullptr);
        screen->EndModal(0);
    });
    pilot.Click(588, 448);  // the start menu's exit
    EXPECT_EQ(app.InitInstance(), 1);
    pilot.Destroy();
    app.ExitInstance();
    RegisterScreen(kScreenTeamSelection, MakeScreenOf<CTeamSelectionScreen>);
    EXPECT_FALSE(pilot.stuck);
    EXPECT_EQ(g_setUp.made, 1);
    EXPECT_EQ(g_setUp.musicVolume, 0);   // the fade had begun
    EXPECT_EQ(g_setUp.category, 1);      // the start menu's selection until then
    EXPECT_EQ(volumeAtScreen, 100);
    EXPECT_EQ(categoryAtScreen, 0);
    EXPECT_EQ(g_managers.Size(), 0u);
}

// A quit from the system (SIGTERM, the session ending) or the window's close
// box ends the game as its own EXIT does: exit code 0, no message, the
// settings saved; from the start menu, from the level dialog over it, and
// from the team selection inside a game.
TEST_F(AppTest, ASystemQuitOrTheCloseBoxEndsTheGameAsItsOwnExitDoes) {
    const struct {
        const char* where;
        int clicks;  // into the game: Zuroriv Ivized, then a level
        plat::EventType event;
    } cases[] = {
        {"start menu", 0, plat::EventType::kQuit},     {"start menu", 0, plat::EventType::kClose},
        {"level dialog", 1, plat::EventType::kQuit},   {"team selection", 2, plat::EventType::kQuit},
        {"team selection", 2, plat::EventType::kClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.event == plat::EventType::kQuit ? ", quit" : ", close box"));
        TearDown();
        SetUp();
        const std::string ini = folders.user + "/MELDRIX.INI";
        CGameApp app;
        std::vector<std::string> shown;
        app.showMessage = [&](const char* text, const char* caption) { shown.push_back(std::string(caption) + "|" + text); };
        CAutopilot pilot;
        pilot.gap = 4;
        app.makeWindow = [&] {
            return WindowThatStarts([&](CMainWnd* w) { pilot.Start(w, display, &g_testNow); });
        };
        if (c.clicks >= 1) pilot.Click(100, 277);                 // Zuroriv Ivized
        if (c.clicks >= 2) pilot.Click(93 + 28 + 60, 32 + 209 + 60);  // ACCOUNTANT
        pilot.Do([&] {
            plat::Event e;
            e.type = c.event;
            display->Push(e);
        });
        EXPECT_EQ(app.InitInstance(), 1);
        pilot.Destroy();
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_TRUE(shown.empty()) << shown.front();
        EXPECT_FALSE(pilot.stuck);
        EXPECT_EQ(g_managers.Size(), 0u);
        // Saved as at the end of every game: all the keys.
        std::ifstream in(ini, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(saved.find("SOUND VOLUME"), std::string::npos) << saved;
    }
}

}  // namespace
