#include "game/match_links_impl.h"
#include "game/match_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "competitions/competition.h"
#include "competitions/division.h"
#include "frame/datafile.h"
#include "core/exception.h"
#include "competitions/match_link.h"
#include "competitions/world_link.h"
#include "game/game.h"
#include "frame/screen_seam.h"
#include "match/match_options.h"
#include "screens/league/cup_messages.h"
#include "world/clubweek.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "match/match_view.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {
CTeam* Team(uint16_t id) {
    CTeamHandle* h = g_world.GetTeamHandle(id);  // null outside the world's slots
    if (!h) return nullptr;
    if (CTeam* t = h->GetTeam()) return t;
    // A club file that is there but would not load is named, rather than let
    // the match report a club that seems not to exist.
    char path[64], text[128];
    FormatTeamFilePath(id, path);
    if (!DataFileExists(path)) return nullptr;
    std::snprintf(text, sizeof text, "The club file %s is damaged and cannot be read.", path);
    throw CGFXException(text, CGFXException::kGeneral);
}
CPlayer* Player(uint16_t id) { return g_playerIndex.GetPlayer(id); }

// The eleven of a club: squad numbers 1..11, or the first eleven players
// when the club has given out no numbers.
void LineUp(const CTeam& t, CPlayer* out[11]) {
    // One walk over the squad; the first holder of a number keeps it, as
    // FindPlayerBySquadNumber would find him.
    std::fill(out, out + 11, nullptr);
    bool any = false;
    for (CPlayer* p : t.SquadInOrder()) {
        const uint32_t n = p->squadNumber;
        if (n < 1 || n > 11 || out[n - 1]) continue;
        out[n - 1] = p;
        any = true;
    }
    if (any) return;
    uint32_t slot = 0;
    for (CPlayer* p = t.squad; p && slot < 11; p = p->next) out[slot++] = p;
}
// A club's tactic on a pitch, kept for the next break of the same match: the
// sheet is asked for at the kick-off and at every break, mostly unchanged.
// An entry answers only for the very tactic and pitch it was made from.
struct CMirroredTactic {
    bool made = false;
    uint16_t teamId = 0;
    uint32_t length = 0, width = 0;
    int32_t midfieldFrom = 0, defenceFrom = 0;
    CTacticPosition from[11];
    // The marking lines are x values of the tactic.
    int32_t midfieldLine = 0, defenceLine = 0;
    CTacticPosition onPitch[11];
};

const CMirroredTactic& TacticOnPitch(const CTeam& t, uint16_t teamId, uint32_t c, uint32_t d) {
    static thread_local CMirroredTactic kept[4];
    CMirroredTactic& e = kept[teamId & 3];
    if (e.made && e.teamId == teamId && e.length == c && e.width == d && e.midfieldFrom == t.midfieldLine &&
        e.defenceFrom == t.defenceLine && std::memcmp(e.from, t.tactic, sizeof e.from) == 0)
        return e;
    e.made = true;
    e.teamId = teamId;
    e.length = c;
    e.width = d;
    e.midfieldFrom = t.midfieldLine;
    e.defenceFrom = t.defenceLine;
    std::memcpy(e.from, t.tactic, sizeof e.from);
    auto lineOnPitch = [&](int32_t x) {
        CTacticPosition scratch;
        scratch.v[CTacticPosition::kZoneX] = x;
        scratch.Mirror(CTacticPosition::kSpaceLength, CTacticPosition::kSpaceWidth, c, d);
        return scratch.v[CTacticPosition::kZoneX];
    };
    e.midfieldLine = lineOnPitch(t.midfieldLine);
    e.defenceLine = lineOnPitch(t.defenceLine);
    for (int s = 0; s < 11; ++s) {
        e.onPitch[s] = t.tactic[s];
        e.onPitch[s].Mirror(CTacticPosition::kSpaceLength, CTacticPosition::kSpaceWidth, c, d);
    }
    return e;
}
}  // namespace

bool CGameMatchWorldLink::GetClubGate(uint16_t teamId, CMatchClubGate& out) {
    CTeam* t = Team(teamId);
    if (!t) return false;
    out.humanManaged = t->HasHumanManager() != 0;
    out.objectiveLevel = int(std::min<uint32_t>(t->objective, 12));
    out.ticketPrice = t->ticketPrice;
    out.boardPrice = int32_t(t->sponsorBoardPrice);
    out.capacity = int32_t(t->GetCapacity());
    out.standsCapacity = int32_t(t->seats);
    return true;
}

bool CGameMatchWorldLink::GetClubSheet(uint16_t teamId, uint16_t venueTeamId, CMatchClubSheet& out) {
    CTeam* t = Team(teamId);
    if (!t) return false;
    CTeamHandle* h = g_world.GetTeamHandle(teamId);
    out.shortName = h ? h->GetName() : "";
    out.managerName = t->GetManagerName() ? t->GetManagerName() : "";
    out.humanManaged = t->HasHumanManager() != 0;
    std::copy(std::begin(t->tacticSettings), std::end(t->tacticSettings), out.tacticBytes);
    // The tactic in metres (16.16) on the ground's own pitch, centred on the
    // centre spot; the marking lines are x values of the tactic.
    int lengthMetres = 0, widthMetres = 0;
    GetPitchSize(venueTeamId, lengthMetres, widthMetres);
    const uint32_t c = uint32_t(lengthMetres) << 16, d = uint32_t(widthMetres) << 16;
    const CMirroredTactic& mirrored = TacticOnPitch(*t, teamId, c, d);
    out.midfieldLine = mirrored.midfieldLine;
    out.defenceLine = mirrored.defenceLine;
    CPlayer* eleven[11] = {};
    LineUp(*t, eleven);
    for (int s = 0; s < 11; ++s) {
        const CTacticPosition& tp = mirrored.onPitch[s];
        out.slots[s].defencePosition[0] = tp.v[CTacticPosition::kDefenceX];
        out.slots[s].defencePosition[1] = tp.v[CTacticPosition::kDefenceY];
        out.slots[s].attackPosition[0] = tp.v[CTacticPosition::kAttackX];
        out.slots[s].attackPosition[1] = tp.v[CTacticPosition::kAttackY];
        // The zone keeps its corner; its height comes back negative.
        out.slots[s].zone[0] = tp.v[CTacticPosition::kZoneX];
        out.slots[s].zone[1] = tp.v[CTacticPosition::kZoneY];
        out.slots[s].zone[2] = tp.v[CTacticPosition::kZoneX] + tp.v[CTacticPosition::kZoneWidth];
        out.slots[s].zone[3] = tp.v[CTacticPosition::kZoneY] + tp.v[CTacticPosition::kZoneHeight];
        out.slots[s].markingSlot = t->markings[s];
        CPlayer* p = eleven[s];
        out.hasPlayer[s] = p != nullptr;
        if (!p) continue;
        CMatchSquadPlayer& q = out.players[s];
        q.playerId = p->id;
        q.name = p->shortName ? p->shortName : "";
        // Injured, banned or sent off in this competition; a booked player
        // (state 6) plays on.
        const int status = p->GetStatus();
        q.status = status != 0 && status != 6 ? 1 : 0;
        // The database's two looks bytes: skin, then hair (1-based here).
        q.skinColour = p->dbByteA + 1;
        q.hairColour = p->dbByteB + 1;
        q.role = p->currentRole;
        q.position = p->positionGroup;
        q.energy = p->fitness;
        // The four bars and the level for his place: a human club's player
        // fielded where he does not suit plays below his mean.
        int speed = 0, stamina = 0, aggression = 0, quality = 0, level = 0;
        p->GetMatchAttributes(&speed, &stamina, &aggression, &quality, &level);
        q.speed = uint8_t(speed);
        q.stamina = uint8_t(stamina);
        q.aggression = uint8_t(aggression);
        q.quality = uint8_t(quality);
        q.overall = uint8_t(level);
        q.handling = p->handling;
        q.tackling = p->tackling;
        q.passing = p->passing;
        q.dribbling = p->dribbling;
        q.heading = p->heading;
        q.shooting = p->shooting;
        q.shirtNumber = p->shirtNumber;
    }
    return true;
}

bool CGameMatchWorldLink::GetPitchSize(uint16_t teamId, int& length, int& width) {
    // The neutral ground and clubs without a recorded pitch play on the
    // standard one.
    CTeam* t = Team(teamId);
    const bool own = t && t->pitchLength && t->pitchWidth;
    length = own ? t->pitchLength : 105;
    width = own ? t->pitchWidth : 68;
    return true;
}

void CGameMatchWorldLink::PrepareMatchDay(CMatch& match, uint16_t teamId) {
    if (CTeam* t = Team(teamId)) t->PrepareMatchDay(&match);
}
void CGameMatchWorldLink::AfterMatchDay(const CMatch& match, uint16_t teamId) {
    if (CTeam* t = Team(teamId)) t->AfterMatchDay(&match);
}
void CGameMatchWorldLink::AutoSubstitute(CMatch& match, uint16_t teamId) {
    if (CTeam* t = Team(teamId)) t->MakeInjurySubstitutions(match);
}
void CGameMatchWorldLink::AddMinutesPlayed(uint16_t teamId, int minutes) {
    if (CTeam* t = Team(teamId)) t->minutesPlayed += uint32_t(std::max(0, minutes));
}
void CGameMatchWorldLink::AddSeasonStatistics(uint16_t playerId, const CMatchPlayerStats& row) {
    CPlayer* p = Player(playerId);
    if (!p) return;
    int32_t counters[CMatchPlayerStats::kCounterCount];
    row.GetCounters(counters);
    for (int i = 0; i < CMatchPlayerStats::kCounterCount; ++i) p->seasonStats[i] += uint32_t(counters[i]);
}
void CGameMatchWorldLink::SetPlayerEnergy(uint16_t playerId, uint8_t energy) {
    if (CPlayer* p = Player(playerId)) p->fitness = energy;
}
void CGameMatchWorldLink::SufferInjury(uint16_t playerId) {
    if (CPlayer* p = Player(playerId)) p->SufferInjury();
}
namespace {
CManager* ManagerOf(uint16_t teamId) {
    for (uint32_t i = 0; i < g_managers.Size(); ++i)
        if (g_managers.data[i].club == teamId) return &g_managers.data[i];
    return nullptr;
}
}  // namespace

bool CGameMatchWorldLink::GetManagerOptions(uint16_t teamId, CMatchOptions& out) {
    CManager* m = ManagerOf(teamId);
    if (!m) return false;
    out = m->matchOptions;
    return true;
}
void CGameMatchWorldLink::SetManagerOptions(uint16_t teamId, const CMatchOptions& options) {
    if (CManager* m = ManagerOf(teamId)) m->matchOptions = options;
}

void* CGameMatchWorldLink::GetClubRecord(uint16_t teamId) { return Team(teamId); }

int CGameMatchStateLink::GetCurrentMonth() { return g_currentDate.month; }
bool CGameMatchStateLink::IsInteractive() { return g_interactive != 0; }
bool CGameMatchStateLink::IsGameLoaded() { return g_gameLoaded != 0; }
void CGameMatchStateLink::ClearGameLoaded() { g_gameLoaded = 0; }

int CGameWorldCompetitionLink::GetCurrentCompetitionId() {
    return g_currentCompetitionId >= 0 && g_currentCompetitionId < kNumCompetitions ? g_currentCompetitionId : 0;
}
void CGameWorldCompetitionLink::SetCurrentCompetitionId(int id) {
    SetCurrentCompetition(id >= 0 && id < kNumCompetitions ? id : 0);
}
// Without a competition being processed (tools, tests) the English rules stand.
int CGameWorldCompetitionLink::GetMaxNonEUFielded() {
    return g_currentCompetition ? g_currentCompetition->GetMaxNonEUFielded()
                                : CWorldCompetitionLink::GetMaxNonEUFielded();
}
void CGameWorldCompetitionLink::DestroyCompetitions() {
    CRegistryWorldLink::DestroyCompetitions();
    ClearCurrentCompetition();
}
void CGameWorldCompetitionLink::SwapCompetitions(CCompetitionsAside& held) {
    CRegistryWorldLink::SwapCompetitions(held);
    const int32_t id = held.currentId, processing = held.processing;
    held.currentId = g_currentCompetitionId;
    held.processing = g_currentCompetition != nullptr;
    SetCurrentCompetition(id);
    if (!processing) ClearCurrentCompetition();
}
void CGameWorldCompetitionLink::RestoreCurrentCompetitionId(int id) {
    SetCurrentCompetition(id);
    ClearCurrentCompetition();
}

namespace {
// Answers for whatever competition the day loop is processing.
class CCurrentCompetitionMatchLink : public CCompetitionMatchLink {
public:
    CCurrentCompetitionMatchLink() : CCompetitionMatchLink(nullptr, 0) {}
    int GetCompetitionId() override { return g_currentCompetitionId; }
    int GetPosition(uint16_t teamId) override { return Current().GetPosition(teamId); }
    int GetRoundOfDate() override { return Current().GetRoundOfDate(); }
    void OnPlayerBooked(uint16_t playerId) override { Current().OnPlayerBooked(playerId); }
    void OnSecondBooking(uint16_t playerId) override { Current().OnSecondBooking(playerId); }
    void OnPlayerSentOff(uint16_t playerId) override { Current().OnPlayerSentOff(playerId); }
    void AddDisciplinaryPoints(uint16_t playerId, int yellow, int red) override {
        Current().AddDisciplinaryPoints(playerId, yellow, red);
    }
    void QueueWelcomeCommentary(CCommentary* commentary, const CMatch& match) override {
        Current().QueueWelcomeCommentary(commentary, match);
    }

private:
    CCompetitionMatchLink Current() { return CCompetitionMatchLink(g_currentCompetition, g_currentCompetitionId); }
};
}  // namespace

CMatchCompetitionLink* GetCompetitionMatchLink() {
    static CCurrentCompetitionMatchLink link;
    return &link;
}

CWorldCompetitionLink* GetGameWorldCompetitionLink() {
    static CGameWorldCompetitionLink link;
    return &link;
}

CMatchGameLink* GetGameMatchStateLink() {
    static CGameMatchStateLink link;
    return &link;
}

CMatchWorldLink* GetGameMatchWorldLink() {
    static CGameMatchWorldLink link;
    return &link;
}
