#pragma once
// A shown match the user plays at home against the demo's second club:
// the shortest length, no sound. Points the day and the screens'
// g_currentMatch at the match.
#include <cstdint>

#include "game/match3d.h"
#include "match/match_day.h"
#include "world/world.h"

inline bool SetUpUserMatch(CMatch& match, CMatchDay& day) {
    uint16_t home = 0, away = 0;
    FirstTwoClubs(home, away);
    if (home == 0) return false;
    match.homeTeamId = match.venueTeamId = home;
    match.awayTeamId = away;
    g_currentMatch = &match;
    day.match = &match;
    day.LoadFromMatch();
    day.teams[0].humanManaged = 1;
    day.options.mode = 0;  // the user plays it
    day.options.matchLength = 0;
    day.options.effectsSound = day.options.crowdSound = day.options.commentary = 0;
    return true;
}
