#include "demo_game.h"

#include "competitions/competition.h"
#include "game/seams.h"

namespace {
class CPlainScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t) override { return Create(parent, 927, data) ? 1 : 0; }
};
}  // namespace

// The harness the screens' tests share gives them a live game to look at.
TEST_F(DemoGameTest, GivesAHumanClubInALiveGame) {
    EXPECT_EQ(g_managers.Size(), 1u);
    EXPECT_TRUE(club->HasHumanManager());
    EXPECT_EQ(g_world.GetTeam(kHumanClub), club);
    for (int id = 0; id < kNumCompetitions; ++id) EXPECT_NE(g_competitions[id], nullptr) << id;
    EXPECT_EQ(g_currentDate.year, 1997);
    RegisterScreen(927, MakeScreenOf<CPlainScreen>);
    auto screen = MakeScreen(927);
    ASSERT_NE(screen, nullptr);
    Pump();
    screen.reset();
    InstallSeams();
}
