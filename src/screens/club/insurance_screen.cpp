/*
 * Shows the squad in four position groups, each player with wage, insurance group and cost, and
 * lets the insurance group be changed. Open builds fixed row slots, each a card button, a player
 * row and an insurance cell under one slot number. Scrolling does not move these windows but puts
 * other player pointers into them. Handlers recover the slot by subtracting the first id of a
 * range, and the player comes from the slot's window. A right click on a cell or a button of the
 * policy dialog writes insuranceGroup straight into the player, and the drawing code reads it back
 * from there.
 */
#include "screens/club/insurance_screen.h"

#include <algorithm>
#include <cstdio>

#include "frame/screen_seam.h"
#include "screens/club/ground_common.h"
#include "screens/common/playercard.h"
#include "world/insurance.h"
#include "world/player.h"
#include "world/team.h"

using namespace groundui;

namespace {

// Row slots per position group, 17 in total. The info, card and cell id ranges each span 17 ids,
// so a change here has to be carried into those ranges and the layout below.
const int kVisible[4] = {3, 5, 5, 4};
// Top left of each list in the panel's coordinates. Rows are 16 high, so the keepers end at 19 + 3
// * 16 = 67, their successors' heading stands at 70 and the defenders' list starts at 83.
const CGfxPoint kOrigin[4] = {{21, 19}, {21, 83}, {21, 179}, {21, 275}};
const char* const kHeadings[4] = {"KEEPERS", "DEFENDERS", "MIDFIELDERS", "FORWARDS"};
const int kHeadingY[4] = {5, 70, 166, 262};
// Both colour tables are indexed by the insurance group as shown (0 to 3), not by position group,
// so an index has to pass through ShownInsuranceGroup first.
const CGfxColour kGroupText[4] = {CGfxColour(0, 0, 0), CGfxColour(57, 89, 0), CGfxColour(0, 0, 132),
                                  CGfxColour(82, 0, 0)};
const CGfxColour kGroupFill[4] = {CGfxColour(255, 255, 255), CGfxColour(173, 223, 173), CGfxColour(182, 203, 222),
                                  CGfxColour(255, 255, 173)};
const CGfxColour kInjuredFill(214, 190, 82);

// Control ids of the screen (a row's info, card button and insurance cell
// go by the row's number) and of the policy dialog.
enum : int {
    // 900 and 934 to 937 occur twice, for the screen and for the dialog. They do not clash because
    // each window has its own event map.
    kIdReturn = 900, kIdParameters = 210, kIdRating = 211, kIdFirstInfoRow = 150, kIdLastInfoRow = 166,
    kIdFirstBar = 200, kIdLastBar = 203, kIdFirstCard = 250, kIdLastCard = 266, kIdFirstCell = 934, kIdLastCell = 950,
    kIdOk = 900, kIdFirstGroup = 934, kIdLastGroup = 937,
};

// One entry covers a whole id range, so the handlers work out the slot from the control's id. The
// five scroll events share one handler, which reads the bar's position instead of telling the
// events apart. The zero entry closes the table.
const CEventMapEntry kInsuranceEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CInsuranceScreen::OnReturn), 0},
    {kEventClick, kIdParameters, kIdParameters, VD_EVENT_HANDLER(CInsuranceScreen::OnParameters), 0},
    {kEventClick, kIdRating, kIdRating, VD_EVENT_HANDLER(CInsuranceScreen::OnRating), 0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(CInsuranceScreen::OnPlayerCard), 0},
    {kEventClick, kIdFirstCell, kIdLastCell, VD_EVENT_HANDLER(CInsuranceScreen::OnPolicy), 0},
    {kEventEnter, kIdFirstInfoRow, kIdLastInfoRow, VD_EVENT_HANDLER(CInsuranceScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstInfoRow, kIdLastInfoRow, VD_EVENT_HANDLER(CInsuranceScreen::OnRowLeave), 0},
    {kEventBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInsuranceScreen::OnScroll), 0},
    {kEventForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInsuranceScreen::OnScroll), 0},
    {kEventPageBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInsuranceScreen::OnScroll), 0},
    {kEventPageForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInsuranceScreen::OnScroll), 0},
    {kEventThumb, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInsuranceScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kInsuranceMap = {CScreenWnd::RootEventMap(), kInsuranceEntries};

const CEventMapEntry kPolicyEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CInsurancePolicyDlg::OnOk), 0},
    {kEventClick, kIdFirstGroup, kIdLastGroup, VD_EVENT_HANDLER(CInsurancePolicyDlg::OnGroup), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kPolicyMap = {CScreenWnd::RootEventMap(), kPolicyEntries};

// The buffer must hold at least 64 characters, since that size is passed on whatever the caller
// supplies.
char* Money(char* out, double amount) { return FormatMoney(out, amount, 64); }

}  // namespace

// The factor is one twelfth as a float: a yearly wage of 120000 gives about 10000 a month.
float GetMonthlyWage(const CPlayer& p) { return p.contract.yearlyWage * 0.083333336f; }
uint32_t GetMonthlyPremium(const CPlayer& p, int group) { return CalcInsurancePremium(group, GetMonthlyWage(p)); }
// Writes the premium times 0.005 with no decimals, so a premium of 3000 appears as 15. The info
// panel prints the unscaled premium as money, so the two figures differ by design of the code.
// With a size of 0 the buffer is left untouched.
const char* CostText(char* out, size_t size, const CPlayer& p, int group) {
    CFixedString premium;
    premium.FormatDecimal(double(GetMonthlyPremium(p, group)) * 0.005, 0);
    if (size) std::snprintf(out, size, "%s", premium.c_str());
    return out;
}
// Cycles 0, 1, 2, 3 and back to 0. A stored value above 3 counts as 0 first, so 7 goes to 1.
uint8_t NextInsuranceGroup(uint8_t group) { return uint8_t((ShownInsuranceGroup(group) + 1) % 4); }
// Maps a stored value above 3 to 0, uninsured, which also keeps the result a valid index into the
// four-entry colour and image tables.
uint8_t ShownInsuranceGroup(uint8_t group) { return group <= 3 ? group : 0; }

// Adds up the slots of the groups before this one: group 2 starts at 3 + 5 = 8. The result depends
// on slots and not on squad size, so a group's first slot stays put when an earlier group has few
// players.
int CInsuranceScreen::FirstRow(int group) {
    int n = 0;
    for (int g = 0; g < group && g < 4; ++g) n += kVisible[g];
    return n;
}
// A group outside 0 to 3 has no rows, which keeps the table from being read out of bounds.
int CInsuranceScreen::VisibleRows(int group) { return group >= 0 && group < 4 ? kVisible[group] : 0; }

CInsuranceScreen::~CInsuranceScreen() { Destroy(); }

const CEventMap* CInsuranceScreen::GetEventMap() const { return &kInsuranceMap; }

// Returns 1 once everything is built and 0 if the window cannot be created or there is no club. In
// the latter case the window already exists, and the destructor's Destroy takes it down.
int CInsuranceScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    SetHelpPage("KALDEXA\\kx5maseg.htm");
    // The card buttons below are handed the addresses of these two images, so the images must stay
    // in place as long as the buttons use them.
    cardImage.LoadImage("recursos\\iconos\\alineacion\\fichatit.bmp", 0, -1);
    cardImageOver.LoadImage("recursos\\iconos\\alineacion\\fichatit2.bmp", 0, -1);
    CreateTitle(*this, "INSURANCE");
    returnButton.Create(this, Box(525, 432, 110, 25), "RETURN", 0, kIdReturn, kReturnText, kButtonFace);
    parametersButton.Create(this, Box(370, 432, 70, 25), "PARAM.", kStyleRadio | kStyleToggle, kIdParameters, kYellow, kButtonFace);
    ratingButton.Create(this, Box(447, 432, 70, 25), "RATING", kStyleRadio, kIdRating, kYellow, kButtonFace);
    // The mode is a global and outlives the screen, so the button that matches the last choice is
    // checked on opening.
    if (g_showParameters) parametersButton.SetChecked(true);
    else ratingButton.SetChecked(true);
    squadPanel.Create(this, CGfxRect(7, 67, 633, 414));
    squadPanel.SetFont("DerIdu10");
    for (int g = 0; g < 4; ++g) {
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\seguros\\seguro%ld.bmp", long(g));
        squadPanel.groups[g].LoadImage(path, 0, -1);
        std::snprintf(path, sizeof path, "recursos\\iconos\\seguros\\seguro%ldover.bmp", long(g));
        squadPanel.groupsOver[g].LoadImage(path, 0, -1);
    }
    squadPanel.miniInsurance.LoadImage("recursos\\iconos\\seguros\\miniseguro.bmp", 0, -1);
    infoPanel.Create(this, Box(7, 423, 361, 45), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    infoPanel.SetFont("DerIdu8");
    infoPanel.banknote.LoadImage("recursos\\iconos\\seguros\\billete.bmp", 0, -1);
    infoPanel.miniInsurance.LoadImage("recursos\\iconos\\seguros\\miniseguro.bmp", 0, -1);
    // Zero means no player: the panel then draws its frame and captions without any values.
    infoPanel.dataWord = 0;
    for (int g = 0; g < 4; ++g) {
        const CGfxPoint o = kOrigin[g];
        const uint32_t count = club->CountPlayersInPosition(g);
        // The bar is as tall as its group's visible rows, 16 * 3 - 2 = 46 for the keepers, and
        // gets the full player count together with the number of rows in view.
        CreateListScrollBar(scrollBars[g], &squadPanel, Box(o.x + 581, o.y + 1, 16, 16 * kVisible[g] - 2), kIdFirstBar + g,
                            int(count), kVisible[g]);
        // Slots are created only for players that exist. With two keepers slot 2 stays without
        // windows, and OnScroll relies on this when it skips rows that are not alive.
        for (int j = 0; j < kVisible[g] && uint32_t(j) < count; ++j) {
            const int n = FirstRow(g) + j;
            CPlayer* p = club->GetNthPlayerInPosition(g, uint32_t(j));
            CButtonWnd& card = cardButtons[n];
            // The card button carries no player of its own. Its id gives the slot, and
            // OnPlayerCard asks the row in that slot.
            if (card.Create(&squadPanel, Box(o.x - 17, o.y + 16 * j + 1, 15, 13), "", 0, kIdFirstCard + n, kBlack, kWhite)) {
                card.SetStateImage(&cardImage, 0, 0, 50, 0);
                card.SetStateImage(&cardImageOver, 1, 0, 50, 0);
                card.SetStateImage(&cardImageOver, 3, 0, 50, 0);
                card.stateLevels[3] = 128;
            }
            CInsurancePlayerRowWnd& row = rows[n];
            if (row.Create(&squadPanel, Box(o.x, o.y + 16 * j - 1, 448, 16), "", kStyleHoverColours, kIdFirstInfoRow + n,
                           CGfxColour(128, 128, 128), CGfxColour(247, 243, 247))) {
                row.SetFont("DerIdu8");
                row.painted = 1;
                row.SetPlayer(p);
            }
            CInsuranceCellWnd& cell = cells[n];
            // The cell draws with the group images loaded into the panel, so it needs this
            // pointer; without it Draw leaves the images out.
            cell.panel = &squadPanel;
            if (cell.Create(&squadPanel, Box(o.x + 450, o.y + 16 * j, 125, 14), "", kStyleHoverColours, kIdFirstCell + n,
                            CGfxColour::Inherit(), CGfxColour::Inherit())) {
                cell.SetFont("DerIdu8");
                // The hit area spans 1 to 23 across, the part left of the divider at 23 where Draw
                // puts the group image, so the number and the cost lie outside it. The minimum
                // keeps it inside a smaller cell.
                cell.hitRect = CGfxRect(1, 1, std::min(cell.Width(), 23), std::min(cell.Height(), 13));
                // The cell holds the bare pointer and does not own the player. OnScroll replaces
                // it together with the row's player.
                cell.dataWord = reinterpret_cast<intptr_t>(p);
            }
        }
    }
    matchLabel.Create(this, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);
    return 1;
}

// The rows look at the flag when they draw, so setting it and redrawing the panel is enough to
// switch the view.
void CInsuranceScreen::OnParameters(CControlWnd*) {
    g_showParameters = 1;
    squadPanel.Redraw(true);
}

void CInsuranceScreen::OnRating(CControlWnd*) {
    g_showParameters = 0;
    squadPanel.Redraw(true);
}

// Id 258 gives slot 8, the first midfielder row. The player is read from the row at the time of
// the click, so the card matches the list after scrolling too.
void CInsuranceScreen::OnPlayerCard(CControlWnd* button) {
    const int n = button->controlId - kIdFirstCard;
    if (n < 0 || n >= kRows || !g_interactive) return;
    CPlayer* p = rows[n].Player();
    if (!p) return;
    CPlayerInfoDlg card;
    if (card.Open(this, p, Club())) card.RunModal(0);
    // Destroy runs whether or not the dialog opened; only RunModal depends on Open.
    card.Destroy();
}

// The cast holds because the event map sends only the cell ids here. An injured player's policy is
// locked: while weeks are left on his injury the dialog does not open.
void CInsuranceScreen::OnPolicy(CControlWnd* control) {
    auto* cell = static_cast<CInsuranceCellWnd*>(control);
    CPlayer* p = cell->Player();
    if (!p || p->injury.weeksLeft != 0 || !g_interactive) return;
    CInsurancePolicyDlg dialog;
    if (dialog.Open(this, p)) dialog.RunModal(0);
    dialog.Destroy();
    // The dialog writes the new group into the player itself, so the cell and the info panel only
    // have to be drawn again.
    cell->Redraw(false);
    infoPanel.Redraw(false);
}

// Hands the hovered row's player pointer to the info panel; OnRowLeave sets it back to zero.
void CInsuranceScreen::OnRowEnter(CControlWnd* row) {
    infoPanel.dataWord = row->dataWord;
    infoPanel.Redraw(true);
}

void CInsuranceScreen::OnRowLeave(CControlWnd*) {
    infoPanel.dataWord = 0;
    infoPanel.Redraw(false);
}

// Refills the group's slots from the bar's position. With bar 201 at position 4, slots 3 to 7 show
// defenders 4 to 8, counted from zero.
void CInsuranceScreen::OnScroll(CControlWnd* control) {
    const int g = control->controlId - kIdFirstBar;
    if (g < 0 || g >= 4) return;
    const int pos = scrollBars[g].GetPosition();
    for (int j = 0; j < kVisible[g]; ++j) {
        const int n = FirstRow(g) + j;
        if (!rows[n].IsAlive()) continue;
        CPlayer* p = Club()->GetNthPlayerInPosition(g, uint32_t(pos + j));
        // Row and cell must change together, or the insurance of one player would stand beside the
        // name of another. The card button needs no update because it goes through the row.
        rows[n].SetPlayer(p);
        cells[n].dataWord = reinterpret_cast<intptr_t>(p);
        rows[n].Redraw(false);
        cells[n].Redraw(false);
    }
}

void CInsuranceScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrameSteps(CGfxRect(7, 67, 633, 414), 33, 99);
}

// Steps to the next group without the dialog, under the same injury lock as OnPolicy: a player
// with weeks left keeps the group he has.
void CInsuranceCellWnd::OnRButtonDown(int x, int y, uint32_t flags) {
    CButtonWnd::OnRButtonDown(x, y, flags);
    CPlayer* p = Player();
    if (!p || p->injury.weeksLeft != 0) return;
    p->insuranceGroup = NextInsuranceGroup(p->insuranceGroup);
    Redraw(false);
}

// ---- drawing ----

void CInsuranceSquadPanel::Draw(CDrawContext& dc) {
    // The headings are in panel coordinates, while rows and cells draw in their own. Rows start 21
    // to the right, so the row's age column at 347 lies at 368 here; moving a column means
    // changing both places.
    CPlayerIconsWnd::Draw(dc);
    AlignCentre(dc);
    DrawTextIn(dc, "N\xBA", CGfxRect(25, 5, 48, 17), CGfxColour(0, 0, 128));
    DrawTextIn(dc, "EN", CGfxRect(166, 5, 191, 17), CGfxColour(150, 0, 0));
    const CGfxColour bars(100, 100, 140);
    DrawTextIn(dc, "SP", CGfxRect(191, 5, 216, 17), bars);
    DrawTextIn(dc, "ST", CGfxRect(216, 5, 241, 17), bars);
    DrawTextIn(dc, "AG", CGfxRect(240, 5, 265, 17), bars);
    DrawTextIn(dc, "QU", CGfxRect(266, 5, 291, 17), bars);
    DrawTextIn(dc, "FI", Box(293, 5, 25, 12), CGfxColour(42, 95, 170));
    DrawTextIn(dc, "MO", Box(317, 5, 25, 12), CGfxColour(80, 110, 5));
    DrawTextIn(dc, "AV", Box(342, 5, 25, 12), CGfxColour(212, 95, 0));
    AlignLeft(dc);
    for (int g = 0; g < 4; ++g) DrawTextIn(dc, kHeadings[g], Box(60, kHeadingY[g], 128, 12), CGfxColour(0, 0, 190));
    AlignCentre(dc);
    dc.SelectFont("DerIdu8");
    DrawTextIn(dc, "AGE", Box(367, 4, 41, 11), kBlack);
    DrawTextIn(dc, "WAGE", Box(409, 4, 57, 11), kBlack);
    DrawTextIn(dc, "INSUR.", Box(471, 4, 59, 12), kBlack);
    DrawTextIn(dc, "COST", Box(539, 4, 47, 12), kBlack);
}

void CInsurancePlayerRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    // The whole row every time: the canvas is repainted from the panel up.
    painted = 1;
    CPlayerRowWnd::Draw(dc);
    const bool injured = p->injury.weeksLeft != 0;
    const CGfxColour text = injured ? CGfxColour(173, 125, 0) : CGfxColour(132, 130, 132);
    // Covers the age and wage part with the row's face colour, or with the injury colour, before
    // the dividers and figures go on top.
    dc.FillRectColour(CGfxRect(347, 2, 446, 14), injured ? CGfxColour(214, 190, 82) : faceColour, 256);
    for (const int x : {346, 382}) dc.DrawVLine({x, 2}, 12, textColour);
    AlignCentre(dc);
    // The age is held at 0 or above before the cast, as a negative value would turn into a huge
    // unsigned number.
    DrawNumberIn(dc, uint32_t(std::max(0, p->GetAge())), CGfxRect(347, 2, 383, 14), text);
    char money[64];
    DrawTextIn(dc, Money(money, GetMonthlyWage(*p)), CGfxRect(383, 2, 445, 14), text);
    if (p->GetStatus() == 0 && g_showParameters == 0) {
        // His playing position ("RIGHT BACK"), not his group: the heading names that.
        AlignRight(dc);
        // The role indexes a name table, so 18 and above print nothing instead of reading past it.
        DrawTextIn(dc, p->currentRole < 18 ? g_positionNamesShort[p->currentRole] : "", Box(212, 2, 109, 12), kBlack);
        AlignCentre(dc);
    }
}

void CInsuranceCellWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    dc.DrawRectOutline(GetLocalRect(), kBlack);
    const CPlayer* p = Player();
    // A slot whose player is gone, as can happen when the list is refilled, is drawn as a blank
    // box with its divider.
    if (!p) {
        dc.FillRectColour(GetLocalRect().Deflate(1), kWhite, 256);
        dc.DrawVLine({57, 1}, h - 2, kBlack);
        return;
    }
    const bool injured = p->injury.weeksLeft != 0;
    const uint8_t g = ShownInsuranceGroup(p->insuranceGroup);
    const CGfxColour a = injured ? kInjuredFill : kGroupFill[g];
    // The cost side is white for the uninsured and grey for groups 1 to 3; an injury overrides
    // both sides with one colour.
    const CGfxColour b = injured ? kInjuredFill : g == 0 ? kWhite : CGfxColour(198, 195, 198);
    dc.FillRectColour(Box(1, 1, 56, h - 2), a, 256);
    dc.FillRectColour(Box(58, 1, 66, h - 2), b, 256);
    // An injured player gets no group image, in keeping with the lock on his policy. His group
    // number and cost are still drawn below if he is insured.
    if (!injured && panel) {
        DrawImageAt(dc, 1, 1, (state & kStateHover) ? panel->groupsOver[g] : panel->groups[g]);
        dc.DrawVLine({23, 1}, h - 2, kBlack);
    }
    if (g != 0) {
        if (panel) DrawSpriteAt(dc, 33, 2, panel->miniInsurance);
        AlignCentre(dc);
        DrawNumberIn(dc, g, CGfxRect(43, 0, 54, h), kGroupText[g]);
        char cost[64];
        DrawTextIn(dc, CostText(cost, sizeof cost, *p, g), CGfxRect(58, 0, 124, h), CGfxColour(173, 60, 82));
    }
    dc.DrawVLine({57, 1}, h - 2, kBlack);
}

// The positions are fixed for a panel of 361 by 45, the size used both on the screen and in the
// policy dialog. A change of size has to be made in both and in the numbers here.
void CInsuranceInfoPanel::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(Box(2, 18, 357, 25), kWhite, 256);
    dc.DrawHLine({2, 17}, w - 4, kBlack);
    dc.FillRectColour(Box(193, 2, 2, h - 4), kBlack, 256);
    dc.FillRectColour(Box(2, 2, 191, 15), CGfxColour(115, 146, 189), 256);
    dc.FillRectColour(Box(195, 2, 164, 15), CGfxColour(181, 203, 222), 256);
    DrawImageAt(dc, 5, 20, banknote);
    AlignCentre(dc);
    DrawTextIn(dc, "MONTHLY WAGE", CGfxRect(2, 20, 193, 32), CGfxColour(115, 146, 189));
    DrawTextIn(dc, "MONTHLY COST", CGfxRect(195, 20, 359, 32), CGfxColour(173, 60, 82));
    const CPlayer* p = Player();
    // Frame, captions and banknote are already drawn, so the panel keeps its look while no row is
    // hovered.
    if (!p) return;
    char text[256], money[64];
    // A null name becomes an empty string, since passing null to %s is undefined.
    std::snprintf(text, sizeof text, "%s (age %ld)", p->shortName ? p->shortName : "", long(p->GetAge()));
    DrawTextIn(dc, text, CGfxRect(2, 2, 193, 17), CGfxColour(24, 52, 99));
    DrawTextIn(dc, Money(money, GetMonthlyWage(*p)), CGfxRect(2, 31, 193, 41), kBlack);
    const uint8_t g = ShownInsuranceGroup(p->insuranceGroup);
    DrawTextIn(dc, Money(money, GetMonthlyPremium(*p, g)), CGfxRect(195, 31, 359, 41), kBlack);
    dc.SelectFont("DerIdu10");
    if (g != 0) {
        DrawSpriteAt(dc, 199, 4, miniInsurance);
        std::snprintf(text, sizeof text, "INSUR. GROUP %u", unsigned(g));
        DrawTextIn(dc, text, Box(207, 2, 152, 15), CGfxColour(57, 85, 132));
    } else {
        DrawTextIn(dc, "UNINSURED", Box(195, 2, 164, 15), CGfxColour(57, 85, 132));
    }
    dc.SelectFont("DerIdu8");
}

// ---- the policy dialog ----

CInsurancePolicyDlg::~CInsurancePolicyDlg() { Destroy(); }

const CEventMap* CInsurancePolicyDlg::GetEventMap() const { return &kPolicyMap; }

// Returns 0 if the window cannot be made, and OnPolicy then skips the modal run. Otherwise the
// children are built first and the dialog is redrawn and activated last, so that it appears
// complete.
int CInsurancePolicyDlg::Open(CControlWnd* parentWnd, CPlayer* p) {
    if (!CScreenWnd::Create(parentWnd, Box(104, 86, 451, 307), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, CGfxColour::Inherit())) return 0;
    player = p;
    SetFont("DerIdu14");
    style |= kStyleStyledText;
    for (int n = 0; n < 3; ++n) {
        char path[64];
        // File numbers start at 1 and the array at 0, so seals[0] belongs to group 1.
        std::snprintf(path, sizeof path, "recursos\\iconos\\seguros\\sello%ld.bmp", long(n + 1));
        seals[n].LoadImage(path, 0, -1);
    }
    policy.LoadImage("recursos\\iconos\\seguros\\poliza.bmp", 0, -1);
    infoPanel.banknote.LoadImage("recursos\\iconos\\seguros\\billete.bmp", 0, -1);
    infoPanel.miniInsurance.LoadImage("recursos\\iconos\\seguros\\miniseguro.bmp", 0, -1);
    okButton.Create(this, Box(350, 273, 72, 25), "OK", 0, kIdOk, kYellow, kButtonFace);
    // The colours of 1 to 3 repeat kGroupText and the kColours table in Draw, so a group's colour
    // has to be changed in all three places.
    static const struct {
        const char* caption;
        int x, w;
        CGfxColour colour;
    } kGroups[4] = {{"NONE", 22, 94, CGfxColour(214, 125, 0)},
                    {"1", 124, 36, CGfxColour(57, 89, 0)},
                    {"2", 164, 36, CGfxColour(0, 0, 132)},
                    {"3", 204, 36, CGfxColour(82, 0, 0)}};
    for (int g = 0; g < 4; ++g) {
        CPolicyGroupButtonWnd& b = groupButtons[g];
        if (b.Create(this, Box(kGroups[g].x, 273, kGroups[g].w, 26), kGroups[g].caption, kStyleHoverColours, kIdFirstGroup + g,
                     kGroups[g].colour, CGfxColour::Inherit()))
            b.SetFont("DerIdu12");
    }
    infoPanel.Create(this, Box(42, 33, 361, 45), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    infoPanel.SetFont("DerIdu8");
    infoPanel.SetPlayer(p);
    RedrawWithTransition(11);
    Activate();
    return 1;
}

// The choice goes into the player at once and is not held back until OK. Id 936 gives group 2, and
// 934, the NONE button, gives 0. The info panel then shows the new group and premium.
void CInsurancePolicyDlg::OnGroup(CControlWnd* button) {
    const int g = button->controlId - kIdFirstGroup;
    if (!player || g < 0 || g > 3) return;
    player->insuranceGroup = uint8_t(g);
    infoPanel.Redraw(true);
}

void CInsurancePolicyDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    DrawStripedBar(dc, CGfxRect(2, 2, w - 2, 23), CGfxColour(0, 0, 132), CGfxColour(41, 60, 173));
    dc.FillRectColour(Box(2, 23, w - 4, 2), kBlack, 256);
    dc.FillRectColour(Box(2, 25, w - 4, h - 27), kGrey222, 256);
    // The three policies stand 140 apart, at 20, 160 and 300; the headings and premiums below use
    // the same step.
    for (const int x : {20, 160, 300}) DrawImageAt(dc, x, 102, policy);
    DrawImageAt(dc, 77, 206, seals[0]);
    DrawImageAt(dc, 216, 206, seals[1]);
    DrawImageAt(dc, 359, 206, seals[2]);
    AlignCentre(dc);
    DrawTextIn(dc, "INSURANCE POLICY", CGfxRect(2, 2, w - 2, 23), kWhite);
    static const CGfxColour kColours[3] = {CGfxColour(57, 89, 0), CGfxColour(0, 0, 132), CGfxColour(82, 0, 0)};
    static const char* const kNames[3] = {"GROUP 1", "GROUP 2", "GROUP 3"};
    for (int g = 0; g < 3; ++g) DrawTextIn(dc, kNames[g], CGfxRect(20 + 140 * g, 85, 147 + 140 * g, 100), kColours[g]);
    dc.SelectFont("DerIdu10");
    // Drops the styled-text flag that Open put into the style, so the premiums and the small print
    // are drawn without it.
    dc.flags &= ~uint32_t(kStyleStyledText);
    for (int g = 0; g < 3; ++g) {
        char money[64], text[96];
        // Column g stands for group g + 1, since the uninsured group has no policy. The three
        // prices depend on the wage alone and not on the group chosen. Without a player they are
        // worked out for a wage of 0.
        const uint32_t premium = player ? GetMonthlyPremium(*player, g + 1) : CalcInsurancePremium(g + 1, 0.0f);
        std::snprintf(text, sizeof text, "%s/month", Money(money, premium));
        DrawTextIn(dc, text, CGfxRect(20 + 140 * g, 230, 147 + 140 * g, 245), kColours[g]);
    }
    dc.DrawRectOutline(Box(9, 263, 246, 25), CGfxColour(165, 162, 165));
    // Paints the background grey over part of the outline's top edge, opening a gap in which the
    // SELECT GROUP caption sits.
    dc.DrawHLine({18, 263}, 201, kGrey222);
    AlignLeft(dc);
    DrawTextIn(dc, "SELECT GROUP:", CGfxRect(25, 258, 220, 268), kBlack);
    dc.SelectFont("Micro8");
    // \xB4 serves as the apostrophe. A hex escape runs on through any hex digits after it; the s
    // ends it here, but a letter from a to f would be taken into the number.
    static const struct {
        const char* text;
        int x, y;
    } kLines[] = {
        {"Pay the player\xB4s wage", 28, 118},    {"while he is injured.", 28, 129},
        {"Pay the player\xB4s wage", 169, 118},   {"while he is injured.", 169, 129},
        {"Include bonus for the", 169, 146},       {"treatment of the player.", 169, 157},
        {"Pay the player\xB4s wage", 309, 118},   {"while he is injured.", 309, 129},
        {"Include bonus for the", 309, 146},       {"treatment of the player.", 309, 157},
        {"Compensate the club", 309, 175},         {"for injury.", 309, 186},
    };
    for (const auto& l : kLines) DrawTextIn(dc, l.text, Box(l.x, l.y, 116, 13), kBlack);
    // Naming the type on the first pair lets the list's type be deduced, so the others can be
    // plain braces. The rules at 143 and 172 separate the benefits listed above.
    for (const auto& [x, y] : {std::pair{57, 143}, {198, 143}, {198, 172}, {338, 143}, {338, 172}})
        dc.DrawHLine({x, y}, 63, CGfxColour(198, 195, 198));
    AlignCentre(dc);
}

void CPolicyGroupButtonWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r.Deflate(2), kBlack);
    dc.FillRectColour(r.Deflate(3), kWhite, 256);
    AlignCentre(dc);
    DrawTextIn(dc, Caption(), r.Deflate(3), textColour);
    if (state & kStateHover) {
        dc.DrawFrame(r, 2, CGfxColour(255, 28, 0));
    } else {
        dc.DrawFrame(r, 2, CGfxColour(222, 224, 222));
        // These marks carry on the bottom edge of the dialog's outline, in the same colour. The
        // button starts at 273, so its row 14 is 287, the last row of a box that begins at 263 and
        // is 25 high. Moving either one breaks the line.
        dc.DrawHLine({0, 14}, 2, CGfxColour(165, 162, 165));
        dc.DrawHLine({Width() - 2, 14}, 2, CGfxColour(165, 162, 165));
    }
}
