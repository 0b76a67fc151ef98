// The transfer screens of the navigator's table.
#include "screens/transfers/register.h"

#include <memory>

#include "frame/screen_seam.h"
#include "screens/common/offerdialogs.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"
#include "screens/transfers/currentoffers.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/market.h"
#include "screens/transfers/preseason.h"

namespace {

// The offers and loan requests the manager menu shows on entry; it settles
// the moves itself once they are answered.
template <class Dialog>
int OfferPopUp(CControlWnd* parent, CPlayer* player, CTeam* club) {
    if (!g_interactive) return kDialogNotOpened;
    auto dlg = std::make_unique<Dialog>();
    if (!dlg->Open(parent, player, club)) return kDialogNotOpened;
    const int answer = dlg->RunModal(0);
    dlg->Destroy();
    return answer;
}

}  // namespace

void RegisterTransfersScreens() {
    g_screenDialogs.clubOffers = OfferPopUp<CClubOffersDlg>;
    g_screenDialogs.loanRequest = OfferPopUp<CLoanRequestDlg>;
    RegisterScreen(kScreenTransferMarket, MakeScreenOf<CTransferMarketScreen>);
    RegisterScreen(kScreenCurrentOffers, MakeScreenOf<CCurrentOffersScreen>);
    RegisterScreen(kScreenForeignMarket, MakeScreenOf<CForeignMarketScreen>);
    // The preseason competition asks for its friendlies page through the seam.
    RegisterScreen(kPagePreseason, MakeScreenOf<CPreseasonScreen>);
}
