/*
 * Keeps the three links through which the match code reaches the clubs, the competition and the
 * game's state. The setters store plain pointers and take no ownership, so an installed object
 * must outlive its use. The getters throw instead of returning null, so callers use the result
 * unchecked.
 */
#include "match/match_links.h"

#include "core/exception.h"

namespace {
CMatchWorldLink* g_worldLink = nullptr;
CMatchCompetitionLink* g_competitionLink = nullptr;
CMatchGameLink* g_gameLink = nullptr;
}  // namespace

// Both links are replaced together; a null uninstalls that one.
void SetMatchLinks(CMatchWorldLink* world, CMatchCompetitionLink* competition) {
    g_worldLink = world;
    g_competitionLink = competition;
}

void SetMatchGameLink(CMatchGameLink* game) { g_gameLink = game; }

CMatchWorldLink* GetMatchWorldLink() {
    if (!g_worldLink) throw CGFXException("The match has no world to play in.", CGFXException::kGeneral);
    return g_worldLink;
}

CMatchCompetitionLink* GetMatchCompetitionLink() {
    if (!g_competitionLink)
        throw CGFXException("The match has no competition to play for.", CGFXException::kGeneral);
    return g_competitionLink;
}

CMatchGameLink* GetMatchGameLink() {
    if (!g_gameLink) throw CGFXException("The match has no game to be played in.", CGFXException::kGeneral);
    return g_gameLink;
}
