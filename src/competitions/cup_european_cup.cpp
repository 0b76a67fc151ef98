// The European Cup: its season's entrants, the qualifying rounds, the
// knockout rounds and the final with their prize money, the competition's
// answers and its state record. The group stage is in cup_european_groups.cpp.
#include "competitions/cup_european_cup.h"

#include <type_traits>
#include <utility>

#include "competitions/cup_uefa.h"
#include "competitions/statefile.h"
#include "frame/fields.h"
#include "frame/log.h"
#include "platform/rand.h"

namespace {
// Indexed by round, 0 to 5. Round 2 is the group round, so its entry is left empty in both leg
// tables and its days come from kGroupDates. The final, round 5, has a first-leg date only.
const CDate kFirstLegs[CEuropeanCup::kRounds] = {CDate(23, 7, 1997), CDate(13, 8, 1997), CDate(),
                                                 CDate(4, 3, 1998),  CDate(1, 4, 1998),  CDate(20, 5, 1998)};
const CDate kSecondLegs[CEuropeanCup::kRounds] = {CDate(30, 7, 1997), CDate(27, 8, 1997), CDate(),
                                                  CDate(18, 3, 1998), CDate(15, 4, 1998), CDate()};
// These are match days and not groups. The code sizes and walks them with kGroups, because there
// happen to be six groups and also six match days; changing one number means separating the two
// uses.
const CDate kGroupDates[CEuropeanCup::kGroups] = {CDate(17, 9, 1997),  CDate(1, 10, 1997),  CDate(22, 10, 1997),
                                                  CDate(5, 11, 1997),  CDate(26, 11, 1997), CDate(10, 12, 1997)};

// The same fifteen ids, in the same order, open kFirstRoundCountryIds. The countries in the pot
// are therefore a subset of the first-round countries, which is what lets DrawFirstRound find pot
// clubs among the entrants.
const int kPotCountryIds[15] = {54, 46, 19, 49, 17, 56, 15, 35, 29, 62, 20, 112, 21, 23, 7};
const int kFirstRoundCountryIds[30] = {54, 46, 19, 49, 17, 56, 15, 35, 29, 62, 20, 112, 21, 23, 7,
                                      33, 11, 39, 37, 42, 32, 45, 58, 90, 40, 31, 114, 38, 34, 6};

// The first season: the 1996-97 runner-up, champion and holder, then the
// clubs that replace what the set-up chose.
constexpr int16_t kFirstRunnerUp = 307, kFirstChampion = 303, kFirstHolder = 401;
// Neighbours form a tie with the home club of the first leg in front: entries 0 and 1 make 1603
// against 1851, entries 2 and 3 make 1952 against 1554.
const int16_t kFirstSeasonFirstRound[30] = {1603, 1851, 1952, 1554, 902,  703,  4000, 2151, 1707, 4025,
                                 2502, 1902, 2103, 4050, 1505, 1401, 4075, 2553, 2005, 4100,
                                 1251, 2203, 1053, 4125, 2054, 1751, 1802, 1102, 2253, 1651};
// One entry for each slot of the second round, where slots 2k and 2k+1 meet in tie k. Seventeen
// clubs are fixed and the fifteen zeros are free slots, one for the winner of each first-round
// tie.
const int16_t kFirstSeasonSecondRound[32] = {0,   751, 0, 1351, 1001, 0, 0,   1003, 1303, 0,   1151, 1452, 951, 0,   1, 0,
                                  1203, 0,  307, 0,  802,  0, 415, 0,    0,    502, 0,    205,  0,   602, 0, 854};
// The holder, 401, has to stay in front, because DeriveHolder takes the first club of the list for
// the holder. The champion, 303, is filtered out in InitFirstSeason, since it is kept in
// leagueChampion.
const int16_t kFirstSeasonGroupStage[8] = {401, 202, 4, 505, 406, 804, 601, 303};

// Prize money (internal units) and its messages.
constexpr int32_t kSemiFinalPrize = 325000000, kFinalPrize = 400000000;
// The pound sign stands in a literal of its own because a hex escape takes in every hex digit that
// follows it; joined up, the 1 would become part of the escape. The amounts work out at 200 units
// to the pound: 325000000 / 200 = 1625000.
const char* const kSemiFinalMessage =
    "Your team receives \xA3" "1.625 million from UEFA for your qualification\nto the semifinals of this competition.";
const char* const kFinalMessage =
    "Your team receives \xA3" "2 million from UEFA for your qualification\nto the final of this competition.";

// Indexed by final position. A club whose last round was r gets position 6 - r, so the order here
// runs from the cup winner back to the first round.
const char* const kPositions[7] = {"Champion", "Finalist", "Semifinalist", "Qtr. Finals",
                                   "1/8 Final", "Round 2",  "Round 1"};
// Entry 2 only keeps the round numbers aligned; the group round's name is given as a literal
// wherever its days are matched.
const char* const kFirstLegNames[CEuropeanCup::kRounds] = {"Round 1 - 1st", "Round 2 - 1st", "1/8 Final",
                                                           "Qtr Finals - 1st", "Semifinals - 1st", "Final"};
const char* const kSecondLegNames[CEuropeanCup::kRounds] = {"Round 1 - 2nd", "Round 2 - 2nd", "1/8 Final",
                                                            "Qtr Finals - 2nd", "Semifinals - 2nd", "Final"};

// Meant for the two-legged rounds 0, 1, 3 and 4. The second leg of a quarter-final, round 3, gives
// 0x800 | 0x2 | 0x80000 = 0x80802. Group matches and the final pass the fixed values 0x80010 and
// 0x82000 instead, and PlayEuropeanMatch compares against exactly those.
uint32_t LegFlags(int round, bool second) {
    const uint32_t bit = round <= 1 ? 0x80 : round == 3 ? 0x800 : 0x1000;
    return bit | (second ? 0x2u : 0x1u) | 0x80000u;
}

// n clubs of n countries of the list; the chosen clubs join taken.
void AddFromCountries(CTeamList& into, const CIdList& countries, int n, int kind, CIdList& taken) {
    // Only the clubs appended by this call go into taken, so the length before the call marks
    // where they start.
    const int before = into.count;
    into.AddTeamsFromRandomCountries(countries, n, kind, &taken);
    for (int i = before; i < into.count; ++i) taken.AddUnique(into.data[i]);
}

bool InCountries(const CIdList& countries, int club) {
    const int c = complink::TeamCountry(club);
    return c >= 0 && countries.Contains(c);
}

// Searches the half-open range from..to; a negative or too large end means the whole list. A zero
// entry is a free place, and -1 says there is none.
int FirstFree(const CDynArray<int16_t>& list, int from = 0, int to = -1) {
    if (to < 0 || to > list.count) to = list.count;
    for (int i = from; i < to; ++i)
        if (!list.data[i]) return i;
    return -1;
}

// Zero marks an empty place, so it is refused at once; otherwise any list with a gap would seem to
// hold club 0.
bool Holds(const CDynArray<int16_t>& list, int team) {
    if (!team) return false;
    for (int16_t t : list)
        if (t == team) return true;
    return false;
}
}  // namespace

static_assert(std::is_move_assignable_v<CEuropeanCup>, "a loaded record replaces the cup whole");

CEuropeanCup::CEuropeanCup(int competitionId) : CEuropeanCompetition(competitionId) {}

// ---------------------------------------------------------------- season

int CEuropeanCup::AllocateSeason(int freeOnly) {
    // Everything is released first, so the call works on a cup in any state. With freeOnly set it
    // stops there and reports success. Dates, state, holder, champion and runner-up are not
    // touched, which lets SwapOut drop the big arrays and nothing else.
    firstRoundPotCountries.Free();
    for (CTeamList* l : {&firstRoundEntrants, &secondRoundGroup2Clubs, &secondRoundGroup1Clubs, &groupStageClubs}) l->Free();
    for (int r = kRounds - 1; r >= 0; --r) {
        roundMatches[r].Free();
        roundTeams[r].Free();
    }
    drawNumbers.Free();
    setUpComplete = 0;
    if (freeOnly) return 1;
    for (int r = 0; r < kRounds; ++r) {
        roundTeams[r].InitItems(kRoundClubs[r]);
        roundMatches[r].InitItems(kRoundMatches[r]);
    }
    drawNumbers.InitItems(24);
    // Sized is the check that every array got its full length. If one did not, the rest is
    // released again, so a failed call leaves empty arrays and not a half-built season. The inner
    // call ends at the freeOnly return.
    if (!Sized()) {
        AllocateSeason(1);
        return 0;
    }
    return 1;
}

// The draws and ProcessDay ask this before they index the round arrays with fixed positions. It is
// false after SwapOut, and the cup then does nothing for the day.
bool CEuropeanCup::Sized() const {
    for (int r = 0; r < kRounds; ++r)
        if (roundTeams[r].count != kRoundClubs[r] || roundMatches[r].count != kRoundMatches[r]) return false;
    return drawNumbers.count == 24;
}

// Picks the season's clubs list by list. Each list adds its picks to taken before the next is
// filled, so the order of the blocks decides who gets first choice. The result is 1 only when
// every list has its full length; an incomplete season is still left in place. The state is not
// changed here.
int CEuropeanCup::SetUpSeason(int newRunnerUp, int champion, int newHolder) {
    CIdList taken;
    // The three special clubs are reserved before any draw, so none of them can also turn up as an
    // ordinary entrant. A zero means there is no such club.
    for (int t : {newRunnerUp, champion, newHolder})
        if (t) taken.AddUnique(t);
    winner = runnerUp = 0;
    AllocateSeason(0);
    for (int c : kPotCountryIds) firstRoundPotCountries.AddUnique(c);

    CIdList firstCountries, group1, group2, group3;
    for (int c : kFirstRoundCountryIds) firstCountries.AddUnique(c);
    group1.AddCountryGroup1();
    group2.AddCountryGroup2();
    group3.AddCountryGroup3();

    // One club for each of the thirty countries. These picks are recorded in taken by hand; if
    // some countries gave no club, the gap is filled with clubs of kind 2 from the same countries.
    firstRoundEntrants.AddOneTeamPerCountry(firstCountries, 1, &taken);
    for (int16_t t : firstRoundEntrants) taken.AddUnique(t);
    if (firstRoundEntrants.count < kFirstRoundCount)
        AddFromCountries(firstRoundEntrants, firstCountries, kFirstRoundCount - firstRoundEntrants.count, 2, taken);

    // The runner-up who is the holder plays in the groups; a ninth club of
    // the second group takes its place in the second round.
    const bool runnerUpHolds = newRunnerUp && newRunnerUp == newHolder;
    // The second round needs seventeen direct clubs beside fifteen first-round winners. That is 8
    // + 8 + the runner-up normally, or 9 + 8 when the runner-up holds the cup. The same number is
    // used for topping up and for the completeness test below.
    const int group2Wanted = kGroup2Count + (runnerUpHolds ? 1 : 0);
    AddFromCountries(secondRoundGroup2Clubs, group2, kGroup2Count, 1, taken);
    if (runnerUpHolds) AddFromCountries(secondRoundGroup2Clubs, group2, 1, 1, taken);

    AddFromCountries(secondRoundGroup1Clubs, group1, 7, 1, taken);
    CIdList extraCountry;
    // Seven clubs come from group 1 and the eighth from country 55, or from 22 if the holder is
    // itself from 55.
    extraCountry.AddUnique(complink::TeamCountry(newHolder) == 55 ? 22 : 55);
    AddFromCountries(secondRoundGroup1Clubs, extraCountry, 1, 1, taken);

    leagueRunnerUp = int16_t(newRunnerUp);
    CIdList groupCountries;
    if (!newHolder || newHolder == champion) {
        // No holder of its own (none, or the champion): all seven countries.
        holder = 0;
        groupCountries = group1;
    } else {
        holder = int16_t(newHolder);
        // The holder must be the first club added, since DeriveHolder later recognises it by that
        // position. It takes the place of country 55, so the list has seven clubs either way:
        // seven countries, or the holder and six.
        groupStageClubs.Add(newHolder);
        groupCountries = group1;
        groupCountries.Remove(55);
    }
    // Counting from here leaves out the holder, which was reserved at the start.
    const int before = groupStageClubs.count;
    groupStageClubs.AddOneTeamPerCountry(groupCountries, 1, &taken);
    for (int i = before; i < groupStageClubs.count; ++i) taken.AddUnique(groupStageClubs.data[i]);
    leagueChampion = int16_t(champion);

    // Short lists are topped up one club at a time from any kind of club.
    auto topUp = [&](CTeamList& list, int wanted, const CIdList& countries) {
        // The number of tries is fixed when the loop starts, so countries with no club left cannot
        // keep it running. The list then stays short and setUpComplete becomes 0.
        for (int missing = wanted - list.count; missing > 0; --missing) AddFromCountries(list, countries, 1, 0, taken);
    };
    topUp(firstRoundEntrants, kFirstRoundCount, group3);
    topUp(secondRoundGroup2Clubs, group2Wanted, group3);
    topUp(secondRoundGroup1Clubs, kGroup1Count, group2);
    topUp(groupStageClubs, kGroupStageCount, group2);

    setUpComplete = firstRoundPotCountries.count == kPotCountries && firstRoundEntrants.count == kFirstRoundCount &&
                    secondRoundGroup2Clubs.count == group2Wanted && secondRoundGroup1Clubs.count == kGroup1Count &&
                    groupStageClubs.count == kGroupStageCount;

    // The draw numbers: distinct, 1..9999.
    for (int i = 0; i < drawNumbers.count; ++i) {
        // Zero counts as used, which keeps the numbers at 1 or above. Only the numbers before i
        // are compared, as the later ones are not drawn yet.
        auto used = [&](int value) {
            if (value == 0) return true;
            for (int j = 0; j < i; ++j)
                if (drawNumbers.data[j] == value) return true;
            return false;
        };
        int value = plat::RandBelow(10000);
        // Random tries are limited to kMaxDrawMisses. After that the next loop walks 1, 2, 3 and
        // so on to the lowest unused value. At most 23 numbers are already taken, so it ends
        // quickly and the result stays distinct.
        for (int misses = 0; used(value) && misses < euro::kMaxDrawMisses; ++misses) value = plat::RandBelow(10000);
        for (int lowest = 1; used(value); ++lowest) value = lowest;
        drawNumbers.data[i] = int16_t(value);
    }
    return setUpComplete;
}

void CEuropeanCup::SetFirstSeasonDates() {
    for (int r = 0; r < kRounds; ++r) {
        // The empty entries are copied as well, so a date left from an earlier season cannot
        // survive in the group round or as a second leg of the final.
        firstLegDates[r] = kFirstLegs[r];
        secondLegDates[r] = kSecondLegs[r];
    }
    for (int d = 0; d < kGroups; ++d) groupDates[d] = kGroupDates[d];
}

int CEuropeanCup::InitFirstSeason() {
    // The normal set-up runs first for its side effects: the arrays, the draw numbers, the pot
    // countries, the holder and the champion. The club lists are then overwritten. The value
    // returned speaks of the set-up's own choice and not of the fixed lists.
    const int complete = SetUpSeason(kFirstRunnerUp, kFirstChampion, kFirstHolder);
    firstRoundEntrants.Free();
    for (int16_t t : kFirstSeasonFirstRound) firstRoundEntrants.Add(t);
    for (int i = 0; i < kRoundClubs[0]; ++i) roundTeams[0].data[i] = kFirstSeasonFirstRound[i];
    for (int k = 0; k < 15; ++k) {
        CMatch& m = roundMatches[0].data[k];
        m.homeTeamId = uint16_t(kFirstSeasonFirstRound[2 * k]);
        m.awayTeamId = uint16_t(kFirstSeasonFirstRound[2 * k + 1]);
    }
    // Matches 0 to 14 are first legs and 15 to 29 the return legs, with match 15 + k reversing
    // match k. Match 0 is 1603 against 1851, so match 15 is 1851 against 1603.
    for (int k = 0; k < 15; ++k) {
        const CMatch& first = roundMatches[0].data[k];
        CMatch& second = roundMatches[0].data[15 + k];
        second.homeTeamId = first.awayTeamId;
        second.awayTeamId = first.homeTeamId;
    }
    for (CMatch& m : roundMatches[0]) m.venueTeamId = m.homeTeamId;

    secondRoundGroup2Clubs.Free();
    secondRoundGroup1Clubs.Free();
    // The runner-up is cleared because the loop below finds it again from the slot table: it is
    // the club that is not a fixed team of either country group. Should several clubs fall
    // through, the last one stands.
    leagueRunnerUp = 0;
    CIdList group1, group2;
    group1.AddCountryGroup1();
    group2.AddCountryGroup2();
    for (int i = 0; i < kRoundClubs[1]; ++i) {
        const int16_t t = kFirstSeasonSecondRound[i];
        roundTeams[1].data[i] = t;
        // A zero slot stays free in roundTeams[1]; SettleTie puts a first-round winner there.
        if (!t) continue;
        if (IsFixedEuropeanTeam(t) && InCountries(group1, t))
            secondRoundGroup1Clubs.Add(t);
        else if (IsFixedEuropeanTeam(t) && InCountries(group2, t))
            secondRoundGroup2Clubs.Add(t);
        else
            leagueRunnerUp = t;
    }
    groupStageClubs.Free();
    // leagueChampion was set by SetUpSeason. GetNumTeams and GetTeam count the champion
    // separately, so leaving it in this list would make it appear twice.
    for (int16_t t : kFirstSeasonGroupStage)
        if (t != leagueChampion) groupStageClubs.Add(t);
    SetFirstSeasonDates();
    // The ties are already filled in, so the season starts past the draw. With any state other
    // than kSetUp, DrawFirstRound leaves them alone.
    state = kFirstRound;
    return complete;
}

// ---------------------------------------------------------------- qualifying rounds

void CEuropeanCup::SeedSecondRound(int team) {
    // Even slots come first, which gives each of the sixteen ties one direct club. With seventeen
    // clubs the last finds the even slots full and takes the first free one, slot 1, so tie 0 has
    // two direct clubs. The slots 3, 5, up to 31 remain for the fifteen first-round winners.
    CDynArray<int16_t>& slots = roundTeams[1];
    for (int i = 0; i < slots.count; i += 2)
        if (!slots.data[i]) {
            slots.data[i] = int16_t(team);
            return;
        }
    if (const int i = FirstFree(slots); i >= 0) slots.data[i] = int16_t(team);
}

void CEuropeanCup::ShowRoundDraw(const char* round, int r) {
    const int n = roundMatches[r].count;
    CMatch* legs = roundMatches[r].data;
    // The second half of the array holds the return legs. The final has no such half, so a null
    // pointer is passed for it.
    euro::ShowDraw(id, GetName(), round, n, legs, r == 5 ? nullptr : legs + n / 2);
}

void CEuropeanCup::DrawFirstRound(const CDate&) {
    // Runs on the first day processed after set-up, whatever its date. A home club in the first
    // match means the draw has been made.
    if (state != kSetUp || !Sized() || roundMatches[0].data[0].homeTeamId) return;
    const CTeamList& entrants = firstRoundEntrants;
    CTeamList potClubs;
    potClubs.AddTeamsOfCountries(firstRoundPotCountries, 0, nullptr);
    // The pot is the part of the entrants that belongs to the pot countries. It is taken from the
    // entrants, so a pot club that did not enter cannot be drawn.
    CIdList pot;
    for (int16_t t : entrants)
        if (potClubs.Contains(t)) pot.AddUnique(t);

    constexpr int kTies = 15;
    CMatch* first = roundMatches[0].data;
    for (int k = 0; k < kTies; ++k) first[k].homeTeamId = first[k].awayTeamId = 0;
    // Looks only at the first so many ties. Callers pass a real club id, because zero would match
    // an unfilled side.
    auto inTies = [&](int club, int ties) {
        for (int k = 0; k < ties; ++k)
            if (first[k].homeTeamId == club || first[k].awayTeamId == club) return true;
        return false;
    };
    // A club of the pot heads each tie while the pot lasts.
    for (int k = 0; k < kTies; ++k) {
        // Here club serves as a flag first: -1 says some pot club has no tie yet, and 0 ends the
        // loop. It is then reset and used for the club drawn. With a pot of ten, ties 0 to 9 get
        // one pot club each and ties 10 to 14 stay empty for the next step.
        int club = 0;
        for (int16_t t : pot)
            if (!inTies(t, kTies)) club = -1;
        if (!club) break;
        club = 0;
        // Random tries come first and are limited; the scan that follows takes the first unplaced
        // pot club. One exists, as the flag has just shown, so every tie that gets this far is
        // given a club.
        for (int misses = 0; !club && misses < euro::kMaxDrawMisses; ++misses) {
            const int t = pot.data[plat::RandBelow(pot.count)];
            if (!inTies(t, k)) club = t;
        }
        for (int i = 0; !club && i < pot.count; ++i)
            if (!inTies(pot.data[i], k)) club = pot.data[i];
        // The coin decides which leg the pot club plays at home. The other side stays zero, and
        // that is how the next loop sees what is left to fill.
        if (plat::Rand() & 1)
            first[k].homeTeamId = uint16_t(club);
        else
            first[k].awayTeamId = uint16_t(club);
    }
    // The other sides from the rest; pot clubs only when no other club is
    // left (a pot of more than fifteen).
    for (int k = 0; k < kTies; ++k) {
        CMatch& m = first[k];
        // Each turn fills one side, home before away, so a tie takes two turns at most. A club is
        // looked for in three steps: at random outside the pot, in list order outside the pot,
        // then in list order among all entrants.
        while (!m.homeTeamId || !m.awayTeamId) {
            int club = 0;
            for (int misses = 0; !club && misses < euro::kMaxDrawMisses && entrants.count; ++misses) {
                const int t = entrants.data[plat::RandBelow(entrants.count)];
                if (t && !pot.Contains(t) && !inTies(t, kTies)) club = t;
            }
            for (int i = 0; !club && i < entrants.count; ++i) {
                const int t = entrants.data[i];
                if (t && !pot.Contains(t) && !inTies(t, kTies)) club = t;
            }
            for (int i = 0; !club && i < entrants.count; ++i) {
                const int t = entrants.data[i];
                if (t && !inTies(t, kTies)) club = t;
            }
            if (!club) break;   // too few entrants: a walkover
            if (!m.homeTeamId)
                m.homeTeamId = uint16_t(club);
            else
                m.awayTeamId = uint16_t(club);
        }
    }
    // A missing side is mirrored too. Such a match cannot be played, and SettleTie later sends the
    // club that is present through.
    for (int k = 0; k < kTies; ++k) {
        CMatch& second = first[kTies + k];
        second.homeTeamId = first[k].awayTeamId;
        second.awayTeamId = first[k].homeTeamId;
        second.played = first[k].played = 0;
    }
    for (CMatch& m : roundMatches[0]) m.venueTeamId = m.homeTeamId;
    // Short lists are padded with zeros. RoundComplete is then false for the round, and FindMatch
    // does not search it.
    for (int i = 0; i < roundTeams[0].count; ++i) roundTeams[0].data[i] = i < entrants.count ? entrants.data[i] : 0;

    // The second round is seeded now, so that its free slots are known when the first-round
    // winners arrive. The runner-up goes last and so gets slot 1, opposite the first club of group
    // 2. A runner-up who holds the cup is left out, since it enters in the groups.
    for (int16_t& t : roundTeams[1]) t = 0;
    for (const CTeamList* l : {&secondRoundGroup2Clubs, &secondRoundGroup1Clubs})
        for (int16_t t : *l) SeedSecondRound(t);
    if (!RunnerUpIsHolder() && leagueRunnerUp) SeedSecondRound(leagueRunnerUp);
    ShowRoundDraw("Round 1", 0);
    state = kFirstRound;
}

void CEuropeanCup::PairSecondRound(const CDate& date) {
    // The date must lie after the return legs, not on them, so each first-round tie has been
    // settled by then. With legs ending on 30 July 1997, the pairing is made on 31 July at the
    // earliest.
    if (state != kFirstRound || !Sized() || roundMatches[1].data[0].homeTeamId || !secondLegDates[0].IsBefore(date))
        return;
    for (int k = 0; k < 16; ++k) {
        CMatch& first = roundMatches[1].data[k];
        CMatch& second = roundMatches[1].data[16 + k];
        // There is no draw here. Chance came in earlier, when SettleTie gave each winner a random
        // free slot; slots 2k and 2k+1 now simply meet.
        first.homeTeamId = uint16_t(roundTeams[1].data[2 * k]);
        first.awayTeamId = uint16_t(roundTeams[1].data[2 * k + 1]);
        second.homeTeamId = first.awayTeamId;
        second.awayTeamId = first.homeTeamId;
        first.played = second.played = 0;
    }
    for (CMatch& m : roundMatches[1]) m.venueTeamId = m.homeTeamId;
    ShowRoundDraw("Round 2", 1);
    state = kSecondRound;
}

// ---------------------------------------------------------------- knockout rounds

void CEuropeanCup::DrawQuarterFinals(const CDate& date) {
    // Waits until the sixth and last group day is over, since the qualified clubs are not settled
    // before that.
    if (state != kGroupStage || !Sized() || roundMatches[3].data[0].homeTeamId || !groupDates[5].IsBefore(date)) return;
    const CDynArray<int16_t>& qualified = roundTeams[3];
    CIdList runnersUp;
    // Places 6 and 7 of the qualified list are the two runners-up; places 0 to 5 are the other
    // clubs. Whoever fills roundTeams[3] must keep this order, or the wrong clubs are kept apart.
    for (int i : {6, 7})
        if (qualified.data[i]) runnersUp.AddUnique(qualified.data[i]);
    CMatch* first = roundMatches[3].data;
    for (int k = 0; k < 4; ++k) {
        first[k].homeTeamId = first[k].awayTeamId = 0;
        first[k].played = 0;
    }
    // Draws a tie that the given test accepts. After too many misses it takes the first acceptable
    // one in order, and it returns -1 when no tie fits.
    auto drawTie = [&](auto accept) {
        for (int misses = 0; misses < euro::kMaxDrawMisses; ++misses) {
            const int k = plat::RandBelow(4);
            if (accept(k)) return k;
        }
        for (int k = 0; k < 4; ++k)
            if (accept(k)) return k;
        return -1;
    };
    // The runners-up go first and each needs a completely empty tie, so the two cannot meet. The
    // six other clubs then fill the two half-filled ties and both sides of the remaining two: 2 +
    // 4 = 6.
    for (int16_t t : qualified) {
        if (!t || !runnersUp.Contains(t)) continue;
        const int k = drawTie([&](int k) { return !first[k].homeTeamId && !first[k].awayTeamId; });
        if (k < 0) continue;
        // This choice of side is provisional, because the swap further down puts every runner-up
        // at home for the first leg.
        if (plat::Rand() & 1)
            first[k].homeTeamId = uint16_t(t);
        else
            first[k].awayTeamId = uint16_t(t);
    }
    for (int16_t t : qualified) {
        if (!t || runnersUp.Contains(t)) continue;
        const int k = drawTie([&](int k) { return !first[k].homeTeamId || !first[k].awayTeamId; });
        if (k < 0) continue;
        if (!first[k].homeTeamId)
            first[k].homeTeamId = uint16_t(t);
        else
            first[k].awayTeamId = uint16_t(t);
    }
    // A runner-up plays the first leg at home.
    for (int k = 0; k < 4; ++k)
        if (first[k].awayTeamId && runnersUp.Contains(first[k].awayTeamId)) std::swap(first[k].homeTeamId, first[k].awayTeamId);
    // The return legs are built after that swap; built earlier they would keep the old sides.
    for (int k = 0; k < 4; ++k) {
        CMatch& second = first[4 + k];
        second.homeTeamId = first[k].awayTeamId;
        second.awayTeamId = first[k].homeTeamId;
        second.played = 0;
    }
    for (CMatch& m : roundMatches[3]) m.venueTeamId = m.homeTeamId;
    ShowRoundDraw("Qtr. Finals", 3);
    state = kQuarterFinals;
}

void CEuropeanCup::DrawSemiFinals(const CDate& date) {
    // As with the other draws, three things must hold: the previous round is the current state,
    // the arrays are there and nothing is drawn yet. The date must be past the quarter-finals'
    // return legs.
    if (state != kQuarterFinals || !Sized() || roundMatches[4].data[0].homeTeamId || !secondLegDates[3].IsBefore(date))
        return;
    const CDynArray<int16_t>& clubs = roundTeams[4];
    CMatch* first = roundMatches[4].data;
    for (int k = 0; k < 2; ++k) {
        first[k].homeTeamId = first[k].awayTeamId = 0;
        first[k].played = 0;
    }
    auto placed = [&](int club) {
        for (int k = 0; k < 2; ++k)
            if (first[k].homeTeamId == club || first[k].awayTeamId == club) return true;
        return false;
    };
    for (int k = 0; k < 2; ++k) {
        CMatch& m = first[k];
        // An open draw without seeding: all four clubs can meet one another. Random tries are
        // followed by a scan in list order, and the loop stops when no unplaced club is left,
        // leaving that side zero.
        while (!m.homeTeamId || !m.awayTeamId) {
            int club = 0;
            for (int misses = 0; !club && misses < euro::kMaxDrawMisses; ++misses) {
                const int t = clubs.data[plat::RandBelow(clubs.count)];
                if (t && !placed(t)) club = t;
            }
            for (int i = 0; !club && i < clubs.count; ++i)
                if (clubs.data[i] && !placed(clubs.data[i])) club = clubs.data[i];
            if (!club) break;
            if (!m.homeTeamId)
                m.homeTeamId = uint16_t(club);
            else
                m.awayTeamId = uint16_t(club);
        }
    }
    for (int k = 0; k < 2; ++k) {
        CMatch& second = first[2 + k];
        second.homeTeamId = first[k].awayTeamId;
        second.awayTeamId = first[k].homeTeamId;
        second.played = 0;
    }
    for (CMatch& m : roundMatches[4]) m.venueTeamId = m.homeTeamId;
    ShowRoundDraw("Semifinals", 4);
    state = kSemiFinals;
}

void CEuropeanCup::SetUpFinal(const CDate& date) {
    if (state != kSemiFinals || !Sized() || roundMatches[5].data[0].homeTeamId || !secondLegDates[4].IsBefore(date))
        return;
    CMatch& f = roundMatches[5].data[0];
    f.homeTeamId = uint16_t(roundTeams[5].data[0]);
    f.awayTeamId = uint16_t(roundTeams[5].data[1]);
    // A coin decides which finalist is listed as home. The venue comes from DrawFinalVenue and not
    // from the home club, unlike in all the other rounds.
    if ((plat::Rand() & 1) == 1) std::swap(f.homeTeamId, f.awayTeamId);
    f.played = 0;
    f.venueTeamId = uint16_t(euro::DrawFinalVenue(GetName(), f.homeTeamId, f.awayTeamId, true, 0));
    state = kFinalFixed;
}

// ---------------------------------------------------------------- the day

void CEuropeanCup::PlayEuropeanMatch(CMatch& m, uint32_t flags, bool groupDayOne) {
    // The flags also tell the kind of match, by exact comparison. Adding a bit to the group or
    // final value at the caller would switch off the group money or the final's gate without any
    // error.
    const bool group = flags == 0x80010u;
    const bool final = flags == 0x82000u;
    if (groupDayOne) {
        static const char* const kParticipation =
            "Your team receives \xA3" "1 million from UEFA for competing in this championship\n From now on, you will "
            "receive \xA3" "255.000 for every draw match\n and \xA3" "510.000 for every match won.";
        // At 200 units to the pound, 200000000 is the 1 million of the message. The group money
        // below follows the same rate: 51000000 is 255000 for a draw and 102000000 is 510000 for a
        // win.
        euro::PayPrize(id, m.homeTeamId, 200000000, kParticipation);
        euro::PayPrize(id, m.awayTeamId, 200000000, kParticipation);
    }
    euro::SetTvMoney(m.homeTeamId);
    if (final) euro::SetTvMoney(m.awayTeamId);
    if (final)
        SetUpGate(m, 100, -1, -1, 100);
    else
        SetUpGate(m, 75);
    PlayFor(m, flags);
    if (group) {
        // GetWinner gives 0 for a draw, 1 for the home side and 2 for the away side. Only group
        // matches pay by result; knockout money is paid in SettleTie.
        const int w = m.GetWinner();
        if (w == 0) {
            euro::PayPrize(id, m.homeTeamId, 51000000, nullptr);
            euro::PayPrize(id, m.awayTeamId, 51000000, nullptr);
        } else {
            euro::PayPrize(id, w == 1 ? m.homeTeamId : m.awayTeamId, 102000000, nullptr);
        }
    }
}

// Moves the winner of a tie into the next round's list, tells both clubs and pays the prize due.
// It is called once the second leg is over, or could not be played.
void CEuropeanCup::SettleTie(int r, int tie, const CMatch& second) {
    int win = 0, lose = 0;
    if (euro::IsPlayable(second)) {
        // The second leg stands for the whole tie, since MakeSecondLeg was given the first leg
        // before it was played. Any result other than 1 counts as a win for the away side.
        const bool home = second.GetWinner() == 1;
        win = home ? second.homeTeamId : second.awayTeamId;
        lose = home ? second.awayTeamId : second.homeTeamId;
    } else {
        // A walkover: the club that is present goes through, and lose stays 0 so that no one is
        // told of an elimination. With both clubs missing, win is 0 and the tie yields nobody.
        win = euro::IsPresent(second.homeTeamId) ? second.homeTeamId : euro::IsPresent(second.awayTeamId) ? second.awayTeamId : 0;
    }
    // A winner already in the next list ends the call here, so a repeated call neither takes a
    // second place nor pays the prize twice.
    if (!win || Holds(roundTeams[r + 1], win)) return;
    CDynArray<int16_t>& next = roundTeams[r + 1];
    int place = -1;
    if (r == 0) {
        // A random free slot of the second round.
        const int draw = plat::RandBelow(1000);
        int freeSlots = 0;
        for (int16_t t : next) freeSlots += t == 0;
        if (freeSlots) {
            // Picks the free slot by counting. With 15 free slots and a draw of 437, 437 % 15 = 2,
            // so two free slots are passed and the third is taken. If the free ones are 3, 5, 7
            // and so on, that is slot 7.
            int wanted = draw % freeSlots;
            for (int i = 0; i < next.count && place < 0; ++i)
                if (!next.data[i] && wanted-- == 0) place = i;
        }
    } else {
        // Second-round winners may use only the first sixteen places of the group-stage list; the
        // places behind them are not theirs to take. Later rounds search the whole list.
        place = FirstFree(next, 0, r == 1 ? 16 : -1);
    }
    if (place < 0) {
        LogLine("%s: no free place after round %d for club %d (tie %d).", GetName(), r + 1, win, tie);
        return;
    }
    next.data[place] = int16_t(win);
    NotifyCupNextRound(uint16_t(win));
    if (lose) NotifyCupEliminated(uint16_t(lose));
    // The money belongs to the round just reached: winning a quarter-final, r = 3, pays the
    // semifinal prize, and winning a semifinal, r = 4, pays the prize for the final.
    if (r == 3) euro::PayPrize(id, win, kSemiFinalPrize, kSemiFinalMessage);
    if (r == 4) euro::PayPrize(id, win, kFinalPrize, kFinalMessage);
}

// Plays one leg day of round r and returns 1, or returns 0 when the date is not one of its two
// days. The first half of the match array is the first legs, and match i of the second half
// belongs to match i - half.
int CEuropeanCup::PlayTwoLeggedRound(int r, const CDate& date) {
    const int n = roundMatches[r].count, half = n / 2;
    const bool firstDay = date == firstLegDates[r], secondDay = date == secondLegDates[r];
    if (!firstDay && !secondDay) return 0;
    for (int i = firstDay ? 0 : half; i < (firstDay ? half : n); ++i) {
        CMatch& m = roundMatches[r].data[i];
        if (m.played) continue;
        const bool second = i >= half;
        if (euro::IsPlayable(m)) {
            // This must come before the match is played, because it links the return leg with the
            // first result.
            if (second) euro::MakeSecondLeg(m, roundMatches[r].data[i - half]);
            PlayEuropeanMatch(m, LegFlags(r, second), false);
        }
        // Called outside the playable test on purpose of the walkover: a tie with a missing club
        // still has to send the other one on. With g_gameLoaded set, no tie is settled.
        if (second && !g_gameLoaded) SettleTie(r, i - half, m);
    }
    // The second round's losers go on to the UEFA Cup.
    if (r == kSecondRound && secondDay && !g_gameLoaded) {
        // Runs after the loop because a loser is recognised by its absence from the next list,
        // which is complete only once every tie is settled. With 32 clubs and 16 winners, 16
        // losers remain.
        CTeamList losers;
        for (int16_t t : roundTeams[1])
            if (t && !Holds(roundTeams[2], t)) losers.Add(t);
        // The cast gives null if nothing is registered under that id or if it is another type, and
        // the hand-over is then skipped.
        auto* uefa = dynamic_cast<CUEFACup*>(RegistryCompetition(kCompUEFACup));
        if (uefa && !uefa->SetEuropeanCupEntrants(losers))
            LogLine("%s: %d clubs beaten in the second round; the UEFA Cup takes sixteen.", GetName(), losers.count);
    }
    return 1;
}

// Plays the final and closes the season. If a club is missing, the one present becomes winner
// without a match, the runner-up is 0 and no champion screen is shown.
void CEuropeanCup::PlayTheFinal() {
    CMatch& m = roundMatches[5].data[0];
    if (m.played) return;
    if (!euro::IsPlayable(m)) {
        winner = int16_t(euro::IsPresent(m.homeTeamId) ? m.homeTeamId : euro::IsPresent(m.awayTeamId) ? m.awayTeamId : 0);
        runnerUp = 0;
        LogLine("%s: the final has a missing club; %d takes the cup.", GetName(), winner);
        state = kFinished;
        return;
    }
    // Both settings must be made before the match is played: there is no second leg, so this one
    // match has to produce a winner.
    m.extraTimeIfLevel = 1;
    m.needsWinner = 1;
    PlayEuropeanMatch(m, 0x82000u, false);
    const bool home = m.GetWinner() == 1;
    winner = int16_t(home ? m.homeTeamId : m.awayTeamId);
    runnerUp = int16_t(home ? m.awayTeamId : m.homeTeamId);
    ShowChampionScreen(id, winner, runnerUp, m.shootoutHeld);
    state = kFinished;
}

int CEuropeanCup::ProcessDay(const CDate& date) {
    if (state == kFinished || !Sized()) return 0;
    // All the draws are offered every day and each checks for itself whether its moment has come.
    // They stand in season order and before the switch, so a round drawn today is already the
    // current state below and is played today if the date fits.
    DrawFirstRound(date);
    PairSecondRound(date);
    DrawGroups(date);
    DrawQuarterFinals(date);
    DrawSemiFinals(date);
    SetUpFinal(date);
    switch (state) {
        case kSetUp: return 0;
        case kGroupStage:
            for (int d = 0; d < kGroups; ++d)
                if (groupDates[d] == date) return PlayGroupDay(d);
            return 0;
        case kFinalFixed:
            if (date == firstLegDates[5]) PlayTheFinal();
            return 0;
        case kFirstRound:
        case kSecondRound:
        case kQuarterFinals:
        // The state is passed on as the round number, so these states must keep the values of
        // their round indexes: 0, 1, 3 and 4.
        case kSemiFinals: return PlayTwoLeggedRound(state, date);
        default: return 0;
    }
}

// ---------------------------------------------------------------- queries

int CEuropeanCup::IsMatchDay(const CDate& date) {
    for (int i = 0; i < 15; ++i)
        if (const CDate* d = GetDate(i); d && *d == date) return 1;
    return 0;
}

// One numbering for all fifteen dates: 0 to 3 are the legs of the first two rounds, 4 to 9 the
// group days, 10 to 13 the quarter-final and semifinal legs, and 14 the final. Index 12 gives
// firstLegDates[3 + 2 / 2], the first semifinal leg. The pointer leads into the cup itself, so
// writing through it moves the date.
CDate* CEuropeanCup::GetDate(int index) {
    if (index < 0 || index >= 15) return nullptr;
    if (index < 4) return index % 2 ? &secondLegDates[index / 2] : &firstLegDates[index / 2];
    if (index < 10) return &groupDates[index - 4];
    if (index < 14) return index % 2 ? &secondLegDates[3 + (index - 10) / 2] : &firstLegDates[3 + (index - 10) / 2];
    return &firstLegDates[5];
}

char* CEuropeanCup::GetRoundName(int group, const CDate& date, char* buffer, size_t size) {
    if (group != 0) return nullptr;
    for (const CDate& d : groupDates)
        if (d == date) return CopyName("1/8 Final", buffer, size);
    // The final is found here, by its only date, and is therefore missing from the second-leg
    // search. Round 2 is in neither list, as the group days were checked first.
    for (int r : {0, 1, 3, 4, 5})
        if (firstLegDates[r] == date) return CopyName(kFirstLegNames[r], buffer, size);
    for (int r : {0, 1, 3, 4})
        if (secondLegDates[r] == date) return CopyName(kSecondLegNames[r], buffer, size);
    return nullptr;
}

// True only if every place is taken; one zero is enough to make it false.
bool CEuropeanCup::RoundComplete(int round) const {
    if (roundTeams[round].count != kRoundClubs[round]) return false;
    for (int16_t t : roundTeams[round])
        if (!t) return false;
    return true;
}

bool CEuropeanCup::RoundHolds(int round, int team) const { return Holds(roundTeams[round], team); }

// Covers the clubs that enter directly at the group stage, not those that get there through the
// second round. The runner-up belongs either here or in IsSecondRoundEntrant, depending on whether
// it holds the cup, and never in both.
bool CEuropeanCup::IsGroupStageEntrant(int team) const {
    if (!team) return false;
    return groupStageClubs.Contains(team) || team == leagueChampion || (team == leagueRunnerUp && RunnerUpIsHolder());
}

bool CEuropeanCup::IsSecondRoundEntrant(int team) const {
    if (!team) return false;
    return secondRoundGroup2Clubs.Contains(team) || secondRoundGroup1Clubs.Contains(team) ||
           (team == leagueRunnerUp && !RunnerUpIsHolder());
}

int CEuropeanCup::PlaysOn(const CDate& date, int team) { return FindMatch(nullptr, date, team, nullptr, 0); }

// Returns 1 if the club has a match on that date, and fills in the round's name and the match when
// asked. A result of 1 with a null match is possible: the club is due to play that day, but its
// round is not drawn yet. Callers must check the pointer.
int CEuropeanCup::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    if (out) *out = nullptr;
    if (!team) return 0;
    auto found = [&](const char* name, CMatch* m) {
        if (buffer) CopyName(name, buffer, size);
        if (out) *out = m;
        return 1;
    };
    bool groupDate = false;
    int groupDay = -1;
    for (int d = 0; d < kGroups; ++d)
        if (groupDates[d] == date) {
            groupDate = true;
            if (groupDay < 0) groupDay = d;
        }
    const bool secondRoundDate = date == firstLegDates[1] || date == secondLegDates[1];
    const bool firstRoundDate = date == firstLegDates[0] || date == secondLegDates[0];
    // Entrants before their round is drawn.
    auto laterRound = [&]() -> int {
        // Answers from the entrant lists instead of the matches, which is why the match passed on
        // is null.
        if (groupDate && IsGroupStageEntrant(team)) return found("1/8 Final", nullptr);
        if (secondRoundDate && IsSecondRoundEntrant(team)) return found("Round 2", nullptr);
        return 0;
    };
    if (state == kSetUp) {
        if (laterRound()) return 1;
        if (firstRoundDate && firstRoundEntrants.Contains(team)) return found("Round 1", nullptr);
        return 0;
    }
    for (int r = 0; r < kRounds; ++r) {
        // A round with a gap in its list is skipped, as its matches are not final yet.
        if (!RoundComplete(r) || !RoundHolds(r, team) || roundMatches[r].count != kRoundMatches[r]) continue;
        CDynArray<CMatch>& matches = roundMatches[r];
        auto inMatch = [team](const CMatch& m) { return m.homeTeamId == team || m.awayTeamId == team; };
        if (r == kGroupStage) {
            if (!groupDate) continue;
            CMatch* m = nullptr;
            const int g = GroupOf(team);
            // Each group owns 12 consecutive matches, two for each of the six days. Group 2 on day
            // index 3 has matches 12 * 2 + 2 * 3 = 30 and 31. A club with no group leaves the
            // match null.
            for (int j = 0; g >= 0 && j < 2 && !m; ++j)
                if (inMatch(matches.data[12 * g + 2 * groupDay + j])) m = &matches.data[12 * g + 2 * groupDay + j];
            return found("1/8 Final", m);
        }
        if (r == kRounds - 1) {
            if (date == firstLegDates[r]) return found("Final", &matches.data[0]);
            continue;
        }
        const int half = matches.count / 2;
        const bool first = date == firstLegDates[r], second = date == secondLegDates[r];
        if (!first && !second) continue;
        CMatch* m = nullptr;
        for (int i = first ? 0 : half; i < (first ? half : matches.count) && !m; ++i)
            if (inMatch(matches.data[i])) m = &matches.data[i];
        return found(first ? kFirstLegNames[r] : kSecondLegNames[r], m);
    }
    // While the first two rounds are on, later entrants are not yet in a drawn round, so they are
    // looked up in the entrant lists as a last resort.
    if ((state == kFirstRound || state == kSecondRound) && laterRound()) return 1;
    return 0;
}

int CEuropeanCup::GetNumTeams() {
    // The fixed 1 is the champion, and the last term is the runner-up when it is not the holder.
    // Full lists give 30 + 8 + 8 + 7 + 1 + 1 = 55, or 30 + 9 + 8 + 7 + 1 = 55 when the runner-up
    // holds the cup.
    return firstRoundEntrants.count + secondRoundGroup2Clubs.count + secondRoundGroup1Clubs.count +
           groupStageClubs.count + 1 + (RunnerUpIsHolder() ? 0 : 1);
}

// Numbers the clubs across all the lists by taking each list's length off the index in turn. It
// must count the same clubs as GetNumTeams, or HasTeam would miss the last ones. The champion
// comes last, and an index beyond it gives 0.
int CEuropeanCup::GetTeam(int index) {
    if (index < 0) return 0;
    for (const CTeamList* l : {&firstRoundEntrants, &secondRoundGroup2Clubs, &secondRoundGroup1Clubs}) {
        if (index < l->count) return l->data[index];
        index -= l->count;
    }
    if (!RunnerUpIsHolder()) {
        if (index == 0) return leagueRunnerUp;
        --index;
    }
    if (index < groupStageClubs.count) return groupStageClubs.data[index];
    index -= groupStageClubs.count;
    return index == 0 ? leagueChampion : 0;
}

int CEuropeanCup::HasTeam(int team) {
    if (!team) return 0;
    const int n = GetNumTeams();
    for (int i = 0; i < n; ++i)
        if (GetTeam(i) == team) return 1;
    return 0;
}

CDate* CEuropeanCup::GetFirstDate(CDate* out) {
    *out = firstLegDates[0];
    return out;
}

CDate* CEuropeanCup::GetLastDate(CDate* out) {
    *out = firstLegDates[5];
    return out;
}

// Returns 0 for the cup winner up to 6 for the first round, or -1 for a club that is not in the
// cup. During the season it is the position reached so far.
int CEuropeanCup::GetFinalPosition(int team) {
    if (!team) return -1;
    if (state == kSetUp) {
        if (IsGroupStageEntrant(team)) return 4;
        if (IsSecondRoundEntrant(team)) return 5;
        if (firstRoundEntrants.Contains(team)) return 6;
        return -1;
    }
    if (state == kFinished && team == winner) return 0;
    const int current = state == kFinished ? kRounds - 1 : state;
    // Searches from the latest round back, so the furthest one counts. A club of the quarter-final
    // list, r = 3, gets 3, and a beaten finalist, r = 5, gets 1. A first-round winner still reads
    // 6 until the second round is paired, because rounds after the current one are not searched.
    for (int r = current; r >= 0; --r)
        if (RoundHolds(r, team)) return 6 - r;
    if (state == kFirstRound || state == kSecondRound) {
        if (IsGroupStageEntrant(team)) return 4;
        if (IsSecondRoundEntrant(team)) return 5;
    }
    return HasTeam(team) ? 6 : -1;
}

const char* CEuropeanCup::GetPositionName(int position) {
    return position >= 0 && position < 7 ? kPositions[position] : nullptr;
}

int CEuropeanCup::GetRoundsReached(int team) const {
    int n = 0;
    // Starts at round 1, so the first round earns nothing: a club that wins there and loses in the
    // second round has 1.
    for (int r = 1; r < kRounds; ++r) n += Holds(roundTeams[r], team);
    return n;
}

// Adds up one figure for a club over the rounds reached so far. All matches of a round enter
// together, so the numbers change after the whole round and not after each match day.
int CEuropeanCup::Count(int team, Figure what) const {
    if (!team || state == kSetUp) return 0;
    const int current = state == kFinished ? kRounds - 1 : state;
    int n = 0;
    for (int r = 0; r <= current && r < kRounds; ++r) {
        // A round counts once all its matches are played; a match with a
        // missing club is never played and does not hold it back.
        bool done = true;
        for (const CMatch& m : roundMatches[r]) done = done && (m.played || !euro::IsPlayable(m));
        if (!done) continue;
        for (const CMatch& m : roundMatches[r]) {
            if (!m.played || (m.homeTeamId != team && m.awayTeamId != team)) continue;
            const bool home = m.homeTeamId == team;
            // The winner is given as a side, 1 for home and 2 for away, so it has to be compared
            // with the side the club played on.
            const int w = m.GetWinner();
            switch (what) {
                case kPlayed: ++n; break;
                case kWon: n += w == (home ? 1 : 2); break;
                case kDrawn: n += w == 0; break;
                case kLost: n += w == (home ? 2 : 1); break;
                case kGoalsFor: n += home ? m.homeGoals : m.awayGoals; break;
                case kGoalsAgainst: n += home ? m.awayGoals : m.homeGoals; break;
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------- discipline

void CEuropeanCup::OnPlayerBooked(CPlayer* p) {
    complink::PlayerAddMatchEvent(p, 6, 1, id);
    if (!p || id < 0 || id >= kNumCompetitions) return;
    uint8_t& count = complink::PlayerDisciplinaryPoints(p)[id];
    // The count is kept per player and competition and runs 0, 1 and back to 0. The booking that
    // would make it 2 clears it and records the second event.
    if (++count >= 2) {
        count = 0;
        complink::PlayerAddMatchEvent(p, 7, 2, id);
    }
}

void CEuropeanCup::OnSecondBooking(CPlayer* p) {
    complink::PlayerAddMatchEvent(p, 7, 2, id);
    if (!p || id < 0 || id >= kNumCompetitions) return;
    uint8_t& count = complink::PlayerDisciplinaryPoints(p)[id];
    // Puts the count back to where it stood before the match's first booking, which went through
    // OnPlayerBooked. From 0 that booking made 1, and this makes it 0; from 1 it wrapped to 0, and
    // this makes it 1 again.
    count = count == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- record

void CEuropeanCup::DeriveHolder() {
    // Only "is the runner-up the holder" decides what the cup answers: the
    // runner-up who holds the cup plays in the groups, where it can stand
    // no other way. Otherwise the holder heads the group-stage clubs unless
    // they read as the seven group-1 countries in their order (the champion
    // held the cup, or nobody did).
    if (leagueRunnerUp && groupStageClubs.Contains(leagueRunnerUp)) {
        holder = leagueRunnerUp;
        return;
    }
    // Provisional: SetUpSeason adds a separate holder first, so the head of the list is taken for
    // it. The comparison below withdraws it if the list turns out to be plain country order.
    holder = groupStageClubs.count ? groupStageClubs.data[0] : 0;
    CIdList group1;
    group1.AddCountryGroup1();
    // With fewer clubs than countries the order cannot be compared, and the holder found above
    // stays. A single country out of place also keeps it.
    if (groupStageClubs.count < group1.count) return;
    for (int i = 0; i < group1.count; ++i)
        if (complink::TeamCountry(groupStageClubs.data[i]) != group1.data[i]) return;
    holder = 0;
}

// One routine both reads and writes the record, so the two cannot drift apart; V::kReading selects
// the direction. The order of the calls is the format, and moving or adding a field changes what
// existing records mean.
template <class V, class Self>
void CEuropeanCup::Fields(V& v, Self& c) {
    v.Key("CEUROPA");
    // The byte is 0 for set-up, the round index plus 1 for the rounds and 7 for a finished cup, so
    // the semifinals, 4, are written as 5. Reading refuses values above 7 before turning them
    // back.
    uint8_t stateByte = uint8_t(c.state == kSetUp ? 0 : c.state == kFinished ? 7 : c.state + 1);
    v.U8(stateByte);
    if constexpr (V::kReading) {
        v.Require(stateByte <= 7);
        if (v.Failed()) return;
        c.state = stateByte == 0 ? kSetUp : stateByte == 7 ? kFinished : stateByte - 1;
    }
    uint8_t complete = c.setUpComplete ? 1 : 0;
    v.U8(complete);
    // Only the value 1 counts as complete when reading.
    if constexpr (V::kReading) c.setUpComplete = complete == 1;
    IdListField(v, c.firstRoundPotCountries);
    IdListField(v, c.firstRoundEntrants);
    IdListField(v, c.secondRoundGroup2Clubs);
    IdListField(v, c.secondRoundGroup1Clubs);
    v.I16(c.leagueRunnerUp);
    IdListField(v, c.groupStageClubs);
    v.I16(c.leagueChampion);
    // The fixed blocks; a season whose arrays are not there writes them empty.
    auto ids = [&](auto& list, int n) {
        for (int i = 0; i < n && !v.Failed(); ++i) {
            if constexpr (V::kReading) {
                v.I16(list.data[i]);
            } else {
                // Missing entries are written as zeros, so the block has the same length whether
                // or not the arrays are in memory.
                const int16_t x = i < list.count ? list.data[i] : 0;
                v.I16(x);
            }
        }
    };
    // Reading writes straight into the arrays by position, so they must have their full length
    // beforehand. Load and SwapIn allocate them for this reason.
    if constexpr (V::kReading) v.Require(c.Sized());
    ids(c.drawNumbers, 24);
    for (int r = 0; r < kRounds; ++r) ids(c.roundTeams[r], kRoundClubs[r]);
    for (int g = 0; g < kGroups; ++g)
        for (auto& t : c.groups[g]) v.I16(t);
    for (int r = 0; r < kRounds; ++r)
        for (int i = 0; i < kRoundMatches[r] && !v.Failed(); ++i) {
            if constexpr (V::kReading) {
                MatchField(v, c.roundMatches[r].data[i]);
            } else {
                static const CMatch kEmpty;
                MatchField(v, i < c.roundMatches[r].count ? c.roundMatches[r].data[i] : kEmpty);
            }
        }
    // The group round has its match days instead, and the final one leg.
    for (int r = 0; r < kRounds; ++r) {
        const bool groups = r == 2, last = r == kRounds - 1;
        DateField(v, c.firstLegDates[r], groups ? CDateNeed::kDateOrEmpty : CDateNeed::kGameDay,
                  "the first-leg date of round %d", r + 1);
        DateField(v, c.secondLegDates[r], groups || last ? CDateNeed::kDateOrEmpty : CDateNeed::kGameDay,
                  "the second-leg date of round %d", r + 1);
    }
    for (int g = 0; g < kGroups; ++g)
        DateField(v, c.groupDates[g], CDateNeed::kGameDay, "the date of the groups' match day %d", g + 1);
    // The holder is not part of the record; Load works it out again with DeriveHolder.
    v.I16(c.winner);
    v.I16(c.runnerUp);
}

int CEuropeanCup::Save(CDataWriter& w) { return WriteFieldsOrRewind(w, *this); }

int CEuropeanCup::Load(CDataReader& r) {
    if (!r.IsOpen()) return 0;
    // The record is read into a new cup, which replaces this one only at the very end. If the
    // allocation or any field fails, the present season stays as it was. DeriveHolder has to wait
    // until the lists and the runner-up are read.
    CEuropeanCup fresh(id);
    if (!fresh.AllocateSeason(0)) return 0;
    if (!ReadFields(r, fresh)) return 0;
    fresh.DeriveHolder();
    *this = std::move(fresh);
    return 1;
}

int CEuropeanCup::SwapOut() {
    // The arrays are released only after the write has succeeded; on failure the season stays in
    // memory.
    if (!statefile::Write(*this, id)) return 0;
    AllocateSeason(1);
    return 1;
}

int CEuropeanCup::SwapIn() {
    if (statefile::Exists(id))
        return statefile::Read(*this, id, [](CEuropeanCup& c) {
            // Runs on the cup that is to be read into and restores the arrays SwapOut released, as
            // Fields requires them.
            if (!c.Sized()) c.AllocateSeason(0);
        });
    // With no state file, the answer depends on whether a complete season is still in memory.
    // AllocateSeason clears setUpComplete, so a cup that was swapped out gives 0 here.
    return setUpComplete ? 1 : 0;
}
