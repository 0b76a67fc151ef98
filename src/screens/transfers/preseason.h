#pragma once
// The preseason friendlies: a human manager books a rival (or none) for
// each of the four friendly dates, picking clubs from the foreign market's
// maps and the home divisions. The stronger squad hosts.
#include <cstdint>
#include <vector>

#include "frame/date.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/transfers/preseason_widgets.h"

struct CPreseasonPage;

class CPreseasonScreen : public CForeignMarketScreen {
public:
    static constexpr int kScreenId = 937;
    static constexpr int kSlots = 4;

    ~CPreseasonScreen() override;
    // Opened with a CPreseasonPage: OpenForManager, the friendly dates, the grid.
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    int OpenForManager(CControlWnd* parent, int manager, int count, const uint16_t* opponents, const CDate* dates);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    bool IsTeamTaken(uint32_t teamId) override { return IsTeamExcluded(teamId); }
    void BuildLeagueButtons() override { UpdateGroupButtons(); }
    virtual bool IsTeamExcluded(uint32_t teamId);
    virtual void UpdateGroupButtons();

    void OnContinue(CControlWnd* control);
    void OnDelete(CControlWnd* control);
    void OnSkip(CControlWnd* control);
    void OnOpponentButton(CControlWnd* control);
    // The opponent booked in slot j (0..3); 0 for none or another j.
    uint16_t GetRivalOpponent(int j) const { return j >= 0 && j < kSlots ? slots[j].opponentId : 0; }
    // Gives calendar sheet j its date.
    void SetFriendlyDate(int j, const CDate& date);

    CTextWnd modeLabel, leagueLabel;
    CContinueButtonWnd continueButton;
    CIconButtonWnd deleteButton, skipButton;
    CTextButtonWnd divisionButtons[4];
    CCalendarSheetWnd sheets[kSlots];
    CFriendlySlotWnd slots[kSlots];
    std::vector<uint16_t> bookedOpponents;
    std::vector<CDate> bookedDates;
    int32_t currentSlot = 0;
    int32_t managerIndex = 0;

private:
    void DecideCurrent(uint16_t opponent, uint16_t venue);
    void Rebuild();
    CPreseasonPage* page_ = nullptr;
};
