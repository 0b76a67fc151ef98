// The competition banner of the game screens' top line.
#include <cstring>

#include "competitions/competition.h"
#include "frame/date.h"
#include "screens/common/labels.h"

namespace {

// Cut to the field's 63 characters.
void CopyField(char (&field)[64], const char* text) {
    // A null text becomes an empty field. n is at most 63, so the terminator always fits, and the
    // copy is skipped when there is nothing to read.
    const size_t n = text ? strnlen(text, sizeof field - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = 0;
}

}  // namespace

// The four divisions share one emblem. An id not listed gives null, which Create takes as having
// no emblem to load.
const char* CompetitionEmblemFile(int id) {
    switch (id) {
        case kCompGaldernLeague:
        case kCompFirstDivision:
        case kCompSecondDivision:
        case kCompThirdDivision: return "img\\galdern\\copas\\league.bmp";
        case kCompFACup: return "img\\galdern\\copas\\facup.bmp";
        case kCompLeagueCup: return "img\\galdern\\copas\\cocacola.bmp";
        case kCompCharityShield: return "img\\galdern\\copas\\charity.bmp";
        case kCompUEFACup: return "img\\copas\\uefa.bmp";
        case kCompCupWinnersCup: return "img\\copas\\recopa.bmp";
        case kCompEuropeanCup: return "img\\copas\\ligacampeones.bmp";
        case kCompEuropeanSupercup: return "img\\copas\\supercopa_europa.bmp";
        case kCompIntercontinentalCup: return "img\\copas\\intercontinental.bmp";
        case kCompPreseason: return "img\\copas\\balon.bmp";
        default: return nullptr;
    }
}

// Returns 1 only when both names were found. A 0 does not mean that there is no window: it may be
// up with an empty banner, or with the emblem and short name only.
int CCompetitionBannerWnd::Create(CControlWnd* parentWnd, int16_t club) {
    if (!CControlWnd::Create(parentWnd, CGfxRect(535, 8, 645, 53), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                             CGfxColour::Inherit()))
        return 0;
    SetFont("Calend12");
    SetTextColour(CGfxColour(0, 0, 0));
    // Cleared before the early returns below, so a banner created again never shows texts or an
    // emblem from the time before.
    emblem.Release();
    shortName[0] = stageName[0] = 0;
    clubId = club;
    // Outside day processing no competition is current: the banner stays
    // empty rather than naming the last one processed.
    CCompetition* competition = g_currentCompetition;
    if (!competition) return 0;
    if (const char* file = CompetitionEmblemFile(g_currentCompetitionId)) {
        // A failed load is released so that Draw finds no pixels and leaves the emblem out.
        if (!emblem.LoadImage(file, 0, -1)) emblem.Release();
    }
    char buffer[100];
    if (!competition->GetShortName(buffer, sizeof buffer)) return 0;
    CopyField(shortName, buffer);
    // Finds the club's group for the round name. A club found in no group falls back to group 0,
    // and if it were listed twice the last group would count.
    int group = 0;
    for (int g = 0; g < competition->GetNumGroups(); ++g)
        for (int i = 0; i < competition->GetNumTeamsInGroup(g); ++i)
            if (competition->GetTeamInGroup(g, i) == club) group = g;
    if (!competition->GetRoundName(group, g_currentDate, buffer, sizeof buffer)) return 0;
    CopyField(stageName, buffer);
    return 1;
}

void CCompetitionBannerWnd::Draw(CDrawContext& dc) {
    // Centres both names. The text colour is put back after the stage name, but these flags stay
    // cleared in the context.
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight);
    dc.DrawText(shortName, CGfxRect(5, 5, 88, 22), 256);
    const CGfxColour text = dc.textColour;
    dc.textColour = CGfxColour(255, 255, 255);
    dc.DrawText(stageName, CGfxRect(5, 23, 88, 40), 256);
    dc.textColour = text;
    // The names are already drawn, so a missing emblem or a failed mask costs only the picture.
    if (!emblem.HasPixels()) return;
    CSurface mask, relief;
    if (!mask.MakeMask(emblem, 256) || !relief.Emboss(mask, 48, 128, 256)) return;
    // Centred on the screen point (630, 30).
    const int x = 630 - windowRect.left - emblem.width / 2, y = 30 - windowRect.top - emblem.height / 2;
    // windowRect turns the screen point into local coordinates. With the window's corner at (535,
    // 8) and a 40 by 40 emblem, x is 630 - 535 - 20 = 75 and y is 30 - 8 - 20 = 2.
    dc.BlendMasked(CGfxRect::FromSize(x, y, emblem.width, emblem.height), relief, {0, 0}, emblem, {0, 0});
}
