/*
 * Shows the TV-rights notice as a small modal pop-up. RunTvRightsNotice keeps the dialog on its
 * own stack: Open builds the window and its button, the modal loop runs until OK ends it with 1,
 * and Draw paints the picture and the two texts.
 */
#include "screens/matchday/tv_rights.h"

#include <cstdio>

#include "frame/format.h"
#include "frame/screen_seam.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/drawcontext.h"

namespace {

// Control ids.
enum : int { kIdOk = 900 };

const CEventMapEntry kTvEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CTvRightsDlg::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kTvMap = {CScreenWnd::RootEventMap(), kTvEntries};

}  // namespace

CTvRightsDlg::~CTvRightsDlg() { Destroy(); }

const CEventMap* CTvRightsDlg::GetEventMap() const { return &kTvMap; }

int CTvRightsDlg::Open(CControlWnd* parentWnd, float amount) {
    // The amount travels in the window's title: Draw reads it back with Caption(), so no field has
    // to keep it.
    char money[64];
    FormatMoney(money, amount, sizeof money);
    char title[96];
    std::snprintf(title, sizeof title, "For %s", money);
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(96, 102, 448, 275), title, kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0,
                            CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)))
        return 0;
    SetFont("DerIdu10");
    LoadStateImage("RECURSOS\\GALDERN\\ICONOS\\TV\\canalTV.bmp", 0, 0, 50, 0);
    okButton.Create(this, CGfxRect::FromSize(369, 245, 74, 25), "OK", 0, kIdOk, CGfxColour(255, 223, 0),
                    CGfxColour(255, 0, 0));
    transitionType = 6;
    RedrawWithTransition(6);
    Activate();
    TraceShown("tv");
    return 1;
}

void CTvRightsDlg::Draw(CDrawContext& dc) {
    const int w = Width();
    if (CSurface* picture = GetStateImage(0))
        dc.BlitLevel(CGfxRect::FromPointSize({0, 0}, picture->Size()), *picture, {0, 0}, 256);
    // Neither edge alignment may apply to the two texts below, whose boxes span the whole width.
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    dc.DrawText("A TV station has bought the rights\nto broadcast the current match.", CGfxRect(0, 175, w, 220), 256);
    dc.SelectFont("DerIdu12");
    dc.DrawText(Caption(), CGfxRect(0, 220, w, 245), 256);
}

int RunTvRightsNotice(CControlWnd* parent, float amount) {
    CTvRightsDlg notice;
    if (!notice.Open(parent, amount)) return 0;
    // When g_interactive is off the modal loop is skipped and the answer is 1, the same as a press
    // of OK.
    const int answer = g_interactive ? notice.RunModal(0) : 1;
    notice.Destroy();
    TraceShown("tv closed");
    return answer;
}
