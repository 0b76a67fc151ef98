#include "world/competitionlink.h"

#include "world/playerlinks.h"

// The registry's answers (competitionregistry.cpp).
CWorldCompetitionLink& RegistryCompetitionLink();

namespace {
CWorldCompetitionLink* g_link = nullptr;
}  // namespace

void SetWorldCompetitionLink(CWorldCompetitionLink* link) { g_link = link; }
CWorldCompetitionLink& WorldCompetitions() { return g_link ? *g_link : RegistryCompetitionLink(); }

int CWorldCompetitionLink::GetCurrentCompetitionId() { return plrules::CurrentCompetitionId(); }
