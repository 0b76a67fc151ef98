#include "competitions/divisions.h"

#include "competitions/record_io.h"

int CLeagueDivisionBase::Save(CDataWriter& w) {
    if (!rec::IsWriting(w)) return 0;
    const long start = rec::Tell(w);
    if (!rec::PutKey(w, GetCompetitionInfo(id).key) || !SaveBase(w) || !SaveOwn(w)) {
        rec::SeekBack(w, start);
        return 0;
    }
    return 1;
}

int CLeagueDivisionBase::Load(CDataReader& r) {
    if (!rec::IsReading(r)) return 0;
    uint8_t* const start = r.cursor;
    if (!rec::CheckKey(r, GetCompetitionInfo(id).key)) return 0;
    // A swapped-out division has no teams, so this sizing may refuse; the
    // base block sizes the season from its own count either way.
    AllocateSeason(0);
    if (!LoadBase(r) || !LoadOwn(r)) {
        r.cursor = start;
        return 0;
    }
    return 1;
}

const char* CLeagueDivisionBase::GetObjectiveName(int objective) {
    switch (objective) {
        case 0: return "Champion";
        case 1: return "U.E.F.A.";
        case 2: case 5: case 8: case 11: return "Mid Table";
        case 3: case 6: case 9: case 12: return "Avoid Relegation";
        case 4: case 7: case 10: return "Promotion";
        default: return nullptr;
    }
}

int CGaldernLeague::GetObjectiveForRating(int rating) {
    return rating >= 80 ? 0 : rating >= 76 ? 1 : rating >= 72 ? 2 : 3;
}

CSecondDivision::CSecondDivision() : CLowerDivision(kCompSecondDivision, 2, 4) { CopyBuiltInFixtures(2); }
int CSecondDivision::GetObjectiveForRating(int rating) { return rating >= 54 ? 7 : rating >= 52 ? 8 : 9; }

CThirdDivision::CThirdDivision() : CLowerDivision(kCompThirdDivision, 3, 0) { CopyBuiltInFixtures(3); }
int CThirdDivision::GetObjectiveForRating(int rating) { return rating >= 50 ? 10 : rating >= 48 ? 11 : 12; }

// First Division.

CFirstDivision::CFirstDivision() : CLeagueDivisionBase(kCompFirstDivision) { CopyBuiltInFixtures(1); }

CFirstDivision::~CFirstDivision() {
    AllocateSeason(1);
    firstLegs.Free();
    finalMatch.Free();
    secondLegs.Free();
}

void CFirstDivision::DestroyDeciders() {
    delete promotionDecider;
    promotionDecider = nullptr;
    promotionPending = 0;
    delete relegationDecider;
    relegationDecider = nullptr;
    relegationPending = 0;
}

int CFirstDivision::AllocateSeason(int reset) {
    DestroyDeciders();
    firstLegs.Free();
    finalMatch.Free();
    secondLegs.Free();
    firstLegDate = finalDate = secondLegDate = CDate();
    if (!CDivision::AllocateSeason(reset)) {
        if (!reset) AllocateSeason(1);
        return 0;
    }
    if (reset) return 1;
    firstLegs.SetSize(2);
    finalMatch.SetSize(1);
    secondLegs.SetSize(2);
    if (firstLegs.count != 2 || finalMatch.count != 1 || secondLegs.count != 2) {
        AllocateSeason(1);
        return 0;
    }
    return 1;
}

int CFirstDivision::IsSeasonDecided() {
    return first && second && playoffWinner && relegated[0] && relegated[1] && relegated[2];
}

int CFirstDivision::GetPlayoffState() {
    if (!playoffsSetUp) return 0;
    if (finalMatch.count == 1 && finalMatch.data[0].played) return 3;
    if (finalMatch.count == 1 && finalMatch.data[0].homeTeamId && finalMatch.data[0].awayTeamId) return 2;
    return 1;
}

int CFirstDivision::GetObjectiveForRating(int rating) { return rating >= 64 ? 4 : rating >= 60 ? 5 : 6; }

int CFirstDivision::IsPromoted(int team) const {
    return team && (first == int16_t(team) || second == int16_t(team) || playoffWinner == int16_t(team));
}
int CFirstDivision::IsRelegated(int team) const {
    for (int16_t r : relegated)
        if (team && r == int16_t(team)) return 1;
    return 0;
}

int CFirstDivision::IsObjectiveMet(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    const bool promoted = IsPromoted(team) != 0;
    switch (complink::TeamObjective(team)) {
        case 4: return decided ? promoted : p < 3;
        case 5: return decided ? (p < 14 || promoted) : p < 15;
        case 6: return decided ? (!IsRelegated(team) || p < 14 || promoted) : p < 18;
        default: return 0;
    }
}

int CFirstDivision::IsObjectiveAcceptable(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    switch (complink::TeamObjective(team)) {
        case 4: return decided ? (IsPromoted(team) || p < 8) : p < 8;
        case 5: return p < 18;
        case 6: return decided ? (!IsRelegated(team) || p < 17) : p < 20;
        default: return 0;
    }
}

int CFirstDivision::SaveOwn(CDataWriter& w) {
    const int16_t places[10] = {first, second, playoffWinner, playoffTeams[0], playoffTeams[1],
                                playoffTeams[2], playoffTeams[3], relegated[0], relegated[1], relegated[2]};
    for (int16_t v : places)
        if (!rec::PutU16(w, uint16_t(v))) return 0;
    // A pending flag is only written as set with its match behind it, so the
    // record always reads back.
    auto decider = [&](int32_t pending, const CMatch* m, const CDate& d) {
        const bool with = pending && m;
        return rec::PutU8(w, with ? 1 : 0) && (!with || (complink::SaveMatch(w, *m) && rec::PutDate(w, d)));
    };
    if (!decider(promotionPending, promotionDecider, promotionDeciderDate)) return 0;
    if (!decider(relegationPending, relegationDecider, relegationDeciderDate)) return 0;
    const bool withPlayoffs = playoffsSetUp && firstLegs.count == 2 && finalMatch.count == 1 && secondLegs.count == 2;
    if (!rec::PutU8(w, withPlayoffs ? 1 : 0)) return 0;
    if (!withPlayoffs) return 1;
    const CMatch* order[5] = {&firstLegs.data[0], &firstLegs.data[1], &finalMatch.data[0], &secondLegs.data[0],
                              &secondLegs.data[1]};
    for (const CMatch* m : order)
        if (!complink::SaveMatch(w, *m)) return 0;
    return rec::PutDate(w, firstLegDate) && rec::PutDate(w, finalDate) && rec::PutDate(w, secondLegDate);
}

int CFirstDivision::LoadOwn(CDataReader& r) {
    uint16_t places[10];
    for (uint16_t& v : places)
        if (!rec::GetU16(r, v)) return 0;
    first = int16_t(places[0]);
    second = int16_t(places[1]);
    playoffWinner = int16_t(places[2]);
    for (int i = 0; i < 4; ++i) playoffTeams[i] = int16_t(places[3 + i]);
    for (int i = 0; i < 3; ++i) relegated[i] = int16_t(places[7 + i]);
    auto decider = [&](int32_t& pending, CMatch*& m, CDate& d) {
        uint8_t b;
        if (!rec::GetU8(r, b)) return false;
        pending = b == 1;
        delete m;
        m = nullptr;
        if (!pending) return true;
        m = new CMatch();
        return complink::LoadMatch(r, *m) && rec::GetDate(r, d);
    };
    if (!decider(promotionPending, promotionDecider, promotionDeciderDate)) return 0;
    if (!decider(relegationPending, relegationDecider, relegationDeciderDate)) return 0;
    uint8_t b;
    if (!rec::GetU8(r, b)) return 0;
    playoffsSetUp = b == 1;
    if (!playoffsSetUp) return 1;
    if (firstLegs.count != 2 || finalMatch.count != 1 || secondLegs.count != 2) return 0;
    CMatch* order[5] = {&firstLegs.data[0], &firstLegs.data[1], &finalMatch.data[0], &secondLegs.data[0],
                        &secondLegs.data[1]};
    for (CMatch* m : order)
        if (!complink::LoadMatch(r, *m)) return 0;
    return rec::GetDate(r, firstLegDate) && rec::GetDate(r, finalDate) && rec::GetDate(r, secondLegDate);
}
