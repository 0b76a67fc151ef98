// What the one-match cups share: the match record, its day, the results and
// the state record.
#include "competitions/cup_one_match.h"

#include <new>

#include "competitions/idlist.h"
#include "competitions/statefile.h"
#include "competitions/match_link.h"
#include "frame/screen_seam.h"
#include "frame/fields.h"

namespace {
// The TV money of a one-match cup for a human-managed club (\xA3187,500).
constexpr int32_t kTvMoney = 37500000;
}  // namespace

COneMatchCup::COneMatchCup(int competitionId, const Rules& rules) : CCupCompetition(competitionId), rules_(rules) {
    SetUpFirstSeason(competitionId);
}

void COneMatchCup::SetUpFirstSeason(int competitionId) {
    id = int16_t(competitionId);
    homeTeamId = rules_.home;
    awayTeamId = rules_.away;
    ResetMatch(0);
    SetUpMatch();
    date = rules_.date;
}

int COneMatchCup::ResetMatch(int releaseOnly) {
    match.reset();
    if (releaseOnly) return 1;
    try {
        match = std::make_unique<CMatch>();
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    return 1;
}

void COneMatchCup::SetUpMatch() {
    if (!match) return;
    match->homeTeamId = homeTeamId;
    match->awayTeamId = awayTeamId;
    match->played = 0;
    match->venueTeamId = rules_.venue;
}

int COneMatchCup::SideOf(int team) const {
    if (!match || !team) return -1;
    if (team == match->homeTeamId) return 0;
    if (team == match->awayTeamId) return 1;
    return -1;
}

char* COneMatchCup::GetRoundName(int round, const CDate& d, char* buffer, size_t size) {
    if (!match || round != 0 || !(d == date)) return nullptr;
    return CopyName("Final", buffer, size);
}

int COneMatchCup::FindMatch(CMatch** out, const CDate& d, int team, char* buffer, size_t size) {
    if (!PlaysOn(d, team)) return 0;
    if (!GetRoundName(0, d, buffer, size)) return 0;
    if (out) *out = match.get();
    return 1;
}

int COneMatchCup::PlaysOn(const CDate& d, int team) { return HasTeam(team) && d == date; }

int COneMatchCup::GetTeam(int index) {
    if (!match || index < 0 || index >= 2) return 0;
    return index == 0 ? homeTeamId : awayTeamId;
}

int COneMatchCup::HasTeam(int team) { return match && team && (team == homeTeamId || team == awayTeamId); }

int COneMatchCup::ProcessDay(const CDate& d) {
    if (!match || !(d == date) || match->played) return 0;
    CMatch& m = *match;
    // A season without one of the two clubs (no European champion) plays no
    // match: the club that is there wins it.
    if (!m.homeTeamId || !m.awayTeamId) {
        winner = m.homeTeamId ? m.homeTeamId : m.awayTeamId;
        runnerUp = 0;
        return 0;
    }
    // The second set-up of the match day puts the ground's own prices in
    // place of this one.
    ::SetUpMatch(m, *this, id, 100, -1, -1, -1);
    m.SetTicketPrice(5000);
    m.otherLegHomeGoals = m.otherLegAwayGoals = 255;
    m.extraTimeIfLevel = rules_.extraTime;
    m.needsWinner = 1;
    // Not again on the day of a loaded game: the sale was announced before the save.
    for (int team : {int(m.homeTeamId), int(m.awayTeamId)})
        if (CTeamRecord* t = complink::GetTeamRecord(team); !g_gameLoaded && complink::TeamHasHumanManager(t))
            complink::SetTeamTvMoney(t, kTvMoney);
    PlayMatch(m, *this, id, rules_.flags);
    const bool home = m.GetWinner() == 1;
    winner = home ? m.homeTeamId : m.awayTeamId;
    runnerUp = home ? m.awayTeamId : m.homeTeamId;
    // Straight to penalties when level: a level score means a shoot-out.
    const int shootout = rules_.extraTime ? m.shootoutHeld != 0 : m.homeGoals == m.awayGoals;
    ShowChampionScreen(id, winner, runnerUp, shootout);
    return 1;
}

int COneMatchCup::GetFinalPosition(int team) { return Played() && team && team == winner ? 0 : 1; }

const char* COneMatchCup::GetPositionName(int position) { return position == 0 ? "Champion" : "Runner-up"; }

int COneMatchCup::GetPlayed(int team) { return Played() && SideOf(team) >= 0; }

int COneMatchCup::GetWon(int team) {
    const int side = SideOf(team);
    return Played() && side >= 0 && match->GetWinner() == side + 1;
}
int COneMatchCup::GetDrawn(int team) { return Played() && SideOf(team) >= 0 && match->GetWinner() == 0; }
int COneMatchCup::GetLost(int team) {
    const int side = SideOf(team);
    return Played() && side >= 0 && match->GetWinner() == 2 - side;
}

int COneMatchCup::GetGoalsFor(int team) {
    const int side = SideOf(team);
    if (!Played() || side < 0) return 0;
    return side == 0 ? match->homeGoals : match->awayGoals;
}
int COneMatchCup::GetGoalsAgainst(int team) {
    const int side = SideOf(team);
    if (!Played() || side < 0) return 0;
    return side == 0 ? match->awayGoals : match->homeGoals;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void COneMatchCup::Fields(V& v, Self& c) {
    v.Key(c.rules_.key);
    v.U16(c.homeTeamId);
    v.U16(c.awayTeamId);
    if constexpr (V::kReading) {
        // A match record's reader appends its lists to what the record
        // holds: the record is read into a fresh one, so a cup loaded twice
        // holds one match's incidents and rows, not two.
        CMatch fresh;
        MatchField(v, fresh);
        if (!v.Failed()) *c.match = std::move(fresh);
    } else {
        MatchField(v, *c.match);
    }
    DateField(v, c.date, CDateNeed::kGameDay, "the date of the match");
    v.U16(c.winner);
    v.U16(c.runnerUp);
}

int COneMatchCup::Save(CDataWriter& w) { return match ? WriteFieldsOrRewind(w, *this) : 0; }
int COneMatchCup::Load(CDataReader& r) { return match ? ReadFields(r, *this) : 0; }

int COneMatchCup::SwapOut() {
    if (!match || !statefile::Write(*this, id)) return 0;
    ResetMatch(1);
    return 1;
}

int COneMatchCup::SwapIn() {
    return statefile::Read(*this, id, [](COneMatchCup& c) { c.ResetMatch(0); });
}

// ---------------------------------------------------------------- the two cups

CCharityShield::CCharityShield(int competitionId)
    : COneMatchCup(competitionId, Rules{"CHARITY", 303, 312, CDate(3, 8, 1997), 9956, 0, 0x20001}) {}

CIntercontinentalCup::CIntercontinentalCup(int competitionId)
    : COneMatchCup(competitionId, Rules{"INTER", 401, 2809, CDate(2, 12, 1997), 9902, 1, 0x22000}) {}

int CIntercontinentalCup::GetWon(int team) {
    const int side = SideOf(team);
    return Played() && side >= 0 && (side == 0 ? match->homeGoals > match->awayGoals : match->awayGoals > match->homeGoals);
}
int CIntercontinentalCup::GetDrawn(int team) {
    return Played() && SideOf(team) >= 0 && match->homeGoals == match->awayGoals;
}
int CIntercontinentalCup::GetLost(int team) {
    const int side = SideOf(team);
    return Played() && side >= 0 && (side == 0 ? match->homeGoals < match->awayGoals : match->awayGoals < match->homeGoals);
}

void CIntercontinentalCup::OnSecondBooking(CPlayer* p) { complink::PlayerAddMatchEvent(p, 7, 2, id); }
void CIntercontinentalCup::OnPlayerSentOff(CPlayer* p) { complink::PlayerAddMatchEvent(p, 2, 2, id); }
