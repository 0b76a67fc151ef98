// The on-screen display's layout, text and fixed elements: score line,
// replay letter, clock, taker choice list and player box; the pictures it
// loads; and the whole frame of a match view.
#include "match/draw/osd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "match/draw/match_scene.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/registries.h"

namespace osd {

// Multiplies in 64 bits, divides the magnitudes with half the divisor added, then puts the sign
// back, so halves round away from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3. A zero divisor
// yields 0, and a quotient outside 32 bits is held at the nearest limit.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return 0;
    const int64_t p = int64_t(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const uint64_t ap = uint64_t(p < 0 ? -p : p), ac = uint64_t(c < 0 ? -int64_t(c) : int64_t(c));
    const int64_t q = int64_t((ap + ac / 2) / ac);
    return int32_t(std::clamp<int64_t>(negative ? -q : q, INT32_MIN, INT32_MAX));
}

CGfxPoint ScaleToWindow(CGfxPoint p, CGfxPoint size) {
    return {MulDivRound(p.x, size.x, kLayoutWidth), MulDivRound(p.y, size.y, kLayoutHeight)};
}

// Scales the two corners rather than a corner and a size, so rectangles that share a layout edge
// still share it in the window. With alignX both side edges drop to a multiple of 4: 5 becomes 4,
// 20 stays 20.
CGfxRect ScaleRect(const CGfxRect& r, CGfxPoint size, bool alignX) {
    const CGfxPoint a = ScaleToWindow(r.TopLeft(), size), b = ScaleToWindow(r.BottomRight(), size);
    CGfxRect out(a.x, a.y, b.x, b.y);
    if (alignX) {
        out.left &= ~3;
        out.right &= ~3;
    }
    return out;
}

// Half the pixel height picks the entry: 12 gives index 6, deridu12, and 20 gives index 10,
// deridu18. Heights of 24 and more share the last font, and the clamp also catches zero and
// negative heights.
const char* FontForHeight(int height) {
    static const char* const kFonts[13] = {"deridu8",  "deridu8",  "deridu8",  "deridu8",  "deridu10",
                                           "deridu12", "deridu12", "deridu14", "deridu14", "deridu18",
                                           "deridu18", "deridu24", "deridu24"};
    return kFonts[std::clamp(height / 2, 0, 12)];
}

// Spreads the period's length over 45 minutes, one picture a minute: 3000 ticks of 9000 give
// picture 15. Returns -1 when there is no picture or no length, which the caller must test before
// indexing.
int ClockFrame(int32_t periodTicks, int32_t periodLength, int frames) {
    if (frames <= 0 || periodLength <= 0) return -1;
    const int64_t minute = int64_t(std::max(periodTicks, 0)) * 45 / periodLength;
    // Stoppage time runs past minute 45: the last picture stays.
    return int(std::min<int64_t>(minute, frames - 1));
}

// With the timer at 0 the clock appears only in minutes 0, 1, 15 and 30 and from 44 on, so the
// minute passed in must not be capped at 45.
bool ClockShown(int minute, int32_t scoreBoardTimer) {
    return scoreBoardTimer != 0 || minute == 0 || minute == 1 || minute == 15 || minute == 30 || minute > 43;
}

// A 5000-tick caption: in climbs to 1000, holds, and falls again over the last 1000. At t = 500,
// in is 500, slide 320, the spacing 64 layout units scaled to the width, and level 50. Once in
// reaches 1000, slide and spacing are 0.
CBannerPhase CaptionPhase(int32_t t, int32_t width) {
    CBannerPhase p;
    p.in = std::min(t < 2500 ? t : 5000 - t, 1000);
    p.slide = 640 - p.in * 640 / 1000;
    p.spacing = MulDivRound((1000 - p.in) * 128 / 1000, width, kLayoutWidth);
    // The level stays 0 for the first 100 of in and reaches 86, where ShadeRect changes to the
    // table remap, at in = 788.
    p.level = std::clamp((p.in - 100) / 8, 0, 86);
    return p;
}

// The same movement as CaptionPhase over 6000 ticks with ramps of 1500: t = 750 gives slide 320,
// 64 layout units of spacing and level 34. After the end, in is held at 0, so the board stays
// fully slid out with no shade.
CBannerPhase BoardPhase(int32_t t, int32_t width) {
    CBannerPhase p;
    p.in = t < 4500 ? std::min(t, 1500) : std::max(6000 - t, 0);
    p.slide = 640 - p.in * 640 / 1500;
    p.spacing = MulDivRound((1500 - p.in) * 128 / 1500, width, kLayoutWidth);
    p.level = std::clamp((p.in - 300) / 13, 0, 86);
    return p;
}

void DrawShadowedChar(char c, CDrawContext& ctx, const CGfxRect& cell, unsigned level) {
    if (level == 0) return;
    const char s[2] = {c, 0};
    const CGfxColour kept = ctx.textColour;
    // The black copy goes one pixel right and down, and first, so the coloured character lies over
    // it. The caller's colour is put back because a string is drawn through here one character at
    // a time.
    ctx.SetTextColour(CGfxColour(0, 0, 0));
    ctx.DrawText(s, cell.Offset(1, 1), level);
    ctx.SetTextColour(kept);
    ctx.DrawText(s, cell, level);
}

// Only the rectangle's height, left and top count: the height chooses the font, and text may run
// past the right edge. A negative spacing sets the text to the left of r.left instead of starting
// there.
void DrawOverlayText(const char* text, CDrawContext& ctx, CGfxRect r, int spacing) {
    if (!text) return;
    ctx.SelectFont(FontForHeight(r.bottom - r.top));
    const CFontEntry* font = ctx.font;
    if (!font) return;
    const int fh = font->height;
    if (spacing < 0) {
        // A spacing of -1 becomes 2 pixels after each character. Ten characters measuring 70
        // pixels then start 90 pixels left of the given edge, the last gap included.
        const int s = 1 - spacing;
        const int t = int(std::strlen(text)) * s + MeasureText(font, text).x;
        r = r.Offset(-t, 0);
        spacing = s;
    }
    // Each character in a cell of its own advance, placed from the top left.
    const uint32_t flags = ctx.flags;
    ctx.flags = 0x20 | 0x100;
    int x = r.left;
    for (const char* p = text; *p; ++p) {
        // The cast keeps accented characters, negative where char is signed, from indexing before
        // the table.
        const int cw = font->advance[uint8_t(*p)];
        // A cell of no width would stand for the whole surface.
        if (cw > 0) DrawShadowedChar(*p, ctx, CGfxRect(x, r.top, x + cw, r.top + fh), 256);
        x += cw + spacing;
    }
    ctx.flags = flags;
}

// Levels 1 to 85 blend black over the rectangle; from 86, the cap of both phase functions, the
// remap table takes over.
void ShadeRect(CDrawContext& ctx, const CGfxRect& r, int32_t level) {
    if (level <= 0) return;
    if (level >= 86)
        ctx.RemapWithTableA(r);
    else
        ctx.FillRectColour(r, CGfxColour(0, 0, 0), unsigned(level));
}

}  // namespace osd

using namespace osd;

namespace {

// A picture's pixels as its whole source rectangle: the toolkit adds a
// source's origin (a frame's anchor) to the rectangle it is given.
CGfxRect WholeSource(const CSurface& s) { return CGfxRect(0, 0, s.width, s.height).Subtract(s.origin); }

// A frame's rectangle with its anchor at a layout point, normalised.
CGfxRect AnchoredRect(const CSurface& frame, int x, int y) {
    return CGfxRect::FromSize(x - frame.origin.x, y - frame.origin.y, frame.width, frame.height);
}

// The pointer belongs to the team's data and is good only while that string is unchanged.
const char* TeamName(const CMatchTeam& t) { return t.teamData ? t.teamData->teamName.c_str() : ""; }

}  // namespace

void CMatchOverlay::Draw(CDrawContext& ctx) {
    DrawScoreLine(ctx);
    DrawReplayLetter(ctx);
    DrawClock(ctx);
    DrawChoiceList(ctx);
    // The choice list leaves the colour of its last row in the context, so white is set again
    // before the caption and boards.
    ctx.SetTextColour(CGfxColour(255, 255, 255));
    DrawCaption(ctx);
    if (view.period == 4)
        DrawShootoutBoard(ctx);
    else
        DrawScoreBoard(ctx);
    DrawPlayerBox(ctx);
}

void CMatchOverlay::DrawScoreLine(CDrawContext& ctx) {
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const std::string text = std::string(TeamName(view.teams[0])) + " " + std::to_string(view.teams[0].goals) +
                             " - " + std::to_string(view.teams[1].goals) + " " + TeamName(view.teams[1]);
    // The 12-unit height sets the font; the width does not limit the line, which runs on to the
    // right.
    DrawOverlayText(text.c_str(), ctx, ScaleRect(CGfxRect(4, 2, 16, 14), size, true), 0);
}

void CMatchOverlay::DrawReplayLetter(CDrawContext& ctx) {
    // The letter stands while the user has asked for team changes (F1),
    // until the next stoppage takes them.
    if (!view.teamChangeRequested) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const char* letter = g_languageIndex == 1 || g_languageIndex == 2 ? "S" : "C";
    DrawOverlayText(letter, ctx, ScaleRect(CGfxRect(308, 0, 332, 24), size), 0);
}

void CMatchOverlay::DrawClock(CDrawContext& ctx) {
    // Also guards the division by ticksPerHalf below.
    if (view.period == 4 || view.ticksPerHalf <= 0) return;
    const CFrameSet& clock = view.iconAnimations[0];
    // The same sum as ClockFrame but without its cap, so stoppage time still counts as past minute
    // 43.
    const int minute = int(int64_t(std::max(view.periodTicks, 0)) * 45 / view.ticksPerHalf);
    if (!ClockShown(minute, view.bannerTime)) return;
    const int f = ClockFrame(view.periodTicks, view.ticksPerHalf, clock.Count());
    if (f < 0 || !clock[f].HasPixels()) return;
    const CSurface& frame = clock[f];
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    ctx.StretchBlitAligned(ScaleRect(AnchoredRect(frame, 570, 78), size), frame, WholeSource(frame));
}

void CMatchOverlay::DrawChoiceList(CDrawContext& ctx) {
    if (!view.choosingTaker) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    ctx.RemapWithTableA(ScaleRect(CGfxRect(180, 80, 480, 420), size));
    // Rows are 20 units high and 24 apart, so the thirteenth ends at 112 + 12 * 24 + 20 = 420, the
    // panel's bottom edge.
    CGfxRect row = ScaleRect(CGfxRect(224, 112, 238, 132), size);
    const CGfxPoint step{MulDivRound(0, size.x, kLayoutWidth), MulDivRound(24, size.y, kLayoutHeight)};
    CMatchTeam& t = view.teams[size_t(view.restartSide & 1)];
    for (int k = 0; k < t.figureCount; ++k) {
        const CMatchPlayer& p = t.figureStore[size_t(k)];
        // The row at takerIndex is white even if that player already has a place in the shootout
        // order.
        ctx.SetTextColour(k == view.takerIndex          ? CGfxColour(255, 255, 255)
                          : p.shootoutOrder != 0 ? CGfxColour(112, 165, 221)
                                                 : CGfxColour(157, 157, 157));
        DrawOverlayText(p.name, ctx, row, 0);
        // The order number stands left of the name, one digit per cell: for 12 the 2 goes two row
        // widths left and the 1 three. Below 10 the tens cell stays empty.
        if (view.period == 4 && p.shootoutOrder != 0) {
            const int w = row.Width();
            const char units[2] = {char('0' + p.shootoutOrder % 10), 0};
            DrawOverlayText(units, ctx, row.Offset(-2 * w, 0), 0);
            if (p.shootoutOrder >= 10) {
                const char tens[2] = {char('0' + p.shootoutOrder / 10 % 10), 0};
                DrawOverlayText(tens, ctx, row.Offset(-3 * w, 0), 0);
            }
        }
        row = row.Add(step);
    }
}

void CMatchOverlay::DrawPlayerBox(CDrawContext& ctx) {
    CMatchPlayer* p = view.boxPlayer;
    if (!p) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const CGfxRect name = ScaleRect(CGfxRect(604, 448, 620, 468), size, true);
    const CGfxRect shirt = ScaleRect(CGfxRect(550, 445, 566, 465), size);
    const CGfxRect face = ScaleRect(CGfxRect(604, 444, 636, 476), size);
    const CGfxRect bar = ScaleRect(CGfxRect(500, 472, 600, 476), size);
    const std::string text = std::to_string(p->shirtNumber) + "  " + p->name + " ";
    ctx.SelectFont(FontForHeight(name.bottom - name.top));
    // Measured in the font DrawOverlayText will choose for the same height, so the shirt moves
    // left as the name grows. The extra pixels between characters are not in this width.
    const int tw = ctx.font ? MeasureText(ctx.font, text.c_str()).x : 0;
    // The icon is left out when its place is narrower than its own 16 pixels; the photo below has
    // the same rule at 32.
    if (shirt.Width() >= 16) {
        const CSurface& icon = ShirtIcon(p->side);
        ctx.StretchBlitAligned(shirt.Offset(-tw, 0), icon, WholeSource(icon).Intersect(CGfxRect(0, 0, 16, 20)));
    }
    // Spacing -1 makes the text end at the name rectangle's left edge, which is also the photo's
    // before alignment.
    DrawOverlayText(text.c_str(), ctx, name, -1);
    if (face.Width() >= 32 && p->photo.HasPixels() && p->photo.width > 1)
        ctx.StretchBlitAligned(face, p->photo, WholeSource(p->photo));
    // Stamina: what the player can recover to in grey, what he has in white.
    const int w = bar.Width(), h = bar.Height();
    ctx.FillRectColour(bar, CGfxColour(0, 0, 0), 256);
    // 14000 fills the bar: on 100 pixels, energyMax 10500 gives 75 grey and energy 7000 gives 50
    // white. White is drawn last, so grey shows only between the two.
    const int ceiling = int(int64_t(w) * p->energyMax / 14000), now = int(int64_t(w) * p->energy / 14000);
    ctx.FillRectColour(CGfxRect::FromSize(bar.left, bar.top, ceiling, h), CGfxColour(128, 128, 128), 256);
    ctx.FillRectColour(CGfxRect::FromSize(bar.left, bar.top, now, h), CGfxColour(255, 255, 255), 256);
}

// Each side's icon is kept between frames and redrawn only when one of its two colours changes.
// The returned surface is the overlay's own, and a later redraw replaces its pixels.
const CSurface& CMatchOverlay::ShirtIcon(int side) {
    const int s = side & 1;
    const CMatchTeam& t = view.teams[size_t(s)];
    CSurface& icon = shirtIcons_[s];
    if (icon.HasPixels() && shirtIconColours_[s][0] == t.shirtColour && shirtIconColours_[s][1] == t.numberColour)
        return icon;
    shirtIconColours_[s][0] = t.shirtColour;
    shirtIconColours_[s][1] = t.numberColour;
    icon.Release();
    icon.Create(16, 20, kFormat8, 0, 0);
    // A shirt with short sleeves, its collar and a band in the trim colour.
    static const char* const kShape[20] = {
        "....XXXXXXXX....", "..XXXX....XXXX..", ".XXXXXX..XXXXXX.", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXX", ".XXXXXXXXXXXXXX.", "..XXXXXXXXXXXX..", "...XXXXXXXXXX...", "...XXXXXXXXXX...",
        "...XXXXXXXXXX...", "...TTTTTTTTTT...", "...XXXXXXXXXX...", "...XXXXXXXXXX...", "...XXXXXXXXXX...",
        "...XXXXXXXXXX...", "...XXXXXXXXXX...", "...XXXXXXXXXX...", "...XXXXXXXXXX...", "...XXXXXXXXXX..."};
    // Index 0 fills the pixels outside the shirt, so a team colour of 0 is replaced to keep shirt
    // and band distinct from them.
    const uint8_t body = t.shirtColour ? t.shirtColour : 255, trim = t.numberColour ? t.numberColour : 1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = kShape[y][x];
            icon.Row(y)[x] = c == 'X' ? body : c == 'T' ? trim : 0;
        }
    return icon;
}

// Takes the first controlled figure in team order, so with two human teams the first team's figure
// wins. Null when the view is not interactive or no such figure exists, and then no box is drawn.
CMatchPlayer* FocusPlayer(CMatchView& view) {
    if (!view.IsInteractive()) return nullptr;
    for (CMatchTeam& t : view.teams) {
        if (!t.humanControlled) continue;
        for (CMatchPlayer& f : t.Figures())
            if (f.controlled) return &f;
    }
    return nullptr;
}

void LoadOverlayPictures(CMatchView& view) {
    // The order fixes each set's index in iconAnimations; DrawClock relies on the clock being
    // entry 0.
    static const char* const kIcons[9] = {"coreloj", "coamari", "coroja",  "coamaroj", "copito",
                                          "cobander", "cobal1", "cobal2", "coflecha"};
    for (int i = 0; i < 9; ++i) {
        CFrameSet& set = view.iconAnimations[size_t(i)];
        set.Free();
        const std::string path = std::string("Datsim\\") + kIcons[i] + ".pgf";
        if (set.LoadPgfSet(path.c_str(), 0, 0)) continue;
        // Without its cache the set is cut from the animation and cached
        // for the next match; one that reads from neither is no icon, and
        // the display skips it.
        set.Free();
        const std::string flc = std::string("FLCs\\") + kIcons[i] + ".flc";
        if (PackageFileExists(flc.c_str()) && set.LoadFlcFrames(flc.c_str(), 0, 0) && set.Count() > 0)
            set.SavePgf(path.c_str());  // only a cache: a failed write costs a rebuild next time
        else
            set.Free();
    }
    struct Picture {
        CSurface* into;
        const char* path;
    } const pictures[2] = {{&view.penaltyMissPicture, "DatSim\\PENALTY_FUERA.BMP"},
                           {&view.penaltyGoalPicture, "DatSim\\PENALTY_GOL.BMP"}};
    for (const Picture& p : pictures) {
        p.into->Release();
        // Unlike the icons, these two pictures are required, and a failed load ends the loading
        // with an exception.
        if (!p.into->LoadImage(p.path, 0, 0)) throw CGFXException(p.path, CGFXException::kFileNotFound);
        // Turns the file's palette indices into the match's. It must run once per load, since a
        // second pass would remap indices already converted; the release and fresh load above
        // ensure that.
        if (p.into->format == kFormat8) p.into->RemapRect(CGfxRect(0, 0, p.into->width, p.into->height), view.toMatch);
    }
}

void CMatchScene::DrawView(CDrawContext3D& ctx) {
    CMatchView& v = view;
    // The picture opens from the middle in a pass's first second and closes
    // in its last: black bars at both sides, the picture clipped between.
    int32_t e = 0;
    // The closing has priority over the opening. e runs from 2 at countdown 999 to 1000 at
    // countdown 1, and from 1000 down to 0 as openingTimer falls from 6000 to 5000.
    if (v.endCountdown > 0 && v.endCountdown < 1000)
        e = 1001 - v.endCountdown;
    else if (v.openingTimer > 5000)
        e = v.openingTimer - 5000;
    const CGfxRect clip = ctx.clip;
    if (e > 0) {
        const int w = ctx.area.Width();
        // Each bar's width is rounded up to a multiple of 4 and stops at the middle: 640 pixels
        // with e = 500 give 160, and e = 1000 gives 320, fully closed.
        const int h = std::min((w * e / 2000 + 3) & ~3, w / 2);
        ctx.FillRect(CGfxRect(0, 0, h, ctx.area.Height()), 0);
        ctx.FillRect(CGfxRect(w - h, 0, w, ctx.area.Height()), 0);
        ctx.ClipTo(CGfxRect(h, 0, w - h, ctx.area.Height()));
    }
    DrawFrame(ctx, v.camera);
    // Chosen anew each frame and before the overlay, because DrawPlayerBox reads it.
    v.boxPlayer = FocusPlayer(v);
    overlay.Draw(ctx);
    // The display is drawn within the narrowed clip too, so the caller's clip comes back only
    // after it.
    ctx.clip = clip;
}
