// The competitions' view of the clubs, players, countries and match records.
#include "competitions/links.h"

#include <cstring>

#include "audio/commentary.h"
#include "competitions/division.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "world/countries.h"
#include "world/finance.h"
#include "world/playerindex.h"
#include "world/world.h"

namespace complink {
namespace {
CTeamHandle* Handle(int team) { return team > 0 ? g_world.GetTeamHandle(uint32_t(team)) : nullptr; }
}  // namespace

const char* TeamShortName(int team) {
    CTeamHandle* h = Handle(team);
    return h ? h->GetName() : "";
}
CTeamRecord* GetTeamRecord(int team) { return team > 0 ? g_world.GetTeam(uint32_t(team)) : nullptr; }
int TeamFileValueA(int team) {
    CTeam* t = GetTeamRecord(team);
    return t ? t->fileValueA : 0;
}
int TeamCountry(int team) {
    CTeam* t = GetTeamRecord(team);
    return t ? int(t->country) : -1;
}
int TeamObjective(int team) {
    CTeam* t = GetTeamRecord(team);
    return t ? int(t->objective) : -1;
}
int TeamHasHumanManager(const CTeamRecord* t) { return t && t->HasHumanManager(); }
int TeamIsHuman(int team) { return TeamHasHumanManager(GetTeamRecord(team)); }
int TeamCapacity(int team) {
    CTeam* t = GetTeamRecord(team);
    return t ? int(t->GetCapacity()) : 0;
}
uint32_t TeamTvMatches(const CTeamRecord* t) { return t ? t->tvMatches : 0; }
void SetTeamTvMoney(CTeamRecord* t, int32_t money) {
    if (t) t->tvMoneyPerMatch = uint32_t(money);
}

int PlayerNationality(const CPlayer* p) { return p ? p->nationality : -1; }
CPlayer* FindPlayer(int id) { return id > 0 ? g_playerIndex.GetPlayer(uint32_t(id)) : nullptr; }
uint8_t* PlayerDisciplinaryPoints(CPlayer* p) { return p->disciplinaryPoints; }
int PlayerAggression(const CPlayer* p) { return p ? p->aggression : 0; }
int PlayerClubTackling(const CPlayer* p) {
    // The fourth of the club's seven tactic settings.
    CTeam* t = p ? GetTeamRecord(p->club) : nullptr;
    return t ? t->tacticSettings[3] : 0;
}
void PlayerAddMatchEvent(CPlayer* p, int code, int matches, int competition) {
    if (p) p->AddMatchEvent(code, matches, competition);
}

int LeagueMatchesPlayed(uint32_t competition) {
    if (competition > 3) return 0;
    if (auto* d = dynamic_cast<CDivision*>(g_competitions[competition])) {
        const int round = d->GetRoundOfDate(g_currentDate);
        return round > 0 ? round : 0;
    }
    // No division in the registry: the world's own count.
    return int(g_world.GetLeagueRoundCached(competition));
}

void RegisterLeagueMatchCounter() { SetLeagueMatchCounter(&LeagueMatchesPlayed); }

int IsEuCountry(int c) { return ::IsEuCountry(c); }
int IsEuropeanCountry(int c) { return ::IsEuropeanCountry(c); }
int CountryCount() { return int(g_countries.GetCount()); }
int CountTeamsOfCountry(int country) { return country < 0 ? 0 : int(g_world.CountTeamsOfCountry(uint32_t(country))); }
int GetTeamOfCountry(int country, int index) {
    return country < 0 || index < 0 ? 0 : int(g_world.GetTeamOfCountry(uint32_t(country), uint32_t(index)));
}

void SayWelcome(CCommentary* c, int home, int away, int venue) {
    if (c) c->SayWelcome(uint16_t(home), uint16_t(away), uint16_t(venue));
}
void SetCommentaryLeagueMatch(CCommentary* c, int flag) {
    if (c) c->leagueMatch = flag;
}

bool SaveMatch(CDataWriter& w, const CMatch& m) {
    try {
        m.Save(w);
        return true;
    } catch (int) {
        return false;
    }
}

bool LoadMatch(CDataReader& r, CMatch& m) {
    try {
        m.Load(r);
        return true;
    } catch (int) {
        return false;
    }
}

namespace {
bool PlainName(const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return true;
}
std::string GamePath(const char* name) { return std::string("VAREZAR\\") + name; }
}  // namespace

std::string StateFileHostPath(const char* name, bool forWrite) {
    if (!PlainName(name)) return {};
    const std::string path = GamePath(name);
    return forWrite ? plat::ResolveWrite(path.c_str(), true) : plat::ResolveUser(path.c_str());
}

bool DeleteStateFile(const char* name) {
    if (!PlainName(name)) return false;
    return plat::DeleteFile(GamePath(name).c_str());
}
}  // namespace complink
