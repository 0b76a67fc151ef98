// The UEFA Cup: its entrants, its draws and rounds day by day, and its
// state record.
#include "competitions/cup_uefa.h"

#include <type_traits>
#include <utility>

#include "frame/fields.h"
#include "frame/log.h"
#include "platform/rand.h"

using euro::AddFromCountries;
using euro::Holds;

namespace {
// A tie takes two matches, so a round has as many matches as clubs, except the final, where 2
// clubs play 1 match. 64 + 32 + 16 + 8 + 4 + 1 makes the 125 dates that GetNumDates answers.
constexpr int kClubs[CUEFACup::kRounds] = {64, 32, 16, 8, 4, 2};
constexpr int kMatches[CUEFACup::kRounds] = {64, 32, 16, 8, 4, 1};
constexpr int kSetUpValue[5] = {60, 75, 80, 80, 85};
constexpr uint32_t kRoundBit[5] = {0x100, 0x200, 0x400, 0x800, 0x1000};
const CDate kFirstLegs[5] = {CDate(16, 9, 1997), CDate(21, 10, 1997), CDate(25, 11, 1997), CDate(3, 3, 1998),
                             CDate(31, 3, 1998)};
const CDate kSecondLegs[5] = {CDate(30, 9, 1997), CDate(4, 11, 1997), CDate(9, 12, 1997), CDate(17, 3, 1998),
                              CDate(14, 4, 1998)};
const CDate kFinal(6, 5, 1998);

const char* const kLegNames[11] = {"1/32 Final - 1st", "1/32 Final - 2nd", "1/16 Final - 1st", "1/16 Final - 2nd",
                                   "1/8 Final - 1st",  "1/8 Final - 2nd",  "Qtr Finals - 1st", "Qtr Finals - 2nd",
                                   "Semifinals - 1st", "Semifinals - 2nd", "Final"};
const char* const kPositions[9] = {"Champion",    "Finalist",    "Semifinalist", "Qtr. Finals", "1/8 Finals",
                                   "1/16 Finals", "1/32 Finals", "Ronda 2",      "Ronda 1"};
const char* const kDrawSubtitles[5] = {"1/32 Finals", "1/16 FINAL", "1/8 FINAL", "QTR. FINALS", "SEMIFINALS"};

// The first season: its English places and holder, then the clubs that
// replace what the selection chose.
const int16_t kFirstEnglish[4] = {309, 305, 320, 308};
constexpr int16_t kFirstHolder = 408;
const int16_t kFirstSeeded[23] = {213, 204, 220, 203, 501, 508, 510, 507, 417, 407, 411, 408,
                                  810, 801, 805, 603, 609, 604, 2,   12,  17,  5,   1004};
const int16_t kFirstExtra[3] = {506, 517, 503};
const int16_t kFirstDirect[18] = {901, 851, 1104, 753,  1002, 1152, 1252, 1701, 2105,
                                  1101, 852, 1312, 953, 866,  1353, 1205, 754,  1306};

struct CountryCount {
    int country, clubs;
};
// These ask for 15 clubs, so when every country delivers, kDirectThen supplies the last 3 of the
// 18 direct places, one club a country.
const CountryCount kDirectFirst[7] = {{12, 3}, {53, 3}, {26, 2}, {5, 2}, {50, 2}, {18, 2}, {44, 1}};
const int kDirectThen[19] = {112, 21, 23, 7, 33, 11, 39, 37, 42, 32, 45, 58, 90, 40, 31, 114, 38, 34, 6};
// The counts add up to 22; the holder or its substitute makes the 23rd seeded club.
const CountryCount kSeededCountries[7] = {{22, 4}, {36, 4}, {2, 4}, {24, 3}, {27, 3}, {47, 3}, {55, 1}};
constexpr int kHolderSubstituteCountry = 27;

// Up to wanted clubs of one country into the list, each a separate draw of
// the given kind; the chosen clubs join taken. Answers how many came.
int AddFromCountry(CTeamList& into, int country, int wanted, int kind, CTeamList& taken) {
    CIdList one;
    one.AddUnique(country);
    int got = 0;
    for (int i = 0; i < wanted; ++i) {
        // The draw can add nothing, so success is read from the growth of the list, and the new
        // club is then its last element. Entering it in taken keeps the next turn from drawing it
        // again.
        const int before = into.count;
        into.AddOneTeamPerCountry(one, kind, &taken);
        if (into.count > before) {
            taken.AddUnique(into.data[into.count - 1]);
            ++got;
        }
    }
    return got;
}

// Fixed-table clubs first, the others for what is missing.
void PickFromCountry(CTeamList& into, int country, int wanted, CTeamList& taken) {
    // With 3 wanted and 1 found in the first pass, the second asks for 2. The country may still
    // come up short, which callers have to allow for.
    const int got = AddFromCountry(into, country, wanted, 1, taken);
    if (got < wanted) AddFromCountry(into, country, wanted - got, 2, taken);
}
}  // namespace

static_assert(std::is_move_assignable_v<CUEFACup>, "a loaded record replaces the cup whole");

CUEFACup::CUEFACup(int competitionId) : CEuropeanKnockoutCup(competitionId, kRounds) {}

// ---------------------------------------------------------------- entrants

int CUEFACup::AllocateRounds(int freeOnly) {
    // Clears the clubs and dates but leaves state, holder, winner, runnerUp and finalDate alone,
    // so callers reset those themselves. With freeOnly set the cup is left without rounds;
    // otherwise every round gets fresh arrays of the sizes in kClubs and kMatches.
    entrantsValid = 0;
    for (CTeamList* l : {&englishEntrants, &seededEntrants, &europeanCupEntrants, &extraEntrants}) l->Free();
    for (int r = kRounds - 2; r >= 0; --r) matchDates[r].Free();
    FreeRounds();
    if (freeOnly) return 1;
    MakeRounds(kClubs, kMatches);
    // One date per match, both legs included. The final has no array here, because its single date
    // is finalDate.
    for (int r = 0; r < kRounds - 1; ++r) matchDates[r].InitItems(kMatches[r]);
    return 1;
}

int CUEFACup::SelectEntrants(const CTeamList& englishPlaces, int newHolder, const CTeamList& exclusion) {
    winner = runnerUp = 0;
    AllocateRounds(0);
    // A copy, so the caller's list stays as it was. It grows with each pick below, which is what
    // keeps a club from entering twice; the order of the steps therefore decides who gets first
    // choice.
    CTeamList taken(exclusion);
    // A holder that is also an English entrant plays once, as an English club.
    const bool holderEnters = newHolder && !englishPlaces.Contains(newHolder) && !exclusion.Contains(newHolder);
    // The holder is reserved before the first draw, or it could be picked for a direct place and
    // then be added again as a seeded club.
    if (newHolder && !englishPlaces.Contains(newHolder)) taken.AddUnique(newHolder);

    // The clubs placed straight into the first round.
    CTeamList direct;
    for (const CountryCount& c : kDirectFirst) PickFromCountry(direct, c.country, c.clubs, taken);
    for (int country : kDirectThen) {
        // Tested before each country, so the list stops at 18. If the first table gave only 13
        // clubs, five countries are used here instead of three.
        if (direct.count >= kDirectCount) break;
        PickFromCountry(direct, country, 1, taken);
    }
    // The slots from 18 on stay 0 until DrawFirstRound writes the other 46 clubs there.
    for (int i = 0; i < roundTeams[0].count; ++i)
        roundTeams[0].data[i] = i < kDirectCount && i < direct.count ? direct.data[i] : 0;

    englishEntrants = englishPlaces;
    for (int16_t t : englishEntrants) taken.AddUnique(t);

    for (const CountryCount& c : kSeededCountries) PickFromCountry(seededEntrants, c.country, c.clubs, taken);
    // Records the holder even when it does not take the 23rd place, so this field alone does not
    // tell whether the club is among the seeded ones.
    holder = int16_t(newHolder);
    if (holderEnters) {
        seededEntrants.Add(newHolder);
    } else {
        // The substitute is not kept out of the later draws.
        CTeamList substituteTaken(taken);
        PickFromCountry(seededEntrants, kHolderSubstituteCountry, 1, substituteTaken);
    }

    europeanCupEntrants.Free();
    CIdList group2, group3;
    group2.AddCountryGroup2();
    group3.AddCountryGroup3();
    AddFromCountries(extraEntrants, group2, kExtraCount, 1, taken);
    if (extraEntrants.count < kExtraCount) AddFromCountries(extraEntrants, group2, kExtraCount - extraEntrants.count, 2, taken);

    // Each turn asks for one club and counts down whether or not one came, so the loop ends even
    // when the countries have run out. Seeded gaps are filled from the second country group, extra
    // gaps from the third.
    for (int missing = kSeededCount - seededEntrants.count; missing > 0; --missing)
        AddFromCountries(seededEntrants, group2, 1, 0, taken);
    for (int missing = kExtraCount - extraEntrants.count; missing > 0; --missing)
        AddFromCountries(extraEntrants, group3, 1, 0, taken);

    // The European Cup list has to be empty at this point, since its sixteen clubs arrive later
    // through SetEuropeanCupEntrants. A list that is still short after the fill-ins makes the
    // answer 0.
    entrantsValid = englishEntrants.count == kEnglishCount && seededEntrants.count == kSeededCount &&
                    europeanCupEntrants.count == 0 && extraEntrants.count == kExtraCount;
    return entrantsValid;
}

int CUEFACup::SetEuropeanCupEntrants(const CTeamList& list) {
    if (list.count != kEuropeanCupCount) return 0;
    // Must follow SelectEntrants, which empties this list. Until the sixteen are here ProcessDay
    // does not draw the first round.
    europeanCupEntrants = list;
    return 1;
}

void CUEFACup::SetFirstSeasonDates() {
    for (int r = 0; r < kRounds - 1; ++r) {
        const int n = Ties(r);
        // The first half of a round's matches are first legs, the second half the return legs: in
        // round 0, matches 0 to 31 get 16 September and 32 to 63 get 30 September. The arrays must
        // already be allocated, or nothing is set.
        for (int i = 0; i < matchDates[r].count; ++i) matchDates[r].data[i] = i < n ? kFirstLegs[r] : kSecondLegs[r];
    }
    finalDate = kFinal;
}

int CUEFACup::InitFirstSeason() {
    CTeamList english, none;
    for (int16_t t : kFirstEnglish) english.Add(t);
    // Run for its side effects: it allocates the rounds and sets the English clubs and the holder.
    // The drawn seeded, extra and direct clubs are then replaced by the fixed tables, while
    // entrantsValid keeps the answer of this selection.
    SelectEntrants(english, kFirstHolder, none);
    seededEntrants.Free();
    for (int16_t t : kFirstSeeded) seededEntrants.Add(t);
    extraEntrants.Free();
    for (int16_t t : kFirstExtra) extraEntrants.Add(t);
    for (int i = 0; i < roundTeams[0].count; ++i) roundTeams[0].data[i] = i < kDirectCount ? kFirstDirect[i] : 0;
    SetFirstSeasonDates();
    state = kNotDrawn;
    return 1;
}

// ---------------------------------------------------------------- the day

void CUEFACup::DrawFirstRound() {
    CDynArray<int16_t>& clubs = roundTeams[0];
    // The direct clubs fill slots 0 to 17, and 4 + 23 + 16 + 3 = 46 more fill 18 to 63. The bound
    // check drops clubs that would not fit.
    int e = kDirectCount;
    for (const CTeamList* l : {&englishEntrants, &seededEntrants, &europeanCupEntrants, &extraEntrants})
        for (int16_t t : *l)
            if (e < clubs.count) clubs.data[e++] = t;
    // 4 English and 23 foreign clubs make 27 seeds, fewer than the 32 ties, so each can have a tie
    // without another seed.
    CIdList seeded;
    for (const CTeamList* l : {&englishEntrants, &seededEntrants})
        for (int16_t t : *l) seeded.AddUnique(t);
    DrawFirstRoundTies(seeded);
    ShowRoundDraw(0, GetName(), kDrawSubtitles[0]);
}

void CUEFACup::DrawRound(int r) {
    DrawRoundTies(r, false);
    ShowRoundDraw(r, "U.E.F.A. CUP", kDrawSubtitles[r]);
}

int CUEFACup::ProcessDay(const CDate& date) {
    if (!HaveRounds()) return 0;
    // The empty home side of the first match shows that no draw has been made. The date must equal
    // that of the first match exactly, so the sixteen European Cup clubs have to be handed over by
    // that day. The count test guards the access to data[0].
    if (state == kNotDrawn && !roundMatches[0].data[0].homeTeamId && europeanCupEntrants.count == kEuropeanCupCount &&
        matchDates[0].count && date == matchDates[0].data[0])
        DrawFirstRound();
    // In state r, round r - 1 is in play and round r is the next to draw. The loop stops at 4
    // because round 5 is the final, which is set up without a draw.
    for (int r = 1; r <= 4; ++r)
        if (state == r && (RoundFull(r) || PreviousRoundOver(r, date))) DrawRound(r);
    if (state == 5 && (RoundFull(5) || PreviousRoundOver(5, date))) SetUpFinal(false, 0);
    if (state >= 1 && state <= 5) {
        // state is read after the draws above, so a round drawn today can also play today. State 1
        // to 5 gives index 0 to 4, the range of both five-entry tables.
        const int r = state - 1;
        return PlayLegs(r, date, kSetUpValue[r], kRoundBit[r], r == 3);
    }
    // The played flag keeps the final from being played twice on its day. PlayFinal receives
    // runnerUp's address because GetRunnerUp just returns that field.
    if (state == kFinalSetUp && date == finalDate && !roundMatches[FinalRound()].data[0].played)
        return PlayFinal(100, -1, -1, 100, &runnerUp);
    return 0;
}

// ---------------------------------------------------------------- queries

const CDate* CUEFACup::MatchDate(int round, int i) const {
    if (round == kRounds - 1) return i == 0 ? &finalDate : nullptr;
    if (round < 0 || round >= kRounds - 1 || i < 0 || i >= matchDates[round].count) return nullptr;
    return &matchDates[round].data[i];
}

const char* CUEFACup::LegName(int round, bool second) const {
    if (round < 0 || round >= kRounds) return nullptr;
    // Round 3, second leg, gives 2 * 3 + 1 = 7, "Qtr Finals - 2nd".
    return round == kRounds - 1 ? kLegNames[10] : kLegNames[2 * round + (second ? 1 : 0)];
}

int CUEFACup::GetRoundsReached(int team) const {
    int n = 0;
    // Counts from the first round, so a club beaten in the quarter-finals is in rounds 0 to 3 and
    // scores 4.
    for (int r = 0; r < kRounds; ++r) n += Holds(roundTeams[r], team);
    return n;
}

char* CUEFACup::GetRoundName(int group, const CDate& date, char* buffer, size_t size) {
    if (group != 0 || !HaveRounds()) return nullptr;
    for (int r = 0; r < kRounds - 1; ++r)
        for (int i = 0; i < matchDates[r].count; ++i)
            if (matchDates[r].data[i] == date) return CopyName(LegName(r, i >= Ties(r)), buffer, size);
    // Reached for the final's date, but also for any date on which no earlier match falls.
    return CopyName(kLegNames[10], buffer, size);
}

int CUEFACup::GetNumTeams() {
    // The direct clubs are held only in roundTeams[0] and are not counted: the total is 30 after a
    // full selection and 46 once the European Cup clubs are in.
    return englishEntrants.count + seededEntrants.count + europeanCupEntrants.count + extraEntrants.count;
}

int CUEFACup::GetTeam(int index) {
    if (index < 0) return 0;
    // Walks the lists as if joined end to end. Index 30 becomes 26 after the 4 English clubs and 3
    // after the 23 seeded ones, so it is the fourth European Cup club.
    for (const CTeamList* l : {&englishEntrants, &seededEntrants, &europeanCupEntrants, &extraEntrants}) {
        if (index < l->count) return l->data[index];
        index -= l->count;
    }
    return 0;
}

int CUEFACup::HasTeam(int team) {
    if (!team) return 0;
    for (const CTeamList* l : {&englishEntrants, &seededEntrants, &europeanCupEntrants, &extraEntrants})
        if (l->Contains(team)) return 1;
    return 0;
}

CDate* CUEFACup::GetDate(int index) {
    if (index == 124) return &finalDate;
    for (int r = 0; r < kRounds - 1 && index >= 0; ++r) {
        // Index 100 becomes 36, then 4, and is the fifth date of round 2. Stepping by kMatches
        // keeps the numbering fixed even while the arrays are empty, when the answer is null.
        if (index < kMatches[r]) return index < matchDates[r].count ? &matchDates[r].data[index] : nullptr;
        index -= kMatches[r];
    }
    return nullptr;
}

CDate* CUEFACup::GetFirstDate(CDate* out) {
    *out = matchDates[0].count ? matchDates[0].data[0] : CDate();
    return out;
}

CDate* CUEFACup::GetLastDate(CDate* out) {
    *out = finalDate;
    return out;
}

int CUEFACup::GetFinalPosition(int team) {
    if (!HasTeam(team)) return 8;
    // The champion is tested first because it is also in the final's club list and would otherwise
    // answer 1. Further down, a club in round 4 but not in round 5 fails p = 1 and answers 2 once
    // state is 5 or more.
    if (state == kFinished && team == winner) return 0;
    // Position p: reached round 6 - p, tested while state is 7 - p or later.
    for (int p = 1; p <= 5; ++p)
        if (state >= 7 - p && Holds(roundTeams[6 - p], team)) return p;
    return 6;
}

const char* CUEFACup::GetPositionName(int position) {
    return position >= 0 && position < 9 ? kPositions[position] : nullptr;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CUEFACup::Fields(V& v, Self& c) {
    v.Key("CUEFA");
    // States 1 to 7 are stored as 3 to 9 and 0 stays 0, so state 5 is written as 7 and read back
    // as 5. Any other code leaves state as it was before reading.
    uint8_t code = uint8_t(c.state == 0 ? 0 : c.state + 2);
    v.U8(code);
    uint8_t valid = c.entrantsValid ? 1 : 0;
    v.U8(valid);
    if constexpr (V::kReading) {
        if (code == 0) c.state = 0;
        else if (code >= 3 && code <= 9) c.state = code - 2;
        c.entrantsValid = valid == 1;
    }
    IdListField(v, c.englishEntrants);
    v.I16(c.holder);
    IdListField(v, c.seededEntrants);
    IdListField(v, c.europeanCupEntrants);
    IdListField(v, c.extraEntrants);
    for (int r = 0; r < kRounds && !v.Failed(); ++r) {
        // The record carries no sizes for these arrays; the loops below run over what is already
        // allocated. That is why Load must allocate before reading, and why the sizes are checked
        // first.
        v.Require(c.roundTeams[r].count == kClubs[r] && c.roundMatches[r].count == kMatches[r] &&
                  (r == kRounds - 1 || c.matchDates[r].count == kMatches[r]));
        for (auto& t : c.roundTeams[r]) v.I16(t);
        for (auto& m : c.roundMatches[r]) MatchField(v, m);
        if (r < kRounds - 1)
            for (int i = 0; i < c.matchDates[r].count; ++i)
                DateField(v, c.matchDates[r].data[i], CDateNeed::kGameDay, "the date of match %d of round %d", i + 1,
                          r + 1);
    }
    DateField(v, c.finalDate, CDateNeed::kGameDay, "the date of the final");
    v.I16(c.winner);
    v.I16(c.runnerUp);
}

int CUEFACup::Save(CDataWriter& w) { return HaveRounds() ? WriteFieldsOrRewind(w, *this) : 0; }

int CUEFACup::Load(CDataReader& r) {
    if (!HaveRounds() || !r.IsOpen()) return 0;
    // Read into a fresh cup: no selection runs and a refused record leaves
    // this one as it was.
    CUEFACup fresh(id);
    // Fields keeps the existing state when it meets an unknown code, so the fresh cup starts from
    // the current one.
    fresh.state = state;
    fresh.AllocateRounds(0);
    if (!ReadFields(r, fresh)) return 0;
    *this = std::move(fresh);
    return 1;
}
