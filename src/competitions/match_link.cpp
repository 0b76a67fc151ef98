#include "competitions/match_link.h"

#include "competitions/division.h"
#include "competitions/links.h"

namespace {
class CCompetitionMatchLink : public CMatchCompetitionLink {
public:
    int GetCompetitionId() override { return g_currentCompetitionId; }
    int GetPosition(uint16_t teamId) override { return g_currentCompetition ? g_currentCompetition->GetPosition(teamId) : -1; }
    int GetRoundOfDate() override {
        auto* d = dynamic_cast<CDivision*>(g_currentCompetition);
        return d ? d->GetRoundOfDate(g_currentDate) : 0;
    }
    void OnPlayerBooked(uint16_t playerId) override {
        if (CPlayer* p = complink::FindPlayer(playerId); p && g_currentCompetition) g_currentCompetition->OnPlayerBooked(p);
    }
    void OnSecondBooking(uint16_t playerId) override {
        if (CPlayer* p = complink::FindPlayer(playerId); p && g_currentCompetition) g_currentCompetition->OnSecondBooking(p);
    }
    void OnPlayerSentOff(uint16_t playerId) override {
        if (CPlayer* p = complink::FindPlayer(playerId); p && g_currentCompetition) g_currentCompetition->OnPlayerSentOff(p);
    }
    void AddDisciplinaryPoints(uint16_t playerId, int yellowCards, int redCards) override {
        if (CPlayer* p = complink::FindPlayer(playerId); p && g_currentCompetition)
            g_currentCompetition->AddDisciplinaryPoints(p, yellowCards, redCards);
    }
    void QueueWelcomeCommentary(CCommentary* commentary) override {
        if (g_currentCompetition) g_currentCompetition->QueueWelcomeCommentary(commentary, 0, 0);
    }
    int GetCurrentMonth() override { return g_currentDate.month; }
    bool IsInteractive() override { return g_interactive != 0; }
    bool IsGameLoaded() override { return g_gameLoaded != 0; }
    void ClearGameLoaded() override { g_gameLoaded = 0; }
};
}  // namespace

CMatchCompetitionLink* GetCompetitionMatchLink() {
    static CCompetitionMatchLink link;
    return &link;
}
