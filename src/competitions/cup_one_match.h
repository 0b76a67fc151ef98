#pragma once
// The cups of one match on one date: the Charity Shield (at the neutral
// ground, straight to penalties when level) and the Intercontinental Cup (at
// the ground of the club outside the database, extra time and then penalties).
#include <memory>

#include "competitions/cup_common.h"

class COneMatchCup : public CCupCompetition {
public:
    // The one match record; null while the state is out in its file.
    int ResetMatch(int releaseOnly);
    // The match record made anew for the two clubs, not played, at the cup's ground.
    void SetUpMatch();
    void SetUpFirstSeason(int competitionId);

    int IsMatchDay(const CDate& d) override { return d == date; }
    char* GetRoundName(int round, const CDate& date, char* buffer, size_t size) override;
    int SwapOut() override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int GetNumTeams() override { return 2; }
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 1; }
    CDate* GetDate(int index) override { return index == 0 ? &date : nullptr; }
    int IsNonEUCountry(int) override { return 0; }
    int SwapIn() override;
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return winner; }
    int GetRunnerUp() override { return runnerUp; }
    CDate* GetFirstDate(CDate* out) override { return &(*out = date); }
    CDate* GetLastDate(CDate* out) override { return &(*out = date); }
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;
    int GetPlayed(int team) override;
    int GetWon(int team) override;
    int GetDrawn(int team) override;
    int GetLost(int team) override;
    int GetGoalsFor(int team) override;
    int GetGoalsAgainst(int team) override;

    template <class V, class Self> static void Fields(V& v, Self& cup);

    uint16_t homeTeamId = 0;
    uint16_t awayTeamId = 0;
    std::unique_ptr<CMatch> match;
    CDate date;
    uint16_t winner = 0;
    uint16_t runnerUp = 0;

protected:
    struct Rules {
        const char* key;
        uint16_t home, away;   // the built-in first season
        CDate date;
        uint16_t venue;
        int extraTime;         // before the shoot-out
        uint32_t flags;        // for the match day
    };
    COneMatchCup(int competitionId, const Rules& rules);
    bool Played() const { return match && match->played; }
    // The side (0 home, 1 away) of the club in the match, -1 when it is not in it.
    int SideOf(int team) const;

    const Rules rules_;
};

class CCharityShield : public COneMatchCup {
public:
    explicit CCharityShield(int competitionId = kCompCharityShield);
};

class CIntercontinentalCup : public COneMatchCup {
public:
    explicit CIntercontinentalCup(int competitionId = kCompIntercontinentalCup);

    // Decided by the score: a match won on penalties is drawn for both.
    int GetWon(int team) override;
    int GetDrawn(int team) override;
    int GetLost(int team) override;
    void OnSecondBooking(CPlayer* p) override;
    void OnPlayerSentOff(CPlayer* p) override;
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}
    void QueueWelcomeCommentary(CCommentary*, const CMatch&) override {}
};
