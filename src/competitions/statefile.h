#pragma once
#include <memory>

#include "competitions/competition.h"

// Competition state files: one record in the user folder's VAREZAR directory,
// named after the competition ("FIRST001.CPT"). Nothing outside that
// directory is read or deleted.
namespace statefile {
// Writes c's record; true when it was written whole. A failed record leaves
// the partly written file.
bool Write(CCompetition& c, int id);
// 1: no file (nothing done), or read and deleted; 0: the file is there but its
// record was refused (the file is kept). reset runs before the record is read,
// and a refused record leaves c as reset made it: c's own Load takes a record
// only when it is whole.
template <class Reset>
int Read(CCompetition& c, int id, Reset reset);
// The same for a competition whose Load stops where the record goes wrong:
// aside() makes a competition of c's kind as reset makes it (null: c's own
// Load reads aside), the record is read into that first, and c reads it only
// when the one aside took it whole.
template <class Reset, class Aside>
int Read(CCompetition& c, int id, Reset reset, Aside aside);
// The registry's competition of that id when it is a T, else null: for a
// record to be read into aside.
template <class T>
std::unique_ptr<T> MakeAside(int id);
bool Exists(int id);
bool OpenReader(int id, CDataReader& r);
bool Delete(int id);
// Logs that the state file was refused and why (the reader's reason).
void LogRefused(int id, const CDataReader& r);
// c's Load of r; 0 also when the record asks for more memory than there is.
int Load(CCompetition& c, CDataReader& r);
}  // namespace statefile

template <class Reset>
int statefile::Read(CCompetition& c, int id, Reset reset) {
    return Read(c, id, reset, [] { return std::unique_ptr<CCompetition>(); });
}

template <class Reset, class Aside>
int statefile::Read(CCompetition& c, int id, Reset reset, Aside aside) {
    CDataReader r;
    if (!OpenReader(id, r)) return 1;
    reset();
    int ok = 1;
    const std::unique_ptr<CCompetition> held = aside();
    if (held) {
        ok = Load(*held, r);
        r.Seek(0);
    }
    if (ok && !Load(c, r)) {
        // Taken whole aside, the record fails here only for want of memory:
        // c starts again from its reset.
        if (held) reset();
        ok = 0;
    }
    if (!ok) {
        LogRefused(id, r);
        r.Close();
        return 0;
    }
    r.Close();
    Delete(id);
    return 1;
}

template <class T>
std::unique_ptr<T> statefile::MakeAside(int id) {
    std::unique_ptr<CCompetition> made(NewCompetition(id));
    T* kind = dynamic_cast<T*>(made.get());
    if (kind) made.release();
    return std::unique_ptr<T>(kind);
}
