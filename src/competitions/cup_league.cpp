// The League Cup: its entrants, its rounds day by day and its state record.
#include "competitions/cup_league.h"

#include "competitions/idlist.h"
#include "competitions/draw.h"
#include "competitions/match_link.h"
#include "frame/fields.h"

namespace {
const int16_t kBuiltInTop[20] = {303, 307, 309, 305, 308, 312, 315, 314, 320, 310,
                                 306, 319, 301, 311, 302, 317, 316, 322, 331, 326};
const int16_t kBuiltInFirst[24] = {318, 313, 304, 344, 329, 340, 337, 336, 321, 325, 342, 341,
                                   334, 323, 333, 343, 339, 338, 330, 328, 332, 351, 363, 353};
const int16_t kBuiltInSecond[24] = {327, 335, 324, 355, 347, 349, 345, 366, 350, 352, 354, 364,
                                    365, 356, 360, 346, 348, 367, 359, 368, 392, 379, 373, 386};
// The order matters: round 1 takes clubs from the front of this list. With the built-in lists
// ThirdDivisionCount() is 10, so 358 to 371 play and the other fourteen do not.
const int16_t kBuiltInThird[24] = {358, 362, 361, 357, 390, 374, 372, 375, 384, 371, 385, 388,
                                   389, 387, 369, 383, 382, 376, 377, 380, 391, 378, 370, 3311};
// These eight ids also stand in kBuiltInFirst, and the seven European ids in kBuiltInTop.
// SetEntrants takes the doubles out, so the full division lists can be passed as they are.
const int16_t kBuiltInRoundOne[8] = {339, 338, 330, 328, 332, 351, 363, 353};
const int16_t kBuiltInEuropean[7] = {307, 303, 312, 309, 305, 320, 308};

const CDate kBuiltInFirstDates[7] = {CDate(29, 8, 1997),  CDate(24, 9, 1997), CDate(15, 10, 1997), CDate(19, 11, 1997),
                                     CDate(7, 1, 1998),   CDate(22, 2, 1998), CDate(29, 3, 1998)};
const CDate kBuiltInSecondDates[7] = {CDate(30, 8, 1997), CDate(25, 9, 1997), CDate(29, 10, 1997), CDate(3, 12, 1997),
                                      CDate(21, 1, 1998), CDate(23, 2, 1998), CDate(17, 4, 1998)};

const char* const kRoundNames[7] = {"Round 1", "Round 2", "Round 3", "Round 4", "Qtr. Finals", "Semifinals", "Final"};

// Replaces the list and reports whether all n ids went in. The count falls short when Add does not
// take an id, and SetEntrants then rejects the whole set.
bool TakeWhole(CTeamList& list, const int16_t* ids, int n) {
    list.Free();
    for (int i = 0; i < n; ++i) list.Add(ids ? ids[i] : 0);
    return list.count == n;
}

// The round bit of the match flags.
uint32_t RoundBit(int round) { return round < 5 ? 0x80 : round == 5 ? 0x1000 : 0x2000; }
}  // namespace

// Init calls the virtual AllocateRounds. During construction this class's own version runs, even
// when the object being built is of a derived class.
CLeagueCup::CLeagueCup(int competitionId) : CKnockoutCup(competitionId, kRounds) { Init(competitionId); }

CLeagueCup::~CLeagueCup() {
    FreeMatches();
    for (int r = kMaxRounds - 1; r >= 0; --r) roundTeams[r].Free();
}

// The order is fixed: the counts need the final entrant lists, the round sizes need the counts,
// and round 1 can be filled only once its array has been sized. On failure the entrant lists are
// left empty and the dates are not set.
int CLeagueCup::Init(int competitionId) {
    id = int16_t(competitionId);
    state = kNotStarted;
    entrantsValid = 0;
    winner = runnerUp = 0;
    SetEntrants(kBuiltInTop, kBuiltInFirst, kBuiltInSecond, kBuiltInThird, kBuiltInRoundOne, kBuiltInEuropean, 7);
    ComputeEntrantCounts();
    if (!AllocateRounds(0)) return 0;
    for (int r = 0; r < kRounds; ++r) {
        firstDate[r] = kBuiltInFirstDates[r];
        secondDate[r] = kBuiltInSecondDates[r];
    }
    FillRoundOne();
    return 1;
}

// All or nothing: if one list comes up short, all six are emptied and 0 is returned. Otherwise the
// lists end up without a club in common between the European list and the others, or between the
// First Division's two lists.
int CLeagueCup::SetEntrants(const int16_t* top, const int16_t* first, const int16_t* second, const int16_t* third,
                            const int16_t* roundOne, const int16_t* european, int europeanCount) {
    entrantsValid = 1;
    if (!TakeWhole(topEntrants, top, kTopCount)) entrantsValid = 0;
    if (!TakeWhole(firstDivisionEntrants, first, kFirstCount)) entrantsValid = 0;
    if (!TakeWhole(secondDivisionEntrants, second, kSecondCount)) entrantsValid = 0;
    if (!TakeWhole(thirdDivisionEntrants, third, kThirdCount)) entrantsValid = 0;
    if (!TakeWhole(firstDivisionRoundOne, roundOne, kRoundOneCount)) entrantsValid = 0;
    if (!TakeWhole(europeanEntrants, european, europeanCount < 0 ? 0 : europeanCount)) entrantsValid = 0;
    if (!entrantsValid)
        for (CTeamList* l : {&topEntrants, &firstDivisionEntrants, &secondDivisionEntrants, &thirdDivisionEntrants,
                             &firstDivisionRoundOne, &europeanEntrants})
            l->Free();
    // A European club joins in round 3, so it must leave the list that would bring it in earlier.
    // The built-in top division drops from 20 clubs to 13 here.
    for (int16_t e : europeanEntrants)
        for (CTeamList* l : {&topEntrants, &firstDivisionEntrants, &secondDivisionEntrants, &thirdDivisionEntrants,
                             &firstDivisionRoundOne})
            l->Remove(e);
    // Clubs picked for round 1 must not also join in round 2. The built-in First Division list
    // goes from 24 to 16.
    for (int16_t e : firstDivisionRoundOne) firstDivisionEntrants.Remove(e);
    return entrantsValid;
}

// Works backwards from the 32 clubs of round 3. With the built-in lists: 32 - 7 European clubs
// leaves 25 ties in round 2; their 50 places less 13 top and 16 First Division clubs leave 21 ties
// in round 1; their 42 places less 24 and 8 leave 10 for the Third Division. Call it again
// whenever the entrant lists change.
void CLeagueCup::ComputeEntrantCounts() {
    roundTwoTies = 32 - europeanEntrants.count;
    roundOneTies = 2 * roundTwoTies - topEntrants.count - firstDivisionEntrants.count;
    thirdDivisionCount = 2 * roundOneTies - secondDivisionEntrants.count - firstDivisionRoundOne.count;
}

int CLeagueCup::ThirdDivisionCount() const {
    // Round 1 never takes clubs past the end of the Third Division's list.
    if (thirdDivisionCount < 0) return 0;
    return thirdDivisionCount > thirdDivisionEntrants.count ? thirdDivisionEntrants.count : thirdDivisionCount;
}

// Frees the matches in either mode. With releaseOnly set it also empties the entrant lists and
// stops; otherwise it sizes the seven rounds from the lists and counts, so those must be ready
// first.
int CLeagueCup::AllocateRounds(int releaseOnly) {
    FreeMatches();
    if (releaseOnly) {
        for (CTeamList* l : {&topEntrants, &firstDivisionEntrants, &secondDivisionEntrants, &thirdDivisionEntrants,
                             &firstDivisionRoundOne, &europeanEntrants})
            l->Free();
        return 1;
    }
    int sizes[kRounds];
    // Each round holds the winners of the one before plus the clubs that join. Built-in: 24 + 10 +
    // 8 = 42, then 16 + 13 + 21 = 50, then 7 + 25 = 32, and from there 16, 8, 4, 2.
    sizes[0] = secondDivisionEntrants.count + ThirdDivisionCount() + firstDivisionRoundOne.count;
    sizes[1] = firstDivisionEntrants.count + topEntrants.count + sizes[0] / 2;
    sizes[2] = europeanEntrants.count + sizes[1] / 2;
    for (int r = 3; r < kRounds; ++r) sizes[r] = sizes[r - 1] / 2;
    // A round with an odd number of clubs cannot be drawn, and the halving
    // must end in a final of two.
    bool ok = sizes[kRounds - 1] == 2;
    // Checking the final alone is not enough, because integer halving hides an odd round: 33 clubs
    // in round 3 would still give 16, 8, 4, 2.
    for (int r = 0; r < kRounds; ++r) ok = ok && sizes[r] >= 2 && sizes[r] % 2 == 0;
    if (!ok) {
        AllocateRounds(1);
        return 0;
    }
    for (int r = 0; r < kRounds; ++r) {
        roundTeams[r].InitItems(sizes[r]);
        firstMatches[r].InitItems(sizes[r] / 2);
        secondMatches[r].InitItems(sizes[r] / 2);
    }
    return 1;
}

// Needs roundTeams[0] already sized by AllocateRounds. The Third Division part stops at
// ThirdDivisionCount(), not at the end of its list, and clubs beyond the array's size are dropped.
void CLeagueCup::FillRoundOne() {
    int n = 0;
    auto put = [&](int16_t t) {
        if (n < roundTeams[0].count) roundTeams[0].data[n++] = t;
    };
    for (int16_t t : secondDivisionEntrants) put(t);
    for (int i = 0; i < ThirdDivisionCount(); ++i) put(thirdDivisionEntrants.data[i]);
    for (int16_t t : firstDivisionRoundOne) put(t);
}

const char* CLeagueCup::RoundName(int round) const {
    return round >= 0 && round < kRounds ? kRoundNames[round] : nullptr;
}

// The tie number is ignored because all ties of a round share the same two dates. A round outside
// 0..6 gives null.
const CDate* CLeagueCup::TieDate(int round, int, bool second) const {
    if (round < 0 || round >= kRounds) return nullptr;
    return second ? &secondDate[round] : &firstDate[round];
}

// Answers the zero-based round a club joins on this date, or -1. First Division clubs that start
// in round 1 get -1, since SetEntrants took them out of firstDivisionEntrants.
int CLeagueCup::LateEntrantRound(const CDate& date, int team) const {
    if (date == firstDate[1] && (topEntrants.Contains(team) || firstDivisionEntrants.Contains(team))) return 1;
    if (date == firstDate[2] && europeanEntrants.Contains(team)) return 2;
    return -1;
}

// ---------------------------------------------------------------- entrants

int CLeagueCup::GetNumTeams() {
    return topEntrants.count + firstDivisionEntrants.count + secondDivisionEntrants.count + ThirdDivisionCount() +
           firstDivisionRoundOne.count + europeanEntrants.count;
}

// An index out of range gives the last club, and 0 is returned only when there are no entrants or
// the id itself is 0.
int CLeagueCup::GetTeam(int index) {
    const int n = GetNumTeams();
    if (n == 0) return 0;
    if (index < 0 || index >= n) index = n - 1;
    const CTeamList* lists[6] = {&topEntrants, &firstDivisionEntrants, &secondDivisionEntrants,
                                 &thirdDivisionEntrants, &firstDivisionRoundOne, &europeanEntrants};
    for (int l = 0; l < 6; ++l) {
        // Must count the Third Division as GetNumTeams does, or later indexes would shift.
        // Built-in example: index 60 less 13, 16 and 24 leaves 7, the eighth Third Division club.
        const int size = l == 3 ? ThirdDivisionCount() : lists[l]->count;
        if (index < size) return lists[l]->data[index];
        index -= size;
    }
    return 0;
}

int CLeagueCup::HasTeam(int team) {
    if (!team) return 0;
    // Contains would not do here, as it would also find Third Division clubs too far down the list
    // to enter.
    for (int i = 0; i < ThirdDivisionCount(); ++i)
        if (thirdDivisionEntrants.data[i] == team) return 1;
    for (const CTeamList* l : {&topEntrants, &firstDivisionEntrants, &secondDivisionEntrants, &firstDivisionRoundOne,
                               &europeanEntrants})
        if (l->Contains(team)) return 1;
    return 0;
}

CDate* CLeagueCup::GetDate(int index) {
    if (index < 0 || index >= 2 * kRounds) return nullptr;
    // The two dates of a round sit side by side: index 4 is the first date of round 3 and index 5
    // its second. The pointer is to the cup's own field, so a write through it moves the round.
    return index % 2 ? &secondDate[index / 2] : &firstDate[index / 2];
}

CDate* CLeagueCup::GetFirstDate(CDate* out) {
    bool have = false;
    for (int r = 0; r < kRounds; ++r) {
        auto take = [&](const CDate& d) {
            if (!have || d.IsBefore(*out)) *out = d;
            have = true;
        };
        take(firstDate[r]);
        // A second date counts only if at least one second match of the round is scheduled; one is
        // enough, as the round shares the date.
        for (const CMatch& m : secondMatches[r])
            if (IsScheduled(m)) {
                take(secondDate[r]);
                break;
            }
    }
    if (!have) *out = CDate();
    return out;
}

// The answer can move during the season: with the built-in dates it is 29 March 1998 until the
// final's second match is scheduled, then 17 April.
CDate* CLeagueCup::GetLastDate(CDate* out) {
    *out = CDate();
    for (int r = 0; r < kRounds; ++r) {
        if (out->IsBefore(firstDate[r])) *out = firstDate[r];
        for (const CMatch& m : secondMatches[r])
            if (IsScheduled(m)) {
                if (out->IsBefore(secondDate[r])) *out = secondDate[r];
                break;
            }
    }
    return out;
}

// ---------------------------------------------------------------- the day

void CLeagueCup::DrawRound(int r) {
    CDynArray<int16_t>& clubs = roundTeams[r];
    const uint16_t n = uint16_t(clubs.count);
    if (IsTwoLegged(r)) {
        DrawTwoLeggedTies(n, clubs.data, firstMatches[r].data, secondMatches[r].data);
    } else {
        DrawSingleTies(n, clubs.data, firstMatches[r].data);
        // In a single-match round the second match is the replay, so it is given the ground of the
        // first match's away club.
        for (int k = 0; k < Ties(r); ++k) secondMatches[r].data[k].venueTeamId = firstMatches[r].data[k].awayTeamId;
    }
    if (r == FinalRound()) {
        // Must follow the draw, since it overwrites the venues set above for both the final and
        // its replay.
        for (int k = 0; k < Ties(r); ++k)
            firstMatches[r].data[k].venueTeamId = secondMatches[r].data[k].venueTeamId = kNeutralGround;
    } else {
        ShowDraw(r, IsTwoLegged(r) ? 0 : 1, firstDate[r]);
    }
    state = r;
}

// Draws the next round once its places are full, then plays the current one. Because the draw
// comes first and moves state on, a round can be drawn and played on the same day. A stopped day
// (-1) is reported as 0, like a day without matches.
int CLeagueCup::ProcessDay(const CDate& date) {
    int next = -1;
    if (state == kNotStarted) next = 0;
    else if (state >= 0 && state < FinalRound()) next = state + 1;
    if (next >= 0 && RoundFull(next)) DrawRound(next);
    if (state < 0 || state > FinalRound()) return 0;
    const int played = PlayRound(state, date);
    if (played < 0) return 0;
    if (winner) state = kFinished;
    return played;
}

// The ties of the day: 1 when a match was played, 0 when none, -1 when the
// day had to stop.
int CLeagueCup::PlayRound(int r, const CDate& date) {
    if (firstMatches[r].count != secondMatches[r].count) return -1;
    const bool twoLegs = IsTwoLegged(r);
    const bool bigMatch = r >= SemiFinalRound();
    int played = 0;
    for (int k = 0; k < Ties(r); ++k) {
        CMatch& first = firstMatches[r].data[k];
        CMatch& second = secondMatches[r].data[k];
        // Points to the match that may settle the tie today and stays null if none does. It is set
        // before PlayMatch, while the played flag still tells whether the match is new, so a tie
        // is not decided twice.
        const CMatch* deciding = nullptr;
        if (date == firstDate[r]) {
            if (r == FinalRound()) first.extraTimeIfLevel = 1;
            if (bigMatch) SetUpMatch(first, *this, id, 100, -1, -1, 100);
            else SetUpMatch(first, *this, id, 75, -1, -1, -1);
            first.substitutesNamed = 3;
            if (!first.played && !twoLegs) deciding = &first;
            // The flags join the kind of match with its round: a single match in round 1 gives 0x1
            // | 0x80 = 0x81, a replay there 0x8A, a semi-final first leg 0x41000.
            PlayMatch(first, *this, id, (twoLegs ? 0x1u : 0x40000u) | RoundBit(r));
            played = 1;
            // A single match without a winner leaves the tie open: the second match is set up as a
            // replay and nothing is decided today.
            if (!twoLegs && first.GetWinner() == 0) {
                SetUpReplay(first, second, r == FinalRound());
                deciding = nullptr;
            }
        }
        if (date == secondDate[r] && IsScheduled(second)) {
            second.extraTimeIfLevel = 1;
            second.needsWinner = 1;
            second.otherLegHomeGoals = second.otherLegAwayGoals = 255;
            if (twoLegs) {
                // The sides swap grounds between legs, so the goals are crossed over. After a
                // first leg of 2-1, the home side of the second leg carries 1 and the away side 2.
                // Replays keep the 255 set above.
                second.otherLegHomeGoals = second.otherLegHomeGoalsAet = first.awayGoals;
                second.otherLegAwayGoals = second.otherLegAwayGoalsAet = first.homeGoals;
                second.awayGoalsAfterExtraTimeOnly = 1;
            }
            if (bigMatch) SetUpMatch(second, *this, id, 100, -1, -1, 100);
            else SetUpMatch(second, *this, id, 75, -1, -1, -1);
            second.substitutesNamed = 3;
            if (!second.played) deciding = &second;
            PlayMatch(second, *this, id, (twoLegs ? 0x2u : 0xAu) | RoundBit(r));
            played = 1;
            if (!g_gameLoaded) {
                // The clubs that join in rounds 2 and 3 take their places first.
                if (r == 0 && k == 0 && !TakePlaces(1, topEntrants, nullptr)) return -1;
                // Both calls run before DecideTie handles this tie. A failed call stops the day
                // with -1, leaving the remaining ties unplayed.
                if (r == 0 && k == 0 && !TakePlaces(1, firstDivisionEntrants, &firstDivisionRoundOne)) return -1;
                if (r == 1 && k == Ties(r) - 1 && !TakePlaces(2, europeanEntrants, nullptr)) return -1;
            }
        }
        if (deciding) {
            // True only when the final and its replay both ended level, such as 1-1 and 0-0.
            const int shootout = r == FinalRound() && deciding == &second && first.homeGoals == first.awayGoals &&
                                 second.homeGoals == second.awayGoals;
            if (!DecideTie(r, *deciding, shootout)) return -1;
        }
    }
    return played;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CLeagueCup::Fields(V& v, Self& c) {
    // This order is the record's layout for both Save and Load, so moving, adding or dropping a
    // field changes what older records are read as.
    HeadFields(v, c, "CCCUP");
    IdListField(v, c.topEntrants);
    IdListField(v, c.firstDivisionEntrants);
    IdListField(v, c.secondDivisionEntrants);
    IdListField(v, c.thirdDivisionEntrants);
    IdListField(v, c.firstDivisionRoundOne);
    IdListField(v, c.europeanEntrants);
    // RoundFields comes after the lists and these counts because the round sizes are worked out
    // from them. When reading, a Third Division count below 0 or above its list's length is
    // refused.
    v.I32(c.thirdDivisionCount);
    v.I32(c.roundOneTies);
    v.I32(c.roundTwoTies);
    // The rounds are sized from the entrants just read.
    if constexpr (V::kReading)
        v.Require(c.thirdDivisionCount >= 0 && c.thirdDivisionCount <= c.thirdDivisionEntrants.count);
    RoundFields(v, c);
    // The record holds all seven first dates and then all seven second dates, not in pairs as
    // GetDate numbers them.
    for (int r = 0; r < kRounds; ++r)
        DateField(v, c.firstDate[r], CDateNeed::kGameDay, "the first date of round %d", r + 1);
    for (int r = 0; r < kRounds; ++r)
        DateField(v, c.secondDate[r], CDateNeed::kGameDay, "the second date of round %d", r + 1);
    v.I16(c.winner);
    v.I16(c.runnerUp);
}

int CLeagueCup::Save(CDataWriter& w) { return WriteFieldsOrRewind(w, *this); }
int CLeagueCup::Load(CDataReader& r) { return ReadFields(r, *this); }
