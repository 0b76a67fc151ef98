// The season end of the First, Second and Third Divisions.
#include "competitions/divisions.h"

// ---------------------------------------------------------------- shared slots

CPlayoffDivision::~CPlayoffDivision() {
    AllocateSeason(1);
    firstLegs.Free();
    finalMatch.Free();
    secondLegs.Free();
}

CDivisionZones CPlayoffDivision::SharedZones(bool withRelegation) {
    CDivisionZones z;
    z.division = this;
    z.playoffTeams = playoffTeams;
    z.promotionPending = &promotionPending;
    z.promotionDecider = &promotionDecider;
    z.promotionDeciderDate = &promotionDeciderDate;
    if (withRelegation) {
        z.relegationPending = &relegationPending;
        z.relegationDecider = &relegationDecider;
        z.relegationDeciderDate = &relegationDeciderDate;
    }
    z.playoffsSetUp = &playoffsSetUp;
    z.firstLegs = &firstLegs;
    z.finalMatch = &finalMatch;
    z.secondLegs = &secondLegs;
    z.firstLegDate = &firstLegDate;
    z.finalDate = &finalDate;
    z.secondLegDate = &secondLegDate;
    return z;
}

int CPlayoffDivision::AllocateSeason(int reset) {
    ClearDecider(promotionPending, promotionDecider);
    ClearDecider(relegationPending, relegationDecider);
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

int CPlayoffDivision::IsSeasonDecided() {
    CDivisionZones z = Zones();
    return z.PromotionDecided() && z.RelegationDecided();
}

int CPlayoffDivision::ProcessDay(const CDate& date) {
    if (CDivision::ProcessDay(date)) return 1;
    if (DecidePromotionPlaces(date)) return 1;
    return Zones().relegatedCount ? DecideRelegation(date) : 0;
}

char* CPlayoffDivision::GetRoundName(int, const CDate& date, char* buffer, size_t size) {
    return Zones().GetRoundName(date, buffer, size);
}
int CPlayoffDivision::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    return Zones().FindMatch(out, date, team, buffer, size);
}
int CPlayoffDivision::PlaysOn(const CDate& date, int team) { return Zones().PlaysOn(date, team); }
CDate* CPlayoffDivision::GetFirstDate(CDate* out) {
    CDivision::GetFirstDate(out);
    Zones().WidenDates(out, false);
    return out;
}
CDate* CPlayoffDivision::GetLastDate(CDate* out) {
    CDivision::GetLastDate(out);
    Zones().WidenDates(out, true);
    return out;
}

// ---------------------------------------------------------------- First Division

CDivisionZones CFirstDivision::Zones() {
    CDivisionZones z = SharedZones(true);
    z.directCount = 2;
    z.direct[0] = &first;
    z.direct[1] = &second;
    z.playoffWinner = &playoffWinner;
    z.relegatedCount = 3;
    z.relegated = relegated;
    z.deciderName = "Qualifier";
    z.aggregateRule = 0;
    z.tableSelector = 0x20000;
    return z;
}

// ---------------------------------------------------------------- Second and Third

CLowerDivision::CLowerDivision(int id, int direct, int relegatedPlaces)
    : CPlayoffDivision(id), directCount(direct), relegatedCount(relegatedPlaces) {}

CDivisionZones CLowerDivision::Zones() {
    CDivisionZones z = SharedZones(relegatedCount != 0);
    z.directCount = directCount;
    for (int i = 0; i < directCount; ++i) z.direct[i] = &promoted[i];
    z.playoffWinner = &promoted[directCount];
    z.relegatedCount = relegatedCount;
    z.relegated = relegated;
    z.deciderName = "Resolution";
    z.aggregateRule = id == kCompThirdDivision ? 1 : 0;
    z.tableSelector = id == kCompThirdDivision ? 0x40000 : 0x30000;
    return z;
}

int CLowerDivision::IsObjectiveMet(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);   // from 0
    const bool decided = IsSeasonDecided() != 0;
    CDivisionZones z = Zones();
    const int promotedAll = directCount + 1;
    // Falls through towards the promotion objective.
    switch (complink::TeamObjective(team)) {
        case 9:
        case 12:
            if (id == kCompThirdDivision) return 1;
            if (decided ? !z.IsRelegated(team) : p < 18) return 1;
            [[fallthrough]];
        case 8:
        case 11:
            if (decided ? p < 14 : p < 15) return 1;
            [[fallthrough]];
        case 7:
        case 10:
            return decided ? z.IsPromoted(team) : p < promotedAll;
        default: return 0;
    }
}

int CLowerDivision::IsObjectiveAcceptable(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    CDivisionZones z = Zones();
    switch (complink::TeamObjective(team)) {
        case 7:
        case 10: return decided ? (z.IsPromoted(team) || p < 8) : p < 8;
        case 8:
        case 11: return p < 18;
        case 9:
        case 12:
            if (id == kCompThirdDivision) return 1;
            return decided ? (!z.IsRelegated(team) || p < 17) : p < 20;
        default: return 0;
    }
}
