// The playing surface: a grass grid projected once per frame, drawn in
// levels of detail by distance, then the white line markings.
#include <algorithm>

#include "match/draw/match_scene.h"
#include "match/engine/pitch_geometry.h"
#include "match/engine/match_view.h"
#include "render3d/raster.h"

namespace {

// Turns the pitch's half sizes into ground points and white shapes, all in 16.16 metres. GrassGrid
// chooses the lattice, and DrawGrass transforms and projects its points into buffers kept between
// frames. It then walks 20 m blocks, splitting the nearer ones into 10 m squares, 5 m cells and
// quarter cells. GrassDistanceScale shifts the distances at which those splits happen.
// DrawMarkings uses none of the buffers and places its shapes straight from the half sizes, with
// angles of 65536 to the turn.
constexpr int32_t M = kFixedOne;

// By (area width - 1) / 320.
constexpr int32_t kPitchWidthFactors[16] = {98304, 65536, 49152, 32768, 26214, 26214, 26214, 26214,
                                            26214, 26214, 26214, 26214, 26214, 26214, 26214, 0};
// By pitch detail, 3 the finest.
constexpr int32_t kPitchDetailFactors[4] = {131072, 131072, 85196, 49152};

int32_t Div(int64_t a, int64_t b) { return Low32(a / b); }

// The grid's own projection: a depth of 0..255 divides by -1, so nothing
// divides by zero, and points behind the eye still land somewhere.
CGfxPoint Project(const CVector& c, const CGfxPoint& centre) {
    // Depth is x, and the shift turns it into steps of 1/256 m. A point 1 m toward +y at a depth
    // of 2 m gives 65536 / -512, or 128 pixels left of the centre. Just behind the eye, x = -1
    // shifts to -1 and not 0, so q is 1.
    const int64_t q = (c.x >= 0 && c.x <= 255) ? -1 : -int64_t(c.x >> 8);
    return {Low32(c.y / q + centre.x), Low32(c.z / q + centre.y)};
}

// The sums are taken in 64 bits, so two large coordinates cannot overflow before the halving.
CVector Half(const CVector& a, const CVector& b) {
    return {Div(int64_t(a.x) + b.x, 2), Div(int64_t(a.y) + b.y, 2), Div(int64_t(a.z) + b.z, 2)};
}

}  // namespace

CMatchScene::CGrassGrid CMatchScene::GrassGrid() const {
    // Lines every 5 m out to the whole tens beyond the pitch plus 25 m.
    auto tens = [](int32_t half) {
        const int64_t metres = (int64_t(half) + 25 * M) / M;
        return int(std::clamp<int64_t>(metres / 10, 0, kMaxGridTens));
    };
    // A half length of 52.5 m gives 77 whole metres, so 7 tens and 29 lines from -70 to 70. There
    // are always four cells to each ten, which DrawGrass relies on when it steps by whole blocks
    // of 4. A result of 0 tens leaves one line and no cells.
    const int l = tens(view.halfLength), o = tens(view.halfWidth);
    return {4 * l + 1, 4 * o + 1, -10 * l, -10 * o};
}

// A larger scale makes grass count as farther away, so it turns coarse sooner. A 640 wide area
// gives index 1 and a factor of 1.0; with detail 3 the product is 0.75, so the 72 m limit is
// reached at a depth of 96 m when the tilt is 0.
int32_t CMatchScene::GrassDistanceScale(const CDrawContext3D& ctx) const {
    const int64_t w = int64_t(ctx.area.right) - ctx.area.left;
    const int wi = int(std::clamp<int64_t>((w - 1) / 320, 0, 15));
    const int di = std::clamp(view.pitchDetail, 0, 3);
    return FixedMul(kPitchWidthFactors[wi], kPitchDetailFactors[di]);
}

void CMatchScene::DrawPitch(CDrawContext3D& ctx) {
    DrawGrass(ctx);
    DrawMarkings(ctx);
}

void CMatchScene::DrawGrass(CDrawContext3D& ctx) {
    const CGrassGrid g = GrassGrid();
    const int m = g.xLines, n = g.yLines;
    const uint8_t* page = view.TexturePage(1);
    // Without the texture page only the grass is left out; DrawPitch still goes on to the
    // markings.
    if (!page) return;
    const CMatrix& mx = ctx.combinedMatrix;
    const CGfxPoint centre = ctx.Centre();
    // The buffers only ever grow, so a smaller grid reuses them without a new allocation. Their
    // size can therefore exceed this frame's grid, and indexing must use m and n.
    xContrib_.resize(size_t(std::max<int>(m, int(xContrib_.size()))));
    yContrib_.resize(size_t(std::max<int>(n, int(yContrib_.size()))));
    const size_t points = size_t(m) * size_t(n);
    if (camera_.size() < points) {
        camera_.resize(points);
        screen_.resize(points);
    }
    // The grid coordinates are whole metres, so multiplying them by 16.16 matrix terms gives 16.16
    // results with no shift. The ground has z = 0, so a point is just its x part plus its y part
    // plus the translation, and the products are needed once per line, not once per point.
    for (int i = 0; i < m; ++i) {
        const int32_t x = g.xFirst + 5 * i;
        xContrib_[size_t(i)] = {WrapMul(x, mx.m[0][0]), WrapMul(x, mx.m[0][1]), WrapMul(x, mx.m[0][2])};
    }
    for (int j = 0; j < n; ++j) {
        const int32_t y = g.yFirst + 5 * j;
        yContrib_[size_t(j)] = {WrapMul(y, mx.m[1][0]), WrapMul(y, mx.m[1][1]), WrapMul(y, mx.m[1][2])};
    }
    const CVector t(mx.t[0], mx.t[1], mx.t[2]);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            const size_t k = size_t(j) * size_t(m) + size_t(i);
            camera_[k] = xContrib_[size_t(i)] + yContrib_[size_t(j)] + t;
            screen_[k] = Project(camera_[k], centre);
        }

    const int32_t s = GrassDistanceScale(ctx);
    // With 65536 units to the turn, 360 times the pitch is the angle in degrees read as 16.16
    // metres: each degree of pitch moves the distance by one metre.
    const int32_t tilt = WrapMul(360, ctx.cameraPitch);
    auto C = [&](int i, int j) -> const CVector& { return camera_[size_t(j) * size_t(m) + size_t(i)]; };
    auto S = [&](int i, int j) { return screen_[size_t(j) * size_t(m) + size_t(i)]; };
    // Distance of a group of points: its nearest depth, scaled, brought
    // nearer the more the camera looks down.
    auto distance = [&](int i0, int j0, int step) {
        // Depth changes linearly across the flat ground, so the nearest point of a square is one
        // of its corners and the points between need no look.
        const int32_t d = std::min({C(i0, j0).x, C(i0 + step, j0).x, C(i0, j0 + step).x, C(i0 + step, j0 + step).x});
        return WrapAdd(FixedMul(d, s), tilt);
    };
    auto quad = [&](CGfxPoint a, CGfxPoint b, CGfxPoint c, CGfxPoint d, int l, int t0, int r, int b0) {
        const CGfxPoint v[4] = {a, b, c, d};
        DrawTexturedQuad(ctx, v, page, l, t0, r, b0, kSpanHalfRes, nullptr);
    };
    auto cellInFront = [&](int x, int y) {
        return C(x, y).x > 0 && C(x + 1, y).x > 0 && C(x, y + 1).x > 0 && C(x + 1, y + 1).x > 0;
    };

    for (int j0 = 0; j0 < n - 1; j0 += 4)
        for (int i0 = 0; i0 < m - 1; i0 += 4) {
            if (distance(i0, j0, 4) > 72 * M) {
                quad(S(i0, j0 + 4), S(i0 + 4, j0 + 4), S(i0 + 4, j0), S(i0, j0), 2, 2, 14, 14);
                continue;
            }
            for (int j = j0; j <= j0 + 2; j += 2)
                for (int i = i0; i <= i0 + 2; i += 2) {
                    const int32_t d10 = distance(i, j, 2);
                    if (d10 > 40 * M) {
                        if (C(i, j).x > 0 && C(i + 2, j).x > 0 && C(i, j + 2).x > 0 && C(i + 2, j + 2).x > 0) {
                            // The same 48 x 48 texture square is addressed at half scale, (68,
                            // 100) to (92, 124), up to 56 m and at quarter scale, (34, 50) to (46,
                            // 62), beyond.
                            const int k = d10 <= 56 * M ? 2 : 4;
                            quad(S(i, j + 2), S(i + 2, j + 2), S(i + 2, j), S(i, j), 136 / k, 200 / k, 184 / k,
                                 248 / k);
                        }
                        continue;
                    }
                    for (int a = 0; a < 2; ++a)
                        for (int b = 1; b >= 0; --b) {
                            const int x = i + a, y = j + b;
                            // The four cells share out the square that the 10 m quad uses, U
                            // 136..184 and V 200..248, so the pattern keeps its place when the
                            // level changes. V falls as y grows, hence 224 - 24 * b.
                            const int U = 136 + 24 * a, V = 224 - 24 * b;
                            if (d10 > 20 * M) {
                                if (cellInFront(x, y))
                                    quad(S(x, y + 1), S(x + 1, y + 1), S(x + 1, y), S(x, y), U, V, U + 24, V + 24);
                                continue;
                            }
                            const CVector& A = C(x, y + 1);
                            const CVector& B = C(x + 1, y + 1);
                            const CVector& K = C(x + 1, y);
                            const CVector& D = C(x, y);
                            const int64_t sum = int64_t(A.x) + B.x + K.x + D.x;
                            // This also guarantees that the centre point E lies in front of the
                            // eye, which is why the quarter tests below check only their other
                            // three points.
                            if (!(sum / 4 > 0 && (A.x > 0 || B.x > 0 || K.x > 0 || D.x > 0))) continue;
                            const CVector AB = Half(A, B), BK = Half(B, K), KD = Half(K, D), DA = Half(D, A);
                            const CVector E(Div(int64_t(A.x) + B.x + K.x + D.x, 4), Div(int64_t(A.y) + B.y + K.y + D.y, 4),
                                            Div(int64_t(A.z) + B.z + K.z + D.z, 4));
                            const CGfxPoint sA = S(x, y + 1), sB = S(x + 1, y + 1), sK = S(x + 1, y), sD = S(x, y);
                            // The midpoints are projected from camera space because perspective
                            // does not keep halves. For y = 1 m at depths of 1 m and 3 m, the ends
                            // fall 256 and 85 pixels from the centre, but the true midpoint falls
                            // at 128, not 170.
                            const CGfxPoint sAB = Project(AB, centre), sBK = Project(BK, centre);
                            const CGfxPoint sKD = Project(KD, centre), sDA = Project(DA, centre);
                            const CGfxPoint sE = Project(E, centre);
                            // Each quarter is dropped on its own, so a cell reaching behind the
                            // eye loses only part of its grass. Quarters take 20 of the cell's 24
                            // texels, overlapping their neighbours.
                            if (A.x > 0 && AB.x > 0 && DA.x > 0) quad(sA, sAB, sE, sDA, U, V, U + 20, V + 20);
                            if (AB.x > 0 && B.x > 0 && BK.x > 0) quad(sAB, sB, sBK, sE, U + 4, V, U + 24, V + 20);
                            if (BK.x > 0 && K.x > 0 && KD.x > 0) quad(sE, sBK, sK, sKD, U + 4, V + 4, U + 24, V + 24);
                            if (DA.x > 0 && KD.x > 0 && D.x > 0) quad(sDA, sE, sKD, sD, U, V + 4, U + 20, V + 24);
                        }
                }
        }
}

void CMatchScene::DrawMarkings(CDrawContext3D& ctx) {
    const int32_t h = view.halfLength, w = view.halfWidth;
    constexpr int32_t kLine = 6553;        // 0.1 m
    constexpr int32_t kSpotWidth = 13106;  // 0.2 m
    constexpr int32_t kSpotLength = 26212;
    constexpr int32_t kArcRadius = 599654;  // 9.15 m
    SetLineColourBase(37);
    // 9792 is about 53.8 degrees, and 9.15 m times its cosine is 5.4 m, so the arc starts about
    // where the area's front line lies, 5.5 m from the spot.
    ctx.DrawGroundArc({WrapSub(11 * M, h), 0, 0}, kArcRadius, kLine, -9792, 9792);
    ctx.DrawGroundArc({WrapSub(h, 11 * M), 0, 0}, kArcRadius, kLine, 22976, -22976);
    // Each corner's quarter circle opens into the pitch: angle 0 points to +x and 0x4000 to +y.
    ctx.DrawGroundArc({WrapNeg(h), WrapNeg(w), 0}, M, kLine, 0, 0x4000);
    ctx.DrawGroundArc({h, w, 0}, M, kLine, Angle16(0x8000), Angle16(0xC000));
    ctx.DrawGroundArc({WrapNeg(h), w, 0}, M, kLine, Angle16(0xC000), 0);
    ctx.DrawGroundArc({h, WrapNeg(w), 0}, M, kLine, 0x4000, Angle16(0x8000));
    // The spot runs from 10.8 m to 11.2 m off the goal line, centred on 11 m.
    DrawQuadMirrored(ctx, {WrapSub(707790, h), 0, 0}, kSpotLength, kSpotWidth, 0);
    DrawQuadMirrored(ctx, {WrapNeg(h), 1321205, 0}, 1087897, kLine, 0);
    DrawQuadMirrored(ctx, {WrapNeg(h), -1321205, 0}, 1087897, kLine, 0);
    // The front line starts one line width outside the side lines (1321205 + 6553), and the side
    // lines run one width past 16.5 m, so the corners close. The goal area below is built the same
    // way.
    DrawQuadMirrored(ctx, {WrapSub(1081344, h), -1327758, 0}, 2655517, kLine, 0x4000);  // 16.5 m
    DrawQuadMirrored(ctx, {WrapNeg(h), 600309, 0}, 367001, kLine, 0);
    DrawQuadMirrored(ctx, {WrapNeg(h), -600309, 0}, 367001, kLine, 0);
    DrawQuadMirrored(ctx, {WrapSub(360448, h), -606862, 0}, 1213725, kLine, 0x4000);  // 5.5 m
    // Touchlines, then the goal lines and the halfway line; 64-bit steps so
    // a damaged size cannot loop for ever.
    const int32_t touchLength = WrapAdd(WrapMul(2, h), kSpotWidth);
    // The step of 2w gives exactly the two touchlines at -w and w; the next loop steps by h for
    // -h, 0 and h.
    for (int64_t y = -int64_t(w); y <= w; y += std::max<int64_t>(2 * int64_t(w), 1))
        ctx.DrawGroundLine({WrapSub(WrapNeg(h), kLine), int32_t(y), 0}, touchLength, kLine, 0);
    const int32_t goalLength = WrapAdd(WrapMul(2, w), kSpotWidth);
    for (int64_t x = -int64_t(h); x <= h; x += std::max<int64_t>(h, 1))
        ctx.DrawGroundLine({int32_t(x), WrapSub(WrapNeg(w), kLine), 0}, goalLength, kLine, 0x4000);
    ctx.DrawGroundArc({0, 0, 0}, kArcRadius, kLine, 0, 0);
    ctx.DrawGroundLine({0, -kSpotWidth, 0}, kSpotLength, kSpotWidth, 0x4000);
}
