#pragma once
// The PREDEFINED TACTICS dialog: the ten formations as small diagrams;
// its answer is the chosen formation (0..9) or 902 for CANCEL.
#include "toolkit/screen.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"

class CPredefinedTacticButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CPredefinedTacticsDlg : public CScreenWnd {
public:
    static constexpr int kCancel = 902;

    ~CPredefinedTacticsDlg() override;
    int Open(CControlWnd* screen);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnTacticChosen(CControlWnd* button);
    void OnCancel(CControlWnd*) { EndModal(kCancel); }

    CSurface pitch, playerDot, keeperDot;
    CTextButtonWnd cancel;
    CPredefinedTacticButtonWnd buttons[10];
};
