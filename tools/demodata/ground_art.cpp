// The ground, training, injuries and insurance screens' pictures: the
// stadium growing in twelve steps, the works signs and the page icons, the
// facilities and services, the car-park plan, the match-day ball, ticket
// and arrows, the fines board, the training buttons, the injury and
// physiotherapist pictures, and the insurance shields, stamps and policy.
// Drawn in the game palette after the shared screen art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// Draws a fixed set of small pictures from filled rectangles, ellipses, lines and single dots, and
// saves each under its own path. The generator at the end fills one palette table and hands it,
// with the context, to one function per group of pictures; these pass both on to every Save. Each
// picture has its own Painter, so the groups share no drawing state and can run in any order once
// the palette is filled. Within a picture the order of calls matters, because later shapes cover
// earlier ones. Rectangles are given as left, top, right and bottom, with right and bottom one
// past the last pixel.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{210, 30, 30}, kYellow{250, 210, 20}, kGrey{150, 150, 160};
const Rgb kBlue{40, 70, 170}, kGreen{40, 150, 60};

// A cross of bars, as the medical pictures show it.
void Cross(Painter& p, int cx, int cy, int arm, int thick, Rgb c) {
    // Each bar is 2 * arm + 1 pixels long. An odd thickness centres on cx and cy, while an even
    // one lies half a pixel up and to the left: with thick 2 and cy 7 the level bar covers rows 6
    // and 7.
    p.Fill(CGfxRect(cx - arm, cy - thick / 2, cx + arm + 1, cy - thick / 2 + thick), c);
    p.Fill(CGfxRect(cx - thick / 2, cy - arm, cx - thick / 2 + thick, cy + arm + 1), c);
}

// A shield with a rounded foot.
void Shield(Painter& p, int x, int y, int w, int h, Rgb fill, Rgb edge) {
    for (int j = 0; j < h; ++j) {
        const double t = double(j) / h;
        // The sides run straight for the first 55 in 100 of the height, then close in evenly. With
        // w 12 and h 11, row 7 is inset by 1 and row 10 by 4, which leaves 4 pixels. As t stays
        // below 1, the inset stays below w / 2 and the row never runs out of width.
        const int inset = t < 0.55 ? 0 : int((t - 0.55) / 0.45 * w / 2);
        p.Fill(CGfxRect(x + inset, y + j, x + inset + w - 2 * inset, y + j + 1), j == 0 ? edge : fill);
        // The edge dots go on after the row's fill, which would otherwise cover them.
        p.Dot(x + inset, y + j, edge);
        p.Dot(x + w - 1 - inset, y + j, edge);
    }
}

// Builds a path from prefix, number and suffix, so "parking_" and 3 end in parking_3.bmp. snprintf
// cuts off whatever goes beyond 95 characters, so a much longer folder name needs a larger buffer.
std::string Numbered(const char* prefix, int n, const char* suffix = ".bmp") {
    char b[96];
    std::snprintf(b, sizeof b, "%s%d%s", prefix, n, suffix);
    return b;
}

// A triangle pointing left (-1) or right (1).
void Arrow(Painter& p, int dir, Rgb c, int inset) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // col counts from the upright base towards the tip, from the left for dir 1 and from
            // the right for dir -1, so one formula serves both directions.
            const int col = dir > 0 ? x - inset : w - 1 - inset - x;
            // Half the triangle's height at this column. For 16 x 12 with inset 2 it is 4 at the
            // base and 1 at column 11, giving 8 rows and 2 rows. It is worked out before col is
            // checked, and the max keeps the divisor from being 0 when the inset takes up the
            // whole width.
            const int half = (h - 2 * inset) / 2 - col * (h - 2 * inset) / 2 / std::max(1, w - 2 * inset);
            // 2 * y + 1 - h is twice the distance from the row's centre to the middle of the
            // picture, which keeps the test in whole numbers and the arrow even above and below.
            if (col >= 0 && col < w - 2 * inset && std::abs(2 * y + 1 - h) <= 2 * half) p.Dot(x, y, c);
        }
}

// The stadium at step n of 0..11: the stands grow in tiers, a roof and
// floodlights come with the bigger grounds.
void Stadiums(Context& ctx, const uint8_t rgb[256][3]) {
    for (int n = 0; n <= 11; ++n) {
        Painter p(320, 240);
        p.VRamp(CGfxRect(0, 0, 320, 240), {70, 120, 200}, {170, 200, 235});
        for (int k = 0; k < 5; ++k) p.Ellipse(40 + 60 * k, 30 + 10 * (k % 2), 22, 8, Mix({170, 200, 235}, kWhite, 0.6));
        // One tier for steps 0 and 1, then one more at every even step up to 6 at steps 10 and 11.
        // Tiers are 9 rows high and stack upwards from row 150, where the pitch starts, so
        // standTop runs from 141 up to 96.
        const int tiers = 1 + n / 2;
        const int standTop = 150 - 9 * tiers;
        // Stands on both sides and behind, tier by tier.
        for (int t = 0; t < tiers; ++t) {
            const int y = 150 - 9 * (t + 1);
            const Rgb seat = t % 2 ? Rgb{160, 40, 40} : Rgb{200, 60, 50};
            p.Fill(CGfxRect(10, y, 310, y + 9), seat);
            for (int x = 12; x < 308; x += 4) p.Dot(x, y + 4, Mix(seat, kWhite, 0.5));
            p.Fill(CGfxRect(10, y + 8, 310, y + 8 + 1), {80, 20, 20});
        }
        if (n >= 6) {  // a roof over the main stand
            // Roof, posts and masts are placed from standTop and rise with the stands. In the
            // post's height standTop cancels out, so its foot stays at row 148 whatever the number
            // of tiers.
            p.Fill(CGfxRect(6, standTop - 8, 314, standTop - 8 + 6), {90, 95, 110});
            for (int x = 20; x < 310; x += 48) p.Fill(CGfxRect(x, standTop - 2, x + 2, standTop - 2 + 150 - standTop), {60, 60, 70});
        }
        if (n >= 4)
            for (const int x : {16, 302}) {
                // The mast's foot likewise always comes out at row 150. The lamp box starts 46
                // rows above the stand, at row 50 for the tallest, just below the clouds.
                p.Fill(CGfxRect(x, standTop - 40, x + 3, standTop - 40 + 190 - standTop), {70, 70, 80});
                p.Fill(CGfxRect(x - 6, standTop - 46, x - 6 + 15, standTop - 46 + 8), {230, 230, 200});
                for (int k = 0; k < 3; ++k) p.Ellipse(x - 3 + 5 * k + 0.5, standTop - 42, 2, 2, {255, 250, 180});
            }
        // The pitch in perspective with mown stripes and its lines.
        for (int y = 150; y < 240; ++y) {
            const double t = (y - 150) / 90.0;
            // The pitch widens linearly from columns 60 to 260 at the top to nearly the full width
            // at the bottom; halfway down, at row 195, it spans 30 to 290. The side lines are
            // dotted in after each row's grass so that it doesn't cover them.
            const int left = int(60 - 60 * t), right = int(260 + 60 * t);
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= left && x < right;
                const Rgb grass = ((y - 150) / 9) % 2 ? Rgb{50, 150, 60} : Rgb{60, 170, 70};
                p.Dot(x, y, in ? grass : Rgb{40, 110, 50});
            }
            p.Dot(left, y, kWhite);
            p.Dot(right - 1, y, kWhite);
        }
        p.Fill(CGfxRect(60, 150, 260, 151), kWhite);
        p.Fill(CGfxRect(0, 239, 320, 240), kWhite);
        p.Line(160, 150, 160, 239, kWhite);
        p.Ellipse(160, 195, 24, 10, {60, 170, 70});
        p.Line(136, 195, 184, 195, {60, 170, 70});
        p.Save(ctx, Numbered("recursos\\iconos\\estadio\\estadio", n), rgb);
    }
}

// All measures come from the painter's own size, so the same sign serves for 32 x 28 and 16 x 14.
// The fractions keep the worker in proportion, and he is drawn last, over the yellow.
void WorksSign(Painter& p) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y) {
        const double t = double(y + 1) / h;
        // Taking 1 off half the width keeps the foot inside the picture: at width 32 the last row
        // has half 15 and covers columns 1 to 31, while a half of 16 would put the right dot at
        // column 32, one past the end.
        const int half = int(t * (w / 2 - 1));
        p.Fill(CGfxRect(w / 2 - half, y, w / 2 - half + 2 * half + 1, y + 1), y == h - 1 ? kRed : kYellow);
        p.Dot(w / 2 - half, y, kRed);
        p.Dot(w / 2 + half, y, kRed);
    }
    // A worker with his spade.
    p.Ellipse(w * 0.52, h * 0.45, w / 16.0 + 0.5, h / 16.0 + 0.5, kBlack);
    p.Line(w * 0.5, h * 0.52, w * 0.4, h * 0.85, kBlack);
    p.Line(w * 0.5, h * 0.52, w * 0.62, h * 0.85, kBlack);
    p.Line(w * 0.62, h * 0.6, w * 0.72, h * 0.8, kBlack);
}

void PageIcons(Context& ctx, const uint8_t rgb[256][3]) {
    {  // match day: a ball
        Painter p(20, 19);
        p.Ellipse(10, 9.5, 8, 8, kWhite);
        p.Ellipse(10, 9.5, 3, 3, kBlack);
        // One element has to name std::pair for the list's type to be deduced; the bare braces are
        // then converted to that type.
        for (const auto& [x, y] : {std::pair{4.0, 5.0}, {16.0, 5.0}, {5.0, 15.0}, {15.0, 15.0}}) p.Ellipse(x, y, 1.6, 1.6, kBlack);
        p.Save(ctx, "recursos\\iconos\\estadio\\diapartido.bmp", rgb);
    }
    {  // improve: a crane
        Painter p(20, 19);
        p.Fill(CGfxRect(5, 2, 7, 18), kYellow);
        p.Fill(CGfxRect(2, 2, 19, 4), kYellow);
        p.Line(7, 4, 17, 4, {200, 150, 0});
        p.Fill(CGfxRect(15, 4, 16, 11), kBlack);
        p.Fill(CGfxRect(13, 11, 18, 14), kGrey);
        p.Fill(CGfxRect(2, 17, 10, 19), kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\remodela.bmp", rgb);
    }
    {  // works: a striped barrier
        Painter p(20, 19);
        // Dividing x + y by 3 gives slanting stripes 3 pixels wide, each row moved one pixel left
        // of the row above.
        for (int y = 6; y < 12; ++y)
            for (int x = 1; x < 19; ++x) p.Dot(x, y, ((x + y) / 3) % 2 ? kRed : kWhite);
        p.Fill(CGfxRect(3, 12, 5, 18), kGrey);
        p.Fill(CGfxRect(15, 12, 17, 18), kGrey);
        p.Ellipse(4, 4, 2, 2, {255, 160, 0});
        p.Ellipse(16, 4, 2, 2, {255, 160, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\obras.bmp", rgb);
    }
    {  // the improvements heading: a crane lifting a stand
        Painter p(24, 36);
        p.Fill(CGfxRect(4, 2, 7, 34), kYellow);
        p.Fill(CGfxRect(2, 2, 23, 5), kYellow);
        p.Fill(CGfxRect(19, 5, 20, 19), kBlack);
        p.Fill(CGfxRect(14, 19, 24, 23), {200, 60, 50});
        p.Fill(CGfxRect(1, 33, 13, 36), kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\Remodelar.bmp", rgb);
    }
    Painter big(32, 28);
    WorksSign(big);
    big.Save(ctx, "recursos\\iconos\\estadio\\Enobras.bmp", rgb);
    Painter small(16, 14);
    WorksSign(small);
    small.Save(ctx, "recursos\\iconos\\estadio\\EnobrasMini.bmp", rgb);
    Painter tick(12, 10);
    // Each stroke is repeated with small shifts to make it thicker; both strokes meet near (4, 8).
    for (int k = 0; k < 4; ++k) tick.Line(1 + k * 0.3, 5 + k * 0.2, 4, 8, {0, 140, 40});
    for (int k = 0; k < 3; ++k) tick.Line(4, 8 - k * 0.3, 10, 1 + k, {0, 140, 40});
    tick.Save(ctx, "recursos\\iconos\\tacticas\\eqwinx.bmp", rgb);
}

// The five facilities and four services as 40 x 26 pictures.
void FacilityPictures(Context& ctx, const uint8_t rgb[256][3]) {
    // Paints the whole picture, ramp and border, so it has to come before anything else drawn on
    // that painter.
    auto frame = [](Painter& p, Rgb top, Rgb bottom) {
        p.VRamp(CGfxRect(0, 0, 0 + p.W(), 0 + p.H()), top, bottom);
        p.Outline(CGfxRect(0, 0, 0 + p.W(), 0 + p.H()), kBlack);
    };
    const Rgb night{20, 30, 70}, dusk{60, 80, 140};
    {
        Painter p(40, 26);  // floodlights
        frame(p, night, dusk);
        p.Fill(CGfxRect(19, 8, 21, 25), kGrey);
        p.Fill(CGfxRect(12, 3, 28, 9), {230, 230, 200});
        for (int k = 0; k < 4; ++k) p.Ellipse(14 + 4 * k, 6, 1.5, 1.5, {255, 250, 150});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_0.bmp", rgb);
    }
    {
        Painter p(40, 26);  // heating: warm waves under the grass
        frame(p, {60, 170, 70}, {40, 120, 50});
        p.Fill(CGfxRect(1, 16, 39, 25), {120, 70, 40});
        // The cast drops the fraction, so the wave stays on rows 19 to 21, inside the brown soil.
        for (int x = 3; x < 37; ++x) p.Dot(x, 20 + int(2 * std::sin(x * 0.7)), {255, 120, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_1.bmp", rgb);
    }
    {
        Painter p(40, 26);  // changing rooms: a shirt on its peg
        frame(p, {200, 200, 210}, {150, 150, 170});
        p.Fill(CGfxRect(14, 6, 26, 21), kBlue);
        p.Fill(CGfxRect(9, 6, 31, 11), kBlue);
        p.Fill(CGfxRect(18, 6, 22, 8), kWhite);
        p.Fill(CGfxRect(19, 2, 21, 6), kBlack);
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_2.bmp", rgb);
    }
    {
        Painter p(40, 26);  // score board
        frame(p, kBlack, {30, 30, 40});
        p.Fill(CGfxRect(4, 5, 18, 21), {20, 20, 20});
        p.Fill(CGfxRect(22, 5, 36, 21), {20, 20, 20});
        // The left panel shows a 1 as a single bar; the four bars on the right one form a 3: top,
        // full right side, foot and middle.
        p.Fill(CGfxRect(9, 8, 13, 18), {255, 180, 0});
        p.Fill(CGfxRect(25, 8, 33, 10), {255, 180, 0});
        p.Fill(CGfxRect(31, 8, 33, 18), {255, 180, 0});
        p.Fill(CGfxRect(25, 16, 33, 18), {255, 180, 0});
        p.Fill(CGfxRect(25, 12, 33, 14), {255, 180, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_3.bmp", rgb);
    }
    {
        Painter p(40, 26);  // access: the turnstile gates
        frame(p, {180, 190, 200}, {120, 130, 150});
        for (int k = 0; k < 3; ++k) {
            p.Fill(CGfxRect(6 + 11 * k, 6, 6 + 11 * k + 7, 23), {90, 60, 40});
            // The dark opening is one pixel in from the frame at the top and sides but shares its
            // foot at row 23, so the gate has no sill.
            p.Fill(CGfxRect(7 + 11 * k, 7, 7 + 11 * k + 5, 23), {30, 30, 30});
        }
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_4.bmp", rgb);
    }
    {
        Painter p(40, 26);  // medical equipment
        frame(p, kWhite, {220, 230, 240});
        Cross(p, 20, 13, 8, 6, kRed);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_0.bmp", rgb);
    }
    {
        Painter p(40, 26);  // club shop: a bag in the club's colours
        frame(p, {250, 230, 180}, {220, 190, 120});
        p.Fill(CGfxRect(12, 9, 28, 23), kRed);
        p.Outline(CGfxRect(16, 4, 24, 11), kBlack);
        p.Fill(CGfxRect(12, 14, 28, 16), kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_1.bmp", rgb);
    }
    {
        Painter p(40, 26);  // cafes: a steaming cup
        frame(p, {240, 220, 200}, {200, 160, 120});
        p.Fill(CGfxRect(13, 11, 25, 21), kWhite);
        p.Outline(CGfxRect(25, 13, 29, 18), kWhite);
        p.Fill(CGfxRect(10, 21, 28, 23), kGrey);
        // The comma joins both dots into the one loop body. The second wisp runs one step ahead in
        // the wave, so the two don't move in parallel.
        for (int y = 3; y < 10; ++y) p.Dot(17 + int(1.5 * std::sin(y)), y, kGrey), p.Dot(21 + int(1.5 * std::sin(y + 1)), y, kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_2.bmp", rgb);
    }
    {
        Painter p(40, 26);  // toilets: the signs
        frame(p, {60, 110, 190}, {30, 60, 130});
        p.Ellipse(12, 7, 2.5, 2.5, kWhite);
        p.Fill(CGfxRect(10, 10, 15, 20), kWhite);
        p.Ellipse(28, 7, 2.5, 2.5, kWhite);
        // The skirt gains one pixel of width per row and moves left every second row, which keeps
        // it centred near column 28: 3 pixels wide at row 10 and 12 at row 19.
        for (int j = 0; j < 10; ++j) p.Fill(CGfxRect(28 - j / 2 - 1, 10 + j, 28 - j / 2 - 1 + 3 + j, 10 + j + 1), kWhite);
        p.Fill(CGfxRect(19, 4, 21, 22), kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_3.bmp", rgb);
    }
    // The small section pictures (18 x 17) of the headings and buttons.
    {
        Painter p(18, 17);  // seats: stepped tiers
        // Every tier ends at column 17 while its left side steps in by 4, so the width has to
        // shrink by the same 4: tier 0 covers columns 1 to 16, tier 3 only 13 to 16.
        for (int t = 0; t < 4; ++t) p.Fill(CGfxRect(1 + 4 * t, 3 + 3 * t, 1 + 4 * t + 16 - 4 * t, 3 + 3 * t + 3), t % 2 ? Rgb{160, 40, 40} : Rgb{210, 70, 60});
        p.Fill(CGfxRect(1, 15, 17, 16), kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\gradas.bmp", rgb);
    }
    {
        Painter p(18, 17);  // car park: a "P"
        p.Fill(CGfxRect(1, 1, 17, 16), kBlue);
        p.Outline(CGfxRect(1, 1, 17, 16), kWhite);
        p.Fill(CGfxRect(6, 4, 8, 13), kWhite);
        p.Fill(CGfxRect(6, 4, 12, 6), kWhite);
        p.Fill(CGfxRect(11, 4, 13, 9), kWhite);
        p.Fill(CGfxRect(6, 8, 12, 10), kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\parking.bmp", rgb);
    }
    {
        Painter p(18, 17);  // facilities: a light
        p.Fill(CGfxRect(8, 6, 10, 16), kGrey);
        p.Fill(CGfxRect(3, 1, 15, 6), {240, 240, 200});
        p.Ellipse(6, 3.5, 1.5, 1.5, {255, 230, 0});
        p.Ellipse(12, 3.5, 1.5, 1.5, {255, 230, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam.bmp", rgb);
    }
    {
        Painter p(18, 17);  // services: a cross
        p.Ellipse(9, 8.5, 7.5, 7.5, kWhite);
        Cross(p, 9, 8, 5, 3, kRed);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras.bmp", rgb);
    }
}

// The plan of the four car parks round the ground, and each one lit.
void CarParks(Context& ctx, const uint8_t rgb[256][3]) {
    const int partW = 28, partH = 30;
    auto plan = [&](Painter& p, int lit) {
        p.Fill(CGfxRect(0, 0, 0 + p.W(), 0 + p.H()), {200, 200, 200});
        for (int k = 0; k < 4; ++k) {
            // Parks 0 and 1 are the upper pair, 2 and 3 the lower. The steps of 31 and 34 leave
            // gaps of 3 and 4 pixels between parks of 28 x 30, and 31 + 28 by 34 + 30 gives the 59
            // x 64 of the whole plan; change these together.
            const int x = (k % 2) * 31, y = (k / 2) * 34;
            const bool on = lit < 0 || lit == k;
            p.Fill(CGfxRect(x, y, x + partW, y + partH), on ? (lit < 0 ? Rgb{110, 110, 120} : Rgb{60, 90, 200}) : Rgb{200, 200, 200});
            for (int s = 3; s < partW; s += 5) p.Fill(CGfxRect(x + s, y + 3, x + s + 1, y + 3 + 8), kWhite), p.Fill(CGfxRect(x + s, y + partH - 11, x + s + 1, y + partH - 11 + 8), kWhite);
        }
        // Drawn last, because it overlaps the inner corner of all four parks.
        p.Fill(CGfxRect(26, 28, 36, 38), kGreen);  // the ground in the middle
    };
    Painter all(59, 64);
    plan(all, -1);
    all.Save(ctx, "recursos\\iconos\\estadio\\parkingtotal.bmp", rgb);
    for (int k = 0; k < 4; ++k) {
        Painter part(partW, partH);
        part.Fill(CGfxRect(0, 0, 0 + partW, 0 + partH), {60, 90, 200});
        // Same size and bay marks as in the plan, so a single picture fits over its park there.
        // The marks end at row 10 and start again at row 19, which leaves the aisle free for the
        // car.
        for (int s = 3; s < partW; s += 5) part.Fill(CGfxRect(s, 3, s + 1, 11), kWhite), part.Fill(CGfxRect(s, partH - 11, s + 1, partH - 11 + 8), kWhite);
        part.Fill(CGfxRect(10, 13, 18, 17), kYellow);  // a car
        part.Save(ctx, Numbered("recursos\\iconos\\estadio\\parking_", k), rgb);
    }
}

// The ball, ticket and arrows are small icons, while the fines board is a full panel whose ruled
// band sets the places for rows of text.
void MatchDay(Context& ctx, const uint8_t rgb[256][3]) {
    Painter ball(32, 32);
    ball.Ellipse(16, 16, 14, 14, kWhite);
    ball.Ellipse(16, 16, 5, 5, kBlack);
    for (int k = 0; k < 5; ++k) {
        // Five spots 72 degrees apart. Rows count downwards, so taking off a quarter turn puts the
        // first one at the top, at (16, 5). At distance 11 with radius 3 they just reach the
        // ball's rim at 14.
        const double a = k * 2 * M_PI / 5 - M_PI / 2;
        ball.Ellipse(16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 3, 3, kBlack);
        ball.Line(16 + 5 * std::cos(a), 16 + 5 * std::sin(a), 16 + 11 * std::cos(a), 16 + 11 * std::sin(a), kBlack);
    }
    ball.Save(ctx, "recursos\\iconos\\estadio\\balon.bmp", rgb);
    Painter ticket(20, 26);
    ticket.Fill(CGfxRect(2, 1, 18, 25), {250, 220, 120});
    ticket.Outline(CGfxRect(2, 1, 18, 25), {150, 100, 0});
    // White dots on every third row break up the left border like a perforation, so they must
    // follow the outline.
    for (int y = 3; y < 24; y += 3) ticket.Dot(2, y, kWhite);
    ticket.Fill(CGfxRect(5, 5, 15, 7), kRed);
    ticket.Fill(CGfxRect(5, 10, 15, 11), kBlack);
    ticket.Fill(CGfxRect(5, 13, 13, 14), kBlack);
    ticket.Fill(CGfxRect(5, 18, 15, 22), kBlue);
    ticket.Save(ctx, "recursos\\iconos\\estadio\\entrada.bmp", rgb);
    for (const auto& [path, dir] : {std::pair{"recursos\\iconos\\estadio\\flechal.bmp", -1},
                                    std::pair{"recursos\\iconos\\estadio\\flechar.bmp", 1}}) {
        Painter p(16, 12);
        Arrow(p, dir, kWhite, 2);
        p.Save(ctx, path, rgb);
    }
    // The fines board: a dark red panel with a lighter band for the rows.
    Painter board(418, 316);
    board.VRamp(CGfxRect(0, 0, 418, 316), {120, 20, 20}, {40, 5, 10});
    board.Fill(CGfxRect(0, 0, 418, 2), kBlack);
    board.Outline(CGfxRect(0, 0, 418, 316), kBlack);
    board.Fill(CGfxRect(8, 66, 410, 276), {60, 10, 15});
    board.Outline(CGfxRect(8, 66, 410, 276), {200, 120, 60});
    // Lines at rows 110, 154, 198 and 242 part the band into five rows, four of them 44 high and
    // the last 34, since the band ends at 276.
    for (int y = 66 + 44; y < 276; y += 44) board.Fill(CGfxRect(14, y, 404, y + 1), {110, 40, 40});
    board.Fill(CGfxRect(8, 24, 410, 25), {255, 223, 0});
    board.Save(ctx, "recursos\\iconos\\multas\\fondo.bmp", rgb);
}

// The two button states differ only in the lamp's colour, so switching between them moves nothing
// on the screen.
void TrainingArt(Context& ctx, const uint8_t rgb[256][3]) {
    Painter arrow(6, 8);
    Arrow(arrow, 1, kRed, 0);
    arrow.Save(ctx, "recursos\\iconos\\entrenamiento\\flecha.bmp", rgb);
    for (const bool on : {false, true}) {
        Painter p(16, 11);
        p.Fill(CGfxRect(0, 0, 16, 11), kGrey);
        p.Outline(CGfxRect(0, 0, 16, 11), kBlack);
        p.Ellipse(8, 5.5, 4, 3.5, on ? Rgb{40, 220, 60} : Rgb{90, 90, 100});
        p.Save(ctx, on ? "recursos\\iconos\\entrenamiento\\botonon.bmp" : "recursos\\iconos\\entrenamiento\\botonoff.bmp",
               rgb);
    }
}

// The list's header icons stand above their headings (rows 4 to 15), the
// hospital between the week and price headings.
void InjuryArt(Context& ctx, const uint8_t rgb[256][3]) {
    {
        Painter p(24, 11);  // weeks: a calendar page
        p.Fill(CGfxRect(4, 0, 20, 11), kWhite);
        p.Fill(CGfxRect(4, 0, 20, 3), kRed);
        p.Outline(CGfxRect(4, 0, 20, 11), kBlack);
        // Two lines of three marks, 3 pixels wide and 5 apart; the last ends at column 18, just
        // inside the right border.
        for (int k = 0; k < 3; ++k) p.Fill(CGfxRect(6 + 5 * k, 4, 9 + 5 * k, 6), kBlack), p.Fill(CGfxRect(6 + 5 * k, 7, 9 + 5 * k, 9), kBlack);
        p.Save(ctx, "recursos\\iconos\\lesionados\\semanas.bmp", rgb);
    }
    {
        Painter p(16, 12);  // hospital
        p.Fill(CGfxRect(0, 0, 16, 12), kWhite);
        p.Outline(CGfxRect(0, 3, 16, 12), kGrey);
        p.Outline(CGfxRect(5, 0, 11, 4), kGrey);
        Cross(p, 8, 7, 3, 2, kRed);
        p.Save(ctx, "recursos\\iconos\\lesionados\\hospital.bmp", rgb);
    }
    {
        Painter p(12, 11);  // insurance: a shield
        Shield(p, 0, 0, 12, 11, kBlue, {20, 30, 90});
        Cross(p, 6, 4, 3, 2, kWhite);
        p.Save(ctx, "recursos\\iconos\\lesionados\\seguro.bmp", rgb);
    }
    {
        Painter p(8, 10);
        Arrow(p, -1, {148, 0, 0}, 0);
        p.Save(ctx, "recursos\\iconos\\lesionados\\flecha.bmp", rgb);
    }
    for (const bool on : {false, true}) {
        Painter p(20, 18);
        p.VRamp(CGfxRect(0, 0, 20, 18), on ? Rgb{255, 220, 120} : Rgb{220, 225, 235}, on ? Rgb{200, 140, 30} : Rgb{150, 160, 180});
        p.Outline(CGfxRect(0, 0, 20, 18), kBlack);
        Cross(p, 10, 9, 5, 3, on ? kRed : Rgb{120, 120, 130});
        p.Save(ctx, on ? "recursos\\iconos\\lesionados\\botonon.bmp" : "recursos\\iconos\\lesionados\\botonoff.bmp", rgb);
    }
    {
        Painter p(36, 38);  // the physiotherapist: a man in white with a cross
        p.VRamp(CGfxRect(0, 0, 36, 38), {150, 190, 230}, {90, 130, 180});
        // The coat is an ellipse centred at row 34 of a picture 38 high, so only its upper part
        // shows, as shoulders. The hair goes on after the head to cover its top.
        p.Ellipse(18, 34, 15, 10, kWhite);
        p.Ellipse(18, 13, 7, 8, {230, 190, 150});
        p.Fill(CGfxRect(11, 5, 25, 9), {80, 50, 30});
        Cross(p, 18, 31, 3, 2, kRed);
        p.Save(ctx, "recursos\\iconos\\lesionados\\fisio.bmp", rgb);
    }
    // One picture per injury kind: the body with the hurt place marked; the
    // row's box takes the first one's size between its separators.
    for (int k = 0; k < 18; ++k) {
        Painter p(16, 16);
        p.Fill(CGfxRect(0, 0, 16, 16), kWhite);
        p.Ellipse(8, 2.5, 2, 2, {200, 160, 120});
        p.Fill(CGfxRect(6, 5, 11, 11), {200, 160, 120});
        p.Line(6, 5, 2, 10, {200, 160, 120});
        p.Line(10, 5, 14, 10, {200, 160, 120});
        p.Line(7, 11, 5, 15, {200, 160, 120});
        p.Line(9, 11, 11, 15, {200, 160, 120});
        // One place per injury number, in the order of the file numbers 0 to 17. A new kind needs
        // an entry here and a higher loop limit as well.
        const int spots[18][2] = {{8, 2}, {8, 7},  {3, 9},  {13, 9}, {6, 14}, {10, 14}, {5, 13}, {11, 13}, {8, 10},
                                  {7, 4}, {9, 4},  {6, 12}, {10, 12}, {8, 6}, {4, 8},   {12, 8}, {6, 15},  {10, 15}};
        // The half moves the mark from the pixel's corner to its centre. Kinds 0 to 10 get an
        // orange mark and 11 to 17 a red one.
        p.Ellipse(spots[k][0] + 0.5, spots[k][1] + 0.5, 1.8, 1.8, k >= 11 ? kRed : Rgb{255, 140, 0});
        p.Save(ctx, Numbered("recursos\\iconos\\lesionados\\lesion", k), rgb);
    }
}

// groupColours ties the pictures together: shield n and stamp n take the same entry, so changing a
// colour here changes both. Entry 0 has a shield but no stamp.
void InsuranceArt(Context& ctx, const uint8_t rgb[256][3]) {
    const Rgb groupColours[4] = {{200, 200, 205}, {57, 89, 0}, {0, 0, 132}, {82, 0, 0}};
    for (int g = 0; g < 4; ++g)
        for (const bool over : {false, true}) {
            Painter p(22, 12);
            p.Fill(CGfxRect(0, 0, 22, 12), over ? Rgb{255, 240, 200} : kWhite);
            Shield(p, 6, 0, 10, 12, over ? Mix(groupColours[g], kWhite, 0.35) : groupColours[g], kBlack);
            // Only group 0 is struck through, from the lower left to the upper right of its
            // shield.
            if (g == 0) p.Line(6, 11, 15, 0, kRed);
            p.Save(ctx, Numbered("recursos\\iconos\\seguros\\seguro", g, over ? "over.bmp" : ".bmp"), rgb);
        }
    Painter mini(8, 10);
    Shield(mini, 0, 0, 8, 10, kBlue, {20, 30, 90});
    mini.Save(ctx, "recursos\\iconos\\seguros\\miniseguro.bmp", rgb);
    Painter note(16, 10);
    note.Fill(CGfxRect(0, 1, 16, 9), {120, 190, 120});
    note.Outline(CGfxRect(0, 1, 16, 9), {30, 90, 40});
    note.Ellipse(8, 5, 2.5, 2.5, {60, 130, 70});
    note.Save(ctx, "recursos\\iconos\\seguros\\billete.bmp", rgb);
    for (int n = 1; n <= 3; ++n) {
        Painter seal(48, 40);
        seal.Fill(CGfxRect(0, 0, 48, 40), {222, 223, 222});
        const Rgb ink = groupColours[n];
        // Three ellipses, each over the one before, leave an outer ring 4 pixels wide and a paler
        // disc inside it. In any other order the larger ones would hide the smaller.
        seal.Ellipse(24, 20, 19, 17, Mix(ink, kWhite, 0.2));
        seal.Ellipse(24, 20, 15, 13, {222, 223, 222});
        seal.Ellipse(24, 20, 12, 10, Mix(ink, kWhite, 0.4));
        // The stamp's number is shown as n upright bars in the background colour, cut out of the
        // disc.
        for (int k = 0; k < n; ++k) seal.Fill(CGfxRect(18 + 5 * k, 14, 18 + 5 * k + 3, 26), {222, 223, 222});
        seal.Save(ctx, Numbered("recursos\\iconos\\seguros\\sello", n), rgb);
    }
    Painter policy(128, 120);
    policy.Fill(CGfxRect(0, 0, 128, 120), {222, 223, 222});
    // The sheet stops 2 pixels short on the left, right and bottom. The grey strip below starts 2
    // pixels further right than the sheet and reads as its shadow.
    policy.Fill(CGfxRect(2, 0, 126, 118), {250, 248, 235});
    policy.Outline(CGfxRect(2, 0, 126, 118), {160, 150, 130});
    policy.Fill(CGfxRect(4, 118, 128, 120), {180, 180, 180});
    for (int y = 14; y < 100; y += 11) policy.Fill(CGfxRect(10, y, 118, y + 1), {215, 210, 190});
    policy.Save(ctx, "recursos\\iconos\\seguros\\poliza.bmp", rgb);
    // The card button of a row (the transfer screens may draw their own).
    for (const bool lit : {false, true}) {
        Painter card(16, 13);
        card.Fill(CGfxRect(0, 0, 16, 13), lit ? Rgb{255, 230, 150} : kWhite);
        card.Outline(CGfxRect(0, 0, 16, 13), kBlack);
        card.Ellipse(5, 5, 2.5, 3, {200, 160, 120});
        card.Fill(CGfxRect(9, 3, 14, 4), kBlack);
        card.Fill(CGfxRect(9, 6, 14, 7), kBlack);
        card.Fill(CGfxRect(3, 9, 14, 10), kBlack);
        card.Save(ctx, lit ? "recursos\\iconos\\alineacion\\fichatit2.bmp" : "recursos\\iconos\\alineacion\\fichatit.bmp",
                  rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(screen_art_ground) {
    uint8_t rgb[256][3];
    // Must come before the groups, since each Save is given this table. ctx isn't declared here,
    // so it has to come from the macro.
    demo::UseGamePalette(rgb);
    Stadiums(ctx, rgb);
    PageIcons(ctx, rgb);
    FacilityPictures(ctx, rgb);
    CarParks(ctx, rgb);
    MatchDay(ctx, rgb);
    TrainingArt(ctx, rgb);
    InjuryArt(ctx, rgb);
    InsuranceArt(ctx, rgb);
}
