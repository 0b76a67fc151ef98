#pragma once
// A small demo game for the screens' tests: the headless display of the
// toolkit tests over the demo data set, the demo world with its fourteen
// competitions on 1 January 1997, one human manager ("Test Manager") at a
// top-division club, and the game interactive. A screen test opens its
// screen over `wnd` (MakeScreen), drives it with display->Push... events and
// Pump(), and checks what changed in the game.
#include <cstring>
#include <memory>

#include "../../toolkit/fixture.h"
#include "competitions/competition.h"
#include "game/game.h"
#include "game/game_state.h"
#include "frame/screen_seam.h"
#include "screens/common/screen_factory.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

class DemoGameTest : public ToolkitTest {
protected:
    // A club of the demo world's top division.
    static constexpr uint32_t kHumanClub = 303;

    void SetUp() override {
        ResetGameState();
        // The toolkit finds its fonts, cursors and pictures in the demo data;
        // what the game writes goes to the test's own user folder.
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        ToolkitTest::SetUp();
        CGameWnd::NewGameSetup(5);
        club = g_world.GetTeam(kHumanClub);
        ASSERT_NE(club, nullptr);
        manager = g_managers.Add(kHumanClub);
        ASSERT_NE(manager, nullptr);
        std::strcpy(manager->name, "Test Manager");
        club->humanManager = 0;
        CGameWnd game;
        game.SetUpManagers();
        g_interactive = 1;
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        ResetGameState();
    }

    // A factory screen of the id, opened over the display window with the
    // club as its data and shown; null when it is not registered or its
    // Open refuses.
    std::unique_ptr<CGameScreen> MakeScreen(int id, int32_t argument = 0, void* data = nullptr) {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s) return nullptr;
        if (!s->Open(g_displayWnd, data ? data : club, argument)) return nullptr;
        s->Show();
        return s;
    }

    // The first country the current competition counts as non-EU; -1 with
    // no competition current or no such country.
    static int NonEuCountry() {
        for (int c = 0; g_currentCompetition && c < 256; ++c)
            if (g_currentCompetition->IsNonEUCountry(c)) return c;
        return -1;
    }

    CTeam* club = nullptr;
    CManager* manager = nullptr;
};
