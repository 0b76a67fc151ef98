/*
 * Splits a match's cards and goals into four lists by side, puts each in minute order and paints
 * one list entry as a row. FillReportLists does the splitting and then sorts, and the sorting has
 * to come before BookingRowKind is asked anything, since that function takes "earlier in the list"
 * to mean "earlier in the match". The screen copies the resulting kind, player and minute into a
 * CMatchReportRowWnd, whose Draw looks the player up by id and picks the card images by kind.
 */
#include "screens/matchday/incident_lists.h"

#include <cstdio>

#include "toolkit/drawcontext.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

// Insertion sort that finds each record's place by halving. Before step i the records 0 to i-1 are
// already in order, so one not below its predecessor stays put.
template <class T>
void SortByMinute(CDynArray<T>& list) {
    for (int i = 1; i < list.count; ++i) {
        if (list.data[i].minute >= list.data[i - 1].minute) continue;
        // A copy, because the shifting below overwrites slot i.
        const T record = list.data[i];
        int lo = 0, hi = i - 1, at = -1;
        while (lo <= hi) {
            // Rounds up, yet never passes hi: with lo equal to hi it gives lo. For minutes 10, 30,
            // 50 and a new 20, mid is 1 (30, too late), then 0 (10, too early), so lo ends at 1
            // and 20 goes between 10 and 30.
            const int mid = (lo + hi + 1) / 2;
            if (list.data[mid].minute == record.minute) {
                // An equal minute ends the search and the record goes in front of the one it met,
                // so the order within a minute is not kept.
                at = mid;
                break;
            }
            if (list.data[mid].minute < record.minute)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        // Without an equal minute, lo is the first place whose minute is later.
        if (at < 0) at = lo;
        // Runs from the top down so that no record is overwritten before it has been moved.
        for (int k = i; k > at; --k) list.data[k] = list.data[k - 1];
        list.data[at] = record;
    }
}

}  // namespace

void SortIncidentsByMinute(CDynArray<CMatchIncident>& list) { SortByMinute(list); }
void SortGoalsByMinute(CDynArray<CMatchGoal>& list) { SortByMinute(list); }

// Appends without emptying the lists, so the caller passes empty ones. A card or goal whose club
// is neither side is dropped.
void FillReportLists(const CMatch& match, CReportLists& lists) {
    for (int i = 0; i < match.incidents.count; ++i) {
        const CMatchIncident& e = match.incidents.data[i];
        if (e.teamId == match.homeTeamId)
            *lists.homeIncidents.AddSlot() = e;
        else if (e.teamId == match.awayTeamId)
            *lists.awayIncidents.AddSlot() = e;
    }
    for (int i = 0; i < int(match.goalCount); ++i) {
        CMatchGoal g;
        match.GetGoal(&g, i);
        if (g.period == 5) continue;  // the shoot-out
        const bool home = g.teamId == match.homeTeamId, away = g.teamId == match.awayTeamId;
        // An away player's own goal lands in homeGoals and keeps his id, so the row shows his name
        // under the side that profits.
        if ((home && !g.ownGoal) || (away && g.ownGoal))
            *lists.homeGoals.AddSlot() = g;
        else if ((away && !g.ownGoal) || (home && g.ownGoal))
            *lists.awayGoals.AddSlot() = g;
    }
    SortIncidentsByMinute(lists.homeIncidents);
    SortIncidentsByMinute(lists.awayIncidents);
    SortGoalsByMinute(lists.homeGoals);
    SortGoalsByMinute(lists.awayGoals);
}

// Looks back through the whole list, not just the visible rows, so scrolling cannot change a row's
// symbol. With yellows for one player at 20 and 70, the first row is a single yellow and the
// second shows two. An index outside the list gives an empty row.
int BookingRowKind(const CDynArray<CMatchIncident>& list, int i) {
    if (i < 0 || i >= list.count) return kReportRowEmpty;
    const CMatchIncident& e = list.data[i];
    if (e.kind == 2) return kReportRowRed;
    for (int k = 0; k < i; ++k)
        if (list.data[k].kind == 1 && list.data[k].playerId == e.playerId) return kReportRowTwoYellows;
    return kReportRowYellow;
}

// ---- the row ----

bool CMatchReportRowWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    yellowCard.LoadImage("img\\partido\\tarjeta ama.bmp", 0, -1);
    redCard.LoadImage("img\\partido\\tarjeta roja.bmp", 0, -1);
    Clear();
    return true;
}

// Does not repaint; the new colours show at the next redraw.
void CMatchReportRowWnd::SetColours(CGfxColour name, CGfxColour minuteCell, CGfxColour back) {
    nameColour = name;
    minuteColour = minuteCell;
    backColour = back;
}

// Resets the entry but keeps colours and card images, so a row can be refilled as often as the
// list scrolls.
void CMatchReportRowWnd::Clear() {
    playerId = 0;
    minute = 0;
    rowKind = kReportRowEmpty;
    ownGoal = 0;
    Redraw(false);
}

void CMatchReportRowWnd::Draw(CDrawContext& dc) {
    const int right = Width(), bottom = Height();
    dc.FillRectColour(GetLocalRect(), backColour, 256);
    // The cells leave a one-pixel edge and divider in backColour. In a row 128 wide the name cell
    // spans 1 to 103 and the minute cell 104 to 127.
    dc.FillRectColour(CGfxRect(1, 1, right - 25, bottom - 1), nameColour, 256);
    dc.FillRectColour(CGfxRect(right - 24, 1, right - 1, bottom - 1), minuteColour, 256);
    if (rowKind == kReportRowEmpty) return;
    if (playerId) {
        const CPlayer* p = g_playerIndex.GetPlayer(playerId);
        // An id the index does not know leaves the row without its card as well.
        if (!p) return;
        dc.SelectFont("Micro8");
        dc.SetTextColour(CGfxColour(0, 0, 0));
        if (p->shortName) {
            dc.flags = (dc.flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft;
            if (rowKind == kReportRowGoal) {
                char text[160];
                std::snprintf(text, sizeof text, "%s%s", p->shortName, ownGoal ? " (OG)" : "");
                dc.DrawText(text, CGfxRect(3, 0, right - 24, bottom), 256);
            } else {
                // Starts at 19 to clear the card symbols, the rightmost of which ends at 17.
                dc.DrawText(p->shortName, CGfxRect(19, 0, right - 24, bottom), 256);
            }
            char text[16];
            std::snprintf(text, sizeof text, "%u", unsigned(minute));
            // The name's left alignment is still set in the flags and would otherwise carry over
            // to the minute.
            dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
            dc.DrawText(text, CGfxRect(right - 24, 1, right - 1, bottom - 1), 256);
        }
    }
    // Scales the whole image into a box ten pixels high; an image that failed to load is skipped.
    auto card = [&](const CSurface& image, int x0, int x1) {
        if (image.HasPixels()) dc.StretchBlit(CGfxRect(x0, 2, x1, 12), image, CGfxRect(0, 0, image.width, image.height));
    };
    if (rowKind == kReportRowYellow) card(yellowCard, 6, 13);
    if (rowKind == kReportRowTwoYellows) {
        card(yellowCard, 2, 9);
        card(yellowCard, 10, 17);
    }
    if (rowKind == kReportRowRed) card(redCard, 6, 13);
}
