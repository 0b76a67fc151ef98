#pragma once
// Drawing helpers the champion page, the season ceremonies and the award
// panels share: text styled or plain by the context's flag, a crest blended
// through a relief of its own mask, and the names of a club.
#include <cstdint>

#include "toolkit/drawcontext.h"
#include "toolkit/surface.h"

namespace seasonui {

// Styled when the context's styled-text flag is set.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r);
// Aligns the context's text: -1 left, 0 centred, 1 right.
void Align(CDrawContext& dc, int side);
// The crest blended through an embossed mask of itself, centred on (cx, cy).
void DrawReliefCrest(CDrawContext& dc, CSurface* crest, int cx, int cy, int decay, int ceiling);
// The club's short name, its manager's name; "" when unknown.
const char* ClubName(int teamId);
const char* ManagerName(int teamId);
CSurface* SmallCrest(int teamId);
CSurface* TinyCrest(int teamId);
CSurface* SmallestCrest(int teamId);
bool HumanManaged(int teamId);

}  // namespace seasonui

#include "toolkit/gamescreen.h"

// A full-screen backdrop that carries a pop-up page: the runner shows and
// runs it like any screen, and the page opens from the centre over it.
class CPanelBackdropScreen : public CGameScreen {
public:
    // The 640 x 480 backdrop under parent showing the picture (plain black
    // when it is missing).
    bool CreateBackdrop(CControlWnd* parent, const char* picture, void* data);
    void Show() override;

    CControlWnd* page = nullptr;
};
