// The world's calendar steps until the world runs its own: the week counter
// is the only state they keep.
#include "frame/game.h"
#include "world/gameglobals.h"

CGameCalendar WorldCalendar() {
    CGameCalendar c;
    c.sundayStep = [] {};
    c.notices = [] {};
    c.weeklyUpdate = [] { g_weekOfSeason = (g_weekOfSeason + 1) % 52; };
    c.startSeason = [] { g_weekOfSeason = 0; };
    c.endSeason = [] {};
    return c;
}
