// The display's sliding banners: the event caption with its player and
// icon, the score board of the introduction and of a pause, and the
// shoot-out board with five result boxes a side. Each slides in from the
// left with its letters spreading, stays, and slides out on its timer.
#include <algorithm>
#include <string>

#include "match/draw/osd.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "toolkit/font.h"

using namespace osd;

namespace {

// The whole picture in coordinates counted from its origin: 32 by 32 with the origin at (16, 16)
// runs from -16 to 16 both ways.
CGfxRect WholeSource(const CSurface& s) { return CGfxRect(0, 0, s.width, s.height).Subtract(s.origin); }

// A picture without pixels is skipped, so a missing crest or photo leaves its place empty.
void StretchWhole(CDrawContext& ctx, const CGfxRect& into, const CSurface& picture) {
    if (picture.HasPixels()) ctx.StretchBlitAligned(into, picture, WholeSource(picture));
}

const char* TeamName(const CMatchTeam& t) { return t.teamData ? t.teamData->teamName.c_str() : ""; }

}  // namespace

// Draws the shaded bar first, then photo, shirt and icon, and the caption text last, so that the
// text lies on top. Positions are in layout units and ScaleRect fits them to the view.
void CMatchOverlay::DrawCaption(CDrawContext& ctx) {
    const int32_t t = view.captionTimer;
    // Outside these times, or without text, nothing is drawn and the icon's animation stands still
    // too.
    if (t < 1 || t > 5000 || !view.caption[0]) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const CBannerPhase ph = CaptionPhase(t, size.x);
    const int sx = MulDivRound(ph.slide, size.x, kLayoutWidth);
    const CGfxRect banner = ScaleRect(CGfxRect(32, 215, 600, 265), size);
    const CGfxRect photo = ScaleRect(CGfxRect(16, 208, 80, 272), size);
    const CGfxRect textBox = ScaleRect(CGfxRect(150, 224, 200, 256), size, true);

    // Bar and pictures move by -sx but the caption by +sx, so they come together from opposite
    // directions and meet when sx is 0.
    ShadeRect(ctx, banner.Offset(-sx, 0), ph.level);

    if (CMatchPlayer* p = view.captionPlayer) {
        // The cells under the photo follow its scaled size. A 64 by 64 photo gives thirds of 21,
        // so the shirt cell is 21 by 26, the 16 to 20 shape of the icon, and the name starts 6
        // pixels right of it and 2 lower.
        const int third = photo.Width() / 3, tq = photo.Height() / 3;
        const CGfxRect shirtCell(photo.left, photo.bottom + 2, photo.left + third, photo.bottom + 2 + tq * 20 / 16);
        const int nx = photo.left + third + 6, ny = photo.bottom + 2 + tq * 2 / 16;
        const CGfxRect nameCell(nx, ny, nx + third, ny + tq);
        if (p->photo.HasPixels() && p->photo.width > 1) StretchWhole(ctx, photo.Offset(-sx, 0), p->photo);
        const std::string text = std::to_string(p->shirtNumber) + "  " + p->name + " ";
        DrawOverlayText(text.c_str(), ctx, nameCell.Offset(-sx, 0), 0);
        // The icon is 16 pixels wide; in a narrower cell it is left out instead of shrunk.
        if (shirtCell.Width() >= 16) {
            const CSurface& icon = ShirtIcon(p->side);
            ctx.StretchBlitAligned(shirtCell.Offset(-sx, 0), icon, WholeSource(icon).Intersect(CGfxRect(0, 0, 16, 20)));
        }
    }

    // A kind outside the list of animations means a caption without an icon.
    const int a = view.captionKind;
    if (a >= 0 && a < int(view.iconAnimations.size())) {
        const CFrameSet& set = view.iconAnimations[size_t(a)];
        const int n = set.Count();
        // No frames, no icon (and no phase to run modulo).
        if (n > 0) {
            // Each frame lasts 64 steps of the phase, so phase 130 shows frame 2. The clamp covers
            // a phase left over from a longer animation.
            const int f = std::clamp(view.captionAnimationPhase / 64, 0, n - 1);
            const CSurface& frame = set[f];
            const CGfxRect r =
                ScaleRect(CGfxRect::FromSize(560 - frame.origin.x, 270 - frame.origin.y, frame.width, frame.height), size);
            // Advanced after the frame is picked, and wrapped at the animation's length: with 5
            // frames, 310 plus 40 becomes 30. Drawing moves the phase on, so a second draw in the
            // same frame would double the speed.
            view.captionAnimationPhase = int32_t((int64_t(view.frameMs) + view.captionAnimationPhase) % (int64_t(n) * 64));
            StretchWhole(ctx, r.Offset(-sx, 0), frame);
        }
    }

    DrawOverlayText(view.caption, ctx, textBox.Offset(sx, 0), ph.spacing);
}

// Shares bannerTime with the shoot-out board; the period decides which of the two draws, so they
// never show together.
void CMatchOverlay::DrawScoreBoard(CDrawContext& ctx) {
    const int32_t t = view.bannerTime;
    if (t <= 0 || view.period == 4) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const CBannerPhase ph = BoardPhase(t, size.x);
    const int sx = MulDivRound(ph.slide, size.x, kLayoutWidth);
    // The bars go down before the crests, which overlap their left ends. The second club's row
    // lies 160 layout units below the first.
    for (int k = 0; k < 2; ++k) {
        const int dy = 160 * k;
        ShadeRect(ctx, ScaleRect(CGfxRect(48, 140 + dy, 600, 174 + dy), size).Offset(-sx, 0), ph.level);
    }
    for (int k = 0; k < 2; ++k) {
        const int dy = 160 * k;
        const CMatchTeam& team = view.teams[size_t(k)];
        StretchWhole(ctx, ScaleRect(CGfxRect(16, 96 + dy, 112, 224 + dy), size).Offset(-sx, 0), team.crest);
        const CGfxRect nameCell = ScaleRect(CGfxRect(120, 140 + dy, 160, 170 + dy), size, true);
        std::string name = TeamName(team);
        // Upper case in the Windows-1252 set: the accented letters too.
        for (char& c : name) {
            // Compared as unsigned, since a plain char may be negative for the accented letters.
            const uint8_t b = uint8_t(c);
            // Most letters sit 32 above their capitals, as 0xE9 to 0xC9, three sit 16 above, as
            // 0x9A to 0x8A, and 0xFF goes to 0x9F. 0xF7 is the division sign and stays.
            if (b >= 'a' && b <= 'z')
                c = char(b - 32);
            else if ((b >= 0xE0 && b <= 0xFE && b != 0xF7))
                c = char(b - 32);
            else if (b == 0x9A || b == 0x9C || b == 0x9E)
                c = char(b - 16);
            else if (b == 0xFF)
                c = char(0x9F);
        }
        DrawOverlayText(name.c_str(), ctx, nameCell.Offset(sx, 0), ph.spacing);
        // The leading space pads to two characters: 3 shows as " 3" and 12 as "12". It also keeps
        // the substring's start from going below zero.
        const std::string goals = " " + std::to_string(team.goals);
        const std::string shown = goals.substr(goals.size() - 2);
        DrawOverlayText(shown.c_str(), ctx, nameCell.Offset(10 * nameCell.Width() + sx, 0), ph.spacing);
    }
}

// Draws only in period 4, each side's five boxes and then its crest.
void CMatchOverlay::DrawShootoutBoard(CDrawContext& ctx) {
    const int32_t t = view.bannerTime;
    if (t <= 0 || view.period != 4) return;
    const CGfxPoint size{ctx.area.Width(), ctx.area.Height()};
    const CBannerPhase ph = BoardPhase(t, size.x);
    const int sx = MulDivRound(ph.slide, size.x, kLayoutWidth);
    // The lines fade in with the shade: level 43 gives 128, and from 86 on they are at the full
    // 256.
    const unsigned outline = ph.level < 86 ? unsigned(ph.level * 256 / 86) : 256u;
    const int m = MulDivRound(22, size.x, kLayoutWidth);
    // The kicks of the current set of ten, side k's in the slots k, k + 2, ...
    const int recorded = view.shootoutRing;
    for (int k = 0; k < 2; ++k) {
        const int dy = 160 * k;
        if (ph.level != 0) {
            CGfxRect box = ScaleRect(CGfxRect(160, 120 + dy, 560, 200 + dy), size).Offset(-sx, 0);
            // The division drops a remainder, so the right edge is pulled in to make five equal
            // cells: a width of 403 becomes 400.
            const int cell = box.Width() / 5;
            box.right = box.left + 5 * cell;
            ShadeRect(ctx, box, ph.level);
            auto lines = [&](const CGfxRect& b, CGfxColour c) {
                ctx.DrawRectOutline(b, c, outline);
                for (int j = 1; j <= 4; ++j) ctx.DrawVerticalLine({b.left + j * cell, b.top}, b.Height(), c, outline);
            };
            lines(box, CGfxColour(0, 0, 0));
            // The white grid one pixel up and left leaves the black one showing as its shadow. The
            // pictures follow the white grid.
            const CGfxRect moved = box.Offset(-1, -1);
            lines(moved, CGfxColour(255, 255, 255));
            for (int c = 0; c < 5; ++c) {
                // The sides alternate, so the second side's third kick is slot 5. Slots not yet
                // recorded leave their box empty.
                const int slot = k + 2 * c;
                if (slot >= recorded) continue;
                const CSurface& picture = view.shootoutResults[slot] ? view.penaltyGoalPicture : view.penaltyMissPicture;
                const int x = moved.left + c * cell;
                // The same margin m is used on all four sides: a cell of 80 with a margin of 22
                // leaves a picture 36 across.
                StretchWhole(ctx, CGfxRect(x + m, moved.top + m, x + cell - m, moved.bottom - m), picture);
            }
        }
        StretchWhole(ctx, ScaleRect(CGfxRect(16, 96 + dy, 112, 224 + dy), size).Offset(-sx, 0), view.teams[size_t(k)].crest);
    }
}
