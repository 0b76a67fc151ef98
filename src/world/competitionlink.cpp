/*
 * Keeps which competition answers the world uses. Both setters work out the link in force anew, so
 * an installed link wins over the default whichever is set first.
 */
#include "world/competitionlink.h"

#include <utility>

#include "world/countries.h"

namespace {
CWorldCompetitionLink* g_defaultLink = nullptr;
CWorldCompetitionLink* g_link = nullptr;
}  // namespace

namespace worldlink {
CWorldCompetitionLink* g_inForce = nullptr;

// Built on first use, then shared by all callers.
CWorldCompetitionLink& NeutralLink() {
    static CWorldCompetitionLink neutral;
    return neutral;
}
}  // namespace worldlink

void SetDefaultWorldCompetitionLink(CWorldCompetitionLink* link) {
    g_defaultLink = link;
    worldlink::g_inForce = g_link ? g_link : g_defaultLink;
}
void SetWorldCompetitionLink(CWorldCompetitionLink* link) {
    g_link = link;
    worldlink::g_inForce = g_link ? g_link : g_defaultLink;
}

int CWorldCompetitionLink::IsNonEUCountry(int, int country) { return !IsEuCountry(country); }

// Only the id is exchanged, as the neutral link holds no competitions.
void CWorldCompetitionLink::SwapCompetitions(CCompetitionsAside& held) { std::swap(currentId_, held.currentId); }
