// The season's first ceremonies in a real SDL window on a private X server:
// the honours competition's day processing opens START OF SEASON and TEAMS
// IN CHAMPIONSHIPS through the seam, each left with CONTINUE (synthetic
// clicks), then the champion page left with OK; screenshots of each.
#include <gtest/gtest.h>

#include <vector>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "game/seams.h"
#include "screens/league/register.h"

namespace {

CGfxPoint ButtonOf(int id) {
    switch (id) {
        case kPageSeasonStart: return {562, 428};
        case kPageCompetitionTeams: return {556, 450};
        case kPageChampion: return {111, 353};
        default: return {-1, -1};
    }
}

}  // namespace

class SeasonScreensXvfb : public XvfbSeasonTest {};

TEST_F(SeasonScreensXvfb, CeremoniesAreSeenAndLeftWithTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(NewSeason());
    RegisterLeagueScreens();
    std::vector<int> seen;
    int shots = 0;
    // Each page photographed, then its button clicked; the argument the
    // seam handed over stays as it was.
    SetScreenRunner([&](int id, void* data, int32_t& argument) -> int {
        int32_t next = argument;
        const int answer = RunWithClicks(id, data, next, {ButtonOf(id)}, shots);
        if (answer != kNoScreen) seen.push_back(id);
        return answer;
    });
    CDate start;
    GetEarliestLeagueStart(&start);
    g_currentDate = start;
    SetCurrentCompetition(12);
    ASSERT_NE(g_currentCompetition, nullptr);
    g_currentCompetition->ProcessDay(g_currentDate);
    ClearCurrentCompetition();
    ShowChampionScreen(4, 303, int(g_competitions[0]->GetTeam(1)), 1);
    const std::vector<int> expected = {kPageSeasonStart, kPageCompetitionTeams, kPageChampion};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(shots, 3);
    ExpectShots(shots, ::testing::TempDir() + "season_xvfb");
    InstallSeams();
}
