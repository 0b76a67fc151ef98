// A figure's tick: its energy, animation, statistics, scripted moves and
// steering. The figures do not play the ball yet (ball contact, kicks and
// the computer's decisions come with the player behaviour); until then a
// restart's taker puts the ball back in play when his wait is over with a
// plain strike toward a scattered aim, the scorer's celebration run ends at
// once, and everyone else keeps his place.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

constexpr int32_t M = kFixedOne;

CVector Ahead(int32_t length, int32_t angle) {
    CVector v;
    return v.FromPolar(length, angle);
}

// -n..n from the match generator.
int32_t Spread(int32_t n) { return MatchRandomBelow(2 * n + 1) - n; }

}  // namespace

void CMatchPlayer::Update() {
    steered = 0;
    if (!view) return;
    CMatchView& v = *view;

    // Energy once every 16 ticks by the pace.
    staminaTick = (staminaTick + 1) & 15;
    if (staminaTick == 0) {
        if (currentSpeed <= 1910)
            energy = std::min(energy + energyDrain * 5 / 2, energyMax);
        else if (currentSpeed > 4915 && energy > energyDrain)
            energy -= energyDrain;
        else if (currentSpeed > 3413 && energy > energyDrain)
            energy -= energyDrain / 2;
        if (int64_t(energy) * 5 < int64_t(energyMax) * 4 && v.ticksPerHalf > 0)
            energyMax = std::max(0, energyMax - 72000 / v.ticksPerHalf);
    }

    Animate();
    speedSet = 0;

    // The figure's counters run in a replay too (its keyframes put them
    // back as they were); the side's count only outside one.
    if (v.playState == 0) {
        ++playTicks;
        if (ball && ball->lastPlayer == this) {
            ++ballTicks;
            if (team && !g_replaying) ++team->possessionCount;
        }
    }

    if (!StepScriptedMove()) {
        if (v.scorer == this && (v.foulFlags & 0x80)) v.foulFlags &= uint8_t(~0x80);
        TakeRestartWhenDue();
    }
    Steer(heading);
}

void CMatchPlayer::TakeRestartWhenDue() {
    CMatchView& v = *view;
    if (v.restartTaker != this || !IsBallHolder() || v.playState == 8) return;
    const bool waited = actionTimer == 0;
    switch (animation) {
        case anim::TIRO:
        case anim::PORCHUT: {
            // The end of a set piece's run-up.
            CVector aim = targetPoint;
            if (v.lastRestartKind == 7) {
                const int32_t goalX = WrapNeg(ownGoalX);
                aim.Set(goalX, Spread(294912), MatchRandomBelow(3 * M));  // 4.5 m across, up to 3 m up
            } else {
                aim.x = WrapAdd(aim.x, Spread(8 * M));
                aim.y = WrapAdd(aim.y, Spread(8 * M));
            }
            StrikeToward(aim, v.lastRestartKind == 7 ? 29491 : 22938);
            break;
        }
        case anim::PARADOS:
            if (v.playState != 2 || !waited) return;
            StrikeToward(position + Ahead(20 * M + MatchRandomBelow(20 * M), heading + Spread(0x2000)), 19661);
            break;
        case anim::BANDA:
            if (v.playState != 3 || !waited) return;
            v.SetPlayState(1);
            ball->position = position + Ahead(M / 2, heading);
            ball->position.z = 89128;
            StrikeToward(position + Ahead(10 * M + MatchRandomBelow(10 * M), heading + Spread(0x1800)), 13107);
            break;
        default: break;
    }
}

void CMatchPlayer::StrikeToward(const CVector& aim, int32_t speed) {
    CMatchBall& b = *ball;
    const CVector d = aim - b.position;
    const int32_t across = CVector(d.x, d.y, 0).Length();
    const int32_t ticks = std::max(1, across / std::max(speed, 1));
    // Upward speed to be at the aim's height after that many ticks.
    const int64_t vz = (int64_t(d.z) - int64_t(CMatchBall::kGravity) * ticks * ticks / 2) / ticks;
    b.velocity.FromPolar(speed, FixedAngle(d.x, d.y));
    b.velocity.z = int32_t(std::clamp<int64_t>(vz, 0, M / 2));
    b.SetHolder(this);
    b.ClearHolder();
    b.inHands = 0;
    b.shooter = this;
    b.passReceiver = nullptr;
    b.timerB = std::max(b.timerB, 4);
    b.kickByte = DistanceToAttackedGoalLine(this) > 30 * M ? 1 : 0;
    b.Predict();
    targetPoint = aim;
    if (view->restartTaker == this) view->restartTaker = nullptr;
    if (view->playState != 8) view->playState = 0;
}
