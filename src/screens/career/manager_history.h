#pragma once
// MANAGER HISTORY: the seasons of the club's human manager, and under them
// the matches, goals and positions of the chosen season or of his whole
// career.
#include <cstdint>

#include "screens/common/career_list.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

// The figures of a run of seasons per competition; an empty run shows the
// bare table.
class CHistoryTotalsWnd : public CControlWnd {
public:
    // The sums of row k (0 the league, then the eight cups) over the run.
    struct Figures {
        uint32_t played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    };
    Figures RowFigures(int k) const;
    // The POSITION cell of row k: only for a run of one season with matches
    // in that competition; null otherwise.
    const char* PositionText(int k) const;
    void Draw(CDrawContext& dc) override;
    void Show(const CCareerSeason* runFirst, uint32_t runCount) {
        first = runFirst;
        count = runFirst ? runCount : 0;
    }

    const CCareerSeason* first = nullptr;
    uint32_t count = 0;
};

class CManagerHistoryScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;

    void OnReturn(CControlWnd*);
    void OnTotal(CControlWnd*);
    void OnRow(CControlWnd* row);
    void OnScroll(CControlWnd*);

    CSurface arrow;
    CReturnButtonWnd returnButton;
    CTextButtonWnd totalButton;
    CCareerListWnd list;
    CTextWnd nameLabel;
    CHistoryTotalsWnd totals;
    const CManager* manager = nullptr;
};
