#pragma once
// The career screens' tests: the demo game with the career screens
// registered, and helpers that click controls and fill the week's news.
#include <string>
#include <vector>

#include "../../toolkit/draw_fixture.h"
#include "../../toolkit/golden.h"
#include "../common/demo_game.h"
#include "competitions/competition.h"
#include "game/seams.h"
#include "screens/career/register.h"
#include "toolkit/textview.h"
#include "world/news.h"
#include "world/player.h"
#include "world/playerindex.h"

// The demo game palette (the screens' own) with its colour tables, computed
// once per run, and the fixture edge table for smoothed text.
inline void UseGamePalette() {
    static std::vector<uint8_t> tables;
    static CPaletteEntry entries[256];
    if (tables.empty()) {
        uint8_t rgb[256][3];
        MakeDemoPalette("MANAGER", rgb);
        CPaletteEntry given[256];
        for (int i = 0; i < 256; ++i) given[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
        SetPaletteColours(given, nullptr, false, false);
        tables.assign(g_nearestTable, g_nearestTable + 131072);
        std::memcpy(entries, g_palette.entries, sizeof entries);
    } else {
        std::memcpy(g_palette.entries, entries, sizeof entries);
        std::memcpy(g_nearestTable, tables.data(), tables.size());
        BuildDerivedTables();
    }
    UseFixtureEdgeTable();
}

// The text a text page shows (without the line feed the view adds).
inline std::string TextOf(const CTextPageWnd& page) {
    const auto& t = page.view.Paragraph().text;
    std::string s(reinterpret_cast<const char*>(t.data), size_t(t.count > 0 ? t.count : 0));
    if (!s.empty() && s.back() == 10) s.pop_back();
    return s;
}

class CareerTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterCareerScreens();
        UseGamePalette();
        SetLanguage(1);   // English: "," between thousands
    }
    void TearDown() override {
        InstallSeams();
        DemoGameTest::TearDown();
    }

    // A click in the middle of a control, handled by the next cycles.
    void Click(CControlWnd& c, int cycles = 6) {
        const CGfxRect r = c.GetScreenRect();
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        display->MovePointer(x, y);
        Pump(2);
        display->PushClick(x, y);
        Pump(cycles);
    }

    // The other clubs of a division, the human club left out.
    std::vector<uint32_t> OtherClubs(int division) {
        std::vector<uint32_t> out;
        CCompetition* c = g_competitions[division];
        for (int i = 0; c && i < c->GetNumTeamsInGroup(0); ++i) {
            const uint32_t t = uint32_t(c->GetTeamInGroup(0, i));
            if (t != kHumanClub) out.push_back(t);
        }
        return out;
    }
    // A squad player of the club.
    uint32_t PlayerOf(uint32_t team, uint32_t n = 0) {
        CTeam* t = g_world.GetTeam(team);
        CPlayer* p = t ? t->GetPlayer(n) : nullptr;
        return p ? p->id : 0;
    }
    CNewsItem* Transfer(int division, uint32_t buyer, uint32_t seller, uint32_t player) {
        return NewsThisWeek().Add(division, CNewsItem::kTransfer, buyer, seller, player, 1000000.0f, 3, 0);
    }
    CNewsItem* Injury(int division, uint32_t team, uint32_t player) {
        return NewsThisWeek().Add(division, CNewsItem::kMatchInjury, team, 0xFFFF, player, 0, 1, 3);
    }
    CNewsItem* Ban(int division, uint32_t team, uint32_t player) {
        return NewsThisWeek().Add(division, CNewsItem::kBookingsBan, team, 0xFFFF, player, 0, 0, 2);
    }
    // n transfers between other clubs of the division.
    void OtherTransfers(int division, int n) {
        const std::vector<uint32_t> clubs = OtherClubs(division);
        ASSERT_GE(clubs.size(), 3u);
        for (int i = 0; i < n; ++i) {
            const uint32_t buyer = clubs[size_t(i) % clubs.size()], seller = clubs[size_t(i + 1) % clubs.size()];
            ASSERT_NE(Transfer(division, buyer, seller, PlayerOf(seller, uint32_t(i) % 5)), nullptr);
        }
    }
};
