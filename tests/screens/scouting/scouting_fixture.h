#pragma once
// The demo game with the scouting screens registered, a scout and a youth
// team scout of chosen levels, real clicks through the display's queue,
// and the club's week to make the searches count down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/demo_game.h"
#include "../common/dialog_script.h"
#include "game/seams.h"
#include "screens/common/screen_factory.h"
#include "screens/scouting/register.h"
#include "world/countries.h"
#include "world/staff.h"
#include "world/team.h"
#include "world/world.h"

class ScoutingTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        if (g_countries.GetCount() == 0) g_countries.Load();
        RegisterScoutingScreens();
        if (!club->weeklyBooks) club->SetUpManagement();
        club->SetWeekBalance(2000000000.0f);
    }
    void TearDown() override {
        InstallSeams();
        DemoGameTest::TearDown();
    }
    // A staff member of the category and level; level -1 sacks him.
    void Hire(uint32_t category, int level, CTeam* team = nullptr) {
        team = team ? team : club;
        if (level < 0) {
            team->SetStaff(category, nullptr);
            return;
        }
        auto* s = new CStaff;
        s->category = uint8_t(category);
        s->Set(category == kStaffScout ? "Ivo Lamberth" : "Dorn Petrassi", uint32_t(level));
        team->SetStaff(category, s);
    }
    template <class T> std::unique_ptr<T> Open(int id, CTeam* team = nullptr) {
        std::unique_ptr<CGameScreen> s = MakeScreen(id, 0, team);
        return std::unique_ptr<T>(static_cast<T*>(s.release()));
    }
    void Click(CControlWnd& control) {
        ClickControl(display, &control);
        Pump();
    }
    // One week of the season for the club.
    void Week(CTeam* team = nullptr) {
        g_world.inSeason = 1;
        (team ? team : club)->EndWeek();
    }
    static std::vector<std::string> Messages(const CTeam* t) {
        std::vector<std::string> out;
        for (CClubMessage* m = t->messages; m; m = m->next) out.push_back(m->text);
        return out;
    }
    int Run(CControlWnd& w, std::vector<DialogScript::Step> steps) { return script.Run(w, std::move(steps), wnd.get()); }

    DialogScript script;
};
