// Scene order: culling, the tree's ties and its first node, and the cells of
// a scene quad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render3d/scene.h"

namespace {

constexpr int32_t M = kFixedOne;

// An object that notes when it is drawn, and whether the surface was
// unlocked for it.
struct Marker : CSceneObject {
    std::string name;
    std::vector<std::string>* log;
    Marker(std::string n, std::vector<std::string>* l, CVector at, CVector n_, bool plane) : name(std::move(n)), log(l) {
        centre = at;
        normal = n_;
        planeTest = plane;
    }
    void Draw(CDrawContext3D&) override { log->push_back(name); }
};

// The eye at the origin looking along +x: the viewing direction is +x.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc.area = CGfxRect(0, 0, 320, 200);
        dc.SetView(CVector(), 0, 0, 0, M);
    }
    Marker& Add(const char* name, CVector at, CVector n = CVector(), bool plane = false) {
        objects.push_back(std::make_unique<Marker>(name, &log, at, n, plane));
        scene.Append(objects.back().get());
        return *objects.back();
    }
    // A figure: a point whose normal is the viewing direction.
    Marker& Figure(const char* name, CVector at) { return Add(name, at, CVector(M, 0, 0), false); }
    std::string Order() {
        log.clear();
        scene.Draw(dc);
        std::string s;
        for (const std::string& n : log) s += n;
        return s;
    }

    CDrawContext3D dc;
    CScene scene;
    std::vector<std::unique_ptr<Marker>> objects;
    std::vector<std::string> log;
};

TEST_F(SceneTest, EmptyOrBehindTheEyeDrawsNothing) {
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(scene.root, nullptr);
    Figure("a", CVector(-M, 0, 0));
    // Exactly in the plane through the eye at right angles to the view: the
    // table's direction for angles 0 is (1, 100/65536, 100/65536).
    Figure("b", CVector(-100, M, 0));
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(scene.root, nullptr);
    EXPECT_TRUE(scene.nodes[1].culled);
}

TEST_F(SceneTest, AFlatObjectOrdersWhatLiesOnEitherSide) {
    // A wall across the view at x = 10, normal toward the eye.
    struct Case {
        int32_t bx;
        const char* order;
    };
    for (const Case c : {Case{5 * M, "AB"}, Case{15 * M, "BA"}, Case{10 * M, "AB"}}) {
        scene.Clear();
        objects.clear();
        Add("A", CVector(10 * M, 0, 0), CVector(-M, 0, 0), true);
        // B as a flat piece parallel to A: on the eye's side of A it is drawn
        // after A; beyond A, before it; exactly on A's plane it counts as +1,
        // the eye's side.
        Add("B", CVector(c.bx, M, 0), CVector(-M, 0, 0), true);
        EXPECT_EQ(Order(), c.order) << c.bx;
        EXPECT_EQ(scene.root, &scene.nodes[0]);
    }
}

TEST_F(SceneTest, FiguresAtEqualDepthKeepTheOrderTheyWereAdded) {
    Figure("a", CVector(10 * M, M, 0));
    Figure("b", CVector(10 * M, -M, 0));
    EXPECT_EQ(Order(), "ab");
    Figure("c", CVector(20 * M, 0, 0));  // farther: drawn first
    Figure("d", CVector(5 * M, 0, 0));   // nearer: drawn last
    EXPECT_EQ(Order(), "cabd");
}

TEST_F(SceneTest, ANetPanelOrdersAFigureByItsPlane) {
    // A panel across the view at x = 10 (normal toward the eye), added first.
    Add("N", CVector(10 * M, 0, 0), CVector(-M, 0, 0), true);
    Marker& f = Figure("f", CVector(15 * M, 0, 0));
    EXPECT_EQ(Order(), "fN");  // beyond the panel: behind it
    f.centre = CVector(5 * M, 0, 0);
    EXPECT_EQ(Order(), "Nf");
}

TEST_F(SceneTest, TheFirstAddedIsTheRootAndAddingOrderCanChangeTheResult) {
    // Two panels whose planes disagree: each sees the other on its far side.
    auto build = [&](bool aFirst) {
        scene.Clear();
        objects.clear();
        auto a = [&] { Add("A", CVector(10 * M, -2 * M, 0), CVector(-M, -M, 0), true); };
        auto b = [&] { Add("B", CVector(10 * M, 2 * M, 0), CVector(-M, M, 0), true); };
        if (aFirst) {
            a();
            b();
        } else {
            b();
            a();
        }
        return Order();
    };
    const std::string ab = build(true), ba = build(false);
    EXPECT_EQ(scene.root->object, objects[0].get());
    EXPECT_NE(ab, ba);
}

TEST_F(SceneTest, DrawingTheTreeDropsNoObject) {
    // Many panels and figures in a row of depths: each drawn exactly once.
    for (int i = 0; i < 40; ++i) {
        const CVector at((10 + (i * 7) % 23) * M, (i % 5 - 2) * M, 0);
        if (i % 3 == 0)
            Add("p", at, CVector(-M, (i % 2) ? M / 3 : -M / 3, 0), true);
        else
            Figure("f", at);
    }
    EXPECT_EQ(Order().size(), 40u);
}

TEST_F(SceneTest, QuadCellsCoverTheQuadAndZeroCellsDrawNothing) {
    CSceneQuad q;
    EXPECT_EQ(q.planeTest, 1);
    EXPECT_TRUE(q.textureRect.IsEmptyRect());
    q.corners[0] = {10 * M, 3 * M, 2 * M};
    q.corners[1] = {10 * M, -3 * M, 2 * M};
    q.corners[2] = {10 * M, -3 * M, 0};
    q.corners[3] = {10 * M, 3 * M, 0};
    q.rows = 2;
    q.cols = 3;
    CVector cell[4];
    q.CellCorners(0, 0, cell);
    EXPECT_EQ(cell[0], q.corners[0]);
    EXPECT_EQ(cell[1], CVector(10 * M, 0, 2 * M));  // half way along 0 -> 1
    q.CellCorners(1, 2, cell);
    EXPECT_EQ(cell[2], q.corners[2]);
    // A flat fill: two rows of three cells cover the whole quad.
    ASSERT_TRUE(dc.Create(320, 200, kFormat8));
    q.mode = 9;
    q.texture = 7;
    q.textureRect = CGfxRect(0, 0, 8, 8);
    q.Draw(dc);
    int drawn = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) drawn += dc.Row(y)[x] == 7;
    CSceneQuad whole;
    for (int i = 0; i < 4; ++i) whole.corners[i] = q.corners[i];
    whole.rows = whole.cols = 1;
    whole.mode = 9;
    whole.texture = 9;
    whole.textureRect = q.textureRect;
    whole.Draw(dc);
    int covered = 0, leftOver = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            covered += dc.Row(y)[x] == 9;
            leftOver += dc.Row(y)[x] == 7;
        }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(leftOver, 0);
    EXPECT_NEAR(drawn, covered, covered / 50);
    // No cells, or a textured quad with no page: nothing.
    q.rows = 0;
    q.texture = 3;
    q.Draw(dc);
    q.rows = 2;
    q.mode = 0;
    q.texture = 0;
    q.Draw(dc);
    int threes = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) threes += dc.Row(y)[x] == 3;
    EXPECT_EQ(threes, 0);
}

}  // namespace
