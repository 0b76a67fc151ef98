// The transfer market in a real SDL window under a private X server: a
// click on a listed player opens his bid card, OFFER makes the bid, and
// CURRENT OFFERS leaves the market; screenshots of each step are saved.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/common/playerdialogs.h"
#include "screens/transfers/market.h"
#include "screens/transfers/register.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

// The pointer warped there by SDL as well as moved, then the click.
void PushClick(CControlWnd* c) {
    const CGfxPoint p = MiddleOf(*c);
    SDL_WarpMouseInWindow(nullptr, p.x, p.y);
    Click(p.x, p.y);
}

}  // namespace

class MarketWindow : public XvfbGameTest {};

TEST_F(MarketWindow, BidFromTheMarketInARealWindow) {
    SetLanguage(1);
    ASSERT_NO_FATAL_FAILURE(NewGame("Test Manager"));
    if (g_countries.GetCount() == 0) g_countries.Load();
    if (!club->weeklyBooks) club->SetUpManagement();
    club->SetWeekBalance(2000000000.0f);
    if (g_transferList.CountInPosition(3) == 0) g_world.GetTeam(307)->GetNthPlayerInPosition(3, 0)->SetTransferListed(1);

    RegisterTransfersScreens();
    screen = MakeFactoryScreen(kScreenTransferMarket);
    ASSERT_NE(screen, nullptr);
    auto* market = static_cast<CTransferMarketScreen*>(screen.get());
    ASSERT_EQ(market->Open(wnd.get(), club, 0), 1);
    market->Show();
    CPlayer* forward = market->rows[13].Player();
    ASSERT_NE(forward, nullptr);

    bool sawBid = false;
    TimedDriver driver;
    driver.Start(market, [&](int n) {
        if (n == 10) market->SaveScreenshot();
        if (n == 12) PushClick(&market->rows[13]);
        if (n == 30) {
            if (auto* bid = dynamic_cast<CTransferOfferDlg*>(g_modalWnd)) {
                sawBid = true;
                market->SaveScreenshot();
                PushClick(&bid->Panel()->offerButton);
            }
        }
        if (n == 50) PushClick(&market->currentOffersButton);
        if (n == 120 && g_modalWnd == market) market->EndModal(900);
    });
    EXPECT_EQ(market->RunModal(0), kScreenCurrentOffers);
    EXPECT_TRUE(sawBid);
    EXPECT_NE(forward->FindOffer(club->teamId), nullptr);
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(2);
    driver.Destroy();
}
