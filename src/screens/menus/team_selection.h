#pragma once
// The set-up of a new Zuroriv Ivized game: up to twenty managers type their
// names and pick their clubs from the groups of the four leagues. The grid
// of crests is shared with the screens that show a country's clubs.
#include <cstdint>

#include "screens/common/clubgrid.h"
#include "toolkit/editbox.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

// One entered manager's line: number, name and club.
class CManagerSlotWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    // The screen's count of entered managers.
    const uint32_t* entered = nullptr;
};

class CTeamSelectionScreen : public CGameScreen {
public:
    static constexpr uint32_t kMaxManagers = 20;
    ~CTeamSelectionScreen() override { highlight.Release(); }

    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    virtual int IsTeamTaken(uint32_t teamId);

    void BuildTeamGrid();
    void EnableTeamButton(uint32_t teamId);

    void OnReturn(CControlWnd*) { EndModal(0); }
    void OnContinue(CControlWnd*);
    void OnDelete(CControlWnd*);
    void OnLoadGame(CControlWnd*);
    void OnGroupButton(CControlWnd* control);
    void OnTeamButton(CControlWnd* control);
    void OnTeamPointerEnter(CControlWnd* control);
    void OnTeamPointerLeave(CControlWnd* control);

    int gridSelector = 30;
    uint32_t entered = 0;
    int competitionIndex = 0;
    int groupIndex = 0;
    uint32_t gridButtons = 0;

    CSurface highlight;
    CIconButtonWnd loadGame, deleteButton;
    CReturnButtonWnd returnButton;
    CContinueButtonWnd continueButton;
    CTextWnd entryNumber, teamName, managerLabel, leagueLabel, playerLabel;
    CControlWnd pointers[2];
    CEditBoxWnd nameBox{CEditBoxFocus::kKeep};
    CManagerSlotWnd slots[kMaxManagers];
    CClubGridFrameWnd frame;

private:
    void ShowEntryNumber();
};

// Buttons per row for a group of count clubs (two rows at most, up to 31
// clubs on one page, so no cap of twelve as in the paged grid).
int CrestsPerRow(int count);
