#pragma once
// "SQUAD MANAGEMENT" (927): every player under contract by position group,
// loaned-out players included, with the market and offer marks, form,
// wage and contract; a row opens the player's card.
#include <cstdint>

#include "frame/screen_seam.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;

class CSquadPanelWnd : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CSquadRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* p) { dataWord = reinterpret_cast<intptr_t>(p); }
};

class CSquadScreen : public CGameScreen {
public:
    static constexpr int kId = 927;
    static constexpr int kRows = 20;
    static int VisibleRows(int group);
    static int FirstRow(int group);

    ~CSquadScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(kScreenManagerMenu); }
    void OnYouthTeam(CControlWnd*) { EndModal(941); }
    void OnPlayer(CControlWnd* row);
    void OnScroll(CControlWnd* bar);
    // The group's rows again from its first player (after one left the club).
    void RefillGroup(int group);

    CSquadPanelWnd panel;
    CReturnButtonWnd returnButton;
    CIconButtonWnd youthButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CSurface arrowUpOn, arrowUpOff, arrowDownOn, arrowDownOff;
    CScrollBarWnd scrollBars[4];
    CSquadRowWnd rows[kRows];
};
