#pragma once
#include "match/match_links.h"

// What the match day asks of the competition being processed, answered by
// g_currentCompetition. Install it with SetMatchLinks(world, GetCompetitionMatchLink()).
CMatchCompetitionLink* GetCompetitionMatchLink();
