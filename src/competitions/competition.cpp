/*
 * Supplies the plain answers a competition gives unless it has its own, the registry of
 * competitions by id, and the rules that keep league matches off cup days. CreateCompetitions
 * fills g_competitions; the queries across competitions walk that array and pass over empty slots.
 * ProcessCompetitionDay runs one competition's day and, when a cup has moved on, has the divisions
 * shift the matches that meet the cup's dates. Booking and sending-off helpers turn cards into
 * events on the player.
 */
#include "competitions/competition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/division.h"
#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "competitions/preseason.h"
#include "competitions/prizes.h"
#include "competitions/statefile.h"
#include "frame/log.h"
#include "match/match_links.h"
#include "platform/rand.h"

// Indexed by competition id. The registry owns the objects: CreateCompetitions makes them and
// DestroyCompetitions deletes them, and a slot is null outside that span.
CCompetition* g_competitions[kNumCompetitions] = {};

namespace {
// The rows stand in id order, because GetCompetitionInfo and MakeStateFileName index them
// directly. The one null key belongs to Prizes, which therefore gets no state file name.
const CCompetitionInfo kInfo[kNumCompetitions] = {
    {"Galdern League", "Galdern", "GALDERNLEAGUE", "GALDE", 3},
    {"First Division", "1st Div.", "FIRSTDIVISION", "FIRST", 3},
    {"Second Division", "2nd Div.", "SECONDDIVISION", "SECON", 3},
    {"Third Division", "3rd Div.", "THIRDDIVISION", "THIRD", 3},
    {"F.A. Cup", "F.A. Cup", "FACUP", "FACUP", 3},
    {"Coca-Cola Cup", "Coca-Cola", "CCCUP", "CCCUP", 3},
    {"Charity Shield", "Charity", "CHARITY", "CHARI", 3},
    {"UEFA Cup", "UEFA C.", "CUEFA", "CUEFA", 3},
    {"Cup Winners' Cup", "C. Winners'", "RECOPA", "RECOP", 3},
    {"European Cup", "Euro. Cup", "CEUROPA", "CEURO", 3},
    {"European Supercup", "Euro. Supercup", "SCEUR", "SCEUR", 3},
    {"Intercontinental Cup", "Interc. Cup", "INTER", "INTER", 3},
    {"Prizes", "Prizes", "PREMIOS", nullptr, 3},
    {"Preseason", "Preseason", "PRET", "PRET", 4},
};
}  // namespace

const CCompetitionInfo& GetCompetitionInfo(int id) {
    // An id out of range gets the first row, so the reference is good for any id, but the caller
    // cannot tell from it that the id was wrong.
    if (id < 0 || id >= kNumCompetitions) id = 0;
    return kInfo[id];
}

bool MakeStateFileName(int id, char* buffer, size_t size) {
    if (id < 0 || id >= kNumCompetitions || !kInfo[id].fileKey || !buffer) return false;
    // The id is padded with zeros to the row's number of digits, so id 4 gives FACUP004.CPT and id
    // 13 gives PRET0013.CPT. snprintf returns the length the full name needs, so the check below
    // turns down a name that was cut short.
    int n = std::snprintf(buffer, size, "%s%0*u.CPT", kInfo[id].fileKey, kInfo[id].digits, unsigned(id));
    return n > 0 && size_t(n) < size;
}

// Copies the whole text or nothing. A text as long as the buffer is refused too, since its
// terminator would not fit, and the buffer is left as it was.
char* CCompetition::CopyName(const char* text, char* buffer, size_t size) {
    if (!text || !buffer) return nullptr;
    size_t n = std::strlen(text);
    if (n >= size) return nullptr;
    std::memcpy(buffer, text, n + 1);
    return buffer;
}

// The two forms differ here: this one answers an empty string in the buffer, the one without a
// buffer answers null.
char* CCompetition::GetName(char* buffer, size_t size) { return CopyName("", buffer, size); }
const char* CCompetition::GetName() { return nullptr; }
char* CCompetition::GetShortName(char* buffer, size_t size) { return CopyName("", buffer, size); }
const char* CCompetition::GetShortName() { return nullptr; }
char* CCompetition::GetGroupName(int group, char* buffer, size_t size) {
    if (group != 0) return nullptr;
    return CopyName("", buffer, size);
}
char* CCompetition::GetRoundName(int, const CDate&, char*, size_t) { return nullptr; }
int CCompetition::SwapOut() { return 0; }
int CCompetition::Reserved1(int) { return 0; }
int CCompetition::Save(CDataWriter&) { return 0; }
int CCompetition::Reserved2(int) { return 0; }
int CCompetition::Load(CDataReader&) { return 0; }

int CCompetition::GetGroupOfTeam(int team) {
    // The lowest group that holds the team wins.
    for (int g = 0; g < GetNumGroups(); ++g)
        if (IsTeamInGroup(g, team)) return g;
    return -1;
}

int CCompetition::GetNumDates() { return 0; }
CDate* CCompetition::GetDate(int) { return nullptr; }
int CCompetition::GetMaxNonEUPlayers() { return 6; }
const char* CCompetition::GetNonEUPlayersMessage() {
    return "Your team already has six players from outside the EU,\nwhich is the maximum allowed. You can not sign more.";
}
int CCompetition::GetMaxNonEUFielded() { return 4; }
const char* CCompetition::GetNonEUFieldedMessage() {
    return "Your team already has aligned four players from outside the EU,\nwhich is the maximum allowed. You can not "
           "align more.";
}

// The floors fall from left to right, so the first one reached decides: 80 or more gives 0, 70
// passes over 80, 76 and 72 and gives 3, and anything under 52 gives 9.
int CCompetition::GetObjectiveForRating(int rating) {
    static const int floors[] = {80, 76, 72, 68, 64, 60, 56, 54, 52};
    for (int i = 0; i < 9; ++i)
        if (rating >= floors[i]) return i;
    return 9;
}

int CCompetition::Reserved3(int) { return 0; }
int CCompetition::GetPosition(int) { return -1; }
int CCompetition::GetPositionAfterRound(int, int) { return -1; }

int CCompetition::IsNonEUTeam(int team) {
    int country = complink::TeamCountry(team);
    // A negative country counts as not being from outside the EU.
    return country < 0 ? 0 : IsNonEUCountry(country);
}
int CCompetition::IsNonEUPlayer(CPlayer* player) {
    return player ? IsNonEUCountry(complink::PlayerNationality(player)) : 0;
}
int CCompetition::IsNonEUPlayerId(int playerId) {
    // An id the index does not hold counts as no player at all.
    CPlayer* p = complink::FindPlayer(playerId);
    return p ? IsNonEUPlayer(p) : 0;
}

int CCompetition::InitFirstSeason() { return 1; }
void CCompetition::Reserved4() {}

int CCompetition::IsBeforeStart(const CDate& date) {
    CDate first;
    GetFirstDate(&first);
    // Strict: on the day of the first date the competition is no longer before its start.
    return date.IsBefore(first);
}

int CCompetition::IsFinished(const CDate& date) {
    CDate last;
    GetLastDate(&last);
    // True only from the day after the last date; on the last date itself there may still be a
    // match to play.
    return !date.IsBefore(last) && !date.IsEqual(last);
}

int CCompetition::IsObjectiveMet(int) { return 0; }
int CCompetition::IsObjectiveAcceptable(int) { return 0; }
int CCompetition::GetConfidenceChange(const CMatch&, int, int, int) { return 0; }
int CCompetition::GetObjectiveRating(int, int) { return 99; }
// Follows GetNumTableRounds, so a competition that reports rounds there has a table without a
// further change here.
int CCompetition::HasTable(int group) { return GetNumTableRounds(group) > 0; }
int CCompetition::GetNumTableRounds(int) { return 0; }
int CCompetition::GetTablePosition(int, int) { return -1; }
int CCompetition::GetTablePositionAfterRound(int, int, int) { return -1; }
int CCompetition::GetTable(int, CIdList* out) {
    // The list is emptied even though there is no table, so a caller that reuses one does not go
    // on with the ids of an earlier call.
    if (out) out->Free();
    return 0;
}
void CCompetition::GetTableAfterRound(int, CIdList* out, int) {
    if (out) out->Free();
}
int CCompetition::ReservedValue1() { return 3; }
int CCompetition::ReservedValue2() { return 1; }

void CCompetition::QueueWelcomeCommentary(CCommentary* commentary, const CMatch& match) {
    complink::SayWelcome(commentary, match.homeTeamId, match.awayTeamId, match.venueTeamId);
}
void CCompetition::Reserved5(int) {}
bool CCompetition::ListTeamsOn(const CDate&, std::vector<int>*) { return false; }

void CCompetition::BookDomestic(CPlayer* player, int competition) {
    complink::PlayerAddMatchEvent(player, 6, 1, competition);
}
void CCompetition::SecondBookingDomestic(CPlayer* player, int competition) {
    complink::PlayerAddMatchEvent(player, 5, 2, competition);
}
void CCompetition::SentOffDomestic(CPlayer* player, int competition) {
    // The longer ban goes with a more aggressive player in a harder-tackling side.
    const int aggression = complink::PlayerAggression(player);
    const int tackling = complink::PlayerClubTackling(player);
    // The one added to tackling keeps a tackling of 0 from making the bound 0. Aggression 60 gives
    // a bound of 30 with tackling 0 and of 60 with tackling 1; the larger the bound, the more room
    // for a draw of 33 or 66 and up, which select the other two kinds.
    const int x = plat::RandBelow((aggression * (tackling + 1)) / 2);
    const int kind = x < 33 ? 2 : x < 66 ? 9 : 10;
    complink::PlayerAddMatchEvent(player, kind, 2, competition);
}

void CCompetition::AddDomesticDisciplinaryPoints(CPlayer* player, int c, int yellowCards, int redCards) {
    // The id is checked first because it indexes the player's points, which are kept per
    // competition.
    if (!player || c < 0 || c >= kNumCompetitions) return;
    uint8_t* points = complink::PlayerDisciplinaryPoints(player);
    const int old = points[c];
    const int now = AddSaturated(points[c], 3 * yellowCards + 5 * redCards);
    points[c] = uint8_t(now);
    // Reports the crossing of 21, 31, 41 and so on, once for each step. A red card taking 18 to 23
    // crosses 21 and sends the value 1; another from 23 to 28 sends nothing, as 23 is already past
    // 21; a yellow from 28 to 31 crosses 31 and sends 2.
    if (now >= 21 && old < ((now - 1) / 10) * 10 + 1) complink::PlayerAddMatchEvent(player, 8, (now - 10) / 10, c);
}

// Registry.

CCompetition* NewCompetition(int id) {
    // The caller owns the new object. A new competition needs a case here, a row in kInfo and a
    // place in the order used by CreateCompetitions.
    switch (id) {
        case kCompGaldernLeague: return new CGaldernLeague();
        case kCompFirstDivision: return new CFirstDivision();
        case kCompSecondDivision: return new CSecondDivision();
        case kCompThirdDivision: return new CThirdDivision();
        case kCompFACup: return new CFACup();
        case kCompLeagueCup: return new CLeagueCup();
        case kCompCharityShield: return new CCharityShield();
        case kCompIntercontinentalCup: return new CIntercontinentalCup();
        case kCompUEFACup: return new CUEFACup();
        case kCompCupWinnersCup: return new CCupWinnersCup();
        case kCompEuropeanCup: return new CEuropeanCup();
        case kCompEuropeanSupercup: return new CEuropeanSupercup();
        case kCompPrizes: return new CPrizes();
        case kCompPreseason: return new CPreseason();
        default: return nullptr;
    }
}

void CreateCompetitions() {
    // A new registry is a new game: a file taken before is taken again.
    statefile::Handled() = 0;
    // The order of construction, not of ids. Every id has to appear once, since the next loop
    // calls through each slot without a null check. The slots are overwritten without a delete, so
    // an existing registry has to go through DestroyCompetitions first.
    static const int order[kNumCompetitions] = {0, 1, 2, 3, 9, 7, 8, 10, 13, 11, 12, 4, 5, 6};
    for (int id : order) g_competitions[id] = NewCompetition(id);
    // A loop of its own, so every competition exists before the first one sets up its season.
    for (int id = 0; id < kNumCompetitions; ++id) g_competitions[id]->InitFirstSeason();
    // Comes last because it reads the cups' dates and moves league matches, which the set-up above
    // has to provide.
    MoveLeagueMatchesOffCups(CDate());
}

int SwapInAllCompetitions() {
    int answer = 0;
    for (int id = 0; id < kNumCompetitions; ++id)
        if (g_competitions[id]) answer = g_competitions[id]->SwapIn();
    return answer;
}

void DestroyCompetitions() {
    for (int id = 0; id < kNumCompetitions; ++id) {
        delete g_competitions[id];
        // Cleared so that the queries below pass over the slot instead of using a deleted object.
        g_competitions[id] = nullptr;
    }
}

int GetTotalMatchesPlayed(int team) {
    int total = 0;
    for (CCompetition* c : g_competitions)
        if (c) total += c->GetPlayed(team);
    return total;
}

// No competition has the id -1, so none is left out.
int IsAnyMatchOn(const CDate& date, int team) { return IsMatchElsewhereOn(date, team, -1); }

int IsMatchElsewhereOn(const CDate& date, int team, int exceptId, int fromId) {
    // A negative start counts as 0. A caller that cares only about cups can start at kCompFACup
    // and leave the divisions out.
    for (int id = std::max(fromId, 0); id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (id == exceptId || !c) continue;
        // A division's matches are its own clubs': one that does not hold the
        // club is not asked about the day.
        if (id <= kCompThirdDivision && !c->HasTeam(team)) continue;
        if (c->PlaysOn(date, team)) return 1;
    }
    return 0;
}

CDate NextFreeDay(const CDate& after, int home, int away) {
    CDate d = after;
    // A season's calendar is far shorter; the bound only keeps a damaged
    // one from looping.
    for (int guard = 0; guard < 400; ++guard) {
        // Stepping before the test means `after` itself is never the answer. If the home club
        // plays on the 11th and the away club on the 12th, a search after the 10th ends on the
        // 13th. When the bound runs out, the last day tried is returned although it is taken.
        d.NextDay();
        if (!IsAnyMatchOn(d, home) && !IsAnyMatchOn(d, away)) break;
    }
    return d;
}

void MoveLeagueMatchesOffCup(int cupId, const CDate& from) {
    // The divisions have the ids below kCompFACup and are turned away: their matches are the ones
    // that move, not the ones that are made way for.
    if (cupId < kCompFACup || cupId >= kNumCompetitions || !g_competitions[cupId]) return;
    CCompetition& cup = *g_competitions[cupId];
    std::vector<int32_t> days;
    const int n = cup.GetNumDates();
    days.reserve(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        if (const CDate* d = cup.GetDate(i); d && d->year && !d->IsBefore(from)) days.push_back(DateKey(*d));
    if (days.empty()) return;
    std::sort(days.begin(), days.end());
    // unique drops only neighbours that are equal, hence the sort before it. Each day then reaches
    // the divisions once, in ascending order.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (int id = kCompGaldernLeague; id <= kCompThirdDivision; ++id)
        if (auto* division = dynamic_cast<CDivision*>(g_competitions[id])) division->MoveMatchesMeeting(cup, days);
}

void MoveLeagueMatchesOffCups(const CDate& from) {
    for (int id = kCompFACup; id < kNumCompetitions; ++id) MoveLeagueMatchesOffCup(id, from);
}

int MoveLeagueMatchesOffTheDay(const CDate& date) {
    // Both are declared outside the loop and handed to every division, so what one call stores in
    // them is there for the next.
    std::vector<CCompetition*> cups;
    bool cupsKnown = false;
    int moved = 0;
    for (int id = kCompGaldernLeague; id <= kCompThirdDivision; ++id)
        if (auto* division = dynamic_cast<CDivision*>(g_competitions[id]))
            moved += division->MoveClashingMatches(date, &cups, &cupsKnown);
    if (moved) LogLine("%d league matches of %d/%d/%d met a cup's match only on the day and moved.", moved, date.day,
                       date.month, date.year);
    return moved;
}

namespace {
// A cup's round drawn last (or the like): each draw moves it on.
int32_t CupState(CCompetition* c) {
    // The cup classes are tried one by one for their state. Any other competition, or null,
    // answers 0, so ProcessCompetitionDay sees no change of state in it and goes by its ProcessDay
    // answer alone.
    if (auto* k = dynamic_cast<CKnockoutCup*>(c)) return k->state;
    if (auto* k = dynamic_cast<CEuropeanKnockoutCup*>(c)) return k->state;
    if (auto* k = dynamic_cast<CEuropeanCup*>(c)) return k->state;
    return 0;
}
}  // namespace

int ProcessCompetitionDay(int id, const CDate& date) {
    CCompetition* c = id >= 0 && id < kNumCompetitions ? g_competitions[id] : nullptr;
    if (!c) return 0;
    // One call covers all four divisions, so it hangs on a single id and is not repeated for each
    // of them. It comes before this division's own day; whether the others have had theirs by then
    // depends on the caller's order of ids.
    if (id == kCompThirdDivision) MoveLeagueMatchesOffTheDay(date);
    if (id < kCompFACup) return c->ProcessDay(date);
    // Read before the day is processed, because a draw can show in the state even when ProcessDay
    // answers 0. Either sign has the league matches checked against the cup's dates again, from
    // this day on.
    const int32_t before = CupState(c);
    const int answer = c->ProcessDay(date);
    if (answer || CupState(c) != before) MoveLeagueMatchesOffCup(id, date);
    return answer;
}

CDate* GetEarliestLeagueStart(CDate* out) {
    bool have = false;
    for (int id = 0; id < 4; ++id) {
        if (!g_competitions[id]) continue;
        CDate d;
        g_competitions[id]->GetFirstDate(&d);
        // `out` is read only once it has been filled, so its value on entry does not matter. With
        // no division at all it becomes a default date.
        if (!have || d.IsBefore(*out)) {
            *out = d;
            have = true;
        }
    }
    if (!have) *out = CDate();
    return out;
}

// For a team other than 0, the division that holds it. Team 0 asks instead for the first division
// with a club under a human manager. An answer of 0 means either the first slot or that nothing
// was found, so a caller that must tell them apart has to ask HasTeam itself.
int GetDivisionOfTeam(int team) {
    for (int id = 0; id < 4; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        if (team != 0) {
            if (c->HasTeam(team)) return id;
            continue;
        }
        for (int i = 0; i < c->GetNumTeams(); ++i)
            if (complink::TeamHasHumanManager(complink::GetTeamRecord(c->GetTeam(i)))) return id;
    }
    return 0;
}

int IsInEuropeanCompetition(int team) {
    // Only these three cups count; a place in the European Supercup or the Intercontinental Cup
    // does not make the answer 1.
    for (int id : {kCompUEFACup, kCompCupWinnersCup, kCompEuropeanCup})
        if (g_competitions[id] && g_competitions[id]->HasTeam(team)) return 1;
    return 0;
}
