#pragma once
// Screen 920: the results of one competition at a time. A dock of fifteen
// buttons picks the competition; its result view fills the rest.
#include <cstdint>
#include <memory>

#include "screens/common/labels.h"
#include "screens/common/result_view.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CResultsScreen : public CGameScreen {
public:
    static constexpr int kId = 920;
    static constexpr int kDockButtons = 15, kIcons = 11;

    ~CResultsScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void ShowView(int viewNumber, bool updateDock);
    void OnDock(CControlWnd* control);
    void OnReturn(CControlWnd* control);
    // The view the screen opens on, from the competition whose day it is.
    static int FirstView(int16_t clubId);
    CTextButtonWnd* DockButtonOfView(int viewNumber);

    int32_t currentViewNumber = 12;
    CTextButtonWnd dock[kDockButtons];
    CControlWnd icons[kIcons];
    CReturnButtonWnd returnButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    std::unique_ptr<CResultView> view;
    int16_t clubId = 0;
};

// The registry index of the competition a view number shows; -1 for none.
int CompetitionOfView(int viewNumber);
