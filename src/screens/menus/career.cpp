#include "screens/menus/career.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "world/team.h"
#include "world/world.h"

namespace {
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kGold(255, 223, 0);
}  // namespace

int ConfidenceTenths(int confidence) { return confidence / 100; }

// ---- the pop-up ----

CCareerDlg::~CCareerDlg() { Destroy(); }

int CCareerDlg::Open(CControlWnd* parentWnd, const CManager* m) {
    if (!Create(parentWnd, CGfxRect::FromSize(83, 139, 474, 201), "", 0x1402, 0, kWhite, CGfxColour::Inherit())) return 0;
    SetFont("DerIdu12");
    RedrawWithTransition(6);
    ok.Create(this, CGfxRect::FromSize(371, 169, 68, 25), "OK", 0, 300, CGfxColour(255, 255, 0), CGfxColour::Inherit());
    list.Create(this, CGfxRect(10, 25, 464, 164), m, 8, false, false);
    return RunModal(0);
}

void CCareerDlg::OnScroll(CControlWnd*) { list.Scroll(list.scrollBar.GetPosition()); }

void CCareerDlg::Draw(CDrawContext& dc) {
    dc.DrawFrame(CGfxRect(0, 0, Width(), Height()), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 22, 470, 177), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 275, 18), CGfxColour(214, 60, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(279, 2, 193, 18), CGfxColour(214, 190, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 20, 470, 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(277, 2, 2, 18), kBlack, 256);
    dc.textColour = kGold;
    dc.DrawText("MANAGER HISTORY", CGfxRect(2, 2, 277, 20), 256);
    if (list.manager) {
        dc.textColour = CGfxColour(99, 48, 8);
        dc.DrawText(list.manager->name, CGfxRect(279, 2, 472, 20), 256);
    }
}

const CEventMap* CCareerDlg::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, 300, 300, VD_EVENT_HANDLER(CCareerDlg::OnOk), 0},
        {kEventBack, 310, 310, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventForward, 310, 310, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventPageBack, 310, 310, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventPageForward, 310, 310, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {kEventThumb, 310, 310, VD_EVENT_HANDLER(CCareerDlg::OnScroll), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
