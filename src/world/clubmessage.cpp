/*
 * Formats a printf-style line into a fixed buffer and adds it to a club's messages; both entry
 * points give up before touching the arguments when there is no club.
 */
#include "world/clubmessage.h"

#include <cstdarg>
#include <cstdio>

#include "world/player.h"
#include "world/playerlinks.h"
#include "world/team.h"

namespace {

void AddFormatted(CTeam* team, const char* format, va_list args) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    team->AddMessage(text);
}

}  // namespace

// p itself must not be null; only a missing name is covered.
const char* ShortNameOf(const CPlayer* p) { return p->shortName ? p->shortName : ""; }

void MessageToTeam(CTeam* team, const char* format, ...) {
    if (!team) return;
    va_list args;
    va_start(args, format);
    AddFormatted(team, format, args);
    va_end(args);
}

void MessageToTeamId(uint32_t teamId, const char* format, ...) {
    CTeam* team = plrules::FindTeam(teamId);
    if (!team) return;
    va_list args;
    va_start(args, format);
    AddFormatted(team, format, args);
    va_end(args);
}
