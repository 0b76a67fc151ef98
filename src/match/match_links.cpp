#include "match/match_links.h"

#include "core/exception.h"

namespace {
CMatchWorldLink* g_worldLink = nullptr;
CMatchCompetitionLink* g_competitionLink = nullptr;
}  // namespace

void SetMatchLinks(CMatchWorldLink* world, CMatchCompetitionLink* competition) {
    g_worldLink = world;
    g_competitionLink = competition;
}

CMatchWorldLink* GetMatchWorldLink() {
    if (!g_worldLink) throw CGFXException("The match has no world to play in.", CGFXException::kGeneral);
    return g_worldLink;
}

CMatchCompetitionLink* GetMatchCompetitionLink() {
    if (!g_competitionLink)
        throw CGFXException("The match has no competition to play for.", CGFXException::kGeneral);
    return g_competitionLink;
}
