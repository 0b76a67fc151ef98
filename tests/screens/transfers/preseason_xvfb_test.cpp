// The preseason friendlies in a real SDL window under a private X server:
// the preseason competition asks for its page, a rival is clicked for the
// first date, the other three are skipped and CONTINUE books the friendly;
// the game's own screenshots on the way.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "competitions/preseason.h"
#include "game/seams.h"
#include "match/match_record.h"
#include "screens/common/clubgrid.h"
#include "screens/transfers/preseason.h"
#include "screens/transfers/register.h"
#include "toolkit/buttons.h"
#include "world/countries.h"

class PreseasonXvfb : public XvfbGameTest {};

TEST_F(PreseasonXvfb, AFriendlyIsBookedInARealWindow) {
    SetLanguage(1);
    ASSERT_NO_FATAL_FAILURE(NewGame());
    if (g_countries.GetCount() == 0) g_countries.Load();
    RegisterTransfersScreens();

    uint16_t clicked = 0;
    TimedDriver driver;
    int answer = 0;
    // The game's page runner in short: the factory's page over the window.
    SetScreenRunner([&](int id, void* data, int32_t&) -> int {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s || !s->Open(wnd.get(), data, 0)) return kNoScreen;
        s->Show();
        auto* screen = static_cast<CPreseasonScreen*>(s.get());
        driver.Start(screen, [&, screen](int n) {
            if (n == 20) {
                for (int i = 0; CControlWnd* c = screen->frame.FindChildById(kIdFirstCrest + i); ++i)
                    if (c->IsEnabled()) {
                        clicked = uint16_t(c->dataWord);
                        Click(*c);
                        break;
                    }
            }
            if (n == 30) screen->SaveScreenshot();
            if (n == 35 || n == 40 || n == 45) Click(screen->skipButton);
            if (n == 50) screen->SaveScreenshot();
            if (n == 55) Click(screen->continueButton);
            if (n >= 600) screen->EndModal(-2);   // a safety net, never reached
        });
        s->Activate();
        answer = s->RunModal(0);
        driver.Destroy();
        return answer;
    });
    auto* pre = dynamic_cast<CPreseason*>(g_competitions[kCompPreseason]);
    ASSERT_NE(pre, nullptr);
    CDate before = pre->dates[0];
    before.day = int8_t(before.day - 1);
    pre->ProcessDay(before);
    InstallSeams();
    EXPECT_EQ(answer, kScreenContinue);
    EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
    ASSERT_NE(clicked, 0);
    ASSERT_TRUE(pre->IsArranged(0, 0));
    const CMatch* m = pre->Friendly(0, 0);
    EXPECT_TRUE(m->homeTeamId == clicked || m->awayTeamId == clicked);
    for (int j = 1; j < 4; ++j) EXPECT_FALSE(pre->IsArranged(0, j));
    ExpectShots(2, KeptShots(), "preseason");
}
