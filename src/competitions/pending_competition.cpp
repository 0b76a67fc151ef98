#include "competitions/pending_competition.h"

#include "competitions/record_io.h"
#include "competitions/statefile.h"

char* CPendingCompetition::GetGroupName(int group, char* buffer, size_t size) {
    if (group != 0 || size == 0) return nullptr;
    return GetName(buffer, size);
}

int CPendingCompetition::SwapOut() {
    if (id_ == kCompPrizes) return 1;
    return statefile::Write(*this, id_) ? 1 : 0;
}

// The record is the part every competition's record shares: its key and guard.
int CPendingCompetition::Save(CDataWriter& w) {
    if (!rec::IsWriting(w)) return 0;
    long start = rec::Tell(w);
    if (!rec::PutKey(w, GetCompetitionInfo(id_).key)) {
        rec::SeekBack(w, start);
        return 0;
    }
    return 1;
}

int CPendingCompetition::Load(CDataReader& r) {
    if (!rec::IsReading(r)) return 0;
    return rec::CheckKey(r, GetCompetitionInfo(id_).key) ? 1 : 0;
}

int CPendingCompetition::SetId(int id) {
    int old = id_;
    id_ = int16_t(id);
    return old;
}

int CPendingCompetition::IsNonEUCountry(int) { return id_ == kCompPrizes ? 1 : 0; }

int CPendingCompetition::SwapIn() {
    if (id_ == kCompPrizes) return 1;
    return statefile::Read(*this, id_, [] {});
}

void CPendingCompetition::QueueWelcomeCommentary(CCommentary* c, int a, int b) {
    // The European cups queue nothing.
    if (id_ >= kCompUEFACup && id_ <= kCompEuropeanSupercup) return;
    CCompetition::QueueWelcomeCommentary(c, a, b);
}
