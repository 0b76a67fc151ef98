#pragma once
// END OF THE SEASON, the verdict on a human manager's season (objective,
// positions, the directors' mood, the bonus, the cups and the trophies), and
// END OF THE GAME, every title of a career that has reached the top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gamescreen.h"
#include "toolkit/textview.h"
#include "toolkit/widgets.h"

class CTeam;
struct CManager;

// The nine trophies: top league, F.A. Cup, Coca-Cola Cup, Charity Shield,
// European Supercup, U.E.F.A. Cup, Cup Winners' Cup, European Cup,
// Intercontinental Cup; each with its competition.
constexpr int kTrophyCount = 9;
extern const int kTrophyCompetition[kTrophyCount];

class CTrophyPanelWnd : public CControlWnd {
public:
    ~CTrophyPanelWnd() override { page.Destroy(); }
    void LoadTrophyImages();

    CSurface trophies[kTrophyCount];
    CTextPageWnd page;
    void* data = nullptr;

protected:
    bool CreatePanel(CControlWnd* screen, void* record, const char* picture, const CGfxRect& pageRect,
                     const char* font, int scrollBarWidth, const char* text, bool arrows);
};

// The end-of-game panel's trophies from left to right, by trophy index:
// league, the three English cups, U.E.F.A., Cup Winners', European Cup,
// Supercup, Intercontinental.
extern const int kEndOfGameDrawOrder[kTrophyCount];

class CEndOfSeasonPanel : public CTrophyPanelWnd {
public:
    struct Place {
        int trophy;
        int left;
    };
    using CControlWnd::Create;
    bool Create(CControlWnd* screen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    // This season's trophies and their left edges: the league's at 310, the
    // cups right to left before it.
    std::vector<Place> TrophyPlaces() const;
    CTeam* Club() const { return static_cast<CTeam*>(data); }
};

class CEndOfGamePanel : public CTrophyPanelWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* screen, CManager* manager);
    void Draw(CDrawContext& dc) override;
    void CountTitles();
    CManager* Manager() const { return static_cast<CManager*>(data); }

    // By trophy, in the order of the trophy table.
    uint32_t titles[kTrophyCount] = {};
};

// The verdict on the club's season; a buffer that cannot be had throws the
// game's out of memory.
std::string BuildVerdictText(CTeam& club);

class CSeasonEndScreenBase : public CGameScreen {
public:
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;
    void OnContinue(CControlWnd*);

    CContinueButtonWnd continueButton;
    std::unique_ptr<CTrophyPanelWnd> panel;

protected:
    // Background, caption and CONTINUE; false when the screen cannot be made.
    bool OpenBase(CControlWnd* parent, void* data, const char* title);
};

class CEndOfSeasonScreen : public CSeasonEndScreenBase {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
};

class CEndOfGameScreen : public CSeasonEndScreenBase {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
};
