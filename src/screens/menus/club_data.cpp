/*
 * Shows a club's main figures in a modal pop-up. Open stores the club, builds the window and runs
 * it until OK. Draw paints the fixed rows first, then asks FormatClubData for the values and lays
 * them over the rows, and finishes with the club's name and division in the heading.
 */
#include "screens/menus/club_data.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Control ids.
enum : int { kIdOk = 300 };
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);
}  // namespace

// One scratch string serves both numbers: each is copied into its own buffer before the next one
// is formatted.
CClubDataTexts FormatClubData(const CTeam& club) {
    CClubDataTexts t{};
    CFixedString s;
    s.FormatInteger(int32_t(club.GetCapacity()));
    std::snprintf(t.capacity, sizeof t.capacity, "%s seats", s.c_str());
    // Both 0 and 1 members show as a dash; 2 is the first count written as a number.
    if (club.members < 2) {
        std::snprintf(t.members, sizeof t.members, "-");
    } else {
        s.FormatInteger(int32_t(club.members));
        std::snprintf(t.members, sizeof t.members, "%s", s.c_str());
    }
    FormatMoney(t.cash, club.cash, sizeof t.cash);
    return t;
}

CClubDataDlg::~CClubDataDlg() { Destroy(); }

int CClubDataDlg::Open(CControlWnd* parentWnd, CTeam* team) {
    if (!Create(parentWnd, CGfxRect::FromSize(148, 174, 344, 132), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, CGfxColour::Inherit())) return 0;
    // A plain pointer is kept, so the team has to outlive the modal run. Draw also copes with
    // null.
    club = team;
    SetFont("DerIdu8");
    RedrawWithTransition(6);
    // An unlit text button writes its caption in its face colour, over black.
    ok.Create(this, CGfxRect::FromSize(255, 98, 68, 25), "OK", 0, kIdOk, CGfxColour(255, 255, 0), kWhite);
    return RunModal(0);
}

void CClubDataDlg::Draw(CDrawContext& dc) {
    dc.DrawFrame(CGfxRect(0, 0, Width(), Height()), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 22, 340, 108), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 185, 18), CGfxColour(214, 60, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(189, 2, 153, 18), CGfxColour(214, 190, 0), 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 20, 340, 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(187, 2, 2, 18), kBlack, 256);
    // Rows start 17 pixels apart and are 15 high, which leaves a 2-pixel gap (25 + 15 = 40, the
    // next starts at 42).
    const struct {
        int y;
        CGfxColour value, label;
        const char* text;
    } lines[4] = {{25, {99, 121, 140}, {206, 223, 247}, "STADIUM"},
                  {42, {82, 101, 123}, {181, 203, 222}, "CAPACITY"},
                  {59, {57, 81, 99}, {165, 182, 206}, "MEMBERS"},
                  {76, {41, 60, 82}, {140, 162, 181}, "INTIAL CASH"}};
    // Saved so that both ways out of Draw, with and without a club, hand the flags back as they
    // came.
    const uint32_t flags = dc.flags;
    dc.flags |= kStyleAlignLeft;
    for (const auto& l : lines) {
        dc.FillRectColour(CGfxRect::FromSize(68, l.y, 4, 15), l.value, 256);
        dc.FillRectColour(CGfxRect::FromSize(75, l.y, 112, 15), l.label, 256);
        dc.FillRectColour(CGfxRect::FromSize(189, l.y, 148, 15), l.value, 256);
        // The two colours of a row are used crosswise: the label is written in the value box's
        // colour here, the value in the label box's colour further down.
        dc.textColour = l.value;
        dc.DrawText(l.text, CGfxRect(78, l.y, 190, l.y + 15), 256);
    }
    if (!club) {
        dc.flags = flags;
        return;
    }
    if (CTeamHandle* h = g_world.GetTeamHandle(club->teamId)) {
        if (CSurface* crest = h->GetSmallCrest(); crest && crest->HasPixels())
            dc.DrawSprite(0x10, 50, 100, CGfxRect::FromSize(8, 28, crest->width, crest->height), *crest, nullptr, {0, 0}, 256);
    }
    const CClubDataTexts t = FormatClubData(*club);
    // The order must match the captions in lines, since one index picks both.
    const char* values[4] = {club->stadiumName ? club->stadiumName : "", t.capacity, t.members, t.cash};
    for (int i = 0; i < 4; ++i) {
        dc.textColour = lines[i].label;
        dc.DrawText(values[i], CGfxRect(192, lines[i].y, 340, lines[i].y + 15), 256);
    }
    dc.flags = flags & ~uint32_t(kStyleAlignLeft);
    dc.SelectFont("DerIdu10");
    dc.textColour = CGfxColour(255, 223, 0);
    dc.DrawText(club->name ? club->name : "", CGfxRect(2, 2, 187, 20), 256);
    const uint32_t division = club->competition;
    // The unsigned comparison also turns away a negative number, which converts to a very large
    // one. A club without a valid, loaded competition gets an empty division strip.
    if (division < uint32_t(kNumCompetitions) && g_competitions[division]) {
        dc.textColour = CGfxColour(99, 48, 8);
        dc.DrawText(g_competitions[division]->GetName(), CGfxRect(189, 2, 342, 20), 256);
    }
    dc.flags = flags;
}

const CEventMap* CClubDataDlg::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CClubDataDlg::OnOk), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
