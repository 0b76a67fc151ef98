#pragma once
// The page that announces a competition's winner: its title and trophy, the
// champion and the runner-up with their managers and crests. It opens over
// a full-screen backdrop and closes with OK.
#include <cstdint>

#include "screens/league/season_draw.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

// The title and trophy file of a competition index; null where the
// competition has none (the lower divisions, the honours, the preseason).
const char* ChampionTitle(int competition);
const char* ChampionTrophyFile(int competition);

class CChampionScreen : public CScreenWnd {
public:
    using CScreenWnd::Create;
    // 0 for a champion of 0, an index outside 0-13, a missing background or
    // trophy, or a control that cannot be made.
    int Create(CControlWnd* parent, int competition, int16_t champion, int16_t runnerUp, int onPenalties);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*);

    CSurface pageBackground;
    CSurface trophy, trophyAlpha;
    CTextButtonWnd okButton;
    uint16_t championId = 0, runnerUpId = 0;
    int32_t competition = 0;
    int32_t onPenalties = 0;
    // The window whose modal run OK ends.
    CControlWnd* host = nullptr;
};

// The backdrop with the page, shown for a CChampionPage.
class CChampionPageScreen : public CPanelBackdropScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    CChampionScreen championPage;
};
