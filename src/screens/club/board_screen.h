#pragma once
// The board room (944): the manager's three ratings as bars of ten
// segments, his name, the win and season bonuses he promises the players,
// and the club's four loans (board_loans.h).
#include <cstdint>

#include "screens/club/board_loans.h"
#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"

class CTeam;

// The manager's name; his index in the argument word.
class CManagerNamePanel : public CBoardPanelWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CRatingPanel : public CBoardPanelWnd {
public:
    using CBoardPanelWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t value);
    void Draw(CDrawContext& dc) override;

    uint32_t value = 0;  // 0..10 filled segments
    CSurface endImage;
};

// The same with the supporters' or directors' picture over its corner.
class CRatingIconPanel : public CRatingPanel {
public:
    void Draw(CDrawContext& dc) override;
};

class CBonusPanel : public CBoardPanelWnd {
public:
    static constexpr uint32_t kStep = 1000000;
    static constexpr uint32_t kWinMaximum = 30000000;
    static constexpr uint32_t kSeasonMaximum = 500000000;

    using CBoardPanelWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnSetWinBonus(CControlWnd*);
    void OnSetSeasonBonus(CControlWnd*);
    void OnWinBonusUp(CControlWnd*);
    void OnWinBonusDown(CControlWnd*);
    void OnSeasonBonusUp(CControlWnd*);
    void OnSeasonBonusDown(CControlWnd*);

    CTeam* club = nullptr;
    uint32_t seasonBonus = 0;  // being edited
    uint32_t winBonus = 0;
    CTextButtonWnd okWin, okSeason;
    CRepeatButtonWnd arrows[4];  // win up, win down, season up, season down
    CTextWnd winLabel, seasonLabel;

private:
    void LockSeasonRow();
    static void ShowAmount(CTextWnd& label, uint32_t amount);
};

class CBoardScreen : public CGameScreen {
public:
    static constexpr int kId = 944;
    ~CBoardScreen() override { Destroy(); }
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnManagerInfo(CControlWnd*) { EndModal(935); }

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    CReturnButtonWnd returnButton;
    CIconButtonWnd managerInfo;
    CManagerNamePanel managerPanel;
    CBonusPanel bonusPanel;
    CRatingPanel ratingPanel;
    CRatingIconPanel directorsPanel;
    CRatingIconPanel supportersPanel;
    CLoansPanel loansPanel;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
};
