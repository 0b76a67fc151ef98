// The demo world as a new game's set-up reads it: its clubs, players and
// settings give the rules their range. Each division tells some of its clubs
// to aim high and some to stay up; the team settings take all their values,
// each on its own; few players are past their retirement age; the league
// squads leave the computer's market room; no league club starts on the
// set-up's money floor; and a club's players and a division's shirts are
// told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "competitions/competition.h"
#include "frame/packagemanager.h"
#include "game/game.h"
#include "game/game_state.h"
#include "platform/paths.h"
#include "toolkit/palette.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {

class DemoWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        g_interactive = 0;
        CGameWnd::NewGameSetup(7);
        CGameWnd game;
        game.SetStartDate();  // the game's first day
    }
    void TearDown() override { ResetGameState(); }

    // The clubs of the four divisions, by division.
    static std::vector<CTeam*> Division(int d) {
        std::vector<CTeam*> clubs;
        CCompetition* c = g_competitions[d];
        for (int i = 0; i < c->GetNumTeams(); ++i) clubs.push_back(g_world.GetTeam(uint32_t(c->GetTeam(i))));
        return clubs;
    }
    static std::vector<CTeam*> League() {
        std::vector<CTeam*> all;
        for (int d = 0; d < 4; ++d)
            for (CTeam* t : Division(d)) all.push_back(t);
        return all;
    }
    // Every club of the database (the pools left out).
    static std::vector<CTeam*> World() {
        std::vector<CTeam*> all;
        for (uint32_t id = 1; id < g_world.slotCount && id < kTeamOutside; ++id)
            if (g_world.handles[id])
                if (CTeam* t = g_world.GetTeam(id)) all.push_back(t);
        return all;
    }
};

// At least one club and at most a third of each division aim at its top,
// and more than one only at staying up.
TEST_F(DemoWorld, EachDivisionSpreadsItsObjectives) {
    struct Row {
        int division, clubs;
        uint32_t highest, lowest;  // Champion or Promotion; Avoid Relegation
    } rows[] = {{0, 20, 0, 3}, {1, 24, 4, 6}, {2, 24, 7, 9}, {3, 24, 10, 12}};
    for (const Row& r : rows) {
        const std::vector<CTeam*> clubs = Division(r.division);
        ASSERT_EQ(int(clubs.size()), r.clubs);
        std::map<uint32_t, int> count;
        for (CTeam* t : clubs) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->competition, uint32_t(r.division));
            EXPECT_GE(t->objective, r.highest) << t->teamId;
            EXPECT_LE(t->objective, r.lowest) << t->teamId;
            ++count[t->objective];
        }
        std::string spread;
        for (const auto& [objective, n] : count) spread += " " + std::to_string(objective) + ":" + std::to_string(n);
        EXPECT_GE(count[r.highest], 1) << "division " << r.division << spread;
        EXPECT_LE(count[r.highest], r.clubs / 3) << "division " << r.division << spread;
        EXPECT_GE(count[r.lowest], 2) << "division " << r.division << spread;
    }
}

// Settings 3 to 7 are option indexes: 3 styles of play, 3 tacklings, 2
// markings, 2 clearances, 3 pressings. Every value is some league club's,
// and every pair of values of two settings is some club's, so that no
// setting follows from another.
TEST_F(DemoWorld, TeamSettingsTakeEveryValueEachOnItsOwn) {
    const int values[7] = {101, 101, 3, 3, 2, 2, 3};
    std::set<int> used[7];
    for (CTeam* t : League())
        for (int s = 0; s < 7; ++s) used[s].insert(t->tacticSettings[s]);
    for (int s = 2; s < 7; ++s) EXPECT_EQ(int(used[s].size()), values[s]) << "setting " << s + 1;
    std::set<std::pair<int, int>> pairs[7][7];
    for (CTeam* t : World())
        for (int s = 0; s < 7; ++s) {
            EXPECT_LT(t->tacticSettings[s], values[s]) << t->teamId << " setting " << s + 1;
            for (int u = s + 1; u < 7; ++u) pairs[s][u].insert({t->tacticSettings[s], t->tacticSettings[u]});
        }
    for (int s = 2; s < 7; ++s)
        for (int u = s + 1; u < 7; ++u)
            EXPECT_EQ(int(pairs[s][u].size()), values[s] * values[u]) << "settings " << s + 1 << " and " << u + 1;
}

// On the first day at most 8 in 100 league players are at or past their
// retirement age, and the squads hold youngsters, players in their prime
// and veterans.
TEST_F(DemoWorld, FewPlayersStartAtTheirRetirementAge) {
    int players = 0, retiring = 0, young = 0, prime = 0, veterans = 0;
    for (CTeam* t : League())
        for (const CPlayer* p = t->squad; p; p = p->next) {
            const int age = p->GetAge();
            ++players;
            retiring += age >= p->GetRetirementAge();
            young += age < 21;
            prime += age >= 23 && age <= 29;
            veterans += age >= 30;
        }
    ASSERT_GT(players, 1500);
    EXPECT_LE(retiring * 100, players * 8) << retiring << " of " << players;
    EXPECT_GE(young * 100, players * 5) << young << " of " << players;
    EXPECT_GE(prime * 100, players * 40) << prime << " of " << players;
    EXPECT_GE(veterans * 100, players * 8) << veterans << " of " << players;
}

// A computer club of 25 buys nobody: at most a quarter of the league clubs
// start there, and every squad has more than the 16 players that a club
// needs before others may buy from it.
TEST_F(DemoWorld, LeagueSquadsLeaveRoomToBuy) {
    const std::vector<CTeam*> league = League();
    int full = 0;
    for (CTeam* t : league) {
        EXPECT_GT(t->squadCount, 16u) << t->teamId;
        EXPECT_LE(t->squadCount, 25u) << t->teamId;
        full += t->squadCount >= 25;
    }
    EXPECT_LE(full * 4, int(league.size())) << full << " of " << league.size() << " clubs start with 25 players";
}

// The set-up gives a league club below 75 million 100 to 109 million: no
// league club's file leaves it there, so the money ranks the clubs as the
// files do.
TEST_F(DemoWorld, NoLeagueClubStartsOnTheMoneyFloor) {
    for (CTeam* t : League()) {
        CTeamHandle file(t->teamId);
        ASSERT_NE(file.GetTeam(), nullptr);
        EXPECT_GE(file.GetTeam()->referenceMoney, 75000000.0f) << t->teamId << " " << t->name;
        EXPECT_EQ(t->referenceMoney, file.GetTeam()->referenceMoney) << t->teamId << " " << t->name;
    }
}

TEST_F(DemoWorld, NoTwoPlayersOfAClubShareAShortName) {
    for (CTeam* t : World()) {
        std::set<std::string> names;
        for (const CPlayer* p = t->squad; p; p = p->next) {
            ASSERT_NE(p->shortName, nullptr);
            EXPECT_TRUE(names.insert(p->shortName).second) << t->teamId << " " << t->name << ": " << p->shortName;
        }
    }
}

// The shirt a side wears in the match: its home kit's, or its change kit's
// when the away side's home shirt is the home side's.
uint8_t ShirtColour(uint32_t teamId, bool change) {
    char path[48];
    std::snprintf(path, sizeof path, "DatSim\\paletas\\P96%c%04u.DAT", change ? 'B' : 'A', teamId);
    CLoadedFile f;
    if (!PackageFileExists(path) || !f.Open(path) || f.size < 192) return 0;
    return f.data[176];
}

// Two shirts of one division's clubs are one colour (the away side then
// changes) or stand apart in the match's own daylight palette: red and dark
// red, maroon and dark red, or yellow and orange lie closer.
TEST_F(DemoWorld, ShirtsOfADivisionStandApartOnThePitch) {
    CLogPalette palette;
    LoadPaletteFile(palette, "Dat\\simul0.pal", 0, 256);
    auto distance = [&](uint8_t a, uint8_t b) {
        const CPaletteEntry &x = palette.entries[a], &y = palette.entries[b];
        const double dr = x.red - y.red, dg = x.green - y.green, db = x.blue - y.blue;
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    constexpr double kApart = 80;
    for (int d = 0; d < 4; ++d)
        for (CTeam* home : Division(d))
            for (CTeam* away : Division(d)) {
                if (home == away) continue;
                const uint8_t h = ShirtColour(home->teamId, false);
                uint8_t a = ShirtColour(away->teamId, false);
                ASSERT_NE(h, 0) << home->teamId;
                if (a == h) a = ShirtColour(away->teamId, true);
                EXPECT_GE(distance(h, a), kApart) << "division " << d << ": " << home->name << " (" << int(h)
                                                  << ") v " << away->name << " (" << int(a) << ")";
            }
}

}  // namespace
