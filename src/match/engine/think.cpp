// The computer's decisions for a figure: its kick counters, the goal
// celebration, open play, the kick into touch while a player is down, the
// takers of restarts, starting a pass, and the run to meet the ball. The
// intent step itself is in off_ball.cpp and on_ball.cpp.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Each call of ThinkComputer sets the kick counters and then takes the first stage that applies:
// goal celebration, open play, or the restart if this figure is its taker. Open play first clears
// the ball for an injured player, then asks DecideIntent, and falls back on simple runs when that
// declines. PassTo stores its choices on the figure for Pass to use, while RunToIntercept works
// out where to meet the ball and hands the point to RunTo. The actionTimer gates most of these
// stages, so changing it in one affects the others.
CVector ClampToPitch(const CMatchView& v, CVector p) {
    // An empty box leaves the point alone, since std::clamp requires the lower limit not to exceed
    // the upper.
    if (v.pitchBox.min.x < v.pitchBox.max.x) {
        p.x = std::clamp(p.x, v.pitchBox.min.x, v.pitchBox.max.x);
        p.y = std::clamp(p.y, v.pitchBox.min.y, v.pitchBox.max.y);
    }
    return p;
}

// Restores the figure's controlled flag on every way out.
struct KeepControlled {
    CMatchPlayer& f;
    uint8_t was;
    // The flag stays 0 while the computer thinks, and the destructor puts it back because
    // ThinkComputer returns from many places.
    explicit KeepControlled(CMatchPlayer& fig) : f(fig), was(fig.controlled) { f.controlled = 0; }
    ~KeepControlled() { f.controlled = was; }
};

}  // namespace

void CMatchPlayer::ThinkComputer(bool urgent) {
    if (!view || !ball || !team) return;
    KeepControlled keep(*this);
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    const bool holder = b.holder == this;

    // Kick counters of computer sides.
    if (!(team->humanControlled && v.IsInteractive()) && animation != anim::PASE && animation != anim::PORPASE) {
        const int32_t d = DistanceToAttackedGoalLine(this);
        if (holder) {
            // The farther from goal, the narrower and higher the draw: 14 to 15 beyond 40 M, 12 to
            // 15 beyond 26 M, 10 to 15 nearer. The holder's passPower is left as it was.
            shotPower = d > 40 * M ? 14 + MatchRandomBelow(2) : d > 26 * M ? 12 + MatchRandomBelow(4) : 10 + MatchRandomBelow(6);
        } else if (d < 20 * M && AbsI(position.y) < 12 * M) {
            // When neither condition holds, the earlier shotPower stays; it is not cleared as in
            // the last branch.
            if (b.passReceiver == this || MatchChance(300)) shotPower = 14 + MatchRandomBelow(2);
        } else if (DistanceToOwnGoalLine(this) < 20 * M && AbsI(position.y) < 12 * M && !team->HasBall()) {
            shotPower = 14 + MatchRandomBelow(2);
        } else {
            passPower = shotPower = 0;
        }
    }

    if (v.Celebrating()) {
        const CAnimationInfo& info = AnimationInfo(animation);
        if (animation == anim::ALEGRIA3 || animation == anim::ALEGRIA4 || animation == anim::PORDESPEJA) {
            // Waits for the last frame, then resets the phase on every call to hold it. The long
            // timer also stops a scoring goalkeeper, now in PORPARADO, from running again at the
            // actionTimer test below.
            if (frame != std::max(info.frames, 1) - 1) return;
            framePhase = 0;
            if (animation == anim::PORDESPEJA) SetAnimation(anim::PORPARADO);
            actionTimer = 3600;
            return;
        }
        // Figures of the other side skip this block and go on to the ordinary rules below.
        if (v.scorer && v.scorer->side == side) {
            CMatchPlayer& s = *v.scorer;
            if (slot != 0 && animation != anim::ALEGRIA && animation != anim::ALEGRIA2 && MatchChance(200))
                SetAnimation(playerId == 9911 && &s == this ? anim::ALEGRIA2 : anim::ALEGRIA);
            if (&s == this) {
                if (actionTimer != 0) return;
                const CVector gap = defencePosition - position;
                const bool same = (defencePosition.x < 0) == (defencePosition.y < 0);
                // A vector as long as the gap and at right angles to it, turned one way or the
                // other by the corner's quadrant. With the corner at (50, 30) and the scorer at
                // (20, 30), the aim is (60, 60). It closes on the corner as the gap shrinks, so he
                // runs in a curve.
                CVector w(same ? WrapNeg(gap.y) : gap.y, same ? gap.x : WrapNeg(gap.x), 0);
                CVector third;
                gap.DividedBy(third, 3);
                RunTo(defencePosition + third + w, 90);
                if (position.IsNear(defencePosition, 22 * M, 22 * M, 22 * M)) v.foulFlags &= uint8_t(~0x80);
                // Within 4 M of the corner, 49 calls in 50 start a closing animation; the block at
                // the top then holds its last frame.
                if (position.IsNear(defencePosition, 4 * M, 4 * M, 4 * M) && MatchRandomBelow(50) < 49) {
                    if (slot == 0) {
                        SetAnimation(anim::PORDESPEJA);
                    } else if (MatchChance(500)) {
                        SetAnimation(anim::ALEGRIA4);
                        StartScriptedMove(0, 48, position + Along(7 * M / 2, heading), heading);
                    } else {
                        SetAnimation(anim::ALEGRIA3);
                    }
                }
                return;
            }
            if (slot != 0) {
                const int32_t gapToScorer = HorizontalDistance(position, s.defencePosition);
                // Too near the scorer's corner or too far to join in: they
                // stand, cheering or not.
                if (gapToScorer > 7 * M && gapToScorer < 50 * M)
                    RunTo(s.defencePosition, 90);
                else
                    SetAnimation(anim::PARADOS);
            }
            return;
        }
    }

    if (v.period != 4 && animation <= anim::CORREN && (v.playState == kPlayOn || v.playState == kPlayGoalKick) && actionTimer == 0) {
        // With a player injured, the holder takes the ball to the touchline on his side of the
        // pitch, and others move only if nobody holds it.
        if (v.injured && v.playState == kPlayOn) {
            if (holder) {
                const int32_t y = position.y < 0 ? WrapNeg(v.halfWidth) : v.halfWidth;
                RunTo({position.x, y, 0}, 90);
                const int32_t facing = y < 0 ? 0xC000 : 0x4000;
                // He kicks once he faces within 5 degrees of straight at the touchline.
                if (AbsI(Angle16(heading - facing)) < 910) ShootAtGoal(false);
            } else if (!b.holder) {
                RunToIntercept();
            }
            return;
        }
        // An urgent call skips DecideIntent altogether and goes straight to the fallback runs.
        if (!urgent && DecideIntent()) return;
        if (holder && autoControl) {
            const CVector own = OwnGoalCentre();
            RunTo(own, 90);
            const int32_t diff = Angle16(PitchAngle(WrapSub(own.x, position.x), WrapSub(own.y, position.y)) - heading);
            if (diff < 910) {
                // The pass goes to the outfield teammate nearest the point midway between his own
                // goal and the centre spot, for example (-25 M, 0) with ownGoalX at -50 M.
                const CVector mid(ownGoalX / 2, 0, 0);
                CMatchPlayer* best = nullptr;
                int32_t bestDistance = 0;
                for (CMatchPlayer& f : team->Figures()) {
                    if (&f == this || f.slot == 0 || f.sentOff) continue;
                    const int32_t dd = HorizontalDistance(f.position, mid);
                    if (!best || dd < bestDistance) best = &f, bestDistance = dd;
                }
                if (best)
                    PassTo(best, false, false);
                else
                    Pass();
                // Cleared after the pass attempt so that this retreat does not start again on the
                // next call.
                autoControl = 0;
            }
            return;
        }
        if (holder) {
            RunTo(AttackedGoalCentre(), 90);
            return;
        }
        RunToIntercept();
        return;
    }

    // From here on only the taker of the restart acts.
    if (v.restartTaker != this) return;
    // A throw that was taken but left the thrower standing with the ball
    // is thrown again.
    if (v.playState == kPlayRestartTaken && holder && v.lastRestartKind == kPlayThrowIn && animation <= anim::CORREN) {
        SetAnimation(anim::BANDA);
        return;
    }
    switch (v.playState) {
        case kPlayKickOff:
            if (animation == anim::PARADOS && actionTimer < 600) {
                if (b.passReceiver) SteerTo(b.passReceiver->position);
                // The test for a timer at 0 makes sure the kick-off is tried even if the random
                // draw never succeeds.
                if (MatchChance(50) || actionTimer == 0) Pass();
            }
            break;
        case kPlayThrowIn:
            if (MatchChance(40)) actionTimer = 0;
            break;
        case kPlayCorner: {
            // He faces a point on the pitch's long axis, 11 M short of the goal line, and must be
            // within 20 degrees of it before the run-up.
            const CVector spot = ToWorld({WrapSub(v.halfLength, 11 * M), 0, 0});
            const int32_t want = PitchAngle(WrapSub(spot.x, position.x), WrapSub(spot.y, position.y));
            SteerTo(spot);
            // The run-up starts when the timer next counts down to 0.
            if (AbsI(Angle16(want - heading)) <= 3641 && MatchChance(200) && actionTimer > 1) {
                // With the timer at 1 the test above fails, so the powers are not drawn here a
                // second time.
                actionTimer = 1;
                passPower = 12 + MatchRandomBelow(4);
                shotPower = 4 + MatchRandomBelow(6);
            }
            break;
        }
        case kPlayFreeKick:
            // Drawn afresh on each call, replacing any shotPower chosen by the counters at the
            // top.
            passPower = MatchRandomBelow(16);
            shotPower = 13 + MatchRandomBelow(3);
            break;
        default: break;
    }
}

void CMatchPlayer::PassTo(CMatchPlayer* receiver, bool lofted_, bool firstTime) {
    if (!IsBallHolder()) return;
    // Pass reads this receiver and clears it when the kick starts. Without the ball, PassTo
    // changes nothing.
    passReceiver = receiver;
    lofted = lofted_ ? 1 : 0;
    firstTimePass = firstTime ? 1 : 0;
    Pass();
}

void CMatchPlayer::Pass() {
    if (!IsBallHolder() || !view) return;
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    if (v.playState == kPlayKickOff && v.whistleSounds) v.PlayEffect("SILBATO");
    actionTimer = 0;
    // At a throw-in or corner only the timer is cleared here; no kick starts, and a chosen
    // receiver stays stored.
    if (animation == anim::BANDA || v.playState == kPlayCorner) return;
    const bool given = passReceiver != nullptr;
    CMatchPlayer* r = given ? passReceiver : FindTeammateAhead();
    if (!r) return;
    b.passReceiver = r;
    targetPoint = r->position;
    SetAnimation(slot == 0 ? anim::PORPASE : anim::PASE);
    // A receiver named by the caller turns the passer towards him; one found by FindTeammateAhead
    // leaves the heading unchanged.
    const int32_t turn = given ? BearingTo(r->position) : 0;
    // Six ticks' worth of movement spread over eight slows him to three quarters of his speed. The
    // ball gets the same step, so it stays with him during the kick.
    const CVector step = velocity.TimesInt(6);
    StartScriptedMove(1, 8, position + step, heading + turn);
    b.moveDelay = 1;
    b.moveTicks = 8;
    b.moveTarget = b.position + step;
    passReceiver = nullptr;
}

void CMatchPlayer::RunToIntercept() {
    if (!ball || !view) return;
    CMatchBall& b = *ball;
    const CMatchView& v = *view;
    const int32_t u = b.VelocityAngle();
    CVector unit = Along(M, u);
    CVector rel = position - b.position;
    rel.z = 0;
    // A ball that does not move over the ground has no line of travel to
    // meet it on (its heading is only atan2(0, 0)): the chaser runs to
    // where it lies, not to the foot of his own perpendicular beside it.
    const bool moving = b.velocity.x || b.velocity.y;
    // Distance along the ball's line from the ball to the foot of the figure's perpendicular,
    // negative if that lies behind it. This is the first guess at the meeting point.
    int32_t c = moving ? rel.Dot(unit) : 0;
    if (slot != 0 && b.passReceiver == this) {
        const int32_t r = InAttackedPenaltyArea(position) ? M : 6 * M;
        // The intended receiver heads for where the ball will come to rest until it is no higher
        // than 1.4 M and close to him: within 1 M in the attacked penalty area, 6 M elsewhere.
        if (!(b.position.z <= 91750 && position.IsNear(b.position, r, r, r))) {
            RunTo(ClampToPitch(v, b.restPoint), 90);
            return;
        }
    }
    if (moving && AbsI(c) > 3276) {
        // Speed per tick rises with energy, half of energySpeed being added at 7500. The minimum
        // of 1 prevents a division by zero.
        const CRepeatedDivisor pace(std::max(baseSpeed + int32_t(int64_t(energy) * energySpeed / 15000), 1));
        for (int i = 0; i < 18; ++i) {
            const CVector p = b.position + Along(c, u);
            const int32_t n = pace.Divide(HorizontalDistance(position, p));
            // The path holds one point for every 4 ticks up to 60; later positions continue at the
            // present velocity. A run of 30 ticks uses path[7], one of 100 uses path[15] plus 40
            // ticks of movement.
            CVector q = b.path[std::min(n / 4, 15)];
            const int32_t extra = std::max(n - 60, 0);
            q.x = WrapAdd(q.x, WrapMul(b.velocity.x, extra));
            q.y = WrapAdd(q.y, WrapMul(b.velocity.y, extra));
            CVector qr = q - b.position;
            qr.z = 0;
            const int32_t w = qr.Dot(unit);
            // Moves the guess halfway to where the ball will be when he arrives: 20 M against 10 M
            // gives 15 M. It stops once within 0.05 M, and the 18 rounds bound a search that does
            // not settle.
            const int32_t next = int32_t((int64_t(c) + w) / 2);
            const bool done = AbsI(WrapSub(next, w)) <= 3276;
            c = next;
            if (done) break;
        }
    }
    if (slot != 0) {
        for (int st = 0; st < 2; ++st) {
            // An outfielder does not meet a ball on a stage starting above 2.8 M; his point moves
            // out to that stage's end unless it already lies beyond. The goalkeeper keeps the
            // earlier point.
            if (b.stageStarts[st].z <= 183500) break;
            CVector land = b.stageEnds[st] - b.position;
            land.z = 0;
            const int32_t along = land.Dot(unit);
            if (along < c) break;
            c = along;
        }
    }
    const CVector target = ClampToPitch(v, b.position + Along(c, u));
    // A still ball under his feet, just behind where he takes a ball: a run
    // to it would stop him dead where he stands (he is already there), and
    // it would lie there; he turns to it instead, which brings it before
    // his feet.
    if (!moving && position.IsNear(target, kArrival, kArrival, kArrival) &&
        position.IsNear(b.position, kArrival, kArrival, kArrival)) {
        Steer(PitchAngle(WrapSub(b.position.x, position.x), WrapSub(b.position.y, position.y)));
        return;
    }
    RunTo(target, 90);
}
