#pragma once
// The TEAM TACTICS dialog: the club's seven tactic settings, two
// percentages with arrow buttons and five option groups, each change
// written into the club at once; only OK leaves.
#include <cstdint>

#include "toolkit/screen.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"

class CTeam;

// The setting bytes of the club record, in their stored order.
enum : int {
    kTacticPassing, kTacticCounterAttack, kTacticStyleOfPlay, kTacticTackling, kTacticMarking,
    kTacticClearances, kTacticPressing,
};

class CTeamTacticsDlg : public CScreenWnd {
public:
    ~CTeamTacticsDlg() override;
    // 0 when the window could not be made (nothing else built then).
    int Open(CControlWnd* screen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnOk(CControlWnd*) { EndModal(1); }
    void OnPassingUp(CControlWnd*) { Step(kTacticPassing, +1); }
    void OnPassingDown(CControlWnd*) { Step(kTacticPassing, -1); }
    void OnCounterAttackUp(CControlWnd*) { Step(kTacticCounterAttack, +1); }
    void OnCounterAttackDown(CControlWnd*) { Step(kTacticCounterAttack, -1); }
    void OnStyleOfPlay(CControlWnd* c) { Choose(kTacticStyleOfPlay, c, 540); }
    void OnTackling(CControlWnd* c) { Choose(kTacticTackling, c, 550); }
    void OnMarking(CControlWnd* c) { Choose(kTacticMarking, c, 560); }
    void OnClearances(CControlWnd* c) { Choose(kTacticClearances, c, 570); }
    void OnPressing(CControlWnd* c) { Choose(kTacticPressing, c, 580); }

    // The option button of group g (0 style .. 4 pressing), index i.
    CButtonWnd* Option(int group, int index);

    CTeam* club = nullptr;
    // Pictures, by file name order of the folder (see the .cpp).
    CSurface images[18];
    CTextWnd labels[4];       // passing, long ball, yes, no
    CButtonWnd arrows[4];     // passing up/down, counter attack up/down
    CButtonWnd options[13];
    CTextButtonWnd ok;

private:
    void Step(int setting, int delta);
    void Choose(int setting, CControlWnd* button, int firstId);
    void ShowLabels(int setting, bool redraw);
};
