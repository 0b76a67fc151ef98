// The ball: holders, keyframes, the per-tick physics, the prediction of its
// course and the line checks that stop play.
#include "match/engine/ball.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

constexpr int32_t M = kFixedOne;
constexpr int32_t kCrossbarY = 224132;     // 3.42 m: a frame hit nearer the middle is the bar
constexpr int32_t kGoalY = 239861;         // 3.66 m
constexpr int32_t kBarZ = 159907;          // 2.44 m
constexpr int32_t kNetRoofOut = 164494;    // 2.51 m: outside of the net
constexpr int32_t kNetSideOut = 253623;    // 3.87 m
constexpr int32_t kNetRoofIn = 136970;     // 2.09 m: inside of the net
constexpr int32_t kNetSideIn = 226099;     // 3.45 m
constexpr int32_t kNearMissY = 338165;     // 5.16 m
constexpr int32_t kOverBarY = 249036;      // 3.8 m
constexpr int32_t kJustWideZ = 157285;     // 2.4 m
constexpr int32_t kAbove = 65536000;       // 1000 m
constexpr int32_t kHardBounce = 1310;      // a bounce you hear
constexpr int32_t kThrowOut = 26214;       // 0.4 m

int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }
int32_t SignOf(int32_t v) { return v < 0 ? -1 : 1; }

// p + d (v - d f / 2), the roll after d ticks (z unchanged).
CVector RollPoint(const CVector& p, const CVector& v, const CVector& f, int64_t d) {
    auto axis = [d](int32_t p0, int32_t v0, int32_t f0) { return Low32(p0 + d * (v0 - d * f0 / 2)); };
    return {axis(p.x, v.x, f.x), axis(p.y, v.y, f.y), p.z};
}

// p + v l + (0, 0, -178 l^2 / 2), the flight after l ticks.
CVector FlightPoint(const CVector& p, const CVector& v, int64_t l) {
    return {Low32(p.x + v.x * l), Low32(p.y + v.y * l),
            Low32(p.z + v.z * l + int64_t(CMatchBall::kGravity) * l * l / 2)};
}

bool InFlight(const CVector& p, const CVector& v) { return p.z != 0 || v.z != 0; }

int32_t& Axis(CVector& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
int32_t Axis(const CVector& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

bool StrictlyInside(const CBoundingBox& b, const CVector& p) {
    for (int a = 0; a < 3; ++a)
        if (!(Axis(p, a) > Axis(b.min, a) && Axis(p, a) < Axis(b.max, a))) return false;
    return true;
}

template <size_t N>
const CBoundingBox* FirstContaining(const CBoundingBox (&boxes)[N], const CVector& p) {
    for (const CBoundingBox& b : boxes)
        if (StrictlyInside(b, p)) return &b;
    return nullptr;
}

constexpr int64_t kNever = INT64_MAX;

// When the path a -> b (a outside) first goes strictly inside the box, as a
// 16.16 share of the path, with the axis and the coordinate of the side it
// crosses; kNever when it stays out.
int64_t EntryInto(const CBoundingBox& box, const CVector& a, const CVector& b, int& axis, int32_t& side) {
    int64_t enter = -kNever, leave = kNever;
    for (int i = 0; i < 3; ++i) {
        const int64_t p = Axis(a, i), d = int64_t(Axis(b, i)) - p, lo = Axis(box.min, i), hi = Axis(box.max, i);
        if (d == 0) {
            if (p <= lo || p >= hi) return kNever;
            continue;
        }
        const int64_t near = d > 0 ? lo : hi, far = d > 0 ? hi : lo;
        const int64_t in = (near - p) * 65536 / d, out = (far - p) * 65536 / d;
        if (in > enter) {
            enter = in;
            axis = i;
            side = int32_t(near);
        }
        leave = std::min(leave, out);
    }
    if (enter < 0 || enter >= 65536 || enter >= leave) return kNever;
    return enter;
}

// The first of the boxes the path a -> b goes into: its share of the path
// (kNever, the axis left as it was, when it goes into none), the axis and
// the side it crosses.
template <class Boxes>
int64_t FirstEntry(const Boxes& boxes, const CVector& a, const CVector& b, int& axis, int32_t& side) {
    // A box the path's own box does not overlap is never entered.
    const CVector lo(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const CVector hi(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    int64_t first = kNever;
    for (const CBoundingBox& box : boxes) {
        if (hi.x <= box.min.x || lo.x >= box.max.x || hi.y <= box.min.y || lo.y >= box.max.y ||
            hi.z <= box.min.z || lo.z >= box.max.z)
            continue;
        int i = 0;
        int32_t s = 0;
        const int64_t t = EntryInto(box, a, b, i, s);
        if (t < first) {
            first = t;
            axis = i;
            side = s;
        }
    }
    return first;
}

// The path a -> b goes into one of the boxes, or ends inside one.
template <size_t N>
bool CrossesFrame(const CBoundingBox (&boxes)[N], const CVector& a, const CVector& b) {
    int axis = 0;
    int32_t side = 0;
    for (const CBoundingBox& box : boxes)
        if (StrictlyInside(box, b) || (!StrictlyInside(box, a) && EntryInto(box, a, b, axis, side) != kNever))
            return true;
    return false;
}

// a + (b - a) t, t a 16.16 share.
CVector PointAlong(const CVector& a, const CVector& b, int64_t t) {
    auto at = [t](int32_t p, int32_t q) { return Low32(p + (int64_t(q) - p) * t / 65536); };
    return {at(a.x, b.x), at(a.y, b.y), at(a.z, b.z)};
}

}  // namespace

// Holders.

void CMatchBall::SetHolder(CMatchPlayer* figure) {
    if (figure == holder) return;
    holder = figure;
    passReceiver = nullptr;
    if (!figure) return;
    if (figure->side != touchSide) ++view->possessionChanges;
    touchSide = figure->side;
    lastPlayer = lastTouch = figure;
    figure->shotPower = figure->passPower = 0;
    ++touchCount;
    if (view->playState == kPlayOn && view->offsideDelay != 0 && view->fouler != figure) {
        view->offsideDelay = 0;
        view->fouler = nullptr;
    }
}

void CMatchBall::Touch(CMatchPlayer* figure) {
    if (figure == holder) return;
    holder = nullptr;
    if (!figure) return;
    if (figure->side != touchSide) ++view->possessionChanges;
    lastTouch = figure;
    touchSide = figure->side;
    ++touchCount;
}

// Keyframes.

void CMatchBall::Reset() {
    CPitchObject::Reset();
    CBallReplayState& state = *this;
    if (g_replaying) {
        TakeBackKeyframe(history, 0, state);
        return;
    }
    history.Free();
    timerA = 0;
    inHands = kickByte = enteredPitch = 0;
    if (view->matchDay) bright = uint8_t(view->matchDay->viewFlag != 0);
    holder = lastTouch = lastPlayer = nullptr;
    if (view->playState == kPlayKickOff) restartSpot = CVector();
    velocity = CVector();
    passReceiver = shooter = nullptr;
    prevTouchSide = -2;
    position = restartSpot;
}

void CMatchBall::RecordTick() {
    CPitchObject::RecordTick();
    if (g_replayFreeze != 0) return;
    CBallReplayState& state = *this;
    if (g_replaying) {
        TakeBackKeyframe(history, g_replayTick, state);
    } else if (g_recording) {
        const CBallReplayState copy = state;
        *history.AddSlot() = copy;
    }
}

// Physics.

CVector CMatchBall::Friction(const CVector& v) {
    CVector f;
    return f.FromPolar(kRollFriction, PitchAngle(v.x, v.y));
}

int32_t CMatchBall::StopTicks(const CVector& v, const CVector& f) {
    // A zero component divides by 1.0 and so hardly counts.
    const int32_t tx = FixedDiv(v.x, f.x ? f.x : M) / M;
    const int32_t ty = FixedDiv(v.y, f.y ? f.y : M) / M;
    return std::max({tx, ty, 0});
}

void CMatchBall::Update() {
    prevTouchSide = touchSide;
    if (timerA > 0) --timerA;
    if (timerB > 0) --timerB;
    if (moveDelay > 0) --moveDelay;

    if (moveDelay == 0 && moveTicks > 0) {
        const int32_t t = moveTicks--;
        CVector d;
        moveTarget.Difference(d, position);
        d.DividedBy(d, t);
        ScriptedStep(d);
    } else if (!inHands) {
        Collide();
        position.Add(velocity);
        GroundAndAir();
    }

    Predict();
    heading = Angle16(VelocityAngle());
    if (velocity == CVector()) {
        restPoint = position;
    } else if (position.z == 0 && velocity.z == 0) {
        // Along the line of travel, never behind the ball.
        CVector u, d, ahead;
        u.FromPolar(M, heading);
        restPoint.Difference(d, position);
        u.Scaled(ahead, std::max(0, u.Dot(d)));
        position.Sum(restPoint, ahead);
    }
}

// A scripted move carries the ball past every collider, but a post or the
// bar is solid: a keeper's hands closing on a point the prediction (which
// knows no woodwork) put inside a post, or a carry along the goal line, must
// not take it in. A step that would enter the frame ends on the side it
// meets, and the ball waits there for the rest of the move.
void CMatchBall::ScriptedStep(const CVector& step) {
    CVector from = position, to;
    from.z = WrapAdd(from.z, kRadius);
    from.Sum(to, step);
    CBoundingBox frame[kGoalFrameSolids];
    view->GoalFrameSolids(frame);
    int axis = -1;
    int32_t side = 0;
    const int64_t first = FirstEntry(frame, from, to, axis, side);
    if (axis >= 0) {
        to = PointAlong(from, to, first);
        Axis(to, axis) = side;
    }
    to.z = WrapSub(to.z, kRadius);
    position = to;
}

void CMatchBall::Collide() {
    CVector c = position;  // the sphere's centre
    c.z = WrapAdd(c.z, kRadius);
    auto swept = [&] {
        CBoundingBox box;
        CVector end;
        c.Sum(end, velocity);
        box.AddPoint(c).AddPoint(end).Inflate(kRadius);
        return box;
    };
    CBoundingBox box = swept();
    // The tick's path ends with the stretch from the last point of contact
    // to c + velocity.
    CVector from = c;
    CBoundingBox frame[CMatchBall::kGoalFrameSolids];
    view->GoalFrameSolids(frame);
    // After a hit the pass starts again from the first collider, a few times
    // at most in one tick. A face already hit in this tick is not tried
    // again: the centre now lies behind it (the caller's advance by the new
    // velocity brings it back out), and a second test would bounce it back
    // through the face. Nor is a contact that the centre could only reach
    // through a post or the bar: a sphere already through a face's plane is
    // traced back along its new velocity, which can cross the woodwork it
    // has just bounced off.
    int hit[kMaxHitsPerTick];
    int hits = 0;
    // The colliders in index order, only those the grid puts near the box.
    CMatchView::ColliderGrid::Bits near;
    bool all = !view->CollidersNear(box, near);
    const int count = view->colliders.count;
    auto next = [&](int i) {
        if (all) return i < count ? i : -1;
        for (; i < count; ++i) {
            const uint64_t word = near[size_t(i >> 6)] >> (i & 63);
            if (word == 0) {
                i |= 63;
                continue;
            }
            i += std::countr_zero(word);
            return i < count ? i : -1;
        }
        return -1;
    };
    for (int i = next(0); i >= 0; i = next(i + 1)) {
        const CCollider& col = view->colliders.data[i];
        if (!col.box.Overlaps(box) || std::find(hit, hit + hits, i) != hit + hits) continue;
        int32_t contact[2] = {0, 0}, when = 0;
        const CVector c0 = c, v0 = velocity;
        if (!col.face.CollideSphere(col.normal, c, kRadius, velocity, col.restitution, contact, &when)) continue;
        CVector met, back;
        c.Sum(met, velocity.Scaled(back, when));
        if (CrossesFrame(frame, from, met)) {
            c = c0;
            velocity = v0;
            continue;
        }
        from = met;
        box = swept();
        all = !view->CollidersNear(box, near);
        if (col.restitution == kHoardingBounce) {
            if (view->whistleSounds) view->PlayEffect("VALLA");
        } else if (col.restitution == kGoalFrameBounce) {
            OnGoalFrameHit(c);
        }
        const CVector face[4] = {col.face.p0, col.face.p1, col.face.p2, col.face.p3};
        const int32_t speed = velocity.Length();
        for (CGoalNets& net : view->nets) net.OnBallHit(face, contact[0], contact[1], speed);
        ++touchCount;
        hit[hits++] = i;
        if (hits == kMaxHitsPerTick) break;
        i = -1;
    }
    KeepOutOfGoalFrame(frame, c, from);
    c.z = WrapSub(c.z, kRadius);
    position = c;
}

void CMatchBall::OnGoalFrameHit(const CVector& at) {
    if (view->whistleSounds) view->PlayEffect("POSTE");
    CVector ground = at;
    ground.z = WrapSub(ground.z, kRadius);
    const bool backToPlay = int64_t(velocity.x) * ground.x < 0;
    if (backToPlay && ground.IsInBox(view->pitchBox) && view->playState == kPlayOn) {
        CountShot(true);
        if (Abs(ground.y) <= kCrossbarY) {
            view->Say((view->goalFlags & 0x60) ? Phrase::Pmf870 : Phrase::Pmf880);
            view->PostEvent(26, nullptr, 1);
        } else {
            view->PostEvent(27, nullptr, 1);
        }
        shooter = nullptr;
    }
}

// The faces stop the ball only where the foot of its centre lies on them, so
// a glancing hit on the edge of a post or the bar can miss every face and
// carry the centre into the woodwork, or through it within one tick. The
// centre's own path is then bounced off the side it would enter by, as a
// face bounces it: the component across that side reversed, the whole
// velocity kept by the frame's share. centre + velocity is where the tick
// ends; from is the last point of contact on the way there.
void CMatchBall::KeepOutOfGoalFrame(const CBoundingBox (&solids)[CMatchBall::kGoalFrameSolids], CVector& centre,
                                    CVector from) {
    auto insideOther = [&](const CVector& p, const CBoundingBox* except) {
        for (const CBoundingBox& s : solids)
            if (&s != except && StrictlyInside(s, p)) return true;
        return false;
    };
    CVector to;
    centre.Sum(to, velocity);
    // A path apart from every solid on some axis neither starts in one nor
    // enters one: the centre stays as it is.
    const CVector lo(std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z));
    const CVector hi(std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z));
    bool apart = true;
    for (const CBoundingBox& s : solids)
        if (!(hi.x < s.min.x || lo.x > s.max.x || hi.y < s.min.y || lo.y > s.max.y || hi.z < s.min.z ||
              lo.z > s.max.z))
            apart = false;
    if (apart) return;
    for (int pass = 0; pass < kMaxHitsPerTick; ++pass) {
        int axis = -1;
        int32_t side = 0;
        bool low = false;  // the side faces -axis: inward is +axis
        CVector at;
        if (const CBoundingBox* in = FirstContaining(solids, from)) {
            // Already inside (set down there, or an earlier bounce's
            // rounding): out by the nearest side that is open.
            int64_t best = INT64_MAX;
            for (int a = 0; a < 3; ++a)
                for (const int32_t s : {Axis(in->min, a), Axis(in->max, a)}) {
                    CVector p = from;
                    Axis(p, a) = s;
                    const int64_t depth = std::llabs(int64_t(Axis(from, a)) - s);
                    if (depth < best && !insideOther(p, in)) {
                        best = depth;
                        axis = a;
                        side = s;
                        low = s == Axis(in->min, a);
                        at = p;
                    }
                }
            if (axis < 0) break;
        } else {
            const int64_t first = FirstEntry(solids, from, to, axis, side);
            if (axis < 0) break;
            low = Axis(to, axis) > Axis(from, axis);
            at = PointAlong(from, to, first);
            Axis(at, axis) = side;
        }
        auto inward = [low](int32_t d) { return low ? d > 0 : d < 0; };
        CVector rest;
        to.Difference(rest, at);
        bool bounced = false;
        for (CVector* v : {&velocity, &rest}) {
            if (!inward(Axis(*v, axis))) continue;
            Axis(*v, axis) = WrapNeg(Axis(*v, axis));
            v->Scale(kGoalFrameBounce);
            bounced = true;
        }
        if (pass == kMaxHitsPerTick - 1) rest = CVector();
        at.Sum(to, rest);
        from = at;
        if (bounced) {
            OnGoalFrameHit(at);
            ++touchCount;
        }
    }
    to.Difference(centre, velocity);
}

void CMatchBall::GroundAndAir() {
    CVector& v = velocity;
    if (position.z < 0 || (position.z == 0 && v.z < 0)) {
        position.z = 0;
        if (v.z < -kHardBounce && view->whistleSounds) view->PlayEffect("BOTE");
        v.x = FixedMul(v.x, kGroundKeep);
        v.y = FixedMul(v.y, kGroundKeep);
        v.z = WrapNeg(FixedMul(v.z, kGroundBounce));
        if (Abs(v.z) < kStopBounce) v.z = 0;
        view->goalFlags &= uint8_t(~0xE0);
        kickByte = 0;
        enteredPitch = 1;
    } else if (position.z > 0 || v.z != 0) {
        v.z = WrapAdd(v.z, kGravity);
    } else if (Abs(v.x) < kRollFriction && Abs(v.y) < kRollFriction) {
        v = CVector();
    } else {
        const CVector f = Friction(v);
        v.Difference(v, f);
    }

    if (v == CVector()) return;
    const int32_t s = v.Dot(v);
    int step;
    if (s >= 0x4000)
        step = 4;
    else if (s >= 8811)
        step = 3;
    else if (s >= 3077)
        step = 2;
    else if (s >= 547)
        step = 1;
    else
        step = (framePhase ^= 1);
    frame = (frame + step) & 31;
}

void CMatchBall::Predict() {
    // A ball at rest on the ground: every stage and point is where it lies.
    if (position.z == 0 && velocity == CVector()) {
        for (int st = 0; st < 3; ++st) {
            stageStarts[st] = stageEnds[st] = position;
            stageTicks[st] = 0;
            stageVelocities[st] = CVector();
        }
        for (CVector& q : path) q = position;
        return;
    }
    CVector p = position, v = velocity;
    for (int st = 0; st < 3; ++st) {
        if (InFlight(p, v)) {
            CVector top = p;
            if (v.z > 0) {
                const int64_t t = v.z / 178;
                top.Set(Low32(p.x + v.x * t), Low32(p.y + v.y * t), Low32(p.z + t * (v.z - 178 * t / 2)));
            }
            stageStarts[st] = top;
            const double disc = std::max(0.0, double(v.z) * v.z + 356.0 * p.z);
            const double m = std::max(0.0, (v.z + std::sqrt(disc)) / 178.0);
            const int32_t ticks = m < 1e9 ? int32_t(m) : 1000000000;
            stageTicks[st] = ticks;
            stageEnds[st].Set(Low32(p.x + int64_t(v.x) * ticks), Low32(p.y + int64_t(v.y) * ticks), 0);
            int32_t vz = WrapNeg(FixedMul(Low32(v.z - 178 * int64_t(ticks)), kGroundBounce));
            if (Abs(vz) < kStopBounce) vz = 0;
            stageVelocities[st].Set(FixedMul(v.x, kGroundKeep), FixedMul(v.y, kGroundKeep), vz);
        } else {
            const CVector f = Friction(v);
            const int32_t s = StopTicks(v, f) / 9;
            const int32_t h = s / 2;
            stageStarts[st] = RollPoint(p, v, f, h);
            stageStarts[st].z = 0;
            stageTicks[st] = s;
            stageEnds[st] = RollPoint(p, v, f, s);
            stageEnds[st].z = 0;
            stageVelocities[st].Set(Low32(v.x - int64_t(s) * f.x), Low32(v.y - int64_t(s) * f.y), 0);
        }
        p = stageEnds[st];
        v = stageVelocities[st];
    }

    int64_t l = 0;
    int st = 0;
    p = position;
    v = velocity;
    // A roll's friction and stop belong to its stage, not to each point.
    int rollOf = -1;
    CVector f;
    int64_t stop = 0;
    for (int i = 0; i < 16; ++i) {
        while (st < 3 && l >= stageTicks[st]) {
            l -= stageTicks[st];
            p = stageEnds[st];
            v = stageVelocities[st];
            ++st;
        }
        if (st >= 3) {
            for (; i < 16; ++i) path[i] = stageEnds[2];
            break;
        }
        if (InFlight(p, v)) {
            path[i] = FlightPoint(p, v, l);
        } else {
            if (rollOf != st) {
                f = Friction(v);
                stop = StopTicks(v, f);
                rollOf = st;
            }
            path[i] = RollPoint(p, v, f, std::min<int64_t>(l, stop));
        }
        l += 4;
    }
}

// Line checks.

bool CMatchBall::IsHeld() {
    if (inHands && holder && view->playState == kPlayOn) restartSpot = holder->position;
    return inHands;
}

bool CMatchBall::InAttackedHalfOf(int side) const {
    return int64_t(position.x) * view->OwnGoalX(side) < 0;
}

void CMatchBall::CountShot(bool onTarget) {
    if (g_replaying || passReceiver || !shooter) return;
    if (CMatchDayPlayer* e = shooter->entry) ++(onTarget ? e->stats.shotsOnTarget : e->stats.shotsOffTarget);
    if (view->goalFlags & 0xE0) view->PostEvent((view->goalFlags & 0x40) ? 22 : 21, shooter, 0);
}

bool CMatchBall::CheckGoal() {
    const int64_t hl = view->halfLength, ax = Abs(position.x), ay = Abs(position.y);
    const int32_t z = position.z;
    if (!(ax > hl && ax < hl + M) || ay >= kGoalY || z < 0 || z >= kBarZ) return false;
    uint8_t bits = 0;
    if (ay >= 3 * M) bits |= 1;
    if (z > 138935) bits |= 2;
    if ((bits & 1) && z > 124517) bits |= 4;
    if (z < 26215) bits |= 8;
    if (!(bits & 7)) bits |= 16;
    view->goalFlags = uint8_t((view->goalFlags & 0xE0) | bits);
    CountShot(true);

    bool reversed = false;
    if (position.z > kNetRoofIn) {
        position.z = kNetRoofIn;
        if (velocity.z > 0) {
            velocity.z = WrapNeg(velocity.z);
            reversed = true;
        }
    }
    if (Abs(position.y) > kNetSideIn) {
        const int32_t s = SignOf(position.y);
        position.y = s * kNetSideIn;
        if (int64_t(velocity.y) * s > 0) {
            velocity.y = WrapNeg(velocity.y);
            reversed = true;
        }
    }
    if (reversed) {
        velocity.Scale(kGoalFrameBounce);
        if (view->whistleSounds) view->PlayEffect("POSTE");
    }
    return true;
}

void CMatchBall::KeepOutsideNet() {
    const int64_t ay = Abs(position.y);
    if (!(position.z < kNetRoofOut && ay < kNetSideOut)) return;
    const int32_t s = SignOf(position.y);
    bool reversed = false;
    if (kNetRoofOut - int64_t(position.z) < kNetSideOut - ay) {
        position.z = kNetRoofOut;
        if (velocity.z < 0) {
            velocity.z = WrapNeg(velocity.z);
            reversed = true;
        }
    } else {
        position.y = s * kNetSideOut;
        // Only a ball moving in toward the net is sent back out.
        if (int64_t(velocity.y) * s < 0) {
            velocity.y = WrapNeg(velocity.y);
            reversed = true;
        }
    }
    if (reversed) {
        velocity.Scale(kGoalFrameBounce);
        if (view->whistleSounds) view->PlayEffect("POSTE");
    }
}

bool CMatchBall::CheckCorner() {
    const int32_t own = view->OwnGoalX(touchSide);
    const int64_t hl = view->halfLength, beyond = int64_t(position.x) * SignOf(own);
    if (!(beyond > hl && beyond < 2 * hl)) return false;
    if (Abs(position.y) > view->halfWidth || !(position.z > -1 && position.z < kAbove)) return false;
    restartSpot.Set(SignOf(own) * (view->halfLength - 19661), SignOf(position.y) * (view->halfWidth - 45875), 0);
    KeepOutsideNet();
    return true;
}

bool CMatchBall::ShooterInAttackedArea(int32_t maxAbsY) const {
    const CVector& p = shooter->position;
    const int32_t goalX = WrapNeg(view->OwnGoalX(shooter->side));
    return view->InPenaltyArea(p) && int64_t(p.x) * goalX > 0 && Abs(p.y) < maxAbsY;
}

void CMatchBall::JudgeShotOffTarget() {
    const CVector& from = shooter->position;
    const int32_t goalX = WrapNeg(view->OwnGoalX(shooter->side));
    CVector toBall, toGoal;
    position.Difference(toBall, from);
    CVector(goalX, 0, 0).Difference(toGoal, from);
    const int32_t a = PitchAngle(toBall.x, toBall.y), b = PitchAngle(toGoal.x, toGoal.y);
    const int32_t off = std::abs(int32_t(Angle16(WrapSub(a, b))));
    if (off <= 13653 && Abs(WrapSub(from.x, goalX)) < 55 * M) CountShot(false);
}

void CMatchBall::JudgeMiss() {
    const int64_t ay = Abs(position.y);
    const int32_t z = position.z;
    if (!shooter || passReceiver) {
        view->Say(Phrase::Spb);
        return;
    }
    const bool fromArea = ShooterInAttackedArea(1321205);
    if (ay < kNearMissY && z > kBarZ && ay < kOverBarY) {
        view->Say(Phrase::Pmc, z > 360448, ShooterInAttackedArea(12 * M));
        view->PostEvent(25, nullptr, 2);
    } else if (ay < kNearMissY && z <= kJustWideZ) {
        view->PostEvent(24, nullptr, 2);
        view->Say((view->goalFlags & 0x60) ? Phrase::Pmd830 : Phrase::Pmd840);
    } else if (ay < kNearMissY) {
        if (fromArea) {
            view->PostEvent(23, nullptr, 0);
        } else {
            view->PostEvent(24, nullptr, 0);
            view->Say(Phrase::Spb);
        }
    } else if (fromArea) {
        view->PostEvent(23, nullptr, 0);
        if (ay <= 6 * M) {
            const CVector& p = shooter->position;
            const int32_t goalX = WrapNeg(view->OwnGoalX(shooter->side));
            const bool goalArea = Abs(WrapSub(p.x, goalX)) < 360448 && Abs(p.y) < 600309;
            view->Say(Phrase::Pmd790, goalArea);
        }
    } else {
        view->PostEvent(24, nullptr, 0);
        view->Say(Phrase::Cpd760, 0);
    }
}

bool CMatchBall::CheckGoalKick() {
    const int32_t attacked = WrapNeg(view->OwnGoalX(touchSide));
    if (!(int64_t(position.x) * SignOf(attacked) > view->halfLength)) return false;
    if (Abs(position.y) > view->halfWidth || !(position.z > -1 && position.z < kAbove)) return false;
    restartSpot.Set(SignOf(attacked) * (view->halfLength - 360448), SignOf(position.y) * 600309, 0);
    if (shooter && !passReceiver && !g_replaying) JudgeShotOffTarget();
    KeepOutsideNet();
    if (Abs(position.y) < kNearMissY && view->crowdSounds) view->PlayEffect("HUUUY");
    JudgeMiss();
    shooter = nullptr;
    return true;
}

bool CMatchBall::CheckTouchline() {
    if (position.IsInBox(view->pitchBox)) enteredPitch = 1;
    CBoundingBox wide = view->pitchBox;
    wide.Inflate(3276);
    const bool mouth = Abs(position.y) < kGoalY && Abs(position.x) <= int64_t(view->halfLength) + M && position.z < kBarZ;
    if (position.IsInBox(wide) || mouth || !enteredPitch) return false;
    if (shooter && !passReceiver && !g_replaying) JudgeShotOffTarget();
    shooter = nullptr;
    const CBoundingBox& box = view->pitchBox;
    const int32_t x = std::max(box.min.x, std::min(position.x, box.max.x));
    const int32_t y = std::max(box.min.y, std::min(position.y, box.max.y));
    restartSpot.Set(x, WrapAdd(y, SignOf(position.y) * kThrowOut), 0);
    return true;
}
