// The manager history screen and its totals table.
#include "screens/career/manager_history.h"

#include "competitions/competition.h"
#include "frame/format.h"
#include "world/team.h"

namespace {
// Puts a human manager's past seasons on screen and adds up their matches per competition. Open
// builds the season list and the totals window, then the click handlers pass the totals a run of
// seasons as a pointer and a count. The totals window keeps no sums: its Draw works the figures
// out from that run on each paint, so a handler has to call Redraw after changing it. A chosen
// season and the TOTAL button exclude each other, and with neither chosen the run is empty.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);

// RETURN leads back to the board room and carries its screen id.
enum : int { kScreenBoardRoom = 944, kIdTotal = 101 };

// Each entry gives an event, a first and last control id and the handler; a single control repeats
// its id. All five scroll bar events share one handler, which reads the resulting position instead
// of the kind of movement. The zero entry ends the table.
const CEventMapEntry kHistoryEntries[] = {
    {kEventClick, kScreenBoardRoom, kScreenBoardRoom, VD_EVENT_HANDLER(CManagerHistoryScreen::OnReturn), 0},
    {kEventClick, kIdTotal, kIdTotal, VD_EVENT_HANDLER(CManagerHistoryScreen::OnTotal), 0},
    {kEventClick, CCareerListWnd::kFirstRowId, CCareerListWnd::kFirstRowId + 13, VD_EVENT_HANDLER(CManagerHistoryScreen::OnRow), 0},
    {kEventBack, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CManagerHistoryScreen::OnScroll), 0},
    {kEventForward, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CManagerHistoryScreen::OnScroll), 0},
    {kEventPageBack, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CManagerHistoryScreen::OnScroll), 0},
    {kEventPageForward, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CManagerHistoryScreen::OnScroll), 0},
    {kEventThumb, CCareerListWnd::kScrollBarId, CCareerListWnd::kScrollBarId, VD_EVENT_HANDLER(CManagerHistoryScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kHistoryMap = {CScreenWnd::RootEventMap(), kHistoryEntries};

struct Heading {
    int y;
    CGfxColour fill;
    const char* text;
};
// Draw puts the figures of row k at 18 + 15 * k without reading this table, so each y must keep to
// that formula: row 8 stands at 18 + 120 = 138. The order must also match RowCompetition.
const Heading kRowHeadings[9] = {
    {18, {74, 109, 173}, "LEAGUE"},      {33, {41, 93, 173}, "F.A. CUP"},   {48, {41, 93, 173}, "COCA COLA CUP"},
    {63, {41, 60, 173}, "CHARITY"},      {78, {99, 130, 8}, "U.E.F.A."},     {93, {82, 109, 0}, "CUP WINNER'S"},
    {108, {57, 89, 0}, "EUROPEAN CUP"},  {123, {49, 69, 0}, "SUPERCUP"},     {138, {24, 48, 0}, "INTERCONT."},
};
struct Column {
    int x, width;
    const char* text;
};
// The first six columns follow the order of the values array in Draw, and the seventh takes the
// position text.
const Column kColumns[7] = {{132, 35, "PLA"}, {168, 35, "WIN"}, {204, 35, "DR"},       {240, 35, "LOS"},
                            {276, 45, "GF"},  {322, 45, "GA"},  {368, 85, "POSITION"}};
}  // namespace

namespace {
// The competition of row k in a season: its own division for the league row.
int RowCompetition(const CCareerSeason& s, int k) {
    // Cup rows 1 to 8 map to competitions 4 to 11, so F.A. CUP is 4 and INTERCONT. is 11. Anything
    // outside 0 to 13 becomes -1, which callers must test before indexing a season's arrays.
    const int c = k == 0 ? s.competition : k + 3;
    return c >= 0 && c < 14 ? c : -1;
}
}  // namespace

// Adds up one row over the whole run. The league row follows each season's own division, so
// seasons spent in different divisions land in the same sum. An empty run gives zeros.
CHistoryTotalsWnd::Figures CHistoryTotalsWnd::RowFigures(int k) const {
    Figures f;
    for (uint32_t e = 0; first && e < count; ++e) {
        const CCareerSeason& s = first[e];
        const int c = RowCompetition(s, k);
        if (c < 0) continue;
        const uint32_t p = s.played[c], w = s.won[c], d = s.drawn[c];
        f.played += p;
        f.won += w;
        f.drawn += d;
        // Losses are derived, not stored: 38 played, 20 won and 10 drawn give 8. The values are
        // unsigned, so the test yields 0 where the subtraction would wrap to a huge number.
        f.lost += p >= w + d ? p - w - d : 0;
        f.goalsFor += s.goalsFor[c];
        f.goalsAgainst += s.goalsAgainst[c];
    }
    return f;
}

// Positions cannot be added up, so a run of several seasons has none.
const char* CHistoryTotalsWnd::PositionText(int k) const {
    if (!first || count != 1) return nullptr;
    const int c = RowCompetition(*first, k);
    if (c < 0 || first->played[c] == 0 || !g_competitions[c]) return nullptr;
    return g_competitions[c]->GetPositionName(first->finalPosition[c]);
}

void CHistoryTotalsWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kBlack);
    // The flags belong to the caller's context; they are changed for the table's text and put back
    // at the end.
    const uint32_t flags = dc.flags;
    dc.flags &= ~0x360u;
    dc.FillRectSize({2, 2}, {128, 14}, CGfxColour(206, 223, 247));
    dc.SetTextColour(CGfxColour(24, 52, 99));
    dc.DrawText("COMPETITION", CGfxRect(2, 2, 130, 16), 256);
    dc.SetTextColour(kWhite);
    for (const Heading& h : kRowHeadings) {
        dc.FillRectSize({2, h.y}, {128, 14}, h.fill);
        dc.DrawText(h.text, CGfxRect(2, h.y, 130, h.y + 14), 256);
    }
    for (int i = 0; i < 7; ++i) {
        const Column& c = kColumns[i];
        const CGfxRect r = CGfxRect::FromSize(c.x, 2, c.width, 14);
        dc.FillRectColour(r, i % 2 ? CGfxColour(82, 81, 123) : CGfxColour(99, 101, 140));
        dc.DrawText(c.text, r, 256);
    }
    // The cells are painted even for an empty run, which leaves the bare table standing.
    for (int k = 0; k < 9; ++k)
        for (int i = 0; i < 7; ++i)
            dc.FillRectSize({kColumns[i].x, 18 + 15 * k}, {kColumns[i].width, 14},
                            i % 2 ? CGfxColour(182, 181, 222) : CGfxColour(206, 207, 255));
    if (first && count) {
        dc.SetTextColour(kBlack);
        for (int k = 0; k < 9; ++k) {
            const Figures f = RowFigures(k);
            const uint32_t values[6] = {f.played, f.won, f.drawn, f.lost, f.goalsFor, f.goalsAgainst};
            const int y = 18 + 15 * k;
            char text[32];
            for (int i = 0; i < 6; ++i) {
                FormatUnsigned(text, values[i]);
                dc.DrawText(text, CGfxRect::FromSize(kColumns[i].x, y, kColumns[i].width, 14), 256);
            }
            // A null position leaves the cell blank.
            if (const char* position = PositionText(k))
                dc.DrawText(position, CGfxRect::FromSize(kColumns[6].x, y, kColumns[6].width, 14), 256);
        }
    }
    dc.flags = flags;
}

const CEventMap* CManagerHistoryScreen::GetEventMap() const { return &kHistoryMap; }

// Expects the club as data. Only a failed Create returns 0; without a human manager the screen
// still opens, with just its caption and RETURN button.
int CManagerHistoryScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, 935, data)) return 0;
    CTeam* club = static_cast<CTeam*>(data);
    SetFont("DerIdu8");
    SetHelpPage("KALDEXA\\kx5prinf.htm");
    arrow.LoadImage("recursos\\iconos\\historial\\flecha.bmp");
    returnButton.Create(this, CGfxRect::FromSize(508, 440, 100, 25), "RETURN", 0, kScreenBoardRoom, CGfxColour(255, 255, 0),
                        CGfxColour(160, 160, 200));
    caption.Create(this, CGfxRect::FromSize(30, 17, 336, 27), "MANAGER HISTORY", kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 0, kWhite, CGfxColour::Inherit());
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    // 0xFFFF in humanManager means that no human runs the club.
    if (!club || club->humanManager == 0xFFFF) return 1;
    manager = GetManager(club->humanManager);
    if (!manager) return 1;
    totals.Create(this, CGfxRect::FromSize(17, 316, 455, 154), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    totals.SetFont("DerIdu8");
    list.Create(this, CGfxRect(18, 78, 472, 292), manager, 13, true, true);
    totalButton.Create(this, CGfxRect::FromSize(510, 316, 100, 25), "TOTAL", kStyleToggle, kIdTotal, CGfxColour(255, 223, 0),
                       CGfxColour(214, 223, 173));
    nameLabel.Create(this, CGfxRect::FromSize(366, 21, 151, 16), manager->name, 0, 0, CGfxColour(24, 52, 99),
                     CGfxColour(206, 223, 247));
    nameLabel.SetFont("DerIdu12");
    // Counts down without letting the unsigned index pass below 0: 13 rows are visited as 12 to 0.
    // The lowest row that holds a season supplies the first totals; if no row has one, the totals
    // stay empty.
    for (uint32_t i = list.rows; i-- > 0;) {
        if (list.rowButtons && list.rowButtons[i].entry) {
            totals.Show(list.rowButtons[i].entry, 1);
            break;
        }
    }
    return 1;
}

void CManagerHistoryScreen::OnReturn(CControlWnd*) { EndModal(kScreenBoardRoom); }

void CManagerHistoryScreen::OnTotal(CControlWnd*) {
    if (totalButton.IsChecked()) {
        for (uint32_t i = 0; i < list.rows; ++i)
            if (list.rowButtons[i].IsChecked()) list.rowButtons[i].SetChecked(false);
        // The totals read straight from the list's entries, so these must stay in place while they
        // are shown.
        totals.Show(list.entries.empty() ? nullptr : list.entries.data(), list.total);
    } else {
        totals.Show(nullptr, 0);
    }
    totals.Redraw(true);
}

// A control that is not a row button is handled like a row being switched off: the totals go
// empty.
void CManagerHistoryScreen::OnRow(CControlWnd* control) {
    auto* row = dynamic_cast<CCareerRowButton*>(control);
    if (row && row->IsChecked()) {
        if (totalButton.IsChecked()) totalButton.SetChecked(false);
        totals.Show(row->entry, 1);
    } else {
        totals.Show(nullptr, 0);
    }
    totals.Redraw(true);
}

void CManagerHistoryScreen::OnScroll(CControlWnd*) { list.Scroll(list.scrollBar.GetPosition()); }

void CManagerHistoryScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    if (arrow.HasPixels())
        dc.DrawSprite(0x10, 0, 0, CGfxRect::FromPointSize({491, 316}, arrow.Size()), arrow, nullptr, {0, 0}, 256);
    // One pixel larger on each side than nameLabel, which is 151 by 16 at (366, 21).
    dc.DrawRectOutline(CGfxRect::FromSize(365, 20, 153, 18), kBlack);
}
