#include "screens/menus/career.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "world/team.h"
#include "world/world.h"

namespace {
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kGold(255, 223, 0);

struct Cell {
    int x, w;
    CGfxColour fill;
};
const Cell kRowCells[6] = {{0, 98, {0, 0, 132}},   {99, 83, {82, 101, 123}}, {183, 41, {57, 81, 99}},
                           {225, 41, {24, 52, 99}}, {267, 83, {82, 101, 123}}, {351, 83, {57, 81, 99}}};

CCompetition* CompetitionOf(int index) {
    return index >= 0 && index < kNumCompetitions ? g_competitions[index] : nullptr;
}
}  // namespace

int ConfidenceTenths(int confidence) { return confidence / 100; }

// ---- rows ----

void CCareerRowButton::Draw(CDrawContext& dc) {
    for (const Cell& c : kRowCells) dc.FillRectColour(CGfxRect::FromSize(c.x, 0, c.w, 14), c.fill, 256);
    const auto* e = reinterpret_cast<const CCareerSeason*>(dataWord);
    if (!e) return;
    if (state & kStateHover) {
        dc.DrawRectOutline(CGfxRect(0, 0, Width(), Height()), kGold, 256);
    } else {
        for (int x : {98, 182, 224, 266, 350}) dc.FillRectColour(CGfxRect::FromSize(x, 0, 1, 14), kBlack, 256);
    }
    const bool hot = ((state & kStateChecked) != 0) != ((state & kStatePressed) != 0);
    const CGfxColour text = hot ? kGold : kBlack, bright = hot ? kGold : kWhite;
    const uint32_t flags = dc.flags;
    dc.flags &= ~uint32_t(kStyleAlignLeft);
    dc.textColour = text;
    char buffer[64] = "";
    if (CCompetition* c = CompetitionOf(e->competition)) dc.DrawText(c->GetShortName(), CGfxRect(99, 0, 182, 14), 256);
    const int division = e->competition < 14 ? e->competition : 0;
    FormatOrdinal(buffer, uint32_t(e->finalPosition[division]) + 1);
    dc.DrawText(buffer, CGfxRect(186, 0, 227, 14), 256);
    dc.textColour = e->objectiveMet ? bright : text;
    dc.DrawText(e->objectiveMet ? "YES" : "NO", CGfxRect(225, 0, 266, 14), 256);
    dc.textColour = text;
    std::snprintf(buffer, sizeof buffer, "%d", ConfidenceTenths(e->directorsConfidence));
    dc.DrawText(buffer, CGfxRect(267, 0, 350, 14), 256);
    std::snprintf(buffer, sizeof buffer, "%d", ConfidenceTenths(e->supportersConfidence));
    dc.DrawText(buffer, CGfxRect(351, 0, 434, 14), 256);
    dc.flags |= kStyleAlignLeft;
    dc.textColour = bright;
    if (CTeamHandle* h = g_world.GetTeamHandle(e->club)) dc.DrawText(h->GetName(), CGfxRect(3, 0, 101, 14), 256);
    dc.flags = flags;
}

// ---- the list ----

CCareerListWnd::~CCareerListWnd() {
    if (rowButtons)
        for (uint32_t i = 0; i < rows; ++i) rowButtons[i].Destroy();
    rowButtons.reset();
    scrollBar.Destroy();
    Destroy();
}

bool CCareerListWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const CManager* m, uint32_t rowCount,
                            bool withCurrentSeason, bool selectableRows) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    SetFont("DerIdu8");
    manager = m;
    if (!m) return true;
    rows = rowCount;
    total = m->GetHistoryCount() + (withCurrentSeason ? 1 : 0);
    entries.assign(total, CCareerSeason{});
    for (uint32_t i = 0; i < m->GetHistoryCount(); ++i) m->GetHistoryEntry(i, entries[i]);
    if (withCurrentSeason) entries[total - 1].Init(*m);
    scrollBar.Create(this, CGfxRect::FromSize(437, 18, 16, int(15 * rows) - 1), "", 0, 310, CGfxColour(120, 140, 160),
                     CGfxColour(120, 140, 160));
    scrollBar.SetRange(int(total), int(rows), 1, int(rows));
    scrollBar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    uint32_t first = 0;
    if (withCurrentSeason && total > rows) {
        first = total - rows;
        scrollBar.SetPosition(int(first));
    }
    rowButtons.reset(new CCareerRowButton[rows]);
    int lastShown = -1;
    for (uint32_t i = 0; i < rows; ++i) {
        CCareerRowButton& r = rowButtons[i];
        r.Create(this, CGfxRect::FromSize(2, 18 + 15 * int(i), 434, 14), "", 0x260000, int(200 + i),
                 CGfxColour::Inherit(), CGfxColour::Inherit());
        r.dataWord = first + i < total ? reinterpret_cast<intptr_t>(&entries[first + i]) : 0;
        if (r.dataWord) lastShown = int(i);
        if (!selectableRows) r.Enable(false, false);
    }
    if (withCurrentSeason && selectableRows && lastShown >= 0) rowButtons[lastShown].SetChecked(true);
    return true;
}

void CCareerListWnd::Scroll(int position) {
    if (!rowButtons) return;
    for (uint32_t i = 0; i < rows; ++i) {
        const uint32_t n = uint32_t(position < 0 ? 0 : position) + i;
        rowButtons[i].dataWord = n < total ? reinterpret_cast<intptr_t>(&entries[n]) : 0;
        rowButtons[i].Redraw();
    }
}

void CCareerListWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(CGfxRect(0, 0, Width(), Height()), kBlack, 256);
    const struct {
        int x, w;
        CGfxColour fill;
        const char* text;
    } heads[7] = {{2, 98, {0, 0, 132}, "TEAM"},       {101, 83, {82, 101, 123}, "DIVISION"},
                  {185, 41, {57, 81, 99}, "POS."},     {227, 41, {24, 52, 99}, "OBJ."},
                  {269, 83, {82, 101, 123}, "DIRECTORS"}, {353, 83, {57, 81, 99}, "PUBLIC"},
                  {437, 15, {57, 81, 99}, ""}};
    dc.textColour = kWhite;
    for (const auto& h : heads) {
        const CGfxRect r = CGfxRect::FromSize(h.x, 2, h.w, 14);
        dc.FillRectColour(r, h.fill, 256);
        if (*h.text) dc.DrawText(h.text, r, 256);
    }
}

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
