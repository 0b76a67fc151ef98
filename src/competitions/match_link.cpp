#include "competitions/match_link.h"

#include "competitions/division.h"
#include "competitions/links.h"

int CCompetitionMatchLink::GetPosition(uint16_t teamId) { return competition_ ? competition_->GetPosition(teamId) : -1; }

int CCompetitionMatchLink::GetRoundOfDate() {
    auto* d = dynamic_cast<CDivision*>(competition_);
    return d ? d->GetRoundOfDate(g_currentDate) : 0;
}

void CCompetitionMatchLink::OnPlayerBooked(uint16_t playerId) {
    if (CPlayer* p = complink::FindPlayer(playerId); p && competition_) competition_->OnPlayerBooked(p);
}
void CCompetitionMatchLink::OnSecondBooking(uint16_t playerId) {
    if (CPlayer* p = complink::FindPlayer(playerId); p && competition_) competition_->OnSecondBooking(p);
}
void CCompetitionMatchLink::OnPlayerSentOff(uint16_t playerId) {
    if (CPlayer* p = complink::FindPlayer(playerId); p && competition_) competition_->OnPlayerSentOff(p);
}
void CCompetitionMatchLink::AddDisciplinaryPoints(uint16_t playerId, int yellowCards, int redCards) {
    if (CPlayer* p = complink::FindPlayer(playerId); p && competition_)
        competition_->AddDisciplinaryPoints(p, yellowCards, redCards);
}

void CCompetitionMatchLink::QueueWelcomeCommentary(CCommentary* commentary, const CMatch& match) {
    if (competition_) competition_->QueueWelcomeCommentary(commentary, match);
}

void SetUpMatch(CMatch& match, CCompetition& competition, int id, int32_t keptValue, int32_t homeShare,
                int32_t awayShare, int32_t forcedAttendance) {
    CCompetitionMatchLink link(&competition, id);
    match.SetUp(keptValue, homeShare, awayShare, forcedAttendance, &link);
}

void PlayMatch(CMatch& match, CCompetition& competition, int id, uint32_t flags, int addStatistics) {
    CCompetitionMatchLink link(&competition, id);
    match.Play(addStatistics, flags, &link);
}
