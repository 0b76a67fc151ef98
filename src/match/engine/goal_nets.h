#pragma once
#include <array>
#include <cstdint>

#include "core/dynarray.h"
#include "match/engine/pitch_geometry.h"
#include "render3d/scene.h"

class CTexture;

// The goal nets: each goal has four flexible panels (two sides, the back and
// the roof), grids of points stretched between four corners and sagging into
// the goal. A ball striking a panel makes it ripple for two seconds: the
// point nearest the contact swings with a decaying sine and a relaxation pass
// spreads it over the grid, one millisecond at a time. With shadows each goal
// also has four flattened copies on the grass that follow their nets.
//
// Rippling and building need no surface; only Draw touches the rasteriser.

class CNetPanel : public CSceneObject {
public:
    static constexpr int kMaxPoints = 256;
    static constexpr int kRippleMs = 2000;

    CVector corners[4];
    CTexture* texture = nullptr;  // "red.bmp" from the texture cache, at the first draw
    int32_t rows = 0;     // grid points along corner 0 -> 1
    int32_t columns = 0;  // grid points along corner 0 -> 3
    int32_t rippleTime = 0;
    int32_t amplitude = 0;
    int32_t hitRow = 0;
    int32_t hitColumn = 0;
    int32_t currentBuffer = 0;
    int32_t textureOffset = 0;  // 16.16 texels: 0 for a net, 64 for a shadow
    int32_t heights[2][kMaxPoints] = {};
    int32_t displacementScale = 0;
    CVector restPoints[kMaxPoints];
    CVector movedPoints[kMaxPoints];
    CProjectedPoint projected[kMaxPoints];
    CVector displacement;  // unit normal (flattened for a shadow)
    uint8_t textureMissing = 0;  // neither file loads: the panel draws nothing

    CNetPanel() { planeTest = 1; }
    ~CNetPanel();

    // mode 0 a net panel, 2 its shadow on the grass.
    void Init(int rows, int columns, const CVector corners[4], int mode);
    void OnBallHit(const CVector face[4], int32_t u, int32_t v, int32_t speed);
    void Step(int n);
    void Draw(CDrawContext3D& context) override;
    // Back to a new panel: texture released, at rest.
    void Clear();

    int32_t Height(int r, int c) const { return heights[currentBuffer][r * columns + c]; }
};

// One goal's net: panels 0..3, then with shadows their copies (panel i + 4
// is the shadow of panel i). Fixed storage: the scene points at the panels,
// and a rebuild re-initialises them in place.
class CGoalNets {
public:
    std::array<CNetPanel, 8> panels;
    int32_t panelCount = 0;
    int32_t shadowMode = 0;  // 0 none, 2 shadows

    // Panels of the goal at goal-line x; one scene node per panel and one
    // collider per net panel (not for shadows).
    void Build(int32_t x, CScene& scene, CDynArray<CCollider>& faces, int32_t bounce, int32_t shadowMode);
    void OnBallHit(const CVector face[4], int32_t u, int32_t v, int32_t speed);
    void Update(int ms);
    // Every panel back to new.
    void Clear();
};
