/*
 * Carries single competitions to and from files of their own, and supplies the steps that the Read
 * template strings together: open the file, load the record, check its dates, then take or refuse
 * it. Load and InSeason answer 0 on refusal and leave the reason in the reader for the log. The
 * mask g_handled ties the rest together: Taken sets an id's bit when its file cannot be deleted,
 * Exists then hides that file, and a complete Write clears the bit.
 */
#include "competitions/statefile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "competitions/season_dates.h"
#include "core/exception.h"
#include "frame/log.h"
#include "frame/match_random.h"
#include "platform/rand.h"

namespace statefile {
namespace {
uint32_t g_handled = 0;

// An id outside 0 to 31 gives an empty mask, so it is never marked and the shift stays defined; id
// 5 gives 0x20.
uint32_t Bit(int id) { return id >= 0 && id < 32 ? uint32_t(1) << id : 0; }
}  // namespace

uint32_t& Handled() { return g_handled; }

bool Write(CCompetition& c, int id) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return false;
    std::string path = complink::StateFileHostPath(name, true);
    if (path.empty()) return false;
    CDataWriter w;
    if (!w.OpenHost(path.c_str(), 0x20)) return false;
    int ok = c.Save(w);
    // A short write may only show when the buffer is flushed.
    if (ok && std::fflush(w.stream) != 0) ok = 0;
    w.Close();
    // A file written anew is read again.
    if (ok) g_handled &= ~Bit(id);
    return ok != 0;
}

// Holds the whole file in memory, so that Read can load it, seek back to 0 and load it again. A
// file that cannot be opened or read through gives false, which Read treats like no file: it
// returns 1 and changes nothing.
bool OpenReader(int id, CDataReader& r) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return false;
    std::string path = complink::StateFileHostPath(name, false);
    if (path.empty()) return false;
    // Read from the user folder's copy only, never through the data folder.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed && r.OpenMemory(bytes.data(), bytes.size());
}

bool Exists(int id) {
    char name[32];
    return !(g_handled & Bit(id)) && MakeStateFileName(id, name, sizeof name) &&
           !complink::StateFileHostPath(name, false).empty();
}

CCompetition* MakeFresh(int id) {
    // A competition set up anew may draw; the game's draws stay as they were.
    const uint32_t rules = plat::RandState(), match = GetMatchRandomSeed();
    CCompetition* made = nullptr;
    try {
        made = NewCompetition(id);
    } catch (...) {
        // The generators are put back on the failing path too, before the exception travels on.
        plat::SetRandState(rules);
        SetMatchRandomSeed(match);
        throw;
    }
    plat::SetRandState(rules);
    SetMatchRandomSeed(match);
    return made;
}

int SeasonFor(CCompetition& c) {
    if (const int season = RegistrySeason()) return season;
    CDate first;
    if (!c.GetFirstDate(&first) || !first.year || !first.IsValid()) return 0;
    // A season goes by the year it starts in, with July as the turn: first dates in August 2001
    // and in March 2002 both give 2001.
    return first.month >= 7 ? first.year : first.year - 1;
}

int InSeason(CCompetition& c, int season, CDataReader& r) {
    if (!season) return 1;
    const std::string why = SeasonDateRefusal(c, season);
    if (why.empty()) return 1;
    r.Refuse(why);
    return 0;
}

int Taken(int id) {
    if (Delete(id)) return 1;
    // Left where it is, the file would be taken again at every rollover and
    // put its season back over the new one.
    g_handled |= Bit(id);
    char name[32];
    if (MakeStateFileName(id, name, sizeof name))
        LogLine("The state file %s was read but could not be removed; it is not read again in this game.", name);
    return 1;
}

int Refused(int id, CDataReader& r) {
    LogRefused(id, r);
    r.Close();
    return 0;
}

void LogRefused(int id, const CDataReader& r) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return;
    const std::string& why = r.Refusal();
    LogLine("The state file %s is refused (%s); it is kept.", name,
            why.empty() ? "its record is damaged" : why.c_str());
}

int Load(CCompetition& c, CDataReader& r) {
    try {
        return c.Load(r);
    } catch (const CGFXException& e) {
        // Only these two codes speak of the record or its stream and become a refusal; other
        // errors go on to the caller.
        if (e.code != CGFXException::kOutOfMemory && e.code != CGFXException::kStreamFailed) throw;
        r.Refuse(e.code == CGFXException::kOutOfMemory ? "a count too large for the memory" : e.text);
    } catch (const std::bad_alloc&) {
        r.Refuse("a count too large for the memory");
    }
    return 0;
}

bool Delete(int id) {
    char name[32];
    return MakeStateFileName(id, name, sizeof name) && complink::DeleteStateFile(name);
}
}  // namespace statefile
