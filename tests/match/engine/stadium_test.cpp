// The goal frames, hoardings, stand slopes and nets as built from the pitch,
// the rolling hoardings, and the ball against the frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "ball_fixture.h"

namespace {

class Stadium : public BallFixture {};

TEST_F(Stadium, SceneListsFollowTheSettingsAndDoNotGrowOnRebuild) {
    struct Case {
        uint8_t hoardings, shadows;
        int colliders, drawn;
    };
    // Drawn last: the three officials (no teams here) and the ball.
    for (const Case c : {Case{1, 1, 30 + 8 + 24 + 8, 30 + 24 + 16 + 4}, Case{1, 0, 70, 30 + 24 + 8 + 4},
                         Case{0, 1, 8 + 24 + 8, 24 + 16 + 4}, Case{0, 0, 40, 24 + 8 + 4}}) {
        view->animatedHoardings = c.hoardings;
        view->shadows = c.shadows;
        for (int rebuild = 0; rebuild < 2; ++rebuild) {
            view->BuildScene();
            EXPECT_EQ(view->colliders.count, c.colliders) << int(c.hoardings) << int(c.shadows);
            EXPECT_EQ(view->drawList.Count(), c.drawn);
        }
        // Colliders in the ball's order: hoardings, stand slopes, frame, nets.
        const int first = c.hoardings ? 30 : 0;
        EXPECT_EQ(view->colliders[0].restitution, c.hoardings ? kHoardingBounce : kStandBounce);
        EXPECT_EQ(view->colliders[first].restitution, kStandBounce);
        EXPECT_EQ(view->colliders[first + 8].restitution, kGoalFrameBounce);
        EXPECT_EQ(view->colliders[first + 32].restitution, kNetBounce);
        // The draw list names the view's own objects; the ball comes last.
        const CScene& s = view->drawList;
        EXPECT_EQ(s.nodes[s.Count() - 1].object, &view->ball);
        EXPECT_EQ(s.nodes[s.Count() - 4].object, &view->linesman1);
        EXPECT_EQ(s.nodes[s.Count() - 2].object, &view->referee);
        EXPECT_EQ(s.nodes[0].object, c.hoardings ? &view->sceneQuads[0] : &view->sceneQuads[30]);
        EXPECT_EQ(s.nodes[c.hoardings ? 54 : 24].object, &view->nets[0].panels[0]);
    }
}

TEST_F(Stadium, HoardingPiecesCutEachBoardIntoEqualWidths) {
    const int32_t hl = view->halfLength, hw = view->halfWidth;
    // The long board on the +y side, eight pieces from -(hl + 5) to hl + 5.
    const CSceneQuad& first = view->sceneQuads[0];
    EXPECT_EQ(first.corners[0], CVector(-(hl + 5 * M), hw + 13 * M, 72089));
    EXPECT_EQ(first.corners[3], CVector(-(hl + 4 * M), hw + 12 * M, 0));
    EXPECT_EQ(view->sceneQuads[7].corners[1], CVector(hl + 5 * M, hw + 13 * M, 72089));
    EXPECT_EQ(view->sceneQuads[7].corners[2], CVector(hl + 4 * M, hw + 12 * M, 0));
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(view->sceneQuads[size_t(k)].corners[1], view->sceneQuads[size_t(k + 1)].corners[0]);
        EXPECT_EQ(view->sceneQuads[size_t(k)].corners[2], view->sceneQuads[size_t(k + 1)].corners[3]);
    }
    // The last piece closes the ring where the first began.
    EXPECT_EQ(view->sceneQuads[29].corners[1], first.corners[0]);
    for (int k = 0; k < 30; ++k) {
        const CSceneQuad& q = view->sceneQuads[size_t(k)];
        EXPECT_EQ(q.mode, 0);
        EXPECT_EQ(q.levels, 1);
        EXPECT_EQ(q.mips, 4);
        EXPECT_TRUE(q.textureRect.IsEmptyRect());  // until the boards roll
        // Leaning back, away from the pitch: the top is farther out.
        EXPECT_GT(std::abs(int64_t(q.corners[0].x)) + std::abs(int64_t(q.corners[0].y)),
                  std::abs(int64_t(q.corners[3].x)) + std::abs(int64_t(q.corners[3].y)));
    }
}

TEST_F(Stadium, GoalFramesSitOnTheGoalLines) {
    const int32_t hl = view->halfLength;
    int32_t maxX = INT32_MIN, minX = INT32_MAX;
    for (int k = 30; k < 54; ++k) {
        const CSceneQuad& q = view->sceneQuads[size_t(k)];
        EXPECT_EQ(q.mode, 9);
        EXPECT_EQ(q.levels, 0);
        EXPECT_EQ(q.mips, 1);
        EXPECT_EQ(q.textureRect, CGfxRect(184, 0, 192, 64));
        for (const CVector& c : q.corners) {
            maxX = std::max(maxX, c.x);
            minX = std::min(minX, c.x);
            EXPECT_LE(c.z, 163184 + 4096);  // the bar's top, a little above the posts' 2.55 m
            EXPECT_LE(std::abs(c.y), 239861 + 4096);
        }
    }
    // The back of the frame lies 0.0125 m beyond each goal line.
    EXPECT_EQ(maxX, hl + 820);
    EXPECT_EQ(minX, -(hl + 820));
    // Face order: face 0 of the -x goal's bar, its posts, then the +x goal's.
    EXPECT_LT(view->sceneQuads[30].corners[0].x, 0);
    EXPECT_GT(view->sceneQuads[33].corners[0].x, 0);
    EXPECT_EQ(view->sceneQuads[30].corners[0].z, 163184 - 4096);
    EXPECT_EQ(view->sceneQuads[31].corners[0].y, -239861 - 4096);
    view->textureDetail = 0;
    view->BuildScene();
    EXPECT_EQ(view->sceneQuads[40].textureRect, CGfxRect(92, 0, 96, 32));
    EXPECT_EQ(view->sceneQuads[0].mips, 3);
}

TEST_F(Stadium, HoardingsRollOnceACycle) {
    struct Case {
        int step, offset;
    };
    // The counter is set just before the step of the case.
    for (const Case c : {Case{1, 0}, Case{4, 1}, Case{63, 15}, Case{64, 16}, Case{65, 16}, Case{511, 16},
                         Case{512, 16}, Case{513, 15}, Case{575, 0}, Case{576, 0}, Case{577, 0}, Case{1023, 0}}) {
        g_hoardingStep = c.step - 1;
        g_hoardingOffset = c.offset == 16 ? 16 : 0;  // what the steps before left
        view->AnimateHoardings();
        EXPECT_EQ(g_hoardingOffset, c.offset) << c.step;
    }
    // A whole cycle from the start: 16 at step 64, 0 at 576, never above 16.
    g_hoardingStep = g_hoardingOffset = 0;
    int at64 = -1, at576 = -1, most = 0;
    for (int i = 1; i <= 1024; ++i) {
        view->AnimateHoardings();
        most = std::max(most, g_hoardingOffset);
        if (i == 64) at64 = g_hoardingOffset;
        if (i == 576) at576 = g_hoardingOffset;
    }
    EXPECT_EQ(at64, 16);
    EXPECT_EQ(at576, 0);
    EXPECT_EQ(most, 16);
    EXPECT_EQ(g_hoardingStep, 0);

    g_hoardingStep = 63;
    view->AnimateHoardings();
    for (int k = 0; k < 30; ++k) {
        const int t = k % 4;
        EXPECT_EQ(view->sceneQuads[size_t(k)].textureRect, CGfxRect(128, (t + 4) * 16 + 16, 256, (t + 5) * 16 + 16));
    }
    view->textureDetail = 0;
    view->AnimateHoardings();
    EXPECT_EQ(view->sceneQuads[5].textureRect, CGfxRect(64, 48, 128, 56));
    // With the boards off nothing rolls.
    view->animatedHoardings = 0;
    const int before = g_hoardingStep;
    view->AnimateHoardings();
    EXPECT_EQ(g_hoardingStep, before);
}

// Whether the segment a -> b passes through the box (slabs, in doubles).
bool SegmentHitsBox(const CVector& a, const CVector& b, const double lo[3], const double hi[3]) {
    const double p[3] = {double(a.x), double(a.y), double(a.z)}, q[3] = {double(b.x), double(b.y), double(b.z)};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const double d = q[i] - p[i];
        if (d == 0) {
            if (p[i] <= lo[i] || p[i] >= hi[i]) return false;
            continue;
        }
        double ta = (lo[i] - p[i]) / d, tb = (hi[i] - p[i]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

TEST_F(Stadium, NoShotPassesThroughTheFrame) {
    const double hl = view->halfLength, frameX = hl - 3276, half = 4096;
    // The solid posts and bar of the +x goal, for the ball's centre.
    const double posts[2][2][3] = {{{frameX - half, -239861 - half, 0}, {frameX + half, -239861 + half, 167116}},
                                   {{frameX - half, 239861 - half, 0}, {frameX + half, 239861 + half, 167116}}};
    const double bar[2][3] = {{frameX - half, -239861, 163184 - half}, {frameX + half, 239861, 163184 + half}};
    int hits = 0;
    for (double y = -4.2; y <= 4.2; y += 0.35)
        for (double z = 0.1; z <= 3.0; z += 0.3)
            for (double speed : {0.3, 0.7, 1.2}) {
                // From 8 m out, aimed straight at (hl, y, z).
                const CVector from = Metres(hl / M - 8, y * 0.5, 0.3);
                const double dx = 8, dy = y * 0.5, dz = z - 0.3;
                const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
                Shoot(from, Metres(speed * dx / len, speed * dy / len, speed * dz / len + 0.01));
                const int before = Ball().touchCount;
                for (int i = 0; i < 60; ++i) {
                    CVector a = Ball().position;
                    Ball().Update();
                    CVector b = Ball().position;
                    a.z += CMatchBall::kRadius;
                    b.z += CMatchBall::kRadius;
                    const bool through = SegmentHitsBox(a, b, posts[0][0], posts[0][1]) ||
                                         SegmentHitsBox(a, b, posts[1][0], posts[1][1]) ||
                                         SegmentHitsBox(a, b, bar[0], bar[1]);
                    ASSERT_FALSE(through) << y << " " << z << " " << speed << " tick " << i;
                }
                hits += Ball().touchCount != before;
            }
    EXPECT_GT(hits, 50);
}

// The +x goal's frame (goal +1) or the -x goal's (-1) for the ball's centre,
// from the frame's stated size: the bar (member 0) and the posts at -y and
// +y (members -1 and +1).
struct Solid {
    double lo[3], hi[3];
    // How far p lies outside the box (0 inside or on it).
    double Distance(const CVector& p) const {
        const double q[3] = {double(p.x), double(p.y), double(p.z)};
        double s = 0;
        for (int i = 0; i < 3; ++i) {
            const double d = std::max({lo[i] - q[i], q[i] - hi[i], 0.0});
            s += d * d;
        }
        return std::sqrt(s);
    }
};

Solid FrameMember(const CMatchView& v, int goal, int member) {
    const double cx = goal * (double(v.halfLength) - 3276), h = 4096, py = 239861;
    if (member == 0) return {{cx - h, -py, 163184 - h}, {cx + h, py, 163184 + h}};
    return {{cx - h, member * py - h, 0}, {cx + h, member * py + h, 167116}};
}

struct FrameHit {
    const char* name;
    int goal, member;
    // The centre from the member's centre line: x and y for a post (z is
    // the height), x and z for the bar (y is across).
    double dx, across, up;
    int32_t vx, vy, vz;  // raw units a tick
    int turned;          // the axis of the velocity the bounce turns back
};

void PrintTo(const FrameHit& c, std::ostream* os) { *os << c.name; }

constexpr double kM = kFixedOne;

class FrameHits : public BallFixture, public ::testing::WithParamInterface<FrameHit> {};

// The centre must never end a tick inside a post or the bar nor pass
// through one within a tick; a hit keeps 0.62 of the speed and turns back
// the component across the side it meets, and the ball then leaves.
TEST_P(FrameHits, BounceOffTheSideMetAndStayOutside) {
    const FrameHit& c = GetParam();
    const double cx = c.goal * (double(view->halfLength) - 3276);
    CVector centre = c.member == 0 ? CVector(int32_t(cx + c.dx), int32_t(c.across), int32_t(163184 + c.up))
                                   : CVector(int32_t(cx + c.dx), int32_t(c.member * 239861 + c.across), int32_t(c.up));
    CMatchBall& b = Ball();
    b.position = {centre.x, centre.y, centre.z - CMatchBall::kRadius};
    b.velocity = {c.vx, c.vy, c.vz};
    const Solid member = FrameMember(*view, c.goal, c.member);
    int hitTick = -1;
    double atHit = 0;
    for (int i = 0; i < 40; ++i) {
        const CVector before = b.velocity;
        const int touches = b.touchCount;
        CVector from = b.position;
        b.Update();
        CVector to = b.position;
        from.z += CMatchBall::kRadius;
        to.z += CMatchBall::kRadius;
        ASSERT_FALSE(view->BallInsideGoalFrame()) << "tick " << i;
        for (int goal : {-1, 1}) {
            for (int m : {-1, 0, 1}) {
                const Solid s = FrameMember(*view, goal, m);
                ASSERT_FALSE(SegmentHitsBox(from, to, s.lo, s.hi)) << "tick " << i;
            }
        }
        if (hitTick >= 0 || b.touchCount == touches) continue;
        hitTick = i;
        atHit = member.Distance(to);
        CVector after = b.velocity;
        after.z -= CMatchBall::kGravity;  // added after the bounce
        const int32_t was[3] = {before.x, before.y, before.z}, now[3] = {after.x, after.y, after.z};
        for (int a = 0; a < 3; ++a)
            if (std::abs(was[a]) > 300) {
                EXPECT_EQ(a == c.turned, (was[a] < 0) != (now[a] < 0)) << "axis " << a;
            }
        EXPECT_NEAR(double(after.Length()) / before.Length(), 0.62, 0.01);
    }
    ASSERT_GE(hitTick, 0);
    ASSERT_LT(hitTick, 30);
    CVector end = b.position;
    end.z += CMatchBall::kRadius;
    EXPECT_GT(member.Distance(end), atHit + 0.1 * M);
}

// The two glancing hits are the ball's path of two seeded matches of the
// demo world on which it used to enter the post.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameHits,
    ::testing::Values(FrameHit{"straight_at_the_post", 1, 1, -1.0 * kM, 0, 0.5 * kM, 32768, 0, 0, 0},
                      FrameHit{"straight_at_the_bar", 1, 0, -1.0 * kM, 0, 0, 32768, 0, 0, 0},
                      FrameHit{"in_off_the_inner_post", 1, 1, -27032, -15931, 58007, 30265, 14531, -4201, 1},
                      FrameHit{"across_the_near_post", -1, -1, 13638, 12317, 74611, -14010, -10545, 1158, 1},
                      FrameHit{"outer_post_edge", 1, 1, -27032, 15931, 58007, 30265, -14531, -4201, 1},
                      FrameHit{"onto_the_bar_top_edge", 1, 0, -30000, 1.0 * kM, 20000, 20000, 0, -12000, 2},
                      FrameHit{"under_the_bar_edge", 1, 0, -30000, -1.0 * kM, -20000, 20000, 0, 12000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Glancing lines past every edge of a post and the bar, fast and slow: the
// centre never ends a tick inside the frame nor crosses it within a tick.
TEST_F(Stadium, NoGlancingHitEntersTheFrame) {
    int hits = 0, lines = 0;
    const double cx = double(view->halfLength) - 3276, h = 4096;
    for (int member : {0, 1})
        for (double angle = 10; angle < 90; angle += 10)
            for (double miss = -1.5; miss <= 1.5; miss += 0.25)
                for (double speed : {0.15, 0.45, 0.9}) {
                    // Aimed at a corner of the section, crossing it at miss
                    // ball radii off the corner, along x and across.
                    const double a = angle * M_PI / 180, ux = std::cos(a), uw = std::sin(a);
                    for (int corner = 0; corner < 4; ++corner) {
                        const double sx = corner & 1 ? 1 : -1, sw = corner & 2 ? 1 : -1;
                        const double kx = cx + sx * h, kw = (member == 0 ? 163184 : 239861) + sw * h;
                        // Coming in from the corner's outside, toward -sx, -sw.
                        const double dirx = -sx * ux, dirw = -sw * uw;
                        const double off = miss * CMatchBall::kRadius;
                        const double px = kx - dirx * 1.2 * M - dirw * off, pw = kw - dirw * 1.2 * M + dirx * off;
                        const CVector centre = member == 0
                                                   ? CVector(int32_t(px), int32_t(1.0 * M), int32_t(pw))
                                                   : CVector(int32_t(px), int32_t(pw), int32_t(1.2 * M));
                        const CVector v = member == 0 ? Metres(speed * dirx, 0, speed * dirw)
                                                      : Metres(speed * dirx, speed * dirw, 0);
                        CMatchBall& b = Ball();
                        b.position = {centre.x, centre.y, centre.z - CMatchBall::kRadius};
                        b.velocity = v;
                        b.touchCount = 0;
                        ++lines;
                        for (int i = 0; i < int(5 / speed); ++i) {
                            CVector from = b.position;
                            b.Update();
                            CVector to = b.position;
                            from.z += CMatchBall::kRadius;
                            to.z += CMatchBall::kRadius;
                            ASSERT_FALSE(view->BallInsideGoalFrame())
                                << member << " " << angle << " " << miss << " " << speed << " " << corner;
                            for (int m : {-1, 0, 1}) {
                                const Solid s = FrameMember(*view, 1, m);
                                ASSERT_FALSE(SegmentHitsBox(from, to, s.lo, s.hi))
                                    << member << " " << angle << " " << miss << " " << speed << " " << corner;
                            }
                        }
                        hits += b.touchCount != 0;
                    }
                }
    // Most lines pass within a radius of the woodwork.
    EXPECT_GT(hits, lines / 3);
}

// A scripted move carries the ball past the colliders, but never into the
// woodwork: it stops on the side it meets and waits there for the rest of
// the move, which keeps its length. The first row is a keeper's catch of a
// seeded match of the demo world, his hands closing on a point inside the
// post after the ball had come back off it.
TEST_F(Stadium, ScriptedMovesStopAtTheWoodwork) {
    struct Case {
        const char* what;
        int member;
        // Centres from the member's centre line (x, y, z), in metres.
        double from[3], to[3];
        int ticks;
        int axis;      // the axis of the side met, -1 for none
        double onSide; // that side, from the centre line in raw units
    };
    const double h = 4096;
    for (const Case& c : {Case{"catch inside the post", 1, {-0.07, -0.03, 1.2}, {-0.04, -0.01, 1.1}, 20, 0, -h},
                          Case{"carry along the line into the post", 1, {0, -0.6, 0.14}, {0, 0.6, 0.14}, 36, 1, -h},
                          Case{"lifted into the bar", 0, {0, 1.0, -0.6}, {0, 1.0, 0.4}, 20, 2, -h},
                          Case{"clear of the frame", 1, {-1.0, -2.0, 1.0}, {-0.5, -0.5, 1.0}, 20, -1, 0}}) {
        const double cx = double(view->halfLength) - 3276;
        const double base[3] = {cx, c.member == 0 ? 0 : c.member * 239861.0, c.member == 0 ? 163184.0 : 0.0};
        auto at = [&](const double (&d)[3]) {
            return CVector(int32_t(base[0] + d[0] * M), int32_t(base[1] + d[1] * M),
                           int32_t(base[2] + d[2] * M) - CMatchBall::kRadius);
        };
        CMatchBall& b = Ball();
        b.position = at(c.from);
        b.velocity = CVector();
        b.inHands = 1;  // in a keeper's hands: once moved it stays
        b.moveDelay = 0;
        b.moveTicks = c.ticks;
        b.moveTarget = at(c.to);
        for (int i = 0; i < c.ticks + 5; ++i) {
            CVector from = b.position;
            b.Update();
            CVector to = b.position;
            from.z += CMatchBall::kRadius;
            to.z += CMatchBall::kRadius;
            ASSERT_FALSE(view->BallInsideGoalFrame()) << c.what << ", tick " << i;
            for (int m : {-1, 0, 1}) {
                const Solid s = FrameMember(*view, 1, m);
                ASSERT_FALSE(SegmentHitsBox(from, to, s.lo, s.hi)) << c.what << ", tick " << i;
            }
            EXPECT_EQ(b.moveTicks, std::max(0, c.ticks - 1 - i)) << c.what << ", tick " << i;
        }
        if (c.axis < 0) {
            EXPECT_EQ(b.position, b.moveTarget) << c.what;
            continue;
        }
        CVector centre = b.position;
        centre.z += CMatchBall::kRadius;
        const int32_t got[3] = {centre.x, centre.y, centre.z};
        EXPECT_EQ(got[c.axis], int32_t(base[c.axis] + c.onSide)) << c.what;
    }
}

}  // namespace

// The ball tries only the colliders the ground grid names near its swept
// box: the grid must name every collider whose box overlaps it, for boxes
// all over the stadium, at every size, and on the grid's own edges.
TEST_F(Stadium, ColliderGridNamesEveryOverlappingCollider) {
    for (const uint8_t hoardings : {uint8_t(1), uint8_t(0)}) {
        view->animatedHoardings = hoardings;
        view->BuildScene();
        std::vector<CBoundingBox> boxes;
        for (int i = 0; i < view->colliders.count; ++i) {
            const CBoundingBox& c = view->colliders.data[i].box;
            boxes.push_back(c);
            // Boxes that only just reach each collider's sides.
            for (const int32_t d : {-1, 0, 1}) {
                CBoundingBox b;
                b.Set(c.max.x + d, c.min.y, c.min.z, c.max.x + d + M, c.max.y, c.max.z);
                boxes.push_back(b);
                b.Set(c.min.x - M, c.min.y - M, c.min.z, c.min.x - d, c.min.y - d, c.max.z);
                boxes.push_back(b);
            }
        }
        uint32_t s = 99;
        auto next = [&s] { return s = s * 1664525u + 1013904223u; };
        for (int i = 0; i < 20000; ++i) {
            const int32_t x = int32_t(next() % (140u * M)) - 70 * M, y = int32_t(next() % (100u * M)) - 50 * M;
            const int32_t z = int32_t(next() % (6u * M)) - M;
            const int32_t w = int32_t(next() % (6u * M)), h = int32_t(next() % (6u * M));
            CBoundingBox b;
            b.Set(x, y, z, x + w, y + h, z + M / 4);
            boxes.push_back(b);
        }
        int overlaps = 0, named = 0;
        for (const CBoundingBox& b : boxes) {
            CMatchView::ColliderGrid::Bits near;
            ASSERT_TRUE(view->CollidersNear(b, near));
            for (int i = 0; i < view->colliders.count; ++i) {
                const bool inGrid = (near[size_t(i >> 6)] >> (i & 63)) & 1;
                named += inGrid;
                if (!view->colliders.data[i].box.Overlaps(b)) continue;
                ++overlaps;
                ASSERT_TRUE(inGrid) << "collider " << i;
            }
        }
        EXPECT_GT(overlaps, 1000);
        // It names far fewer than all of them.
        EXPECT_LT(named, int(boxes.size()) * view->colliders.count / 4);
    }
    // A collider list the grid was not built for is tried whole.
    const CCollider first = view->colliders.data[0];
    *view->colliders.AddSlot() = first;
    CMatchView::ColliderGrid::Bits near;
    EXPECT_FALSE(view->CollidersNear(CBoundingBox::FromCorners({0, 0, 0}, {M, M, M}), near));
}
