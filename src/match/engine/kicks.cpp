// The ball actions of a figure at their contact frames: passes, kicks and
// shots, volleys, headers and bicycle kicks, and the keeper's kicks and
// throws from his hands; and how a shot or a pass straight ahead is aimed.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// One metre in fixed point. Products such as shotPower * 25 * M are formed before the division, so
// the factors in front of M must stay below 32768 together.
constexpr int32_t M = kFixedOne;

// Frame and phase must both match, so an update that runs on every tick strikes at one point of
// the animation.
bool AtContact(const CMatchPlayer& f, int32_t frame, int32_t phase) {
    return f.frame == frame && f.framePhase == phase;
}

// A kick needs the ball at the figure's feet: a ball that went elsewhere
// before the contact frame is not struck from afar.
bool BallInReach(const CMatchPlayer& f) {
    // A ball held by another figure is out of reach however near it is; a loose one may be 2 m
    // away on the ground axes and 3 m in height.
    const CMatchBall& b = *f.ball;
    if (b.holder == &f) return true;
    if (b.holder) return false;
    return f.position.IsNear(b.position, 2 * M, 2 * M, 3 * M);
}

}  // namespace

// Aims two thirds of the way from the goal's centre to the post on the side the keeper leaves
// open, relative to the heading. With the centre at 0, the posts at 1800 and -1800 and the keeper
// at -300, the result is 1200.
int32_t CMatchPlayer::GoalAimBearing() const {
    const int32_t goalX = WrapNeg(ownGoalX);
    const int32_t e = BearingTo({goalX, 0, 0});
    const int32_t s1 = BearingTo({goalX, 235929, 0});
    const int32_t s2 = BearingTo({goalX, -235929, 0});
    const CMatchPlayer* keeper = opponents ? const_cast<CMatchTeam*>(opponents)->Figure(0) : nullptr;
    const int32_t kb = keeper ? BearingTo(keeper->position) : 0;
    const int32_t side = kb < e ? std::max(s1, s2) : std::min(s1, s2);
    return e + (side - e) * 2 / 3;
}

// Only prepares the kick; the ball is struck at the contact frame. With setUpOnly he need not hold
// the ball and it gets no scripted move, which is how the keeper goes for a loose ball at his
// feet.
void CMatchPlayer::ShootAtGoal(bool setUpOnly) {
    if (!ball || !view) return;
    if (animation == anim::BANDA || animation == anim::SACAR) return;
    if (!setUpOnly && !IsBallHolder()) return;
    actionTimer = 0;
    int32_t e = GoalAimBearing();
    // At a corner, or with the goal more than about 85 degrees off his heading, he shoots straight
    // ahead.
    if (view->playState == kPlayCorner || AbsI(e) > 15474) e = 0;
    // A weaker shooter turns less of the way to his aim: at 70 he takes 70 to 99 percent, so an
    // aim of 3000 becomes 2100 to 2970. At 100 the random part is 0 and the aim is exact.
    e = e * (shooting + MatchRandomBelow(std::max(100 - shooting, 1))) / 100;
    targetPoint = position + Along(65 * M, heading + e);
    targetPoint.z = MatchRandom() * 4;
    lofted = 0;
    SetAnimation(slot == 0 ? anim::PORCHUT : anim::TIRO);
    StartScriptedMove(1, 8, position + velocity.TimesInt(8), heading + e);
    if (!setUpOnly) {
        CMatchBall& b = *ball;
        // The ball moves over the same eight ticks as the figure, by the mean of his eight ticks
        // of running and six ticks of its own motion, so that it is near his foot at contact.
        CVector half;
        (velocity.TimesInt(8) + b.velocity.TimesInt(6)).DividedBy(half, 2);
        b.moveDelay = 1;
        b.moveTicks = 8;
        b.moveTarget = b.position + half;
    }
}

// Starts the release only: he moves 4 m forward while the ball goes 3.6 m ahead and to 0.7 m
// height. UpdateKeeperKick strikes it at frame 19, if he still holds it.
void CMatchPlayer::StartKeeperKick() {
    if (!ball || !view) return;
    actionTimer = 0;
    SetAnimation(anim::PORSACAPIE);
    StartScriptedMove(1, 128, position + Along(4 * M, heading), heading);
    CMatchBall& b = *ball;
    b.moveDelay = 1;
    b.moveTicks = 88;
    b.moveTarget = b.position + Along(235929, heading);
    b.moveTarget.z = 45875;
    view->keeperHoldMs = 10000;
}

// The nearest teammate within 30 degrees of the heading and 70 m becomes the receiver, otherwise a
// point 18 m ahead the target. Both are provisional, as UpdateKeeperThrow chooses again at the
// moment of release.
void CMatchPlayer::StartKeeperThrow() {
    if (!ball || !view) return;
    actionTimer = 0;
    CMatchPlayer* best = nullptr;
    if (team) {
        for (CMatchPlayer& f : team->Figures()) {
            if (&f == this || !f.outfield || f.sentOff) continue;
            // The distance table has eleven entries for each side: index 3 of side 1 is entry 14.
            const int32_t d = distances[f.side * 11 + f.index];
            if (AbsI(BearingTo(f.position)) >= 5461 || d >= 70 * M) continue;
            if (!best || d < distances[best->side * 11 + best->index]) best = &f;
        }
    }
    CMatchBall& b = *ball;
    if (best) {
        targetPoint = best->position;
        b.passReceiver = best;
    } else {
        targetPoint = position + Along(18 * M, heading);
        b.passReceiver = nullptr;
    }
    passReceiver = nullptr;
    SetAnimation(anim::PORSACAMANO);
    b.moveDelay = 1;
    b.moveTicks = 20;
    b.moveTarget = position + Along(M / 2, heading);
    b.moveTarget.z = 39321;
    view->keeperHoldMs = 10000;
}

// Looks for the teammate nearest to a point 10 m ahead, in five nested cones about 7 to 35 degrees
// to either side. After a kick-off the cones are ignored and every teammate still on the pitch
// counts. Returns null when nobody fits.
CMatchPlayer* CMatchPlayer::FindTeammateAhead() const {
    if (!team || !view) return nullptr;
    const CVector ref = position + Along(10 * M, heading);
    const bool all = view->lastRestartKind == kPlayKickOff;
    CMatchPlayer* nearest[5] = {};
    int32_t nearestDistance[5] = {};
    for (CMatchPlayer& f : const_cast<CMatchTeam*>(team)->Figures()) {
        if (&f == this || f.sentOff) continue;
        const int32_t bearing = AbsI(BearingTo(f.position));
        if (!all && bearing >= 6372) continue;
        const int32_t d = HorizontalDistance(f.position, ref);
        for (int k = 0; k < 5; ++k) {
            // Cone k contains the narrower ones: a bearing of 2000 is outside cone 0 (1274) but
            // inside cone 1 (2548) and those after it.
            if (!all && bearing >= (k + 1) * 1274) continue;
            if (!nearest[k] || d < nearestDistance[k]) nearest[k] = &f, nearestDistance[k] = d;
        }
    }
    // Widens angle and distance together: first 14 degrees and 11 m, at the end 35 degrees and 44
    // m. A close teammate slightly to the side thus comes before a distant one straight ahead.
    for (int i = 1; i <= 4; ++i) {
        CMatchPlayer* found = nullptr;
        for (int k = 0; k <= i; ++k)
            if (nearest[k] && nearestDistance[k] < 11 * M * i) found = nearest[k];
        if (found) return found;
    }
    // Nobody is within 44 m, so distance no longer counts and the narrowest cone with a teammate
    // decides.
    for (CMatchPlayer* f : nearest)
        if (f) return f;
    return nullptr;
}

// Needs a receiver chosen beforehand and the ball in reach; otherwise the animation runs on
// without a strike. The target is worked out again here because the receiver has moved since the
// pass began.
void CMatchPlayer::UpdatePass() {
    if (!AtContact(*this, 4, 3) || !ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    CMatchPlayer* receiver = b.passReceiver;
    if (!receiver || !BallInReach(*this)) return;
    b.throughBall = 0;
    targetPoint = receiver->position;
    const bool user = IsUserSteered();
    // A user's pass at power 16 with some shot power becomes a pass into the receiver's run,
    // except near the attacked goal and after a kick-off.
    if (user && passPower == 16 && shotPower > 0 && !InAttackedPenaltyArea(position) &&
        !InAttackingCornerZone(position) && v.lastRestartKind != kPlayKickOff) {
        firstTimePass = 1;
        passPower = 4;
    }
    // Leads the receiver by a quarter of the pass's length: 6 m for a pass of 24 m.
    if (firstTimePass) {
        const int32_t d = HorizontalDistance(position, receiver->position);
        const CVector goal = AttackedGoalCentre();
        const int32_t up = ownGoalX < 0 ? 0 : 0x8000;
        const int32_t toGoal = PitchAngle(WrapSub(goal.x, receiver->position.x), WrapSub(goal.y, receiver->position.y));
        // Halfway between straight up the pitch and the line to the goal. The difference is
        // wrapped before halving, because for the side attacking toward negative x the two angles
        // can lie on either side of the wrap.
        const int32_t dir = up + Angle16(toGoal - up) / 2;
        targetPoint = receiver->position + Along(d / 4, dir);
        if (d > 30 * M) b.throughBall = 1;
    }
    // Clamping needs a lower limit below the upper one, so a pitch box without extent along x is
    // skipped. The target stays 0.3 m inside the lines.
    if (v.pitchBox.min.x < v.pitchBox.max.x) {
        targetPoint.x = std::clamp(targetPoint.x, v.pitchBox.min.x + 19660, v.pitchBox.max.x - 19660);
        targetPoint.y = std::clamp(targetPoint.y, v.pitchBox.min.y + 19660, v.pitchBox.max.y - 19660);
    }
    if (user) lofted = shotPower > 0;
    StrikeBall();
    v.PlayEffect("CHUT1");
}

// Settles power, height and target at the contact frame. The cases are a keeper in his own area, a
// corner, a computer's free kick and any other kick, which keeps the target set when the shot
// began.
void CMatchPlayer::UpdateKick() {
    if (!AtContact(*this, 3, 3) || !ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    if (!BallInReach(*this)) return;
    // Cleared first, because further down an empty receiver means that this kick found nobody and
    // its target needs shaping.
    b.passReceiver = nullptr;
    const bool user = IsUserSteered();
    const int32_t toLine = DistanceToAttackedGoalLine(this);
    // Hard, low shots from afar gain power: one for each full 8 m beyond 30 m, so 3 at 54 m, and 5
    // from 78 m on. This reads lofted as it was before the kick, so it must come before the choice
    // below.
    if (shotPower > 13 && !lofted && AbsI(BearingTo(AttackedGoalCentre())) < 0x4000 && toLine > 30 * M)
        shotPower += toLine < 78 * M ? (toLine - 30 * M) / (8 * M) : 5;
    v.PlayEffect(shotPower > 13 ? "BALONAZO" : "CHUT1");

    if (user) {
        lofted = passPower > 0;
    } else {
        // The farther from the goal line, the likelier and stronger the loft: at 60 m the chance
        // is 500 and the power 4 to 13, at 30 m the chance is 250 and the power 4 to 8.
        lofted = MatchChance(int32_t(int64_t(toLine) * 500 / (60 * M)));
        if (lofted) passPower = 4 + MatchRandomBelow(int32_t(int64_t(toLine) * 10 / (60 * M)));
    }

    // The receiver search starts from a point ahead of the kicker.
    auto laneFrom = [&](int32_t ahead, int32_t length, int32_t halfWidth) {
        // The lane search takes no starting point, so the figure's own position is shifted for the
        // call and must be put back before it is used again.
        const CVector keep = position;
        position = position + Along(ahead, heading);
        CMatchPlayer* r = FindReceiverInLane(team, heading, length, halfWidth);
        position = keep;
        return r;
    };
    const bool keeperLong = slot == 0 && InOwnPenaltyArea(position);
    if (keeperLong) {
        lofted = 1;
        if (user) {
            // Puts the user's power in the upper range: 0 becomes 8 and 16 stays 16.
            passPower = passPower / 2 + 8;
        } else {
            passPower = 12 + MatchRandomBelow(4);
            shotPower = 14 + MatchRandomBelow(2);
            const int32_t nearBearing = NearestOpponentBearing();
            const int32_t turn = 546 + MatchRandomBelow(546);
            heading = Angle16(heading + (nearBearing <= 0 ? -turn : turn));
        }
        // With shotPower 16 the search starts 36 m ahead, so teammates near the keeper are passed
        // over.
        CMatchPlayer* r = laneFrom(shotPower * 18 * M / 16 + 18 * M, 30 * M, 10 * M);
        if (r) {
            targetPoint = r->position;
            b.passReceiver = r;
        } else {
            targetPoint = position + Along(18 * M + shotPower * 14 * M / 16 + MatchRandomBelow(8 * M), heading);
        }
    } else if (v.lastRestartKind == kPlayCorner) {
        if (!user) {
            lofted = 1;
            passPower = 12 + MatchRandomBelow(6);
            shotPower = 13 + MatchRandomBelow(3);
        }
        if (passPower > 0) {
            // Looks first in a narrow lane well ahead of the taker, then in a wider one from where
            // he stands. If both are empty the earlier target remains and is shaped below.
            CMatchPlayer* r = laneFrom(shotPower * 25 * M / 16 + 15 * M, 70 * M, 8 * M);
            if (!r) r = FindReceiverInLane(team, heading, 70 * M, 15 * M);
            if (r) {
                targetPoint = r->position;
                b.passReceiver = r;
            }
        }
    } else if (!user && v.lastRestartKind == kPlayFreeKick) {
        // In zone 0 the computer looks for a teammate within 25 m; in the others it lofts the ball
        // without a receiver, so the shaping below applies.
        if (v.freeKickZone == 0) {
            CMatchPlayer* r = FindReceiverInLane(team, heading, 25 * M, 15 * M);
            if (r) {
                targetPoint = r->position;
                b.passReceiver = r;
            }
        } else {
            lofted = 1;
            passPower = 4 + MatchRandomBelow(8);
        }
    }

    if (lofted && !b.passReceiver && !keeperLong) {
        CVector rel = targetPoint - position;
        // Loft shortens the kick by passPower thirty-seconds: at 16 a target 65 m away comes back
        // to 32.5 m.
        rel = rel - CVector(rel).TimesInt(passPower).MulDiv(1, 32);
        const CVector goal = AttackedGoalCentre();
        const int32_t toGoal = PitchAngle(WrapSub(goal.x, position.x), WrapSub(goal.y, position.y));
        const int32_t dir = PitchAngle(rel.x, rel.y);
        if (AbsI(Angle16(dir - toGoal)) < 8192) {
            CVector other = Along(toLine, dir);
            other.z = rel.z;
            CVector sum = rel + other;
            sum.DividedBy(rel, 2);
        }
        targetPoint = position + rel;
    }
    StrikeBall();
    v.goalFlags |= 0x80;
}

// One routine for three kinds of first-time contact; kind indexes each table below and must be 0,
// 1 or 2.
void CMatchPlayer::UpdateFirstTime(int kind) {
    static constexpr int32_t kContactFrame[3] = {4, 8, 5};
    static constexpr int32_t kContactPhase[3] = {3, 0, 0};
    if (!AtContact(*this, kContactFrame[kind], kContactPhase[kind]) || !ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    // If the touch count has moved on from the one he noted, someone else has played the ball
    // first and his attempt is void.
    if (b.touchCount != notedTouchCount || b.inHands) return;
    if (!position.IsNear(b.position, 3 * M, 3 * M, 3 * M)) return;
    static constexpr int32_t kQ[3] = {24, 32, 24};
    static constexpr int32_t kC[3] = {24903, 22937, 22937};
    static constexpr int32_t kSpread[3] = {1820, 1638, 910};
    static constexpr int32_t kBase[3] = {1820, -546, 364};
    static constexpr uint8_t kFlag[3] = {0x20, 0x40, 0x20};
    const int32_t K = shotPower;
    // A small part of the ball's own speed plus his power. Below 5 the power counts as a fixed 20,
    // just under the 21 that power 5 gives; power 8 of kind 0 adds 18677.
    const int32_t speed = CVector(b.velocity).Length() / kQ[kind] + (K < 5 ? 20 : K + 16) * kC[kind] / 32;
    const int32_t aim = GoalAimBearing();
    // Voids the attempts of other figures that noted the earlier count.
    ++b.touchCount;
    v.PlayEffect(kind == 1 ? "CABEZA" : kind == 0 && K > 11 ? "BALONAZO" : "CHUT1");
    if (InAttackedPenaltyArea(position) && !InGoalArea(position)) v.Say(Phrase::Cpd330, playerId);
    // The largest error to either side, used for all three kinds: 5461, or 30 degrees, at skill 0
    // and 1638, or 9 degrees, at 70.
    const int32_t C = (100 - headingSkill) * 5461 / 100;
    const int32_t dir = aim + MatchRandomBelow(2 * C + 1) - C;
    // At least 1, so that the random range is not empty at quality 100. Quality 60 with kind 0
    // gives 728 and so an elevation of 1820 to 2547, about 10 to 14 degrees.
    const int32_t J = std::max((100 - quality) * kSpread[kind] / 100, 1);
    const int32_t elevation = MatchRandomBelow(J) + kBase[kind];
    CVector vel(speed, 0, 0);
    vel.RotateY(elevation);
    vel.RotateZ(heading + dir);
    if (kind == 2) b.position = b.position + velocity;
    b.velocity = vel;
    b.timerB = std::max(b.timerB, 4);
    v.goalFlags |= kFlag[kind];
    passPower = shotPower = 0;
    b.passReceiver = nullptr;
    OnBallKicked();
    if (kind != 0) b.kickByte = 1;
}

// The computer's keeper: the power of his release, and a turn away from the
// nearest opponent.
void CMatchPlayer::ChooseKeeperRelease() {
    passPower = 12 + MatchRandomBelow(4);
    shotPower = 13 + MatchRandomBelow(3);
    const int32_t nearBearing = NearestOpponentBearing();
    // Between 3 and 6 degrees. The heading itself changes, so this has to run before the lane
    // search and the target, which both start from it.
    const int32_t turn = 546 + MatchRandomBelow(546);
    heading = Angle16(heading + (nearBearing <= 0 ? turn : -turn));
}

// The bearing of the nearest opposing figure (by the distance table); 0
// without opponents.
int32_t CMatchPlayer::NearestOpponentBearing() const {
    // The largest distance as a start lets the first opponent win; of two equally near ones the
    // earlier stays.
    int32_t nearBearing = 0, nearDistance = 0x7FFFFFFF;
    if (opponents)
        for (const CMatchPlayer& o : opponents->Figures()) {
            const int32_t d = distances[o.side * 11 + o.index];
            if (d < nearDistance) nearDistance = d, nearBearing = BearingTo(o.position);
        }
    return nearBearing;
}

// Strikes at frame 19, but not if he has lost the ball since StartKeeperKick. The receiver is
// sought at this moment with the final power and heading.
void CMatchPlayer::UpdateKeeperKick() {
    if (!AtContact(*this, 19, 0) || !ball || !view || !IsBallHolder()) return;
    CMatchBall& b = *ball;
    b.inHands = 0;
    lofted = 1;
    const bool user = IsUserSteered();
    if (user) {
        passPower = passPower / 2 + 8;
    } else {
        ChooseKeeperRelease();
    }
    const CVector keep = position;
    // Power 16 starts the search 36 m ahead. The position is restored right after it, because the
    // fallback target is measured from the keeper himself.
    position = position + Along(shotPower * 18 * M / 16 + 18 * M, heading);
    CMatchPlayer* r = FindReceiverInLane(team, heading, 30 * M, 10 * M);
    position = keep;
    if (r) {
        targetPoint = r->position;
        b.passReceiver = r;
    } else {
        // With nobody in the lane the ball goes to open ground: 32 m ahead at power 16, plus up to
        // 10 m at random.
        targetPoint = position + Along(shotPower * 14 * M / 16 + 18 * M + MatchRandomBelow(10 * M), heading);
        b.passReceiver = nullptr;
    }
    StrikeBall();
}

// The low counterpart of UpdateKeeperKick, replacing the receiver StartKeeperThrow had picked. A
// user's throw searches the lane ahead, while the computer uses its general choice of pass
// receiver.
void CMatchPlayer::UpdateKeeperThrow() {
    if (!AtContact(*this, 6, 0) || !ball || !view || !IsBallHolder()) return;
    CMatchBall& b = *ball;
    b.inHands = 0;
    lofted = 0;
    const bool user = IsUserSteered();
    if (!user) {
        ChooseKeeperRelease();
    }
    const CVector keep = position;
    // Shorter than for the kick: 28 m ahead at power 16, and without a receiver a target of 17 m
    // plus up to 10 m.
    position = position + Along(shotPower * 14 * M / 16 + 14 * M, heading);
    CMatchPlayer* r = user ? FindReceiverInLane(team, heading, 30 * M, 10 * M) : ChoosePassReceiver();
    position = keep;
    if (r) {
        targetPoint = r->position;
        b.passReceiver = r;
    } else {
        targetPoint = position + Along(shotPower * 7 * M / 16 + 10 * M + MatchRandomBelow(10 * M), heading);
        b.passReceiver = nullptr;
    }
    StrikeBall();
}
