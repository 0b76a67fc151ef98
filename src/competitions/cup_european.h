#pragma once
// What the European competitions share: their answers to the match day
// (bookings and sendings-off, no non-EU limit, no welcome), the clubs' TV and
// prize money, walkovers where the database lacks a club, the ground of a
// final, the draw pages, and the two-legged rounds of the UEFA Cup and the
// Cup Winners' Cup.
#include <cstdint>
#include <vector>

#include "competitions/cup_common.h"
#include "competitions/match_link.h"

namespace euro {
// The TV money of a European match for a human-managed club (\xA3375,000).
constexpr int32_t kTvMoney = 75000000;
// Random tries before a draw takes the first valid choice in order.
constexpr int kMaxDrawMisses = 1000;

// A club that can play: not 0 and held by the database.
bool IsPresent(int club);
bool IsHuman(int club);
// A match whose two clubs can play.
bool IsPlayable(const CMatch& m);
// The pending TV money of the coming match for a human-managed club; not
// right after a saved game was loaded, whose books already hold it.
void SetTvMoney(int club);
// Prize money booked as TV income of the competition, with its message (none
// for a null text); human-managed clubs only.
void PayPrize(int competition, int club, int32_t amount, const char* message);
// A leg that decides a tie: extra time and a winner, the first leg's goals
// carried over with the sides exchanged.
void MakeSecondLeg(CMatch& second, const CMatch& first);
// The ground of a final: a club of a European country with room for 60,000,
// drawn at random. notFinalist keeps the two clubs' own grounds out;
// anyGroundAfter (0: never) is the number of draws that failed on the room
// after which any ground that is not a finalist's will do. After
// kMaxVenueDraws misses the first fitting ground in the list is taken, then
// the biggest allowed one, then the home club's own.
constexpr int kMaxVenueDraws = 10000;
constexpr uint32_t kFinalCapacity = 60000;
int DrawFinalVenue(const char* cup, int home, int away, bool notFinalist, int anyGroundAfter);
// The same draw from the given candidates (anyGroundAfter counts every draw
// that met too small a ground, and the draws after them are bounded by
// kMaxVenueDraws again).
int DrawFinalVenue(const char* cup, const std::vector<int>& grounds, int home, int away, bool notFinalist,
                   int anyGroundAfter);
// The candidates for a final's ground: the clubs of the European countries
// country by country, or every club of a European country in the world's
// order.
std::vector<int> EuropeanGrounds();
std::vector<int> EuropeanGroundsInWorldOrder();
// The round's draw page with the titles upper-cased: the pairings, or the
// clubs of a group draw when clubs is given.
void ShowDraw(int competition, const char* title, const char* round, int count, CMatch* firstLegs,
              CMatch* secondLegs, const int16_t* clubs = nullptr);
// n clubs of n countries of the list, of the given kind and not taken; the
// chosen clubs join taken.
void AddFromCountries(CTeamList& into, const CIdList& countries, int n, int kind, CTeamList& taken);
// The club (not 0) stands in the list.
bool Holds(const CDynArray<int16_t>& list, int team);
}  // namespace euro

// The answers the European cups give alike.
class CEuropeanCompetition : public CCupCompetition {
public:
    using CCupCompetition::CCupCompetition;

    int IsNonEUCountry(int) override { return 0; }
    void OnPlayerBooked(CPlayer* p) override;
    void OnSecondBooking(CPlayer* p) override;
    void OnPlayerSentOff(CPlayer* p) override;
    // A player booked once in two matches of the cup misses the next: the
    // booking count of the competition is kept in the player's byte for it.
    void AddDisciplinaryPoints(CPlayer* p, int yellowCards, int redCards) override;
    void QueueWelcomeCommentary(CCommentary*, const CMatch&) override {}

protected:
    // The match's gate, and the match played for this competition with its
    // flags, its players' statistics booked.
    void SetUpGate(CMatch& m, int32_t keptValue, int32_t homeShare = -1, int32_t awayShare = -1,
                   int32_t forcedAttendance = -1) {
        ::SetUpMatch(m, *this, id, keptValue, homeShare, awayShare, forcedAttendance);
    }
    void PlayFor(CMatch& m, uint32_t flags) { ::PlayMatch(m, *this, id, flags); }
};

// The UEFA Cup and the Cup Winners' Cup: rounds of two-legged ties and a
// final of one match. Round r holds the clubs qualified for it (roundTeams,
// 0 a free entry) and its matches: the n first legs, then the n second legs
// (tie k in matches k and n + k); the final round holds one match.
class CEuropeanKnockoutCup : public CEuropeanCompetition {
public:
    static constexpr int kMaxRounds = 6;

    int RoundCount() const { return rounds_; }
    int FinalRound() const { return rounds_ - 1; }
    int Ties(int round) const;
    bool HaveRounds() const { return roundMatches[0].count > 0; }
    bool RoundFull(int round) const;
    // The state in which the final is set up, and once it is played.
    int FinalSetUpState() const { return rounds_; }
    int FinishedState() const { return rounds_ + 1; }
    // The date of match i of the round; null when there is none.
    virtual const CDate* MatchDate(int round, int i) const = 0;
    // The label of a round's leg ("1/16 Final - 1st"; the final "Final").
    virtual const char* LegName(int round, bool second) const = 0;

    int IsMatchDay(const CDate& date) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    bool ListTeamsOn(const CDate& date, std::vector<int>* teams) override;
    int GetWinner() override { return winner; }
    int GetPlayed(int team) override { return Count(team, kPlayed); }
    int GetWon(int team) override { return Count(team, kWon); }
    int GetDrawn(int team) override { return Count(team, kDrawn); }
    int GetLost(int team) override { return Count(team, kLost); }
    int GetGoalsFor(int team) override { return Count(team, kGoalsFor); }
    int GetGoalsAgainst(int team) override { return Count(team, kGoalsAgainst); }

    // Clears the entrants; unless freeOnly, makes the rounds anew with empty
    // dates. Answers 1.
    virtual int AllocateRounds(int freeOnly) = 0;
    int SwapOut() override;
    // The state file read back and deleted; without one, a cup whose clubs
    // are chosen empties its later rounds' lists (1), else 0.
    int SwapIn() override;

    int32_t state = 0;
    int32_t entrantsValid = 0;
    CDynArray<int16_t> roundTeams[kMaxRounds];
    CDynArray<CMatch> roundMatches[kMaxRounds];
    int16_t winner = 0;

protected:
    CEuropeanKnockoutCup(int competitionId, int rounds) : CEuropeanCompetition(competitionId), rounds_(rounds) {}

    // Round 0's ties from its list: each seeded club alone in an empty tie
    // while one is left, home or away by a coin; then every other club where
    // there is room, home first. The second legs mirror the first, and the
    // next round's list is emptied.
    void DrawFirstRoundTies(const CIdList& seeded);
    // A later round's ties from its list, tie by tie: for each free side a
    // club drawn at random, again while it stands in a tie already; the home
    // side first, or with sideByCoin the side a coin gives before each club
    // drawn. The second legs mirror the first.
    void DrawRoundTies(int round, bool sideByCoin);
    // The drawn round's page, and the round in play.
    void ShowRoundDraw(int round, const char* title, const char* subtitle);
    // The final's clubs from the last round's list, and its ground
    // (DrawFinalVenue's notFinalist and anyGroundAfter).
    void SetUpFinal(bool notFinalist, int anyGroundAfter);
    // The clubs whose grounds the final's is drawn from.
    virtual std::vector<int> FinalGrounds() const { return euro::EuropeanGrounds(); }

    // Frees the rounds; with sizes, makes them anew: empty lists and fresh
    // match records.
    void MakeRounds(const int* clubs, const int* matches);
    void FreeRounds();
    // The first legs of the round emptied.
    void ClearFirstLegs(int round);
    // The club stands in one of the round's first legs.
    bool InFirstLegs(int round, int club) const;
    // Each second leg the first leg with the sides exchanged; every venue the
    // home club.
    void MirrorSecondLegs(int round);
    // The last leg of the previous round is behind the date, so a round that
    // cannot fill (a tie without clubs) is drawn with the clubs it has.
    bool PreviousRoundOver(int round, const CDate& date) const;
    // Plays the round's legs dated on the day that are not played yet, in
    // index order; a second leg settles its tie. A tie with a missing club
    // plays nothing and goes to the other club on its second leg. Answers 1
    // when a match was played.
    int PlayLegs(int round, const CDate& date, int setUpValue, uint32_t roundBit, bool placeByTie);
    // The tie's winner takes its place in the next round (at the tie's
    // number, or the first free entry) with the clubs' messages.
    void SettleTie(int round, int tie, int win, int lose, bool placeByTie);
    // The final on its day: extra time and a winner, TV money for the
    // human-managed finalists, the champion page. A final with a missing
    // club goes to the other. Answers 1 when it was played.
    int PlayFinal(int32_t keptValue, int32_t homeShare, int32_t awayShare, int32_t attendance, int16_t* runnerUp);

private:
    enum Figure { kPlayed, kWon, kDrawn, kLost, kGoalsFor, kGoalsAgainst };
    int Count(int team, Figure what) const;
    // The club's match of a drawn round on the date, or the round whose
    // list holds it on one of its dates: the round (-1 none) and the leg.
    CMatch* Locate(const CDate& date, int team, int* round, bool* second);
    int rounds_;
};
