// The preseason screen's calendar sheets and friendly slots.
#include "screens/transfers/preseason_widgets.h"

#include <cstdio>

#include "screens/common/carddraw.h"
#include "toolkit/palette.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

// Draws nothing beyond the base look while the day is 0, which is the date the constructor sets.
// Otherwise the day, month name and year are stacked in a 40 pixel wide column.
void CCalendarSheetWnd::Draw(CDrawContext& dc) {
    CControlWnd::Draw(dc);
    if (date.day == 0) return;   // no date given yet
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(date.day));
    // The day number takes whatever colour the palette holds in entry 170.
    const CPaletteEntry& entry = g_palette.entries[170];
    Text(dc, text, CGfxRect(0, 10, 40, 23), CGfxColour(entry.red, entry.green, entry.blue), 0, "Deridu10");
    char month[32] = {};
    date.FormatMonthName(month, sizeof month);
    Text(dc, month, CGfxRect(0, 22, 40, 36), kBlack, 0, "Calend8");
    std::snprintf(text, sizeof text, "%ld", long(date.year));
    Text(dc, text, CGfxRect(0, 36, 40, 47), kBlack, 0, "Calend8");
}

void CFriendlySlotWnd::Draw(CDrawContext& dc) {
    // Bars and text share this level, so a disabled slot fades as a whole: 256 paints at full
    // strength, 100 lets about 39 percent through.
    const unsigned level = IsEnabled() ? 256 : 100;
    const CGfxColour grey(80, 100, 120);
    dc.FillRectColour(GetLocalRect(), kBlack, level);
    // The heading bar and its text swap colours: a current slot gets grey text on white, the
    // others white text on grey.
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 223, 14), current ? kWhite : grey, level);
    dc.FillRectColour(CGfxRect::FromSize(2, 18, 223, 14), CGfxColour(212, 223, 255), level);
    dc.FillRectColour(CGfxRect::FromSize(2, 33, 223, 14), CGfxColour(180, 180, 220), level);
    dc.FillRectColour(CGfxRect::FromSize(227, 2, 23, 45), CGfxColour(170, 0, 0), level);
    auto text = [&](const char* s, const CGfxRect& r, CGfxColour c, const char* font) {
        const CGfxColour saved = dc.textColour;
        dc.SelectFont(font);
        dc.SetTextColour(c);
        const uint32_t flags = dc.flags;
        // The alignment bits are cleared for this one call and the saved flags put back
        // afterwards, so the caller's context keeps its own alignment and text colour.
        dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
        dc.DrawText(s, r, level);
        dc.flags = flags;
        dc.SetTextColour(saved);
    };
    text("RIVAL", CGfxRect(2, 2, 225, 16), current ? grey : kWhite, "Deridu10");
    // Id 0 means no rival, the same rule IsBooked uses. The bar stays empty then, as it does when
    // the name lookup gives null.
    if (opponentId) {
        const char* name = g_world.GetTeamName(opponentId);
        text(name ? name : "", CGfxRect(2, 18, 225, 32), CGfxColour(42, 63, 170), "Deridu10");
    }
    // Where the friendly is played: the host club's stadium.
    if (venueId) {
        CTeamHandle* host = g_world.GetTeamHandle(venueId);
        const char* ground = host ? host->GetStadiumName() : nullptr;
        text(ground ? ground : "", CGfxRect(2, 33, 225, 47), CGfxColour(30, 52, 98), "Deridu10");
    }
    // A slot number of -1, the default, leaves the red box blank.
    if (slotNumber != -1) {
        char number[16];
        std::snprintf(number, sizeof number, "%ld", long(slotNumber));
        text(number, CGfxRect(227, 2, 250, 47), kWhite, "Deridu14");
    }
}
