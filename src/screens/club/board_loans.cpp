/*
 * Lets a manager take loans in the four slots of his club and pay them off. CLoansPanel makes one
 * row per slot from the terms the club reports; a click on a free row runs CLoanDialog, which
 * starts from the limits of GetLoanTerms, and the chosen amount and term go to the club if the
 * dialog ends with 1. The club owns the loans. A row holds just a copy of its term in dataWord,
 * which tells free from taken and so has to be rewritten whenever a loan is taken or repaid. When
 * drawn, a row finds the club through its parent panel.
 */
#include "screens/club/board_loans.h"

#include <algorithm>

#include "frame/format.h"
#include "frame/screen_seam.h"
#include "screens/club/club_controls.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Uses the font and flags already set on dc, so callers choose those first. The colour stays set
// afterwards.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour) {
    dc.SetTextColour(colour);
    dc.DrawText(text, r, 256);
}

// Holds nothing but the end row: the plain panel handles no events itself, yet offers a map on
// which the panels derived from it can build.
const CEventMapEntry kPanelEntries[] = {{0, 0, 0, nullptr, 0}};

// Control ids: the loans panel's four slots and their PAY OFF buttons; the
// loan dialog's buttons and arrows.
enum : int {
    // 200 and 210 each appear twice, for the panel and for the dialog. They do not clash, because
    // the two windows have separate event maps.
    kIdFirstSlot = 200, kIdLastSlot = 204, kIdFirstPayOff = 210, kIdLastPayOff = 214,
    kIdOk = 200, kIdCancel = 210, kIdAmountUp = 109, kIdAmountDown = 110, kIdTermUp = 111, kIdTermDown = 112,
};

// The id ranges include their last id, which lies one past the fourth slot. The handlers turn that
// one away with their slot >= 4 test.
const CEventMapEntry kLoansEntries[] = {
    {kEventClick, kIdFirstSlot, kIdLastSlot, VD_EVENT_HANDLER(CLoansPanel::OnApplyForLoan), 0},
    {kEventClick, kIdFirstPayOff, kIdLastPayOff, VD_EVENT_HANDLER(CLoansPanel::OnPayOff), 0},
    {0, 0, 0, nullptr, 0},
};

const CEventMapEntry kDialogEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CLoanDialog::OnOk), 0},
    {kEventClick, kIdCancel, kIdCancel, VD_EVENT_HANDLER(CLoanDialog::OnCancel), 0},
    {kEventClick, kIdAmountUp, kIdAmountUp, VD_EVENT_HANDLER(CLoanDialog::OnAmountUp), 0},
    {kEventClick, kIdAmountDown, kIdAmountDown, VD_EVENT_HANDLER(CLoanDialog::OnAmountDown), 0},
    {kEventClick, kIdTermUp, kIdTermUp, VD_EVENT_HANDLER(CLoanDialog::OnTermUp), 0},
    {kEventClick, kIdTermDown, kIdTermDown, VD_EVENT_HANDLER(CLoanDialog::OnTermDown), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kDialogMap = {CScreenWnd::RootEventMap(), kDialogEntries};

constexpr float kAmountStep = 1000000.0f;

}  // namespace

// ---- the boxed panel ----

bool CBoardPanelWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* title, uint32_t panelStyle,
                            int id, CGfxColour text, CGfxColour face) {
    if (!CScreenWnd::Create(parentWnd, rect, title, panelStyle, id, text, face)) return false;
    // The box starts as the whole panel. An owner may narrow it after Create, as the board room
    // does to leave space for a picture beside it.
    box = GetLocalRect();
    return true;
}

const CEventMap* CBoardPanelWnd::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kPanelEntries};
    return &map;
}

// Everything is measured from box, not from the window: a 2-pixel frame, a title bar 16 high, and
// the body from 18 pixels below the top.
void CBoardPanelWnd::Draw(CDrawContext& dc) {
    dc.DrawFrame(box, 2, kBlack, 256);
    dc.FillRectColour(Box(box.left + 2, box.top + 2, box.Width() - 4, 16), kBlack, 256);
    dc.FillRectColour(CGfxRect(box.left + 2, box.top + 18, box.right - 2, box.bottom - 2), faceColour, 256);
    // The caption is outlined when the panel's style asks for it.
    dc.flags = (dc.flags & ~uint32_t(kStyleStyledText)) | (style & kStyleStyledText);
    Text(dc, Caption(), CGfxRect(box.left + 2, box.top + 2, box.right - 2, box.top + 18), textColour);
}

// ---- limits ----

float GetLoanCeiling(uint32_t objective) {
    static const float kCeilings[7] = {1000000000.0f, 540000000.0f, 410000000.0f, 330000000.0f,
                                       250000000.0f,  190000000.0f, 100000000.0f};
    // The index is unsigned, so this one test keeps it inside the table.
    return objective < 7 ? kCeilings[objective] : 75000000.0f;
}

CLoanTerms GetLoanTerms(uint32_t objective, int32_t weekOfSeason, bool dedArudovi) {
    CLoanTerms t;
    t.maximum = GetLoanCeiling(objective) * 0.25f;
    t.initial = t.maximum * 0.5f;
    // Every loan ends with the season; a week out of range counts as the last.
    const int32_t week = std::clamp<int32_t>(weekOfSeason, 0, 51);
    t.maxTerm = dedArudovi ? uint32_t(52 - week) : 2u;
    // Half the maximum, but never 0: a loan needs a week to be repaid in.
    t.initialTerm = std::max(1u, t.maxTerm / 2);
    return t;
}

// ---- the panel of the four slots ----

bool CLoansPanel::Create(CControlWnd* parentWnd, const CGfxRect& rect, CTeam* team) {
    if (!CBoardPanelWnd::Create(parentWnd, rect, "APPLY FOR LOAN", kStyleStyledText, 0, kWhite, kWhite)) return false;
    SetFont("DerIdu10");
    club = team;
    // Without a club the rows are still made and look free, but OnApplyForLoan ignores clicks on
    // them.
    for (int i = 0; i < 4; ++i) {
        const int y = 37 + 20 * i;
        slots[i].Create(this, Box(5, y - 1, 266, 18), "", kStyleHoverColours, kIdFirstSlot + i, CGfxColour::Inherit(),
                        CGfxColour::Inherit());
        const int32_t term = club ? club->GetLoanTerm(uint32_t(i)) : 0;
        slots[i].dataWord = term;
        // A taken row is disabled, so that the slot can be changed only through its PAY OFF
        // button.
        if (term != 0) {
            SetEnabled(slots[i], false, false);
            ShowPayOff(i);
        }
    }
    return true;
}

// The base call is qualified on purpose: through the virtual function it would come back here
// while the static map is still being built.
const CEventMap* CLoansPanel::GetEventMap() const {
    static const CEventMap map = {CBoardPanelWnd::GetEventMap(), kLoansEntries};
    return &map;
}

// The button exists only while its loan is owed: it is made here and destroyed by OnPayOff, so the
// same member can be created many times. Its height on the panel must match the row's in Create;
// slot 2 gives 37 + 40 = 77.
void CLoansPanel::ShowPayOff(int slot) {
    payOff[slot].Create(this, Box(273, 37 + 20 * slot, 85, 16), "PAY OFF", 0, kIdFirstPayOff + slot, CGfxColour(255, 223, 0),
                        CGfxColour(255, 223, 0));
}

void CLoansPanel::OnApplyForLoan(CControlWnd* control) {
    // A null control becomes -1 and is turned away with the other ids out of range.
    const int slot = control ? control->controlId - kIdFirstSlot : -1;
    // Without a player at the screen no dialog waits for one.
    if (slot < 0 || slot >= 4 || !club || slots[slot].Term() != 0 || !g_interactive) return;
    CLoanDialog dialog;
    if (!dialog.Open(parent ? parent : this, club->objective)) return;
    const int answer = dialog.RunModal(0);
    const float amount = dialog.amount;
    // The club counts in weeks: 2 years become 104, while a Dedarudovi League term already is in
    // weeks.
    const uint32_t weeks = g_dedArudoviLeague ? dialog.term : dialog.term * 52;
    // Closes the dialog before the club and the row change. On the early return above, the
    // dialog's destructor does this instead.
    dialog.Destroy();
    if (answer != 1) return;
    // The club refuses a term of 0 or a slot still owed: nothing changes then.
    if (!club->TakeLoan(uint32_t(slot), amount, weeks)) return;
    // Read back from the club rather than copied from weeks, so the row shows what the club really
    // holds.
    slots[slot].dataWord = club->GetLoanTerm(uint32_t(slot));
    SetEnabled(slots[slot], false, true);
    ShowPayOff(slot);
    // Taking a loan costs the human manager confidence, but only once the club has accepted it. A
    // club without such a manager skips this.
    if (CManager* m = club->GetHumanManager()) m->ChangeConfidence(-10, 0, 0);
}

void CLoansPanel::OnPayOff(CControlWnd* control) {
    const int slot = control ? control->controlId - kIdFirstPayOff : -1;
    if (slot < 0 || slot >= 4 || !club) return;
    // The clicked button itself goes here, so control must not be used after this line; the slot
    // has already been worked out from it.
    payOff[slot].Destroy();
    // Cleared before the row is enabled, so a repaint of the row already finds it free.
    slots[slot].dataWord = 0;
    SetEnabled(slots[slot], true, true);
    club->RepayLoan(uint32_t(slot));
    Redraw(false);
}

// Adds the column headings over the rows, which are child buttons and draw themselves. The heading
// positions follow the cells in CLoanSlotButton::Draw by hand, so the two change together.
void CLoansPanel::Draw(CDrawContext& dc) {
    CBoardPanelWnd::Draw(dc);
    dc.SelectFont("DerIdu8");
    dc.flags &= ~uint32_t(kStyleStyledText);
    Text(dc, "N.", CGfxRect(6, 22, 24, 35), CGfxColour(0, 0, 189));
    Text(dc, "AMOUNT", CGfxRect(24, 22, 119, 35), CGfxColour(0, 93, 0));
    Text(dc, g_dedArudoviLeague ? "WEEK" : "YEARS", CGfxRect(108, 22, 155, 35), CGfxColour(41, 60, 173));
    Text(dc, "TO PAY", CGfxRect(146, 22, 241, 35), CGfxColour(173, 0, 0));
    Text(dc, "WEEK", CGfxRect(237, 22, 277, 35), CGfxColour(82, 101, 123));
    // Gives dc the panel's own font back after the smaller one of the headings.
    dc.SelectFont(fontName);
}

void CLoanSlotButton::Draw(CDrawContext& dc) {
    const CGfxRect all = GetLocalRect();
    // Both looks take up the same 2 pixels at the edge, so the cells do not shift when the mouse
    // passes over.
    if (state & kStateHover) {
        dc.DrawFrame(all, 2, CGfxColour(255, 0, 0), 256);
    } else {
        dc.DrawRectOutline(all, kWhite, 256);
        dc.DrawRectOutline(all.Deflate(1), kBlack, 256);
    }
    // The cells leave one pixel between them for the dividing lines: 2 + 16 = 18 is the first line
    // and the next cell starts at 19.
    const struct {
        int x, w;
        CGfxColour colour;
    } cells[5] = {{2, 16, CGfxColour(165, 203, 247)},
                  {19, 95, CGfxColour(198, 227, 198)},
                  {115, 25, CGfxColour(214, 158, 0)},
                  {141, 95, CGfxColour(173, 190, 173)},
                  {237, 27, CGfxColour(181, 203, 222)}};
    for (const auto& c : cells) dc.FillRectColour(Box(c.x, 2, c.w, 14), c.colour, 256);
    for (int x : {18, 114, 140, 236}) dc.DrawVLine({x, 2}, 14, kBlack);
    const auto* panel = dynamic_cast<const CLoansPanel*>(parent);
    const CTeam* club = panel ? panel->club : nullptr;
    // A free slot shows its empty coloured cells and no text.
    if (Term() == 0 || !club) return;
    // An id below the first slot wraps to a huge number here, so the one test below covers both
    // ends.
    const uint32_t slot = uint32_t(controlId - kIdFirstSlot);
    if (slot >= 4) return;
    const uint32_t week = uint32_t(std::clamp<int32_t>(g_weekOfSeason, 0, 51));
    char text[64];
    FormatUnsigned(text, slot + 1);
    Text(dc, text, CGfxRect(2, 2, 18, 16), CGfxColour(0, 0, 189));
    FormatMoney(text, club->GetLoanAmount(slot), sizeof text);
    Text(dc, text, CGfxRect(19, 2, 114, 16), kBlack);
    // Turns the stored weeks back into the unit the player chose: 104 weeks show as 2 years.
    FormatUnsigned(text, g_dedArudoviLeague ? uint32_t(Term()) : uint32_t(Term()) / 52);
    Text(dc, text, CGfxRect(115, 2, 140, 16), kBlack);
    FormatMoney(text, club->GetWeekLoanDebt(week, slot), sizeof text);
    Text(dc, text, CGfxRect(141, 2, 236, 16), kBlack);
    FormatUnsigned(text, club->GetWeekLoanWeeksLeft(week, slot));
    Text(dc, text, CGfxRect(237, 2, 264, 16), kBlack);
}

// ---- the dialog ----

const CEventMap* CLoanDialog::GetEventMap() const { return &kDialogMap; }

// The limits are worked out once, from the week in which the dialog opens, and the arrows then
// work within them.
bool CLoanDialog::Open(CControlWnd* parentWnd, uint32_t objective) {
    const CLoanTerms t = GetLoanTerms(objective, g_weekOfSeason, g_dedArudoviLeague != 0);
    maximum = t.maximum;
    amount = t.initial;
    maxTerm = t.maxTerm;
    term = t.initialTerm;
    if (!CScreenWnd::Create(parentWnd, Box(192, 187, 256, 106), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return false;
    SetFont("DerIdu10");
    ok.Create(this, Box(176, 77, 62, 23), "OK", 0, kIdOk, kWhite, kWhite);
    cancel.Create(this, Box(62, 77, 104, 23), "PAY OFF", 0, kIdCancel, CGfxColour(255, 223, 0), CGfxColour(255, 28, 0));
    // Left and right arrows for the two rows. Both use the same pictures, so the id alone decides
    // what an arrow changes.
    const struct {
        int x, id;
        const char* image;
    } arrowsAt[4] = {{128, kIdAmountUp, "RECURSOS\\ICONOS\\flechar16.bmp"},
                     {17, kIdAmountDown, "RECURSOS\\ICONOS\\flechal16.bmp"},
                     {222, kIdTermUp, "RECURSOS\\ICONOS\\flechar16.bmp"},
                     {152, kIdTermDown, "RECURSOS\\ICONOS\\flechal16.bmp"}};
    for (int k = 0; k < 4; ++k) {
        arrows[k].Create(this, Box(arrowsAt[k].x, 51, 16, 16), "", 0, arrowsAt[k].id, kBlack, kWhite);
        arrows[k].LoadStateImage(arrowsAt[k].image, 0, 0, 50, 0);
        arrows[k].stateLevels[3] = 128;
    }
    amountLabel.Create(this, Box(33, 52, 95, 14), "", 0, 0, kBlack, CGfxColour(165, 203, 247));
    amountLabel.SetFont("Deridu8");
    termLabel.Create(this, Box(168, 52, 54, 14), "", 0, 0, kBlack, CGfxColour(198, 227, 198));
    termLabel.SetFont("Deridu8");
    // The labels are made empty and filled here, by the same methods the arrows use.
    ShowAmount();
    ShowTerm();
    RedrawWithTransition(6);
    Activate();
    return true;
}

void CLoanDialog::ShowAmount() {
    char text[64];
    amountLabel.SetCaption(FormatMoney(text, amount, sizeof text), true);
}

void CLoanDialog::ShowTerm() {
    char text[16];
    termLabel.SetCaption(FormatUnsigned(text, term), true);
}

// Not clipped at the top: the amount may pass the maximum by less than a step.
void CLoanDialog::OnAmountUp(CControlWnd*) {
    // From 51.25 million with a maximum of 102.5 million, the steps reach 102.25 million, and one
    // more gives 103.25 million, where the test stops them.
    if (amount < maximum) amount += kAmountStep;
    ShowAmount();
}

void CLoanDialog::OnAmountDown(CControlWnd*) {
    // The amount stays above 0: 1.25 million may still drop to 0.25 million, but exactly 1 million
    // stays.
    if (amount > kAmountStep) amount -= kAmountStep;
    ShowAmount();
}

void CLoanDialog::OnTermUp(CControlWnd*) {
    if (term < maxTerm) ++term;
    ShowTerm();
}

void CLoanDialog::OnTermDown(CControlWnd*) {
    // Stops at 1, since the club refuses a term of 0 and the unsigned value would wrap below it.
    if (term > 1) --term;
    ShowTerm();
}

// Draws just the background and headings; the arrows and figures are child controls laid over the
// black boxes. The amount box runs from 17 to 17 + 127 = 144, which is the left arrow, the label
// and the right arrow side by side.
void CLoanDialog::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
    DrawStripedBar(dc, CGfxRect(2, 2, 254, 23), CGfxColour(74, 109, 173), CGfxColour(0, 0, 132));
    dc.FillRectColour(Box(2, 23, 252, 2), kBlack, 256);
    dc.FillRectColour(Box(2, 25, 252, 79), kWhite, 256);
    dc.FillRectColour(Box(17, 38, 127, 29), kBlack, 256);
    dc.FillRectColour(Box(18, 39, 125, 12), CGfxColour(0, 0, 165), 256);
    dc.FillRectColour(Box(152, 38, 86, 29), kBlack, 256);
    dc.FillRectColour(Box(153, 39, 84, 12), CGfxColour(0, 93, 0), 256);
    Text(dc, "ASK FOR LOAN", CGfxRect(2, 2, 254, 23), kWhite);
    dc.SelectFont("DerIdu8");
    Text(dc, "AMOUNT", CGfxRect(18, 39, 143, 51), kWhite);
    Text(dc, g_dedArudoviLeague ? "WEEKS" : "YEARS", CGfxRect(153, 39, 237, 51), kWhite);
    dc.SelectFont(fontName);
}
