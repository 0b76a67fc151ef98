#pragma once
// The help pop-up: a help page in a scrolling text page, the caption written
// down the left edge, an animated help icon and an OK button.
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"
#include "toolkit/textview.h"
#include "toolkit/widgets.h"

class CMiniHelpWnd : public CScreenWnd {
public:
    using CScreenWnd::Create;
    // 540 x 420 at (50, 30) of parent; then the caller runs it modally
    // (OK ends it with 1) and deletes it.
    bool Create(CControlWnd* parent, const char* caption, const char* helpPage);
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;
    void OnOk(CControlWnd* control);

    CSurface background;  // 540 x 210: dark blue at the top fading to black
    CTextWnd icon;
    CBlueTextButtonWnd okButton;
    CTextPageWnd page;
};
