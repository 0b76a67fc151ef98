#pragma once
// The Dedarudovi League's set-up and each new season's job offers: every
// manager is offered up to ten clubs whose season objective fits his career
// grade and takes one of them.
#include <cstdint>

#include "toolkit/editbox.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CTeam;

// Up to ten clubs for the manager: his own club first when he still runs
// it, then clubs without a human manager whose objective is his level, the
// easier levels after it, then the harder ones downwards. Answers how many.
int GenerateOffers(uint32_t managerIndex, CTeam* offers[10]);

class CManagerRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};
class CManagerNumberButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};
// An offered club's row and its number; the data word is the club.
class COfferRowButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};
class COfferNumberButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};
class COffersForLabel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class COffersSelectionScreen : public CGameScreen {
public:
    static constexpr uint32_t kSetUpManagers = 8;
    ~COffersSelectionScreen() override;

    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void GenerateOffers();
    void ClearOffers();
    void MakeNameBox();

    void OnReturn(CControlWnd*) { EndModal(0); }
    void OnContinue(CControlWnd*);
    void OnDelete(CControlWnd*);
    void OnLoadGame(CControlWnd*);
    void OnManagerNumber(CControlWnd* control);
    void OnOffers(CControlWnd*);
    void OnOfferNumber(CControlWnd* control);
    void OnOfferChosen(CControlWnd* control);
    void OnNameChanged(CControlWnd*);

    uint32_t current = 0;
    uint32_t nameEntered = 0;
    uint32_t newSeason = 0;
    CSurface arrows[2];
    CTextWnd labels[2];
    CContinueButtonWnd continueButton;
    COffersForLabel offersFor;
    COfferRowButton offerRows[10];
    COfferNumberButton offerNumbers[10];
    CIconButtonWnd loadGame, deleteButton;
    CReturnButtonWnd returnButton;
    CManagerRowWnd managerRows[8];
    CManagerNumberButton managerNumbers[8];
    CButtonWnd offersButton;
    CEditBoxWnd nameBox{CEditBoxFocus::kKeep};
};
