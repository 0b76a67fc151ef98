#pragma once
// The current offers: the pending transfer offers the manager's club has
// made, one read-only panel each (the player's ratings, then the terms).
#include <cstdint>

#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;
struct COffer;

class COfferPanelWnd : public CTextWnd {
public:
    using CTextWnd::Create;
    bool Create(CControlWnd* parent, CGfxPoint corner, CPlayer* player, COffer* offer);
    void Draw(CDrawContext& dc) override;

    CSurface rolePicture;
    CSurface relegationPicture;
    CSurface matchesPicture;
    CSurface bonusPicture;
    CSurface housePicture;
    CPlayer* player = nullptr;
    COffer* offer = nullptr;
};

class CCurrentOffersScreen : public CGameScreen {
public:
    ~CCurrentOffersScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnReturn(CControlWnd* control);

    CReturnButtonWnd returnButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    COfferPanelWnd panels[5];
};
