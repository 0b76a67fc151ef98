#pragma once
// The notice the manager menu shows when a TV station bought the rights to
// broadcast one of the club's matches: the channel's picture, the sentence
// and the amount. The menu clears the pending amount whether or not it shows.
#include "toolkit/buttons.h"
#include "toolkit/widgets.h"
#include "toolkit/screen.h"

class CTvRightsDlg : public CScreenWnd {
public:
    ~CTvRightsDlg() override;
    // 0 when the notice cannot be made.
    int Open(CControlWnd* parent, float amount);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*) { EndModal(1); }

    CTextButtonWnd okButton;
};

// Runs the notice modally over parent; its answer, or 0 when it could not open.
int RunTvRightsNotice(CControlWnd* parent, float amount);
