// Goal nets: the panels' layout, their shadows, the ripple after a hit, the
// rebuild in place, and drawing with the cached texture.
#include <gtest/gtest.h>

#include <memory>

#include <cstring>

#include "frame/packagemanager.h"
#include "match/engine/goal_nets.h"
#include "match/engine/match_view.h"
#include "platform/temp_roots.h"
#include "render3d/texture.h"
#include "toolkit/image.h"
#include "toolkit/palette.h"

namespace {

constexpr int32_t M = kFixedOne;
constexpr int32_t kHalfLength = 3440640;  // 52.5 m

class GoalNetsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMatchEngineState(); }
    void TearDown() override {
        nets.reset();
        ResetMatchEngineState();
    }
    CGoalNets& Build(int32_t x, int shadows) {
        nets = std::make_unique<CGoalNets>();
        scene.Clear();
        faces.Free();
        nets->Build(x, scene, faces, kNetBounce, shadows);
        return *nets;
    }
    // A hit in the middle of panel i at the given speed.
    void Hit(CNetPanel& p, int32_t u, int32_t v, int32_t speed) { p.OnBallHit(p.corners, u, v, speed); }

    std::unique_ptr<CGoalNets> nets;
    CScene scene;
    CDynArray<CCollider> faces;
};

TEST_F(GoalNetsTest, PanelsLieBehindTheirGoalLine) {
    struct Case {
        int32_t x;
        int sign;
    };
    for (const Case c : {Case{-kHalfLength, -1}, Case{kHalfLength, 1}, Case{0, 1}}) {
        CGoalNets& n = Build(c.x, 0);
        ASSERT_EQ(n.panelCount, 4);
        for (int i = 0; i < 4; ++i)
            for (const CVector& p : n.panels[size_t(i)].corners) {
                EXPECT_GE(int64_t(p.x - c.x) * c.sign, 0) << c.x;
                EXPECT_LE(std::abs(p.x - c.x), 2 * M);
                EXPECT_LE(std::abs(p.y), 239861);
                EXPECT_GE(p.z, 1);
                EXPECT_LE(p.z, 159907);
            }
        // 4 x 6, 4 x 6, 12 x 6 and 12 x 4 points.
        EXPECT_EQ(n.panels[0].rows * n.panels[0].columns, 24);
        EXPECT_EQ(n.panels[1].rows * n.panels[1].columns, 24);
        EXPECT_EQ(n.panels[2].rows * n.panels[2].columns, 72);
        EXPECT_EQ(n.panels[3].rows, 12);
        EXPECT_EQ(n.panels[3].columns, 4);
        EXPECT_EQ(scene.Count(), 4);
        ASSERT_EQ(faces.count, 4);
        EXPECT_TRUE((faces[2].face.SameCorners(CQuad{n.panels[2].corners[0], n.panels[2].corners[1],
                                                     n.panels[2].corners[2], n.panels[2].corners[3]})));
        EXPECT_EQ(faces[2].restitution, 3276);
    }
}

TEST_F(GoalNetsTest, RestGridSagsIntoTheGoalAndEdgesStayOnTheFrame) {
    CGoalNets& n = Build(kHalfLength, 0);
    const CNetPanel& back = n.panels[2];
    // Unit displacement direction.
    EXPECT_NEAR(back.displacement.Length(), M, 2);
    // Edge points lie on the straight grid; inner points are pushed against d.
    EXPECT_EQ(back.restPoints[0], back.corners[0]);
    const int last = back.rows * back.columns - 1;
    EXPECT_EQ(back.restPoints[last], back.corners[2]);
    const CVector& inner = back.restPoints[2 * back.columns + 2];
    CVector a, b, straight;
    back.corners[0].Lerp(a, back.corners[1], 2, back.rows - 1);
    back.corners[3].Lerp(b, back.corners[2], 2, back.rows - 1);
    a.Lerp(straight, b, 2, back.columns - 1);
    CVector sag;
    straight.Difference(sag, inner);
    EXPECT_GT(sag.Dot(back.displacement), 0);
    EXPECT_GT(back.displacementScale, 32768);
}

TEST_F(GoalNetsTest, ARippleLastsExactly2000Steps) {
    CGoalNets& n = Build(kHalfLength, 0);
    CNetPanel& p = n.panels[2];
    Hit(p, M / 2, M / 2, M / 4);
    ASSERT_EQ(p.rippleTime, 2000);
    p.Step(0);
    EXPECT_EQ(p.rippleTime, 2000);
    EXPECT_EQ(p.Height(p.hitRow, p.hitColumn), 0);
    p.Step(1);
    // At t = 2000 the swing is amplitude x sin(0), the table's 100 units.
    EXPECT_EQ(p.heights[0][p.hitRow * p.columns + p.hitColumn], FixedMul(100, p.amplitude));
    p.Step(1998);
    EXPECT_EQ(p.rippleTime, 1);
    p.Step(1);
    EXPECT_EQ(p.rippleTime, 0);
    Hit(p, M / 2, M / 2, M / 4);
    p.Step(100000);  // more than it has: ends at rest
    EXPECT_EQ(p.rippleTime, 0);
    // A face that is not the panel's changes nothing.
    const CVector other[4] = {{0, 0, 0}, {M, 0, 0}, {M, M, 0}, {0, M, 0}};
    n.OnBallHit(other, M / 2, M / 2, M);
    for (const CNetPanel& q : n.panels) EXPECT_EQ(q.rippleTime, 0);
}

TEST_F(GoalNetsTest, TheHitRowFollowsTheContactAndItsSignTheBulge) {
    CGoalNets& n = Build(kHalfLength, 0);
    CNetPanel& p = n.panels[0];
    struct Case {
        int32_t u;
        int row;
    };
    for (const Case c : {Case{0, 1}, Case{M / 2, 1}, Case{M * 3 / 4, 2}, Case{M, 3}, Case{3 * M, 3}, Case{-M, 3}}) {
        Hit(p, c.u, M / 2, M / 4);
        EXPECT_EQ(p.hitRow, c.row) << c.u;
        EXPECT_EQ(p.hitColumn, 2);
    }
    Hit(p, M / 2, M / 2, M / 4);
    const int32_t forward = p.amplitude;
    Hit(p, -M / 2, M / 2, M / 4);
    EXPECT_GT(forward, 0);
    EXPECT_NEAR(p.amplitude, -forward, 8);  // the other way (FixedMul rounds down)

    // The fixed edge row R - 1: only the driven point moves.
    CNetPanel& q = n.panels[1];
    Hit(q, M, M / 2, M / 2);
    q.Step(300);
    const int r = q.rows - 1;
    EXPECT_NE(q.heights[0][r * q.columns + q.hitColumn] | q.heights[1][r * q.columns + q.hitColumn], 0);
    for (int c = 0; c < q.columns; ++c)
        if (c != q.hitColumn) {
            EXPECT_EQ(q.Height(r, c), 0) << c;
        }
    for (int c = 0; c < q.columns; ++c) EXPECT_EQ(q.Height(0, c), 0);
}

TEST_F(GoalNetsTest, ShadowsLieOnTheGrassAndFollowTheirNets) {
    CGoalNets& n = Build(-kHalfLength, 2);
    ASSERT_EQ(n.panelCount, 8);
    EXPECT_EQ(faces.count, 4);  // shadows are never hit
    ASSERT_EQ(scene.Count(), 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.nodes[2 * i].object, &n.panels[size_t(i)]);
        EXPECT_EQ(scene.nodes[2 * i + 1].object, &n.panels[size_t(i + 4)]);
        const CNetPanel& s = n.panels[size_t(i + 4)];
        for (const CVector& c : s.corners) EXPECT_EQ(c.z, -1);
        EXPECT_EQ(s.displacement.z, 0);
        EXPECT_EQ(s.textureOffset, 64 * M);
        EXPECT_EQ(n.panels[size_t(i)].textureOffset, 0);
    }
    CNetPanel& back = n.panels[2];
    Hit(back, M / 3, M / 3, M / 2);
    n.Update(50);
    EXPECT_EQ(back.rippleTime, 1950);
    EXPECT_EQ(n.panels[6].rippleTime, 1950);
    EXPECT_EQ(n.panels[6].currentBuffer, back.currentBuffer);
    EXPECT_EQ(0, std::memcmp(n.panels[6].heights, back.heights, sizeof back.heights));
    // The shadow's own corners never match a face, so a hit never starts it.
    n.panels[7].OnBallHit(n.panels[3].corners, M / 2, M / 2, M);
    EXPECT_EQ(n.panels[7].rippleTime, 0);
}

TEST_F(GoalNetsTest, RebuildingReinitialisesThePanelsInPlace) {
    CGoalNets& n = Build(kHalfLength, 2);
    const CNetPanel* before = &n.panels[2];
    Hit(n.panels[2], M / 2, M / 2, M / 2);
    n.Update(10);
    scene.Clear();
    faces.Free();
    n.Build(kHalfLength, scene, faces, kNetBounce, 0);
    EXPECT_EQ(&n.panels[2], before);
    EXPECT_EQ(n.panelCount, 4);
    EXPECT_EQ(n.panels[2].rippleTime, 1990);  // a surviving panel keeps its ripple
    EXPECT_EQ(n.panels[6].rippleTime, 0);     // a surplus one is gone
    EXPECT_EQ(n.panels[6].rows, 0);
    EXPECT_EQ(scene.Count(), 4);
    EXPECT_EQ(faces.count, 4);
}

}  // namespace

// Drawing: the texture is taken at the first draw in view, from either file.
namespace {

class NetDrawing : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        PackageThreadExit();
        ResetMatchEngineState();
        saved.assign(g_lightTable, g_lightTable + 65536);
        // Level L turns any colour into L, so drawn texels show as themselves.
        for (int l = 0; l < 256; ++l) std::memset(g_lightTable + l * 256, l, 256);
        view = std::make_unique<CMatchView>();
        view->SetPitchSize(105 * M, 68 * M);
        view->shadows = 1;
        view->BuildScene();
        ASSERT_TRUE(dc.Create(320, 200, kFormat8));
        dc.area = CGfxRect(0, 0, 320, 200);
        // Ten metres out in front of the +x goal, looking at it.
        dc.SetView(CVector(view->halfLength - 10 * M, 0, 3 * M / 2), 0, 0, 0, M);
    }
    void TearDown() override {
        view.reset();
        std::memcpy(g_lightTable, saved.data(), saved.size());
        ResetMatchEngineState();
        PackageThreadExit();
        TempRoots::TearDown();
    }
    void WriteNet(const std::string& relative, uint8_t level) {
        CSurface s;
        ASSERT_TRUE(s.Create(256, 256, kFormat8));
        for (int y = 0; y < 256; ++y) std::memset(s.Row(y), level, 256);
        CPaletteEntry palette[256] = {};
        const std::vector<uint8_t> b = bmp::Encode(s, palette);
        Put(data_ + "/" + relative, std::string(b.begin(), b.end()));
    }
    int Count(uint8_t v) const {
        int n = 0;
        for (int y = 0; y < dc.height; ++y)
            for (int x = 0; x < dc.width; ++x) n += dc.Row(y)[x] == v;
        return n;
    }

    std::vector<uint8_t> saved;
    std::unique_ptr<CMatchView> view;
    CDrawContext3D dc;
};

TEST_F(NetDrawing, APanelInViewTakesItsTextureAndShadesWhatIsBehind) {
    WriteNet("datsim/red.bmp", 200);
    CNetPanel& back = view->nets[1].panels[2];
    back.Draw(dc);
    ASSERT_NE(back.texture, nullptr);
    EXPECT_GT(Count(200), 2000);
    EXPECT_EQ(g_textureCache.Holders("red.bmp"), 1);
    // Behind the camera: nothing drawn and no texture taken.
    CNetPanel& far = view->nets[0].panels[2];
    far.Draw(dc);
    EXPECT_EQ(far.texture, nullptr);
    EXPECT_EQ(g_textureCache.Holders("red.bmp"), 1);
    // A rippling panel draws its moved points.
    back.OnBallHit(back.corners, M / 2, M / 2, M);
    back.Step(300);
    std::memset(dc.pixels, 0, size_t(dc.pitch) * dc.height);
    back.Draw(dc);
    EXPECT_GT(Count(200), 2000);
    // The view's teardown gives the texture back.
    view.reset();
    EXPECT_EQ(g_textureCache.Holders("red.bmp"), 0);
}

TEST_F(NetDrawing, TheModelFolderIsTriedFirstAndNoFileDrawsNothing) {
    WriteNet("simuldat/modelos/red.bmp", 90);
    WriteNet("datsim/red.bmp", 200);
    CNetPanel& back = view->nets[1].panels[2];
    back.Draw(dc);
    EXPECT_GT(Count(90), 2000);
    EXPECT_EQ(Count(200), 0);

    g_textureCache.Clear();
    auto fresh = std::make_unique<CMatchView>();
    fresh->SetPitchSize(105 * M, 68 * M);
    fresh->BuildScene();
    std::filesystem::remove_all(data_ + "/simuldat");
    std::filesystem::remove_all(data_ + "/datsim");
    plat::ClearDirCache();
    std::memset(dc.pixels, 0, size_t(dc.pitch) * dc.height);
    CNetPanel& bare = fresh->nets[1].panels[2];
    bare.Draw(dc);
    EXPECT_EQ(bare.texture, nullptr);
    EXPECT_TRUE(bare.textureMissing);
    EXPECT_EQ(Count(0), dc.width * dc.height);
    view.reset();
}

}  // namespace
