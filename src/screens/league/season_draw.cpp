/*
 * Supplies the drawing helpers and club lookups that several league screens share, and the
 * backdrop over which a pop-up page opens. The lookups go from a club id through one handle
 * helper, so an unknown club gives an empty string, a null crest or false. Text takes its style
 * and alignment from the drawing context, so the alignment has to be set before the text is drawn.
 * Showing a backdrop opens the live page attached to it by then.
 */
#include "screens/league/season_draw.h"

#include "toolkit/control.h"
#include "world/team.h"
#include "world/world.h"

namespace seasonui {

void Text(CDrawContext& dc, const char* text, const CGfxRect& r) {
    if (!text) return;
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}

// Clears the top and bottom flags as well, so earlier vertical alignment does not survive the
// call.
void Align(CDrawContext& dc, int side) {
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    if (side < 0) dc.flags |= kStyleAlignLeft;
    if (side > 0) dc.flags |= kStyleAlignRight;
}

// Draws nothing without pixels or when the mask or relief cannot be built. Halves round down: a
// crest 33 wide starts at cx - 16.
void DrawReliefCrest(CDrawContext& dc, CSurface* crest, int cx, int cy, int decay, int ceiling) {
    if (!crest || !crest->HasPixels()) return;
    CSurface mask, relief;
    if (!mask.MakeMask(*crest, 256) || !relief.Emboss(mask, decay, ceiling, 256)) return;
    const CGfxRect at = CGfxRect::FromSize(cx - crest->width / 2, cy - crest->height / 2, crest->width, crest->height);
    dc.BlendMasked(at, relief, {0, 0}, *crest, {0, 0});
}

namespace {
// Ids of 0 or below must stop here, because the unsigned cast would turn a negative one into a
// huge id.
CTeamHandle* Handle(int teamId) { return teamId > 0 ? g_world.GetTeamHandle(uint32_t(teamId)) : nullptr; }
}  // namespace

const char* ClubName(int teamId) {
    CTeamHandle* h = Handle(teamId);
    const char* name = h ? h->GetName() : nullptr;
    return name ? name : "";
}

const char* ManagerName(int teamId) {
    CTeamHandle* h = Handle(teamId);
    const CTeam* team = h ? h->GetTeam() : nullptr;
    const char* name = team ? team->GetManagerName() : nullptr;
    return name ? name : "";
}

CSurface* SmallCrest(int teamId) {
    CTeamHandle* h = Handle(teamId);
    return h ? h->GetSmallCrest() : nullptr;
}

CSurface* TinyCrest(int teamId) {
    CTeamHandle* h = Handle(teamId);
    return h ? h->GetTinyCrest() : nullptr;
}

CSurface* SmallestCrest(int teamId) {
    CTeamHandle* h = Handle(teamId);
    return h ? h->GetSmallestCrest() : nullptr;
}

bool HumanManaged(int teamId) {
    CTeamHandle* h = Handle(teamId);
    const CTeam* team = h ? h->GetTeam() : nullptr;
    return team && team->HasHumanManager();
}

}  // namespace seasonui

bool CPanelBackdropScreen::CreateBackdrop(CControlWnd* parentWnd, const char* picture, void* data) {
    if (!CScreenWnd::Create(parentWnd, CGfxRect(0, 0, 640, 480), "", kStyleBackground | kStyleStyledText, 0,
                            CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)))
        return false;
    screenData = data;
    paletteIndex = 1;
    // A missing picture is not a failure: a black surface replaces it and the call still succeeds.
    if (!background.LoadImage(picture, 0, -1) && background.Create(640, 480, kFormat8))
        background.FillRectColour(CGfxRect(0, 0, 640, 480), CGfxColour(0, 0, 0), 256);
    return true;
}

void CPanelBackdropScreen::Show() {
    CGameScreen::Show();
    if (page && page->IsAlive()) page->RedrawWithTransition(11);
}
