// Running and steering: the wanted speed from pace, energy and effort, the
// limited turn and speed changes, arrival, walking backwards, carrying the
// ball, the stadium bounds, the locomotion animation and scripted moves.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Speeds are metres per tick in fixed point: 262 is 0.004 m, so reaching 4915 from rest takes 19
// ticks.
constexpr int32_t kSpeedStep = 262;
constexpr int32_t kSharpTurnBrake = 458;
constexpr int32_t kSharpTurn = 5461;     // 30 degrees
constexpr int32_t kTurnRate = 1024;
constexpr int32_t kCarry = 19660;        // 0.3 m
constexpr int32_t kBackWalkReach = 0x20000;  // 2 m
constexpr int32_t kMaxBackTurns = 120;

bool IsRestartWait(int32_t playState) {
    return playState == kPlayKickOff || playState == kPlayThrowIn || playState == kPlayCorner || playState == kPlayFreeKick || playState == kPlayPenalty;
}

bool WithinOnAllAxes(const CVector& d, int32_t r) {
    return std::llabs(int64_t(d.x)) < r && std::llabs(int64_t(d.y)) < r && std::llabs(int64_t(d.z)) < r;
}

}  // namespace

// Effort scales the part that comes from energy, while baseSpeed is added whole. Energy 7500 and
// energySpeed 4000 give 2000, of which a ball holder at effort 100 gets 1500, plus baseSpeed.
// During the restart waits the result is 0, except for the scorer's side while it celebrates.
int32_t CMatchPlayer::WantedSpeed(int32_t effort) const {
    const int32_t e = IsBallHolder() ? effort * 75 / 100 : effort;
    if (view && IsRestartWait(view->playState)) {
        const bool celebrating = view->Celebrating() && view->scorer && view->scorer->side == side;
        if (!celebrating) return 0;
    }
    const int64_t fromEnergy = int64_t(energy) * energySpeed / 15000;
    return int32_t(fromEnergy * e / 100) + baseSpeed;
}

bool CMatchPlayer::RunTo(const CVector& target, int32_t effort) {
    speedSet = WantedSpeed(effort);
    return SteerTo(target);
}

// The result tells whether the order was taken, unlike that of RunTo, which tells whether he has
// arrived.
bool CMatchPlayer::RunInDirection(int32_t wanted, int32_t effort) {
    speedSet = WantedSpeed(effort);
    return Steer(wanted);
}

bool CMatchPlayer::SteerTo(const CVector& target) {
    CVector d = target - position;
    const int64_t brake = 6 * int64_t(currentSpeed);
    // He starts to slow within six ticks of travel on both axes: at speed 4000 that is 24000
    // units, about 0.37 m.
    if (currentSpeed > 0 && std::llabs(int64_t(d.x)) < brake && std::llabs(int64_t(d.y)) < brake) speedSet = 0;
    bool arrived = false;
    if (WithinOnAllAxes(d, kArrival)) {
        speedSet = currentSpeed = 0;
        arrived = true;
        const bool offender = view && view->fouler == this;
        const CVector look = offender ? view->referee.position : (ball ? ball->position : position);
        d = look - position;
        if (WithinOnAllAxes(d, kArrival)) return true;
    }
    int32_t h = PitchAngle(d.x, d.y);
    bool backwards = false;
    // Short steps back are walked without turning round if the target is within 45 degrees of
    // straight behind and the ball within 50 degrees of straight ahead. The negative speed moves
    // him against his heading, so h is turned by half a circle to match. backTurns allows 120 such
    // ticks and wins one back for each tick steered otherwise.
    if (speedSet != 0 && WithinOnAllAxes(d, kBackWalkReach) &&
        std::abs(int32_t(Angle16(h - heading - 0x8000))) <= 0x2000) {
        const bool ballAhead = ball && std::abs(int32_t(BearingTo(ball->position))) <= 9102;
        if (ballAhead && !IsBallHolder() && backTurns < kMaxBackTurns) {
            speedSet = -speedSet;
            ++backTurns;
            h += 0x8000;
            backwards = true;
        }
    }
    if (!backwards && backTurns > 0) --backTurns;
    Steer(h);
    return arrived;
}

// Turns and moves the figure by one tick; while steered is set, a further call does nothing and
// returns false. The turn comes first because carrying and dribbling the ball depend on the new
// heading.
bool CMatchPlayer::Steer(int32_t wanted) {
    if (steered) return false;
    steered = 1;
    int16_t w = Angle16(wanted);

    if (ball && IsHumanControlled() && !IsBallHolder()) {
        const int16_t c = Angle16(PitchAngle(WrapSub(ball->position.x, position.x), WrapSub(ball->position.y, position.y)));
        // A human-controlled figure is pulled onto the ball's bearing when the wanted one is
        // close: quality 60 allows 3276, about 18 degrees.
        if (std::abs(int32_t(Angle16(w - c))) < quality * 5461 / 100) w = c;
    }

    const int16_t oldHeading = heading;
    const int32_t delta = Angle16(w - heading);
    // The ticks the turn takes; more than one from 256 + kTurnRate on.
    auto turns = [delta] { return (std::abs(delta) - 256) / kTurnRate + 1; };
    // A difference of 3000 goes to 1976, then to 952, which is under the limit and snaps to w:
    // three ticks, as turns() gives.
    if (std::abs(delta) >= 256 + kTurnRate)
        heading = Angle16(heading + (delta > 0 ? kTurnRate : -kTurnRate));
    else
        heading = w;

    // The ball swings round with him, and its distance from the carry point shrinks to (n - 1) /
    // n, so it lies exactly 0.3 m ahead when the turn ends with n = 1. Quality is the reach in
    // centimetres: at 60, a ball 0.6 m or more from that point is left alone.
    if (heading != oldHeading && IsBallHolder()) {
        // The carry point ahead of him before the turn.
        const CVector carry = position + Along(kCarry, oldHeading);
        const CVector toBall = ball->position - carry;
        const int32_t t = toBall.Length();
        if (int64_t(t) * 100 < int64_t(quality) * 65536 && !(view && view->Celebrating())) {
            const int32_t n = std::max(turns(), 1);
            const CVector p = Along(int32_t(int64_t(t) * (n - 1) / n) + kCarry, heading);
            const int32_t z = int32_t(int64_t(ball->position.z) * (n - 1) / n);
            ball->position = position + p;
            ball->position.z = z;
            ball->velocity.RotateZ(Angle16(heading - oldHeading));
            ball->velocity.MulDiv(n - 1, n);
        }
    }

    // In a sharp turn restartHeading stays as it was, so he keeps moving in the old direction
    // while he brakes and turns.
    if (std::abs(delta) >= kSharpTurn) {
        currentSpeed = std::max(currentSpeed - kSharpTurnBrake, 0);
    } else {
        restartHeading = uint16_t(w);
        if (currentSpeed < speedSet)
            currentSpeed = std::min(currentSpeed + kSpeedStep, speedSet);
        else if (currentSpeed > speedSet)
            currentSpeed = std::max(currentSpeed - kSpeedStep, speedSet);
    }

    if (currentSpeed != 0) {
        velocity = Along(currentSpeed, int16_t(restartHeading));
        const CVector next = position + velocity;
        const int64_t maxX = view ? int64_t(view->stadiumDistances[9]) - kCarry : INT32_MAX;
        const int64_t maxY = view ? int64_t(view->stadiumDistances[11]) - kCarry : INT32_MAX;
        if (std::llabs(int64_t(next.x)) < maxX && std::llabs(int64_t(next.y)) < maxY) {
            if (IsBallHolder()) {
                const int32_t c = FixedCos(heading), s = FixedSin(heading);
                const CVector off = ball->position - position;
                const int32_t ahead = FixedMulAdd(off.x, c, off.y, s);
                const int32_t across = FixedMulAdd(off.y, c, off.x, -s);
                const int32_t ballAhead = FixedMulAdd(ball->velocity.x, c, ball->velocity.y, s);
                if (speedSet != 0) {
                    // The ball is pushed on at 1.3 times his speed, but not while it still rolls
                    // ahead at more than 1.1 times that speed, which would repeat the touch too
                    // soon. At speed 4000 the limit is about 4400 and the push about 5200.
                    if (std::abs(across) < 32768 && ahead < kCarry && ballAhead <= FixedMul(currentSpeed, 72089)) {
                        ball->velocity = velocity;
                        ball->velocity.Scale(85196).RotatePitch(910);
                        ball->moveDelay = ball->moveTicks = 0;
                    }
                } else {
                    ball->velocity = velocity;
                }
            }
            position = next;
        } else {
            currentSpeed = 0;
        }
    }

    const int32_t moving = currentSpeed;
    // Figures in other animations, such as a kick, keep them. Walking backwards makes moving
    // negative, below both thresholds, and so gives ANDAN.
    if (animation >= anim::PARADOS && animation <= anim::CORREN) {
        SetAnimation(moving > 4915 ? anim::CORREN : moving > 1911 ? anim::TROTAN : moving != 0 ? anim::ANDAN : anim::PARADOS);
    } else if (animation == anim::PORPARADO || animation == anim::PORANDA || animation == anim::PORCORRE ||
               (animation == anim::PORAGACHADO && moving != 0)) {
        SetAnimation(moving > 1911 ? anim::PORCORRE : moving != 0 ? anim::PORANDA : anim::PORPARADO);
    }
    return true;
}

// One is added because StepScriptedMove counts down before it tests: delay 2 is stored as 3 and
// gives two idle calls before the first step.
void CMatchPlayer::StartScriptedMove(int32_t delay, int32_t ticks, const CVector& target, int32_t finalHeading) {
    moveTicks = ticks;
    moveDelay = delay + 1;
    moveTarget = target;
    targetHeading = Angle16(finalHeading);
}

// Dividing what is left by the ticks left absorbs the rounding: a turn of 100 in three ticks goes
// 33, 33, 34. The position is set directly, past the speed and stadium limits of Steer.
bool CMatchPlayer::StepScriptedMove() {
    if (moveDelay > 0) --moveDelay;
    if (moveDelay != 0 || moveTicks == 0) return false;
    const int32_t n = moveTicks;
    heading = Angle16(heading + Angle16(targetHeading - heading) / n);
    CVector step;
    (moveTarget - position).DividedBy(step, n);
    position = position + step;
    moveTicks = n - 1;
    return true;
}

// Turns at once, without the turn limit, and sets restartHeading too, so that the next run does
// not set off in the old direction.
void CMatchPlayer::TurnToPoint(const CVector& p) {
    heading = Angle16(PitchAngle(WrapSub(p.x, position.x), WrapSub(p.y, position.y)));
    restartHeading = uint16_t(heading);
}

void CMatchPlayer::TurnToBall() {
    if (ball) TurnToPoint(ball->position);
}
