#pragma once
// The season's ceremonies: START OF SEASON (945), END OF SEASON (946), THE
// CHAMPIONSHIPS (947), PLAYERS OF THE YEAR (948) and TEAMS IN CHAMPIONSHIPS
// (949), and the award panels over their backdrop: the managers, the goal
// scorers and the players of the month.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/screen_seam.h"
#include "screens/league/season_draw.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CMatch;

// The head every season screen shares: its title and the game mode labels.
struct CSeasonScreenHead {
    CTextWnd title, mode, league;
    bool Create(CGameScreen* screen, const char* text, const CGfxRect& titleRect);
};

// A shadow under and to the right of the rectangle.
void CreateShadowForRect(CDropShadowWnd& shadow, CControlWnd* parent, const CGfxRect& r, int level, int thickness);

class CSeasonSummaryScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnContinue(CControlWnd*);

    CSeasonScreenHead head;
    CTextButtonWnd continueButton;
    CDropShadowWnd shadows[4];
    CSeasonSummaryPage teams;
};

class CCupWinnerBox : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, int twoMatches, int competition);
    void Draw(CDrawContext& dc) override;

    // The picture outlives the control that shows it.
    CSurface trophy;
    CControlWnd trophyImage;
    int32_t competition = 0;
    int32_t twoMatches = 0;
    uint16_t winner = 0;
    const CMatch* final = nullptr;
    const CMatch* second = nullptr;
};

class CChampionshipsScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void OnContinue(CControlWnd*);

    CSeasonScreenHead head;
    CTextButtonWnd continueButton;
    CCupWinnerBox boxes[8];
    CDropShadowWnd shadows[8];
};

class CSeasonStartRow : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y);
    void Draw(CDrawContext& dc) override;

    uint16_t teamId = 0;
    char managerName[256] = {};
    char objectiveText[256] = {};
};

class CSeasonStartScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void SelectDivision(int division);
    void OnContinue(CControlWnd*);
    void OnDivisionTab(CControlWnd*);

    CSeasonScreenHead head;
    CTextButtonWnd continueButton;
    CTextButtonWnd tabs[4];
    CDropShadowWnd shadow;
    CControlWnd pagePanel, listPanel;
    CTextWnd pageTitle, columnHeads[3];
    std::vector<std::unique_ptr<CSeasonStartRow>> rows;
    int division = -1;
};

class CCompetitionTeamsBox : public CControlWnd {
public:
    using CControlWnd::Create;
    int Create(CControlWnd* parent, int anchorX, int anchorY, const char* caption, int rightAnchored,
               const std::vector<int16_t>& clubs);
    void Draw(CDrawContext& dc) override;

    std::vector<int16_t> clubs;
    int32_t rightAnchored = 0;
    CDropShadowWnd shadow;
};

class CCompetitionTeamsScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void OnContinue(CControlWnd*);

    CSeasonScreenHead head;
    CTextButtonWnd continueButton;
    CCompetitionTeamsBox boxes[6];
    CControlWnd trophies[6];
    std::vector<int16_t> lists[6];
};

// A row of the players' lists: the club box and the player box.
class CAwardRowWnd : public CControlWnd {
public:
    void SetColours(CGfxColour club, CGfxColour player);
    void Draw(CDrawContext& dc) override;

    int16_t playerId = 0;
    CGfxColour clubColour, playerColour;
};

// Rows of a division's players in two columns, parity restarting per column.
void BuildAwardRows(std::vector<std::unique_ptr<CAwardRowWnd>>& rows, CControlWnd* parent, const std::vector<int16_t>& ids,
                    int n, int leftX, int rightX, int top);

class CPlayersOfYearScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void ShowDivision(int division);
    void OnContinue(CControlWnd*);
    void OnDivision(CControlWnd*);

    std::vector<int16_t> lists[4];
    std::vector<std::unique_ptr<CAwardRowWnd>> rows;
    CControlWnd listPanel, innerPanel;
    CTextWnd divisionTitle, heads[4];
    CTextButtonWnd divisionButtons[4], continueButton;
    CDropShadowWnd shadow;
    int division = -1;
};

// The chrome and the buttons the three award panels share.
class CAwardPanel : public CScreenWnd {
public:
    void DrawChrome(CDrawContext& dc);
    void OnOk(CControlWnd*);
    CControlWnd* host = nullptr;
};

// The managers (of a month or of the year) and the goal scorers of the year.
class CManagersAwardDlg : public CAwardPanel {
public:
    using CScreenWnd::Create;
    bool Open(CControlWnd* parent, int month, uint32_t style);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    int16_t teams[4] = {};
    CTextButtonWnd okButton;
};

class CScorersAwardDlg : public CAwardPanel {
public:
    using CScreenWnd::Create;
    bool Open(CControlWnd* parent, int month, uint32_t style);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    int16_t players[4] = {};
    uint16_t goals[4] = {};
    CTextButtonWnd okButton;
};

class CPlayersOfMonthDlg : public CAwardPanel {
public:
    using CScreenWnd::Create;
    bool Open(CControlWnd* parent, int month, uint32_t style);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void ShowDivision(int division);
    void OnDivision(CControlWnd*);

    std::vector<int16_t> lists[4];
    std::vector<std::unique_ptr<CAwardRowWnd>> rows;
    CTextButtonWnd divisionButtons[4], okButton;
    int division = -1;
};

// The panels over their backdrop, as the seam shows them.
class CManagersAwardScreen : public CPanelBackdropScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    CManagersAwardDlg dialog;
};
class CScorersAwardScreen : public CPanelBackdropScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    CScorersAwardDlg dialog;
};
class CPlayersOfMonthScreen : public CPanelBackdropScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    CPlayersOfMonthDlg dialog;
};

// The first division (0..3) with a human-managed club; 0 when none.
int FirstHumanDivision();

// A ceremony, an award panel's backdrop or the champion page's.
bool IsSeasonCeremony(const CControlWnd* window);
