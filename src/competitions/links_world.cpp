// The competitions' answers from the world's records and the match record.
#include "competitions/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/countries.h"
#include "world/playerindex.h"
#include "world/world.h"

namespace complink {
namespace {
CTeamHandle* Handle(int team) {
    if (team <= 0 || uint32_t(team) >= g_world.slotCount) return nullptr;
    return g_world.GetTeamHandle(uint32_t(team));
}
}  // namespace

const char* TeamShortName(int team) {
    CTeamHandle* h = Handle(team);
    return h ? h->GetName() : "";
}
int TeamFileValueA(int team) {
    CTeamRecord* t = GetTeamRecord(team);
    return t ? int(int16_t(t->fileValueA)) : 0;
}
int TeamCountry(int team) {
    CTeamRecord* t = GetTeamRecord(team);
    return t ? int(t->country) : -1;
}
int TeamObjective(int team) {
    CTeamRecord* t = GetTeamRecord(team);
    return t ? int(t->objective) : -1;
}
CTeamRecord* GetTeamRecord(int team) {
    CTeamHandle* h = Handle(team);
    return h ? h->GetTeam() : nullptr;
}
int TeamHasHumanManager(const CTeamRecord* t) { return t && t->humanManager != 0xFFFF; }
uint32_t TeamTvMatches(const CTeamRecord* t) { return t ? t->tvMatches : 0; }
void SetTeamTvMoney(CTeamRecord* t, int32_t money) {
    if (t) t->tvMoneyPerMatch = uint32_t(money);
}

int PlayerNationality(const CPlayer* p) { return p ? p->nationality : -1; }
CPlayer* FindPlayer(int id) { return id < 0 ? nullptr : g_playerIndex.GetPlayer(uint32_t(id)); }
uint8_t* PlayerDisciplinaryPoints(CPlayer* p) { return p->disciplinaryPoints; }
void PlayerAddMatchEvent(CPlayer* p, int code, int matches, int competition) {
    if (!p) return;
    const int32_t n = p->pendingEvents.count;
    p->pendingEvents.SetSize(n + 1);
    CPendingEvent& e = p->pendingEvents.data[n];
    e.weeks = 0;
    e.event = uint8_t(code);
    e.matches = uint8_t(matches);
    e.competition = uint8_t(competition);
}

int IsEuCountry(int c) { return ::IsEuCountry(c); }
int IsEuropeanCountry(int c) { return ::IsEuropeanCountry(c); }
int CountryCount() { return int(g_countries.GetCount()); }
int CountTeamsOfCountry(int country) { return country < 0 ? 0 : int(g_world.CountTeamsOfCountry(uint32_t(country))); }
int GetTeamOfCountry(int country, int index) {
    if (country < 0 || index < 0) return 0;
    return int(g_world.GetTeamOfCountry(uint32_t(country), uint32_t(index)));
}

// The spoken commentary is not in the game yet: nothing to say.
void SayWelcome(CCommentary*, int, int, int) {}
void SetCommentaryLeagueMatch(CCommentary*, int) {}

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
std::string UserRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/vardolin98";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/vardolin98";
}
bool PlainName(const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return true;
}
}  // namespace

std::string StateFileHostPath(const char* name, bool forWrite) {
    if (!PlainName(name)) return {};
    std::string dir = UserRoot() + "/VAREZAR";
    std::string path = dir + "/" + name;
    if (forWrite) {
        std::string root = UserRoot();
        for (size_t i = 1; i < root.size(); ++i)
            if (root[i] == '/') ::mkdir(root.substr(0, i).c_str(), 0755);
        ::mkdir(root.c_str(), 0755);
        ::mkdir(dir.c_str(), 0755);
        return path;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

bool DeleteStateFile(const char* name) {
    std::string path = StateFileHostPath(name, false);
    return !path.empty() && ::unlink(path.c_str()) == 0;
}
}  // namespace complink
