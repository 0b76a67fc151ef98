// The day loop's calendar steps are the world's own.
#include "game/game.h"
#include "world/world.h"

CGameCalendar WorldCalendar() {
    CGameCalendar c;
    c.sundayStep = [] { g_world.SeasonStep(); };
    c.notices = [] { g_world.SeasonWarnings(); };
    c.weeklyUpdate = [] { g_world.WeeklyUpdate(); };
    c.startSeason = [] { g_world.StartSeason(); };
    c.endSeason = [] { g_world.EndSeason(); };
    return c;
}
