#pragma once
// Screen 921: the league table of one division at a time, with a way on to
// the goal scorers. The divisions also run it for no club, with CONTINUE,
// once their play-off clubs are known.
#include <cstdint>
#include <memory>

#include "screens/common/labels.h"
#include "screens/league/league_table_view.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CLeagueTablesScreen : public CGameScreen {
public:
    ~CLeagueTablesScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    int OpenForTeam(CControlWnd* parent, int clubId, int32_t argument);
    const CEventMap* GetEventMap() const override;
    void ShowDivision(int division, bool markButton);
    void OnDivision(CControlWnd* control);
    void OnGoalScorers(CControlWnd* control);
    void OnReturn(CControlWnd* control);
    // The division shown first for the argument word and the club.
    static int FirstDivision(int32_t argument, int clubId);

    int32_t currentDivision = 0;
    CTextButtonWnd divisionButtons[4];
    CGradientButtonWnd goalScorers;
    CReturnButtonWnd returnButton;
    CContinueButtonWnd continueButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    std::unique_ptr<CLeagueTableView> view;
    int16_t clubId = 0;
};
