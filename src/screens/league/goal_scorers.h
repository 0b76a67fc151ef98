#pragma once
// Screen 938: a division's league goal scorers week by week, a graph that
// compares up to three of them, and a player's goals match by match. The
// league tables screen opens it with (division + 1) x 65536 and gets the
// same word back.
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/common/competition_controls.h"
#include "screens/common/labels.h"
#include "screens/league/goals_graph.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CMatch;
class CDivision;
class CGoalScorersScreen;

struct CScorerEntry {
    uint16_t playerId = 0;
    int32_t goals = 0;
};
using CScorerRanking = std::vector<CScorerEntry>;

// Highest first; an entry that meets an equal count while its place is
// halved out goes before it.
void SortScorers(CScorerRanking& ranking);
// The ranking of every goal in the lists (own goals and shoot-outs left
// out), in the order the goals were found, then sorted.
CScorerRanking RankScorers(const std::vector<std::vector<CMatch*>>& weeks, size_t throughWeek);
// The division's week lists: week r holds the matches dated in the seven
// days before round r's date.
std::vector<std::vector<CMatch*>> BuildWeekLists(CDivision& division);

class CScorerRowWnd : public CStaticWnd {
public:
    using CStaticWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, CGoalScorersScreen* owner);
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void OnMouseLeave(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;

    CGoalScorersScreen* owner = nullptr;
    int32_t goals = 0;
    uint16_t playerId = 0;
    uint16_t clubId = 0;
};

class CGoalScorersScreen : public CGameScreen {
public:
    static constexpr int kId = 938;
    static constexpr int kRows = 14;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    bool BuildRankings();
    void SelectWeek(int week);
    void FillRows(int first);
    void OnRowClicked(uint16_t playerId);
    void OnReturn(CControlWnd*);
    void OnSlotButton(CControlWnd* control);
    void OnPrevWeek(CControlWnd*) { SelectWeek(currentWeek - 1); }
    void OnNextWeek(CControlWnd*) { SelectWeek(currentWeek + 1); }

    std::vector<CScorerRanking> rankings;
    int32_t divisionIndex = -1;
    int32_t carriedWord = 0;
    int32_t currentWeek = 0;
    int32_t numWeeks = 0;
    std::vector<std::vector<CMatch*>> weekLists;
    CReturnButtonWnd returnButton;
    CCompareButtonWnd compareButtons[3];
    CCompareSlotWnd slots[3];
    CScorerRowWnd rows[kRows];
    CGoalsGraphWnd graph;
    std::vector<int32_t> series[3];
    COutlinedBoxWnd listOuter, listInner;
    CButtonWnd leftArrow, rightArrow;
    CTextWnd headers[3];
    CTextWnd weeksLabel;
    CDropShadowWnd shadows[5];
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    int32_t compareState = -1;
    // What the last goals pop-up listed, for the tests.
    int lastPopupGoals = 0;
};
