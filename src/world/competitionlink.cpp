#include "world/competitionlink.h"

#include "world/playerlinks.h"

namespace {
CWorldCompetitionLink g_neutral;
CWorldCompetitionLink* g_link = nullptr;
}  // namespace

void SetWorldCompetitionLink(CWorldCompetitionLink* link) { g_link = link; }
CWorldCompetitionLink& WorldCompetitions() { return g_link ? *g_link : g_neutral; }

int CWorldCompetitionLink::GetCurrentCompetitionId() { return plrules::CurrentCompetitionId(); }
