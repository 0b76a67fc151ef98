#include "world/competitionlink.h"

#include <utility>

#include "world/countries.h"

namespace {
CWorldCompetitionLink* g_defaultLink = nullptr;
CWorldCompetitionLink* g_link = nullptr;

CWorldCompetitionLink& NeutralLink() {
    static CWorldCompetitionLink neutral;
    return neutral;
}
}  // namespace

void SetDefaultWorldCompetitionLink(CWorldCompetitionLink* link) { g_defaultLink = link; }
void SetWorldCompetitionLink(CWorldCompetitionLink* link) { g_link = link; }

CWorldCompetitionLink& WorldCompetitions() {
    if (g_link) return *g_link;
    return g_defaultLink ? *g_defaultLink : NeutralLink();
}

int CWorldCompetitionLink::IsNonEUCountry(int, int country) { return !IsEuCountry(country); }

void CWorldCompetitionLink::SwapCompetitions(CCompetitionsAside& held) { std::swap(currentId_, held.currentId); }
