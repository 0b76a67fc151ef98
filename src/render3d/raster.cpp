// Scan conversion shared by the polygon fills and the line bands, the span
// modes of the texture mapper, and the sprite copies into texel pages.
#include "render3d/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render3d/fixed.h"
#include "toolkit/palette.h"

// Draws convex polygons, textured or flat, and smoothed line bands into a locked 8-bit surface,
// and copies surfaces into 256 by 256 texel pages. Prepare moves the points to surface
// coordinates, rejects what cannot show and finds the top; Orient decides which side is left; Walk
// then steps both sides down row by row, calling back for each new edge and each visible row. The
// drawing functions differ in those two callbacks. The colour table and line colour base are
// shared globals that must be set before the drawing that reads them.
const uint8_t* g_polyColourTable = nullptr;
// First of seven consecutive palette entries: base + 6 is the solid line colour and the lower ones
// shade its edges.
uint8_t g_lineColourBase = 41;

void SetLineColourBase(int c) { g_lineColourBase = uint8_t(c); }

CLineTextureRect g_lineTextureRect;

void SetLineTextureRect(double left, double top, double right, double bottom) {
    // The clamp keeps the scaled value within 32 bits: 32767 * 65536 still fits, 32768 * 65536
    // would not.
    auto fixed = [](double t) { return int32_t(std::lround(std::clamp(t, -32768.0, 32767.0) * 65536)); };
    g_lineTextureRect = {fixed(left), fixed(top), fixed(right), fixed(bottom)};
}

namespace {

// One chain of edges walked down from the top vertex.
struct Chain {
    int cur = 0;
    int next = 0;
    int dir = 1;
    // Rows left on the current edge; at 0, Walk loads the next edge before drawing.
    int64_t rows = 0;
    int64_t x = 0;     // 16.16
    int64_t step = 0;  // 16.16 per row
    uint32_t u = 0, v = 0;    // 16.16, wrapping
    int32_t du = 0, dv = 0;
    bool blended = false;      // line bands: a smoothed side
    int32_t run = 0;           // line bands: pixels crossed per row
    int32_t rampStep = 0;      // line bands: 8.8

    // Moves down k rows at once, with k no larger than rows. The texture values wrap, so one jump
    // of k ends exactly where k single steps would.
    void Advance(int64_t k) {
        rows -= k;
        x += k * step;
        u += uint32_t(k) * uint32_t(du);
        v += uint32_t(k) * uint32_t(dv);
    }
};

struct Polygon {
    int n = 0;
    int64_t x[kMaxPolygonPoints] = {};
    int64_t y[kMaxPolygonPoints] = {};
    int64_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    int64_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    int top = 0;
    int64_t minY = 0, maxY = 0;
    int left = 0, right = 0;  // flat-top ends
};

// Keeps the low 32 bits instead of saturating as DivTrunc32 does; den must not be 0.
int32_t Low32Div(int64_t num, int64_t den) { return Low32(num / den); }

// The remainder of a negative number is negative in C++, so n is added back: Wrap(-1, 4) is 3.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Working copy, rejection, top vertex and flat top. False when nothing can
// be drawn.
bool Prepare(const CSurface& s, int count, const CGfxPoint* points, Polygon& p) {
    if (count < 3 || count > kMaxPolygonPoints || !points || s.format != kFormat8) return false;
    p.n = count;
    // The clip rectangle, kept inside the surface whatever it was set to.
    p.clipLeft = std::max(0, s.clip.left);
    p.clipTop = std::max(0, s.clip.top);
    // The pitch is a limit too, since a row holds no more bytes than that.
    p.clipRight = std::min(std::min(s.clip.right, s.width), s.pitch);
    p.clipBottom = std::min(s.clip.bottom, s.height);
    int64_t bl = 0x70000000, bt = 0x70000000, br = int32_t(0x90000000u), bb = int32_t(0x90000000u);
    for (int i = 0; i < count; ++i) {
        p.x[i] = int64_t(points[i].x) + s.origin.x;
        p.y[i] = int64_t(points[i].y) + s.origin.y;
        bl = std::min(bl, p.x[i]);
        bt = std::min(bt, p.y[i]);
        br = std::max(br, p.x[i]);
        bb = std::max(bb, p.y[i]);
    }
    p.boxLeft = bl, p.boxTop = bt, p.boxRight = br, p.boxBottom = bb;
    // Right and bottom bounds are exclusive, so a polygon with no width or no height is rejected
    // here. Later code can rely on at least one row.
    if (!(std::max(bl, p.clipLeft) < std::min(br, p.clipRight) &&
          std::max(bt, p.clipTop) < std::min(bb, p.clipBottom)))
        return false;
    p.top = 0;
    for (int i = 1; i < count; ++i)
        if (p.y[i] < p.y[p.top]) p.top = i;
    p.minY = p.y[p.top];
    p.maxY = bb;
    int L = p.top, R = p.top;
    // Spreads from the top vertex both ways over neighbours at the same height. With corners 0 and
    // 1 on the top row, L stays at 0 and R moves to 1.
    for (int i = 0; i < count - 1; ++i) {
        if (p.y[Wrap(L - 1, count)] == p.minY) L = Wrap(L - 1, count);
        if (p.y[Wrap(R + 1, count)] == p.minY) R = Wrap(R + 1, count);
    }
    p.left = L;
    p.right = R;
    return true;
}

// Which chain walks which way.
void Orient(const Polygon& p, Chain& left, Chain& right) {
    const int n = p.n, L = p.left, R = p.right;
    const int ln = Wrap(L - 1, n), rn = Wrap(R + 1, n);
    // The points may run either way round. With a flat top the x positions decide; with a single
    // top vertex the cross product of its two edges does. For a top at (0, 0), ln at (-5, 5) and
    // rn at (5, 5), it is 25 + 25 = 50, so nothing is exchanged.
    bool exchange = p.x[R] < p.x[L];
    if (!exchange && p.x[R] == p.x[L]) {
        const int64_t d1x = p.x[L] - p.x[ln], d1y = p.y[L] - p.y[ln];
        const int64_t d2x = p.x[rn] - p.x[R], d2y = p.y[rn] - p.y[R];
        exchange = d1x * d2y - d2x * d1y < 0;
    }
    left = Chain();
    right = Chain();
    if (exchange) {
        left.cur = R, left.next = rn, left.dir = 1;
        right.cur = L, right.next = ln, right.dir = -1;
    } else {
        left.cur = L, left.next = ln, left.dir = -1;
        right.cur = R, right.next = rn, right.dir = 1;
    }
}

// The row loop. setUp(chain, isLeft, from, to) completes a new edge; row(y,
// left, right) draws one row inside the clip (absolute row y).
template <class SetUp, class Row>
void Walk(const Polygon& p, Chain& left, Chain& right, SetUp setUp, Row row) {
    int64_t y = p.minY - p.clipTop;
    const int64_t end = std::min(p.maxY, p.clipBottom) - p.clipTop;
    int budget = 2 * p.n + 2;  // a convex polygon never needs more edges
    auto ready = [&](Chain& c, bool isLeft) {
        while (c.rows == 0) {
            if (--budget < 0) return false;
            const int64_t rows = p.y[c.next] - p.y[c.cur];
            if (rows < 0) return false;  // not convex: stop
            if (rows != 0) {
                // Must be set before setUp runs, which divides by it. Horizontal edges have no
                // rows and are passed over.
                c.rows = rows;
                c.x = p.x[c.cur] * 65536;
                c.step = (p.x[c.next] - p.x[c.cur]) * 65536 / rows;
                setUp(c, isLeft, c.cur, c.next);
            }
            // Already names the following edge while this one is being walked.
            c.cur = c.next;
            c.next = Wrap(c.next + c.dir, p.n);
        }
        return true;
    };
    while (y < end) {
        if (!ready(left, true) || !ready(right, false)) return;
        if (y < 0) {
            // Skips rows above the clip in one jump, but not past the end of an edge. At y = -10
            // with 4 and 20 rows left, it moves 4 and then loads the next edge.
            const int64_t k = std::min({-y, left.rows, right.rows});
            left.Advance(k);
            right.Advance(k);
            y += k;
            continue;
        }
        row(y + p.clipTop, left, right);
        left.Advance(1);
        right.Advance(1);
        ++y;
    }
}

// The shift rounds down for negative x too, where a division would round toward zero and shift
// pixels left of column 0.
int64_t Floor16(int64_t x) { return x >> 16; }

// ---- span modes ----

struct Span {
    uint8_t* row;       // column 0 of the row
    int64_t start, end;  // the span's pixels, inside the clip
    int64_t clipLeft, clipRight;
    int64_t width;      // the surface's, for reads beside the span
    int phase;          // address of column 0 modulo 4
    uint32_t u, v;      // pixel start samples u + du
    int32_t du, dv;
};

inline uint8_t Texel(const uint8_t* page, uint32_t u, uint32_t v) {
    return page[((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu)];
}

// Modes 0 to 2 write the span's pixels only.
template <int kMode>
void PlainSpan(const Span& s, const uint8_t* source, const uint8_t* blend) {
    uint8_t* d = s.row + s.start;
    uint8_t* const e = s.row + s.end;
    uint32_t u = s.u, v = s.v;
    const uint32_t du = uint32_t(s.du), dv = uint32_t(s.dv);
    if constexpr (kMode == kSpanRemap) {
        // Here source is a 256-entry table applied to the pixels already on screen; u and v are
        // not used.
        for (; d < e; ++d) *d = source[*d];
    } else {
        for (; d < e; ++d) {
            u += du;
            v += dv;
            const uint8_t t = Texel(source, u, v);
            // The blend table has a row of 256 entries for each texel value, indexed by the pixel
            // on screen.
            if constexpr (kMode == kSpanTexture)
                *d = t;
            else
                *d = blend[unsigned(t) << 8 | *d];
        }
    }
}

// Modes 3 to 7 draw whole groups of four aligned pixels, kept inside the clip.
template <int kMode>
void GroupSpan(const Span& s, const uint8_t* page) {
    // Widens the span outward to addresses divisible by four. With phase 0, pixels 5 to 9 (end 10)
    // become 4 to 11 (end 12).
    const int64_t gs = s.start - ((s.phase + s.start) & 3);
    const int64_t ge = s.end + ((4 - ((s.phase + s.end) & 3)) & 3);
    const int64_t wl = std::max(gs, s.clipLeft), wr = std::min(ge, s.clipRight);
    const uint32_t du = uint32_t(s.du), dv = uint32_t(s.dv);
    // Sample of pixel X: start + (X - span start + 1) steps.
    auto at = [&](int64_t X, uint32_t base, uint32_t step) { return base + uint32_t(X - s.start + 1) * step; };
    if constexpr (kMode == kSpanTransparent) {
        uint32_t u = at(wl, s.u, du) - du, v = at(wl, s.v, dv) - dv;
        for (int64_t X = wl; X < wr; ++X) {
            u += du;
            v += dv;
            const uint8_t t = Texel(page, u, v);
            if (t) s.row[X] = t;
        }
    } else if constexpr (kMode == kSpanColourTable) {
        const uint8_t* table = g_polyColourTable;
        // This mode steps u with 8 fraction bits, so the lower bits of du are dropped at each
        // pixel.
        const uint32_t du8 = uint32_t(s.du >> 8);
        const uint32_t u8 = s.u >> 8;  // the span's start value, 8 fraction bits
        uint32_t v = at(wl, s.v, dv) - dv;
        uint32_t u = u8 + uint32_t(wl - s.start + 1) * du8 - du8;
        for (int64_t X = wl; X < wr; ++X) {
            u += du8;
            v += dv;
            const uint8_t t = page[((v >> 8) & 0xFF00u) | ((u >> 8) & 0xFFu)];
            // Texels below 128 are transparent. The others read the table backwards: 255 takes
            // entry 0 and 128 takes entry 127.
            if (t >= 128) s.row[X] = table[255 - t];
        }
    } else {
        // Pairs: both pixels take the texel of the pair's right pixel.
        const uint8_t* shade = g_lightTable + (kMode == kSpanShade ? 84 : 176) * 256;
        for (int64_t X = gs; X < ge; X += 2) {
            if (X + 1 < wl || X >= wr) continue;
            const uint8_t t = Texel(page, at(X + 1, s.u, du), at(X + 1, s.v, dv));
            uint8_t a, b;
            if constexpr (kMode == kSpanHalfRes) {
                a = b = t;
            } else {
                if (!t) continue;
                // Both pixels are shaded from one screen pixel, normally the left, read before
                // either is written. When the widened span starts left of column 0, the right one
                // is used instead.
                const int64_t src = (X >= 0 && X < s.width) ? X : X + 1;
                a = b = shade[s.row[src]];
            }
            if (X >= wl) s.row[X] = a;
            if (X + 1 < wr) s.row[X + 1] = b;
        }
    }
}

}  // namespace

bool FillPolygon(CSurface& surface, int count, const CGfxPoint* points, uint8_t colour) {
    if (!surface.EnsureLocked()) return false;
    Polygon p;
    if (!Prepare(surface, count, points, p)) return true;
    Chain l, r;
    Orient(p, l, r);
    Walk(
        p, l, r, [](Chain&, bool, int, int) {},
        [&](int64_t y, const Chain& a, const Chain& b) {
            // The right edge's pixel is left out, so polygons sharing an edge do not draw it
            // twice.
            const int64_t xl = std::max(Floor16(a.x), p.clipLeft), xr = std::min(Floor16(b.x), p.clipRight);
            if (xr <= xl) return;
            std::memset(surface.Row(int(y)) + xl, colour, size_t(xr - xl));
        });
    return true;
}

bool DrawPolygon(CSurface& surface, int count, const CGfxPoint* points, const uint8_t* source,
                 const CTexCoord* uv, int mode, const uint8_t* blendTable) {
    if (!surface.EnsureLocked()) return false;
    // Unusable arguments draw nothing yet return true; false is kept for a surface that cannot be
    // locked.
    if (mode < 0 || mode > 7 || !source || !uv) return true;
    if (mode == kSpanBlend && !blendTable) return true;
    if (mode == kSpanColourTable && !g_polyColourTable) return true;
    Polygon p;
    if (!Prepare(surface, count, points, p)) return true;
    Chain l, r;
    Orient(p, l, r);
    // Taken from the first row, so it fits the other rows when the pitch is a multiple of four.
    const int phase = int(reinterpret_cast<uintptr_t>(surface.pixels) & 3);
    auto setUp = [&](Chain& c, bool, int from, int to) {
        c.u = uint32_t(uv[from].u);
        c.v = uint32_t(uv[from].v);
        c.du = Low32Div(int64_t(uv[to].u) - uv[from].u, c.rows);
        c.dv = Low32Div(int64_t(uv[to].v) - uv[from].v, c.rows);
    };
    auto row = [&](int64_t y, const Chain& a, const Chain& b) {
        const int64_t xl = Floor16(a.x), xr = Floor16(b.x);
        if (xr <= p.clipLeft || xl >= p.clipRight || xr <= xl) return;
        const int64_t w = xr - xl;
        const int32_t du = Low32Div(int64_t(int32_t(b.u)) - int32_t(a.u), w);
        const int32_t dvRaw = Low32Div(int64_t(int32_t(b.v)) - int32_t(a.v), w);
        // Holds v just under four texels per pixel either way, as 4.0 is 262144; u has no such
        // limit.
        const int32_t dv = std::clamp(dvRaw, -262143, 262142);
        Span s;
        s.row = surface.Row(int(y));
        s.start = xl;
        s.u = a.u;
        s.v = a.v;
        if (xl < p.clipLeft) {
            // Moves u and v past the pixels hidden at the left. A span from -3 clipped at 0 moves
            // three steps, and pixel 0 then samples one step further.
            const uint32_t k = uint32_t(p.clipLeft - xl);
            s.start = p.clipLeft;
            s.u += k * uint32_t(du);
            s.v += k * uint32_t(dvRaw);
        }
        s.end = std::min(xr, p.clipRight);
        s.clipLeft = p.clipLeft;
        s.clipRight = p.clipRight;
        s.width = surface.width;
        s.phase = phase;
        s.du = du;
        s.dv = dv;
        // The mode is a template argument, so the pixel loops carry no test for it.
        switch (mode) {
            case 0: PlainSpan<0>(s, source, nullptr); break;
            case 1: PlainSpan<1>(s, source, nullptr); break;
            case 2: PlainSpan<2>(s, source, blendTable); break;
            case 3: GroupSpan<3>(s, source); break;
            case 4: GroupSpan<4>(s, source); break;
            case 5: GroupSpan<5>(s, source); break;
            case 6: GroupSpan<6>(s, source); break;
            default: GroupSpan<7>(s, source); break;
        }
    };
    Walk(p, l, r, setUp, row);
    return true;
}

bool DrawTexturedQuad(CSurface& surface, const CGfxPoint* points, const uint8_t* page, int left, int top,
                      int right, int bottom, int mode, const uint8_t* blendTable) {
    const CTexCoord uv[4] = {{WrapMul(left, 65536), WrapMul(top, 65536)},
                             {WrapMul(right, 65536), WrapMul(top, 65536)},
                             {WrapMul(right, 65536), WrapMul(bottom, 65536)},
                             {WrapMul(left, 65536), WrapMul(bottom, 65536)}};
    return DrawPolygon(surface, 4, points, page, uv, mode, blendTable);
}

bool DrawLineBand(CSurface& surface, const CGfxPoint* points) {
    if (!surface.EnsureLocked()) return false;
    Polygon p;
    if (!Prepare(surface, 4, points, p)) return true;
    const int c = g_lineColourBase;
    const uint8_t line = uint8_t(c + 6);
    if (p.maxY - p.minY < 2) {
        // One row: a single run of the highest partial colour.
        if (p.minY < p.clipTop || p.minY >= p.clipBottom) return true;
        const int64_t xl = std::max(p.boxLeft, p.clipLeft), xr = std::min(p.boxRight, p.clipRight);
        if (xr > xl) std::memset(surface.Row(int(p.minY)) + xl, uint8_t(c + 4), size_t(xr - xl));
        return true;
    }
    Chain l, r;
    Orient(p, l, r);
    // Points 3 and 0 must bound a long side, as DrawGroundLine passes them; its slope chooses the
    // row drawer. With 10 rows of height the limit is 50 / 3 = 16, so 17 columns count as shallow.
    const int64_t dx03 = p.x[0] - p.x[3], dy03 = p.y[0] - p.y[3];
    const bool shallow = (dx03 < 0 ? -dx03 : dx03) > (5 * (dy03 < 0 ? -dy03 : dy03)) / 3;
    const int64_t clipWidth = p.clipRight - p.clipLeft;
    // An edge covers its whole extent in each row; its side class comes from
    // the index of the vertex it ends at.
    auto setUp = [&](Chain& e, bool isLeft, int, int to) {
        // Moves an outward-going edge to where it leaves the row, so the row takes in its widest
        // extent. A left edge at 100 stepping -3 starts its first row at 97.
        if (isLeft ? e.step < 0 : e.step > 0) e.x += e.step;
        // For points running clockwise on screen this picks edges 3-0 and 1-2, DrawGroundLine's
        // long sides, and leaves the two ends solid.
        e.blended = isLeft ? (to & 1) != 0 : (to & 1) == 0;
        const int64_t a = e.step < 0 ? -e.step : e.step;
        // Slopes under 2 pixels per row count as 1, so the division below is never by zero. A run
        // of 4 gives a ramp step of 1536 / 4 = 384, or 1.5 colours per pixel.
        e.run = (a & ~int64_t(0xFFFF)) <= 0x10000 ? 1 : int32_t(std::min<int64_t>(a >> 16, 0x7FFFFFFF));
        e.rampStep = 6 * 256 / e.run;
    };
    auto steep = [&](int64_t y, const Chain& a, const Chain& b) {
        // The top two fraction bits of x stand for coverage. A left edge at fraction 0 covers its
        // whole pixel and takes c + 4, at 0.75 it takes c + 1; the right edge runs the other way.
        int A = a.blended ? c + 4 - int((a.x >> 14) & 3) : c + 6;
        int B = b.blended ? c + 1 + int((b.x >> 14) & 3) : c + 6;
        int64_t xl = Floor16(a.x) - p.clipLeft;
        // Unlike the polygon fills, this counts the right edge's pixel, which carries the partial
        // colour.
        int64_t n = Floor16(b.x) - p.clipLeft - xl + 1;
        if (xl < 0) {
            n += xl;
            xl = 0;
            // The smoothed edge lies outside the clip, so the first visible pixel belongs to the
            // solid middle.
            A = c + 6;
        }
        if (xl + n >= clipWidth) {
            n = clipWidth - xl;
            B = c + 6;
        }
        if (n <= 0) return;
        uint8_t* d = surface.Row(int(y)) + p.clipLeft + xl;
        auto avg = [](int x1, int x2) { return uint8_t((x1 + x2) >> 1); };
        // Widths under 4 need their own cases, because the general one writes two pixels at each
        // end and would give memset a negative length.
        if (n == 1) {
            d[0] = avg(A, B);
        } else if (n == 2) {
            d[0] = uint8_t(A), d[1] = uint8_t(B);
        } else if (n == 3) {
            d[0] = uint8_t(A), d[1] = avg(avg(A, B), c + 6), d[2] = uint8_t(B);
        } else {
            d[0] = uint8_t(A);
            d[1] = avg(A, c + 6);
            std::memset(d + 2, line, size_t(n - 4));
            d[n - 2] = avg(c + 6, B);
            d[n - 1] = uint8_t(B);
        }
    };
    auto flat = [&](int64_t y, const Chain& a, const Chain& b) {
        int64_t xl = Floor16(a.x) - p.clipLeft;
        int64_t n = Floor16(b.x) - p.clipLeft - xl;
        int32_t left = c * 256, leftStep = a.rampStep;
        if (xl < 0 || !a.blended) {
            if (xl < 0) {
                n += xl;
                xl = 0;
            }
            left = (c + 6) * 256;
            // With a zero step the ramp loop below writes the solid colour, so clipped and
            // unsmoothed sides need no separate path.
            leftStep = 0;
        }
        int32_t right = (c + 6) * 256, rightStep = b.rampStep;
        if (xl + n >= clipWidth || !b.blended) {
            if (xl + n >= clipWidth) n = clipWidth - xl;
            rightStep = 0;
        }
        if (n <= 0) return;
        int64_t runL = a.run, runR = b.run;
        if (runL + runR >= n) {
            // Ramps that overlap each lose half the excess: two runs of 8 in 10 pixels lose 3 and
            // become 5 and 5. Runs of 2 and 20 give -4 and 14, which the clamps turn into 0 and
            // 10.
            const int64_t cut = (runL + runR - n) / 2;
            runL -= cut;
            runR -= cut;
            // Ramps of very different lengths: the even cut leaves the
            // shorter one negative; neither may reach past the span.
            runL = std::clamp<int64_t>(runL, 0, n);
            runR = std::clamp<int64_t>(runR, 0, n - runL);
        }
        uint8_t* d = surface.Row(int(y)) + p.clipLeft + xl;
        int64_t i = 0;
        for (int64_t k = 0; k < runL && i < n; ++k) {
            // Stepping before writing lets the last pixel of a full ramp reach the line colour: a
            // run of 4 gives c + 1, c + 3, c + 4 and c + 6.
            left += leftStep;
            d[i++] = uint8_t(left >> 8);
        }
        for (; i < n - runR; ++i) d[i] = line;
        for (int64_t k = 0; k < runR && i < n; ++k) {
            right -= rightStep;
            d[i++] = uint8_t(right >> 8);
        }
    };
    if (shallow)
        Walk(p, l, r, setUp, flat);
    else
        Walk(p, l, r, setUp, steep);
    return true;
}

namespace {

template <int kMargin, class Map>
bool CopyRows(CSurface& surface, uint8_t* page, int x, int y, Map map) {
    if (!surface.EnsureLocked()) return false;
    // Copies the row's pitch, rounded down to four bytes, rather than its width: a pitch of 30
    // copies 28.
    const int groups = surface.pitch / 4, rows = surface.height;
    if (groups <= 0 || rows <= 0 || !page) return true;
    // The start position wraps into the page, but the copy is cut off at the right and bottom
    // edges.
    const int x0 = x & 255, y0 = y & 255;
    const int bytes = std::min(4 * groups, 256 - x0);
    const int margin = std::min(kMargin, 256 - x0 - bytes);
    for (int r = 0; r < rows && y0 + r < 256; ++r) {
        const uint8_t* src = surface.Row(r);
        uint8_t* dst = page + (y0 + r) * 256 + x0;
        for (int i = 0; i < bytes; ++i) dst[i] = map(src[i]);
        // Clears a strip beside the copy to texel 0, which the transparent mode skips, so samples
        // just past the edge do not pick up old texels. It shrinks where the page ends.
        if (margin > 0) std::memset(dst + bytes, 0, size_t(margin));
    }
    return true;
}

}  // namespace

bool CopyToTexturePage(CSurface& surface, uint8_t* page, int x, int y) {
    return CopyRows<4>(surface, page, x, y, [](uint8_t b) { return b; });
}

bool CopyToTexturePageRemapped(CSurface& surface, uint8_t* page, int x, int y, const uint8_t* table) {
    // Without a table this is the plain copy, including its narrower margin of 4 instead of 8.
    if (!table) return CopyToTexturePage(surface, page, x, y);
    return CopyRows<8>(surface, page, x, y, [table](uint8_t b) { return table[b]; });
}
