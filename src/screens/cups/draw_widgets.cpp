// The cup draw's tie boxes, pairing rows, group rows and headers.
#include "screens/cups/draw_widgets.h"

#include "match/match_record.h"
#include "screens/common/carddraw.h"
#include "screens/cups/draw_screen.h"
#include "world/countries.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {

// Id 0, an unknown team and a team without a name all give an empty string, so the drawing code
// can pass the result straight to Text without a null check.
const char* NameOf(uint32_t id) {
    if (!id) return "";
    const char* n = g_world.GetTeamName(id);
    return n ? n : "";
}

// Kind 1 picks the smallest crest and every other value the tiny one. The result is null for id 0
// or a team without a handle, which CentredPicture accepts and skips.
CSurface* CrestOf(uint32_t id, int kind) {
    CTeamHandle* h = id ? g_world.GetTeamHandle(id) : nullptr;
    if (!h) return nullptr;
    return kind == 1 ? h->GetSmallestCrest() : h->GetTinyCrest();
}

// Centres by halving the spare room on each axis: a picture 16 wide in a cell 26 wide starts 5
// pixels in. A picture larger than the cell gets a negative offset and overhangs it instead of
// being scaled.
void CentredPicture(CDrawContext& dc, const CSurface* p, const CGfxRect& cell) {
    if (!p || !p->HasPixels()) return;
    Crest(dc, p, cell.left + (cell.Width() - p->width) / 2, cell.top + (cell.Height() - p->height) / 2, 0, 0);
}

// The details of a tie on the owner's panel, or a cleared panel.
void ShowDetails(CCupDrawScreen* owner, CMatch* tie, CMatch* second) {
    // A tie without an owner screen has no panel to fill, so the call does nothing. A null tie is
    // how callers clear the panel.
    if (owner) owner->ShowTieDetail(tie, 0, 1, 1, second);
}

}  // namespace

// The value 0xFFFF in humanManager stands for no human manager, so any other value counts. Id 0
// and a club without a record give false.
bool IsHumanClub(uint32_t teamId) {
    if (!teamId) return false;
    CTeam* t = g_world.GetTeam(teamId);
    return t && t->humanManager != 0xFFFF;
}

// ---- a tie, box or row ----

void CDrawTieWnd::SetShown(int value) {
    // An unchanged value must not touch the panel, because another tie's details may be on it by
    // now.
    if (value == shown) return;
    shown = value;
    // When a tie becomes shown under a resting pointer, its details appear at once, without
    // waiting for another enter event. With the pointer elsewhere the null tie clears the panel.
    ShowDetails(owner, hovered ? tie : nullptr, second);
}

void CDrawTieWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    CStaticWnd::OnMouseEnter(x, y, flags);
    // Recorded even while the tie is not yet shown, since SetShown reads it later to decide
    // whether the details are due.
    hovered = 1;
    if (shown && owner) {
        Redraw(true);
        ShowDetails(owner, tie, second);
    }
}

void CDrawTieWnd::OnMouseLeave(int x, int y, uint32_t flags) {
    CStaticWnd::OnMouseLeave(x, y, flags);
    hovered = 0;
    if (!owner) return;
    Redraw(true);
    owner->Present();
    // Clearing comes after the control is repainted in its normal colours and presented. It does
    // not depend on shown, so leaving any owned tie empties the panel.
    ShowDetails(owner, nullptr, nullptr);
}

// ---- tie box ----

bool CDrawTieBox::Create(CControlWnd* parentWnd, const CGfxRect& rect, int kind, CCupDrawScreen* ownerScreen) {
    if (!CStaticWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    owner = ownerScreen;
    // Has to be set before SetMatch, which uses it to choose the size of crest it fetches.
    crestKind = kind;
    tie = second = nullptr;
    return true;
}

// Sets texts, widths, colours and tie in one go with a single redraw. It leaves the second match
// and the crest pictures as they are; those come from SetMatch.
void CDrawTieBox::SetContent(CMatch* t, const char* home, const char* away, int left, int right, CGfxColour ha,
                             CGfxColour aa, CGfxColour hn, CGfxColour an, CGfxColour lc, CGfxColour rc, int sh,
                             int sa) {
    // The flag is kept apart from the text because null and an empty string differ: null gives the
    // name the full height, while an empty string still splits the half and paints the strip of
    // the second line.
    hasHomeLine = home != nullptr;
    homeLine = home ? home : "";
    hasAwayLine = away != nullptr;
    awayLine = away ? away : "";
    leftWidth = left;
    rightWidth = right;
    homeArea = ha;
    awayArea = aa;
    homeName = hn;
    awayName = an;
    leftCell = lc;
    rightCell = rc;
    tie = t;
    showHome = sh;
    showAway = sa;
    Redraw(false);
}

void CDrawTieBox::SetMatch(CMatch* t, int sh, int sa, CMatch* s) {
    tie = t;
    second = s;
    showHome = sh;
    showAway = sa;
    if (tie) {
        // A crest is fetched only for a side that is to be shown. A hidden side keeps its former
        // picture, which Draw does not reach while the show flag is 0.
        if (sh) homeCrest = CrestOf(tie->homeTeamId, crestKind);
        if (sa) awayCrest = CrestOf(tie->awayTeamId, crestKind);
    }
    Redraw(false);
}

void CDrawTieBox::SetHomeSecondLine(const char* text) {
    hasHomeLine = text != nullptr;
    homeLine = text ? text : "";
    Redraw(false);
}

void CDrawTieBox::SetAwaySecondLine(const char* text) {
    hasAwayLine = text != nullptr;
    awayLine = text ? text : "";
    Redraw(false);
}

void CDrawTieBox::SetHomeSecondLineColours(CGfxColour area, CGfxColour text) {
    homeLineArea = area;
    homeLineText = text;
    Redraw(false);
}

void CDrawTieBox::SetAwaySecondLineColours(CGfxColour area, CGfxColour text) {
    awayLineArea = area;
    awayLineText = text;
    Redraw(false);
}

void CDrawTieBox::SetNameAreaColours(CGfxColour home, CGfxColour away) {
    homeArea = home;
    awayArea = away;
    Redraw(false);
}

void CDrawTieBox::SetNameColours(CGfxColour home, CGfxColour away) {
    homeName = home;
    awayName = away;
    Redraw(false);
}

void CDrawTieBox::SetCrestCellColours(CGfxColour left, CGfxColour right) {
    leftCell = left;
    rightCell = right;
    Redraw(false);
}

// Paints the two crest cells, then the two name halves, then texts and crests on top. Hovering
// turns the cells and name areas white but leaves a second line's strip in its own colour.
void CDrawTieBox::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height() - 1;
    const bool hover = hovered != 0;
    // With a width of 200 and both cell widths at 26, the left cell covers 0 to 26 and the right
    // one 173 to 200. The halves then run from 26 to 99 and from 100 to 173, and column 99 stays
    // unpainted as a divider.
    const CGfxRect left(0, 0, leftWidth, h), right(w - rightWidth - 1, 0, w, h);
    dc.FillRectColour(left, hover ? kWhite : leftCell, 256);
    dc.FillRectColour(right, hover ? kWhite : rightCell, 256);
    const int m = (left.right + right.left) / 2;
    const CGfxRect homeHalf(left.right, 0, m, h), awayHalf(m + 1, 0, right.left, h);
    auto half = [&](const CGfxRect& r, CGfxColour area, bool line, CGfxColour lineArea) {
        if (!line) {
            dc.FillRectColour(r, hover ? kWhite : area, 256);
            return;
        }
        dc.FillRectColour(CGfxRect(r.left, r.top, r.right, r.top + h / 2), hover ? kWhite : area, 256);
        dc.FillRectColour(CGfxRect(r.left, r.top + h / 2, r.right, r.bottom), lineArea, 256);
    };
    half(homeHalf, homeArea, hasHomeLine, homeLineArea);
    half(awayHalf, awayArea, hasAwayLine, awayLineArea);
    // Without a tie the box still shows its coloured areas, only without names and crests.
    if (!tie) return;
    auto side = [&](const CGfxRect& r, const CGfxRect& cell, uint32_t id, bool line, const std::string& text,
                    CGfxColour nameColour, CGfxColour lineColour, CSurface* crest) {
        // A side whose club is not known yet has id 0 and gets neither name, second line nor
        // crest.
        if (!id) return;
        if (line) {
            Text(dc, NameOf(id), CGfxRect(r.left, r.top, r.right, r.top + h / 2), nameColour);
            Text(dc, text.c_str(), CGfxRect(r.left, r.top + h / 2, r.right, r.bottom), lineColour);
        } else {
            Text(dc, NameOf(id), r, nameColour);
        }
        CentredPicture(dc, crest, cell);
    };
    if (showHome) side(homeHalf, left, tie->homeTeamId, hasHomeLine, homeLine, homeName, homeLineText, homeCrest);
    if (showAway) side(awayHalf, right, tie->awayTeamId, hasAwayLine, awayLine, awayName, awayLineText, awayCrest);
}

// ---- pairing row ----

bool CDrawPairingRow::Create(CControlWnd* parentWnd, const CGfxRect& rect, CCupDrawScreen* ownerScreen) {
    if (!CStaticWnd::Create(parentWnd, rect, "", kStyleHoverColours | kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    owner = ownerScreen;
    return true;
}

void CDrawPairingRow::SetColours(CMatch* t, CGfxColour bg, CGfxColour home, CGfxColour away, CGfxColour d, int sh,
                                 int sa, CMatch* s) {
    // The colours are stored first because SetMatch ends with the redraw, so one repaint shows the
    // new tie in its new colours.
    background = bg;
    homeName = home;
    awayName = away;
    dash = d;
    SetMatch(t, sh, sa, s);
}

// The row draws names only, so unlike the box it fetches no crests here.
void CDrawPairingRow::SetMatch(CMatch* t, int sh, int sa, CMatch* s) {
    tie = t;
    second = s;
    showHome = sh;
    showAway = sa;
    Redraw(false);
}

void CDrawPairingRow::SetHomeNameColour(CGfxColour c) {
    homeName = c;
    Redraw(false);
}

void CDrawPairingRow::SetAwayNameColour(CGfxColour c) {
    awayName = c;
    Redraw(false);
}

void CDrawPairingRow::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height() - 1;
    dc.FillRectColour(CGfxRect(0, 0, w, h), hovered ? kWhite : background, 256);
    if (!tie) return;
    const int m = w / 2;
    Text(dc, "-", CGfxRect(0, 0, w, h), dash);
    // The names are aligned towards the middle and keep 5 pixels clear on each side for the dash:
    // in a row 200 wide the home name ends at 95 and the away name starts at 105.
    if (showHome) Text(dc, NameOf(tie->homeTeamId), CGfxRect(0, 0, m - 5, h), homeName, kStyleAlignRight);
    if (showAway) Text(dc, NameOf(tie->awayTeamId), CGfxRect(m + 5, 0, w, h), awayName, kStyleAlignLeft);
}

// ---- group row ----

bool CDrawGroupRow::Create(CControlWnd* parentWnd, const CGfxRect& rect, uint16_t id) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    // Only the id is stored here. The crest stays null until SetTeam fetches it.
    teamId = id;
    return true;
}

void CDrawGroupRow::SetTeam(uint16_t id) {
    teamId = id;
    // For id 0 the old crest may stay, because Draw returns before using it when there is no team.
    if (id) crest = CrestOf(id, 1);
    Redraw(false);
}

// Null removes the second line and brings the flag back into the lower half; an empty string keeps
// the strip and no flag is drawn.
void CDrawGroupRow::SetSecondLine(const char* text) {
    hasSecondLine = text != nullptr;
    secondLine = text ? text : "";
    Redraw(false);
}

void CDrawGroupRow::SetColours(CGfxColour faceColour, CGfxColour nameColour) {
    face = faceColour;
    name = nameColour;
    Redraw(false);
}

void CDrawGroupRow::SetCrestCellColour(CGfxColour c) {
    crestCell = c;
    Redraw(false);
}

void CDrawGroupRow::SetSecondLineColours(CGfxColour area, CGfxColour text) {
    lineArea = area;
    lineText = text;
    Redraw(false);
}

void CDrawGroupRow::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height() - 1;
    // The black ground shows through in column 26, between the crest cell and the name area, and
    // serves as their separator.
    dc.FillRectColour(CGfxRect(0, 0, w, h), kBlack, 256);
    const CGfxRect cell(0, 0, 26, h);
    dc.FillRectColour(cell, crestCell, 256);
    const CGfxRect upper(27, 0, w, h / 2), lower(27, h / 2, w, h);
    if (hasSecondLine) {
        dc.FillRectColour(upper, face, 256);
        dc.FillRectColour(lower, lineArea, 256);
        Text(dc, secondLine.c_str(), lower, lineText);
    } else {
        // Without a second line one face colour covers both halves. The name still goes in the
        // upper one, and the lower one is left for the country's flag.
        dc.FillRectColour(CGfxRect(27, 0, w, h), face, 256);
    }
    if (!teamId) return;
    Text(dc, NameOf(teamId), upper, name);
    if (!hasSecondLine) {
        const CTeam* t = g_world.GetTeam(teamId);
        if (t) CentredPicture(dc, g_countries.GetSmallFlag(int32_t(t->country)), lower);
    }
    CentredPicture(dc, crest, cell);
}

// ---- headers ----

bool CDrawGroupHeader::Create(CControlWnd* parentWnd, const CGfxRect& rect, CGfxColour a, CGfxColour b,
                              CGfxColour captionC, CGfxColour letterC, char l) {
    first = a;
    second = b;
    captionColour = captionC;
    letterColour = letterC;
    letter = l;
    // The colours and the letter are stored before the window exists, so any paint during creation
    // already finds them.
    return CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
}

void CDrawGroupHeader::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillGradientRect(r, first, second, 256);
    dc.DrawFrame(r, 2, kBlack);
    Text(dc, "GROUP", CGfxRect(28, 0, r.right, r.bottom), captionColour, kStyleAlignLeft);
    // Text takes a C string, so the single letter needs a terminator behind it.
    const char text[2] = {letter, 0};
    Text(dc, text, CGfxRect(119, 0, r.right, r.bottom), letterColour, kStyleAlignLeft);
}

void CDrawListHeader::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillGradientRect(r, CGfxColour(50, 70, 0), CGfxColour(120, 150, 20), 256);
    dc.DrawFrame(r, 2, kBlack);
    // The right-hand stripes mirror the left-hand ones, which holds only while each kBack equals
    // kAt plus kWidth. The first stripe runs from 2 to 15, so its twin starts 15 pixels before the
    // right edge and ends 2 before it. Change the three tables together.
    static const int kAt[6] = {2, 16, 26, 35, 43, 51}, kBack[6] = {15, 24, 32, 39, 46, 52},
                     kWidth[6] = {13, 8, 6, 4, 3, 1};
    for (int i = 0; i < 6; ++i) {
        dc.FillRectColour(CGfxRect(kAt[i], 4, kAt[i] + kWidth[i], r.bottom - 4), CGfxColour(80, 110, 5), 256);
        const int x = r.right - kBack[i];
        dc.FillRectColour(CGfxRect(x, 4, x + kWidth[i], r.bottom - 4), CGfxColour(100, 130, 10), 256);
    }
}
