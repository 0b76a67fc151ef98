/*
 * Runs a modal pop-up with one manager's career. Open builds the window, the OK button and the
 * shared career list, then stays in the modal loop until OK ends it. Draw paints the frame and the
 * two-part heading, and the list's scroll bar reports back through the event map.
 */
#include "screens/menus/career.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Control ids.
enum : int { kIdOk = 300 };
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kGold(255, 223, 0);
}  // namespace

// Integer division truncates toward zero, so 950 gives 9 and -50 gives 0.
int ConfidenceTenths(int confidence) { return confidence / 100; }

// ---- the pop-up ----

CCareerDlg::~CCareerDlg() { Destroy(); }

int CCareerDlg::Open(CControlWnd* parentWnd, const CManager* m) {
    if (!Create(parentWnd, CGfxRect::FromSize(83, 139, 474, 201), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, CGfxColour::Inherit())) return 0;
    SetFont("DerIdu12");
    RedrawWithTransition(6);
    // An unlit text button writes its caption in its face colour, over black.
    ok.Create(this, CGfxRect::FromSize(371, 169, 68, 25), "OK", 0, kIdOk, CGfxColour(255, 255, 0), kWhite);
    list.Create(this, CGfxRect(10, 25, 464, 164), m, 8, false, false);
    return RunModal(0);
}

// The five scroll events share this handler, because it reads the new position from the bar itself
// and not from the event.
void CCareerDlg::OnScroll(CControlWnd*) { list.Scroll(list.scrollBar.GetPosition()); }

void CCareerDlg::Draw(CDrawContext& dc) {
    dc.DrawFrame(CGfxRect(0, 0, Width(), Height()), 2, kBlack);
    // The fills lie inside the 2-pixel frame: 474 - 2 * 2 leaves 470, which the heading splits
    // into 275, a 2-pixel divider and 193.
    dc.FillRectColour(CGfxRect::FromSize(2, 22, 470, 177), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 275, 18), CGfxColour(214, 60, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(279, 2, 193, 18), CGfxColour(214, 190, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 20, 470, 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(277, 2, 2, 18), kBlack, 256);
    dc.textColour = kGold;
    dc.DrawText("MANAGER HISTORY", CGfxRect(2, 2, 277, 20), 256);
    // The name is left out while the list has no manager.
    if (list.manager) {
        dc.textColour = CGfxColour(99, 48, 8);
        dc.DrawText(list.manager->name, CGfxRect(279, 2, 472, 20), 256);
    }
}

const CEventMap* CCareerDlg::GetEventMap() const {
    // The all-zero row ends the table, so new rows go above it.
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CCareerDlg::OnOk), 0},
        {kEventBack, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventForward, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventPageBack, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventPageForward, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventThumb, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
