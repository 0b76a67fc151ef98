// The man-to-man markings screen: pairs of starters and the two lines.
#include "screens/squad/markings_screen.h"

#include <algorithm>
#include <cstdio>

#include "frame/format.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/lineup_widgets.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Pairs the club's starters with squad numbers 2 to 11 against the rival's, and lets two limit
// lines be dragged along a small pitch. Open turns the stored pairs and line values into rows,
// slots and line windows; clicks and drags then reach the handlers through the event table, and
// these write straight into the club's record. The own player chosen first is remembered in the
// own panel's data word, and a click on a rival does nothing without it. A marked rival has a
// disabled row, so rows, slots, arrows and markings have to change together.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kNumber(0, 0, 132);
const CGfxColour kInherit = CGfxColour::Inherit();

// Control ids: an own row, a rival row and a marking slot go by their
// position from the first id on.
enum : int {
    // The handlers turn ids into squad numbers by subtraction, and the lists start at number 2:
    // own row 102 less 98 is number 4, rival row 127 less 118 is number 9. Moving a first id means
    // changing those constants as well.
    kIdDelete = 906, kIdFirstOwnRow = 100, kIdLastOwnRow = 109, kIdFirstRivalRow = 120, kIdLastRivalRow = 129,
    kIdFirstSlot = 140, kIdLastSlot = 149, kIdDefenceLine = 200, kIdMidfieldLine = 201,
};

// Each range sends ten controls to one handler, which works out the position from the control's
// id. The lines report at the end of a drag, so nothing is stored while one is still moving. The
// zero entry closes the table.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CMarkingsScreen::OnReturn), 0},
    {kEventClick, kIdDelete, kIdDelete, VD_EVENT_HANDLER(CMarkingsScreen::OnDelete), 0},
    {kEventClick, kIdFirstOwnRow, kIdLastOwnRow, VD_EVENT_HANDLER(CMarkingsScreen::OnOwnRow), 0},
    {kEventClick, kIdFirstSlot, kIdLastSlot, VD_EVENT_HANDLER(CMarkingsScreen::OnMarkingSlot), 0},
    {kEventClick, kIdFirstRivalRow, kIdLastRivalRow, VD_EVENT_HANDLER(CMarkingsScreen::OnRivalRow), 0},
    {kEventDragEnd, kIdDefenceLine, kIdDefenceLine, VD_EVENT_HANDLER(CMarkingsScreen::OnDefLineMoved), 0},
    {kEventDragEnd, kIdMidfieldLine, kIdMidfieldLine, VD_EVENT_HANDLER(CMarkingsScreen::OnMidLineMoved), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CGameScreen::RootEventMap(), kEntries};

void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour c) {
    dc.SetTextColour(c);
    dc.DrawText(text, r, 256);
}

// The alignment is changed in the context's shared flags, so they are saved first and put back for
// whatever is drawn next.
void LeftText(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour c) {
    const uint32_t flags = dc.flags;
    dc.flags = (flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft;
    Text(dc, text, r, c);
    dc.flags = flags;
}

// Sixteen characters are enough for the longest 32-bit value, which has ten digits.
void Number(CDrawContext& dc, uint32_t value, const CGfxRect& r, CGfxColour c) {
    char buffer[16];
    Text(dc, FormatUnsigned(buffer, value), r, c);
}

// Gives null when the parent is not an icon panel, and RoleIcon then draws nothing.
const CPlayerIconsWnd* PanelOf(const CControlWnd& c) { return dynamic_cast<const CPlayerIconsWnd*>(c.parent); }

// The icons belong to the panel, so the rows share one set. A role of 18 or more has no icon and
// is left out before the array is indexed.
void RoleIcon(CDrawContext& dc, const CControlWnd& row, const CPlayer& p, int x) {
    const CPlayerIconsWnd* panel = PanelOf(row);
    if (!panel || p.currentRole >= 18) return;
    const CSurface& icon = panel->roleIcons[p.currentRole];
    if (icon.HasPixels()) dc.Blit(CGfxRect::FromPointSize({x, 1}, icon.Size()), icon, 0, 0);
}

// The own row's and the slot's frame: black while hovered, else a soft outline.
void SoftFrame(CDrawContext& dc, const CButtonWnd& b) {
    // Both frames stay within the outer two pixels. The callers fill Deflate(2) afterwards, so the
    // fill does not paint over the frame.
    const CGfxRect local = b.GetLocalRect();
    if (b.state & kStateHover) dc.DrawFrame(local, 2, kBlack);
    else dc.DrawRectOutline(local.Deflate(1), CGfxColour(123, 121, 165), 256);
}

// Skips windows that were not created and those already in the wanted state, so handlers can call
// it without checking first.
void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, true);
}

}  // namespace

// ---- drawing ----

void CMarkingsOwnPanel::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    LeftText(dc, "N.", CGfxRect(16, 2, 45, 21), kNumber);
    LeftText(dc, "N.", CGfxRect(450, 2, 479, 21), kNumber);
    LeftText(dc, "PLAYER", CGfxRect(45, 2, 160, 21), kBlack);
    LeftText(dc, "PLAYER", CGfxRect(328, 2, 445, 21), kBlack);
}

void CMarkingsRivalPanel::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    dc.FillRectColour(CGfxRect::FromSize(220, 35, 19, 132), kBlack, 256);
    if (CSurface* crest = GetStateImage(0); crest && crest->HasPixels())
        dc.DrawSpriteNoMask(16, 33, 132, CGfxRect::FromPointSize({206, 5}, crest->Size()), *crest, {0, 0}, 256);
    // The name goes into a strip 19 pixels wide and 107 high, which needs this style byte set. It
    // belongs to the shared context and is restored for later text.
    const uint8_t turn = dc.style[4];
    dc.style[4] = 1;
    Text(dc, Caption(), CGfxRect(220, 60, 239, 167), kWhite);
    dc.style[4] = turn;
}

void CMarkingsOwnRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    // Without a player not even the frame is drawn, so a squad number nobody holds leaves a gap in
    // the list.
    if (!p) return;
    // Rows are 16 high, which makes h 12 and keeps the text between y 2 and 14, clear of the
    // two-pixel frame.
    const int h = Height() - 4;
    SoftFrame(dc, *this);
    dc.FillRectColour(GetLocalRect().Deflate(2), (state & kStateChecked) ? CGfxColour(165, 182, 206) : CGfxColour(214, 223, 255), 256);
    RoleIcon(dc, *this, *p, 151);
    Text(dc, PositionGroupShort(p->positionGroup), CGfxRect(176, 2, 216, h + 2), kBlack);
    Number(dc, p->shirtNumber, CGfxRect(3, 2, 24, h + 2), kNumber);
    LeftText(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(34, 2, 117, h), kBlack);
}

void CMarkingsRivalRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    const int h = Height() - 4;
    const CGfxRect local = GetLocalRect();
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), kBlack, 256);
    }
    // A disabled row means this rival is already marked by someone; it turns pale with black text,
    // while a rival still to be had is dark with white text.
    const bool free = IsEnabled();
    dc.FillRectColour(local.Deflate(2), free ? CGfxColour(24, 52, 99) : CGfxColour(165, 203, 247), 256);
    const CGfxColour text = free ? kWhite : kBlack;
    RoleIcon(dc, *this, *p, 125);
    Text(dc, PositionGroupShort(p->positionGroup), CGfxRect(150, 2, 190, h + 2), text);
    LeftText(dc, p->shortName ? p->shortName : "", CGfxRect(8, 2, 125, h + 2), text);
}

void CMarkingSlotWnd::Draw(CDrawContext& dc) {
    const int h = Height() - 4;
    SoftFrame(dc, *this);
    // Exactly one of checked and pressed lights the slot, so pressing a checked slot shows it
    // unlit until the button is let go.
    const bool lit = ((state & kStateChecked) != 0) != ((state & kStatePressed) != 0);
    dc.FillRectColour(GetLocalRect().Deflate(2), lit ? CGfxColour(173, 223, 173) : CGfxColour(214, 255, 173), 256);
    const CPlayer* p = Player();
    // Unlike the rows, an empty slot keeps its frame and background, and just the player's details
    // are left out.
    if (!p) return;
    RoleIcon(dc, *this, *p, 41);
    Text(dc, PositionGroupShort(p->positionGroup), CGfxRect(2, 2, 42, h + 2), kBlack);
    Number(dc, p->shirtNumber, CGfxRect(190, 2, 211, h + 2), kNumber);
    LeftText(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(66, 2, 117, h), kBlack);
}

void CMarkingsPitchWnd::Draw(CDrawContext& dc) {
    const int w = Width() - 4;
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    // The bands fill the 178 pixels of height exactly: 2 of frame, 20 black, 134 white, 20 black
    // and 2 of frame.
    dc.FillRectColour(CGfxRect::FromSize(2, 2, w, 20), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 22, w, 134), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 156, w, 20), kBlack, 256);
    if (CSurface* picture = GetStateImage(0); picture && picture->HasPixels())
        dc.Blit(CGfxRect::FromPointSize({20, 43}, picture->Size()), *picture, 0, 0);
    dc.SetTextColour(textColour);
    dc.DrawText("DEFENDING MARKING\nLINE", CGfxRect(2, 0, w + 2, 22), 256);
    dc.DrawText("MIDFIELDING MARKING\nLINE", CGfxRect(2, 156, w + 2, 178), 256);
}

void CMarkingLineWnd::Draw(CDrawContext& dc) {
    if (CSurface* image = GetStateImage(0); image && image->HasPixels())
        dc.DrawSpriteNoMask(16, 33, 99, CGfxRect::FromPointSize({0, 0}, image->Size()), *image, {0, 0}, 256);
    // Both lines share this class, so the id picks the letter: D at the top of its line, M at the
    // bottom.
    if (controlId == kIdDefenceLine) Text(dc, "D", CGfxRect(0, 0, 19, 13), kBlack);
    else Text(dc, "M", CGfxRect(0, 93, 19, 106), kBlack);
}

// ---- the screen ----

CMarkingsScreen::~CMarkingsScreen() { Destroy(); }

const CEventMap* CMarkingsScreen::GetEventMap() const { return &kMap; }

// The midfield value is settled first because it is the upper bound for the defending one. A pair
// of 200 and 100 becomes 100 and 100; 350 and 400 becomes 318 and 318.
void CMarkingsScreen::ClampLines(int32_t& defence, int32_t& midfield) {
    midfield = std::clamp<int32_t>(midfield, 0, 318);
    defence = std::clamp<int32_t>(defence, 0, midfield);
}

// Returns 0 as soon as a needed window cannot be made, and 1 when the screen is ready. The club is
// asked for after Create, which is handed data.
int CMarkingsScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5pamar.htm");
    uint32_t rivalId = 0;
    // The rival is the other side of the current match. Without a match the id stays 0, rival is
    // null and the rival rows are created without players.
    if (g_currentMatch) rivalId = g_currentMatch->homeTeamId == club->teamId ? g_currentMatch->awayTeamId : g_currentMatch->homeTeamId;
    CTeamHandle* rivalHandle = rivalId ? g_world.GetTeamHandle(rivalId) : nullptr;
    rival = rivalHandle ? rivalHandle->GetTeam() : nullptr;
    arrowImage.LoadImage("recursos\\iconos\\emparejamientos\\flechas.bmp", 0, -1);
    // The club's own fields are passed by reference, so opening the screen already corrects stored
    // values that are out of range.
    ClampLines(club->defenceLine, club->midfieldLine);

    if (!caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "MAN-TO-MAN MARKINGS", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack))
        return 0;
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    if (!ownPanel.Create(this, CGfxRect(23, 82, 511, 268))) return 0;
    ownPanel.SetFont("DerIdu10");
    ownPanel.dataWord = 0;
    if (!pitch.Create(this, CGfxRect::FromSize(319, 278, 192, 178), "", 0, 0, kWhite, kInherit)) return 0;
    pitch.SetFont("DerIdu8");
    pitch.LoadStateImage("recursos\\iconos\\alineacion\\campo.bmp", 0, 0, 50, 0);
    // Each area is the strip its line can move in, and its size depends on the other line. The
    // defending area begins at x 12 and ends 22 pixels, one line's width, past 12 + M; the
    // midfield area begins at D + 13. That keeps the two in order.
    const int D = ToPixels(club->defenceLine), M = ToPixels(club->midfieldLine);
    if (!defenceArea.Create(&pitch, CGfxRect::FromSize(12, 28, M + 22, 109), "", kStyleTransparent, 0, kInherit, kInherit) ||
        !midfieldArea.Create(&pitch, CGfxRect(D + 13, 45, 184, 154), "", kStyleTransparent, 0, kInherit, kInherit))
        return 0;
    // Positions are relative to each line's area. The midfield area starts at D + 13, so a left
    // edge of M - D - 1 puts the line at 12 + M on the pitch, matching the defending line at 12 +
    // D.
    struct Line {
        CMarkingLineWnd& line;
        CControlWnd& area;
        int x, id;
        const char* image;
    } lines[2] = {{defenceLine, defenceArea, D, kIdDefenceLine, "linead"}, {midfieldLine, midfieldArea, M - D - 1, kIdMidfieldLine, "lineam"}};
    for (const Line& l : lines) {
        if (!l.line.Create(&l.area, CGfxRect::FromSize(l.x, 0, 22, 109), "", kStyleTransparent | kStyleDraggable, l.id, kBlack, kInherit)) return 0;
        char path[80];
        std::snprintf(path, sizeof path, "recursos\\iconos\\emparejamientos\\%s.bmp", l.image);
        l.line.LoadStateImage(path, 0, 0, 50, 0);
        l.line.dragRect = l.line.GetLocalRect().Intersect(CGfxRect(2, 0, 17, 106));
    }
    if (!returnButton.Create(this, CGfxRect::FromSize(520, 408, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180),
                             CGfxColour(160, 160, 200)) ||
        !deleteButton.Create(this, CGfxRect::FromSize(520, 278, 112, 25), "DELETE", 0, kIdDelete, CGfxColour(255, 28, 0),
                             CGfxColour(160, 160, 200)))
        return 0;
    deleteButton.LoadStateImage("recursos\\iconos\\seleccion\\borra.bmp", 0, 0, 50, 0);
    if (!rivalPanel.Create(this, CGfxRect(23, 278, 290, 456))) return 0;
    rivalPanel.SetFont("DerIdu10");
    if (rivalHandle) {
        rivalPanel.SetText(rivalHandle->GetName() ? rivalHandle->GetName() : "");
        if (CSurface* crest = rivalHandle->GetSmallCrest()) rivalPanel.SetStateImage(crest, 0, 0, 50, 0);
    }
    for (int k = 0; k < 10; ++k) {
        // Position k stands for squad number k + 2. The rival panel's rows start at y 9 and the
        // slots 11 lower in the own panel, level with the own rows at 20 + 16k.
        const int n = k + 2, y = 9 + 16 * k;
        if (!arrows[k].Create(&ownPanel, CGfxRect::FromSize(225, y + 12, 38, 14), "", 0, 0, kWhite,
                              CGfxColour(165, 162, 165)))
            return 0;
        // All ten arrows show the same surface, a member of the screen, which has to stay loaded
        // as long as they do.
        arrows[k].SetStateImage(&arrowImage, 0, 0, 50, 0);
        arrows[k].stateLevels[4] = 0;  // a disabled arrow is invisible
        if (!rivalRows[k].Create(&rivalPanel, CGfxRect::FromSize(8, y, 192, 16), "", kStyleHoverColours, kIdFirstRivalRow + k, kBlack,
                                 kInherit) ||
            !slots[k].Create(&ownPanel, CGfxRect::FromSize(262, y + 11, 217, 16), "", kStyleHoverColours | kStyleTransparent, kIdFirstSlot + k, kBlack,
                             kInherit))
            return 0;
        rivalRows[k].SetFont("DerIdu8");
        slots[k].SetFont("DerIdu8");
        rivalRows[k].dataWord = reinterpret_cast<intptr_t>(rival ? rival->FindPlayerBySquadNumber(uint32_t(n)) : nullptr);
    }
    for (int k = 0; k < 10; ++k) {
        if (!ownRows[k].Create(&ownPanel, CGfxRect::FromSize(9, 20 + 16 * k, 217, 16), "", kStyleHoverColours | kStyleRadioClears | kStyleRadio | kStyleTransparent, kIdFirstOwnRow + k, kBlack,
                               kInherit))
            return 0;
        ownRows[k].SetFont("DerIdu8");
        ownRows[k].dataWord = reinterpret_cast<intptr_t>(club->FindPlayerBySquadNumber(uint32_t(k + 2)));
    }
    // markings[k + 1] belongs to own number k + 2 and holds a rival's number; values outside 2 to
    // 11 mean no mark. With 9 in markings[3], own number 4 marks rival 9, so rivalRows[7] is
    // disabled and slots[2] shows that player. The rival rows must hold their players by now.
    for (int k = 0; k < 10; ++k) {
        const int32_t v = club->markings[k + 1];
        if (v >= 2 && v <= 11) {
            rivalRows[v - 2].Enable(false, false);
            slots[k].SetPlayer(rivalRows[v - 2].Player());
        } else {
            slots[k].SetPlayer(nullptr);
            arrows[k].Enable(false, false);
        }
    }
    // The results of these three are not checked, so the screen opens even if one of them cannot
    // be made.
    banner.Create(this, int16_t(club->teamId));
    teamLabel.Create(this, club->teamId, 0);
    dateLabel.Create(this, 447, 0);
    return 1;
}

void CMarkingsScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // These are the same rectangles Open gives the own panel, the pitch and the rival panel; if
    // one moves there, its frame must move here.
    for (const CGfxRect& r : {CGfxRect(23, 82, 511, 268), CGfxRect(319, 278, 511, 456), CGfxRect(23, 278, 290, 456)})
        dc.DrawFrameSteps(r, 33, 99);
}

void CMarkingsScreen::OnOwnRow(CControlWnd* row) {
    auto* b = dynamic_cast<CButtonWnd*>(row);
    // Stores the squad number, 2 to 11, for Selected(). When the click has unchecked the row the
    // value goes back to 0, and rival clicks are ignored again.
    ownPanel.dataWord = b && b->IsChecked() ? row->controlId - 98 : 0;
}

void CMarkingsScreen::OnRivalRow(CControlWnd* row) {
    const int s = Selected();
    // Without a chosen own player there is nobody to give the mark to, and the indexes below would
    // fall outside the arrays.
    if (s < 2 || s > 11 || !row) return;
    CTeam* club = Club();
    const int32_t old = club->markings[s - 1];
    // The rival marked until now is released before the new one is taken; otherwise his row would
    // stay disabled with nobody marking him.
    if (old >= 2 && old <= 11) SetEnabled(rivalRows[old - 2], true);
    SetEnabled(*row, false);
    SetEnabled(arrows[s - 2], true);
    slots[s - 2].SetPlayer(reinterpret_cast<CPlayer*>(row->dataWord));
    slots[s - 2].Redraw(true);
    // With own number 4 chosen, a click on row 127 stores 9 in markings[3]. The slot and the arrow
    // for that player are at index 2, one lower than the marking.
    club->markings[s - 1] = row->controlId - 118;
}

void CMarkingsScreen::Unmark(int k) {
    CTeam* club = Club();
    // The old number is read before it is cleared, because it is what finds the rival row to
    // enable again.
    const int32_t old = club->markings[k + 1];
    club->markings[k + 1] = 0;
    if (old >= 2 && old <= 11) SetEnabled(rivalRows[old - 2], true);
    SetEnabled(arrows[k], false);
    slots[k].SetPlayer(nullptr);
    slots[k].Redraw(true);
}

void CMarkingsScreen::OnMarkingSlot(CControlWnd* slot) {
    const int k = slot ? slot->controlId - kIdFirstSlot : -1;
    // Clicks on an empty slot are ignored; a filled one gives up its mark.
    if (k < 0 || k >= 10 || !slots[k].Player()) return;
    Unmark(k);
}

void CMarkingsScreen::OnDelete(CControlWnd*) {
    // Since all marks go, every rival row can be enabled without looking up who was marked.
    for (int k = 0; k < 10; ++k) {
        Club()->markings[k + 1] = 0;
        SetEnabled(rivalRows[k], true);
        SetEnabled(arrows[k], false);
        slots[k].SetPlayer(nullptr);
        slots[k].Redraw(true);
    }
}

void CMarkingsScreen::OnDefLineMoved(CControlWnd*) {
    CTeam* club = Club();
    // Pixel and stored value both round down: pixel 100 is stored as 214, which converts back to
    // 99. D is therefore taken from the stored value, just as Open will do next time.
    club->defenceLine = FromPixels(defenceLine.windowRect.left);
    const int D = ToPixels(club->defenceLine), M = ToPixels(club->midfieldLine);
    // The midfield area begins just right of the defending line, so it follows. The line inside
    // must then shift by the opposite amount to stay at 12 + M on the pitch.
    midfieldArea.MoveTo(CGfxRect(D + 13, 45, 184, 154), true);
    midfieldLine.MoveTo(CGfxRect::FromSize(M - D - 1, 0, 22, 109), true);
}

void CMarkingsScreen::OnMidLineMoved(CControlWnd*) {
    CTeam* club = Club();
    const int D = ToPixels(club->defenceLine);
    // The line's left edge is relative to its area, so D + 1 is added to undo the placing at M - D
    // - 1. With D 40 and a left edge of 59, the pixel is 100 and 214 is stored.
    club->midfieldLine = int32_t(uint32_t(midfieldLine.windowRect.left + D + 1) * 318u / 148u);
    const int M = ToPixels(club->midfieldLine);
    // The defending line may go as far as the midfield line, so its area is resized. Its right
    // edge, M + 34, is the 12 + M + 22 used in Open.
    defenceArea.MoveTo(CGfxRect(12, 28, M + 34, 137), true);
}
