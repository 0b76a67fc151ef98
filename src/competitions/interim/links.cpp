// Interim answers of the neighbouring subsystems (see README.txt).
#include "competitions/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "competitions/record_io.h"

namespace complink {
// The pointer is into the team's own string, so it holds only until that name changes or the team
// is removed.
const char* TeamShortName(int team) {
    CInterimTeam* t = interim::FindTeam(uint16_t(team));
    return t ? t->shortName.c_str() : "";
}
int TeamFileValueA(int team) {
    CInterimTeam* t = interim::FindTeam(uint16_t(team));
    return t ? t->fileValueA : 0;
}
int TeamCountry(int team) {
    CInterimTeam* t = interim::FindTeam(uint16_t(team));
    return t ? t->country : -1;
}
int TeamObjective(int team) {
    CInterimTeam* t = interim::FindTeam(uint16_t(team));
    return t ? t->objective : -1;
}
CTeamRecord* GetTeamRecord(int team) { return interim::FindTeam(uint16_t(team)); }
// A humanManager of 0xFFFF marks a team without a human manager; a null team counts as having
// none.
int TeamHasHumanManager(const CTeamRecord* t) { return t && t->humanManager != 0xFFFF; }
uint32_t TeamTvMatches(const CTeamRecord* t) { return t ? t->tvMatches : 0; }
void SetTeamTvMoney(CTeamRecord* t, int32_t money) {
    if (t) t->tvMoneyPerMatch = money;
}

int PlayerNationality(const CPlayer* p) { return p ? p->nationality : -1; }
CPlayer* FindPlayer(int id) { return interim::FindPlayer(uint16_t(id)); }
// Needs a real player, since p is read without a null test. The caller gets the player's own array
// and can change the points through it.
uint8_t* PlayerDisciplinaryPoints(CPlayer* p) { return p->disciplinaryPoints; }
void PlayerAddMatchEvent(CPlayer* p, int code, int matches, int competition) {
    if (p) p->AddMatchEvent(code, matches, competition);
}

// Every id here also stands in IsEuropeanCountry's list; an addition here needs one there to keep
// that true.
int IsEuCountry(int c) {
    static const int eu[] = {2, 5, 12, 18, 19, 22, 23, 24, 26, 27, 30, 31, 32, 36, 38, 45, 47, 53};
    return std::find(std::begin(eu), std::end(eu), c) != std::end(eu);
}
int IsEuropeanCountry(int c) {
    static const int eur[] = {1,  2,  5,  6,  7,  9,  11, 12, 15, 17, 18, 19, 20, 21, 22,
                              23, 24, 26, 27, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40,
                              44, 45, 47, 48, 49, 50, 51, 53, 54, 55, 56, 58, 75, 112, 114};
    return std::find(std::begin(eur), std::end(eur), c) != std::end(eur);
}
// An exclusive upper bound: loops run up to 119, which covers 114, the highest id in the European
// list.
int CountryCount() { return 120; }

namespace {
// Builds the list afresh on each call by looking up ids 1 to 9999 in ascending order. The same
// index therefore gives the same club as long as the teams do not change, and a team with an id of
// 10000 or more is never found.
std::vector<int> TeamsOf(int country) {
    std::vector<int> out;
    for (int id = 1; id < 10000; ++id) {
        CInterimTeam* t = interim::FindTeam(uint16_t(id));
        if (t && t->country == country) out.push_back(id);
    }
    return out;
}
}  // namespace
int CountTeamsOfCountry(int country) { return int(TeamsOf(country).size()); }
// An index outside the country's clubs gives 0, an id the scan never returns. Indexes below
// CountTeamsOfCountry are valid only while the teams stay unchanged between the two calls.
int GetTeamOfCountry(int country, int index) {
    std::vector<int> v = TeamsOf(country);
    return index >= 0 && index < int(v.size()) ? v[size_t(index)] : 0;
}

void SayWelcome(CCommentary*, int, int, int) {}
void SetCommentaryLeagueMatch(CCommentary*, int) {}

// Field order and widths must match LoadMatch: 25 bytes up to the goal count, then 7 for each
// goal, so a match with three goals takes 46. Writing stops at the first failure and leaves the
// bytes already written in place.
bool SaveMatch(CDataWriter& w, const CMatch& m) {
    bool ok = rec::PutU16(w, m.homeTeamId) && rec::PutU16(w, m.awayTeamId) && rec::PutU16(w, m.venueTeamId) &&
              rec::PutU8(w, m.played ? 1 : 0) && rec::PutU8(w, m.homeGoals) && rec::PutU8(w, m.awayGoals) &&
              rec::PutU32(w, m.flags) && rec::PutU32(w, uint32_t(m.substitutesNamed)) &&
              rec::PutU16(w, m.manOfTheMatchId) && rec::PutU16(w, m.bestHomePlayerId) &&
              rec::PutU16(w, m.bestAwayPlayerId) && rec::PutU16(w, uint16_t(m.goalList.count));
    for (int i = 0; ok && i < m.goalList.count; ++i) {
        const CMatchGoal& g = m.goalList.data[i];
        ok = rec::PutU16(w, g.playerId) && rec::PutU16(w, g.teamId) && rec::PutU8(w, uint8_t(g.period)) &&
             rec::PutU8(w, g.minute) && rec::PutU8(w, g.ownGoal ? 1 : 0);
    }
    return ok;
}

bool LoadMatch(CDataReader& r, CMatch& m) {
    // Everything is read into a temporary, so m keeps its old contents when the record is refused.
    CMatch t;
    uint8_t played, hg, ag;
    uint32_t subs;
    uint16_t goals;
    if (!(rec::GetU16(r, t.homeTeamId) && rec::GetU16(r, t.awayTeamId) && rec::GetU16(r, t.venueTeamId) &&
          rec::GetU8(r, played) && rec::GetU8(r, hg) && rec::GetU8(r, ag) && rec::GetU32(r, t.flags) &&
          rec::GetU32(r, subs) && rec::GetU16(r, t.manOfTheMatchId) && rec::GetU16(r, t.bestHomePlayerId) &&
          rec::GetU16(r, t.bestAwayPlayerId) && rec::GetU16(r, goals)))
        return false;
    // Each goal takes 7 bytes, and checking the total here is why the reads in the loop need no
    // tests of their own. It also stops a bad count from sizing the list: 65535 goals would need
    // 458745 bytes still to come.
    if (played > 1 || rec::Left(r) < size_t(goals) * 7) return false;
    t.played = played;
    t.homeGoals = hg;
    t.awayGoals = ag;
    t.substitutesNamed = int32_t(subs);
    if (goals) t.goalList.SetSize(goals);
    for (int i = 0; i < goals; ++i) {
        CMatchGoal& g = t.goalList.data[i];
        uint8_t period, own;
        rec::GetU16(r, g.playerId);
        rec::GetU16(r, g.teamId);
        rec::GetU8(r, period);
        rec::GetU8(r, g.minute);
        rec::GetU8(r, own);
        g.period = period;
        g.ownGoal = own;
    }
    // Replaces the whole match, so fields the record does not carry, such as needsWinner and the
    // other leg's goals, return to their defaults.
    m = t;
    return true;
}

namespace {
// An XDG_DATA_HOME that is set but empty counts as unset. Without HOME as well, the path starts at
// the current directory.
std::string UserRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/vardolin98";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/vardolin98";
}
// Refuses separators, colons and the two dot names, so the path built from the name is an entry
// directly inside the state directory.
bool PlainName(const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return true;
}
}  // namespace

// For writing, it creates the directories and returns the path whether or not the file exists; for
// reading, it returns a path only if a regular file is there. An empty string means no usable
// path.
std::string StateFileHostPath(const char* name, bool forWrite) {
    if (!PlainName(name)) return {};
    std::string dir = UserRoot() + "/VAREZAR";
    std::string path = dir + "/" + name;
    if (forWrite) {
        std::string root = UserRoot();
        // Creates each parent in turn, since mkdir makes one level at a time; starting at 1 skips
        // the leading slash. For /a/b/c this makes /a and /a/b, and the call after the loop makes
        // /a/b/c. Results are ignored because existing directories also report failure.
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
    // Asking for the read path means that a missing file gives false and no directories are
    // created.
    std::string path = StateFileHostPath(name, false);
    return !path.empty() && ::unlink(path.c_str()) == 0;
}
}  // namespace complink
