#pragma once
#include <cstdint>

#include "frame/date.h"
#include "world/finance.h"

// What the clubs' steps, the careers and the news ask of the competitions,
// by competition id. By default the competition registry answers; where a
// registry slot is empty the answer is the neutral one below, so a world can
// run its weeks on its own (tools, tests). Tests may install their own.
class CWorldCompetitionLink {
public:
    virtual ~CWorldCompetitionLink() = default;

    // g_currentCompetitionId: the competition whose day is being processed
    // (neutral: the one the player rules were last told of).
    virtual int GetCurrentCompetitionId();

    // Table positions count from 0; a missing one is -1.
    virtual int GetPosition(int /*competition*/, int /*team*/) { return -1; }
    virtual int GetPositionAfterRound(int /*competition*/, int /*team*/, int /*round*/) { return -1; }
    // Division points after a round, and the first team of that round's table (0 none).
    virtual int GetPointsAfterRound(int /*competition*/, int /*team*/, int /*round*/) { return 0; }
    virtual int GetLeaderAfterRound(int /*competition*/, int /*round*/) { return 0; }
    // The division's round of a date (match days played); 0 outside the divisions.
    virtual uint32_t GetRoundOfDate(int /*competition*/, const CDate& /*date*/) { return 0; }

    virtual int GetConfidenceChange(int /*competition*/, int /*ownObjective*/, int /*opponentObjective*/,
                                    int /*team*/) {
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
};

// Installs other answers; null restores the registry's.
void SetWorldCompetitionLink(CWorldCompetitionLink* link);
CWorldCompetitionLink& WorldCompetitions();
