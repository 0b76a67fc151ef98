#pragma once
// The cup views' tests: the demo game with the results browser and the cup
// views registered, a host screen to build views on, and a way to play the
// season's days without screens.
#include <memory>

#include "../common/demo_game.h"
#include "../common/season_days.h"
#include "competitions/competition.h"
#include "game/game.h"
#include "game/seams.h"
#include "screens/common/result_view.h"
#include "screens/common/screen_factory.h"
#include "screens/cups/register.h"
#include "screens/league/register.h"
#include "toolkit/gamescreen.h"

// A played match of the two clubs with its score.
inline CMatch Played(uint16_t home, uint16_t away, int hg, int ag) {
    CMatch m;
    m.homeTeamId = home;
    m.awayTeamId = away;
    m.homeGoals = uint8_t(hg);
    m.awayGoals = uint8_t(ag);
    m.played = 1;
    return m;
}

class CupViewsTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        // The league and cup folders' screens and views alone.
        ClearScreenRegistry();
        ClearResultViews();
        RegisterLeagueScreens();
        RegisterCupsScreens();
        CGameWnd game;
        game.SetStartDate();
        host = std::make_unique<CGameScreen>();
        ASSERT_TRUE(host->Create(g_displayWnd, CGfxRect(0, 0, 640, 480), "", 0, 0, CGfxColour(0, 0, 0),
                                 CGfxColour(0, 0, 0)));
    }
    void TearDown() override {
        host.reset();
        ClearCurrentCompetition();
        InstallSeams();
        DemoGameTest::TearDown();
    }

    // A view of the number made on the host screen for its competition;
    // null when it refuses.
    std::unique_ptr<CResultView> OpenView(int viewNumber) {
        std::unique_ptr<CResultView> v = MakeResultView(viewNumber);
        if (!v) return nullptr;
        const int c = CompetitionOfViewNumber(viewNumber);
        CCompetition* comp = c >= 0 ? g_competitions[c] : nullptr;
        if (!v->CanShow(nullptr, comp)) return nullptr;
        if (!v->Create(host.get(), comp, 1, int16_t(kHumanClub))) return nullptr;
        return v;
    }
    static int CompetitionOfViewNumber(int n) {
        static const int kCompetitionOfView[16] = {1, 2, 3, -1, 4, 5, 6, 9, 8, 7, 10, 11, 0, 1, 2, 3};
        return n >= 0 && n < 16 ? kCompetitionOfView[n] : -1;
    }

    std::unique_ptr<CGameScreen> host;
};
