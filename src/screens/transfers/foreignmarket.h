#pragma once
// The foreign market: a map of Europe or South America with the flags of
// the countries that have clubs, the chosen country's clubs (the home
// country's league by league) in a crest grid, and the chosen club's squad,
// from which the manager bids for a player.
#include <cstdint>

#include "screens/common/clubgrid.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CCompetition;
class CPlayer;
class CTeam;

// The countries of each map (ending with 0) and where their flags stand.
extern const uint8_t g_foreignRegionCountries[2][48];
extern const CGfxPoint g_foreignFlagPositions[2][47];
constexpr int kHomeCountry = 30;

// Control ids of the foreign market (and the preseason screen built on it):
// a flag, a league button and a squad row go by their position from the
// first id on.
enum : int {
    kIdFirstFlag = 100, kIdLastFlag = 148, kIdEurope = 200, kIdSouthAmerica = 201, kIdFirstLeague = 300,
    kIdLastLeague = 310, kIdSquadBar = 350, kIdFirstSquadRow = 360, kIdLastSquadRow = 374,
};

class CFlagButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CCountryInfoWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The squad of the club in its data word (0 none), its name as caption.
class CForeignSquadPanelWnd : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    CCompetition* league = nullptr;
};

class CForeignSquadRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

class CForeignMarketScreen : public CGameScreen {
public:
    ~CForeignMarketScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    // The manager's own club cannot be chosen.
    virtual bool IsTeamTaken(uint32_t teamId);
    virtual void BuildLeagueButtons();
    void BuildFlagButtons();
    // The grid from the selector: a league group of the home country, or a country's clubs.
    void BuildTeamGrid();
    // The team line names no club once the crests it named are gone.
    void ForgetPointedTeam();

    void OnReturn(CControlWnd* control);
    void OnFlag(CControlWnd* control);
    void OnEurope(CControlWnd* control);
    void OnSouthAmerica(CControlWnd* control);
    void OnFlagEnter(CControlWnd* control);
    void OnFlagLeave(CControlWnd* control);
    void OnTeamButton(CControlWnd* control);
    void OnTeamEnter(CControlWnd* control);
    void OnTeamLeave(CControlWnd* control);
    void OnLeagueButton(CControlWnd* control);
    void OnGridPage(CControlWnd* control);
    void FillSquadRows(CControlWnd* control = nullptr);
    void OnSquadPlayer(CControlWnd* control);

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    int gridSelector = kHomeCountry;
    int competitionIndex = 0;
    int groupIndex = 0;
    int region = 1;
    CCompetition* league = nullptr;
    CSurface highlight;
    CReturnButtonWnd returnButton;
    CTextButtonWnd europeTab, americaTab;
    CControlWnd mapPanel;
    CCountryInfoWnd countryLine;
    CFlagButtonWnd flagButtons[48];
    CClubGridFrameWnd frame;
    CTextWnd teamNameLine;
    CClubGrid grid;
    CForeignSquadPanelWnd squadPanel;
    CScrollBarWnd scrollBar;
    CForeignSquadRowWnd squadRows[14];
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
};
