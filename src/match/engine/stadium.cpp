// The solid things around the pitch whose size follows it: goal frames,
// advertising hoardings and the stand slopes, as drawable quads, colliders
// and the draw list; the nets are built with them. Rebuilt, never updated.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "toolkit/palette.h"

// Builds what stands around the pitch from halfLength and halfWidth in one pass and answers
// questions about it during play. BuildScene fills sceneQuads in a fixed order, hoarding pieces
// first and goal frame faces after them, and later loops find each group by index alone. From
// these quads and the slopes it makes the colliders and the draw list, then has IndexColliders
// sort the colliders into a ground grid that CollidersNear reads. The goal frame tests work from
// the same constants, not from the quads.
int g_hoardingStep = 0;
int g_hoardingOffset = 0;

namespace {

constexpr int32_t M = kFixedOne;
constexpr int32_t kBoardHeight = 72089;    // 1.1 m
constexpr int32_t kSlopeHeight = 2457600;  // 37.5 m
// The section is an eighth of a metre square. 4096 is more than kFrameInset, so the frame reaches
// 820 units past the goal line.
constexpr int32_t kHalfSection = 4096;     // of the posts and bar
constexpr int32_t kFrameInset = 3276;      // the frame's centre line inside the goal line
constexpr int32_t kPostY = 239861;         // 3.66 m
constexpr int32_t kPostTop = 167116;       // 2.55 m
constexpr int32_t kBarZ = 163184;          // 2.49 m

struct Board {
    // (x, y) of corners 0..3 as offsets in metres: sign of hl, m beyond hl,
    // sign of hw, m beyond hw.
    int c[4][4];
    // Equal lengths the run is cut into. The table adds up to 30, which kHoardingPieces has to
    // match because the frame quads start right after.
    int pieces;
};

// Corners 0 and 1 at the top (1.1 m), 2 and 3 on the ground, as seen from the pitch.
constexpr Board kBoards[8] = {
    {{{-1, 5, 1, 13}, {1, 5, 1, 13}, {1, 4, 1, 12}, {-1, 4, 1, 12}}, 8},
    {{{1, 5, 1, 13}, {1, 13, 1, 5}, {1, 12, 1, 4}, {1, 4, 1, 12}}, 1},
    {{{1, 13, 1, 5}, {1, 13, -1, 5}, {1, 12, -1, 4}, {1, 12, 1, 4}}, 5},
    {{{1, 13, -1, 5}, {1, 5, -1, 13}, {1, 4, -1, 12}, {1, 12, -1, 4}}, 1},
    {{{1, 5, -1, 13}, {-1, 5, -1, 13}, {-1, 4, -1, 12}, {1, 4, -1, 12}}, 8},
    {{{-1, 5, -1, 13}, {-1, 13, -1, 5}, {-1, 12, -1, 4}, {-1, 4, -1, 12}}, 1},
    {{{-1, 13, -1, 5}, {-1, 13, 1, 5}, {-1, 12, 1, 4}, {-1, 12, -1, 4}}, 5},
    {{{-1, 13, 1, 5}, {-1, 5, 1, 13}, {-1, 4, 1, 12}, {-1, 12, 1, 4}}, 1},
};

// Corners 0 and 1 at 37.5 m, 2 and 3 on the ground.
constexpr int kSlopes[8][4][4] = {
    {{-1, 15, 1, 35}, {1, 15, 1, 35}, {1, 15, 1, 15}, {-1, 15, 1, 15}},
    {{1, 15, -1, 35}, {-1, 15, -1, 35}, {-1, 15, -1, 15}, {1, 15, -1, 15}},
    {{1, 35, -1, 15}, {1, 35, 1, 15}, {1, 15, 1, 15}, {1, 15, -1, 15}},
    {{-1, 35, 1, 15}, {-1, 35, -1, 15}, {-1, 15, -1, 15}, {-1, 15, 1, 15}},
    {{1, 15, 1, 35}, {1, 35, 1, 15}, {1, 15, 1, 6}, {1, 6, 1, 15}},
    {{-1, 15, -1, 35}, {-1, 35, -1, 15}, {-1, 15, -1, 6}, {-1, 6, -1, 15}},
    {{-1, 35, 1, 15}, {-1, 15, 1, 35}, {-1, 6, 1, 15}, {-1, 15, 1, 6}},
    {{1, 35, -1, 15}, {1, 15, -1, 35}, {1, 6, -1, 15}, {1, 15, -1, 6}},
};

// The first two numbers of c give x, the last two y: {-1, 5, 1, 13} is x = -(hl + 5 m), y = hw +
// 13 m.
CVector Around(const int* c, int32_t hl, int32_t hw, int32_t z) {
    return {c[0] * (hl + c[1] * M), c[2] * (hw + c[3] * M), z};
}

// The normal comes from corners 0, 1 and 2, so the corner order decides which way the quad faces.
// The centre is halfway between corners 0 and 2, summed in 64 bits because two large coordinates
// could overflow 32.
void SetPlane(CSceneQuad& q) {
    q.normal = CTriangle{q.corners[0], q.corners[1], q.corners[2]}.Normal();
    q.centre.Set(int32_t((int64_t(q.corners[0].x) + q.corners[2].x) / 2),
                 int32_t((int64_t(q.corners[0].y) + q.corners[2].y) / 2),
                 int32_t((int64_t(q.corners[0].z) + q.corners[2].z) / 2));
}

CQuad QuadOf(const CSceneQuad& q) { return {q.corners[0], q.corners[1], q.corners[2], q.corners[3]}; }

void ResetQuad(CSceneQuad& q) {
    for (CVector& c : q.corners) c = CVector();
    q.rows = q.cols = q.levels = q.mips = q.mode = 0;
    q.texture = 0;
    q.textureRect = CGfxRect::Empty();
    q.centre = q.normal = CVector();
    q.planeTest = 1;
}

}  // namespace

// Quads, draw list and colliders are emptied first, so a second call does not pile them up. The
// draw list is given addresses of quads, figures and the ball, which therefore have to stay where
// they are in memory until the next build.
void CMatchView::BuildScene() {
    const int32_t hl = halfLength, hw = halfWidth;
    for (CSceneQuad& q : sceneQuads) ResetQuad(q);
    drawList.Clear();
    colliders.Free();

    int n = 0;
    const intptr_t page1 = reinterpret_cast<intptr_t>(TexturePage(1));
    for (const Board& b : kBoards) {
        const CVector c0 = Around(b.c[0], hl, hw, kBoardHeight), c1 = Around(b.c[1], hl, hw, kBoardHeight);
        const CVector c2 = Around(b.c[2], hl, hw, 0), c3 = Around(b.c[3], hl, hw, 0);
        for (int k = 0; k < b.pieces; ++k) {
            CSceneQuad& q = sceneQuads[size_t(n++)];
            // Piece k ends at the fraction where piece k + 1 starts, so there is no gap. With hl
            // at 52 m the 114 m top edge gives 8 pieces of 14.25 m.
            c0.Lerp(q.corners[0], c1, k, b.pieces);
            c0.Lerp(q.corners[1], c1, k + 1, b.pieces);
            c3.Lerp(q.corners[2], c2, k + 1, b.pieces);
            c3.Lerp(q.corners[3], c2, k, b.pieces);
            q.rows = q.cols = 1;
            q.levels = 1;
            q.mips = textureDetail ? 4 : 3;
            q.mode = 0;
            q.texture = page1;
            SetPlane(q);
        }
    }

    // Square section: face i joins corner i to corner i + 1.
    static constexpr int32_t kSection[4][2] = {{-kHalfSection, -kHalfSection},
                                               {-kHalfSection, kHalfSection},
                                               {kHalfSection, kHalfSection},
                                               {kHalfSection, -kHalfSection}};
    const CGfxRect frameRect = textureDetail ? CGfxRect(184, 0, 192, 64) : CGfxRect(92, 0, 96, 32);
    // One pass per side of the section, in greys of 160, 168, 176 and 184. The quads land as bar,
    // post at -y, post at +y for one goal and then the other, 4 * 2 * 3 = 24 together, which
    // kGoalFrameFaces has to match.
    for (int i = 0; i < 4; ++i) {
        const int g = (i + 20) * 8;
        const intptr_t grey = RgbToPaletteIndex(CGfxColour(uint8_t(g), uint8_t(g), uint8_t(g)));
        const int32_t* a = kSection[i];
        const int32_t* b = kSection[(i + 1) & 3];
        for (int goal = 0; goal < 2; ++goal) {
            const int32_t cx = goal == 0 ? -(hl - kFrameInset) : hl - kFrameInset;
            CSceneQuad* faces[3] = {&sceneQuads[size_t(n)], &sceneQuads[size_t(n + 1)], &sceneQuads[size_t(n + 2)]};
            n += 3;
            CSceneQuad& bar = *faces[0];
            bar.corners[0] = {cx + a[0], -kPostY, kBarZ + a[1]};
            bar.corners[1] = {cx + b[0], -kPostY, kBarZ + b[1]};
            bar.corners[2] = {cx + b[0], kPostY, kBarZ + b[1]};
            bar.corners[3] = {cx + a[0], kPostY, kBarZ + a[1]};
            for (int p = 0; p < 2; ++p) {
                const int32_t py = p == 0 ? -kPostY : kPostY;
                CSceneQuad& post = *faces[1 + p];
                post.corners[0] = {cx + a[0], py + a[1], kPostTop};
                post.corners[1] = {cx + b[0], py + b[1], kPostTop};
                post.corners[2] = {cx + b[0], py + b[1], 0};
                post.corners[3] = {cx + a[0], py + a[1], 0};
            }
            for (CSceneQuad* q : faces) {
                q->rows = q->cols = 1;
                q->levels = 0;
                q->mips = 1;
                q->mode = 9;
                q->texture = grey;
                q->textureRect = frameRect;
                SetPlane(*q);
            }
        }
    }

    // Without animated hoardings the pieces are neither solid nor drawn, yet their quads are still
    // built, so the goal frame keeps its place in the array.
    if (animatedHoardings)
        for (int k = 0; k < kHoardingPieces; ++k) *colliders.AddSlot() = CCollider(QuadOf(sceneQuads[size_t(k)]), kHoardingBounce);
    for (const auto& s : kSlopes) {
        const CQuad q{Around(s[0], hl, hw, kSlopeHeight), Around(s[1], hl, hw, kSlopeHeight), Around(s[2], hl, hw, 0),
                      Around(s[3], hl, hw, 0)};
        *colliders.AddSlot() = CCollider(q, kStandBounce);
    }
    for (int k = kHoardingPieces; k < kHoardingPieces + kGoalFrameFaces; ++k)
        *colliders.AddSlot() = CCollider(QuadOf(sceneQuads[size_t(k)]), kGoalFrameBounce);

    if (animatedHoardings)
        for (int k = 0; k < kHoardingPieces; ++k) drawList.Append(&sceneQuads[size_t(k)]);
    for (int k = kHoardingPieces; k < kHoardingPieces + kGoalFrameFaces; ++k) drawList.Append(&sceneQuads[size_t(k)]);

    const int32_t netShadows = shadows ? 2 : 0;
    nets[0].Build(-hl, drawList, colliders, kNetBounce, netShadows);
    nets[1].Build(hl, drawList, colliders, kNetBounce, netShadows);

    for (CMatchTeam& t : teams)
        for (CMatchPlayer& f : t.Figures()) drawList.Append(&f);
    drawList.Append(&linesman1);
    drawList.Append(&linesman2);
    drawList.Append(&referee);
    drawList.Append(&ball);
    // Has to come after the nets have been given the collider list, because the grid covers just
    // the colliders present at this moment.
    IndexColliders();
}

namespace {

constexpr int kCellShift = 18;  // 4 m squares
constexpr int32_t kMaxCells = 256;

}  // namespace

// Gives each grid square a bit set of the colliders whose box touches it in x and y; height is
// ignored. With no colliders, too many for the bit set, or more than 256 squares along a side, the
// grid stays empty and CollidersNear returns false.
void CMatchView::IndexColliders() {
    ColliderGrid& g = colliderGrid;
    g = ColliderGrid{};
    const int n = colliders.count;
    if (n <= 0 || n > ColliderGrid::kWords * 64) return;
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (int i = 0; i < n; ++i) {
        const CBoundingBox& b = colliders.data[i].box;
        x0 = std::min<int64_t>(x0, b.min.x);
        y0 = std::min<int64_t>(y0, b.min.y);
        x1 = std::max<int64_t>(x1, b.max.x);
        y1 = std::max<int64_t>(y1, b.max.y);
    }
    if (x1 < x0 || y1 < y0) return;
    // The extra one takes in the far edge: bounds 120 m apart shift down to 30, and a box ending
    // there needs square 30, the 31st.
    const int64_t columns = ((x1 - x0) >> kCellShift) + 1, rows = ((y1 - y0) >> kCellShift) + 1;
    if (columns > kMaxCells || rows > kMaxCells) return;
    g.x0 = x0;
    g.y0 = y0;
    g.columns = int32_t(columns);
    g.rows = int32_t(rows);
    g.cells.assign(size_t(columns * rows), ColliderGrid::Bits{});
    for (int i = 0; i < n; ++i) {
        const CBoundingBox& b = colliders.data[i].box;
        // A box with a side inside out overlaps nothing.
        if (b.max.x < b.min.x || b.max.y < b.min.y || b.max.z < b.min.z) continue;
        const int64_t c0 = (b.min.x - x0) >> kCellShift, c1 = (b.max.x - x0) >> kCellShift;
        const int64_t r0 = (b.min.y - y0) >> kCellShift, r1 = (b.max.y - y0) >> kCellShift;
        // Bit i stands for collider i; number 70, for example, is bit 6 of word 1.
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) g.cells[size_t(r * columns + c)][size_t(i >> 6)] |= uint64_t(1) << (i & 63);
    }
    // CollidersNear compares both to notice a list that was reallocated or changed in length. A
    // collider altered in place changes neither and calls for a new IndexColliders.
    g.builtFor = colliders.data;
    g.count = n;
}

// False means there is no valid grid, not that the area is empty. On true, out holds candidates
// from the squares the box covers, which may still be metres away from it. For a box wholly off
// the grid the loops do not run and out stays empty.
bool CMatchView::CollidersNear(const CBoundingBox& box, ColliderGrid::Bits& out) const {
    const ColliderGrid& g = colliderGrid;
    out = ColliderGrid::Bits{};
    if (g.count != colliders.count || g.builtFor != colliders.data || g.cells.empty()) return false;
    const int64_t c0 = std::max<int64_t>((int64_t(box.min.x) - g.x0) >> kCellShift, 0);
    const int64_t c1 = std::min<int64_t>((int64_t(box.max.x) - g.x0) >> kCellShift, g.columns - 1);
    const int64_t r0 = std::max<int64_t>((int64_t(box.min.y) - g.y0) >> kCellShift, 0);
    const int64_t r1 = std::min<int64_t>((int64_t(box.max.y) - g.y0) >> kCellShift, g.rows - 1);
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c)
            for (int w = 0; w < ColliderGrid::kWords; ++w) out[size_t(w)] |= g.cells[size_t(r * g.columns + c)][size_t(w)];
    return true;
}

// Each call is one step of a 1024-step cycle: steps 0 to 64 slide the adverts by up to 16 rows,
// steps 512 to 576 slide them back, and in between the offset holds. BuildScene leaves the texture
// rectangles empty, so this has to run before the boards are first drawn.
void CMatchView::AnimateHoardings() {
    if (!animatedHoardings) return;
    const int c = g_hoardingStep = (g_hoardingStep + 1) % 1024;
    if (c <= 64)
        g_hoardingOffset = c / 4;
    else if (c >= 512 && c <= 576)
        g_hoardingOffset = (576 - c) / 4;
    const int g = g_hoardingOffset;
    for (int k = kHoardingPieces - 1; k >= 0; --k) {
        const int t = k % 4;
        CGfxRect r(128, (t + 4) * 16 + g, 256, (t + 5) * 16 + g);
        if (textureDetail == 0) r = CGfxRect(r.left / 2, r.top / 2, r.right / 2, r.bottom / 2);
        sceneQuads[size_t(k)].textureRect = r;
    }
}

bool CMatchView::FigureOutsideStadium() const {
    const int64_t X = stadiumDistances[1], Y = stadiumDistances[5];
    for (const CMatchTeam& t : teams)
        for (const CMatchPlayer& f : t.Figures())
            if (std::llabs(int64_t(f.position.x)) > X || std::llabs(int64_t(f.position.y)) > Y) return true;
    return false;
}

// Fills in bar, post at -y and post at +y for the goal at -x, then for the other. The sizes have
// to stay those of BuildScene, or the ball would meet a frame other than the one drawn.
void CMatchView::GoalFrameSolids(CBoundingBox (&solids)[CMatchBall::kGoalFrameSolids]) const {
    for (int goal = 0; goal < 2; ++goal) {
        const int32_t cx = goal == 0 ? -(halfLength - kFrameInset) : halfLength - kFrameInset;
        CBoundingBox* s = solids + 3 * goal;
        s[0].Set(cx - kHalfSection, -kPostY, kBarZ - kHalfSection, cx + kHalfSection, kPostY, kBarZ + kHalfSection);
        for (int p = 0; p < 2; ++p) {
            const int32_t py = p == 0 ? -kPostY : kPostY;
            s[1 + p].Set(cx - kHalfSection, py - kHalfSection, 0, cx + kHalfSection, py + kHalfSection, kPostTop);
        }
    }
}

// Tests the centre of the ball as a point, not its whole volume. Absolute values fold both goals
// and both posts into one case. With its centre right on the goal line dx is 3276, under 4096, so
// y and z then decide between post and bar.
bool CMatchView::BallInsideGoalFrame() const {
    CVector b = ball.position;  // the ball's lowest point: its centre is a radius up
    b.z = WrapAdd(b.z, CMatchBall::kRadius);
    const int64_t dx = std::llabs(std::llabs(int64_t(b.x)) - (int64_t(halfLength) - kFrameInset));
    if (dx >= kHalfSection) return false;
    const int64_t dy = std::llabs(std::llabs(int64_t(b.y)) - kPostY);
    if (dy < kHalfSection && b.z >= 0 && b.z < kPostTop) return true;
    return std::llabs(int64_t(b.y)) < kPostY && std::llabs(int64_t(b.z) - kBarZ) < kHalfSection;
}
