// The transfer screens of the navigator's table.
#include "screens/transfers/register.h"

#include "screens/common/screen_factory.h"
#include "screens/transfers/currentoffers.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/market.h"

void RegisterTransfersScreens() {
    RegisterScreen(kScreenTransferMarket, MakeScreenOf<CTransferMarketScreen>);
    RegisterScreen(kScreenCurrentOffers, MakeScreenOf<CCurrentOffersScreen>);
    RegisterScreen(kScreenForeignMarket, MakeScreenOf<CForeignMarketScreen>);
}
