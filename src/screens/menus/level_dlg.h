#pragma once
// The game level dialog: the four levels with what each runs for the
// manager, whether players age, and LOAD GAME.
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CLevelDlg : public CScreenWnd {
public:
    ~CLevelDlg() override;
    bool Open(CControlWnd* parent);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnTrainer(CControlWnd*);
    void OnManager(CControlWnd*);
    void OnAccountant(CControlWnd*);
    void OnTotal(CControlWnd*);
    void OnLoadGame(CControlWnd*);
    void OnPlayersAge(CControlWnd*);
    void OnCancel(CControlWnd*) { EndModal(0); }

    CButtonWnd levels[4];
    CTextButtonWnd cancel;
    CIconButtonWnd loadGame;
    CButtonWnd playersAge;
};

// The flags of a level button (100 Trainer .. 103 Total).
struct CLevelFlags {
    int trainer, autoContractRenewal, accountant;
};
CLevelFlags LevelFlagsOf(int buttonId);
// Sets the level flags; false (nothing set) when the level cannot go with
// ageing players.
bool ChooseLevel(int buttonId, int playersDontAge);
