// The European Supercup: its two legs, its answers and its state record.
#include "competitions/cup_supercup.h"

#include <new>

#include "competitions/statefile.h"
#include "frame/fields.h"
#include "frame/screen_seam.h"

namespace {
// With these, the first leg is club 1 at home to 401 and the second is 401 at home to 1.
constexpr uint16_t kFirstEuropeanCupWinner = 401, kFirstCupWinnersCupWinner = 1;
const CDate kFirstLeg(7, 3, 1998), kSecondLeg(12, 3, 1998);
}  // namespace

CEuropeanSupercup::CEuropeanSupercup(int competitionId) : CEuropeanCompetition(competitionId) { Init(competitionId); }

// The order counts: FillRecords copies the two club ids into the match records, so both the ids
// and the records must be there before it runs. Load builds a temporary cup and so passes through
// here too.
void CEuropeanSupercup::Init(int competitionId) {
    id = int16_t(competitionId);
    europeanCupWinner = kFirstEuropeanCupWinner;
    cupWinnersCupWinner = kFirstCupWinnersCupWinner;
    AllocateMatches(0);
    FillRecords();
    firstLegDate = kFirstLeg;
    secondLegDate = kSecondLeg;
    winner = runnerUp = 0;
}

// The old records go in either case, so a match pointer handed out by FindMatch must not be kept
// across this call.
int CEuropeanSupercup::AllocateMatches(int freeOnly) {
    matches.reset();
    if (freeOnly) return 1;
    try {
        matches = std::make_unique<CMatch[]>(2);
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    return 1;
}

// Sets the clubs, the played flag and the ground; everything else stays as the fresh records hold
// it. Each leg's ground is that of its home club.
void CEuropeanSupercup::FillRecords() {
    if (!matches) return;
    matches[0].homeTeamId = cupWinnersCupWinner;
    matches[0].awayTeamId = europeanCupWinner;
    matches[1].homeTeamId = europeanCupWinner;
    matches[1].awayTeamId = cupWinnersCupWinner;
    for (int i = 0; i < 2; ++i) {
        matches[i].played = 0;
        matches[i].venueTeamId = matches[i].homeTeamId;
    }
}

// Takes the European Cup's winner first, though that club plays the first leg away. The two dates
// stay as they were, so a new season must set them separately.
void CEuropeanSupercup::SetUpTie(int europeanCup, int cupWinnersCup) {
    AllocateMatches(1);
    europeanCupWinner = uint16_t(europeanCup);
    cupWinnersCupWinner = uint16_t(cupWinnersCup);
    AllocateMatches(0);
    FillRecords();
    winner = runnerUp = 0;
}

char* CEuropeanSupercup::GetRoundName(int group, const CDate& date, char* buffer, size_t size) {
    if (!matches || group != 0) return nullptr;
    if (date == firstLegDate) return CopyName("1st Leg", buffer, size);
    if (date == secondLegDate) return CopyName("2nd Leg", buffer, size);
    return nullptr;
}

int CEuropeanSupercup::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    if (!PlaysOn(date, team)) return 0;
    GetRoundName(0, date, buffer, size);
    // PlaysOn has already made sure that the records exist and that the date is one of the two
    // legs, so any date but the first means the second. The cup keeps ownership of the match.
    if (out) *out = &matches[date == firstLegDate ? 0 : 1];
    return 1;
}

int CEuropeanSupercup::PlaysOn(const CDate& date, int team) {
    return HasTeam(team) && (date == firstLegDate || date == secondLegDate);
}

int CEuropeanSupercup::GetTeam(int index) {
    if (!matches) return 0;
    return index == 0 ? europeanCupWinner : index == 1 ? cupWinnersCupWinner : 0;
}

// Club 0 stands for no club and is refused, otherwise it would match an empty place in the tie.
int CEuropeanSupercup::HasTeam(int team) {
    return matches && team && (team == europeanCupWinner || team == cupWinnersCupWinner);
}

CDate* CEuropeanSupercup::GetDate(int index) {
    return index == 0 ? &firstLegDate : index == 1 ? &secondLegDate : nullptr;
}

int CEuropeanSupercup::ProcessDay(const CDate& date) {
    if (!matches) return 0;
    CMatch& first = matches[0];
    CMatch& second = matches[1];
    if (date == firstLegDate && !first.played) {
        // Nothing is decided here when a club is missing: the leg stays unplayed and the second
        // date settles the cup.
        if (!euro::IsPlayable(first)) return 0;
        SetUpGate(first, 95);
        euro::SetTvMoney(first.homeTeamId);
        PlayFor(first, 0xa0001);
        return 1;
    }
    if (date == secondLegDate && !second.played) {
        if (!euro::IsPlayable(second)) {
            // A tie with a missing club goes to the other one, unplayed.
            winner = euro::IsPresent(second.homeTeamId) ? second.homeTeamId
                                                        : euro::IsPresent(second.awayTeamId) ? second.awayTeamId : 0;
            runnerUp = 0;
            return 0;
        }
        SetUpGate(second, 100);
        euro::MakeSecondLeg(second, first);
        // As on the first leg: not right after a load, when the books hold it already.
        euro::SetTvMoney(second.homeTeamId);
        PlayFor(second, 0xa0002);
        // The whole tie is read from the second leg's record. Any answer but 1 counts as the away
        // club, so this leg must end with a winner.
        const bool home = second.GetWinner() == 1;
        winner = home ? second.homeTeamId : second.awayTeamId;
        runnerUp = home ? second.awayTeamId : second.homeTeamId;
        ShowChampionScreen(id, winner, runnerUp, second.shootoutHeld);
        return 1;
    }
    return 0;
}

// Position 0 needs both legs played, so a club given the cup without a match still gets 1, as does
// a club outside the tie.
int CEuropeanSupercup::GetFinalPosition(int team) {
    return matches && matches[0].played && matches[1].played && team && team == winner ? 0 : 1;
}

const char* CEuropeanSupercup::GetPositionName(int position) {
    return position == 0 ? "Champion" : position == 1 ? "Runner-up" : nullptr;
}

// Adds up the played legs from the club's own side. If 401 loses 2-1 away and then wins 3-0 at
// home, it has one win, one defeat, four goals for and two against.
int CEuropeanSupercup::Count(int team, Figure what) const {
    if (!matches || !team || (team != europeanCupWinner && team != cupWinnersCupWinner)) return 0;
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        const CMatch& m = matches[i];
        if (!m.played || (m.homeTeamId != team && m.awayTeamId != team)) continue;
        const int own = m.homeTeamId == team ? m.homeGoals : m.awayGoals;
        const int other = m.homeTeamId == team ? m.awayGoals : m.homeGoals;
        switch (what) {
            case kPlayed: ++n; break;
            case kWon: n += own > other; break;
            case kDrawn: n += own == other; break;
            case kLost: n += own < other; break;
            case kGoalsFor: n += own; break;
            case kGoalsAgainst: n += other; break;
        }
    }
    return n;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CEuropeanSupercup::Fields(V& v, Self& c) {
    // The same list writes and reads the record, so changing the order or width of a field makes
    // earlier records unreadable. Both matches must exist before it runs.
    v.Key("SCEUR");
    v.U16(c.europeanCupWinner);
    v.U16(c.cupWinnersCupWinner);
    MatchField(v, c.matches[0]);
    MatchField(v, c.matches[1]);
    DateField(v, c.firstLegDate, CDateNeed::kGameDay, "the date of the first leg");
    DateField(v, c.secondLegDate, CDateNeed::kGameDay, "the date of the second leg");
    v.U16(c.winner);
    v.U16(c.runnerUp);
}

int CEuropeanSupercup::Save(CDataWriter& w) { return matches ? WriteFieldsOrRewind(w, *this) : 0; }

int CEuropeanSupercup::Load(CDataReader& r) {
    if (!matches || !r.IsOpen()) return 0;
    // Into fresh records, so a cup loaded twice holds one set of incidents.
    CEuropeanSupercup fresh(id);
    // A failed read returns before any member is assigned, so the cup keeps the state it had.
    if (!ReadFields(r, fresh)) return 0;
    europeanCupWinner = fresh.europeanCupWinner;
    cupWinnersCupWinner = fresh.cupWinnersCupWinner;
    matches = std::move(fresh.matches);
    firstLegDate = fresh.firstLegDate;
    secondLegDate = fresh.secondLegDate;
    winner = fresh.winner;
    runnerUp = fresh.runnerUp;
    return 1;
}

int CEuropeanSupercup::SwapOut() {
    // The records are freed only once the file is written; on failure they stay in memory. While
    // they are out, the dates and the winner still answer, but HasTeam and GetTeam give 0.
    if (!matches || !statefile::Write(*this, id)) return 0;
    AllocateMatches(1);
    return 1;
}

int CEuropeanSupercup::SwapIn() {
    return statefile::Read(*this, id, [](CEuropeanSupercup& c) {
        // Fields reads straight into the two records, so they are made first when the cup was
        // swapped out.
        if (!c.matches) c.AllocateMatches(0);
    });
}
