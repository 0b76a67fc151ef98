// The FA Cup: its entrants, its rounds day by day, the Cup Winners' Cup
// entrant and its state record.
#include "competitions/cup_fa.h"

#include <vector>

#include "competitions/idlist.h"
#include "competitions/divisions.h"
#include "competitions/draw.h"
#include "competitions/match_link.h"
#include "frame/log.h"
#include "platform/rand.h"
#include "frame/fields.h"

namespace {
// SetEntrants reads a fixed number of ids from each of these lists through a bare pointer, so an
// array must not be shorter than the count constant it goes with.
const int16_t kBuiltInThird[24] = {358, 362, 361, 357, 390, 374, 372, 375, 384, 371, 385, 388,
                                   389, 387, 369, 383, 382, 376, 377, 380, 391, 378, 370, 3311};
const int16_t kBuiltInSecond[24] = {327, 335, 324, 355, 347, 349, 345, 366, 350, 352, 354, 364,
                                    365, 356, 360, 346, 348, 367, 359, 368, 392, 379, 373, 386};
const int16_t kBuiltInNonLeague[32] = {3300, 3301, 3302, 3303, 3304, 3305, 3306, 3307, 3308, 3309, 3310,
                                       381,  3312, 3313, 3314, 3315, 3316, 3317, 3318, 3319, 3320, 3321,
                                       3322, 3323, 3324, 3325, 3326, 3327, 3328, 3329, 3330, 3331};
const int16_t kBuiltInTop[20] = {303, 307, 309, 305, 308, 312, 315, 314, 320, 310,
                                 306, 319, 301, 311, 302, 317, 316, 322, 331, 326};
const int16_t kBuiltInFirst[24] = {318, 313, 304, 344, 329, 340, 337, 336, 321, 325, 342, 341,
                                   334, 323, 333, 343, 339, 338, 330, 328, 332, 351, 363, 353};

// One date a round, indexed from 0. PlayRound plays a tie only on its exact date, so each replay
// date has to fall after its own round's date and before the next round's, as it does here: 15
// November, replay 27 November, round 2 on 6 December.
const CDate kBuiltInMatchDates[8] = {CDate(15, 11, 1997), CDate(6, 12, 1997), CDate(3, 1, 1998),  CDate(24, 1, 1998),
                                     CDate(14, 2, 1998),  CDate(8, 3, 1998),  CDate(5, 4, 1998),  CDate(16, 5, 1998)};
const CDate kBuiltInReplayDates[8] = {CDate(27, 11, 1997), CDate(17, 12, 1997), CDate(14, 1, 1998), CDate(4, 2, 1998),
                                      CDate(25, 2, 1998),  CDate(19, 3, 1998),  CDate(8, 4, 1998),  CDate(21, 5, 1998)};

const char* const kRoundNames[8] = {"Round 1", "Round 2", "Round 3",    "Round 4",
                                    "Round 5", "Qtr. Finals", "Semifinals", "Final"};

constexpr int kSemiFinalCapacity = 30000;
// Random tries before a draw falls back to the first valid choice in order.
constexpr int kMaxDrawMisses = 1000;

// PlayRound adds 0x1 for a first match or 0x2 for a replay, so a semi-final replay is played with
// 0x1002.
uint32_t RoundBit(int round) { return round < 6 ? 0x80 : round == 6 ? 0x1000 : 0x2000; }
}  // namespace

// ---------------------------------------------------------------- entrant lists

int CNumberedTeamList::Assign(const int16_t* teamIds, int n) {
    // The old content goes first: n of 0 or less leaves an empty list and counts as success, while
    // more than 65,535, too many for the 16-bit count, leaves it empty and fails.
    Clear();
    if (n <= 0) return 1;
    if (n > 0xFFFF) return 0;
    ids.SetSize(n);
    drawNumbers.SetSize(n);
    count = uint16_t(n);
    std::vector<bool> used(10001, false);
    for (int i = 0; i < n; ++i) {
        ids.data[i] = teamIds ? teamIds[i] : 0;
        // Scales a random value of 0 to 32767 to a number of 0 to 10000: 16384 gives 5000 and
        // 32767 gives 10000, the last index of used.
        int number = plat::Rand() * 10001 / 32768;
        for (int misses = 0; used[size_t(number)] && misses < kMaxDrawMisses; ++misses)
            number = plat::Rand() * 10001 / 32768;
        // Still taken: the lowest free number (there is one while the list is
        // shorter than the 10,001 numbers).
        for (int free = 0; used[size_t(number)] && free <= 10000; ++free) number = free;
        // Marking the number is what keeps the draw numbers of one list distinct.
        used[size_t(number)] = true;
        drawNumbers.data[i] = uint16_t(number);
    }
    return 1;
}

void CNumberedTeamList::Clear() {
    count = 0;
    ids.Free();
    drawNumbers.Free();
}

int CNumberedTeamList::Contains(int team) const {
    // Team 0 never matches, as a list assigned from a null pointer is full of zeros.
    for (int i = 0; i < count && i < ids.count; ++i)
        if (team && ids.data[i] == team) return 1;
    return 0;
}

// One routine serves both directions, so the written and the read layout cannot drift apart: the
// count, then all ids, then all draw numbers.
template <class V, class Self>
void CNumberedTeamList::Fields(V& v, Self& l) {
    uint16_t n = l.count;
    v.U16(n);
    if constexpr (V::kReading) {
        l.Clear();
        // Each entry takes 4 bytes, two for the id and two for the draw number, so 24 entries need
        // 96. Checking this before the arrays are sized stops a damaged count from causing a large
        // allocation, and a failure leaves the list empty.
        v.Require(size_t(n) * 4 <= v.Reader().Remaining());
        if (v.Failed()) return;
        l.count = n;
        l.ids.InitItems(n);
        l.drawNumbers.InitItems(n);
    } else {
        // A list whose arrays do not match its count must not be written, or the loops below would
        // run past them.
        v.Require(l.ids.count == l.count && l.drawNumbers.count == l.count);
    }
    for (int i = 0; i < n && !v.Failed(); ++i) v.I16(l.ids.data[i]);
    for (int i = 0; i < n && !v.Failed(); ++i) v.U16(l.drawNumbers.data[i]);
}

// ---------------------------------------------------------------- set-up

CFACup::CFACup(int competitionId) : CKnockoutCup(competitionId, kRounds) { Init(competitionId); }

CFACup::~CFACup() {
    AllocateRounds(1);
    for (int r = kMaxRounds - 1; r >= 0; --r) roundTeams[r].Free();
}

int CFACup::Init(int competitionId) {
    id = int16_t(competitionId);
    entrantsValid = 0;
    state = kNotStarted;
    winner = runnerUp = cupWinnersCupEntrant = 0;
    playOff.reset();
    // The order matters: the entrant counts give AllocateRounds its sizes, and the dates and round
    // 1 can only be filled once their arrays exist.
    SetEntrants(kBuiltInThird, kBuiltInSecond, kBuiltInNonLeague, kBuiltInTop, kBuiltInFirst);
    if (!AllocateRounds(0)) return 0;
    SetBuiltInDates();
    FillRoundOne();
    return 1;
}

int CFACup::SetEntrants(const int16_t* third, const int16_t* second, const int16_t* nonLeague, const int16_t* top,
                        const int16_t* first) {
    entrantsValid = 1;
    // The chain stops at the first list that fails, so the later ones would still hold their
    // former clubs. That is why a failure clears all five: the entrants are either complete or
    // absent.
    const bool ok = thirdDivisionEntrants.Assign(third, kThirdCount) && secondDivisionEntrants.Assign(second, kSecondCount) &&
                    nonLeagueEntrants.Assign(nonLeague, kNonLeagueCount) && topEntrants.Assign(top, kTopCount) &&
                    firstDivisionEntrants.Assign(first, kFirstCount);
    if (!ok) {
        entrantsValid = 0;
        for (CNumberedTeamList* l : {&thirdDivisionEntrants, &secondDivisionEntrants, &nonLeagueEntrants, &topEntrants,
                                     &firstDivisionEntrants})
            l->Clear();
    }
    return entrantsValid;
}

// Everything is released first in either mode. With releaseOnly the entrant lists go too;
// otherwise they must already be filled, as the sizes come from their counts.
int CFACup::AllocateRounds(int releaseOnly) {
    FreeMatches();
    for (int r = kRounds - 1; r >= 0; --r) {
        replayDates[r].Free();
        firstDates[r].Free();
    }
    if (releaseOnly) {
        for (CNumberedTeamList* l : {&thirdDivisionEntrants, &secondDivisionEntrants, &nonLeagueEntrants, &topEntrants,
                                     &firstDivisionEntrants})
            l->Clear();
        return 1;
    }
    int sizes[kRounds];
    // With lists as long as the built-in ones, round 1 has 24 + 24 + 32 = 80 clubs and round 2 has
    // 40. Round 3 has 20 winners plus 24 and 20 late entrants, 64 in all, then come 32, 16, 8, 4
    // and 2.
    sizes[0] = thirdDivisionEntrants.count + secondDivisionEntrants.count + nonLeagueEntrants.count;
    sizes[1] = sizes[0] / 2;
    sizes[2] = sizes[1] / 2 + firstDivisionEntrants.count + topEntrants.count;
    for (int r = 3; r < kRounds; ++r) sizes[r] = sizes[r - 1] / 2;
    // Every round must draw into pairs and halve down to a final of two.
    bool ok = sizes[kRounds - 1] == 2;
    for (int r = 0; r < kRounds; ++r) ok = ok && sizes[r] >= 2 && sizes[r] % 2 == 0;
    if (!ok) {
        // Counts that do not halve cleanly cost the cup its entrants as well, so a new attempt has
        // to start with SetEntrants. The nested call returns from its release branch and goes no
        // deeper.
        AllocateRounds(1);
        return 0;
    }
    for (int r = 0; r < kRounds; ++r) {
        roundTeams[r].InitItems(sizes[r]);
        firstMatches[r].InitItems(sizes[r] / 2);
        secondMatches[r].InitItems(sizes[r] / 2);
        firstDates[r].InitItems(sizes[r] / 2);
        replayDates[r].InitItems(sizes[r] / 2);
    }
    return 1;
}

// All ties of a round start with the same dates, but each has its own entry because PlayRound may
// move a single replay.
void CFACup::SetBuiltInDates() {
    for (int r = 0; r < kRounds; ++r) {
        for (CDate& d : firstDates[r]) d = kBuiltInMatchDates[r];
        for (CDate& d : replayDates[r]) d = kBuiltInReplayDates[r];
    }
}

void CFACup::FillRoundOne() {
    int n = 0;
    // Only these three lists start in round 1; the other two join when round 2 is played.
    for (const CNumberedTeamList* l : {&thirdDivisionEntrants, &secondDivisionEntrants, &nonLeagueEntrants})
        for (int i = 0; i < l->count && n < roundTeams[0].count; ++i) roundTeams[0].data[n++] = l->ids.data[i];
}

const char* CFACup::RoundName(int round) const { return round >= 0 && round < kRounds ? kRoundNames[round] : nullptr; }

const CDate* CFACup::TieDate(int round, int tie, bool second) const {
    if (round < 0 || round >= kRounds) return nullptr;
    const CDynArray<CDate>& dates = second ? replayDates[round] : firstDates[round];
    return tie >= 0 && tie < dates.count ? &dates.data[tie] : nullptr;
}

// Clubs of the top two lists are not in roundTeams[2] until round 2 is played, though their first
// day is already fixed. This finds that day from the entrant lists instead; the answer is a round
// index, so 2 is round 3.
int CFACup::LateEntrantRound(const CDate& date, int team) const {
    const CDate* d = TieDate(2, 0, false);
    if (d && *d == date && (topEntrants.Contains(team) || firstDivisionEntrants.Contains(team))) return 2;
    return -1;
}

// ---------------------------------------------------------------- entrants and dates

int CFACup::GetNumTeams() {
    return thirdDivisionEntrants.count + secondDivisionEntrants.count + nonLeagueEntrants.count + topEntrants.count +
           firstDivisionEntrants.count;
}

int CFACup::GetTeam(int index) {
    const int n = GetNumTeams();
    if (n == 0) return 0;
    // An index out of range gives the last club, not 0; 0 comes back only from an empty cup or an
    // empty entry.
    if (index < 0 || index >= n) index = n - 1;
    for (const CNumberedTeamList* l : {&thirdDivisionEntrants, &secondDivisionEntrants, &nonLeagueEntrants,
                                       &topEntrants, &firstDivisionEntrants}) {
        // The index is reduced list by list: with 24 clubs in the first list, index 30 is entry 6
        // of the second.
        if (index < l->count) return index < l->ids.count ? l->ids.data[index] : 0;
        index -= l->count;
    }
    return 0;
}

int CFACup::HasTeam(int team) {
    for (const CNumberedTeamList* l : {&thirdDivisionEntrants, &secondDivisionEntrants, &nonLeagueEntrants,
                                       &topEntrants, &firstDivisionEntrants})
        if (l->Contains(team)) return 1;
    return 0;
}

int CFACup::GetNumDates() {
    int n = 0;
    // Both dates of a tie count, whether or not its replay is needed, to match the numbering in
    // GetDate.
    for (int r = 0; r < kRounds; ++r) n += 2 * Ties(r);
    return n;
}

CDate* CFACup::GetDate(int index) {
    if (index < 0) return nullptr;
    for (int r = 0; r < kRounds; ++r) {
        const int n = 2 * Ties(r);
        if (index < n) {
            // Even indexes are first matches and odd ones replays: index 5 is the replay of tie 2
            // in round 1. With 40 ties there, index 80 is the first date of round 2. The pointer
            // leads into the cup's own array, so a write through it moves the tie.
            const int tie = index / 2;
            CDynArray<CDate>& dates = index % 2 ? replayDates[r] : firstDates[r];
            return tie < dates.count ? &dates.data[tie] : nullptr;
        }
        index -= n;
    }
    return nullptr;
}

CDate* CFACup::GetFirstDate(CDate* out) {
    // The flag is needed because out may hold anything on entry and must not be compared before
    // the first date is stored.
    bool have = false;
    auto take = [&](const CDate& d) {
        if (!have || d.IsBefore(*out)) *out = d;
        have = true;
    };
    for (int r = 0; r < kRounds; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            if (const CDate* d = TieDate(r, k, false)) take(*d);
            // A replay date counts only once the replay is scheduled; until then it is just
            // reserved.
            if (const CDate* d = TieDate(r, k, true); d && IsScheduled(secondMatches[r].data[k])) take(*d);
        }
    if (!have) *out = CDate();
    return out;
}

CDate* CFACup::GetLastDate(CDate* out) {
    *out = CDate();
    // Starts from an empty date, relying on that coming before every real one; with no ties the
    // empty date is the answer.
    for (int r = 0; r < kRounds; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            if (const CDate* d = TieDate(r, k, false); d && out->IsBefore(*d)) *out = *d;
            if (const CDate* d = TieDate(r, k, true); d && IsScheduled(secondMatches[r].data[k]) && out->IsBefore(*d))
                *out = *d;
        }
    return out;
}

void CFACup::OnPlayerSentOff(CPlayer* p) {
    complink::PlayerAddMatchEvent(p, 2, 1, id);
    SentOffDomestic(p, id);
}

// ---------------------------------------------------------------- the day

int CFACup::DrawSemiFinalVenue(int home, int away) {
    // Used without a null test because DrawRound refuses to draw the semi-finals while this league
    // is not registered.
    CCompetition* top = RegistryCompetition(kCompGaldernLeague);
    const int n = top->GetNumTeams();
    auto fits = [&](int club) {
        return club && club != home && club != away && complink::TeamCapacity(club) >= kSemiFinalCapacity;
    };
    for (int misses = 0; n > 0 && misses < kMaxDrawMisses; ++misses) {
        // Picks an index in proportion to the random value: with 20 clubs, 16384 gives 10. Neither
        // semi-finalist's own ground qualifies. If the random tries run out, the first suitable
        // club in league order is taken, and after that the neutral ground.
        const int club = top->GetTeam(n * plat::Rand() / 32768);
        if (fits(club)) return club;
    }
    for (int i = 0; i < n; ++i)
        if (fits(top->GetTeam(i))) return top->GetTeam(i);
    LogLine("%s: no top-division ground of %d free for %d v %d; the semi-final goes to the neutral ground.",
            GetName(), kSemiFinalCapacity, home, away);
    return kNeutralGround;
}

int CFACup::DrawRound(int r) {
    // Checked before anything is written, so a refused draw leaves the round and the state as they
    // were and can be tried again another day.
    if (r == SemiFinalRound() && !RegistryCompetition(kCompGaldernLeague)) return 0;
    CDynArray<int16_t>& clubs = roundTeams[r];
    DrawSingleTies(uint16_t(clubs.count), clubs.data, firstMatches[r].data);
    for (int k = 0; k < Ties(r); ++k) {
        CMatch& first = firstMatches[r].data[k];
        CMatch& replay = secondMatches[r].data[k];
        // The replay goes to the visitors' ground, unless one of the next two lines overrides it.
        replay.venueTeamId = first.awayTeamId;
        // One venue is drawn per tie and shared by the match and its replay; a second call could
        // pick another ground.
        if (r == SemiFinalRound()) first.venueTeamId = replay.venueTeamId = uint16_t(DrawSemiFinalVenue(first.homeTeamId, first.awayTeamId));
        if (r == FinalRound()) first.venueTeamId = replay.venueTeamId = kNeutralGround;
        first.substitutesNamed = 3;
    }
    if (r != FinalRound() && Ties(r)) {
        // Ties of a round may have different dates, so the draw is shown with the earliest. The
        // final has a single pair and is not shown.
        CDate earliest = firstDates[r].data[0];
        for (const CDate& d : firstDates[r])
            if (d.IsBefore(earliest)) earliest = d;
        ShowDraw(r, 1, earliest);
    }
    // Set last, as ProcessDay reads the state as the round that has been drawn.
    state = r;
    return 1;
}

int CFACup::ProcessDay(const CDate& date) {
    // At most one round is drawn a day, and only when all its places are filled. Since DrawRound
    // moves the state on, the round just drawn can be played in this same call if its date is
    // today.
    int next = -1;
    if (state == kNotStarted) next = 0;
    else if (state >= 0 && state < FinalRound()) next = state + 1;
    if (next >= 0 && RoundFull(next) && !DrawRound(next)) return 0;
    int played = 0;
    if (state >= 0 && state <= FinalRound()) {
        played = PlayRound(state, date);
        // A failed draw or round also answers 0, so the caller cannot tell it from a day without a
        // match.
        if (played < 0) return 0;
    }
    // Asked every day, because the choice may have to wait for the league and the European Cup
    // long after the final.
    if (ChooseCupWinnersCupEntrant(date)) played = 1;
    return played;
}

int CFACup::PlayRound(int r, const CDate& date) {
    // The loop below uses one index for all four arrays, so they must be equally long.
    if (firstMatches[r].count != secondMatches[r].count || firstDates[r].count != replayDates[r].count ||
        firstDates[r].count != firstMatches[r].count)
        return -1;
    const bool bigMatch = r >= SemiFinalRound();
    int played = 0;
    for (int k = 0; k < Ties(r); ++k) {
        CMatch& first = firstMatches[r].data[k];
        CMatch& replay = secondMatches[r].data[k];
        const CMatch* deciding = nullptr;
        if (date == firstDates[r].data[k]) {
            // Only the final has extra time in its first match; in earlier rounds a level score
            // leads straight to the replay.
            if (r == FinalRound()) first.extraTimeIfLevel = 1;
            if (bigMatch) SetUpMatch(first, *this, id, 100, -1, -1, 100);
            else SetUpMatch(first, *this, id, 75, -1, -1, -1);
            first.substitutesNamed = 3;
            // Read before PlayMatch, so that a match played earlier does not settle its tie a
            // second time.
            if (!first.played) deciding = &first;
            PlayMatch(first, *this, id, RoundBit(r) | 0x1);
            played = 1;
            if (first.GetWinner() == 0) {
                SetUpReplay(first, replay, bigMatch);
                deciding = nullptr;
                // Another cup's fixed date of either club (the leagues give
                // way themselves): the replay goes to the next day free for both.
                CDate& replayDate = replayDates[r].data[k];
                // replayDate refers to the entry in replayDates, so only this tie's replay moves
                // and the date test further down sees the new day.
                if (IsMatchElsewhereOn(replayDate, replay.homeTeamId, id, kCompFACup) ||
                    IsMatchElsewhereOn(replayDate, replay.awayTeamId, id, kCompFACup))
                    replayDate = NextFreeDay(replayDate, replay.homeTeamId, replay.awayTeamId);
            }
            // The top two divisions join in round 3.
            if (r == 1 && k == 0 && !g_gameLoaded) {
                // r counts from 0, so this happens with the first tie of round 2 and fills round
                // 3. Until these clubs and the winners of round 2 are all in, RoundFull holds back
                // the next draw: 20 winners and 44 newcomers make 64.
                for (const CNumberedTeamList* l : {&topEntrants, &firstDivisionEntrants})
                    for (int i = 0; i < l->count && i < l->ids.count; ++i)
                        if (!TakePlace(2, l->ids.data[i])) return -1;
            }
        }
        if (date == replayDates[r].data[k] && IsScheduled(replay)) {
            // There is no second replay, so this match is set to go to extra time and to need a
            // winner.
            replay.extraTimeIfLevel = 1;
            replay.needsWinner = 1;
            replay.otherLegHomeGoals = replay.otherLegAwayGoals = 255;
            replay.awayGoalsAfterExtraTimeOnly = 1;
            if (bigMatch) SetUpMatch(replay, *this, id, 100, -1, -1, 100);
            else SetUpMatch(replay, *this, id, 75, -1, -1, -1);
            replay.substitutesNamed = 3;
            if (!replay.played) deciding = &replay;
            PlayMatch(replay, *this, id, RoundBit(r) | 0x2);
            played = 1;
        }
        if (deciding) {
            // Set only for a final level in both matches: 1-1 then 2-2 gives 1, while 1-1 then 2-1
            // gives 0.
            const int shootout = r == FinalRound() && deciding == &replay && first.homeGoals == first.awayGoals &&
                                 replay.homeGoals == replay.awayGoals;
            if (!DecideTie(r, *deciding, shootout)) return -1;
        }
    }
    return played;
}

// Answers 1 only on the day the play-off is played. The place goes to the winner, else to the
// runner-up, else to a play-off, passing over clubs that have a European Cup place. Until the
// results it depends on are known it returns 0 and is simply asked again.
int CFACup::ChooseCupWinnersCupEntrant(const CDate& date) {
    auto* top = dynamic_cast<CGaldernLeague*>(RegistryCompetition(kCompGaldernLeague));
    if (!winner || !runnerUp || !top) return 0;
    const int euro1 = top->GetEuropeanCupEntrant1(), euro2 = top->GetEuropeanCupEntrant2();
    if (!top->GetWinner() || !top->GetRunnerUp() || !euro1 || !euro2) return 0;
    // Once chosen, the entrant stays, so later calls cannot replace it after other results change.
    if (cupWinnersCupEntrant) {
        state = kFinished;
        return 0;
    }
    CCompetition* european = RegistryCompetition(kCompEuropeanCup);
    // The European Cup's final comes after ours: until it is played its
    // winner is not known, and a finalist who goes on to win it would hold
    // this place and the holder's place in the European Cup at once.
    if (european && !european->GetWinner() && !european->IsFinished(date)) return 0;
    const int holder = european ? european->GetWinner() : 0;
    // A holder of 0 means none is known, and the extra test keeps it from matching a club id of 0.
    auto inEuropeanCup = [&](int club) { return club == euro1 || club == euro2 || (holder && club == holder); };
    int played = 0;
    if (!inEuropeanCup(winner)) {
        cupWinnersCupEntrant = winner;
    } else if (!inEuropeanCup(runnerUp)) {
        cupWinnersCupEntrant = runnerUp;
    } else {
        // The two beaten semi-finalists play for the place.
        if (!playOff) {
            int home = 0, away = 0;
            for (int16_t t : roundTeams[SemiFinalRound()]) {
                // The first beaten semi-finalist becomes home and the last one away. From A, B, C,
                // D with A and C in the final, B is both at first and then D takes away. With only
                // one such club the two stay equal, which the next test catches.
                if (!t || t == winner || t == runnerUp) continue;
                if (!home) home = t;
                away = t;
            }
            if (!home || !away || home == away) {
                // No two beaten semi-finalists to play for it: the runner-up goes.
                LogLine("%s: no play-off for the Cup Winners' Cup place; the runner-up takes it.", GetName());
                cupWinnersCupEntrant = runnerUp;
                state = kFinished;
                return 0;
            }
            playOff = std::make_unique<CMatch>();
            playOff->homeTeamId = uint16_t(home);
            playOff->awayTeamId = uint16_t(away);
            playOff->venueTeamId = kNeutralGround;
            // The match is three days off, so the date test below fails on the day it is created.
            // The match is kept in playOff between calls, and its day must be processed for it to
            // be played.
            playOffDate = date;
            playOffDate.AddDays(3);
        }
        if (date == playOffDate) {
            playOff->extraTimeIfLevel = 1;
            playOff->needsWinner = 1;
            SetUpMatch(*playOff, *this, id, 100, -1, -1, 100);
            PlayMatch(*playOff, *this, id, 0x8);
            played = 1;
            // Only 1 stands for the home club; every other answer gives the place to the visitors.
            cupWinnersCupEntrant = playOff->GetWinner() == 1 ? playOff->homeTeamId : playOff->awayTeamId;
        }
    }
    if (cupWinnersCupEntrant) state = kFinished;
    return played;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CFACup::Fields(V& v, Self& c) {
    // The order of these calls is the layout of the record, for saving and loading alike; moving
    // one makes existing records unreadable.
    HeadFields(v, c, "FACUP");
    for (auto* l : {&c.thirdDivisionEntrants, &c.secondDivisionEntrants, &c.nonLeagueEntrants, &c.topEntrants,
                    &c.firstDivisionEntrants})
        if (!v.Failed()) CNumberedTeamList::Fields(v, *l);
    RoundFields(v, c);
    for (auto* arrays : {&c.firstDates, &c.replayDates})
        for (int r = 0; r < kRounds && !v.Failed(); ++r) {
            auto& list = (*arrays)[r];
            // Each round's dates carry their own count, which on loading sets how many entries the
            // loop below reads.
            CountField(v, list.count);
            const char* field =
                arrays == &c.firstDates ? "the date of tie %d of round %d" : "the replay date of tie %d of round %d";
            // Ties and rounds count from 0 here but from 1 in the error text.
            for (int i = 0; i < list.count && !v.Failed(); ++i)
                DateField(v, list.data[i], CDateNeed::kGameDay, field, i + 1, r + 1);
        }
    v.I16(c.winner);
    v.I16(c.runnerUp);
    v.I16(c.cupWinnersCupEntrant);
    // On loading, the byte read replaces this value, and the match is created or dropped to agree
    // with it before its fields are read.
    uint8_t present = c.playOff ? 1 : 0;
    v.U8(present);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        if (present) c.playOff = std::make_unique<CMatch>();
        else c.playOff.reset();
    }
    if (present && c.playOff) MatchField(v, *c.playOff);
    // Empty while there is no play-off.
    DateField(v, c.playOffDate, present ? CDateNeed::kGameDay : CDateNeed::kDateOrEmpty, "the date of the play-off");
}

int CFACup::Save(CDataWriter& w) { return WriteFieldsOrRewind(w, *this); }
int CFACup::Load(CDataReader& r) { return ReadFields(r, *this); }
