#pragma once
// The finance screen (929): the club's income and expenses of one week or of
// the season in one of three panels (both side by side with the weekly
// balance chart, income by competition, expenses by kind), a header naming
// the period with arrows through the weeks, and the last and current week
// in two small boxes. It only reads the books.
#include <cstdint>

#include "screens/club/finance_books.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CTeam;
class CFinanceScreen;

// One of the two week boxes: the income, expenses and cash of its week as
// they were when the screen opened; week -1 when there is no such week.
class CFinanceWeekBox : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;

    int32_t week = -1;
    float balance = 0, income = 0, expenses = 0;
    CGfxColour cashColour, incomeColour, expensesColour;
};

class CFinanceHeaderBar : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The three panels read the period and the club from their screen.
class CFinancePanel : public CControlWnd {
protected:
    const CFinanceScreen* Screen() const;
};

class CFinanceSummaryPanel : public CFinancePanel {
public:
    void Draw(CDrawContext& dc) override;
    void DrawBalanceTable(CDrawContext& dc, const CTeam& club);
};

class CFinanceIncomePanel : public CFinancePanel {
public:
    void Draw(CDrawContext& dc) override;
};

class CFinanceExpensesPanel : public CFinancePanel {
public:
    void Draw(CDrawContext& dc) override;
};

class CFinanceScreen : public CGameScreen {
public:
    static constexpr int kId = 929;
    ~CFinanceScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnSummaryTab(CControlWnd*);
    void OnIncomeTab(CControlWnd*);
    void OnExpensesTab(CControlWnd*);
    void OnPerWeek(CControlWnd*);
    void OnPerSeason(CControlWnd*);
    void OnPreviousWeek(CControlWnd*);
    void OnNextWeek(CControlWnd*);
    void ShowSummaryPanel();
    void ShowIncomePanel();
    void ShowExpensesPanel();

    const CTeam* Club() const { return static_cast<const CTeam*>(screenData); }
    CFinancePeriod Period() const { return {perWeek != 0, selectedWeek}; }

    int perWeek = 1;
    uint32_t selectedWeek = 0;
    CSurface arrowImage;  // "flechabal", drawn by the summary panel
    CSurface holeImage;
    CSurface holeMask;
    CReturnButtonWnd returnButton;
    CTextButtonWnd tabs[3];
    CGradientButtonWnd periodButtons[2];
    CFinanceWeekBox lastWeekBox;
    CFinanceWeekBox currentWeekBox;
    CTextWnd headerText;
    CControlWnd* panel = nullptr;  // owned by layer 1
    CControlWnd redMarker;
    CControlWnd greenMarker;
    CFinanceHeaderBar headerBar;
    CButtonWnd leftArrow;
    CButtonWnd rightArrow;

private:
    void ReplacePanel(CControlWnd* next);
    void MoveMarker(CControlWnd& marker, int x);
    void SetHeader(const char* text, CGfxColour colour);
};
