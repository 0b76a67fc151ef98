#pragma once
// The insurance screen (934): the squad by position group with age, wage,
// insurance group and monthly premium; a right click steps a fit player's
// group on, a left click opens the policy dialog, the card button his
// card. And the policy dialog with the three policies side by side.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CTeam;
class CPlayer;

// A player's monthly wage and the monthly premium of a group for him.
float GetMonthlyWage(const CPlayer& player);
uint32_t GetMonthlyPremium(const CPlayer& player, int group);
// The monthly premium as the COST column shows it: the amount in pounds with
// its thousands separators but no pound sign, which the panel below keeps.
const char* CostText(char* out, size_t size, const CPlayer& player, int group);
// The group a right click gives: 0, 1, 2, 3, 0, ... (a damaged group starts again at 1).
uint8_t NextInsuranceGroup(uint8_t group);
// The group as the screens show it: 0..3, anything else the "none" entry 0.
uint8_t ShownInsuranceGroup(uint8_t group);

class CInsuranceSquadPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    CSurface groups[4], groupsOver[4], miniInsurance;
};

class CInsurancePlayerRowWnd : public CPlayerRowWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The player in the data word.
class CInsuranceCellWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    void OnRButtonDown(int x, int y, uint32_t flags) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    CInsuranceSquadPanel* panel = nullptr;
};

// The wage and premium of the player in the data word.
class CInsuranceInfoPanel : public CPlayerRowWnd {
public:
    void Draw(CDrawContext& dc) override;
    CSurface banknote, miniInsurance;
};

class CInsuranceScreen : public CGameScreen {
public:
    static constexpr int kId = 934;
    static constexpr int kRows = 17;

    ~CInsuranceScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(933); }
    void OnParameters(CControlWnd*);
    void OnRating(CControlWnd*);
    void OnPlayerCard(CControlWnd* button);
    void OnPolicy(CControlWnd* cell);
    void OnRowEnter(CControlWnd* row);
    void OnRowLeave(CControlWnd* row);
    void OnScroll(CControlWnd* bar);

    static int FirstRow(int group);
    static int VisibleRows(int group);

    CInsuranceSquadPanel squadPanel;
    CInsuranceInfoPanel infoPanel;
    CInsurancePlayerRowWnd rows[kRows];
    CButtonWnd cardButtons[kRows];
    CInsuranceCellWnd cells[kRows];
    CScrollBarWnd scrollBars[4];
    CReturnButtonWnd returnButton;
    CTextButtonWnd parametersButton, ratingButton;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CSurface cardImage, cardImageOver;
};

class CPolicyGroupButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CInsurancePolicyDlg : public CScreenWnd {
public:
    ~CInsurancePolicyDlg() override;
    int Open(CControlWnd* parent, CPlayer* player);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*) { EndModal(1); }
    void OnGroup(CControlWnd* button);

    CPlayer* player = nullptr;
    CTextButtonWnd okButton;
    CPolicyGroupButtonWnd groupButtons[4];
    CInsuranceInfoPanel infoPanel;
    CSurface seals[3], policy;
};
