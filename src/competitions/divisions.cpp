/*
 * Saves and loads the record of a league division and turns club ratings and table positions into
 * season objectives. A record is the competition's key, the base block and the division's own
 * fields, and Save and Load must keep that same order. Objective numbers run on through the
 * divisions, from 0 to 3 at the top to 10 to 12 in the Third Division, so each rating function
 * stays within its own division's numbers.
 */
#include "competitions/divisions.h"

int CLeagueDivisionBase::Save(CDataWriter& w) {
    return WriteWithOrRewind(w, [this](CFieldWriter& v) {
        v.Key(GetCompetitionInfo(id).key);
        BaseFields(v);
        OwnFields(v);
    });
}

int CLeagueDivisionBase::Load(CDataReader& r) {
    return ReadWith(r, [this](CFieldReader& v) {
        v.Key(GetCompetitionInfo(id).key);
        // A failure on the key stops here, before the season's storage is resized.
        if (v.Failed()) return;
        // A swapped-out division has no teams, so this sizing may refuse; the
        // base block sizes the season from its own count either way.
        AllocateSeason(0);
        BaseFields(v);
        OwnFields(v);
    });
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

CFirstDivision::CFirstDivision() : CPlayoffDivision(kCompFirstDivision) { CopyBuiltInFixtures(1); }

// A rating of 62 misses 64 but reaches 60, so it gives 5, a mid-table finish.
int CFirstDivision::GetObjectiveForRating(int rating) { return rating >= 64 ? 4 : rating >= 60 ? 5 : 6; }

// Positions count from 0, so p < 3 means the top three. Once the season is decided the promotion
// places count instead: a play-off winner from fifth place meets objective 4, and a third-placed
// club that lost the play-offs does not.
int CFirstDivision::IsObjectiveMet(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    CDivisionZones z = Zones();
    const bool promoted = z.IsPromoted(team) != 0;
    switch (complink::TeamObjective(team)) {
        case 4: return decided ? promoted : p < 3;
        case 5: return decided ? (p < 14 || promoted) : p < 15;
        case 6: return decided ? (!z.IsRelegated(team) || p < 14 || promoted) : p < 18;
        default: return 0;
    }
}

// The looser test beside IsObjectiveMet: a club aiming for promotion is still acceptable in the
// top eight.
int CFirstDivision::IsObjectiveAcceptable(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    CDivisionZones z = Zones();
    switch (complink::TeamObjective(team)) {
        case 4: return decided ? (z.IsPromoted(team) || p < 8) : p < 8;
        case 5: return p < 18;
        case 6: return decided ? (!z.IsRelegated(team) || p < 17) : p < 20;
        default: return 0;
    }
}
