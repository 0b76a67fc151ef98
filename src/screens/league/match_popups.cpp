// The club's matches and the player's goals pop-ups.
#include "screens/league/match_popups.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "competitions/standings.h"
#include "match/match_record.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kNavy(0, 0, 128);

// Control ids of both pop-ups.
enum : int { kIdReturn = 900, kIdScrollBar = 1 };

// The click goes to OnReturn, while the five scroll bar events share OnScroll, which reads the
// bar's position afresh and so need not know which of them came. The closing entry of zeros marks
// the end, as the map below passes no count.
const CEventMapEntry kTeamEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CTeamMatchesPopup::OnReturn), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTeamMatchesPopup::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTeamMatchesPopup::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTeamMatchesPopup::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTeamMatchesPopup::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTeamMatchesPopup::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kTeamMap = {CScreenWnd::RootEventMap(), kTeamEntries};

const CEventMapEntry kGoalEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnReturn), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CPlayerGoalsPopup::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kGoalMap = {CScreenWnd::RootEventMap(), kGoalEntries};

// Id 0 is not looked up, and a missing team or name gives "", so callers can hand the result
// straight to snprintf or DrawText without a null check.
const char* ClubName(uint16_t id) {
    CTeamHandle* h = id ? g_world.GetTeamHandle(id) : nullptr;
    const char* name = h ? h->GetName() : nullptr;
    return name ? name : "";
}

// Centred on the 640 x 480 screen.
CGfxRect Centred(int w, int h) { return CGfxRect::FromSize(640 / 2 - w / 2, 480 / 2 - h / 2, w, h); }

// Both pop-ups get their bar here under kIdScrollBar, the id their event maps listen for. The
// result depends on the bar's creation alone; the results of loading the arrow pictures are not
// looked at.
bool MakeScrollBar(CScrollBarWnd& bar, CControlWnd* parent, const CGfxRect& rect) {
    if (!bar.Create(parent, rect, "", 0, kIdScrollBar, kNavy, kNavy)) return false;
    bar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba off.bmp", 0, 0, 50, 0);
    bar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba paso.bmp", 2, 0, 50, 0);
    bar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo off.bmp", 0, 0, 50, 0);
    bar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo paso.bmp", 2, 0, 50, 0);
    return true;
}

bool MakeReturn(CBlueTextButtonWnd& b, CControlWnd* parent, int x, int y) {
    if (!b.Create(parent, CGfxRect::FromSize(x, y, 75, 25), "RETURN", 0, kIdReturn, kWhite, CGfxColour(160, 160, 200)))
        return false;
    b.SetHighlightColour(CGfxColour(0, 0, 255));
    return true;
}

// The context's own flag picks the drawing call, so the text follows the style in force when it is
// painted.
void Styled(CDrawContext& dc, const char* text, const CGfxRect& r) {
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}

}  // namespace

// A date counts as missing only when day, month and year are all zero. With week 7 that gives
// "Data up to WEEK 7"; a date of 14 March 1999 gives "Data up to 14/3/1999" and the week is
// ignored. The casts to long match %ld.
void FormatDataUpTo(char* out, size_t size, int32_t week, const CDate& d) {
    if (d.year == 0 && d.month == 0 && d.day == 0)
        std::snprintf(out, size, "Data up to WEEK %ld", long(week));
    else
        std::snprintf(out, size, "Data up to %ld/%ld/%ld", long(int8_t(d.day)), long(int8_t(d.month)), long(uint16_t(d.year)));
}

// ---- the club's matches ----

bool CTeamMatchesPopup::Create(CControlWnd* parentWnd, uint16_t clubId, const char* barCaption, CGfxColour barFace,
                               CGfxColour barText, int32_t week, const CDate& date) {
    tableDate = date;
    // Club 0 is refused before any window is made.
    if (clubId == 0) return false;
    if (!CScreenWnd::Create(parentWnd, Centred(412, 274), "", kStylePopupDarken | kStyleSaveUnder, 0, kBlack, kBlack))
        return false;
    // The box leaves two pixels free at the left, right and bottom of the 412 x 274 window (2 +
    // 408 = 410, 25 + 247 = 272). Draw paints the whole window black, so that margin shows as a
    // frame and the transparent title gets a black ground.
    if (!inner.CControlWnd::Create(this, CGfxRect::FromSize(2, 25, 408, 247), "", 0, 0, kWhite, kWhite)) return false;
    char name[128];
    // ClubName returns const text, so the capitals are made in a local copy, cut at 127 characters
    // if longer. The uint8_t cast below keeps accented letters above 127 from turning negative.
    std::snprintf(name, sizeof name, "%s", ClubName(clubId));
    for (char* p = name; *p; ++p) *p = char(UpperCaseByte(uint8_t(*p)));
    if (!title.Create(this, CGfxRect::FromSize(2, 2, 408, 23), name, kStyleTransparent, 0, kWhite, CGfxColour::Inherit()))
        return false;
    title.SetFont("Deridu14");
    if (!bar.CControlWnd::Create(&inner, CGfxRect::FromSize(4, 2, 400, 21), "", 0, 0, kBlack, kBlack)) return false;
    if (!barLabel.Create(&bar, CGfxRect::FromSize(1, 1, 398, 19), barCaption, 0, 0, barText, barFace)) return false;
    barLabel.SetFont("Deridu12");
    const struct {
        int x, w;
        const char* text;
    } heads[3] = {{4, 38, "WEEK"}, {41, 282, "MATCH"}, {322, 59, "RESULT"}};
    for (int i = 0; i < 3; ++i) {
        if (!headers[i].Create(&inner, CGfxRect::FromSize(heads[i].x, 27, heads[i].w, 16), heads[i].text,
                               kStyleTransparent, 0, kNavy, CGfxColour::Inherit()))
            return false;
        headers[i].SetFont("Deridu10");
        headers[i].SetTextMargin(0);
    }
    // Rows are 14 high at a step of 16. The eleventh ends at 42 + 160 + 14 = 216, which is also
    // where the scroll bar ends (42 + 174), so a change to kRows or the step must be matched there
    // and in the data box at 222.
    for (int k = 0; k < kRows; ++k)
        if (!rows[k].Create(&inner, CGfxRect::FromSize(5, 42 + 16 * k, 375, 14), "", 0, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
            return false;
    if (!MakeScrollBar(scrollBar, &inner, CGfxRect::FromSize(385, 42, 18, 174))) return false;
    if (!dataBox.CControlWnd::Create(&inner, CGfxRect::FromSize(5, 222, 240, 20), "", 0, 0, kBlack, kBlack)) return false;
    char text[64];
    FormatDataUpTo(text, sizeof text, week, date);
    if (!dataLabel.Create(&dataBox, CGfxRect::FromSize(1, 1, 238, 18), text, 0, 0, CGfxColour(30, 52, 98),
                          CGfxColour(166, 202, 240)))
        return false;
    dataLabel.SetFont("Deridu10");
    return MakeReturn(returnButton, &inner, 329, 219);
}

const CEventMap* CTeamMatchesPopup::GetEventMap() const { return &kTeamMap; }

void CTeamMatchesPopup::Draw(CDrawContext& dc) { dc.FillRectColour(GetLocalRect(), kBlack, 256); }

// Only the pointers are kept, so both arrays must stay alive and hold n entries for as long as the
// list can scroll. The range is set before the rows are filled from the first entry.
void CTeamMatchesPopup::SetMatches(CMatch* const* list, const int32_t* weekList, int n) {
    matches = list;
    weeks = weekList;
    count = n;
    scrollBar.SetRange(n, kRows, 1, 10);
    FillRows(0);
}

// Row i shows entry first + i. With 13 matches and first at 2, the rows show entries 2 to 12; with
// 5 matches and first at 0, rows 5 to 10 get a null match, which also clears what an earlier fill
// left there.
void CTeamMatchesPopup::FillRows(int first) {
    const bool any = count > 0 && matches && weeks;
    for (int i = 0; i < kRows; ++i) {
        const int e = first + i;
        const bool shown = any && e >= 0 && e < count;
        rows[i].match = shown ? matches[e] : nullptr;
        rows[i].week = shown ? weeks[e] : 0;
        rows[i].Redraw(false);
    }
}

// The bar's position is used directly as the index of the top row's entry.
void CTeamMatchesPopup::OnScroll(CControlWnd*) { FillRows(scrollBar.GetPosition()); }

void CTeamMatchRowWnd::Draw(CDrawContext& dc) {
    dc.DrawRectOutline(GetLocalRect(), kBlack, 256);
    // The lines sit in the one-pixel gaps between the cells filled below: the first cell covers 1
    // to 32, the next starts at 34, and the last ends at 373, inside the outline of the 375 wide
    // row.
    for (int x : {33, 170, 317}) dc.DrawVLine({x, 0}, Height(), kBlack);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 32, 12), CGfxColour(200, 220, 240), 256);
    dc.FillRectColour(CGfxRect::FromSize(34, 1, 136, 12), kNavy, 256);
    dc.FillRectColour(CGfxRect::FromSize(171, 1, 146, 12), kNavy, 256);
    dc.FillRectColour(CGfxRect::FromSize(318, 1, 56, 12), CGfxColour(85, 0, 0), 256);
    // An unused row keeps its grid and coloured cells and lacks only the text, so a short list
    // still looks like a full table.
    if (!match) return;
    dc.SelectFont("Deridu10");
    // The flags live in the context and outlast a call, so alignment is cleared first. Left is
    // switched on just for the two club names and taken off again before the score.
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(week));
    dc.textColour = CGfxColour(30, 52, 98);
    dc.DrawText(text, CGfxRect(1, 1, 33, 13), 256);
    dc.textColour = kWhite;
    dc.flags |= kStyleAlignLeft;
    dc.DrawText(ClubName(match->homeTeamId), CGfxRect(44, 1, 170, 13), 256);
    dc.DrawText(ClubName(match->awayTeamId), CGfxRect(181, 1, 317, 13), 256);
    dc.flags &= ~kStyleAlignLeft;
    // Home goals come first, in the order of the names, whichever club the pop-up was opened for.
    std::snprintf(text, sizeof text, "%ld-%ld", long(match->homeGoals), long(match->awayGoals));
    dc.textColour = CGfxColour(255, 223, 0);
    dc.DrawText(text, CGfxRect(318, 1, 374, 13), 256);
}

// ---- the player's goals ----

bool CPlayerGoalsPopup::Create(CControlWnd* parentWnd, uint16_t clubId, const char* text, int32_t week) {
    // The club id serves only as a check here; the heading comes from the text passed in.
    if (clubId == 0) return false;
    if (!CScreenWnd::Create(parentWnd, Centred(432, 264), text ? text : "",
                            kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kBlack, kBlack))
        return false;
    // Twelve rows at a step of 16 end at 41 + 176 + 14 = 231, level with the foot of the scroll
    // bar (41 + 190).
    for (int k = 0; k < kRows; ++k)
        if (!rows[k].Create(this, CGfxRect::FromSize(8, 41 + 16 * k, 394, 14), "", 0, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
            return false;
    if (!MakeScrollBar(scrollBar, this, CGfxRect::FromSize(405, 41, 18, 190))) return false;
    shownWeek = week;
    return MakeReturn(returnButton, this, 351, 234);
}

const CEventMap* CPlayerGoalsPopup::GetEventMap() const { return &kGoalMap; }

// The three arrays are kept by pointer and share one index, so entry e of each describes the same
// goal. The minutes may be null, and each row then gets minute 0; without matches or weeks the
// rows stay empty.
void CPlayerGoalsPopup::SetGoals(CMatch* const* list, const int32_t* weekList, const int32_t* minuteList, int n) {
    matches = list;
    weeks = weekList;
    minutes = minuteList;
    count = n;
    scrollBar.SetRange(n, kRows, 1, 11);
    FillRows(0);
}

void CPlayerGoalsPopup::FillRows(int first) {
    const bool any = count > 0 && matches && weeks;
    for (int i = 0; i < kRows; ++i) {
        const int e = first + i;
        const bool shown = any && e >= 0 && e < count;
        rows[i].match = shown ? matches[e] : nullptr;
        rows[i].week = shown ? weeks[e] : 0;
        rows[i].minute = shown && minutes ? minutes[e] : 0;
        rows[i].Redraw(false);
    }
}

void CPlayerGoalsPopup::OnScroll(CControlWnd*) { FillRows(scrollBar.GetPosition()); }

// Heading, column titles and data box are painted here rather than made as child windows, so order
// matters: grounds first, then stripes, then the text over them.
void CPlayerGoalsPopup::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 25, 428, 237), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 23, 428, 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 428, 21), CGfxColour(75, 109, 172), 256);
    // Each pair is a left edge and a width. The bars thin out from 20 pixels to 1 towards the
    // middle, leaving 85 to 345 plain behind the caption.
    static const int kStripes[7][2] = {{2, 20}, {23, 15}, {40, 11}, {52, 9}, {65, 4}, {74, 2}, {84, 1}};
    static const int kRight[7][2] = {{410, 20}, {394, 15}, {381, 11}, {369, 9}, {361, 4}, {354, 2}, {345, 1}};
    for (int i = 0; i < 7; ++i) {
        dc.FillRectColour(CGfxRect::FromSize(kStripes[i][0], 5, kStripes[i][1], 15), CGfxColour(42, 63, 170), 256);
        dc.FillRectColour(CGfxRect::FromSize(kRight[i][0], 5, kRight[i][1], 15), CGfxColour(42, 63, 170), 256);
    }
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    dc.SelectFont("Deridu12");
    dc.textColour = kWhite;
    dc.DrawTextStyled(Caption(), CGfxRect(2, 2, 430, 23), 256, true);
    dc.textColour = kNavy;
    dc.DrawTextStyled("WEEK", CGfxRect(8, 28, 56, 43), 256, true);
    dc.DrawTextStyled("MATCH", CGfxRect(55, 28, 350, 43), 256, true);
    dc.DrawTextStyled("MIN.", CGfxRect(351, 28, 403, 43), 256, true);
    dc.DrawRectOutline(CGfxRect::FromSize(8, 236, 256, 20), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(9, 237, 254, 18), CGfxColour(166, 202, 240), 256);
    char text[48];
    std::snprintf(text, sizeof text, "Data up to MATCH %ld", long(shownWeek));
    dc.SelectFont("Deridu10");
    dc.textColour = CGfxColour(30, 52, 98);
    Styled(dc, text, CGfxRect(9, 237, 263, 255));
}

void CPlayerGoalRowWnd::Draw(CDrawContext& dc) {
    dc.DrawRectOutline(GetLocalRect(), kBlack, 256);
    // The minute cell is set off by a double line at 341 and 342, so its fill starts at 343.
    for (int x : {47, 194, 341, 342}) dc.DrawVLine({x, 0}, Height(), kBlack);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 46, 12), CGfxColour(85, 0, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(48, 1, 146, 12), kNavy, 256);
    dc.FillRectColour(CGfxRect::FromSize(195, 1, 146, 12), kNavy, 256);
    dc.FillRectColour(CGfxRect::FromSize(343, 1, 50, 12), CGfxColour(200, 220, 240), 256);
    if (!match) return;
    dc.SelectFont("Deridu10");
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(week));
    dc.textColour = CGfxColour(255, 223, 0);
    dc.DrawText(text, CGfxRect(1, 1, 47, 13), 256);
    dc.textColour = kWhite;
    dc.flags |= kStyleAlignLeft;
    dc.DrawText(ClubName(match->homeTeamId), CGfxRect(73, 1, 194, 13), 256);
    dc.DrawText(ClubName(match->awayTeamId), CGfxRect(220, 1, 341, 13), 256);
    dc.flags &= ~kStyleAlignLeft;
    // Byte B4 is the acute accent in the Western Windows code page, so minute 37 reads as an
    // accent followed by 37. The percent sign is no hex digit, which ends the escape there.
    std::snprintf(text, sizeof text, "\xB4%ld", long(minute));
    dc.textColour = kNavy;
    dc.DrawText(text, CGfxRect(343, 1, 393, 13), 256);
}
