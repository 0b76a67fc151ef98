#pragma once
// The match-day screens' tests: the demo game with today's match between
// the human club (at home) and another top-division club, these screens
// registered, the game palette and English money, and clicks on controls
// wherever they sit.
#include <functional>

#include "../common/demo_game.h"
#include "../../toolkit/widget_fixture.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/matchday/register.h"
#include "toolkit/messagebox.h"
#include "toolkit/palette.h"
#include "world/player.h"

class MatchdayTest : public DemoGameTest {
protected:
    static constexpr uint16_t kAwayClub = 304;

    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterMatchdayScreens();
        LoadPalette("MANAGER");
        SetLanguage(1);
        g_transitionsOn = 0;
        match.homeTeamId = uint16_t(club->teamId);
        match.awayTeamId = kAwayClub;
        match.venueTeamId = match.homeTeamId;
        g_currentMatch = &match;
        ASSERT_NE(g_world.GetTeam(kAwayClub), nullptr);
    }
    void TearDown() override {
        g_currentMatch = nullptr;
        InstallSeams();
        DemoGameTest::TearDown();
    }

    static CGfxRect OnDisplay(const CControlWnd& c) {
        CGfxRect r = c.windowRect;
        for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent)
            r = r.Add(p->windowRect.TopLeft());
        return r;
    }
    void PushClick(const CControlWnd& c) {
        const CGfxRect hit = c.hitRect.Add(OnDisplay(c).TopLeft());
        const int px = (hit.left + hit.right) / 2, py = (hit.top + hit.bottom) / 2;
        display->MovePointer(px, py);
        display->PushClick(px, py);
    }
    // A click outside any modal loop.
    void Click(const CControlWnd& c) {
        PushClick(c);
        Pump(4);
    }
    // Runs the window modally with the script called on every cycle; its answer.
    int RunScripted(CControlWnd& w, std::function<void(int)> script, uint32_t ms = 10) {
        Ticker ticker;
        ticker.Start(&w, std::move(script), ms);
        const int answer = w.RunModal(0);
        ticker.Destroy();
        return answer;
    }
    // The n-th player of a club's squad.
    static CPlayer* SquadPlayer(CTeam* team, int n) {
        CPlayer* p = team ? team->squad : nullptr;
        while (p && n-- > 0) p = p->next;
        return p;
    }

    CMatch match;
};
