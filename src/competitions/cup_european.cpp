// What the European competitions share, and the two-legged rounds of the
// UEFA Cup and the Cup Winners' Cup.
#include "competitions/cup_european.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "competitions/statefile.h"
#include "frame/log.h"
#include "frame/screen_seam.h"
#include "platform/rand.h"

namespace euro {

// The test for a positive number comes first, so the 0 that marks a free entry or an empty side
// never reaches the database.
bool IsPresent(int club) { return club > 0 && complink::TeamExists(club); }

bool IsHuman(int club) { return club > 0 && complink::TeamIsHuman(club); }

bool IsPlayable(const CMatch& m) { return IsPresent(m.homeTeamId) && IsPresent(m.awayTeamId); }

// The record is looked up without a check of the number, so the club must have passed IsPresent.
// PlayLegs and PlayFinal see to that by testing IsPlayable before they come here.
void SetTvMoney(int club) {
    if (g_gameLoaded) return;
    CTeamRecord* t = complink::GetTeamRecord(club);
    if (complink::TeamHasHumanManager(t)) complink::SetTeamTvMoney(t, kTvMoney);
}

// A club of 0 is ignored, so the runner-up that PlayFinal reports as 0 after a walkover can be
// passed on as it is.
void PayPrize(int competition, int club, int32_t amount, const char* message) {
    if (g_gameLoaded || club <= 0) return;
    CTeamRecord* t = complink::GetTeamRecord(club);
    if (!complink::TeamHasHumanManager(t)) return;
    complink::AddTeamTvIncome(t, competition, float(amount));
    if (message) complink::AddTeamMessage(t, message);
}

// The first leg must have been played, for its goals are copied here. A first leg that ended 2-1
// gives the second leg otherLegHomeGoals 1 and otherLegAwayGoals 2, because the side at home now
// was away then.
void MakeSecondLeg(CMatch& second, const CMatch& first) {
    second.otherLegHomeGoals = first.awayGoals;
    second.otherLegAwayGoals = first.homeGoals;
    second.extraTimeIfLevel = 1;
    second.needsWinner = 1;
}

std::vector<int> EuropeanGrounds() {
    CIdList countries;
    countries.AddEuropeanCountries();
    CTeamList grounds;
    grounds.AddTeamsOfCountries(countries, 0, nullptr);
    return std::vector<int>(grounds.data, grounds.data + grounds.count);
}

std::vector<int> EuropeanGroundsInWorldOrder() {
    std::vector<int> clubs;
    complink::WorldClubs(clubs);
    std::vector<int> grounds;
    // The filter keeps the order of WorldClubs. That order matters: DrawFinalVenue picks by index,
    // so the same random number gives another ground when the list is ordered differently.
    for (int club : clubs)
        if (complink::IsEuropeanCountry(complink::TeamCountry(club))) grounds.push_back(club);
    return grounds;
}

int DrawFinalVenue(const char* cup, int home, int away, bool notFinalist, int anyGroundAfter) {
    return DrawFinalVenue(cup, EuropeanGrounds(), home, away, notFinalist, anyGroundAfter);
}

int DrawFinalVenue(const char* cup, const std::vector<int>& grounds, int home, int away, bool notFinalist,
                   int anyGroundAfter) {
    // A club of 0 is never allowed. With notFinalist false a finalist may play the final on its
    // own ground.
    auto allowed = [&](int club) { return club && (!notFinalist || (club != home && club != away)); };
    auto room = [](int club) { return uint32_t(complink::TeamCapacity(club)) >= kFinalCapacity; };
    auto fits = [&](int club) { return allowed(club) && room(club); };
    const int n = int(grounds.size());
    // Every draw that meets too small a ground counts, whoever's it is; once
    // anyGroundAfter of them have been made, any allowed ground will do. The
    // draws that may follow are bounded like the first ones.
    const int maxTries = anyGroundAfter > 0 ? anyGroundAfter + kMaxVenueDraws : kMaxVenueDraws;
    int roomMisses = 0;
    // The test of n keeps an empty list away from RandBelow; the loop is then skipped and the home
    // club's ground is the answer.
    for (int tries = 0; n > 0 && tries < maxTries; ++tries) {
        const int club = grounds[size_t(plat::RandBelow(n))];
        // With anyGroundAfter 3 and notFinalist set, draws that meet 20,000, a finalist's 80,000,
        // 30,000 and 15,000 bring roomMisses to 1, 1, 2 and 3. The fifth draw is then taken
        // whatever its size, unless it is a finalist's ground.
        if (anyGroundAfter > 0 && roomMisses >= anyGroundAfter) {
            if (allowed(club)) return club;
            continue;
        }
        if (fits(club)) return club;
        // A ground refused only because it belongs to a finalist is big enough, so it uses up a
        // try but does not count as a miss.
        if (!room(club)) ++roomMisses;
    }
    // Bounded: the first fitting ground in order, else the biggest allowed one.
    int biggest = 0;
    // One pass serves both fallbacks: it returns at the first fitting ground and meanwhile
    // remembers the biggest allowed one. Between equal capacities the earlier club stays, as the
    // comparison is strict.
    for (int club : grounds) {
        if (fits(club)) return club;
        if (allowed(club) && (!biggest || complink::TeamCapacity(club) > complink::TeamCapacity(biggest))) biggest = club;
    }
    // The home club is left when no candidate was allowed, which happens with an empty list or one
    // that holds only the finalists while notFinalist is set.
    const int venue = biggest ? biggest : home;
    LogLine("%s: no European ground of %u for the final of %d v %d; it is played at %d.", cup, unsigned(kFinalCapacity),
            home, away, venue);
    return venue;
}

void ShowDraw(int competition, const char* title, const char* round, int count, CMatch* firstLegs,
              CMatch* secondLegs, const int16_t* clubs) {
    auto upper = [](const char* text) {
        std::string s = text ? text : "";
        // toupper is defined only for values of an unsigned char and EOF. Without the cast an
        // accented letter could arrive as a negative number.
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // The page receives bare pointers into these two strings, so they are named locals that live
    // until ShowCupDraw has returned.
    const std::string t = upper(title), r = upper(round);
    CCupDrawPage page;
    page.competition = competition;
    page.clubCount = count;
    page.firstLegs = firstLegs;
    page.secondLegs = secondLegs;
    page.clubs = clubs;
    page.title = t.c_str();
    page.subtitle = r.c_str();
    ShowCupDraw(page);
}

void AddFromCountries(CTeamList& into, const CIdList& countries, int n, int kind, CTeamList& taken) {
    // The old count marks where the new clubs begin. If the list grows from 5 to 8, entries 5 to 7
    // join taken, so a later call with the same taken list passes them over.
    const int before = into.count;
    into.AddTeamsFromRandomCountries(countries, n, kind, &taken);
    for (int i = before; i < into.count; ++i) taken.AddUnique(into.data[i]);
}

bool Holds(const CDynArray<int16_t>& list, int team) {
    // Free entries are stored as 0, so without this test a list with a gap would seem to hold club
    // 0.
    if (!team) return false;
    for (int16_t t : list)
        if (t == team) return true;
    return false;
}

}  // namespace euro

// ---------------------------------------------------------------- match day answers

void CEuropeanCompetition::OnPlayerBooked(CPlayer* p) { complink::PlayerAddMatchEvent(p, 6, 1, id); }
void CEuropeanCompetition::OnSecondBooking(CPlayer* p) { complink::PlayerAddMatchEvent(p, 7, 2, id); }
void CEuropeanCompetition::OnPlayerSentOff(CPlayer* p) { complink::PlayerAddMatchEvent(p, 2, 2, id); }

// Only a match with exactly one yellow card counts; the number of red cards is not looked at. The
// first such match raises the byte from 0 to 1, the second books the event and sets it back to 0,
// and the third starts again at 1. The id is checked because it indexes the player's bytes.
void CEuropeanCompetition::AddDisciplinaryPoints(CPlayer* p, int yellowCards, int) {
    if (!p || yellowCards != 1 || id < 0 || id >= kNumCompetitions) return;
    uint8_t& count = complink::PlayerDisciplinaryPoints(p)[id];
    if (count == 1) {
        complink::PlayerAddMatchEvent(p, 4, 2, id);
        count = 0;
    } else {
        ++count;
    }
}

// ---------------------------------------------------------------- rounds

int CEuropeanKnockoutCup::Ties(int round) const {
    if (round < 0 || round >= rounds_) return 0;
    // A round of 32 matches has 16 ties. The final needs its own case, since halving its single
    // match would give 0.
    return round == FinalRound() ? roundMatches[round].count : roundMatches[round].count / 2;
}

bool CEuropeanKnockoutCup::RoundFull(int round) const {
    // A list without entries must be refused here, because the loop below would find no gap in it
    // and call it full.
    if (round < 0 || round >= rounds_ || roundTeams[round].count == 0) return false;
    for (int16_t t : roundTeams[round])
        if (!t) return false;
    return true;
}

void CEuropeanKnockoutCup::FreeRounds() {
    for (int r = kMaxRounds - 1; r >= 0; --r) {
        roundMatches[r].Free();
        roundTeams[r].Free();
    }
}

// Both arrays need an entry for each of the rounds_ rounds. The second counts matches, not ties:
// 32 clubs need 32 matches for their 16 two-legged ties, while the final has 2 clubs and 1 match.
void CEuropeanKnockoutCup::MakeRounds(const int* clubs, const int* matches) {
    FreeRounds();
    for (int r = 0; r < rounds_; ++r) {
        roundTeams[r].InitItems(clubs[r]);
        roundMatches[r].InitItems(matches[r]);
    }
}

// Both draws start with this, because they take a club found in a first leg as placed. Clubs left
// from an earlier draw would otherwise be passed over.
void CEuropeanKnockoutCup::ClearFirstLegs(int round) {
    for (int k = 0; k < Ties(round); ++k) {
        CMatch& m = roundMatches[round].data[k];
        m.homeTeamId = m.awayTeamId = 0;
        m.played = 0;
    }
}

// Call this once the first legs are complete, since it copies their clubs. With 16 ties, match 3
// as A v B makes match 19 B v A. An empty side is copied as well, so PlayLegs sees the walkover in
// both legs.
void CEuropeanKnockoutCup::MirrorSecondLegs(int round) {
    const int n = Ties(round);
    for (int k = 0; k < n; ++k) {
        CMatch& first = roundMatches[round].data[k];
        CMatch& second = roundMatches[round].data[n + k];
        second.homeTeamId = first.awayTeamId;
        second.awayTeamId = first.homeTeamId;
        first.venueTeamId = first.homeTeamId;
        second.venueTeamId = second.homeTeamId;
        first.played = second.played = 0;
    }
}

// Asked about club 0 this would find an empty side and answer true, so the draws rule out 0 before
// they ask.
bool CEuropeanKnockoutCup::InFirstLegs(int round, int club) const {
    for (int k = 0; k < Ties(round); ++k) {
        const CMatch& m = roundMatches[round].data[k];
        if (m.homeTeamId == club || m.awayTeamId == club) return true;
    }
    return false;
}

void CEuropeanKnockoutCup::DrawFirstRoundTies(const CIdList& seeded) {
    const CDynArray<int16_t>& clubs = roundTeams[0];
    const int ties = Ties(0);
    ClearFirstLegs(0);
    CMatch* first = roundMatches[0].data;
    auto placed = [&](int club) { return InFirstLegs(0, club); };
    auto empty = [&](int k) { return !first[k].homeTeamId && !first[k].awayTeamId; };
    auto hasRoom = [&](int k) { return !first[k].homeTeamId || !first[k].awayTeamId; };
    // A tie for the club: drawn at random, else the first one in order.
    auto drawTie = [&](auto accept) {
        // The tries are limited so that a draw with few ties left cannot run on for long. The scan
        // after them finds an acceptable tie if there is one, so -1 means that there is none.
        for (int misses = 0; misses < euro::kMaxDrawMisses; ++misses) {
            const int k = plat::RandBelow(ties);
            if (accept(k)) return k;
        }
        for (int k = 0; k < ties; ++k)
            if (accept(k)) return k;
        return -1;
    };
    for (int16_t t : clubs) {
        // The test of placed also keeps a club listed twice from getting a second tie.
        if (!t || !seeded.Contains(t) || placed(t)) continue;
        bool anyEmpty = false;
        for (int k = 0; k < ties && !anyEmpty; ++k) anyEmpty = empty(k);
        // With 16 ties and 18 seeded clubs, the first 16 stand alone in a tie each. The last two
        // go through the second pass, where they can only join another seeded club.
        if (!anyEmpty) break;   // the seeded clubs left over are placed like the others
        // The result needs no test for -1, because an empty tie has just been found.
        const int k = drawTie(empty);
        if (plat::Rand() & 1)
            first[k].homeTeamId = uint16_t(t);
        else
            first[k].awayTeamId = uint16_t(t);
    }
    for (int16_t t : clubs) {
        if (!t || placed(t)) continue;
        const int k = drawTie(hasRoom);
        // Every side is filled when this is reached. The club is left out of the round and the
        // draw goes on with the others.
        if (k < 0) {
            LogLine("%s: no room in the first round for club %d.", GetName(), t);
            continue;
        }
        if (!first[k].homeTeamId)
            first[k].homeTeamId = uint16_t(t);
        else
            first[k].awayTeamId = uint16_t(t);
    }
    MirrorSecondLegs(0);
    // SettleTie looks for entries of 0 in this list, and RoundFull reports the round as incomplete
    // until they have all been filled.
    for (int16_t& t : roundTeams[1]) t = 0;
}

void CEuropeanKnockoutCup::DrawRoundTies(int r, bool sideByCoin) {
    ClearFirstLegs(r);
    const CDynArray<int16_t>& clubs = roundTeams[r];
    const int ties = Ties(r);
    CMatch* first = roundMatches[r].data;
    auto placed = [&](int club) { return InFirstLegs(r, club); };
    auto unplaced = [&] {
        for (int16_t t : clubs)
            if (t && !placed(t)) return int(t);
        return 0;
    };
    for (int k = 0; k < ties; ++k) {
        CMatch& m = first[k];
        // Random tries for each place, then the first club left in order;
        // with no club left the tie stays short (a walkover).
        int misses = 0;
        // The loop ends when both sides are filled or no club is left. Seven clubs in four ties
        // leave the last tie with one club, and six leave it empty.
        for (int left; (!m.homeTeamId || !m.awayTeamId) && (left = unplaced()) != 0;) {
            uint16_t* side = m.homeTeamId ? &m.awayTeamId : &m.homeTeamId;
            if (sideByCoin) {
                // The coin is tossed again until it names a free side. The loop's condition
                // guarantees that there is one, so this ends.
                do side = (plat::Rand() & 1) ? &m.homeTeamId : &m.awayTeamId;
                while (*side);
            }
            int club = left;
            // A random pick may be a free entry or a club already placed. After kMaxDrawMisses
            // such picks in a row the club from unplaced is used, which is known to be valid. The
            // count starts again for the next side.
            if (misses < euro::kMaxDrawMisses) {
                club = clubs.data[plat::RandBelow(clubs.count)];
                if (!club || placed(club)) {
                    ++misses;
                    continue;
                }
            }
            *side = uint16_t(club);
            misses = 0;
        }
    }
    MirrorSecondLegs(r);
}

void CEuropeanKnockoutCup::ShowRoundDraw(int r, const char* title, const char* subtitle) {
    const int ties = Ties(r);
    euro::ShowDraw(id, title, subtitle, roundTeams[r].count, roundMatches[r].data, roundMatches[r].data + ties);
    // A state of r + 1 is what marks round r as drawn: Locate, ListTeamsOn and Count skip a round
    // while state <= r.
    state = r + 1;
}

// The last round's list must be settled first, for its two entries are copied as they stand, 0
// included. In a cup of 6 rounds the state becomes 6, which is above the final's index 5, so the
// queries treat the final as drawn.
void CEuropeanKnockoutCup::SetUpFinal(bool notFinalist, int anyGroundAfter) {
    const int r = FinalRound();
    CMatch& f = roundMatches[r].data[0];
    f.homeTeamId = uint16_t(roundTeams[r].data[0]);
    f.awayTeamId = uint16_t(roundTeams[r].data[1]);
    f.played = 0;
    f.venueTeamId =
        uint16_t(euro::DrawFinalVenue(GetName(), FinalGrounds(), f.homeTeamId, f.awayTeamId, notFinalist, anyGroundAfter));
    state = FinalSetUpState();
}

bool CEuropeanKnockoutCup::PreviousRoundOver(int round, const CDate& date) const {
    if (round <= 0 || round >= rounds_) return false;
    const int p = round - 1;
    bool any = false;
    for (int i = 0; i < roundMatches[p].count; ++i) {
        const CDate* d = MatchDate(p, i);
        if (!d) continue;
        any = true;
        // A match on the date itself is not over yet. Matches without a date are skipped, and if
        // none has one the answer is false.
        if (!d->IsBefore(date)) return false;
    }
    return any;
}

int CEuropeanKnockoutCup::SwapOut() {
    // The order matters: the rounds are freed only after the file has been written, so a failed
    // write leaves them in memory.
    if (!HaveRounds() || !statefile::Write(*this, id)) return 0;
    AllocateRounds(1);
    return 1;
}

int CEuropeanKnockoutCup::SwapIn() {
    if (statefile::Exists(id))
        return statefile::Read(*this, id, [](CEuropeanKnockoutCup& c) {
            if (!c.HaveRounds()) c.AllocateRounds(0);
        });
    // No state file: the season's clubs are chosen, and the rounds after the
    // first start empty.
    if (!HaveRounds() || !entrantsValid) return 0;
    // Round 0 is left alone because it holds the clubs already chosen for the season.
    for (int r = 1; r < rounds_; ++r)
        for (int16_t& t : roundTeams[r]) t = 0;
    return 1;
}

// Only the dates are asked, so the day of a round that is not drawn yet counts as well.
int CEuropeanKnockoutCup::IsMatchDay(const CDate& date) {
    for (int r = 0; r < rounds_; ++r)
        for (int i = 0; i < roundMatches[r].count; ++i)
            if (const CDate* d = MatchDate(r, i); d && *d == date) return 1;
    return 0;
}

void CEuropeanKnockoutCup::SettleTie(int round, int tie, int win, int lose, bool placeByTie) {
    if (!win) return;
    // The round must lie before the final, since the list after it is used. PlayLegs keeps to this
    // by turning the final away.
    CDynArray<int16_t>& next = roundTeams[round + 1];
    for (int16_t t : next)
        if (t == win) return;   // settled already
    int place = -1;
    if (placeByTie) {
        // The winner of tie 3 may take only entry 3. If that is occupied, no other is tried and
        // the club is reported in the log.
        if (tie >= 0 && tie < next.count && next.data[tie] == 0) place = tie;
    } else {
        for (int i = 0; i < next.count && place < 0; ++i)
            if (!next.data[i]) place = i;
    }
    if (place < 0) {
        // Rounds count from 0 and the list belongs to the one after, so a winner of round 0 is
        // logged for round 2.
        LogLine("%s: no free place in round %d for club %d.", GetName(), round + 2, win);
        return;
    }
    next.data[place] = int16_t(win);
    if (round + 1 == FinalRound())
        NotifyCupFinal(uint16_t(win));
    else
        NotifyCupNextRound(uint16_t(win));
    if (lose) NotifyCupEliminated(uint16_t(lose));
}

int CEuropeanKnockoutCup::PlayLegs(int r, const CDate& date, int setUpValue, uint32_t roundBit, bool placeByTie) {
    const int n = Ties(r);
    // This turns away the final: its one match counts as one tie, and 1 is not 2 * 1. It also
    // keeps tie and n + tie inside the array below.
    if (roundMatches[r].count != 2 * n) return 0;
    int played = 0;
    for (int i = 0; i < 2 * n; ++i) {
        const CDate* d = MatchDate(r, i);
        CMatch& m = roundMatches[r].data[i];
        if (!d || !(*d == date) || m.played) continue;
        const bool second = i >= n;
        const int tie = second ? i - n : i;
        if (!euro::IsPlayable(m)) {
            // A walkover: the club that is there goes through on the second leg's day.
            if (second && !g_gameLoaded) {
                // If both clubs are missing win is 0, and SettleTie leaves the next round's entry
                // free. The loser is passed as 0, so no elimination is announced.
                const int win = euro::IsPresent(m.homeTeamId) ? m.homeTeamId : euro::IsPresent(m.awayTeamId) ? m.awayTeamId : 0;
                SettleTie(r, tie, win, 0, placeByTie);
            }
            continue;
        }
        // This has to wait until the day of the second leg, when the goals of the first are known.
        // With 16 ties, match 19 takes them from match 3.
        if (second) euro::MakeSecondLeg(m, roundMatches[r].data[tie]);
        // Only the home club is paid for a leg, so each club of a tie has its turn once.
        euro::SetTvMoney(m.homeTeamId);
        SetUpGate(m, setUpValue);
        PlayFor(m, roundBit | (second ? 0x2u : 0x1u) | 0x80000u);
        played = 1;
        if (second && !g_gameLoaded) {
            // MakeSecondLeg has asked for a winner, so any answer other than 1 is read as a win
            // for the away side.
            const bool home = m.GetWinner() == 1;
            SettleTie(r, tie, home ? m.homeTeamId : m.awayTeamId, home ? m.awayTeamId : m.homeTeamId, placeByTie);
        }
    }
    return played;
}

int CEuropeanKnockoutCup::PlayFinal(int32_t keptValue, int32_t homeShare, int32_t awayShare, int32_t attendance,
                                    int16_t* runnerUp) {
    CMatch& m = roundMatches[FinalRound()].data[0];
    if (!euro::IsPlayable(m)) {
        // With both clubs missing the winner is 0. The state still moves on to finished although 0
        // is returned, so callers must not take that 0 to mean that the final is still to come.
        winner = int16_t(euro::IsPresent(m.homeTeamId) ? m.homeTeamId : euro::IsPresent(m.awayTeamId) ? m.awayTeamId : 0);
        if (runnerUp) *runnerUp = 0;
        LogLine("%s: the final has a missing club; %d takes the cup.", GetName(), winner);
        state = FinishedState();
        return 0;
    }
    m.otherLegHomeGoals = m.otherLegAwayGoals = 255;
    m.extraTimeIfLevel = 1;
    m.needsWinner = 1;
    // Both finalists are paid here, unlike in a leg, where only the home club is.
    euro::SetTvMoney(m.homeTeamId);
    euro::SetTvMoney(m.awayTeamId);
    SetUpGate(m, keptValue, homeShare, awayShare, attendance);
    PlayFor(m, 0x82000);
    const bool home = m.GetWinner() == 1;
    winner = int16_t(home ? m.homeTeamId : m.awayTeamId);
    const int16_t other = int16_t(home ? m.awayTeamId : m.homeTeamId);
    if (runnerUp) *runnerUp = other;
    ShowChampionScreen(id, winner, other, m.shootoutHeld);
    state = FinishedState();
    return 1;
}

// ---------------------------------------------------------------- queries

CMatch* CEuropeanKnockoutCup::Locate(const CDate& date, int team, int* round, bool* second) {
    *round = -1;
    *second = false;
    // There are three outcomes: a match with its round, null with a round when only the round's
    // list holds the club, and null with round -1 when the club has nothing that day. Callers must
    // therefore judge by the round, not by the pointer.
    if (!team || !HaveRounds()) return nullptr;
    const int last = FinalRound();
    auto inMatch = [team](const CMatch& m) { return m.homeTeamId == team || m.awayTeamId == team; };
    // The drawn rounds first.
    for (int r = 0; r < last; ++r) {
        if (state <= r) continue;
        for (int i = 0; i < roundMatches[r].count; ++i) {
            // The clubs first, the date only of the club's matches.
            if (!inMatch(roundMatches[r].data[i])) continue;
            const CDate* d = MatchDate(r, i);
            if (d && *d == date) {
                *round = r;
                *second = i >= Ties(r);
                return &roundMatches[r].data[i];
            }
        }
    }
    if (state > last && roundMatches[last].count) {
        const CDate* d = MatchDate(last, 0);
        if (d && *d == date && inMatch(roundMatches[last].data[0])) {
            *round = last;
            return &roundMatches[last].data[0];
        }
    }
    // A club of a round not drawn yet.
    auto holds = [team](const CDynArray<int16_t>& list) {
        for (int16_t t : list)
            if (t == team) return true;
        return false;
    };
    // The state is not tested, so the list of a drawn round is searched too. A club whose own
    // match is on another day is still reported for each date of its round, without a match.
    for (int r = 0; r < last; ++r)
        for (int i = 0; i < roundMatches[r].count; ++i) {
            const CDate* d = MatchDate(r, i);
            if (!d || !(*d == date)) continue;
            if (holds(roundTeams[r])) {
                *round = r;
                *second = i >= Ties(r);
                return nullptr;
            }
            // The list is the same for every match of the round, so one match on the date is
            // enough to settle the question.
            break;
        }
    if (const CDate* d = MatchDate(last, 0); d && *d == date && holds(roundTeams[last])) *round = last;
    return nullptr;
}

bool CEuropeanKnockoutCup::ListTeamsOn(const CDate& date, std::vector<int>* teams) {
    teams->clear();
    // A cup without rounds is still a valid answer: true with an empty list.
    if (!HaveRounds()) return true;
    auto add = [teams](int t) {
        if (t) teams->push_back(t);
    };
    const int last = FinalRound();
    for (int r = 0; r < last; ++r) {
        if (state <= r) continue;
        for (int i = 0; i < roundMatches[r].count; ++i)
            if (const CDate* d = MatchDate(r, i); d && *d == date) {
                add(roundMatches[r].data[i].homeTeamId);
                add(roundMatches[r].data[i].awayTeamId);
            }
    }
    if (state > last && roundMatches[last].count)
        if (const CDate* d = MatchDate(last, 0); d && *d == date) {
            add(roundMatches[last].data[0].homeTeamId);
            add(roundMatches[last].data[0].awayTeamId);
        }
    // This follows the list search in Locate, so that the clubs gathered here are those for which
    // PlaysOn answers 1. Change the two together.
    for (int r = 0; r < last; ++r)
        for (int i = 0; i < roundMatches[r].count; ++i) {
            const CDate* d = MatchDate(r, i);
            if (!d || !(*d == date)) continue;
            for (int16_t t : roundTeams[r]) add(t);
            break;
        }
    if (const CDate* d = MatchDate(last, 0); d && *d == date)
        for (int16_t t : roundTeams[last]) add(t);
    // A club of a drawn round can come in from its match and again from the round's list. Sorting
    // brings the copies together, as std::unique removes only neighbours.
    std::sort(teams->begin(), teams->end());
    teams->erase(std::unique(teams->begin(), teams->end()), teams->end());
    return true;
}

int CEuropeanKnockoutCup::PlaysOn(const CDate& date, int team) {
    int round;
    bool second;
    Locate(date, team, &round, &second);
    return round >= 0 ? 1 : 0;
}

int CEuropeanKnockoutCup::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    int round;
    bool second;
    CMatch* m = Locate(date, team, &round, &second);
    // A failed copy of the name also answers 0 and leaves out untouched. On success out may
    // receive null, when the club's round is known but not its match.
    if (round < 0 || !CopyName(LegName(round, second), buffer, size)) return 0;
    if (out) *out = m;
    return 1;
}

int CEuropeanKnockoutCup::Count(int team, Figure what) const {
    if (!team || !HaveRounds()) return 0;
    int n = 0;
    for (int r = 0; r < rounds_; ++r) {
        if (state <= r) continue;   // a round counts once drawn
        for (const CMatch& m : roundMatches[r]) {
            if (!m.played || (m.homeTeamId != team && m.awayTeamId != team)) continue;
            // Goals are read from the club's side: an away club in a 1-2 match has own 2 and other
            // 1. Each leg counts by itself, so a 1-0 win after a 0-2 defeat is one won and one
            // lost, whoever goes through.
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
    }
    return n;
}
