#pragma once
// The controls the line-up, tactics and rival screens share around a line-up:
// the club rating panel, the line-up row, the mini-pitch and the zone
// overlay, and the whole-clip fills the overlay uses.
#include <cstdint>

#include "screens/common/playerlist.h"
#include "toolkit/buttons.h"
#include "toolkit/surface.h"

class CTeam;

// Fills the surface's whole clip area: opaque from level 256 up (nearest
// palette entry), blended below.
bool FillClip(CSurface& surface, CGfxColour colour, unsigned level);
bool FillClipNearest(CSurface& surface, CGfxColour colour);
bool BlendClip(CSurface& surface, CGfxColour colour, unsigned level);

// The four short group names; "" for a group byte out of range.
const char* PositionGroupShort(unsigned group);
// The short role name; "" for a role byte out of range.
const char* RoleNameShort(unsigned role);

// "TEAM RATING": the club (data word) with its crest (state image row 0) and
// the available starters' mean rating as stars. 154 x 32 where it stands.
class CTeamRatingWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CTeam* Team() const { return reinterpret_cast<CTeam*>(dataWord); }
    void SetTeam(CTeam* team) { dataWord = reinterpret_cast<intptr_t>(team); }
    // Loads the two stars and makes their masks (softened, then embossed).
    void LoadStars(const char* full, const char* empty);
    // The rating the stars show: the starters' sum over 11.
    static uint32_t RatingOf(const CTeam& team);

    CSurface starOn;
    CSurface starOff;
    CSurface starOnMask;
    CSurface starOffMask;
};

// A line-up row: the player row plus the role and the POS column. Its
// parent is a CPlayerIconsWnd, whose selected row draws inverted and whose
// role icons it shows.
class CLineUpRowWnd : public CPlayerRowWnd {
public:
    void Draw(CDrawContext& dc) override;
    // 1 when the row was filled or its player changed; cleared when the
    // pointer enters or leaves it.
    int fresh = 1;
};

// The parent of the position markers over a pitch picture; draws nothing.
class CMiniPitchWnd : public CControlWnd {
public:
    void Draw(CDrawContext&) override {}
};

// A player's zone over the mini-pitch. The data word is the mode: 0 hidden,
// 1 a dark translucent rectangle, 2 and up also the four corner images
// (state rows 0-3).
class CZoneOverlayWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    int Mode() const { return int(dataWord); }
    void SetMode(int mode) { dataWord = mode; }
};
