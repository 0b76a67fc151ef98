// The player's match events, until the player record offers them itself.
#include "competitions/interim/stand_ins.h"

#include "world/player.h"

namespace interim {
void AddMatchEvent(CPlayer* p, int code, int matches, int competition) {
    // Code 1 and competitions outside 0 to 13 are ignored, which keeps the index into the absence
    // arrays below within those limits.
    if (!p || code == 1 || competition < 0 || competition >= 14) return;
    auto pending = [&](int event, int count) {
        CPendingEvent* e = p->pendingEvents.AddSlot();
        e->weeks = 2;
        e->event = uint8_t(event);
        e->matches = uint8_t(count);
        e->competition = uint8_t(competition);
    };
    // Code 8 only queues an event; the player's absence state stays as it was.
    if (code == 8) {
        pending(8, matches);
        return;
    }
    int extra = 0;
    if (code == 2 || code == 3 || code == 5 || code == 7) extra = 1;
    else if (code == 9) extra = 2;
    else if (code == 10) extra = 3;
    // The queued count comes from the code, the stored one from the caller: code 9 with matches 4
    // queues 2 but stores 4. Codes without an extra queue nothing.
    if (extra) pending(code, extra);
    p->absenceState[competition] = uint8_t(code);
    p->absenceMatches[competition] = uint8_t(matches);
}
}  // namespace interim
