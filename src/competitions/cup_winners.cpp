// The Cup Winners' Cup: its entrants, its draws and rounds day by day, and
// its state record.
#include "competitions/cup_winners.h"

#include <type_traits>
#include <utility>

#include "frame/fields.h"
#include "frame/log.h"
#include "platform/rand.h"

using euro::AddFromCountries;
using euro::Holds;

namespace {
// Two legs make a round's matches equal its clubs; the final is one match. The first 32 places are
// 15 direct clubs, 7 and 8 from the two country groups, the English club and the holder.
constexpr int kClubs[CCupWinnersCup::kRounds] = {32, 16, 8, 4, 2};
constexpr int kMatches[CCupWinnersCup::kRounds] = {32, 16, 8, 4, 1};
constexpr int kSetUpValue[4] = {75, 80, 85, 90};
constexpr uint32_t kRoundBit[4] = {0x200, 0x400, 0x800, 0x1000};
// One entry more than the second legs: the fifth is the date of the final.
const CDate kFirstLegs[5] = {CDate(18, 9, 1997), CDate(23, 10, 1997), CDate(5, 3, 1998), CDate(2, 4, 1998),
                             CDate(13, 5, 1998)};
const CDate kSecondLegs[4] = {CDate(2, 10, 1997), CDate(6, 11, 1997), CDate(19, 3, 1998), CDate(16, 4, 1998)};

// Indexed by leg x 6 + round; the cup's rounds use 1..5 and 7..10.
const char* const kLegNames[12] = {"Round 1 - 1st", "1/16 Final - 1st", "1/8 Final - 1st", "Qtr Finals - 1st",
                                   "Semifinals - 1st", "Final", "Round 1 - 2nd", "1/16 Final - 2nd",
                                   "1/8 Final - 2nd", "Qtr Finals - 2nd", "Semifinals - 2nd", "Final"};
const char* const kPositions[7] = {"Champion",  "Finalist",   "Semifinalist", "Qtr. Finals",
                                   "1/8 Final", "1/16 Final", "Round 1"};
const char* const kDrawSubtitles[4] = {"1/16 Final", "1/8 Final", "Qtr. Finals", "Semifinals"};

const int kDirectCountries[30] = {46, 19, 49, 17, 56, 15, 35, 29, 62, 20, 112, 21, 23, 7,  33,
                                  11, 39, 37, 42, 32, 77, 45, 58, 90, 40, 31,  114, 38, 34, 6};
const int kSeedingCountries[16] = {36, 22, 24, 2, 27, 47, 30, 55, 26, 5, 50, 12, 18, 53, 44, 48};

constexpr int16_t kFirstEnglish = 312;
// The 17 clubs that are not placed directly, in no group order: InitFirstSeason sorts them into
// the 7, the 8, the English club and the holder.
const int16_t kFirstEntrants[17] = {221, 19, 514, 412, 803, 606, 312, 1005, 1302,
                                    1153, 755, 856, 1202, 955, 1357, 1453, 1106};
const int16_t kFirstDirect[30] = {1051, 1258, 1407, 902, 1751, 1652, 2103, 1705, 2503, 1551, 1502, 1903, 2059, 2152, 1853,
                                  0,    0,    0,    0,   0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

bool InCountries(const CIdList& countries, int club) {
    // A negative country counts as no match and is never looked up.
    const int c = complink::TeamCountry(club);
    return c >= 0 && countries.Contains(c);
}
}  // namespace

static_assert(std::is_move_assignable_v<CCupWinnersCup>, "a loaded record replaces the cup whole");

CCupWinnersCup::CCupWinnersCup(int competitionId) : CEuropeanKnockoutCup(competitionId, kRounds) {}

// ---------------------------------------------------------------- entrants

int CCupWinnersCup::AllocateRounds(int freeOnly) {
    entrantsValid = 0;
    seedingCountries.Free();
    group1Entrants.Free();
    group2Entrants.Free();
    FreeRounds();
    // Dates are wiped here too, so they have to be set after SelectEntrants, which calls this.
    // state, holder, holderCandidate and englishEntrant are left alone.
    for (int r = 0; r < kRounds; ++r) firstDate[r] = secondDate[r] = CDate();
    if (!freeOnly) MakeRounds(kClubs, kMatches);
    return 1;
}

int CCupWinnersCup::SelectEntrants(int english, int newHolder, const CTeamList& exclusion) {
    CTeamList taken(exclusion);
    // A holder already in another European cup (or the English club) is none.
    const bool holderEnters = newHolder && newHolder != english && !exclusion.Contains(newHolder);
    // Reserved before any draw, so that the holder cannot also come in as a direct or group club.
    if (holderEnters) taken.AddUnique(newHolder);
    winner = 0;
    AllocateRounds(0);

    CIdList direct;
    for (int c : kDirectCountries) direct.AddUnique(c);
    CTeamList placed;
    // Thirty countries are offered for 15 places. Fixed-table clubs are asked for first, and the
    // second call requests only the shortfall: with 11 placed it asks for 4.
    AddFromCountries(placed, direct, kDirectCount, 1, taken);
    if (placed.count < kDirectCount) AddFromCountries(placed, direct, kDirectCount - placed.count, 2, taken);
    // A zero marks a free slot, which DrawFirstRound looks for; a shortage of direct clubs
    // therefore leaves more slots open, not a gap in the middle.
    for (int i = 0; i < roundTeams[0].count; ++i) roundTeams[0].data[i] = i < placed.count ? placed.data[i] : 0;

    for (int c : kSeedingCountries) seedingCountries.AddUnique(c);
    englishEntrant = int16_t(english);
    taken.AddUnique(english);
    holderCandidate = int16_t(newHolder);

    CIdList group1, group2, group3;
    group1.AddCountryGroup1();
    group2.AddCountryGroup2();
    group3.AddCountryGroup3();
    AddFromCountries(group2Entrants, group2, kGroup2Count, 1, taken);
    AddFromCountries(group1Entrants, group1, kGroup1Count, 1, taken);
    if (group1Entrants.count < kGroup1Count) {
        // The countries without a club yet, with clubs of any kind.
        CIdList rest;
        for (int16_t c : group1) {
            bool used = false;
            // Marks a country as used when one of the clubs already chosen comes from it. With 5
            // of 7 places filled, the second draw asks for 2 clubs and sees only the countries
            // still unrepresented.
            for (int16_t t : group1Entrants) used = used || complink::TeamCountry(t) == c;
            if (!used) rest.AddUnique(c);
        }
        AddFromCountries(group1Entrants, rest, kGroup1Count - group1Entrants.count, 2, taken);
    }

    if (holderEnters) {
        holder = int16_t(newHolder);
    } else {
        // A club of country 54 stands in: a fixed-table club, else any of
        // that country, else any club of the third group.
        CIdList stand;
        stand.AddUnique(kHolderCountry);
        CTeamList one;
        AddFromCountries(one, stand, 1, 1, taken);
        if (!one.count) AddFromCountries(one, stand, 1, 2, taken);
        if (!one.count) {
            AddFromCountries(one, group3, 1, 0, taken);
            if (one.count) LogLine("%s: no club of country %d to stand in for the holder; %d does.", GetName(), kHolderCountry, one.data[0]);
        }
        // Stays 0 when even the third group has no club to offer, and the check at the end then
        // makes the selection invalid.
        holder = one.count ? one.data[0] : 0;
    }

    // One attempt per missing club, so the loops end even if nothing can be found. The second
    // group falls back on the third, and the first on the second.
    for (int missing = kGroup2Count - group2Entrants.count; missing > 0; --missing)
        AddFromCountries(group2Entrants, group3, 1, 0, taken);
    for (int missing = kGroup1Count - group1Entrants.count; missing > 0; --missing)
        AddFromCountries(group1Entrants, group2, 1, 0, taken);

    // AllocateRounds set this to 0, and it turns true only with both groups full and both single
    // places taken. GetTeam and HasTeam answer 0 for everything while it is false.
    entrantsValid = group2Entrants.count == kGroup2Count && group1Entrants.count == kGroup1Count && englishEntrant &&
                    holder && taken.Contains(englishEntrant) && taken.Contains(holder);
    return entrantsValid;
}

void CCupWinnersCup::SetFirstSeasonDates() {
    for (int r = 0; r < kRounds; ++r) {
        firstDate[r] = kFirstLegs[r];
        // The final has no second leg, so its entry is left as a default date.
        secondDate[r] = r < kRounds - 1 ? kSecondLegs[r] : CDate();
    }
}

int CCupWinnersCup::InitFirstSeason() {
    CTeamList none;
    SelectEntrants(kFirstEnglish, 0, none);
    group1Entrants.Free();
    group2Entrants.Free();
    CIdList group1, group2;
    group1.AddCountryGroup1();
    group2.AddCountryGroup2();
    // The table does not say which club is which. Fixed-table clubs go to the group their country
    // belongs to, and a club that fits neither group and is not the English one becomes the
    // holder; if there were two such clubs, the later would win.
    for (int16_t t : kFirstEntrants) {
        if (IsFixedEuropeanTeam(t) && InCountries(group1, t))
            group1Entrants.Add(t);
        else if (IsFixedEuropeanTeam(t) && InCountries(group2, t))
            group2Entrants.Add(t);
        else if (t != englishEntrant)
            holder = t;
    }
    int n = 0;
    for (int i = 0; i < roundTeams[0].count; ++i) roundTeams[0].data[i] = 0;
    // The table's 15 trailing zeros are skipped, so the clubs land in slots 0 to 14 and the rest
    // stay free for DrawFirstRound.
    for (int16_t t : kFirstDirect)
        if (t && n < kDirectCount && n < roundTeams[0].count) roundTeams[0].data[n++] = t;
    SetFirstSeasonDates();
    state = kNotDrawn;
    return 1;
}

// ---------------------------------------------------------------- the day

void CCupWinnersCup::DrawFirstRound() {
    CDynArray<int16_t>& clubs = roundTeams[0];
    int e = 0;
    // Puts a club in the next free slot and never overwrites a direct one. e stays on the slot
    // just filled, and the next call steps past it because it is no longer 0. Passing 0 uses up no
    // slot, and clubs beyond the last slot are dropped.
    auto enter = [&](int t) {
        while (e < clubs.count && clubs.data[e]) ++e;
        if (e < clubs.count) clubs.data[e] = int16_t(t);
    };
    enter(englishEntrant);
    enter(holder);
    for (const CTeamList* l : {&group1Entrants, &group2Entrants})
        for (int16_t t : *l) enter(t);
    // Seeds are chosen by country, using the list stored by SelectEntrants, and not by the group
    // through which a club entered.
    CTeamList seeded;
    seeded.AddTeamsOfCountries(seedingCountries, 0, nullptr);
    DrawFirstRoundTies(seeded);
    ShowRoundDraw(0, GetName(), kDrawSubtitles[0]);
}

void CCupWinnersCup::DrawRound(int r) {
    DrawRoundTies(r, true);
    ShowRoundDraw(r, GetName(), kDrawSubtitles[r]);
}

int CCupWinnersCup::ProcessDay(const CDate& date) {
    if (!HaveRounds()) return 0;
    // Draws only while the first match has no home side, and only on the exact first-leg date. The
    // new round can be played in this same call, because state is read again below.
    if (state == kNotDrawn && !roundMatches[0].data[0].homeTeamId && date == firstDate[0]) DrawFirstRound();
    // State r has round r - 1 in play. The loop stops at 3, as round 4 is the final and is set up
    // after the semi-finals instead.
    for (int r = 1; r <= 3; ++r)
        if (state == r && (RoundFull(r) || PreviousRoundOver(r, date))) DrawRound(r);
    int played = 0;
    if (state >= 1 && state <= 4) {
        const int r = state - 1;
        played = PlayLegs(r, date, kSetUpValue[r], kRoundBit[r], true);
        // Comes after PlayLegs because the finalists are known only when the semi-finals' second
        // legs, held on secondDate[3], have been played.
        if (state == 4 && date == secondDate[3]) SetUpFinal(true, euro::kMaxVenueDraws);
    } else if (state == kFinalSetUp && date == firstDate[4] && !roundMatches[FinalRound()].data[0].played) {
        // No place for a runner-up is passed; GetRunnerUp works it out from the final match
        // itself.
        played = PlayFinal(100, 50, 50, 100, nullptr);
    }
    return played;
}

// ---------------------------------------------------------------- queries

const CDate* CCupWinnersCup::MatchDate(int round, int i) const {
    if (round < 0 || round >= kRounds || !HaveRounds() || i < 0 || i >= roundMatches[round].count) return nullptr;
    if (round == kRounds - 1) return &firstDate[round];
    // Dates are kept per leg, not per match. Round 1 has 16 matches, so 0 to 7 answer the
    // first-leg date and 8 to 15 the second.
    return i < Ties(round) ? &firstDate[round] : &secondDate[round];
}

const char* CCupWinnersCup::LegName(int round, bool second) const {
    if (round < 0 || round >= kRounds) return nullptr;
    if (round == kRounds - 1) return kLegNames[5];
    // Round 3, second leg, gives 6 + 3 + 1 = 10, "Semifinals - 2nd". The + 1 skips the "Round 1"
    // names at 0 and 6.
    return kLegNames[(second ? 6 : 0) + round + 1];
}

int CCupWinnersCup::GetRoundsReached(int team) const {
    int n = 0;
    // The first round is left out: a club beaten there scores 0, and one beaten in the semi-finals
    // scores 3.
    for (int r = 1; r < kRounds; ++r) n += Holds(roundTeams[r], team);
    return n;
}

char* CCupWinnersCup::GetRoundName(int group, const CDate& date, char* buffer, size_t size) {
    if (group != 0 || !HaveRounds()) return nullptr;
    // This name remains when the date matches none of the nine. There is no early exit, so if two
    // entries share a date the later one gives the name.
    const char* name = kLegNames[0];
    for (int i = 0; i < 9; ++i) {
        const CDate* d = GetDate(i);
        if (!d || !(*d == date)) continue;
        // Even entries are first legs and odd ones second legs. Entry 5 gives 6 + 2 + 1 = 9, "Qtr
        // Finals - 2nd".
        name = i == 8 ? kLegNames[5] : kLegNames[(i % 2 ? 6 : 0) + i / 2 + 1];
    }
    return CopyName(name, buffer, size);
}

// The 2 are the English club and the holder, counted even if unset. A full cup gives 17; the
// direct clubs are not included.
int CCupWinnersCup::GetNumTeams() { return group1Entrants.count + group2Entrants.count + 2; }

int CCupWinnersCup::GetTeam(int index) {
    if (!entrantsValid || index < 0) return 0;
    if (index == 0) return englishEntrant;
    --index;
    // Index 0 is the English club, 1 to 7 the first group, 8 to 15 the second and 16 the holder.
    // Index 10 is 9 after the English club and 2 after the first group, so it is the third club of
    // the second.
    for (const CTeamList* l : {&group1Entrants, &group2Entrants}) {
        if (index < l->count) return l->data[index];
        index -= l->count;
    }
    return index == 0 ? holder : 0;
}

int CCupWinnersCup::HasTeam(int team) {
    if (!team) return 0;
    for (int i = 0; i < GetNumTeams(); ++i)
        if (GetTeam(i) == team) return 1;
    return 0;
}

CDate* CCupWinnersCup::GetDate(int index) {
    if (index < 0 || index > 8) return nullptr;
    if (index == 8) return &firstDate[4];
    return index % 2 ? &secondDate[index / 2] : &firstDate[index / 2];
}

int CCupWinnersCup::GetRunnerUp() {
    if (state != kFinished || !HaveRounds()) return 0;
    const CMatch& f = roundMatches[FinalRound()].data[0];
    // The winner is one of the two sides, so the other is the runner-up. Before state 6 there is
    // no result to read, and the answer is 0.
    return f.homeTeamId == winner ? f.awayTeamId : f.homeTeamId;
}

CDate* CCupWinnersCup::GetFirstDate(CDate* out) {
    *out = firstDate[0];
    return out;
}

CDate* CCupWinnersCup::GetLastDate(CDate* out) {
    *out = firstDate[4];
    return out;
}

int CCupWinnersCup::GetFinalPosition(int team) {
    // Tested first because the champion is also in the final's list. A club in round 2 but no
    // later one gets 3 once state is 3 or more; a club found in no round after the first gets 5,
    // even if it never entered.
    if (state == kFinished && team && team == winner) return 0;
    // Position p: reached round 5 - p, tested while state is 6 - p or later.
    for (int p = 1; p <= 4; ++p)
        if (state >= 6 - p && Holds(roundTeams[5 - p], team)) return p;
    return 5;
}

const char* CCupWinnersCup::GetPositionName(int position) {
    return position >= 0 && position < 7 ? kPositions[position] : nullptr;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CCupWinnersCup::Fields(V& v, Self& c) {
    v.Key("RECOPA");
    // States 1 to 6 are stored as 2 to 7 and 0 as 0. A code outside these leaves state unchanged
    // when reading, which is why Load copies the current state into the fresh cup first.
    uint8_t code = uint8_t(c.state == 0 ? 0 : c.state + 1);
    v.U8(code);
    uint8_t valid = c.entrantsValid ? 1 : 0;
    v.U8(valid);
    if constexpr (V::kReading) {
        if (code == 0) c.state = 0;
        else if (code >= 2 && code <= 7) c.state = code - 1;
        c.entrantsValid = valid == 1;
    }
    v.I16(c.englishEntrant);
    v.I16(c.holder);
    v.I16(c.holderCandidate);
    IdListField(v, c.seedingCountries);
    IdListField(v, c.group1Entrants);
    IdListField(v, c.group2Entrants);
    for (int r = 0; r < kRounds && !v.Failed(); ++r) {
        // Array sizes are not part of the record, so the cup must be allocated to these sizes
        // before its fields are read.
        v.Require(c.roundTeams[r].count == kClubs[r] && c.roundMatches[r].count == kMatches[r]);
        for (auto& t : c.roundTeams[r]) v.I16(t);
        // For the final only the two clubs are handled in the loop. Its match and single date
        // follow below, since it has no second-leg date to store.
        if (r == kRounds - 1) break;
        for (auto& m : c.roundMatches[r]) MatchField(v, m);
        DateField(v, c.firstDate[r], CDateNeed::kGameDay, "the first-leg date of round %d", r + 1);
        DateField(v, c.secondDate[r], CDateNeed::kGameDay, "the second-leg date of round %d", r + 1);
    }
    if (!v.Failed()) MatchField(v, c.roundMatches[kRounds - 1].data[0]);
    DateField(v, c.firstDate[kRounds - 1], CDateNeed::kGameDay, "the date of the final");
    v.I16(c.winner);
}

int CCupWinnersCup::Save(CDataWriter& w) { return HaveRounds() ? WriteFieldsOrRewind(w, *this) : 0; }

int CCupWinnersCup::Load(CDataReader& r) {
    if (!HaveRounds() || !r.IsOpen()) return 0;
    CCupWinnersCup fresh(id);
    fresh.state = state;
    fresh.AllocateRounds(0);
    if (!ReadFields(r, fresh)) return 0;
    *this = std::move(fresh);
    return 1;
}
