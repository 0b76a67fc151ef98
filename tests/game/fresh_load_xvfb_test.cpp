// LOAD GAME on the level dialog of a fresh run: a game saved on its manager's
// first match day is loaded by the real game binary, started anew in a
// private X server, before any game was set up in it, and its manager menu
// comes up.
#include <gtest/gtest.h>

#include <string>

#include "../screens/common/game_driver.h"
#include "competitions/competition.h"
#include "core/exception.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "platform/paths.h"
#include "world/clubweek.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/savedgame.h"
#include "world/team.h"
#include "world/world.h"

namespace {

using namespace gamedrive;

class XvfbFreshRun : public CGameDriverTest {
protected:
    void TearDown() override {
        InstallSeams();
        ResetGameState();
        plat::SetUserRoot("");
        CGameDriverTest::TearDown();
    }
};

bool g_saved = false;

// A Zuroriv Ivized game at the Accountant level with one manager, played
// without screens to his club's first match day and saved there to slot 0,
// as SAVE GAME on his manager menu would.
void SaveOnTheFirstMatchDay() {
    ResetGameState();
    g_interactive = 0;
    CGameWnd game;
    CGameWnd::NewGameSetup(2024);
    g_accountantLevel = 1;
    CTeam* t = g_world.GetTeam(uint32_t(g_competitions[0]->GetTeam(3)));
    ASSERT_NE(t, nullptr);
    g_managers.Add(t->teamId)->SetName("Robin");
    t->SetManagerIndex(0);
    game.SetUpManagers();
    game.SetStartDate();
    g_saved = false;
    SetManagerTurnHook([](CTeam&) {
        CSavedGame slot;
        slot.SetPath(SavedGamePath(0, 0).c_str());
        slot.SetSaveName("Fresh");
        slot.SetManagerName("Robin");
        g_saved = slot.Write(0) == 1;
        throw CGFXException("", CGFXException::kLeaveGame);
    });
    try {
        game.StartSeason();
        game.RunDays();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kLeaveGame) << e.text;
    }
    InstallSeams();
    ResetGameState();
}

TEST_F(XvfbFreshRun, LoadGameOnTheLevelDialogBringsTheSavedGameBack) {
    plat::SetUserRoot((base / "vardolin98").string());
    SaveOnTheFirstMatchDay();
    ASSERT_TRUE(g_saved);
    plat::SetUserRoot("");

    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(100, 277, "level")) << ReadFile(log);  // Zuroriv Ivized
    ASSERT_TRUE(ClickUntilShown(159, 429, "load")) << ReadFile(log);   // LOAD GAME
    Click(420, 150);                                                    // slot 0
    Click(438, 318);                                                    // LOAD
    // The saved match day's manager menu, not "This game can't be loaded".
    ASSERT_TRUE(WaitMenuPastCeremonies(1, 60)) << ReadFile(log);
    CloseNews();
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");    // yes, leave the championship
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);
}

}  // namespace
