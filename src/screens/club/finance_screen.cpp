/*
 * Draws a club's finances from two pieces of state, perWeek and selectedWeek, which the button
 * handlers change and the header bar and panels read back through their parent when they draw. Tab
 * clicks replace the panel object in layer 1, while period and week clicks keep it and ask it and
 * the header to redraw. A panel computes its figures from the team inside Draw, so nothing has to
 * be pushed to it. The two week boxes work differently, as Open fills them once. Pure row
 * functions turn a row number into pixel cells, which keeps background, label and amount of a row
 * aligned.
 */
#include "screens/club/finance_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "frame/format.h"
#include "frame/screen_seam.h"
#include "screens/club/club_controls.h"
#include "world/gameglobals.h"
#include "world/team.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
const CGfxColour kRule(17, 127, 43), kLabelCell(222, 223, 222), kShadow(198, 195, 198);

// Text in a rectangle (left, top, right, bottom) with one alignment.
enum Align : uint32_t { kCentre = 0, kLeft = kStyleAlignLeft, kRight = kStyleAlignRight };
// Both alignment bits are cleared before one is set, since flags persist in the context from call
// to call and a leftover bit would mix with the new one. kCentre is zero, so centred text is
// simply text with neither bit. The chosen alignment and colour stay in the context afterwards.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour, Align align) {
    dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft | kStyleAlignRight)) | align;
    dc.SetTextColour(colour);
    dc.DrawText(text, r, 256);
}

void Fill(CDrawContext& dc, const CGfxRect& r, CGfxColour c) { dc.FillRectColour(r, c, 256); }
CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }
CGfxRect Moved(const CGfxRect& r, int dx, int dy) { return r.Offset(dx, dy); }
// A label drawn 2 pixels into its cell, as every table row's label is.
CGfxRect Label(const CGfxRect& r) { return CGfxRect(r.left + 2, r.top, r.right + 2, r.bottom); }

// Amounts are right-aligned so that their last characters line up down a column of value cells.
// The buffer size is passed on as the limit for the formatted text.
void Money(CDrawContext& dc, float amount, const CGfxRect& r, CGfxColour colour) {
    char text[64];
    FormatMoney(text, amount, sizeof text);
    Text(dc, text, r, colour, kRight);
}

// The black label box, the framed value box and its shadow of a total.
void TotalBox(CDrawContext& dc, int x, int y, CGfxColour inside) {
    // Label box and value frame together are 132 + 149 = 281 wide, and the shadow sticks out 3
    // pixels below and to the right. Callers write their text into these boxes with their own
    // rectangles: for x = 6, y = 203 the label spans 6 to 138 and the inside of the frame 139 to
    // 286, so moving a box means moving those too.
    Fill(dc, Box(x, y, 132, 17), kBlack);
    dc.DrawRectOutline(Box(x + 132, y, 149, 17), kBlack, 256);
    Fill(dc, Box(x + 133, y + 1, 147, 15), inside);
    Fill(dc, Box(x + 3, y + 17, 281, 3), kShadow);
    Fill(dc, Box(x + 281, y + 3, 3, 17), kShadow);
}

// A week out of the season's range (a damaged saved game) counts as its nearest end.
uint32_t CurrentWeek() { return uint32_t(std::clamp<int32_t>(g_weekOfSeason, 0, 51)); }

// ---- the summary's row cells ----

CGfxRect SummaryLabelCell(int row) {
    // Rows 0 to 6 are the income column on the left, and later rows the expenses column on the
    // right, counted again from the top. Row 9 is the third on the right: its top is 20 + 16 * 2 =
    // 52. SummaryValueCell has to split at the same row.
    return row < 7 ? CGfxRect(11, 20 + 16 * row, 177, 33 + 16 * row)
                   : CGfxRect(307, 20 + 16 * (row - 7), 473, 33 + 16 * (row - 7));
}
CGfxRect SummaryValueCell(int row) {
    return row < 7 ? CGfxRect(180, 20 + 16 * row, 285, 33 + 16 * row)
                   : CGfxRect(476, 20 + 16 * (row - 7), 581, 33 + 16 * (row - 7));
}

// ---- the income panel's rows ----

struct Row {
    CGfxRect label, value;
    CGfxColour colour;
};

// Rows 0 to 16 are the plain ones, 17 and 18 stand alone under their own headings, and from 19 on
// they follow each other every 16 pixels, so row 20 starts at 231 + 16 = 247. Those last labels
// begin at 341 instead of 318 to leave room for the numbered squares the panel draws beside them.
Row IncomeRow(int row) {
    const CGfxColour green(173, 190, 173);
    auto left = [&](int top) { return Row{CGfxRect(20, top, 175, top + 13), CGfxRect(178, top, 278, top + 13), green}; };
    auto right = [&](int top) {
        return Row{CGfxRect(318, top, 473, top + 13), CGfxRect(475, top, 575, top + 13), green};
    };
    // The tops come in threes because a heading and a detail strip, 13 pixels each, sit above each
    // section. Row 3 at 108 has its strip from 95 to 108 and its heading from 82 to 95, so a
    // changed top also needs a changed entry in kIncomeHeadings.
    static const int kLeftTops[12] = {30, 46, 62, 108, 124, 140, 186, 202, 218, 263, 279, 295};
    static const int kRightTops[5] = {30, 46, 62, 108, 124};
    if (row < 12) return left(kLeftTops[row]);
    if (row < 17) return right(kRightTops[row - 12]);
    if (row == 17) return {CGfxRect(318, 159, 473, 172), CGfxRect(475, 159, 575, 172), CGfxColour(181, 203, 222)};
    if (row == 18) return {CGfxRect(318, 195, 473, 208), CGfxRect(475, 195, 575, 208), CGfxColour(198, 227, 198)};
    const int top = 231 + 16 * (row - 19);
    return {CGfxRect(341, top, 472, top + 13), CGfxRect(475, top, 575, top + 13), CGfxColour(214, 223, 173)};
}

struct Heading {
    CGfxRect rect;
    CGfxColour colour;
};
const Heading kIncomeHeadings[9] = {
    {CGfxRect(20, 4, 278, 17), kBlack},     {CGfxRect(20, 82, 278, 95), kBlack},
    {CGfxRect(20, 160, 278, 173), kBlack},  {CGfxRect(20, 237, 278, 250), kBlack},
    {CGfxRect(318, 4, 576, 17), kBlack},    {CGfxRect(318, 82, 576, 95), kBlack},
    {CGfxRect(318, 145, 576, 158), CGfxColour(41, 60, 173)},
    {CGfxRect(318, 181, 576, 194), CGfxColour(82, 109, 0)},
    {CGfxRect(317, 217, 575, 230), CGfxColour(82, 0, 0)},
};
// These are the first rows of the sections in IncomeRow, from which IncomeStrip derives its place.
// Section 5 starts at row 15 with top 108, which puts its strip at 95.
const int kStripRows[kIncomeStrips] = {0, 3, 6, 9, 12, 15};
// A section's detail strip: the label cell of its first row, 13 pixels up.
CGfxRect IncomeStrip(int section) { return Moved(IncomeRow(kStripRows[section]).label, 0, -13); }

// ---- the expenses panel's rows ----

Row ExpenseRow(int row) {
    // The colour groups rows by number: 2 and 8 are green, 3, 9 and 10 blue, the rest brown.
    // CFinanceExpensesPanel::Draw picks its text colours by the same row numbers, so both lists
    // must change together.
    const CGfxColour brown(214, 190, 173), green(198, 227, 198), blue(206, 223, 247);
    static const int kLeftTops[12] = {18, 51, 84, 100, 116, 148, 180, 214, 247, 263, 279, 295};
    if (row < 12) {
        const int top = kLeftTops[row];
        const CGfxColour c = row == 2 || row == 8 ? green : row == 3 || row == 9 || row == 10 ? blue : brown;
        return {CGfxRect(20, top, 175, top + 13), CGfxRect(178, top, 278, top + 13), c};
    }
    // Rows 12 and 17 stand alone, 13 to 16 form a block from 58, and 18 onwards a block from 182
    // whose labels start further right, beside the numbered squares. Row 19, for example, gets top
    // 182 + 16 = 198.
    int top;
    int left = 317;
    if (row == 12) top = 18;
    else if (row <= 16) top = 58 + 16 * (row - 13);
    else if (row == 17) top = 146;
    else {
        top = 182 + 16 * (row - 18);
        left = 341;
    }
    return {CGfxRect(left, top, 472, top + 13), CGfxRect(475, top, 575, top + 13), brown};
}

const Heading kExpenseHeadings[11] = {
    {CGfxRect(20, 4, 278, 17), kBlack},    {CGfxRect(20, 37, 278, 50), kBlack},
    {CGfxRect(20, 70, 278, 83), kBlack},   {CGfxRect(20, 134, 278, 147), kBlack},
    {CGfxRect(20, 166, 278, 179), kBlack}, {CGfxRect(20, 200, 278, 213), kBlack},
    {CGfxRect(20, 233, 278, 246), kBlack}, {CGfxRect(317, 4, 575, 17), kBlack},
    {CGfxRect(317, 44, 575, 57), CGfxColour(24, 51, 99)},
    {CGfxRect(317, 132, 575, 145), CGfxColour(173, 60, 82)},
    {CGfxRect(317, 168, 575, 181), CGfxColour(82, 0, 0)},
};

// Control ids.
enum : int {
    // kIdFirstTab and kIdFirstPeriod repeat the first id of their group because Open numbers the
    // buttons as first id plus index. The ids of a group must therefore stay consecutive and in
    // the order of the captions there.
    kIdFirstTab = 100, kIdSummaryTab = 100, kIdIncomeTab = 101, kIdExpensesTab = 102, kIdFirstPeriod = 103,
    kIdPerWeek = 103, kIdPerSeason = 104, kIdPreviousWeek = 200, kIdNextWeek = 201,
};

// The table is handed to kFinanceMap without a count, and the all-zero row marks its end. New
// entries go above it.
const CEventMapEntry kFinanceEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CGameScreen::EndModalReturnToMenu), 0},
    {kEventClick, kIdSummaryTab, kIdSummaryTab, VD_EVENT_HANDLER(CFinanceScreen::OnSummaryTab), 0},
    {kEventClick, kIdIncomeTab, kIdIncomeTab, VD_EVENT_HANDLER(CFinanceScreen::OnIncomeTab), 0},
    {kEventClick, kIdExpensesTab, kIdExpensesTab, VD_EVENT_HANDLER(CFinanceScreen::OnExpensesTab), 0},
    {kEventClick, kIdPerWeek, kIdPerWeek, VD_EVENT_HANDLER(CFinanceScreen::OnPerWeek), 0},
    {kEventClick, kIdPerSeason, kIdPerSeason, VD_EVENT_HANDLER(CFinanceScreen::OnPerSeason), 0},
    {kEventClick, kIdPreviousWeek, kIdPreviousWeek, VD_EVENT_HANDLER(CFinanceScreen::OnPreviousWeek), 0},
    {kEventClick, kIdNextWeek, kIdNextWeek, VD_EVENT_HANDLER(CFinanceScreen::OnNextWeek), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kFinanceMap = {CScreenWnd::RootEventMap(), kFinanceEntries};

}  // namespace

// ---- screen ----

CFinanceScreen::~CFinanceScreen() {
    // The panel goes with the controls, while the screen still stands.
    ClearLayer(1);
    // The layer owned the panel, so the pointer is stale once the layer is cleared and must not be
    // seen by anything that runs during Destroy().
    panel = nullptr;
    Destroy();
}

const CEventMap* CFinanceScreen::GetEventMap() const { return &kFinanceMap; }

// Returns 0 when the screen itself cannot be created and 1 otherwise. The period is set before any
// control exists, because the header bar and panels take it from the screen when they draw.
int CFinanceScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    perWeek = 1;
    // Weeks count from 0 here and are shown one higher. The screen opens on the current week,
    // which is also the furthest that OnNextWeek goes.
    selectedWeek = CurrentWeek();
    SetHelpPage("KALDEXA\\kx5macaj.htm");
    arrowImage.LoadImage("recursos\\iconos\\caja\\flechabal.bmp", 0, -1);
    holeImage.LoadImage("recursos\\iconos\\caja\\hole.bmp", 0, -1);
    // The mask is softened only if it could be made from the image. Draw uses it to blend the
    // punched holes into the page edge.
    if (holeMask.MakeMask(holeImage, 256)) holeMask.SoftenEdges(256);

    const CGfxColour grey(160, 160, 200);
    returnButton.Create(this, Box(498, 440, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180), grey);
    static const char* const kTabs[3] = {"INC. + EXP.", "INCOME", "EXPENSES"};
    // The index fixes place, caption and id together: tab 2 lies at 8 + 216 = 224 and gets id 102,
    // which the event map sends to OnExpensesTab. Reordering kTabs alone would put captions on the
    // wrong handlers.
    for (int i = 0; i < 3; ++i)
        tabs[i].Create(this, Box(8 + 108 * i, 7, 100, 25), kTabs[i], i == 0 ? kStyleRadio | kStyleToggle : kStyleRadio, kIdFirstTab + i,
                       CGfxColour(255, 255, 0), grey);
    tabs[0].SetChecked(true);
    static const char* const kPeriods[2] = {"PER WEEK", "PER SEASON"};
    for (int i = 0; i < 2; ++i)
        periodButtons[i].Create(this, Box(365 + 134 * i, 7, 125, 25), kPeriods[i], i == 0 ? kStyleRadio | kStyleToggle : kStyleRadio,
                                kIdFirstPeriod + i, CGfxColour(220, 250, 60), grey);
    periodButtons[0].SetChecked(true);

    const CTeam* club = Club();
    // Copies the week's figures into the box once, so the boxes do not follow the arrows. In the
    // first week of a season the last week is -1: the range check keeps it from reaching the
    // team's unsigned week lookups, and the amounts stay 0. The same happens to the amounts
    // without a club.
    auto fillBox = [&](CFinanceWeekBox& box, int32_t week) {
        box.week = week;
        box.dataWord = week;
        if (club && week >= 0 && week < 52) {
            box.balance = club->GetWeekBalance(uint32_t(week));
            box.income = club->GetWeekIncomeTotal(uint32_t(week));
            box.expenses = club->GetWeekExpensesTotal(uint32_t(week));
        }
    };
    lastWeekBox.Create(this, Box(8, 415, 221, 50), "LAST WEEK", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    lastWeekBox.SetFont("DerIdu8");
    fillBox(lastWeekBox, int32_t(CurrentWeek()) - 1);
    lastWeekBox.cashColour = CGfxColour(57, 60, 99);
    lastWeekBox.incomeColour = CGfxColour(206, 203, 247);
    lastWeekBox.expensesColour = CGfxColour(181, 182, 222);
    currentWeekBox.Create(this, Box(241, 415, 221, 50), "CURRENT WEEK ", 0, 0, CGfxColour::Inherit(),
                          CGfxColour::Inherit());
    currentWeekBox.SetFont("DerIdu8");
    fillBox(currentWeekBox, int32_t(CurrentWeek()));
    currentWeekBox.cashColour = CGfxColour(24, 52, 99);
    currentWeekBox.incomeColour = CGfxColour(181, 203, 222);
    currentWeekBox.expensesColour = CGfxColour(165, 182, 206);

    headerBar.Create(this, Box(21, 51, 592, 27), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    headerBar.SetFont("Deridu10");
    // The header text and both arrows are children of the bar, so their positions count from its
    // corner at (21, 51). The arrows end at 279 and start at 372, exactly the sides of the week
    // field that CFinanceHeaderBar::Draw fills between them.
    headerText.Create(&headerBar, Box(10, 7, 173, 14), "INCOME + EXPENSES", kStyleAlignLeft, 0,
                      CGfxColour(42, 63, 170), kWhite);
    headerText.SetFont("DerIdu10");
    redMarker.Create(this, Box(41, 36, 34, 9), "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    redMarker.LoadStateImage("recursos\\iconos\\caja\\flechaRed.bmp", 0, 16, 50, 0);
    greenMarker.Create(this, Box(411, 36, 34, 9), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                       CGfxColour::Inherit());
    greenMarker.LoadStateImage("recursos\\iconos\\caja\\flechaGreen.bmp", 0, 16, 50, 0);
    leftArrow.Create(&headerBar, Box(263, 6, 16, 16), "", 0, kIdPreviousWeek, kBlack, kWhite);
    leftArrow.LoadStateImage("recursos\\iconos\\caja\\flechal.bmp", 0, 0, 50, 0);
    rightArrow.Create(&headerBar, Box(372, 6, 16, 16), "", 0, kIdNextWeek, kBlack, kWhite);
    rightArrow.LoadStateImage("recursos\\iconos\\caja\\flechar.bmp", 0, 0, 50, 0);
    // A disabled arrow is not drawn at all.
    for (CButtonWnd* a : {&leftArrow, &rightArrow}) {
        a->stateLevels[3] = 128;
        a->stateLevels[4] = 0;
    }
    // The first panel matches the state set up above: tab 0 checked, the red marker at 41 and the
    // income and expenses header. It comes after the arrow image it draws has been loaded.
    ShowSummaryPanel();
    return 1;
}

void CFinanceScreen::Draw(CDrawContext& dc) {
    // The base screen is painted first, as the frames, lines and holes lie on top of it.
    CGameScreen::Draw(dc);
    for (const CGfxRect& r : {CGfxRect(8, 51, 626, 401), CGfxRect(8, 415, 229, 465), CGfxRect(241, 415, 462, 465)})
        dc.DrawFrameSteps(r, 33, 99);
    // Both lines run 350 pixels from 51 to the page's lower edge at 401, the same stretch that 35
    // holes of 10 pixels cover.
    dc.DrawVLine({20, 51}, 350, CGfxColour(198, 195, 198));
    dc.DrawVLine({613, 51}, 350, CGfxColour(198, 195, 198));
    // A column of punched holes down each side of the page.
    for (int i = 0; i < 35; ++i)
        for (int x : {8, 614}) dc.BlendMasked(Box(x, 51 + 10 * i, 12, 10), holeMask, {0, 0}, holeImage, {0, 0});
}

void CFinanceScreen::ReplacePanel(CControlWnd* next) {
    // Held until the layer owns it, so that a layer that cannot grow leaves
    // no panel behind.
    std::unique_ptr<CControlWnd> held(next);
    // Clearing the layer destroys the old panel, so the pointer is reset at once. If a later step
    // throws, panel is null and the handlers that test it skip the redraw instead of touching a
    // deleted object.
    ClearLayer(1);
    panel = nullptr;
    // The panel fills the page right below the header bar, from 51 + 27 = 78 down to 401. Its
    // parent must be this screen, because CFinancePanel::Screen() casts the parent to reach the
    // club and the period.
    next->Create(this, Box(21, 78, 592, 323), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    next->SetFont("Deridu10");
    AddToLayer(next, 1);
    // From here the layer owns the panel, and the member is a plain pointer for redraws. Releasing
    // earlier would leak the panel if AddToLayer threw.
    panel = held.release();
}

void CFinanceScreen::ShowSummaryPanel() { ReplacePanel(NewOrThrow<CFinanceSummaryPanel>()); }
void CFinanceScreen::ShowIncomePanel() { ReplacePanel(NewOrThrow<CFinanceIncomePanel>()); }
void CFinanceScreen::ShowExpensesPanel() { ReplacePanel(NewOrThrow<CFinanceExpensesPanel>()); }

void CFinanceScreen::MoveMarker(CControlWnd& marker, int x) { marker.MoveTo(Box(x, 36, 34, 9), true); }

void CFinanceScreen::SetHeader(const char* text, CGfxColour colour) {
    headerText.SetTextColour(colour);
    headerText.SetCaption(text, true);
}

// Changing tabs leaves perWeek and selectedWeek alone, so the new panel shows the period the old
// one did. The marker stands centred over its tab: the 34-pixel arrow at 41 and the 100-pixel tab
// at 8 both have their middle at 58, and the next tabs follow 108 pixels apart.
void CFinanceScreen::OnSummaryTab(CControlWnd*) {
    MoveMarker(redMarker, 41);
    SetHeader("INCOME + EXPENSES", CGfxColour(42, 63, 170));
    ShowSummaryPanel();
}

void CFinanceScreen::OnIncomeTab(CControlWnd*) {
    MoveMarker(redMarker, 149);
    SetHeader("INCOME", CGfxColour(42, 63, 170));
    ShowIncomePanel();
}

void CFinanceScreen::OnExpensesTab(CControlWnd*) {
    MoveMarker(redMarker, 257);
    SetHeader("EXPENSES", CGfxColour(148, 0, 0));
    ShowExpensesPanel();
}

void CFinanceScreen::OnPerWeek(CControlWnd*) {
    // The state changes before the redraws, since the header and the panel read it while drawing.
    // selectedWeek was kept during the season view, so the week chosen before comes back.
    perWeek = 1;
    MoveMarker(greenMarker, 411);
    SetEnabled(leftArrow, true, true);
    SetEnabled(rightArrow, true, true);
    headerBar.Redraw(false);
    if (panel) panel->Redraw(false);
}

void CFinanceScreen::OnPerSeason(CControlWnd*) {
    // The season view has no week to step through, so both arrows are switched off until PER WEEK
    // is pressed. Period() still carries selectedWeek, with its first value false.
    perWeek = 0;
    MoveMarker(greenMarker, 545);
    SetEnabled(leftArrow, false, true);
    SetEnabled(rightArrow, false, true);
    headerBar.Redraw(false);
    if (panel) panel->Redraw(false);
}

void CFinanceScreen::OnPreviousWeek(CControlWnd*) {
    // selectedWeek is unsigned, so stepping below 0 would wrap to a huge week number.
    if (selectedWeek == 0) return;
    --selectedWeek;
    headerBar.Redraw(false);
    if (panel) panel->Redraw(false);
}

void CFinanceScreen::OnNextWeek(CControlWnd*) {
    // Weeks after the current one cannot be reached. The comparison is >= so that a selection
    // already past the limit does not move on either.
    if (selectedWeek >= CurrentWeek()) return;
    ++selectedWeek;
    headerBar.Redraw(false);
    if (panel) panel->Redraw(false);
}

// ---- header bar and week boxes ----

void CFinanceHeaderBar::Draw(CDrawContext& dc) {
    // The bar finds the period and club through its parent. With no screen or no club it still
    // paints its white ground and green line, then stops before any date is looked up.
    const auto* screen = dynamic_cast<const CFinanceScreen*>(parent);
    Fill(dc, GetLocalRect(), kWhite);
    dc.DrawHLine({9, 26}, 572, kRule);
    const CTeam* club = screen ? screen->Club() : nullptr;
    if (!screen || !club) return;
    char text[96];
    if (screen->perWeek) {
        Fill(dc, Box(279, 6, 93, 16), CGfxColour(181, 105, 9));
        Text(dc, "WEEK", CGfxRect(179, 9, 258, 21), kBlack, kCentre);
        const uint32_t week = screen->selectedWeek;
        // The printed week is one higher than the stored one: selectedWeek 4 reads "CURRENT 5"
        // while week 4 is the current one, and "5" once the season has moved on.
        if (week == CurrentWeek()) std::snprintf(text, sizeof text, "CURRENT %u", unsigned(CurrentWeek() + 1));
        else std::snprintf(text, sizeof text, "%u", unsigned(week + 1));
        Text(dc, text, CGfxRect(279, 6, 372, 22), CGfxColour(255, 223, 0), kCentre);
        CDate from = club->GetWeekDate(week);
        CDate to = from;
        // Six days are added because both ends are printed and belong to the week: one starting on
        // the 3rd ends on the 9th.
        to.AddDays(6);
        std::snprintf(text, sizeof text, "From %u-%u-%u to %u-%u-%u", unsigned(from.day), unsigned(from.month),
                      unsigned(from.year), unsigned(to.day), unsigned(to.month), unsigned(to.year));
        // The long date text needs the smaller font, and the bar's own font is selected again
        // afterwards.
        dc.SelectFont("DerIdu8");
        Text(dc, text, CGfxRect(395, 7, 585, 21), CGfxColour(130, 132, 130), kLeft);
        dc.SelectFont(fontName);
    } else {
        const int year = club->GetWeekDate(0).year;
        // The season is named after the year of its first week and the next one in two digits.
        // 1998 gives "1998 - 99", and 1999 gives "1999 - 00", where %02u keeps the leading zero.
        std::snprintf(text, sizeof text, "SEASON %u - %02u", unsigned(year), unsigned((year + 1) % 100));
        Text(dc, text, CGfxRect(390, 7, 580, 21), kBlack, kRight);
    }
}

// Three bands of 11 pixels start at 14, 26 and 38, with black lines between them at 25 and 37,
// which fits the 50-pixel height given in Open. The unsigned test on week rejects -1 as well as 52
// and above, and such a box keeps its coloured bands and row names but gets no amounts or caption.
void CFinanceWeekBox::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    Fill(dc, Box(0, 0, w, 13), kBlack);
    dc.DrawRectOutline(Box(0, 13, w, h - 13), kBlack, 256);
    dc.DrawHLine({1, 25}, w, kBlack);
    dc.DrawHLine({1, 37}, w, kBlack);
    Fill(dc, Box(1, 14, w - 2, 11), incomeColour);
    Fill(dc, Box(1, 26, w - 2, 11), expensesColour);
    Fill(dc, Box(1, 38, w - 2, 11), cashColour);
    Text(dc, "INCOME", CGfxRect(5, 14, w - 1, 25), kBlack, kLeft);
    Text(dc, "EXPENSES", CGfxRect(5, 26, w - 1, 37), kBlack, kLeft);
    Text(dc, "CASH", CGfxRect(5, 38, w - 1, 49), kWhite, kLeft);
    // The last week of the first week of a season: no such week.
    if (uint32_t(week) >= 52) return;
    Money(dc, income, CGfxRect(5, 14, w - 3, 25), kBlack);
    Money(dc, expenses, CGfxRect(5, 26, w - 3, 37), kBlack);
    Money(dc, balance, CGfxRect(5, 38, w - 3, 49), CGfxColour(255, 223, 0));
    // The caption comes last because it needs a larger font than the amounts, which use the one
    // already selected.
    dc.SelectFont("DerIdu10");
    Text(dc, Caption(), CGfxRect(0, 0, w, 13), kWhite, kCentre);
}

// ---- panels ----

const CFinanceScreen* CFinancePanel::Screen() const { return dynamic_cast<const CFinanceScreen*>(parent); }

void CFinanceSummaryPanel::Draw(CDrawContext& dc) {
    Fill(dc, GetLocalRect(), kWhite);
    dc.DrawVLine({296, 2}, 217, kRule);
    TotalBox(dc, 6, 203, CGfxColour(181, 203, 222));
    TotalBox(dc, 304, 203, CGfxColour(255, 255, 173));
    for (int row = 0; row < kSummaryRows; ++row) {
        Fill(dc, SummaryLabelCell(row), kLabelCell);
        Fill(dc, SummaryValueCell(row), row < 7 ? CGfxColour(173, 190, 173) : CGfxColour(214, 190, 173));
    }
    Text(dc, "TOTAL INCOME", CGfxRect(6, 203, 138, 220), kWhite, kCentre);
    Text(dc, "TOTAL EXPENSES", CGfxRect(304, 203, 436, 220), kWhite, kCentre);
    dc.SelectFont("DerIdu10");
    const CGfxColour incomeColour(82, 109, 0), expensesColour(148, 0, 0);
    Text(dc, "INCOME", CGfxRect(0, 0, 296, 20), incomeColour, kCentre);
    Text(dc, "EXPENSES", CGfxRect(297, 0, 592, 20), expensesColour, kCentre);
    const CFinanceScreen* screen = Screen();
    const CTeam* club = screen ? screen->Club() : nullptr;
    // A null club also covers a missing screen, so screen can be used below without another test.
    // Up to here the panel has drawn its fixed parts, which appear even with no club.
    if (!club) return;
    dc.SelectFont("DerIdu8");
    for (int row = 0; row < kSummaryRows; ++row)
        Text(dc, GetSummaryLabel(*club, row), Label(SummaryLabelCell(row)), row < 7 ? incomeColour : expensesColour,
             kLeft);
    // The figures are worked out for the current period on each draw, which is why the handlers
    // need no more than a redraw after changing the week.
    const CFinanceSummary s = ComputeFinanceSummary(*club, screen->Period());
    dc.SelectFont("euro8");
    for (int row = 0; row < kSummaryRows; ++row) Money(dc, s.rows[row], SummaryValueCell(row), kBlack);
    dc.SelectFont("DerIdu10");
    Money(dc, s.income, CGfxRect(139, 204, 286, 219), CGfxColour(24, 52, 99));
    Money(dc, s.expenses, CGfxRect(437, 204, 584, 219), CGfxColour(173, 0, 0));
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    DrawBalanceTable(dc, *club);
    // The arrow is drawn after the table because it lies on the table's blue title strip, left of
    // the caption that starts at 333. Drawn earlier, it would be painted over.
    dc.Blit(CGfxRect::FromPointSize({303, 239}, screen->arrowImage.Size()), screen->arrowImage, 0, 0);
}

void CFinanceSummaryPanel::DrawBalanceTable(CDrawContext& dc, const CTeam& club) {
    // The whole table starts black and the fills on top leave one-pixel gaps that serve as its
    // lines. The gap at y = 275 separates the gains above from the losses below.
    Fill(dc, Box(6, 233, 579, 75), kBlack);
    Fill(dc, Box(297, 234, 287, 19), CGfxColour(74, 109, 173));
    Fill(dc, Box(7, 254, 47, 21), CGfxColour(0, 0, 165));
    Fill(dc, Box(7, 276, 47, 21), CGfxColour(82, 0, 0));
    Fill(dc, Box(7, 297, 47, 10), CGfxColour(82, 109, 0));
    Fill(dc, Box(55, 254, 529, 21), CGfxColour(206, 223, 247));
    Fill(dc, Box(55, 276, 529, 21), CGfxColour(255, 255, 173));
    dc.SelectFont("DerIdu10");
    Text(dc, "BALANCE", CGfxRect(12, 233, 102, 253), kWhite, kLeft);
    Text(dc, "WEEKLY BALANCE TABLE", CGfxRect(333, 234, 584, 253), kBlack, kLeft);
    dc.SelectFont("DerIdu8");
    Text(dc, "WEEK", CGfxRect(6, 309, 55, 320), CGfxColour(123, 150, 60), kLeft);
    Text(dc, "1", CGfxRect(45, 309, 74, 320), kBlack, kCentre);
    static const char* const kNumbers[5] = {"10", "20", "30", "40", "50"};
    // Each number is centred under the cell of its week. Week 10 is index 9, whose cell spans 145
    // to 154, and its label box from 135 to 164 has the same middle.
    for (int k = 0; k < 5; ++k) Text(dc, kNumbers[k], CGfxRect(135 + 100 * k, 309, 164 + 100 * k, 320), kBlack, kCentre);

    const CGfxColour marked(214, 190, 0), plain(222, 223, 222);
    // Index 0 and those ending in 9 are highlighted, which are weeks 1, 10, 20, 30, 40 and 50, the
    // ones numbered below the strip.
    for (int i = 0; i < 52; ++i) Fill(dc, Box(55 + 10 * i, 298, 9, 9), i == 0 || i % 10 == 9 ? marked : plain);
    // One more cell follows the 52 weeks and fills the strip up to its right edge at 584.
    Fill(dc, Box(575, 298, 9, 9), plain);

    const CBalanceChart chart = ComputeBalanceChart(club);
    // With a scale of 0 neither bars nor scale labels are drawn, and the empty table remains.
    if (chart.scale == 0) return;
    for (int i = 0; i < 52; ++i) {
        CBalanceBar bar;
        if (!GetBalanceBar(chart, i, bar)) continue;
        const int x = bar.left + 2;
        const bool early = x <= 68;  // the first two weeks
        const CGfxColour colour = bar.gain ? (early ? CGfxColour(115, 146, 189) : CGfxColour(41, 60, 173))
                                           : (early ? CGfxColour(255, 93, 82) : CGfxColour(173, 0, 0));
        Fill(dc, Box(bar.left, bar.top, bar.width, bar.height), colour);
        if (!bar.pointed) continue;
        // The point of a bar cut off at the scale.
        if (bar.gain) {
            // Lines of 5, 3 and 1 pixels share the centre x + 1 and narrow to a tip at y = 255 for
            // a gain, or at 296 for a loss. Both tips stay inside their coloured fields.
            dc.DrawHLine({x - 1, 257}, 5, colour);
            dc.DrawHLine({x, 256}, 3, colour);
            dc.DrawHLine({x + 1, 255}, 1, colour);
        } else {
            dc.DrawHLine({x - 1, 294}, 5, colour);
            dc.DrawHLine({x, 295}, 3, colour);
            dc.DrawHLine({x + 1, 296}, 1, colour);
        }
    }
    CFixedString k;
    // The chart's scale is printed as a whole number after the conversion: 20,000,000 * 0.000005
    // gives 100, shown as "+100 K." and "-100 K.".
    k.FormatDecimal(double(chart.scale * 0.000005f), 0);
    // The 8 extra bytes hold the sign, the space, the K and the full stop that are put around the
    // number.
    char text[sizeof k.text + 8];
    dc.SelectFont("euro8");
    std::snprintf(text, sizeof text, "+%s K.", k.c_str());
    Text(dc, text, CGfxRect(7, 254, 54, 275), CGfxColour(115, 146, 189), kCentre);
    std::snprintf(text, sizeof text, "-%s K.", k.c_str());
    Text(dc, text, CGfxRect(7, 276, 54, 297), CGfxColour(255, 28, 0), kCentre);
}

void CFinanceIncomePanel::Draw(CDrawContext& dc) {
    Fill(dc, GetLocalRect(), kWhite);
    for (int row = 0; row < kIncomeRows; ++row) {
        const Row r = IncomeRow(row);
        Fill(dc, r.label, kLabelCell);
        Fill(dc, r.value, r.colour);
    }
    dc.DrawVLine({296, 2}, 311, kRule);
    // The squares use the same tops as rows 19 to 22 in IncomeRow, 231 + 16 * k, so the two
    // formulas must be changed together.
    for (int k = 0; k < 4; ++k) Fill(dc, Box(317, 231 + 16 * k, 21, 13), CGfxColour(214, 190, 173));
    TotalBox(dc, 304, 300, CGfxColour(181, 203, 222));
    Text(dc, "TOTAL INCOME", CGfxRect(304, 300, 436, 317), kWhite, kCentre);
    static const char* const kNumbers[4] = {"1", "2", "3", "4"};
    for (int k = 0; k < 4; ++k) Text(dc, kNumbers[k], CGfxRect(317, 231 + 16 * k, 338, 244 + 16 * k), kBlack, kCentre);
    const CFinanceScreen* screen = Screen();
    const CTeam* club = screen ? screen->Club() : nullptr;
    if (!club) return;
    const CFinanceIncome in = ComputeFinanceIncome(*club, screen->Period());
    // These headings depend on in.european, so they can be drawn only after the computation and
    // are absent when there is no club.
    for (int s = 0; s < 9; ++s)
        Text(dc, GetIncomeSectionHeading(s, in.european), kIncomeHeadings[s].rect, kIncomeHeadings[s].colour, kLeft);
    dc.SelectFont("euro8");
    const CGfxColour labelColour(57, 89, 0);
    for (int row = 0; row < 17; ++row) Text(dc, GetIncomeRowLabel(row, in.european), Label(IncomeRow(row).label), labelColour, kLeft);
    // Rows 17 to 22 have no fixed labels and take their text from the computed details. Details 2
    // to 5 land on rows 19 to 22, next to the squares numbered 1 to 4.
    for (int k = 0; k < 6; ++k) Text(dc, in.details[k], Label(IncomeRow(17 + k).label), labelColour, kLeft);
    for (int s = 0; s < kIncomeStrips; ++s)
        Text(dc, in.strips[s], IncomeStrip(s), CGfxColour(130, 132, 130), kLeft);
    for (int row = 0; row < kIncomeRows; ++row) Money(dc, in.values[row], IncomeRow(row).value, kBlack);
    dc.SelectFont("DerIdu10");
    Money(dc, in.total, CGfxRect(437, 301, 584, 316), CGfxColour(24, 52, 99));
}

void CFinanceExpensesPanel::Draw(CDrawContext& dc) {
    Fill(dc, GetLocalRect(), kWhite);
    dc.DrawVLine({296, 2}, 311, kRule);
    for (int row = 0; row < kExpenseRows; ++row) {
        const Row r = ExpenseRow(row);
        Fill(dc, r.label, kLabelCell);
        Fill(dc, r.value, r.colour);
    }
    // The squares match rows 18 to 21 of ExpenseRow, which start at 182 and leave the space left
    // of 341 free.
    for (int k = 0; k < 4; ++k) Fill(dc, Box(317, 182 + 16 * k, 21, 13), CGfxColour(214, 190, 173));
    TotalBox(dc, 304, 300, CGfxColour(255, 255, 173));
    Text(dc, "TOTAL EXPENSES", CGfxRect(304, 300, 436, 317), kWhite, kCentre);
    // Unlike the income headings, these depend on the section number alone and are drawn before
    // the club is looked up.
    for (int s = 0; s < 11; ++s)
        Text(dc, GetExpenseSectionHeading(s), kExpenseHeadings[s].rect, kExpenseHeadings[s].colour, kLeft);
    static const char* const kNumbers[4] = {"1", "2", "3", "4"};
    for (int k = 0; k < 4; ++k) Text(dc, kNumbers[k], CGfxRect(317, 182 + 16 * k, 338, 195 + 16 * k), kBlack, kCentre);
    const CFinanceScreen* screen = Screen();
    const CTeam* club = screen ? screen->Club() : nullptr;
    if (!club) return;
    const CFinanceExpenses ex = ComputeFinanceExpenses(*club, screen->Period());
    dc.SelectFont("euro8");
    for (int row = 0; row < kExpenseRows; ++row) Text(dc, ex.labels[row], Label(ExpenseRow(row).label), kBlack, kLeft);
    for (int row = 0; row < kExpenseRows; ++row) {
        // The amount takes a darker shade of its cell's colour group, using the row numbers that
        // ExpenseRow uses for the fills.
        const CGfxColour c = row == 2 || row == 8                 ? CGfxColour(82, 109, 0)
                             : row == 3 || row == 9 || row == 10 ? CGfxColour(41, 93, 163)
                                                                 : kBlack;
        Money(dc, ex.values[row], ExpenseRow(row).value, c);
    }
    dc.SelectFont("DerIdu10");
    Money(dc, ex.total, CGfxRect(437, 301, 584, 316), CGfxColour(173, 0, 0));
}
