// The club, date and match labels of the top line.
#include "screens/common/labels.h"

#include <cstdio>

#include "frame/date.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Puts the club, the date and the match of a game screen's top line on show. Each label is made
// through CreateLabel, which gives it a transparent face and one shared font. The Draw methods
// look up the world, the current date or the current match on each call, so the labels keep no
// copy of what they show; the club label holds just its team id.
const CGfxColour kWhite(255, 255, 255);

// Colour 0 of a crest is clear; a soft shadow falls to the lower right.
void DrawCrest(CDrawContext& dc, const CSurface* crest, int x, int y) {
    // Callers pass on what a crest getter returned without testing it, so a null or empty crest
    // has to end here.
    if (!crest || !crest->HasPixels()) return;
    dc.DrawSprite(0x10, 64, 255, CGfxRect(x, y, x + crest->width, y + crest->height), *crest, nullptr, {0, 0}, 256);
}

bool CreateLabel(CControlWnd& label, CControlWnd* parent, const CGfxRect& rect, int id) {
    if (!label.CControlWnd::Create(parent, rect, "", kStyleTransparent, id, CGfxColour(0, 0, 0), CGfxColour::Inherit()))
        return false;
    label.SetFont("DerIdu8");
    return true;
}

}  // namespace

bool CTeamLabelWnd::Create(CControlWnd* parentWnd, uint32_t teamId, int id) {
    if (teamId == 0) return false;
    if (!CreateLabel(*this, parentWnd, CGfxRect::FromSize(0, 13, 141, 35), id)) return false;
    dataWord = intptr_t(teamId);
    return true;
}

void CTeamLabelWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawRectOutline(CGfxRect(111, 0, w, h), CGfxColour(0, 0, 0), 256);
    dc.FillRectColour(CGfxRect(112, 1, w - 1, h - 1), kWhite, 256);
    // The outline and the white box are already painted, so an id without a handle shows an empty
    // crest box.
    CTeamHandle* handle = g_world.GetTeamHandle(uint32_t(dataWord));
    if (!handle) return;
    // The box interior runs from 112 to w - 1. With w = 141 a crest 20 wide lands at 112 + (141 -
    // 20 - 113) / 2 = 116, leaving 4 pixels on either side.
    if (const CSurface* crest = handle->GetTinyCrest())
        DrawCrest(dc, crest, 112 + (w - crest->width - 113) / 2, 1 + (h - crest->height) / 2);
    const CTeam* team = handle->GetTeam();
    if (!team) return;
    // The manager's name takes the context's own text colour; white is set only afterwards, for
    // the club name.
    dc.DrawText(team->GetManagerName(), CGfxRect(0, 0, w - 34, 18), 256);
    dc.textColour = kWhite;
    dc.DrawText(team->name ? team->name : "", CGfxRect(0, 19, w - 33, h), 256);
}

bool CDateLabelWnd::Create(CControlWnd* parentWnd, int x, int id) {
    return CreateLabel(*this, parentWnd, CGfxRect::FromSize(x, 13, 74, 45), id);
}

void CDateLabelWnd::Draw(CDrawContext& dc) {
    const int w = Width();
    char day[16] = "", month[16] = "", number[16], year[16];
    g_currentDate.FormatDayName(day, sizeof day);
    g_currentDate.CopyMonthName(month, sizeof month);
    std::snprintf(number, sizeof number, "%u", unsigned(g_currentDate.day));
    std::snprintf(year, sizeof year, "%d", int(g_currentDate.year));
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight);
    const CGfxColour text = dc.textColour;
    // Day and month share the incoming colour, so they are drawn together although the number
    // stands between them on screen.
    dc.DrawText(day, CGfxRect(0, 2, w, 13), 256);
    dc.DrawText(month, CGfxRect(0, 22, w, 33), 256);
    dc.textColour = CGfxColour(255, 0, 0);
    dc.DrawText(number, CGfxRect(0, 12, w, 24), 256);
    dc.textColour = CGfxColour(42, 95, 170);
    dc.DrawText(year, CGfxRect(0, 32, w, 44), 256);
    dc.textColour = text;
}

bool CMatchLabelWnd::Create(CControlWnd* parentWnd, int id) {
    return CreateLabel(*this, parentWnd, CGfxRect::FromSize(0, 10, 141, 40), id);
}

void CMatchLabelWnd::Draw(CDrawContext& dc) {
    if (!g_currentMatch) return;  // no match being prepared: an empty label
    const int w = Width(), h = Height();
    CTeamHandle* home = g_world.GetTeamHandle(g_currentMatch->homeTeamId);
    CTeamHandle* away = g_world.GetTeamHandle(g_currentMatch->awayTeamId);
    const int x = (w - 124) / 2 + 108;
    // Each crest is centred in its half as if 20 pixels high: with a height of 40 the home crest
    // starts at 0 and the away crest at 20.
    if (home) DrawCrest(dc, home->GetSmallestCrest(), x, ((h / 2) - 20) / 2);
    if (away) DrawCrest(dc, away->GetSmallestCrest(), x, h / 2 + ((h / 2) - 20) / 2);
    // Drawn before the switch to white, so the two names differ in colour.
    if (home) dc.DrawText(home->GetName(), CGfxRect(0, 3, w - 34, 21), 256);
    dc.textColour = kWhite;
    if (away) dc.DrawText(away->GetName(), CGfxRect(0, 23, w - 33, h - 2), 256);
}
