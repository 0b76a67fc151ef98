// The transfer screens of the navigator's table.
#include "screens/transfers/register.h"

#include "frame/screen_seam.h"
#include "screens/common/offerdialogs.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"
#include "screens/transfers/currentoffers.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/market.h"
#include "screens/transfers/preseason.h"

void RegisterTransfersScreens() {
    g_screenDialogs.clubOffers = DialogPopUp<CClubOffersDlg>;
    g_screenDialogs.loanRequest = DialogPopUp<CLoanRequestDlg>;
    RegisterScreen(kScreenTransferMarket, MakeScreenOf<CTransferMarketScreen>);
    RegisterScreen(kScreenCurrentOffers, MakeScreenOf<CCurrentOffersScreen>);
    RegisterScreen(kScreenForeignMarket, MakeScreenOf<CForeignMarketScreen>);
    // The preseason competition asks for its friendlies page through the seam.
    RegisterScreen(kPagePreseason, MakeScreenOf<CPreseasonScreen>);
}
