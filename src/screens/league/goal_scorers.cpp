// The goal scorers screen.
#include "screens/league/goal_scorers.h"

#include <cstdio>

#include "competitions/division.h"
#include "match/match_record.h"
#include "screens/league/match_popups.h"
#include "toolkit/displaywnd.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

// Control ids: a COMPARE button per slot from the first on.
enum : int { kIdReturn = 900, kIdFirstCompare = 1, kIdLastCompare = 3, kIdPrevWeek = 4, kIdNextWeek = 5 };

// The three COMPARE buttons share one handler, which gets the slot from the control id, so their
// ids must stay consecutive and in slot order.
const CEventMapEntry kEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CGoalScorersScreen::OnReturn), 0},
    {kEventClick, kIdFirstCompare, kIdLastCompare, VD_EVENT_HANDLER(CGoalScorersScreen::OnSlotButton), 0},
    {kEventClick, kIdPrevWeek, kIdPrevWeek, VD_EVENT_HANDLER(CGoalScorersScreen::OnPrevWeek), 0},
    {kEventClick, kIdNextWeek, kIdNextWeek, VD_EVENT_HANDLER(CGoalScorersScreen::OnNextWeek), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

// Follows the styled flag of the drawing context, so the caller decides the look through dc.flags.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r) {
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}

// Leaves a control alone if it was never created or is already in the wanted state, which saves a
// needless change.
void SetEnabled(CControlWnd& c, bool enable) {
    if (c.IsAlive() && c.IsEnabled() != enable) c.Enable(enable, true);
}

}  // namespace

// Insertion sort by goals, highest first, with a binary search for the place in the part already
// sorted. With 5, 3, 1, 4 the search for 4 tries 3, then 5, and ends at index 1, giving 5, 4, 3,
// 1.
void SortScorers(CScorerRanking& r) {
    for (int j = 1; j < int(r.size()); ++j) {
        const int g = r[size_t(j)].goals;
        // Already in place; an entry level with the one before it stays behind it.
        if (r[size_t(j - 1)].goals >= g) continue;
        int lo = 0, hi = j - 1, mid = (lo + hi + 1) / 2;
        // Stops early at an entry with the same goals, and the moved one goes in front of it.
        // Level scorers therefore do not keep their earlier order: in 5, 3, 1, 3 the last 3 ends
        // up ahead of the first. The range test must come before the read of r[mid].
        while (hi >= lo && r[size_t(mid)].goals != g) {
            if (r[size_t(mid)].goals > g) lo = mid + 1;
            else hi = mid - 1;
            // When nothing is level the loop ends with hi = lo - 1, which makes mid equal to lo,
            // the place to insert.
            mid = (lo + hi + 1) / 2;
        }
        if (mid != j) {
            const CScorerEntry moved = r[size_t(j)];
            for (int k = j; k > mid; --k) r[size_t(k)] = r[size_t(k - 1)];
            r[size_t(mid)] = moved;
        }
    }
}

// Totals from the first week up to and including index `through`, not the goals of that week
// alone; an index past the end counts all weeks.
CScorerRanking RankScorers(const std::vector<std::vector<CMatch*>>& weeks, size_t through) {
    CScorerRanking ranking;
    for (size_t w = 0; w <= through && w < weeks.size(); ++w)
        for (const CMatch* m : weeks[w]) {
            for (int k = 0; k < m->goalCount; ++k) {
                CMatchGoal goal;
                m->GetGoal(&goal, k);
                // Own goals and goals of period 5 earn the player nothing in the ranking.
                if (goal.ownGoal || goal.period == 5) continue;
                auto it = ranking.begin();
                while (it != ranking.end() && it->playerId != goal.playerId) ++it;
                if (it != ranking.end()) ++it->goals;
                else ranking.push_back({goal.playerId, 1});
            }
        }
    SortScorers(ranking);
    return ranking;
}

// Makes one list for each table round, holding the matches of the seven days before the round's
// date. A round dated the 15th takes the 8th to the 14th; a match on the 15th itself belongs to
// the next list if that round is dated the 22nd. The lists point into the division's own match
// array, so they are valid only while that array stays put.
std::vector<std::vector<CMatch*>> BuildWeekLists(CDivision& d) {
    std::vector<std::vector<CMatch*>> weeks;
    const int last = d.GetLastTableRound();
    for (int r = 0; r <= last; ++r) {
        CDate day;
        d.GetRoundDate(&day, r);
        CDate end = day, start = day;
        end.PrevDay();
        for (int k = 0; k < 7; ++k) start.PrevDay();
        std::vector<CMatch*> list;
        // Matches and dates are parallel arrays, so the index has to stay within both as well as
        // within the match count.
        for (int i = 0; i < d.GetNumMatches() && i < d.matches.count && i < d.matchDates.count; ++i) {
            const CDate& at = d.matchDates[i];
            if (!at.IsBefore(start) && !end.IsBefore(at)) list.push_back(&d.matches[i]);
        }
        // A week without matches is added too, so that the index in the result remains the round
        // number.
        weeks.push_back(std::move(list));
    }
    return weeks;
}

// ---- rows ----

bool CScorerRowWnd::Create(CControlWnd* parentWnd, int x, int y, CGoalScorersScreen* screen) {
    owner = screen;
    return CStaticWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 291, 16), "", 0, 0, CGfxColour::Inherit(),
                              CGfxColour::Inherit());
}

// An empty row passes player 0, which OnRowClicked ignores.
void CScorerRowWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    CStaticWnd::OnLButtonDown(x, y, flags);
    if (owner) owner->OnRowClicked(playerId);
}

// Draw chooses the frame by the hover state, so the row is redrawn when the pointer enters and
// again when it leaves.
void CScorerRowWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    CStaticWnd::OnMouseEnter(x, y, flags);
    Redraw(true);
}

void CScorerRowWnd::OnMouseLeave(int x, int y, uint32_t flags) {
    CStaticWnd::OnMouseLeave(x, y, flags);
    Redraw(true);
}

void CScorerRowWnd::Draw(CDrawContext& dc) {
    dc.SelectFont("Calend12");
    // The context may carry alignment bits from elsewhere; without them the texts of all three
    // columns are laid out alike.
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    dc.DrawRectOutline(CGfxRect(1, 1, 290, 15), kBlack, 256);
    // The three cells leave one pixel between them for the dividing lines: 2 + 36 = 38 and 39 +
    // 110 = 149. The text rectangles below use the same edges, so change them together.
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 36, 12), CGfxColour(180, 200, 220), 256);
    dc.FillRectColour(CGfxRect::FromSize(39, 2, 110, 12), CGfxColour(0, 0, 128), 256);
    dc.FillRectColour(CGfxRect::FromSize(150, 2, 139, 12), CGfxColour(220, 220, 220), 256);
    dc.DrawVLine({38, 1}, 14, kBlack);
    dc.DrawVLine({149, 1}, 14, kBlack);
    // Empty rows keep their coloured cells and lack only the texts. The goals are still drawn if
    // the player cannot be found.
    if (playerId) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", unsigned(goals));
        dc.textColour = CGfxColour(30, 52, 98);
        Text(dc, text, CGfxRect(2, 2, 38, 14));
        const CPlayer* p = g_playerIndex.GetPlayer(playerId);
        if (p && p->shortName) {
            dc.textColour = kWhite;
            Text(dc, p->shortName, CGfxRect(39, 2, 149, 14));
        }
    }
    if (clubId) {
        CTeamHandle* h = g_world.GetTeamHandle(clubId);
        const CTeam* team = h ? h->GetTeam() : nullptr;
        if (team && team->name) {
            dc.textColour = kBlack;
            Text(dc, team->name, CGfxRect(150, 2, 289, 14));
        }
    }
    // Drawn last so that the frame lies over the cells.
    if (state & kStateHover) dc.DrawFrame(GetLocalRect(), 2, CGfxColour(64, 128, 255));
    else dc.DrawRectOutline(GetLocalRect(), kWhite, 256);
}

// ---- screen ----

const CEventMap* CGoalScorersScreen::GetEventMap() const { return &kMap; }

// The argument packs two numbers: the upper half is the division index plus one, the lower half a
// word that is only carried along for OnReturn. 131079 is 2 * 65536 + 7, so division 1 and word 7.
// An upper half of 0 gives division -1, and the screen opens without any weeks.
int CGoalScorersScreen::Open(CControlWnd* parentWnd, void* data, int32_t argument) {
    divisionIndex = int(uint32_t(argument) / 65536) - 1;
    carriedWord = int(uint32_t(argument) % 65536);
    currentWeek = numWeeks = 0;
    weekLists.clear();
    if (divisionIndex >= 0 && divisionIndex <= 3) {
        auto* division = dynamic_cast<CDivision*>(g_competitions[divisionIndex]);
        if (!division) return 0;
        weekLists = BuildWeekLists(*division);
    }
    numWeeks = currentWeek = int(weekLists.size());
    const CTeam* team = static_cast<CTeam*>(data);
    const uint32_t club = team ? team->teamId : 0;
    if (!Create(parentWnd, kId, data)) return 0;
    SetHelpPage("KALDEXA\\kx5magol.htm");
    if (!caption.Create(this, CGfxRect::FromSize(150, 16, 297, 24), "GOAL SCORERS", kStyleTransparent, 0, kWhite,
                        CGfxColour::Inherit()))
        return 0;
    caption.SetFont("Deridu14");
    caption.effectParams[1] = 32;
    caption.style |= kStyleStyledText;
    teamLabel.Create(this, club, 0);
    banner.Create(this, int16_t(club));
    dateLabel.Create(this, 447, 0);
    if (!returnButton.Create(this, CGfxRect::FromSize(510, 419, 104, 27), "RETURN", 0, kIdReturn, CGfxColour(255, 255, 0),
                             CGfxColour(160, 160, 200)))
        return 0;
    // Button and slot k share the 150 pixel step, so each button stays under its own slot.
    for (int k = 0; k < 3; ++k) {
        compareButtons[k].Create(this, CGfxRect::FromSize(16 + 150 * k, 419, 127, 25), k, "COMPARE", 0, k + kIdFirstCompare,
                                 CGfxColour(255, 223, 0), CGfxColour(160, 160, 200));
        slots[k].Create(this, 13 + 150 * k, 377, kSlotColours[k]);
    }
    graph.LoadBall();
    graph.Create(this, CGfxRect::FromSize(7, 69, 281, 284), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    listOuter.CControlWnd::Create(this, CGfxRect::FromSize(304, 69, 319, 284), "", 0, 0, kBlack, kBlack);
    // The white list lies two pixels inside the black one, which leaves a black border around it.
    listInner.CControlWnd::Create(&listOuter, listOuter.GetLocalRect().Deflate(2), "", 0, 0, kWhite, kWhite);
    weeksLabel.Create(&listInner, CGfxRect::FromSize(96, 6, 135, 21), "", 0, 0, CGfxColour(255, 223, 0), CGfxColour(128, 0, 0));
    weeksLabel.SetFont("Deridu12");
    weeksLabel.style |= kStyleStyledText;
    weeksLabel.SetTextMargin(0);
    const struct {
        CButtonWnd* button;
        int x, id;
        bool left;
    } arrows[2] = {{&leftArrow, 72, kIdPrevWeek, true}, {&rightArrow, 232, kIdNextWeek, false}};
    for (const auto& a : arrows) {
        // The negative deflate grows the button by two pixels on each side, from 23 x 21 to 27 x
        // 25.
        a.button->Create(&listInner, CGfxRect::FromSize(a.x, 6, 23, 21).Deflate(-2), "", kStyleTransparent | kStyleHoverFrame,
                         a.id, CGfxColour::Inherit(), CGfxColour::Inherit());
        a.button->SetHighlightColour(CGfxColour(64, 128, 255));
        a.button->LoadStateImage(a.left ? "img\\flecha izquierda off.bmp" : "img\\flecha derecha off.bmp", 0, 0, 50, 0);
        a.button->LoadStateImage(a.left ? "img\\flecha izquierda paso.bmp" : "img\\flecha derecha paso.bmp", 2, 0, 50, 0);
    }
    const struct {
        const char* text;
        int x, w;
        CGfxColour colour;
    } heads[3] = {{"G.", 13, 38, {80, 100, 120}}, {"PLAYER", 50, 112, {0, 0, 128}}, {"TEAM", 161, 141, {80, 80, 80}}};
    for (int i = 0; i < 3; ++i) {
        headers[i].Create(&listInner, CGfxRect::FromSize(heads[i].x, 38, heads[i].w, 14), heads[i].text, kStyleTransparent,
                          0, heads[i].colour, CGfxColour::Inherit());
        headers[i].SetFont("Deridu10");
        headers[i].SetTextMargin(0);
    }
    for (int k = 0; k < kRows; ++k) rows[k].Create(&listInner, 11, 50 + 16 * k, this);
    // Read from the finished windows, so the shadows have to come after the panels. Each gets a
    // strip five pixels high below it and one five pixels wide at its right: the list, which ends
    // at (623, 353), has its shadows end at (628, 358).
    const CGfxRect shadowed[5] = {graph.windowRect, listOuter.windowRect, slots[0].windowRect, slots[1].windowRect,
                                  slots[2].windowRect};
    for (int i = 0; i < 5; ++i) {
        const CGfxRect& r = shadowed[i];
        if (shadows[i].Create(this, CGfxRect(r.left, r.bottom, r.right + 5, r.bottom + 5), 128, 4))
            shadows[i].side.Create(this, CGfxRect(r.right, r.top, r.right + 5, r.bottom + 5), 128, 4);
    }
    // The rankings must exist before SelectWeek, which fills the rows from them.
    BuildRankings();
    // Cleared because SelectWeek ignores the week already shown; with currentWeek still at
    // numWeeks the last week would never be filled in.
    currentWeek = 0;
    compareState = -1;
    SelectWeek(numWeeks);
    return 1;
}

// Entry w holds the running totals after week w + 1, so changing the week only picks another
// ranking. Each is counted afresh from the first week.
bool CGoalScorersScreen::BuildRankings() {
    if (int(weekLists.size()) != numWeeks) return false;
    rankings.clear();
    for (int w = 0; w < numWeeks; ++w) rankings.push_back(RankScorers(weekLists, size_t(w)));
    return true;
}

void CGoalScorersScreen::SelectWeek(int week) {
    // Both arrows go off first and come back only for an accepted week. With no weeks at all, Open
    // asks for week 0, and the screen stays with both off and empty rows.
    SetEnabled(leftArrow, false);
    SetEnabled(rightArrow, false);
    if (week < 1 || week > numWeeks || week == currentWeek) return;
    currentWeek = week;
    SetEnabled(leftArrow, week > 1);
    SetEnabled(rightArrow, week < numWeeks);
    char text[32];
    std::snprintf(text, sizeof text, "WEEKS %u", unsigned(week));
    weeksLabel.SetCaption(text, false);
    FillRows(0);
}

void CGoalScorersScreen::FillRows(int first) {
    if (numWeeks <= 0 || currentWeek < 1 || currentWeek > int(rankings.size())) return;
    const CScorerRanking& r = rankings[size_t(currentWeek - 1)];
    const int n = int(r.size());
    int start = 0;
    // Keeps the last row from running past the ranking: with five more scorers than rows, a
    // `first` of 9 becomes 5 and a negative one 0. A ranking shorter than the list starts at 0.
    if (n >= kRows) start = std::max(0, std::min(first, n - kRows));
    for (int i = 0; i < kRows; ++i) {
        CScorerRowWnd& row = rows[i];
        const int e = start + i;
        if (e < n) {
            row.goals = r[size_t(e)].goals;
            row.playerId = r[size_t(e)].playerId;
            // The club comes from the player index at the time the rows are filled, not from the
            // matches he scored in.
            row.clubId = uint16_t(g_playerIndex.GetTeamOfPlayer(row.playerId));
        } else {
            // Clears what a longer ranking may have left in the row; the zeros also tell Draw and
            // the click handler that it is empty.
            row.goals = 0;
            row.playerId = row.clubId = 0;
        }
        row.Redraw(false);
    }
}

// A click has two uses: with no slot being chosen it opens the player's goals in a pop-up,
// otherwise it puts his curve into slot compareState. The slot stays active afterwards, so another
// click replaces the player until SELECT is pressed.
void CGoalScorersScreen::OnRowClicked(uint16_t playerId) {
    if (numWeeks <= 0 || playerId == 0) return;
    if (compareState < 0) {
        const CPlayer* player = g_playerIndex.GetPlayer(playerId);
        if (!player) return;
        std::vector<CMatch*> matches;
        std::vector<int32_t> weeks, minutes;
        // Fills three parallel lists with one entry per goal, so a match in which he scored twice
        // appears twice. All weeks are searched, whichever one is shown, and week numbers start at
        // 1.
        for (size_t w = 0; w < weekLists.size(); ++w)
            for (CMatch* m : weekLists[w])
                for (int k = 0; k < m->goalCount; ++k) {
                    CMatchGoal goal;
                    m->GetGoal(&goal, k);
                    if (goal.playerId != playerId) continue;
                    matches.push_back(m);
                    weeks.push_back(int32_t(w + 1));
                    minutes.push_back(goal.minute);
                }
        lastPopupGoals = int(matches.size());
        if (matches.empty()) return;
        auto popup = std::make_unique<CPlayerGoalsPopup>();
        if (popup->Create(this, player->club, player->fullName ? player->fullName : "", currentWeek)) {
            // The pop-up gets bare pointers into the local lists, which live until its modal run
            // has ended.
            popup->SetGoals(matches.data(), weeks.data(), minutes.data(), int(matches.size()));
            popup->RedrawWithTransition(11);
            popup->RunModal(0);
        }
        return;
    }
    const int k = compareState;
    // The curve holds running totals, one point per week up to the shown one. A player with one
    // goal in week 2 and one in week 4, seen at week 5, gives 0, 1, 1, 2, 2. It is kept in the
    // member, not in a local, so the points outlast this call.
    std::vector<int32_t>& s = series[k];
    s.assign(size_t(currentWeek), 0);
    for (int i = 0; i < currentWeek && i < int(rankings.size()); ++i)
        for (const CScorerEntry& e : rankings[size_t(i)])
            if (e.playerId == playerId) s[size_t(i)] = e.goals;
    graph.SetSeries(k, s.data(), int(s.size()));
    graph.Redraw(false);
    slots[k].playerId = playerId;
    slots[k].Redraw(false);
}

void CGoalScorersScreen::OnSlotButton(CControlWnd* control) {
    const int k = control->controlId - kIdFirstCompare;
    if (k < 0 || k > 2) return;
    // Resets the other two captions as well, so moving straight from one slot to another leaves a
    // single SELECT.
    for (int i = 0; i < 3; ++i) compareButtons[i].SetCaption(i == k ? "SELECT" : "COMPARE", false);
    // The first press empties the slot and its curve and waits for a row to be clicked; the second
    // press ends the choice and keeps the player. Other slots keep theirs in both cases.
    if (compareState != k) {
        graph.SetSeries(k, nullptr, 0);
        graph.Redraw(false);
        slots[k].playerId = 0;
        slots[k].Redraw(false);
        compareState = k;
    } else {
        compareState = -1;
        compareButtons[k].SetCaption("COMPARE", false);
    }
}

void CGoalScorersScreen::OnReturn(CControlWnd*) {
    // Packs the argument the way Open unpacks it, so word 7 and division 1 give 131079 again. The
    // word is below 65536 and cannot spill into the division's half.
    nextArgument = carriedWord + (divisionIndex + 1) * 65536;
    EndModal(kScreenLeagueTables);
}
