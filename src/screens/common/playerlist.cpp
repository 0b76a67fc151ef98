// The player list box, its rows and the player card.
#include "screens/common/playerlist.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "toolkit/drawcontext.h"
#include "world/countries.h"
#include "world/player.h"

int g_showParameters = 1;

namespace {

const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kYellow(255, 255, 0);

// Leaves the colour set in dc, so later drawing that names no colour of its own inherits it. Font
// and alignment are whatever the caller set up.
void Text(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour) {
    dc.textColour = colour;
    dc.DrawText(text, rect, 256);
}

// The text lives in a local buffer, so it must be drawn before the function returns. Signed values
// are cast by the caller.
void Number(CDrawContext& dc, uint32_t value, const CGfxRect& rect, CGfxColour colour) {
    char buffer[256];
    Text(dc, FormatUnsigned(buffer, value), rect, colour);
}

void DrawIcon(CDrawContext& dc, const CSurface* icon, int x, int y) {
    // A picture with no pixels is skipped, leaving a gap in the row instead of an error.
    if (icon && icon->HasPixels()) dc.Blit(CGfxRect(x, y, x + icon->width, y + icon->height), *icon, 0, 0);
}

// The flag of a player whose country counts as non-EU in the competition
// being played.
void DrawNonEuFlag(CDrawContext& dc, const CPlayer& p) {
    if (!g_currentCompetition || !g_currentCompetition->IsNonEUCountry(p.nationality)) return;
    DrawIcon(dc, g_countries.GetFlag(p.nationality), 22, 3);
}

}  // namespace

// ---- list box ----

bool CPlayerIconsWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    // A box that is created again must not keep pointing at a row from its earlier use.
    selectedRow = nullptr;
    char path[64];
    for (int k = 0; k < 18; ++k) {
        // File numbers start at 01 while the array starts at 0: index 0 holds camrol01.bmp and
        // index 17 holds camrol18.bmp.
        std::snprintf(path, sizeof path, "recursos\\iconos\\camrol%02u.bmp", unsigned(k + 1));
        roleIcons[k].LoadImage(path, 0, -1);
    }
    for (int k = 0; k < 10; ++k) {
        // Here file number and index agree, but a row looks up status - 1, so status 1 shows
        // incidencia0.bmp.
        std::snprintf(path, sizeof path, "recursos\\iconos\\incidencia%u.bmp", unsigned(k));
        incidentIcons[k].LoadImage(path, 0, -1);
    }
    star.LoadImage("recursos\\iconos\\starjugon.bmp", 0, -1);
    starOff.LoadImage("recursos\\iconos\\starjugon-off.bmp", 0, -1);
    // The masks are made from the pictures' pixels, so both stars have to be loaded first.
    starMask.MakeMask(star, 256);
    starOffMask.MakeMask(starOff, 256);
    return true;
}

void CPlayerIconsWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawFrame(r, 2, kBlack);
    dc.FillRectColour(r.Deflate(2), kWhite, 256);
}

void CPlayerIconsWnd::SelectRow(CPlayerRowWnd* row) {
    if (row == selectedRow) return;
    CPlayerRowWnd* old = selectedRow;
    // Stored before the redraws because a row compares itself with selectedRow to pick its
    // colours; redrawn earlier, the old row would still paint itself as chosen. A null row just
    // clears the selection.
    selectedRow = row;
    if (old) old->Redraw(false);
    if (row) row->Redraw(false);
}

// ---- row ----

void CPlayerRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), textColour, 256);
    }
    // The first paint shows the frame only; the contents follow.
    if (!painted) {
        painted = 1;
        return;
    }
    // Under any other kind of parent this is null: the row then paints as unselected and leaves
    // out the status icon and the stars.
    const CPlayerIconsWnd* list = dynamic_cast<const CPlayerIconsWnd*>(parent);
    const bool selected = list && list->selectedRow == this;
    const CGfxColour numberColour = selected ? kWhite : CGfxColour(0, 0, 128);
    const CGfxColour overallColour = selected ? CGfxColour(255, 0, 0) : CGfxColour(210, 0, 0);
    const CGfxColour nameColour = selected ? kWhite : kBlack;
    const CGfxColour firstColumn = selected ? CGfxColour(180, 0, 0) : CGfxColour(150, 0, 0);
    const CGfxColour bars = selected ? CGfxColour(140, 140, 180) : CGfxColour(100, 100, 140);
    const CGfxColour fitness = selected ? CGfxColour(82, 135, 210) : CGfxColour(42, 95, 170);
    const CGfxColour form = selected ? CGfxColour(120, 150, 45) : CGfxColour(80, 110, 5);
    // Cells fill the gaps between the separators: lines at x 145 and 170 leave the cell from 146
    // to 170. Top and bottom stay clear of the row's 2-pixel border.
    auto cell = [h](int left, int right) { return CGfxRect(left, 2, right, h - 2); };
    auto separator = [&dc, h](int x, CGfxColour c) { dc.DrawVLine({x, 2}, h - 4, c, 256); };

    const int status = p->GetStatus();
    // A player with a status gets the icon and its text in place of the first five value columns.
    // Fitness and form keep their places, and g_showParameters has no effect here.
    if (status != 0) {
        dc.DrawRectOutline(local.Deflate(1), kBlack, 256);
        dc.FillRectColour(local.Deflate(2), selected ? kBlack : CGfxColour(212, 191, 85), 256);
        for (const int x : {321, 145, 270, 295, 170}) separator(x, kBlack);
        DrawNonEuFlag(dc, *p);
        // The bounds check keeps an unexpected status off the end of the ten icons: status 10 uses
        // the last one, 11 draws none.
        if (list && status - 1 >= 0 && status - 1 < 10) DrawIcon(dc, &list->incidentIcons[status - 1], 146, 2);
        // This status shows no length, so its label takes the whole strip of 99 pixels. The others
        // split the same strip into 24 for the number, 1 for the line at 195 and 74 for the unit.
        if (status == 6) {
            dc.FillRectColour(CGfxRect::FromSize(171, 2, 99, 12), CGfxColour(170, 127, 0), 256);
            Text(dc, "YELLOW CARD", cell(171, 270), kYellow);
        } else {
            const int length = p->GetStatusLength();
            dc.FillRectColour(CGfxRect::FromSize(171, 2, 24, 12), CGfxColour(85, 63, 0), 256);
            separator(195, kBlack);
            dc.FillRectColour(CGfxRect::FromSize(196, 2, 74, 12), CGfxColour(170, 127, 0), 256);
            Number(dc, uint32_t(length), cell(171, 195), kYellow);
            Text(dc, GetAbsenceUnitText(status, uint32_t(length)), cell(196, 270), kBlack);
        }
        Number(dc, p->fitness, cell(271, 295), fitness);
        Number(dc, uint32_t(p->GetCurrentForm()), cell(296, 320), form);
    } else {
        dc.FillRectColour(local.Deflate(2), selected ? kBlack : faceColour, 256);
        separator(321, textColour);
        DrawNonEuFlag(dc, *p);
        if (g_showParameters) {
            for (const int x : {145, 170, 195, 220, 245, 270, 295}) separator(x, textColour);
            Number(dc, p->freshness, cell(146, 170), firstColumn);
            Number(dc, p->speed, cell(171, 195), bars);
            Number(dc, p->stamina, cell(196, 220), bars);
            Number(dc, p->aggression, cell(221, 245), bars);
            Number(dc, p->quality, cell(246, 270), bars);
            Number(dc, p->fitness, cell(271, 295), fitness);
            Number(dc, uint32_t(p->GetCurrentForm()), cell(296, 320), form);
        } else if (list) {
            // The stars take the space of the value columns. The overall rating is still printed
            // as a number further down, in both modes.
            DrawRatingIcons(dc, CGfxRect::FromPointSize({144, 3}, list->star.Size()), {14, 0}, list->star, list->starMask,
                            list->starOff, list->starOffMask, CGfxRect::Empty(), p->GetOverall());
        }
    }
    // Number, rating and name are common to all the layouts and come last, since the background
    // fills above would paint over them.
    Number(dc, p->squadNumber, cell(3, 24), numberColour);
    Number(dc, uint32_t(p->GetOverall()), cell(322, 346), overallColour);
    const uint32_t flags = dc.flags;
    // Only the name is aligned left; the flags are put back afterwards so that the caller's
    // alignment survives.
    dc.flags = (flags & ~kStyleAlignRight) | kStyleAlignLeft;
    Text(dc, p->shortName ? p->shortName : "", cell(39, 142), nameColour);
    dc.flags = flags;
}

// ---- card ----

void CPlayerCardWnd::LoadStars(const char* full, const char* half) {
    starOn.LoadImage(full, 0, -1);
    starOff.LoadImage(half, 0, -1);
    // Each mask is embossed from a plain mask of its star. If embossing fails the plain mask is
    // used instead; if not even that can be made, the mask is left as it was.
    for (auto [star, mask] : {std::pair{&starOn, &starOnMask}, std::pair{&starOff, &starOffMask}}) {
        CSurface plain;
        if (!plain.MakeMask(*star, 256)) continue;
        if (!mask->Emboss(plain, 64, 255, 256)) mask->MakeMask(*star, 256);
    }
}

namespace {

// The member pointer lets one table serve the star view, the comparison and the labels, so a
// skill's place and value are changed in one spot.
struct SkillCell {
    const char* label;
    int column;  // 0 left, 1 right
    int row;     // 0-2
    uint8_t CPlayer::*value;
};

constexpr SkillCell kSkills[6] = {
    {"HANDLING", 0, 0, &CPlayer::handling}, {"PASSING", 1, 0, &CPlayer::passing},
    {"DRIBBLING", 0, 1, &CPlayer::dribbling}, {"HEADING", 1, 1, &CPlayer::heading},
    {"TACKLING", 0, 2, &CPlayer::tackling}, {"SHOOTING", 1, 2, &CPlayer::shooting},
};

const CGfxColour kBlues[3] = {CGfxColour(0, 0, 160), CGfxColour(0, 0, 128), CGfxColour(0, 0, 100)};

}  // namespace

void CPlayerCardWnd::Draw(CDrawContext& dc) {
    const int W = Width();
    // Half the width and the width of one box. For W = 160, a is 80 and b is 76: the boxes span
    // 2-78 and 82-158, with the 4-pixel divider between them.
    const int a = W / 2, b = a - 4;
    for (int row = 0; row < 3; ++row) {
        // Value strips start at y 29, 54 and 79. Each label box starts 13 pixels higher and ends
        // where its strip begins.
        const int y = 29 + 25 * row;
        dc.FillRectColour(CGfxRect::FromSize(2, y, b, 10), kBlues[row], 256);
        dc.FillRectColour(CGfxRect::FromSize(a + 2, y, b, 10), kBlues[row], 256);
    }
    dc.FillRectColour(CGfxRect::FromSize(2, 2, W - 4, 14), kBlack, 256);
    const CPlayer* p = Player();
    const uint32_t flags = dc.flags;
    // A lone player's name is in the card's own font; the rest in "DerIdu8".
    if (p && !comparePlayer) Text(dc, p->fullName ? p->fullName : "", CGfxRect(2, 1, W - 2, 16), kWhite);
    dc.SelectFont("DerIdu8");
    if (p && !comparePlayer) {
        // DrawRatingIcons is given no colour, so the text colour is set beforehand.
        dc.textColour = CGfxColour(42, 95, 170);
        for (const SkillCell& s : kSkills) {
            // These x positions are fixed and don't follow W, unlike the boxes; a card of another
            // width needs them changed too.
            const int x = s.column ? 81 : 3, y = 28 + 25 * s.row;
            const CGfxRect text = s.column ? CGfxRect(134, y, 153, y + 9) : CGfxRect(56, y, 75, y + 9);
            DrawRatingIcons(dc, CGfxRect::FromPointSize({x, y}, starOn.Size()), {10, 0}, starOn, starOnMask, starOff,
                            starOffMask, text, p->*s.value);
        }
    } else if (p) {
        const CPlayer* other = comparePlayer;
        // With both alignment bits cleared, names and numbers are placed alike in their halves;
        // the flags are restored after the loop.
        dc.flags = flags & ~(kStyleAlignLeft | kStyleAlignRight);
        Text(dc, "-", CGfxRect::FromSize(2, 2, W - 4, 14), kWhite);
        Text(dc, other->fullName ? other->fullName : "", CGfxRect(2, 1, a - 2, 16), CGfxColour(255, 223, 0));
        Text(dc, p->fullName ? p->fullName : "", CGfxRect(a + 4, 1, 2 * a, 16), CGfxColour(74, 109, 173));
        for (const SkillCell& s : kSkills) {
            const CGfxRect box = CGfxRect::FromSize(s.column ? a + 2 : 2, 29 + 25 * s.row, b, 10);
            // The compared player's value goes in the left half and the card's own in the right,
            // matching the order of the names above.
            const int middle = box.left + box.Width() / 2;
            Number(dc, other->*s.value, CGfxRect(box.left, box.top, middle, box.bottom), CGfxColour(255, 223, 0));
            Number(dc, p->*s.value, CGfxRect(middle, box.top, box.right, box.bottom), CGfxColour(41, 93, 173));
        }
        dc.flags = flags;
    }
    // The first paint shows the values only; the frame and labels follow.
    if (!painted) {
        painted = 1;
        return;
    }
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(a - 2, 16, 4, 73), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 39, W - 4, 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(2, 64, W - 4, 2), kBlack, 256);
    for (const SkillCell& s : kSkills) {
        const CGfxRect box = CGfxRect::FromSize(s.column ? a + 2 : 2, 16 + 25 * s.row, b, 13);
        dc.FillRectColour(box, kBlues[s.row], 256);
        Text(dc, s.label, box, CGfxColour(140, 160, 180));
    }
}
