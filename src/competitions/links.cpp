// The competitions' view of the clubs, players, countries and match records.
#include "competitions/links.h"

#include <cstring>

#include "audio/commentary.h"
#include "competitions/division.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "world/countries.h"
#include "world/finance.h"
#include "world/manager.h"
#include "world/playerindex.h"
#include "world/world.h"

namespace complink {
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

int TeamExists(int team) {
    if (team <= 0 || uint32_t(team) >= g_world.slotCount || !g_world.handles || !g_world.handles[team]) return 0;
    return g_world.handles[team]->GetTeam() != nullptr;
}
void AddTeamTvIncome(CTeamRecord* t, int competition, float amount) {
    if (t && competition >= 0 && competition < 14) t->AddTvIncome(uint32_t(competition), amount);
}
void AddTeamMessage(CTeamRecord* t, const char* text) {
    if (t && text) t->AddMessage(text);
}

int HumanManagerCount() { return int(g_managers.Size()); }
int HumanManagerClub(int index) {
    const CManager* m = index >= 0 ? g_managers.Get(uint32_t(index)) : nullptr;
    return m ? int(m->club) : 0;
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

int IsEuCountry(int c) { return ::IsEuCountry(c); }
int IsEuropeanCountry(int c) { return ::IsEuropeanCountry(c); }
int CountryCount() {
    // The start-up loads the table; a game run without it (a headless
    // season) reads it on first use.
    if (g_countries.GetCount() == 0) g_countries.Load();
    return int(g_countries.GetCount());
}
int CountTeamsOfCountry(int country) { return country < 0 ? 0 : int(g_world.CountTeamsOfCountry(uint32_t(country))); }
void WorldClubs(std::vector<int>& out) {
    out.clear();
    for (uint32_t i = 0; i < g_world.slotCount && i <= kLastDatabaseTeam && g_world.handles; ++i)
        if (g_world.handles[i] && g_world.handles[i]->GetTeam()) out.push_back(int(i));
}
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
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kStreamFailed) throw;
        return false;
    }
}

bool LoadMatch(CDataReader& r, CMatch& m) {
    try {
        m.Load(r);
        return true;
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kStreamFailed) throw;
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
