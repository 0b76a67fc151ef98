#pragma once
// The player cards with actions: the manager's own player (renew, list,
// sack), a youth player (training, release, promotion), a bid or loan
// request for another club's player (at home or abroad) and the pop-up that
// asks for the loan's weeks.
#include <cstdint>
#include <memory>

#include "screens/common/contractpanels.h"
#include "screens/common/playercard.h"

// Control ids of the own player's card.
enum : int { kIdRenew = 101, kIdTransfer = 102, kIdSack = 103, kIdTraining = 218, kIdPromote = 220, kIdYouthCancel = 902 };

class COwnPlayerDlg : public CPlayerCardDlg {
public:
    COwnPlayerDlg();
    ~COwnPlayerDlg() override;
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnRenew(CControlWnd* control);
    void OnTransfer(CControlWnd* control);
    void OnSack(CControlWnd* control);
    void OnCancelRenewal(CControlWnd* control);
    void OnOfferRenewal(CControlWnd* control);
    // The editor's arrows and clause boxes.
    void OnEdit(CControlWnd* control);
    // Paints the whole card again when the editor opens or closes.
    void RepaintCard();

    CTextButtonWnd renewButton;
    CTextButtonWnd transferButton;
    CTextButtonWnd sackButton;
    CContractPanel contractPanel;
    std::unique_ptr<CContractOfferPanel> offerPanel;
};

// A bid for another club's player, or a loan request.
class CTransferOfferDlg : public COwnPlayerDlg {
public:
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnCancel(CControlWnd* control);
    void OnMakeOffer(CControlWnd* control);
    void OnLoanPlayer(CControlWnd* control);
    CTransferOfferPanel* Panel() const { return static_cast<CTransferOfferPanel*>(offerPanel.get()); }
};

// A bid for a player abroad: the full card with the bid editor below it.
class CForeignOfferDlg : public CTransferOfferDlg {
public:
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
};

// The weeks of a loan: 4 to 12; run modally it answers them, 0 when cancelled.
class CLoanWeeksDlg : public CScreenWnd {
public:
    ~CLoanWeeksDlg() override;
    using CScreenWnd::Create;
    int Open(CControlWnd* parent);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnWeeksDown(CControlWnd* control);
    void OnWeeksUp(CControlWnd* control);
    void OnOk(CControlWnd* control);
    void OnCancel(CControlWnd* control);
    int Weeks() const { return int(weeksLabel.dataWord); }

    CTextWnd weeksLabel;
    CButtonWnd weeksDown;
    CButtonWnd weeksUp;
    CTextButtonWnd cancelButton;
    CTextButtonWnd okButton;
    CSurface leftArrow;
    CSurface rightArrow;
};

class CYouthPlayerDlg : public CPlayerCardDlg {
public:
    ~CYouthPlayerDlg() override;
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnTraining(CControlWnd* control);
    void OnSack(CControlWnd* control);
    void OnPromote(CControlWnd* control);
    void OnCancel(CControlWnd* control);

    CContractPanel contractPanel;
    CTextButtonWnd trainingButton;
    CTextButtonWnd sackButton;
    CTextButtonWnd promoteButton;
    CTextButtonWnd cancelButton;
};

// Whether a youth player's four bars have reached what he can become.
bool YouthReachedPotential(const CPlayer& player);
