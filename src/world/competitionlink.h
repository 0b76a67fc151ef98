#pragma once
#include <cstdint>

#include "frame/date.h"
#include "world/finance.h"

class CDataReader;
class CDataWriter;
class CMatch;
class CPlayer;

// Competitions held apart from the registry while a saved game is read: the
// running game's, put back when the read fails. Only the registry knows what
// the objects are.
struct CCompetitionsAside {
    void* objects[14] = {};
    int32_t currentId = 0;
    int32_t processing = 0;  // a competition's day was being processed
    uint32_t stateFilesHandled = 0;  // state files taken in this game that could not be removed
};

// Everything the world (the clubs' steps, the player and squad rules, the
// careers and the news) asks of the competitions, by competition id. The
// world sits below the competitions and never calls them: the game installs
// the competitions' answers at start-up (SetDefaultWorldCompetitionLink).
// Without them the neutral answers below stand, so a world can run its weeks
// on its own (tools, tests).
class CWorldCompetitionLink {
public:
    virtual ~CWorldCompetitionLink() = default;

    // The competition whose day is being processed, 0..13 (the day loop's, as
    // the game answers it; neutral: the one last set here, 0 at first).
    virtual int GetCurrentCompetitionId() { return currentId_; }
    virtual void SetCurrentCompetitionId(int id) { currentId_ = id >= 0 && id < 14 ? id : 0; }

    // Non-EU limits: players fielded at once in the competition being played
    // (4), players in a squad in a competition (6), and whether a country's
    // players count as non-EU there (neutral: outside the EU).
    virtual int GetMaxNonEUFielded() { return 4; }
    virtual int GetMaxNonEUPlayers(int /*competition*/) { return 6; }
    virtual int IsNonEUCountry(int competition, int country);
    // The club's matches of every competition this season; -1 when there are
    // no competitions (the club's own count stands).
    virtual int GetTotalMatchesPlayed(int /*team*/) { return -1; }

    // Table positions count from 0; a missing one is -1.
    virtual int GetPosition(int /*competition*/, int /*team*/) { return -1; }
    virtual int GetPositionAfterRound(int /*competition*/, int /*team*/, int /*round*/) { return -1; }
    // Division points after a round, and the first team of that round's table (0 none).
    virtual int GetPointsAfterRound(int /*competition*/, int /*team*/, int /*round*/) { return 0; }
    virtual int GetLeaderAfterRound(int /*competition*/, int /*round*/) { return 0; }
    // The division's round of a date (match days played); 0 outside the divisions.
    virtual uint32_t GetRoundOfDate(int /*competition*/, const CDate& /*date*/) { return 0; }

    // The morale change of the club's players after the match, by the two
    // clubs' objectives (home, away).
    virtual int GetConfidenceChange(int /*competition*/, const CMatch& /*match*/, int /*homeObjective*/,
                                    int /*awayObjective*/, int /*team*/) {
        return 0;
    }
    virtual int GetObjectiveRating(int /*competition*/, int /*team*/, int /*objective*/) { return 99; }
    // The league's objective for a rating: its best objective for 99, its
    // worst for 0 (the divisions' objectives run 0..3, 4..6, 7..9, 10..12).
    virtual int GetObjectiveForRating(int competition, int rating) {
        static const int kBest[4] = {0, 4, 7, 10}, kWorst[4] = {3, 6, 9, 12};
        if (competition < 0 || competition > 3) return 0;
        return rating >= 99 ? kBest[competition] : kWorst[competition];
    }
    virtual int IsObjectiveMet(int /*competition*/, int /*team*/) { return 0; }
    virtual int IsObjectiveAcceptable(int /*competition*/, int /*team*/) { return 1; }

    // Season figures of a club in a competition.
    virtual int HasTeam(int /*competition*/, int /*team*/) { return 0; }
    virtual int GetWinner(int /*competition*/) { return 0; }
    virtual int GetPlayed(int /*competition*/, int /*team*/) { return 0; }
    virtual int GetWon(int /*competition*/, int /*team*/) { return 0; }
    virtual int GetDrawn(int /*competition*/, int /*team*/) { return 0; }
    virtual int GetGoalsFor(int /*competition*/, int /*team*/) { return 0; }
    virtual int GetGoalsAgainst(int /*competition*/, int /*team*/) { return 0; }
    // Divisions: the club's place in the table of the last round played;
    // other competitions: their final position of the club.
    virtual int GetFinalPosition(int /*competition*/, int /*team*/) { return 0; }
    virtual int IsTeamInGroup(int /*competition*/, int /*group*/, int /*team*/) { return 1; }
    // The earliest first date of the competitions (the next season's start);
    // the empty date when none is known.
    virtual CDate GetFirstDate() { return CDate(); }
    // What the club achieved in the season just finished (points, titles,
    // places and cup runs) for the season's bonus.
    virtual void GetSeasonRecord(int /*team*/, CSeasonRecord& /*out*/) {}

    // The saved game's competition blocks. Neutral: there are no
    // competitions, so no game can be saved or loaded.
    virtual int SaveCompetition(int /*id*/, CDataWriter& /*writer*/) { return 0; }
    // Makes the fourteen competitions anew and reads their blocks in id
    // order; 0 at the first that fails.
    virtual int LoadCompetitions(CDataReader& /*reader*/) { return 0; }
    // 1 when the loaded competitions can go on from today: no league match
    // left unplayed on a day before it; else 0 with the competition, the
    // match and its date in the reader's reason.
    virtual int CheckCompetitionsOn(const CDate& /*today*/, CDataReader& /*reader*/) { return 1; }
    virtual void DestroyCompetitions() {}
    // Exchanges the competitions, the one being processed and its id with
    // those held aside.
    virtual void SwapCompetitions(CCompetitionsAside& held);
    // A loaded game's competition to resume at; none is being processed.
    virtual void RestoreCurrentCompetitionId(int id) { SetCurrentCompetitionId(id); }

private:
    int currentId_ = 0;
};

// The answers the game installs at start-up (the competition registry's);
// null leaves the neutral ones.
void SetDefaultWorldCompetitionLink(CWorldCompetitionLink* link);
// Installs other answers over the default (tests); null restores the default.
void SetWorldCompetitionLink(CWorldCompetitionLink* link);

namespace worldlink {
// The link in force (the installed one over the default), kept by the two
// setters; inline, as the player rules ask it millions of times a season.
extern CWorldCompetitionLink* g_inForce;
CWorldCompetitionLink& NeutralLink();
}  // namespace worldlink

inline CWorldCompetitionLink& WorldCompetitions() {
    return worldlink::g_inForce ? *worldlink::g_inForce : worldlink::NeutralLink();
}
