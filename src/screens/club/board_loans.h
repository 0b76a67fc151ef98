#pragma once
// The board room's loans: the panel of the four loan slots, each free slot
// a button that opens the loan dialog, each taken one with PAY OFF beside
// it; and the dialog in which the manager sets the amount and the term
// within the ceiling his board objective allows.
#include <cstdint>

#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CTeam;

// The boxed panel every panel of the board room is: a black frame and title
// bar with the caption, the body in the face colour, inside its box.
class CBoardPanelWnd : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    CGfxRect box;  // in the panel's own coordinates
};

// The loan ceiling of a board objective (0..12; other values as 7..12).
float GetLoanCeiling(uint32_t objective);
// The dialog's limits and starting values for an objective and the week:
// the term in weeks (to the season's end) in the Dedarudovi League, in
// years (1 or 2) otherwise, never below 1.
struct CLoanTerms {
    float maximum = 0, initial = 0;
    uint32_t maxTerm = 0, initialTerm = 0;
};
CLoanTerms GetLoanTerms(uint32_t objective, int32_t weekOfSeason, bool dedArudovi);

class CLoanSlotButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    // The loan's term in weeks as the club reports it; 0: the slot is free.
    int32_t Term() const { return int32_t(dataWord); }
};

class CLoansPanel : public CBoardPanelWnd {
public:
    using CBoardPanelWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnApplyForLoan(CControlWnd* slot);
    void OnPayOff(CControlWnd* button);

    CTeam* club = nullptr;
    CTextButtonWnd payOff[4];
    CLoanSlotButton slots[4];

private:
    void ShowPayOff(int slot);
};

class CLoanDialog : public CScreenWnd {
public:
    ~CLoanDialog() override { Destroy(); }
    bool Open(CControlWnd* parent, uint32_t objective);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnAmountUp(CControlWnd*);
    void OnAmountDown(CControlWnd*);
    void OnTermUp(CControlWnd*);
    void OnTermDown(CControlWnd*);
    void OnOk(CControlWnd*) { EndModal(1); }
    void OnCancel(CControlWnd*) { EndModal(0); }

    float amount = 0;
    float maximum = 0;
    uint32_t term = 0;  // weeks in the Dedarudovi League, else years
    uint32_t maxTerm = 0;
    CTextButtonWnd ok;
    CTextButtonWnd cancel;  // captioned "PAY OFF", as the game has it
    CRepeatButtonWnd arrows[4];
    CTextWnd amountLabel;
    CTextWnd termLabel;

private:
    void ShowAmount();
    void ShowTerm();
};
