#pragma once
// The match report's four lists (bookings and goals of each side): how the
// match's cards and goals are split by side, put in minute order, and shown
// seven rows at a time with their card symbols.
#include <cstdint>

#include "core/dynarray.h"
#include "match/match_record.h"
#include "toolkit/control.h"
#include "toolkit/surface.h"

// A row's kinds: nothing, a goal, one yellow card, two, a red card.
enum : int { kReportRowEmpty = 0, kReportRowGoal = 1, kReportRowYellow = 2, kReportRowTwoYellows = 3, kReportRowRed = 4 };

struct CReportLists {
    CDynArray<CMatchIncident> homeIncidents, awayIncidents;
    CDynArray<CMatchGoal> homeGoals, awayGoals;
};

// Cards by the side whose club got them; goals by the side they count for
// (an own goal for the other side), without the shoot-out's. Each list in
// minute order.
void FillReportLists(const CMatch& match, CReportLists& lists);
// The halving insertion by minute (equal minutes may change places).
void SortIncidentsByMinute(CDynArray<CMatchIncident>& list);
void SortGoalsByMinute(CDynArray<CMatchGoal>& list);
// The row kind of incident i of a side's list.
int BookingRowKind(const CDynArray<CMatchIncident>& list, int i);

class CMatchReportRowWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect);
    void SetColours(CGfxColour name, CGfxColour minuteCell, CGfxColour back);
    void Clear();
    void Draw(CDrawContext& dc) override;

    CGfxColour nameColour, minuteColour, backColour;
    uint16_t playerId = 0;
    int minute = 0;
    int rowKind = kReportRowEmpty;
    int ownGoal = 0;
    CSurface yellowCard, redCard;
};
