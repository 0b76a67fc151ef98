// The world's calendar steps: season start and end, the Sunday and Saturday
// steps of every club, and the daily notices.
#include <cstdio>

#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/staffmarket.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Every club with a handle, in slot order (the special pools too).
template <class F>
void ForEachClub(CWorld& world, F&& step) {
    // A null handle table, an empty slot or a handle without a team is passed over, so the step
    // receives only real clubs.
    for (uint32_t id = 0; id < world.slotCount; ++id) {
        CTeamHandle* h = world.handles ? world.handles[id] : nullptr;
        if (!h) continue;
        if (CTeam* t = h->GetTeam()) step(*t);
    }
}

CTeam* HumanClubOf(const CManager& m) {
    // Ids 0 and kNoTeam upwards mean no club and never reach the lookup, whose null result is
    // treated the same way.
    if (m.club == 0 || m.club >= kNoTeam) return nullptr;
    CTeam* t = g_world.GetTeam(m.club);
    return t && t->HasHumanManager() ? t : nullptr;
}

}  // namespace

uint32_t CWorld::CountHumanClubs() {
    uint32_t n = 0;
    for (int32_t i = 0; i < g_managers.count; ++i) n += HumanClubOf(g_managers.data[i]) ? 1 : 0;
    return n;
}

// Counts from zero in manager order, as CountHumanClubs does. The count goes down only for
// managers with a human club: with human, none, human, n = 1 gives the third manager's club. Past
// the end it returns 0.
uint32_t CWorld::GetNthHumanClub(uint32_t n) {
    for (int32_t i = 0; i < g_managers.count; ++i)
        if (CTeam* t = HumanClubOf(g_managers.data[i]); t && n-- == 0) return t->teamId;
    return 0;
}

void CWorld::NotifyHumanClubs(const char* text) {
    for (int32_t i = 0; i < g_managers.count; ++i)
        if (CTeam* t = HumanClubOf(g_managers.data[i])) t->AddMessage(text);
}

uint32_t CWorld::GetLeagueRoundCached(uint32_t competition) {
    if (competition >= 14) return 0;
    if (cacheDate[competition] == g_currentDate) return cachedRound[competition];
    // Only competitions 0 to 3 have a round to ask for; 4 to 13 are stored as 0. The result holds
    // until the current date changes.
    const uint32_t round =
        competition <= 3 ? WorldCompetitions().GetRoundOfDate(static_cast<int>(competition), g_currentDate) : 0;
    cachedRound[competition] = round;
    cacheDate[competition] = g_currentDate;
    return round;
}

void CWorld::StartSeason() {
    inSeason = 1;
    for (int i = 0; i < 14; ++i) {
        cachedRound[i] = 0;
        cacheDate[i] = CDate();
    }
    g_weekOfSeason = 0;
    ForEachClub(*this, [](CTeam& t) { t.StartSeason(); });
}

void CWorld::SeasonStep() {
    ForEachClub(*this, [](CTeam& t) { t.BeginWeek(); });
}

// The leading :: picks the free function; without it the member would call itself without end.
bool CWorld::IsTransferWindowOpen(const CDate& d) { return ::IsTransferWindowOpen(d) != 0; }

bool CWorld::GetDeadlineNotice(const CDate& today, char* text, unsigned size) {
    if (!IsTransferWindowOpen(today)) return false;
    for (int weeks = 1; weeks <= 2; ++weeks) {
        // The last open day must be exactly 7 * weeks - 1 days ahead. If the window's last day is
        // the 31st, the notice comes on the 18th for two weeks and on the 25th for one.
        CDate a = today, b = today;
        a.AddDays(7 * weeks);
        b.AddDays(7 * weeks - 1);
        if (!IsTransferWindowOpen(a) && IsTransferWindowOpen(b)) {
            std::snprintf(text, size, "The transfer deadline is now %u week%s away.", unsigned(weeks),
                          weeks > 1 ? "s" : "");
            return true;
        }
    }
    return false;
}

void CWorld::SeasonWarnings() {
    char text[128];
    if (GetDeadlineNotice(g_currentDate, text, sizeof text)) NotifyHumanClubs(text);
    if (g_currentDate.day == 1 && g_currentDate.month == 4)
        NotifyHumanClubs(g_autoContractRenewal
                             ? "The season is near to finishing."
                             : "The season is near to finishing,\nsome of your players contracts\nmay need renewing. "
                               "Players can leave\nyour club next year if their contracts\nare not renewed.");
}

void CWorld::WeeklyUpdate() {
    ForEachClub(*this, [](CTeam& t) { t.EndWeek(); });
    g_staffMarket.Regenerate(static_cast<uint32_t>(g_managers.count));
    RotateNews();
    // Runs from 0 to 51, then back to 0.
    g_weekOfSeason = (g_weekOfSeason + 1) % 52;
}

void CWorld::EndSeason() {
    // The clubs' steps still see inSeason as 1; StartSeason likewise sets it before its clubs'
    // steps.
    ForEachClub(*this, [](CTeam& t) { t.EndSeason(); });
    inSeason = 0;
}
