#pragma once
#include "match/match_links.h"
#include "match/match_record.h"

class CCommentary;
class CCompetition;

// What the match day asks of the competition a match is played for.
class CCompetitionMatchLink : public CMatchCompetitionLink {
public:
    // The competition and its id; a null competition answers as none.
    CCompetitionMatchLink(CCompetition* competition, int id) : competition_(competition), id_(id) {}

    int GetCompetitionId() override { return id_; }
    int GetPosition(uint16_t teamId) override;
    int GetRoundOfDate() override;
    void OnPlayerBooked(uint16_t playerId) override;
    void OnSecondBooking(uint16_t playerId) override;
    void OnPlayerSentOff(uint16_t playerId) override;
    void AddDisciplinaryPoints(uint16_t playerId, int yellowCards, int redCards) override;
    void QueueWelcomeCommentary(CCommentary* commentary, const CMatch& match) override;

private:
    CCompetition* competition_;
    int id_;
};

// Sets the match's gate up and plays it for the competition: the flags and
// the competition travel with the match.
void SetUpMatch(CMatch& match, CCompetition& competition, int id, int32_t keptValue, int32_t homeShare = -1,
                int32_t awayShare = -1, int32_t forcedAttendance = -1);
void PlayMatch(CMatch& match, CCompetition& competition, int id, uint32_t flags, int addStatistics = 1);
