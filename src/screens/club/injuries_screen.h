#pragma once
// The injuries screen (933): the injured squad players by position group
// with their injury, weeks, hospital price, insurance and what the club
// pays; the physiotherapist treats as many of them as his effect allows.
#include <cstdint>
#include <vector>

#include "frame/screen_seam.h"
#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CTeam;
class CPlayer;

// The hospital price of an injury and what of it the club pays with the
// insurance group (a group above 3 counts as uninsured).
uint32_t GetInjuryCost(uint32_t price, uint8_t insuranceGroup);
// Sends an injured player to the physiotherapist of that level: the
// world's treatment, which heals at once an injury it leaves no week of.
void TreatInjury(CPlayer& player, uint32_t physioLevel);

class CInjuryListPanel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CSurface weeks, hospital, banknote, insurance, arrow, buttonOff, buttonOn, miniInsurance;
    CSurface injuries[18];
};

// The physiotherapist (CStaff) in the data word.
class CPhysioPanel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CSurface photo, star, starOff, starMask, starOffMask;
};

// An injured player in the data word, or none.
class CInjuredPlayerRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    CInjuryListPanel* list = nullptr;
};

class CInjuriesScreen : public CGameScreen {
public:
    static constexpr int kId = 933;
    static constexpr int kRows = 14;

    ~CInjuriesScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(kScreenLineUp); }
    void OnInsurance(CControlWnd*);
    void OnTreat(CControlWnd* row);
    void OnScroll(CControlWnd* bar);

    static int FirstRow(int group);
    static int VisibleRows(int group);

    CInjuryListPanel listPanel;
    CPhysioPanel physioPanel;
    CInjuredPlayerRowWnd rows[kRows];
    CScrollBarWnd scrollBars[4];
    std::vector<CPlayer*> injured[4];
    CReturnButtonWnd returnButton;
    CIconButtonWnd insuranceButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    uint32_t underTreatment = 0;
};
