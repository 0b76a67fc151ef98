#include "competitions/pending_competition.h"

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
    return WriteWithOrRewind(w, [this](CFieldWriter& v) { v.Key(GetCompetitionInfo(id_).key); });
}

int CPendingCompetition::Load(CDataReader& r) {
    return ReadWith(r, [this](CFieldReader& v) { v.Key(GetCompetitionInfo(id_).key); });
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
