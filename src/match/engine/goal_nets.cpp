// Goal nets: building the panels, their ripple and their drawing.
#include "match/engine/goal_nets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "render3d/raster.h"
#include "render3d/texture.h"
#include "toolkit/palette.h"

namespace {

// Each goal gets four grids of points, hung between the corners of its net, and in shadow mode
// four more flattened onto the grass. Build makes them and hands the same corners to the
// colliders, which lets OnBallHit find the struck panel by comparing corners. A hit starts a
// ripple that Update advances in milliseconds and copies to the shadows; Draw then shifts the rest
// points by the current heights and blends the cells as textured triangles.
constexpr const char* kNetTexture = "red.bmp";
constexpr int32_t kShadowLean = 37072;  // 0.5657: the light's slant onto the grass
constexpr int32_t kShadowTilt = 13107;  // 0.2

// The sum is taken in 64 bits, so it cannot overflow for large coordinates.
int32_t Mid(int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); }

}  // namespace

CNetPanel::~CNetPanel() {
    if (texture) g_textureCache.Release(kNetTexture);
}

// The texture is released before its pointer is dropped, so each successful Acquire is matched by
// one Release. Resetting textureMissing lets the next Draw look for the files again.
void CNetPanel::Clear() {
    if (texture) g_textureCache.Release(kNetTexture);
    texture = nullptr;
    textureMissing = 0;
    rows = columns = 0;
    rippleTime = amplitude = hitRow = hitColumn = currentBuffer = textureOffset = 0;
    displacementScale = 0;
    std::memset(heights, 0, sizeof heights);
    for (int i = 0; i < 4; ++i) corners[i] = CVector();
    for (int i = 0; i < kMaxPoints; ++i) restPoints[i] = movedPoints[i] = CVector();
    displacement = centre = normal = CVector();
}

// Rows run along the edge from corner 0 to 1, columns along the edge from 0 to 3. At least two of
// each keeps rows - 1 and columns - 1, the divisors below, above zero.
void CNetPanel::Init(int r, int c, const CVector src[4], int mode) {
    // The grid lives inside the panel: at most 16 x 16 points, at least 2 x 2.
    rows = std::clamp(r, 2, 16);
    columns = std::clamp(c, 2, 16);
    currentBuffer = 0;
    for (int i = 0; i < 4; ++i) corners[i] = src[i];

    const CVector n = CTriangle{corners[0], corners[1], corners[2]}.Normal();
    // Taken before the corners are flattened, so a shadow starts from the upright panel's
    // direction.
    displacement = n;
    displacement.Divide(n.Length());
    textureOffset = 0;
    if (mode == 2) {
        textureOffset = 64 * kFixedOne;
        for (CVector& p : corners) {
            // Each corner slides along the grass in proportion to its height: at 2.44 m it moves
            // about 1.38 m in x and in y.
            const int32_t lean = FixedMul(kShadowLean, p.z);
            p.Set(WrapSub(p.x, lean), WrapAdd(p.y, lean), -1);
        }
        // The ripple of a shadow has to stay on the ground, so the vertical part of the direction
        // is dropped after a fifth of it has gone into x.
        const int32_t s = displacement.x >= 0 ? 1 : -1;
        displacement.x = WrapSub(displacement.x, WrapMul(s, FixedMul(kShadowTilt, displacement.z)));
        displacement.z = 0;
    }
    normal = CTriangle{corners[0], corners[1], corners[2]}.Normal();
    centre.Set(Mid(corners[0].x, corners[2].x), Mid(corners[0].y, corners[2].y), Mid(corners[0].z, corners[2].z));

    std::memset(heights[0], 0, sizeof heights[0]);
    for (int i = 0; i < rows; ++i) {
        CVector a, b;
        corners[0].Lerp(a, corners[1], i, rows - 1);
        corners[3].Lerp(b, corners[2], i, rows - 1);
        for (int j = 0; j < columns; ++j) a.Lerp(restPoints[i * columns + j], b, j, columns - 1);
    }

    CVector e1, e2;
    corners[1].Difference(e1, corners[0]);
    corners[2].Difference(e2, corners[1]);
    const int32_t shorter = std::min(e1.Length(), e2.Length());
    // Half the edge ratio plus one half: a shorter edge of 172818 gives 1.0, and the 1 m edge of a
    // side panel about 0.69. Both the belly and the ripple are scaled by it.
    displacementScale = FixedDiv(shorter, 172818) / 2 + 32768;

    // The belly: a point m cells in from the nearest edge sags by the sum of
    // D / (5 k^2) for k = 1..m.
    CVector d;
    displacement.Scaled(d, displacementScale);
    // The rings overlap, so inner points collect several sags. On the 12 x 6 panel the middle gets
    // D/5 + D/20 = D/4, while the border points stay on the frame.
    for (int k = std::min(rows, columns) / 2; k >= 1; --k) {
        CVector sag;
        d.DividedBy(sag, 5 * k * k);
        for (int i = k; i < rows - k; ++i)
            for (int j = k; j < columns - k; ++j) {
                CVector& p = restPoints[i * columns + j];
                p.Difference(p, sag);
            }
    }
}

// The corners must be equal exactly. Shadow panels have flattened corners, so they do not answer a
// hit on the net.
void CNetPanel::OnBallHit(const CVector face[4], int32_t u, int32_t v, int32_t speed) {
    for (int i = 0; i < 4; ++i)
        if (!(face[i] == corners[i])) return;
    const int64_t row = (std::llabs(int64_t(u)) * (rows - 1)) >> 16;
    const int64_t col = (std::llabs(int64_t(v)) * (columns - 1)) >> 16;
    // u = 0x8000 on 12 rows gives 11 / 2, so row 5. The lower bound of 1 keeps the hit off the
    // fixed first row and column.
    hitRow = int32_t(std::clamp<int64_t>(row, 1, rows - 1));
    hitColumn = int32_t(std::clamp<int64_t>(col, 1, columns - 1));
    rippleTime = kRippleMs;
    // The sign of u decides to which side the net is pushed first.
    const int32_t s = u >= 0 ? 1 : -1;
    amplitude = WrapMul(5, FixedMul(WrapMul(19 * s, speed), displacementScale));
}

void CNetPanel::Step(int n) {
    const int c = columns;
    for (int done = 0; rippleTime > 0 && done < n; ++done) {
        const int64_t t = rippleTime;
        // The angle runs through 131072, two full turns, while rippleTime counts down, so the net
        // swings twice. The swing starts at zero and fades with the square of the time left: at
        // half time a quarter of the strength remains.
        const int32_t q = int32_t((kRippleMs - t) * 131072 / kRippleMs);
        const int64_t swing = int64_t(FixedSin(q)) * (t * t / 100);
        const int32_t h = FixedMul(int32_t(swing / 40000), amplitude);
        int32_t* cur = heights[currentBuffer];
        int32_t* next = heights[currentBuffer ^ 1];
        // The hit point is driven anew in every step, and the averaging below carries the movement
        // outwards.
        cur[hitRow * c + hitColumn] = h;
        const int around[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (const auto& a : around) {
            const int r = hitRow + a[0], k = hitColumn + a[1];
            if (r > 0 && r < rows - 1 && k > 0 && k < c) cur[r * c + k] = h;
        }
        // Rows 0 and R - 1 and column 0 stay fixed; the last column is free.
        for (int r = 1; r <= rows - 2; ++r)
            for (int k = 1; k <= c - 1; ++k) {
                // Each point becomes the mean of its neighbours, read from one buffer and written
                // to the other so that updated values do not mix in. One neighbour at h and the
                // rest at 0 gives h / 4, or h / 3 in the last column.
                int64_t sum = int64_t(cur[r * c + k - 1]) + cur[(r + 1) * c + k] + cur[(r - 1) * c + k];
                int count = 3;
                if (k + 1 < c) {
                    sum += cur[r * c + k + 1];
                    ++count;
                }
                next[r * c + k] = int32_t(sum / count);
            }
        currentBuffer ^= 1;
        --rippleTime;
    }
}

void CNetPanel::Draw(CDrawContext3D& context) {
    context.ResetModelMatrix();
    const CBoundingBox view = context.ViewBox();
    if (context.combinedMatrix.ClassifyBox(view, 4, corners) == 0) return;
    if (!texture && !textureMissing) {
        // Both tries use the same cache key, which is also the one given to Release.
        texture = g_textureCache.Acquire(kNetTexture, "simuldat\\modelos\\red.bmp", -1);
        if (!texture) texture = g_textureCache.Acquire(kNetTexture, "datsim\\red.bmp", -1);
        // Without either file the net is not drawn, and the files are not
        // looked for again every frame.
        textureMissing = texture == nullptr;
    }
    if (!texture) return;
    const uint8_t* page = texture->GetTexelPage();

    const int n = rows * columns;
    const CVector* points = restPoints;
    if (rippleTime > 0) {
        for (int i = 0; i < n; ++i) {
            CVector lift;
            displacement.Scaled(lift, heights[currentBuffer][i]);
            // Written to movedPoints, so the rest shape is untouched and the net returns to it
            // exactly when rippleTime reaches 0.
            restPoints[i].Sum(movedPoints[i], lift);
        }
        points = movedPoints;
    }
    context.combinedMatrix.ProjectPointsFlagged(view, n, points, projected);

    // Shadows read the same page 64 texels further along u: 68 to 100 instead of 4 to 36.
    const int32_t o = textureOffset;
    const CTexCoord uvA{WrapAdd(o, 4 * kFixedOne), 4 * kFixedOne}, uvB{WrapAdd(o, 4 * kFixedOne), 36 * kFixedOne};
    const CTexCoord uvE{WrapAdd(o, 36 * kFixedOne), 36 * kFixedOne}, uvF{WrapAdd(o, 36 * kFixedOne), 4 * kFixedOne};
    const CTexCoord first[3] = {uvA, uvB, uvE}, second[3] = {uvA, uvF, uvE};
    for (int r = rows - 1; r >= 1; --r)
        for (int c = columns - 2; c >= 0; --c) {
            const CProjectedPoint& a = projected[(r - 1) * columns + c];
            const CProjectedPoint& b = projected[(r - 1) * columns + c + 1];
            const CProjectedPoint& e = projected[r * columns + c + 1];
            const CProjectedPoint& f = projected[r * columns + c];
            // A cell with a corner that is not visible is left out whole, not clipped.
            if (!(a.visible && b.visible && e.visible && f.visible)) continue;
            // The two triangles share the diagonal from a to e.
            const CGfxPoint t1[3] = {{a.x, a.y}, {b.x, b.y}, {e.x, e.y}};
            const CGfxPoint t2[3] = {{a.x, a.y}, {f.x, f.y}, {e.x, e.y}};
            DrawPolygon(context, 3, t1, page, first, kSpanBlend, g_lightTable);
            DrawPolygon(context, 3, t2, page, second, kSpanBlend, g_lightTable);
        }
}

void CGoalNets::Build(int32_t x, CScene& scene, CDynArray<CCollider>& faces, int32_t bounce, int32_t mode) {
    // Points away from the pitch, so x1 and x2 lie 1 m and 2 m behind the goal line.
    const int32_t s = x >= 0 ? kFixedOne : -kFixedOne;
    const int32_t y = 239861, h = 159907, e = 1;
    const int32_t x1 = WrapAdd(x, s), x2 = WrapAdd(x1, s);
    shadowMode = mode;
    const int n = mode == 2 ? 8 : 4;
    // Panels beyond the count are destroyed, new ones start clean; the ones
    // that stay keep their texture and ripple.
    for (int i = n; i < panelCount; ++i) panels[i].Clear();
    for (int i = panelCount; i < n; ++i) panels[i].Clear();
    panelCount = n;

    // Swapping y along with x turns the goal half a turn instead of mirroring it, which keeps the
    // corner order, and so the normals, the same as seen from either goal.
    const int32_t sy = s > 0 ? y : -y;
    // Cells along the edges 0-1 and 0-3; Init takes points, hence the + 1.
    struct Layout {
        int cells01, cells03;
        CVector c[4];
    };
    const Layout layout[4] = {
        {3, 5, {{x1, -sy, h}, {x, -sy, h}, {x, -sy, e}, {x2, -sy, e}}},
        {3, 5, {{x, sy, h}, {x1, sy, h}, {x2, sy, e}, {x, sy, e}}},
        {11, 5, {{x1, sy, h}, {x1, -sy, h}, {x2, -sy, e}, {x2, sy, e}}},
        {11, 3, {{x1, -sy, h}, {x1, sy, h}, {x, sy, h}, {x, -sy, h}}},
    };
    for (int i = 0; i < 4; ++i) {
        const Layout& l = layout[i];
        panels[i].Init(l.cells01 + 1, l.cells03 + 1, l.c, 0);
        scene.Append(&panels[i]);
        *faces.AddSlot() = CCollider(CQuad{l.c[0], l.c[1], l.c[2], l.c[3]}, bounce);
        if (n == 8) {
            // A shadow sits four places after its net, the pairing Update relies on, and has no
            // collider.
            panels[i + 4].Init(l.cells01 + 1, l.cells03 + 1, l.c, 2);
            scene.Append(&panels[i + 4]);
        }
    }
}

void CGoalNets::OnBallHit(const CVector face[4], int32_t u, int32_t v, int32_t speed) {
    for (int i = 0; i < panelCount; ++i) panels[i].OnBallHit(face, u, v, speed);
}

void CGoalNets::Update(int ms) {
    for (int i = 0; i < 4 && i < panelCount; ++i) panels[i].Step(ms);
    if (shadowMode != 2 || panelCount < 8) return;
    for (int i = 0; i < 4; ++i) {
        CNetPanel& shadow = panels[i + 4];
        const CNetPanel& net = panels[i];
        // Copied even at 0, so that the shadow stops in the same update as its net.
        shadow.rippleTime = net.rippleTime;
        if (net.rippleTime == 0) continue;
        shadow.currentBuffer = net.currentBuffer;
        // The heights fit cell for cell because net and shadow were built with the same rows and
        // columns.
        std::memcpy(shadow.heights, net.heights, sizeof shadow.heights);
    }
}

void CGoalNets::Clear() {
    // Goes through the whole array, not just panelCount, so no panel keeps a texture.
    for (CNetPanel& p : panels) p.Clear();
    panelCount = 0;
    shadowMode = 0;
}
