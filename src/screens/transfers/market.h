#pragma once
// The transfer market: every listed player in four scrolling lists by
// position group, the strip naming the player under the pointer, and the
// ways to the foreign market, the scout and the current offers.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "screens/common/transferrows.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CCompetition;
class CPlayer;
class CTeam;

enum : int { kScreenTransferMarket = 926, kScreenForeignMarket = 950, kScreenScoutSearch = 939,
             kScreenCurrentOffers = 959 };

// Rows and origins of the four position groups' lists.
extern const int g_transferGroupRows[4];
extern const CGfxPoint g_transferGroupOrigins[4];

// The white panel of the lists with the groups' headings.
class CTransferListPanelWnd : public CTransferRowsPanelWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CTransferMarketScreen : public CGameScreen {
public:
    ~CTransferMarketScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnOffers(CControlWnd* control);
    void OnScout(CControlWnd* control);
    void OnCurrentOffers(CControlWnd* control);
    void OnPlayerCard(CControlWnd* control);
    void OnPlayerRow(CControlWnd* control);
    void OnRowEnter(CControlWnd* control);
    void OnRowLeave(CControlWnd* control);
    void OnScroll(CControlWnd* control);

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    CCompetition* league = nullptr;
    CTransferListPanelWnd listPanel;
    CReturnButtonWnd returnButton;
    CIconButtonWnd offersButton, scoutButton, currentOffersButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CTransferRowArt art;
    CScrollBarWnd scrollBars[4];
    CTransferRowWnd rows[18];
    CButtonWnd cardButtons[18];
    CPlayerStripWnd strip;
};
