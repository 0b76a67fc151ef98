// The stands around the pitch: 36 flat pieces whose corners follow the
// pitch size, each a grid of repeated texture cells, skipped when behind
// the camera's heading.
#include <algorithm>
#include <cstdlib>

#include "match/draw/match_scene.h"
#include "match/engine/match_view.h"

// Rebuilds the whole stand geometry from the pitch size and stand height for each draw, so a
// change in either needs no other update. BuildStadiumPieces fills a flat array whose order is
// also the drawing order. DrawStadium walks it, drops pieces by bearing, looks up the texture at
// the current detail and has Cell cut the piece into quads. A piece's texture number indexes this
// table, so entries must keep their places.
const CStadiumTexture g_stadiumTextures[7] = {
    {CGfxRect(4, 132, 124, 252), 4, 1, 0},         // stand tiers
    {CGfxRect(193, 193, 255, 255), 4, 1, 0},       // roofs
    {CGfxRect(249, 146, 255, 160), 2, 1, 0},       // roof pillars
    {CGfxRect(0, 193, 256, 255), 4, 3, 4},         // corner wall
    {CGfxRect(0, 129, 256, 191), 4, 3, 4},         // corner wall, other diagonal
    {CGfxRect(0, 176, 256, 192), 4, 3, 4},         // corner ground
    {CGfxRect(-1000, -1000, 1000, 1000), 1, 0, 9},  // walkways, flat
};

// The limit of 20025 is about 110 degrees, so a piece stays in until the camera has turned well
// past side-on to it. Wrapping the difference to 16 bits handles the half-turn seam: bearing
// -0x8000 against yaw 0x7000 gives 4096, only 22.5 degrees.
bool CStadiumPiece::Faces(int16_t bearing, int16_t yaw) {
    return bearing == kAllBearings || std::abs(int(Angle16(bearing - yaw))) < 20025;
}

// Steps i along the edges 0 to 1 and 3 to 2, then k between the two points found. The corners must
// therefore run round the piece in order, and the cell comes out in the same order. Neighbouring
// cells work out a shared corner from the same inputs, so they meet without a gap.
void CStadiumPiece::Cell(int r, int c, CVector out[4]) const {
    auto P = [&](int i, int k) {
        CVector l, u, p;
        corners[0].Lerp(l, corners[1], i, along);
        corners[3].Lerp(u, corners[2], i, along);
        return l.Lerp(p, u, k, across);
    };
    out[0] = P(r, c);
    out[1] = P(r + 1, c);
    out[2] = P(r + 1, c + 1);
    out[3] = P(r, c + 1);
}

void BuildStadiumPieces(int32_t h, int32_t w, int32_t H, CStadiumPiece out[kStadiumPieces]) {
    constexpr int32_t M = kFixedOne;
    // The stands' front edge is 15 m outside the pitch lines and their back edge 35 m outside: a
    // half length of 50 m puts them at 65 m and 85 m.
    const int32_t X35 = WrapAdd(h, 35 * M), X15 = WrapAdd(h, 15 * M);
    const int32_t Y35 = WrapAdd(w, 35 * M), Y15 = WrapAdd(w, 15 * M);
    // H2 is the top of the lower tier. The sides carry a second tier from H2 up to H, while the
    // ends stop at H2 under their own roof.
    const int32_t H2 = H / 2, XM = X15 / 2;
    constexpr int32_t P4 = 26214, P8 = 52428, P12 = 78643;  // 0.4, 0.8, 1.2 m
    auto n = [](int32_t v) { return WrapNeg(v); };
    auto add = [](int32_t a, int32_t b) { return WrapAdd(a, b); };
    constexpr int16_t All = CStadiumPiece::kAllBearings;
    // Bearings point from the pitch toward the stand, so N is the +y side and E the +x end.
    constexpr int16_t E = 0, N = 0x4000, W = int16_t(-0x8000), S = int16_t(-0x4000);
    struct Row {
        int16_t bearing;
        int tex, along, across;
        CVector c[4];
    };
    // The order is corner walls, corner ground, lower tiers, side walkways, end roofs, upper
    // tiers, side roofs. Opposite stands are the same shape turned half round, with both x and y
    // negated, which keeps the corner order the same as seen from the pitch. A new row must keep
    // that order and raise the array size.
    const Row rows[20] = {
        {All, 3, 1, 1, {{X15, add(Y35, 3 * M), 9 * M}, {add(X35, 3 * M), Y15, 9 * M}, {add(X35, 3 * M), Y15, 0}, {X15, add(Y35, 3 * M), 0}}},
        {All, 3, 1, 1, {{n(X15), n(add(Y35, 3 * M)), 9 * M}, {n(add(X35, 3 * M)), n(Y15), 9 * M}, {n(add(X35, 3 * M)), n(Y15), 0}, {n(X15), n(add(Y35, 3 * M)), 0}}},
        {All, 4, 1, 1, {{n(add(X35, 3 * M)), Y15, 9 * M}, {n(X15), add(Y35, 3 * M), 9 * M}, {n(X15), add(Y35, 3 * M), 0}, {n(add(X35, 3 * M)), Y15, 0}}},
        {All, 4, 1, 1, {{add(X35, 3 * M), n(Y15), 9 * M}, {X15, n(add(Y35, 3 * M)), 9 * M}, {X15, n(add(Y35, 3 * M)), 0}, {add(X35, 3 * M), n(Y15), 0}}},
        {All, 5, 2, 1, {{X15, add(Y35, 3 * M), 0}, {add(X35, 3 * M), Y15, 0}, {add(X35, -15 * M), Y15, 0}, {X15, add(Y35, -15 * M), 0}}},
        {All, 5, 2, 1, {{n(X15), n(add(Y35, 3 * M)), 0}, {n(add(X35, 3 * M)), n(Y15), 0}, {add(n(X35), 15 * M), n(Y15), 0}, {n(X15), add(n(Y35), 15 * M), 0}}},
        {All, 5, 2, 1, {{n(add(X35, 3 * M)), Y15, 0}, {n(X15), add(Y35, 3 * M), 0}, {n(X15), add(Y35, -15 * M), 0}, {add(n(X35), 15 * M), Y15, 0}}},
        {All, 5, 2, 1, {{add(X35, 3 * M), n(Y15), 0}, {X15, n(add(Y35, 3 * M)), 0}, {X15, add(n(Y35), 15 * M), 0}, {add(X35, -15 * M), n(Y15), 0}}},
        {All, 0, 8, 1, {{n(X15), Y35, H2}, {X15, Y35, H2}, {X15, Y15, 0}, {n(X15), Y15, 0}}},
        {All, 0, 8, 1, {{X15, n(Y35), H2}, {n(X15), n(Y35), H2}, {n(X15), n(Y15), 0}, {X15, n(Y15), 0}}},
        {All, 0, 6, 1, {{X35, Y15, H2}, {X35, n(Y15), H2}, {X15, n(Y15), 0}, {X15, Y15, 0}}},
        {All, 0, 6, 1, {{n(X35), n(Y15), H2}, {n(X35), Y15, H2}, {n(X15), Y15, 0}, {n(X15), n(Y15), 0}}},
        {N, 6, 8, 1, {{X15, Y35, H2}, {n(X15), Y35, H2}, {n(X15), Y15, H2}, {X15, Y15, H2}}},
        {S, 6, 8, 1, {{n(X15), n(Y35), H2}, {X15, n(Y35), H2}, {X15, n(Y15), H2}, {n(X15), n(Y15), H2}}},
        {E, 1, 6, 1, {{X35, n(Y15), H2}, {X35, Y15, H2}, {add(X15, -2 * M), Y15, add(H2, 7 * M)}, {add(X15, -2 * M), n(Y15), add(H2, 7 * M)}}},
        {W, 1, 6, 1, {{n(X35), Y15, H2}, {n(X35), n(Y15), H2}, {add(n(X15), 2 * M), n(Y15), add(H2, 7 * M)}, {add(n(X15), 2 * M), Y15, add(H2, 7 * M)}}},
        {N, 0, 8, 1, {{n(X15), Y35, H}, {X15, Y35, H}, {X15, Y15, H2}, {n(X15), Y15, H2}}},
        {S, 0, 8, 1, {{X15, n(Y35), H}, {n(X15), n(Y35), H}, {n(X15), n(Y15), H2}, {X15, n(Y15), H2}}},
        {N, 1, 8, 1, {{X15, Y35, H}, {n(X15), Y35, H}, {n(X15), add(Y15, -2 * M), add(H, 5 * M)}, {X15, add(Y15, -2 * M), add(H, 5 * M)}}},
        {S, 1, 8, 1, {{n(X15), n(Y35), H}, {X15, n(Y35), H}, {X15, add(n(Y15), 2 * M), add(H, 5 * M)}, {n(X15), add(n(Y15), 2 * M), add(H, 5 * M)}}},
    };
    // k runs on from these 20 rows into the pillar calls below, which add 5 + 5 + 3 + 3 = 16 more
    // and bring the total to 36.
    int k = 0;
    for (const Row& r : rows) {
        CStadiumPiece& p = out[k++];
        p.bearing = r.bearing;
        p.texture = r.tex;
        p.along = r.along;
        p.across = r.across;
        std::copy(std::begin(r.c), std::end(r.c), p.corners);
    }
    // Pillars, 0.8 m wide: (a, b) along the stand's face.
    const int32_t sideA[5][2] = {{add(n(X15), P4), add(n(X15), P12)}, {n(XM), add(n(XM), P8)}, {-P4, P4},
                                 {add(XM, -P8), XM}, {add(X15, -P12), add(X15, -P4)}};
    // The same positions as sideA with each pair swapped, because the opposite side is seen from
    // the other direction and its corners must run the other way. endA and endB differ in the same
    // way.
    const int32_t sideB[5][2] = {{add(n(X15), P12), add(n(X15), P4)}, {add(n(XM), P8), n(XM)}, {P4, -P4},
                                 {XM, add(XM, -P8)}, {add(X15, -P4), add(X15, -P12)}};
    const int32_t endA[3][2] = {{add(n(Y15), P12), add(n(Y15), P4)}, {P4, -P4}, {add(Y15, -P4), add(Y15, -P12)}};
    const int32_t endB[3][2] = {{add(n(Y15), P4), add(n(Y15), P12)}, {-P4, P4}, {add(Y15, -P12), add(Y15, -P4)}};
    auto pillar = [&](int16_t bearing, const CVector& c0, const CVector& c1, const CVector& c2, const CVector& c3) {
        CStadiumPiece& p = out[k++];
        p.bearing = bearing;
        p.texture = 2;
        p.along = p.across = 1;
        p.corners[0] = c0, p.corners[1] = c1, p.corners[2] = c2, p.corners[3] = c3;
    };
    // These are the heights of the roofs' front edges in the table above: 5 m over H at the sides
    // and 7 m over H2 at the ends. Change them together, or pillars and roofs part company.
    const int32_t top = add(H, 5 * M), endTop = add(H2, 7 * M);
    for (const auto& ab : sideA) pillar(N, {ab[0], Y15, top}, {ab[1], Y15, top}, {ab[1], Y15, 0}, {ab[0], Y15, 0});
    for (const auto& ab : sideB)
        pillar(S, {ab[0], n(Y15), top}, {ab[1], n(Y15), top}, {ab[1], n(Y15), 0}, {ab[0], n(Y15), 0});
    for (const auto& ab : endA)
        pillar(E, {X15, ab[0], endTop}, {X15, ab[1], endTop}, {X15, ab[1], 0}, {X15, ab[0], 0});
    for (const auto& ab : endB)
        pillar(W, {n(X15), ab[0], endTop}, {n(X15), ab[1], endTop}, {n(X15), ab[1], 0}, {n(X15), ab[0], 0});
}

// The rectangle and the mip count shrink together: an eighth of the size is three halvings, so
// mips drops by 3, and a half drops it by 1, never below 0. The stand tiers' (4, 132, 124, 252)
// becomes (2, 66, 62, 126) at detail 1 and (0, 16, 15, 31) at 0. From detail 2 up the rectangle
// stays whole and levels is -1.
void StadiumTextureAtDetail(int texture, int detail, CGfxRect& rect, int32_t& mips, int32_t& levels) {
    const CStadiumTexture& t = g_stadiumTextures[std::clamp(texture, 0, 6)];
    rect = t.rect;
    mips = t.mips;
    levels = -1;
    if (detail <= 0) {
        rect = CGfxRect(rect.left / 8, rect.top / 8, rect.right / 8, rect.bottom / 8);
        mips = std::max(mips - 3, 0);
        levels = 0;
    } else if (detail == 1) {
        rect = CGfxRect(rect.left / 2, rect.top / 2, rect.right / 2, rect.bottom / 2);
        mips = std::max(mips - 1, 0);
        levels = 1;
    }
}

void CMatchScene::DrawStadium(CDrawContext3D& ctx) {
    CStadiumPiece pieces[kStadiumPieces];
    BuildStadiumPieces(view.halfLength, view.halfWidth, standHeight, pieces);
    for (const CStadiumPiece& p : pieces) {
        if (!CStadiumPiece::Faces(p.bearing, ctx.cameraYaw)) continue;
        const CStadiumTexture& t = g_stadiumTextures[p.texture];
        intptr_t source = t.page;
        // Mode 9 pieces have no texture page; the number in the table's page field is itself
        // passed on as the source.
        if (t.mode != 9) {
            const uint8_t* page = view.TexturePage(t.page);
            if (!page) continue;  // pages not loaded: nothing to sample
            source = reinterpret_cast<intptr_t>(page);
        }
        CGfxRect rect;
        int32_t mips = 0, levels = 0;
        StadiumTextureAtDetail(p.texture, view.textureDetail, rect, mips, levels);
        // Each cell gets the whole rectangle, so the texture repeats instead of stretching: a side
        // tier with along 8 and across 1 shows it eight times in a row.
        for (int r = 0; r < p.along; ++r)
            for (int c = 0; c < p.across; ++c) {
                CVector cell[4];
                p.Cell(r, c, cell);
                ctx.DrawQuad(cell, source, rect, t.mode, levels, mips);
            }
    }
}
