#pragma once
// What other clubs ask of the manager's players: the offers for one player,
// each with its REFUSE/ACCEPT switch, and one loan request.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screens/common/playercard.h"
#include "toolkit/scrollbar.h"

class CClubOffersDlg;

// The five visible rows of offers.
class CClubOffersListWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CClubOffersDlg* dialog = nullptr;
};

class CClubOffersDlg : public CPlayerCardDlg {
public:
    ~CClubOffersDlg() override;
    // 0 when the player has no offer with an amount from another club.
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnToggleDecision(CControlWnd* control);
    void OnScroll(CControlWnd* control);
    void OnOk(CControlWnd* control);

    int count = 0;
    std::vector<int> decisions;  // 1 accept, 0 refuse
    std::vector<int> clubIds;
    std::vector<float> amounts;
    CClubOffersListWnd list;
    CScrollBarWnd scrollBar;
    CContractPanel contractPanel;
    CTextButtonWnd switches[5];
    CTextButtonWnd offersOk;
};

// The request's sentence (the fee, when shown, is drawn apart in red).
char* LoanRequestText(const char* clubName, int weeks, float fee, char* buffer, size_t size);

class CLoanRequestDlg : public CPlayerCardDlg {
public:
    ~CLoanRequestDlg() override;
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnAccept(CControlWnd* control);
    void OnRefuse(CControlWnd* control);

    float loanFee = 0;
    int requestClub = 0;
    int weeks = 0;
    CContractPanel contractPanel;
    CGradientButtonWnd acceptButton;
    CTextButtonWnd refuseButton;
};
