#pragma once
// The training screen (932): the squad by position group beside the six
// coaches; each player gets one training kind, by hand within the coaches'
// capacity or for the whole squad by AUTO. The screen only sets the
// player's training byte; the week's update does the training.
#include <cstdint>

#include "frame/screen_seam.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CTeam;
class CPlayer;
class CStaff;

// Training kinds 1..8 as the screen names and colours them; any other
// value gives the "none" entry ("" and white).
const char* GetTrainingKindLabel(uint32_t kind);
const char* GetTrainingKindCode(uint32_t kind);
CGfxColour GetTrainingKindColour(uint32_t kind);
// The kind AUTO gives a position group: handling, tackling, passing, shooting.
uint32_t GetAutoTrainingKind(int group);
// AUTO on a club: each group's coach filled up to his effect, in the order
// keepers, defenders, midfielders, forwards, while the total capacity lasts;
// only players under contract (the squad's own, then those out on loan)
// without a kind and without an injury. Answers how many players it put
// into training.
uint32_t AutoAssignTraining(CTeam& club);

// The selected player is in the data word.
class CTrainingSquadPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The selected player's values and his kind (data word).
class CTrainingKindsPanel : public CShadowBoxWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    CSurface arrow;
    const CSurface* star = nullptr;
    const CSurface* starOff = nullptr;
    const CSurface* starMask = nullptr;
    const CSurface* starOffMask = nullptr;
};

// A coach post: the member (CStaff) in the data word, or 0.
class CCoachRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CSurface* stars[4] = {};  // full, half, full mask, half mask
};

class CTrainingPlayerRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

class CTrainingScreen : public CGameScreen {
public:
    static constexpr int kId = 932;
    static constexpr int kRows = 20;

    ~CTrainingScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(kScreenLineUp); }
    void OnTactics(CControlWnd*) { EndModal(kScreenTactics); }
    void OnAuto(CControlWnd*);
    void OnPlayerRow(CControlWnd* row);
    void OnScroll(CControlWnd* bar);
    void OnTrainingKind(CControlWnd* button);

    CPlayer* Selected() const { return reinterpret_cast<CPlayer*>(squadPanel.dataWord); }
    // The first row of a group and its visible rows.
    static int FirstRow(int group);
    static int VisibleRows(int group);

    CTrainingSquadPanel squadPanel;
    CTrainingKindsPanel kindsPanel;
    CCoachRowWnd coachRows[6];
    CTrainingPlayerRowWnd rows[kRows];
    CButtonWnd kindButtons[8];
    CScrollBarWnd scrollBars[4];
    CTextButtonWnd autoButton, tacticsButton, returnButton;
    CTextWnd staffLabel, tpLabel, totalLabel, capacityLabel, inTrainingLabel;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CSurface starOn, starOnOff, starOnMask, starOnOffMask;
    CSurface arrowUpOn, arrowUpOff, arrowDownOn, arrowDownOff, buttonOn, buttonOff;

private:
    void SelectPlayer(CPlayer* player);
    void ShowCount();
};
