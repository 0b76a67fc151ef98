// The club rating panel, the line-up row, the mini-pitch and the zone overlay.
#include "screens/common/lineup_widgets.h"

#include "competitions/competition.h"
#include "frame/format.h"
#include "toolkit/drawcontext.h"
#include "world/player.h"
#include "world/team.h"

namespace {

// Paints the controls that surround a line-up and supplies the clip fills and short names they
// use. The rating panel turns a club's line-up sum into stars, whose images and masks must have
// been loaded by LoadStars beforehand. The line-up row lets the plain player row draw first and
// then lays role, icon and POS cell over it, with colours that depend on selection, absence and
// hover. The zone overlay darkens its clip and can add corner images.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);

void Text(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour) {
    dc.textColour = colour;
    dc.DrawText(text, rect, 256);
}

}  // namespace

bool FillClipNearest(CSurface& surface, CGfxColour colour) { return surface.FillWithColour(colour); }

bool BlendClip(CSurface& surface, CGfxColour colour, unsigned level) {
    // BlendFill gets the clip shifted back by the surface's origin.
    return surface.BlendFill(surface.clip.Subtract(surface.origin), colour, level);
}

bool FillClip(CSurface& surface, CGfxColour colour, unsigned level) {
    return level >= 256 ? FillClipNearest(surface, colour) : BlendClip(surface, colour, level);
}

const char* PositionGroupShort(unsigned group) {
    static const char* const kGroups[4] = {"GOAL", "DEF", "MID", "FOR"};
    return group < 4 ? kGroups[group] : "";
}

const char* RoleNameShort(unsigned role) { return role < 18 ? g_positionNamesShort[role] : ""; }

// ---- club rating ----

void CTeamRatingWnd::LoadStars(const char* full, const char* empty) {
    starOn.LoadImage(full, 0, -1);
    starOff.LoadImage(empty, 0, -1);
    // Each star gets its own scratch mask, which is softened and then embossed into the final one.
    // If embossing fails, the plain unsoftened mask is used instead; if even the scratch mask
    // can't be made, that star's mask is left as it was.
    for (auto [star, mask] : {std::pair{&starOn, &starOnMask}, std::pair{&starOff, &starOffMask}}) {
        CSurface plain;
        if (!plain.MakeMask(*star, 256)) continue;
        plain.SoftenEdges(256);
        if (!mask->Emboss(plain, 64, 255, 256)) mask->MakeMask(*star, 256);
    }
}

// The divisor stays 11 however many starters count towards the sum, and the division drops the
// fraction: 879 gives 79, not 80.
uint32_t CTeamRatingWnd::RatingOf(const CTeam& team) { return team.GetLineUpRating() / 11u; }

void CTeamRatingWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    dc.DrawRectOutline(local, kBlack, 256);
    dc.FillRectColour(local.Deflate(1), kBlack, 128);
    if (CSurface* crest = GetStateImage(0); crest && crest->HasPixels()) {
        const int y = (Height() - crest->height) / 2 + 1;
        dc.DrawSpriteNoMask(32, 48, 255, CGfxRect::FromPointSize({4, y}, crest->Size()), *crest, {0, 0}, 256);
    }
    Text(dc, "TEAM RATING", CGfxRect(29, 2, 151, 14), CGfxColour(160, 160, 200));
    const CTeam* team = Team();
    // Without a club the panel still shows its frame, title and any crest, but no stars.
    if (!team) return;
    dc.textColour = kWhite;
    DrawRatingIcons(dc, CGfxRect::FromPointSize({35, 17}, starOn.Size()), {15, 0}, starOn, starOnMask, starOff,
                    starOffMask, CGfxRect(102, 17, 153, 30), int(RatingOf(*team)));
}

// ---- line-up row ----

void CLineUpRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    // The base row must be painted first, because the cells below are drawn over it.
    CPlayerRowWnd::Draw(dc);
    const int h = Height() - 4;
    const CPlayerIconsWnd* list = dynamic_cast<const CPlayerIconsWnd*>(parent);
    const bool selected = list && list->selectedRow == this;
    const CGfxColour side = selected ? CGfxColour(140, 160, 180) : CGfxColour(100, 120, 140);
    const CGfxColour clear = selected ? kBlack : faceColour;
    const CGfxColour text = selected ? kWhite : kBlack;
    const CGfxColour absence = selected ? kBlack : CGfxColour(212, 191, 85);
    const int status = p->GetStatus();
    // Every draw repaints the row from the list up, a change of hover too:
    // the role and its icon are drawn each time, or a row the pointer has
    // crossed (a swapped one among them) keeps an empty ROL cell.
    if (status == 0 && !g_showParameters) {
        // Right alignment is meant for the role name alone; the saved flags are put back so that
        // the POS text doesn't inherit it.
        const uint32_t flags = dc.flags;
        dc.flags |= kStyleAlignRight;
        Text(dc, RoleNameShort(p->currentRole), CGfxRect(212, 2, 321, h + 2), side);
        dc.flags = flags;
    }
    // The role is checked before it indexes the icons, as a role byte of 18 or more has none.
    if (list && p->currentRole < 18) {
        const CSurface& icon = list->roleIcons[p->currentRole];
        if (icon.HasPixels()) dc.Blit(CGfxRect::FromPointSize({346, 1}, icon.Size()), icon, 0, 0);
    }
    // A fresh row keeps the background the base row painted; otherwise the cell is refilled, in
    // the absence colour when the status isn't 0.
    if (!fresh) dc.FillRectColour(CGfxRect::FromSize(371, 2, 38, h), status != 0 ? absence : clear, 256);
    const CGfxRect pos(371, 2, 409, h + 2);
    const uint32_t competition = uint32_t(g_currentCompetitionId);
    // The cast turns a negative competition id into a huge number, so -1 fails the test against 14
    // and counts as no points.
    const uint8_t points = competition < 14 ? p->disciplinaryPoints[competition] : 0;
    // Under the pointer the cell swaps the position group for the disciplinary points of the
    // current competition, unless there are none.
    if ((state & kStateHover) && points != 0) {
        char buffer[32];
        Text(dc, FormatUnsigned(buffer, points), pos, text);
    } else {
        Text(dc, PositionGroupShort(p->positionGroup), pos, text);
    }
}

// ---- zone overlay ----

void CZoneOverlayWnd::Draw(CDrawContext& dc) {
    const int mode = Mode();
    if (mode == 0) return;
    // Level 70 is below 256, so this blends and the pitch stays visible underneath.
    FillClip(dc, kBlack, 70);
    if (mode < 2) return;
    // Order of the state rows: top left, top right, bottom left, bottom right. In an overlay of 60
    // x 40 the last one starts at (50, 30), which leaves room for 10 x 10 pixels.
    const CGfxPoint corners[4] = {{0, 0}, {Width() - 10, 0}, {0, Height() - 10}, {Width() - 10, Height() - 10}};
    for (int row = 0; row < 4; ++row) {
        CSurface* image = GetStateImage(row);
        if (image && image->HasPixels())
            dc.Blit(CGfxRect::FromPointSize(corners[row], image->Size()), *image, 0, 0);
    }
}
