#pragma once
#include "competitions/competition.h"

// Competition state files: one record in the user folder's VAREZAR directory,
// named after the competition ("FIRST001.CPT"). Nothing outside that
// directory is read or deleted.
namespace statefile {
// Writes c's record; true when it was written whole. A failed record leaves
// the partly written file.
bool Write(CCompetition& c, int id);
// 1: no file (nothing done), or read and deleted; 0: the file is there but its
// record was refused (the file is kept). reset runs before the record is read.
template <class Reset>
int Read(CCompetition& c, int id, Reset reset);
bool Exists(int id);
bool OpenReader(int id, CDataReader& r);
bool Delete(int id);
// Logs that the state file was refused and why (the reader's reason).
void LogRefused(int id, const CDataReader& r);
}  // namespace statefile

template <class Reset>
int statefile::Read(CCompetition& c, int id, Reset reset) {
    CDataReader r;
    if (!OpenReader(id, r)) return 1;
    reset();
    if (!c.Load(r)) {
        LogRefused(id, r);
        r.Close();
        return 0;
    }
    r.Close();
    Delete(id);
    return 1;
}
