#pragma once
// The statistics screen (943): one row per player of a club, with the team
// total underneath; the season of the squad (mode 0) or one side of the
// current match (modes 1 and 2).
#include <cstdint>
#include <vector>

#include "match/match_record.h"
#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

// 4..16 from the counters (minutes, rating term, goals, the three split pairs).
uint32_t StatisticsRating(const int32_t c[17]);

class CStatsRowWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, int shownNumber, const int32_t* counters, uint16_t playerId);
    void Set(int shownNumber, const int32_t* counters, uint16_t playerId);
    void Draw(CDrawContext& dc) override;

    int32_t counters[17] = {};
    int32_t shownNumber = -2;  // -1 the totals row, -2 an empty row
    uint16_t playerId = 0;
};

class CStatisticsScreen : public CGameScreen {
public:
    static constexpr int kRows = 19;
    int Open(CControlWnd* parent, void* data, int32_t mode) override;
    const CEventMap* GetEventMap() const override;
    void FillRows(int first);
    void OnReturn(CControlWnd*);
    void OnScroll(CControlWnd*);

    int32_t referenceMinutes = 0;
    uint16_t teamId = 0;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CControlWnd listOuter, listInner, totalsOuter, totalsInner;
    CControlWnd crest;
    CTextWnd title;
    CTextWnd headers[11];
    CControlWnd icons[7];
    CScrollBarWnd scrollBar;
    CReturnButtonWnd returnButton;
    CStatsRowWnd rows[kRows];
    CStatsRowWnd totals;
    std::vector<CMatchPlayerStats> statistics;
};
