#pragma once
// The player list (a white box holding the status icons and its selected
// row), the player row and the player card.
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/surface.h"

class CPlayer;
class CPlayerRowWnd;

// 1: the rows show the players' bars as numbers; 0: the overall rating as
// stars. Kept between screens.
extern int g_showParameters;
// The same switch under the name the rating buttons use.
inline int& g_showRatings = g_showParameters;

class CPlayerIconsWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    // Creates the box and loads its icons.
    bool Create(CControlWnd* parent, const CGfxRect& rect);
    void Draw(CDrawContext& dc) override;
    // The row drawn as chosen; the old and the new one are redrawn.
    void SelectRow(CPlayerRowWnd* row);

    CPlayerRowWnd* selectedRow = nullptr;
    CSurface roleIcons[18];
    CSurface star;
    CSurface starOff;
    CSurface starMask;
    CSurface starOffMask;
    CSurface incidentIcons[10];
};

// One player (the data word; none draws nothing) with his number, bars or
// stars, fitness, form and status. A child of a CPlayerIconsWnd, whose icons
// it draws.
class CPlayerRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* player) { dataWord = reinterpret_cast<intptr_t>(player); }

    int painted = 0;
};

// A player's six skills as stars and numbers, or side by side with a second
// player's. The owning screen loads the four star pictures.
class CPlayerCardWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* player) { dataWord = reinterpret_cast<intptr_t>(player); }
    // Loads the full and the half star with their masks.
    void LoadStars(const char* full, const char* half);

    CPlayer* comparePlayer = nullptr;
    CSurface starOn;
    CSurface starOff;
    CSurface starOnMask;
    CSurface starOffMask;
    int painted = 0;
};
