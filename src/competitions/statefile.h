#pragma once
#include <cstdint>
#include <memory>

#include "competitions/competition.h"

// Competition state files: one record in the user folder's VAREZAR directory,
// named after the competition ("FIRST001.CPT"). Nothing outside that
// directory is read or deleted.
namespace statefile {
// Writes c's record; true when it was written whole. A failed record leaves
// the partly written file.
bool Write(CCompetition& c, int id);
// 1: no file (nothing done), or read and taken; 0: the file is there but its
// record was refused (the file is kept). The record is read first into a
// competition of c's kind as the registry makes it, made ready by reset
// (reset(T&), the class's reset that rebuilds empty arrays); its dates must
// lie within the season the registry is in. c takes the record only when
// that one took it whole: a refused file leaves c as it was.
// A record is taken once a game: a file taken that cannot be removed (the
// game says so once, naming it) is passed over as if it were not there until
// the competition writes its file anew or a new game starts. A refused file
// is read again at the next look, and leaves c as it was each time.
template <class T, class Reset>
int Read(T& c, int id, Reset reset);
template <class T>
std::unique_ptr<T> MakeAside(int id);
// A state file there and not one taken already in this game.
bool Exists(int id);
bool OpenReader(int id, CDataReader& r);
// The registry's competition of that id made anew, the game's generators
// left as they were.
CCompetition* MakeFresh(int id);
bool Delete(int id);
// Logs that the state file was refused and why (the reader's reason).
void LogRefused(int id, const CDataReader& r);
// c's Load of r; 0 also when the record asks for more memory than there is.
int Load(CCompetition& c, CDataReader& r);
// 1 when the dates of c, just read, lie within season (0: no season to
// hold them to); else 0 with the reason in r.
int InSeason(CCompetition& c, int season, CDataReader& r);
// The season a record read into c must belong to, found before the read:
// the registry's, or c's own where the registry has no dates.
int SeasonFor(CCompetition& c);
// The record taken: the file deleted, or marked when it cannot be.
int Taken(int id);
// The record refused: logged; the file is kept.
int Refused(int id, CDataReader& r);
// The files taken in this game that could not be removed, one bit per
// competition id.
uint32_t& Handled();
}  // namespace statefile

template <class T, class Reset>
int statefile::Read(T& c, int id, Reset reset) {
    if (!Exists(id)) return 1;
    CDataReader r;
    if (!OpenReader(id, r)) return 1;
    const int season = SeasonFor(c);
    const std::unique_ptr<T> held = MakeAside<T>(id);
    if (held) {
        reset(*held);
        if (!Load(*held, r) || !InSeason(*held, season, r)) return Refused(id, r);
        r.Seek(0);
        reset(c);
        // Taken whole aside, the record fails here only for want of memory:
        // c starts again from its reset.
        if (!Load(c, r)) {
            reset(c);
            return Refused(id, r);
        }
    } else {
        // A competition the registry does not make for this id: c's own Load
        // takes a record only when it is whole.
        reset(c);
        if (!Load(c, r) || !InSeason(c, season, r)) return Refused(id, r);
    }
    r.Close();
    return Taken(id);
}

template <class T>
std::unique_ptr<T> statefile::MakeAside(int id) {
    std::unique_ptr<CCompetition> made(MakeFresh(id));
    T* kind = dynamic_cast<T*>(made.get());
    if (kind) made.release();
    return std::unique_ptr<T>(kind);
}
