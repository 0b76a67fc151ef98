// The squad screen: the club's players by group and their cards.
#include "screens/squad/squad_screen.h"

#include <algorithm>
#include <memory>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "frame/format.h"
#include "screens/common/playerdialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/team.h"

namespace {
// Control ids: YOUTH TEAM carries that screen's id; a row and a scroll
// bar go by their position from the first id on.
enum : int { kScreenYouthTeam = 941, kIdFirstRow = 100, kIdLastRow = 120, kIdFirstBar = 150, kIdLastBar = 153 };

const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kGrey(128, 128, 128);
const CGfxColour kInherit = CGfxColour::Inherit();

// Both tables go by position group: keepers, defenders, midfielders, forwards. Rows are 16 pixels
// high, so a group ends at its origin plus 16 times its count: the keepers at 19 + 48 = 67, which
// leaves room for the next heading above 83. A change to one table has to be matched in the other
// and in the headings of the panel's Draw.
const int kVisible[4] = {3, 6, 6, 5};
const CGfxPoint kOrigin[4] = {{7, 19}, {7, 83}, {7, 195}, {7, 307}};

const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CSquadScreen::OnReturn), 0},
    {kEventClick, kScreenYouthTeam, kScreenYouthTeam, VD_EVENT_HANDLER(CSquadScreen::OnYouthTeam), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CSquadScreen::OnPlayer), 0},
    {kEventBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CSquadScreen::OnScroll), 0},
    {kEventForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CSquadScreen::OnScroll), 0},
    {kEventPageBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CSquadScreen::OnScroll), 0},
    {kEventPageForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CSquadScreen::OnScroll), 0},
    {kEventThumb, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CSquadScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CGameScreen::RootEventMap(), kEntries};

// Without a font the text uses whichever one the context has selected, and a font named here stays
// selected for the calls that follow.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour c, const char* font = nullptr) {
    if (font) dc.SelectFont(font);
    dc.SetTextColour(c);
    dc.DrawText(text, r, 256);
}

// The value is unsigned, so a caller whose number may be negative has to clamp it first; -1 would
// be printed as 4294967295.
void Number(CDrawContext& dc, uint32_t value, const CGfxRect& r, CGfxColour c) {
    char buffer[16];
    Text(dc, FormatUnsigned(buffer, value), r, c);
}

// The club holding the contract differs from the one the player is at. This decides both the LOAN
// column and whether a click may open the card.
bool IsLoanedOut(const CPlayer& p) { return p.contract.club != p.club; }

}  // namespace

int CSquadScreen::VisibleRows(int group) { return group >= 0 && group < 4 ? kVisible[group] : 0; }

// Index of the group's first row in the flat rows array, found by adding up the groups before it:
// 0, 3, 9 and 15. Control ids use the same index, so the two stay in step.
int CSquadScreen::FirstRow(int group) {
    int n = 0;
    for (int g = 0; g < group && g < 4; ++g) n += kVisible[g];
    return n;
}

// The body runs before the member controls are destructed, so the window is taken down while the
// rows, bars and pictures still exist.
CSquadScreen::~CSquadScreen() { Destroy(); }

const CEventMap* CSquadScreen::GetEventMap() const { return &kMap; }

// Failure to make the window, the panel, a button or the caption, or a missing club, gives 0. A
// bar or a row that cannot be made is just left out, and the screen still opens.
int CSquadScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    SetFont("DerIdu12");
    SetHelpPage("KALDEXA\\kx5mapla.htm");
    // The bars below are handed pointers to these four pictures and share them, so they must stay
    // members that live as long as the bars.
    arrowUpOn.LoadImage("recursos\\iconos\\arrowupon.bmp", 0, -1);
    arrowUpOff.LoadImage("recursos\\iconos\\arrowupoff.bmp", 0, -1);
    arrowDownOn.LoadImage("recursos\\iconos\\arrowdownon.bmp", 0, -1);
    arrowDownOff.LoadImage("recursos\\iconos\\arrowdownoff.bmp", 0, -1);
    if (!panel.Create(this, CGfxRect(8, 72, 516, 469))) return 0;
    panel.SetFont("DerIdu10");
    panel.dataWord = 0;
    if (!returnButton.Create(this, CGfxRect(531, 440, 625, 465), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180),
                             CGfxColour(160, 160, 200)) ||
        !youthButton.Create(this, CGfxRect(523, 360, 635, 385), "YOUTH TEAM", 0, kScreenYouthTeam, CGfxColour(255, 223, 0),
                            CGfxColour(206, 207, 255)))
        return 0;
    youthButton.LoadStateImage("recursos\\iconos\\plantilla\\juveniles.bmp", 0, 0, 50, 0);
    if (!caption.Create(this, CGfxRect(150, 16, 447, 43), "SQUAD MANAGEMENT", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack)) return 0;
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    const CGfxColour barColour(120, 140, 160);
    for (int g = 0; g < 4; ++g) {
        const CGfxPoint o = kOrigin[g];
        const int V = kVisible[g];
        const uint32_t n = club->CountOwnedPlayersInPosition(g);
        CScrollBarWnd& bar = scrollBars[g];
        if (bar.Create(&panel, CGfxRect::FromSize(o.x + 477, o.y + 1, 16, 16 * V - 2), "", 0, kIdFirstBar + g, barColour,
                       barColour)) {
            CScrollBarPartWnd& down = bar.Part(CScrollBarWnd::kForwardArrow);
            down.SetStateImage(&arrowDownOff, 0, 0, 50, 0);
            down.SetStateImage(&arrowDownOn, 3, 0, 50, -1);
            CScrollBarPartWnd& up = bar.Part(CScrollBarWnd::kBackArrow);
            up.SetStateImage(&arrowUpOff, 0, 0, 50, 0);
            up.SetStateImage(&arrowUpOn, 3, 0, 50, -1);
            bar.SetRange(int(n), V, 1, V);
        }
        // Rows are made only for players who exist: with two keepers the third row stays unmade,
        // and OnScroll then has to skip it.
        for (int i = 0; i < V && uint32_t(i) < n; ++i) {
            CSquadRowWnd& row = rows[FirstRow(g) + i];
            // The id encodes the row's place for OnPlayer. The fifth midfielder row is 100 + 9 + 4
            // = 113, at y 195 + 64 = 259.
            if (!row.Create(&panel, CGfxRect::FromSize(o.x, o.y + 16 * i, 466, 16), "", kStyleHoverColours,
                            kIdFirstRow + FirstRow(g) + i, kInherit, kInherit))
                continue;
            row.SetFont("DerIdu8");
            row.SetPlayer(club->GetNthOwnedPlayerInPosition(g, uint32_t(i)));
        }
    }
    teamLabel.Create(this, club->teamId, 0);
    dateLabel.Create(this, 447, 0);
    banner.Create(this, int16_t(club->teamId));
    return 1;
}

void CSquadScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrameSteps(panel.windowRect, 33, 99);
}

// Serves all four bars and each kind of scroll event, since it takes the new place from the bar
// and not from the event. A null control becomes -1 and is dropped by the range test.
void CSquadScreen::OnScroll(CControlWnd* control) {
    const int g = control ? control->controlId - kIdFirstBar : -1;
    if (g < 0 || g >= 4) return;
    // The position is the index of the first player shown: at 2, the six defender rows show
    // players 2 to 7.
    const int p = scrollBars[g].GetPosition();
    for (int i = 0; i < kVisible[g]; ++i) {
        CSquadRowWnd& row = rows[FirstRow(g) + i];
        if (!row.IsAlive()) continue;
        row.SetPlayer(Club()->GetNthOwnedPlayerInPosition(g, uint32_t(p + i)));
        row.Redraw(false);
    }
}

// Brings one group into line with the club's present list after a card has closed. The list may
// have changed length, so rows are made or destroyed as well as refilled.
void CSquadScreen::RefillGroup(int g) {
    const CGfxPoint o = kOrigin[g];
    const uint32_t n = Club()->CountOwnedPlayersInPosition(g);
    // The bar keeps its place as far as the shorter list allows.
    const int position = scrollBars[g].GetPosition();
    scrollBars[g].SetRange(int(n), kVisible[g], 1, kVisible[g]);
    scrollBars[g].SetPosition(position);
    // Read back because the bar may have settled lower. With eight defenders shown from 2 and one
    // gone, the furthest start is 1; using the old 2 would ask for a player past the end.
    const int first = scrollBars[g].GetPosition();
    for (int i = 0; i < kVisible[g]; ++i) {
        CSquadRowWnd& row = rows[FirstRow(g) + i];
        // Comparing i alone is enough: a list that fits its rows starts at 0, and a longer one
        // fills them all.
        if (uint32_t(i) < n) {
            if (!row.IsAlive() && !row.Create(&panel, CGfxRect::FromSize(o.x, o.y + 16 * i, 466, 16), "", kStyleHoverColours,
                                              kIdFirstRow + FirstRow(g) + i, kInherit, kInherit))
                continue;
            row.SetFont("DerIdu8");
            row.SetPlayer(Club()->GetNthOwnedPlayerInPosition(g, uint32_t(first + i)));
            row.Redraw(false);
        } else {
            // The row object stays in the array after its window goes, so its player pointer is
            // cleared as well.
            row.SetPlayer(nullptr);
            row.Destroy();
        }
    }
}

void CSquadScreen::OnPlayer(CControlWnd* control) {
    // The cast gives null for a null control or one that is not a row, and a row without a player
    // is ignored too.
    auto* row = dynamic_cast<CSquadRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    if (IsLoanedOut(*p)) {
        // The hex escape ends before the t only because t is not a hex digit; a letter from a to f
        // there would be read as part of it.
        ShowMessageBox(g_displayWnd, "VARDOLIN 98", "The player is loaned, you can\xB4t negotiate with him.", 0x1001);
        return;
    }
    const int index = row->controlId - kIdFirstRow;
    // Turns the row index back into its group. Id 113 gives index 13, which is past 3 and 9 but
    // short of 15, so group 2; the loop stops at 3, the last group.
    int group = 0;
    while (group < 3 && index >= FirstRow(group + 1)) ++group;
    // The non-throwing new returns null when memory runs out, which is turned into the toolkit's
    // own exception. The pointer frees the card on every way out, including a failed Open.
    std::unique_ptr<COwnPlayerDlg> card(new (std::nothrow) COwnPlayerDlg());
    if (!card) throw CGFXException("", CGFXException::kOutOfMemory);
    if (!card->Open(this, p, Club())) return;
    const int answer = card->RunModal(0);
    card->Destroy();
    // Only an answer of 0 rebuilds the group; after any other the rows stay as they were.
    if (answer == 0) RefillGroup(group);
}

// ---- drawing ----

void CSquadPanelWnd::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    Text(dc, "N\xBA", CGfxRect(9, 6, 34, 18), CGfxColour(0, 0, 128));
    // Column headings are in panel coordinates, while row cells count from the row's left edge, 7
    // pixels in. The AV cell at 259 to 283 thus falls at 266 to 290, under this heading, so move
    // the two together.
    Text(dc, "AV", CGfxRect(265, 6, 289, 18), CGfxColour(214, 60, 0));
    Text(dc, "MO", CGfxRect(290, 6, 314, 18), CGfxColour(74, 109, 173));
    Text(dc, "LOAN", CGfxRect(315, 6, 354, 18), CGfxColour(99, 130, 8));
    Text(dc, "WAGE", CGfxRect(352, 6, 421, 18), CGfxColour(148, 0, 0));
    Text(dc, "YEARS", CGfxRect(422, 6, 474, 18), CGfxColour(41, 60, 173));
    // Group names are left-aligned, unlike the column headings above, so the caller's flags are
    // kept and put back at the end.
    const uint32_t flags = dc.flags;
    dc.flags = (flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft;
    const CGfxColour heading(0, 0, 190);
    Text(dc, "KEEPERS", CGfxRect(47, 6, 175, 18), heading);
    Text(dc, "DEFENDERS", CGfxRect(47, 71, 175, 83), heading);
    Text(dc, "MIDFIELDERS", CGfxRect(47, 183, 175, 195), heading);
    Text(dc, "FORWARDS", CGfxRect(47, 294, 175, 306), heading);
    dc.flags = flags;
}

void CSquadRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    // Both borders take up the outer two pixels, so the fill below fits inside either one.
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), kGrey, 256);
    }
    dc.FillRectColour(local.Deflate(2), CGfxColour(247, 243, 247), 256);
    for (const int x : {258, 283, 308, 344, 414, 439}) dc.DrawVLine({x, 2}, h - 4, kGrey, 256);
    // The flag marks only players the current competition counts as non-EU. Without a competition,
    // or without a loaded flag picture, the space stays empty.
    if (g_currentCompetition && g_currentCompetition->IsNonEUCountry(p->nationality))
        if (const CSurface* flag = g_countries.GetFlag(p->nationality); flag && flag->HasPixels())
            dc.Blit(CGfxRect::FromPointSize({22, 3}, flag->Size()), *flag, 0, 0);
    auto cell = [h](int left, int right) { return CGfxRect(left, 2, right, h - 2); };
    // MARKET and OFFER have neighbouring boxes, 146 to 202 and 202 to 258, so a player can show
    // both.
    if (p->transferListed) {
        dc.FillRectColour(CGfxRect::FromSize(146, 2, 56, h - 4), CGfxColour(212, 159, 0), 256);
        Text(dc, "MARKET", cell(146, 202), kWhite, "Euro8");
    }
    if (p->offers.Count() > 0) {
        dc.FillRectColour(CGfxRect::FromSize(202, 2, 56, h - 4), CGfxColour(214, 125, 0), 256);
        Text(dc, "OFFER", cell(202, 258), kWhite, "Euro8");
    }
    // Either badge may have left Euro8 selected, and Number names no font, so the row's font is
    // chosen again here and after the wage.
    dc.SelectFont("DerIdu8");
    // The average of four, with the fraction dropped: a sum of 303 shows 75.
    Number(dc, uint32_t(p->GetQualitySum() / 4), cell(259, 283), CGfxColour(214, 60, 0));
    Number(dc, uint32_t(p->GetCurrentForm()), cell(284, 308), CGfxColour(74, 109, 173));
    Text(dc, IsLoanedOut(*p) ? "YES" : "NO", cell(309, 344), CGfxColour(99, 130, 8));
    char money[256];
    Text(dc, FormatMoney(money, p->contract.yearlyWage), cell(345, 414), CGfxColour(148, 0, 0), "Euro8");
    dc.SelectFont("DerIdu8");
    const CGfxColour blue(41, 60, 173);
    Number(dc, uint32_t(std::max(0, p->GetContractSeasons())), cell(415, 439), blue);
    const int left = p->GetContractSeasonsLeft();
    // A contract with one season or less to run is picked out in red on yellow. A negative count
    // is shown as 0.
    if (left > 1) {
        Number(dc, uint32_t(left), cell(440, 464), blue);
    } else {
        dc.FillRectColour(CGfxRect::FromSize(440, 2, 24, h - 4), CGfxColour(255, 255, 173), 256);
        Number(dc, uint32_t(std::max(0, left)), cell(440, 464), CGfxColour(255, 28, 0));
    }
    Number(dc, p->squadNumber, cell(3, 24), CGfxColour(0, 0, 128));
    // Only the name is left-aligned; the flags are restored so that later drawing on this context
    // keeps its own alignment.
    const uint32_t flags = dc.flags;
    dc.flags = (flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft;
    Text(dc, p->shortName ? p->shortName : "", cell(39, 142), kBlack);
    dc.flags = flags;
}
