/*
 * Adds a message to a club about its progress in a cup by joining a fixed sentence to the name of
 * the competition in g_currentCompetition, which must be set before any of the senders is called,
 * or nothing is sent.
 */
#include "screens/league/cup_messages.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/screen_seam.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// The message names the competition whose day is being processed.
void Send(uint16_t team, const char* text) {
    if (team == 0 || !g_currentCompetition) return;
    CTeamHandle* handle = g_world.GetTeamHandle(team);
    CTeam* club = handle ? handle->GetTeam() : nullptr;
    if (!club) return;
    char name[1000];
    if (!g_currentCompetition->GetName(name, sizeof name)) name[0] = 0;
    // Holds the longest name, 999 characters, together with the sentence in front of it.
    char message[1100];
    std::snprintf(message, sizeof message, "%s%s", text, name);
    club->AddMessage(message);
}

}  // namespace

void SendCupNotice(int notice, uint16_t team) {
    switch (notice) {
        case kCupNoticeNextRound: SendCupNextRoundMessage(team); break;
        case kCupNoticeFinal: SendCupFinalMessage(team); break;
        case kCupNoticeEliminated: SendCupEliminatedMessage(team); break;
        default: break;
    }
}

void SendCupNextRoundMessage(uint16_t team) { Send(team, "Your team is through to the next \nround of the "); }
void SendCupFinalMessage(uint16_t team) { Send(team, "Your team has qualified for the final of the "); }
void SendCupEliminatedMessage(uint16_t team) { Send(team, "Your team has been eliminated from the "); }
