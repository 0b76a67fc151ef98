// A figure's tick: offside area, energy, animation, statistics, the action
// of its current state, the key charge, scripted moves, the decision step,
// ball contact and steering.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

constexpr int32_t M = kFixedOne;

CVector Ahead(int32_t length, int32_t angle) { return Along(length, angle); }

bool KeyHeld(const CMatchPlayer& f, int key) {
    return f.team && (f.team->controls[key] != 0);
}

// Inside the own penalty area, for the shoot-out keeper.
bool InsideOwnBox(const CMatchPlayer& f) {
    const CMatchView& v = *f.view;
    return std::llabs(int64_t(f.position.x)) > int64_t(v.halfLength) - 16 * M - M / 2 &&
           std::llabs(int64_t(f.position.y)) < 20 * M + 10486 && ((f.position.x < 0) == (f.ownGoalX < 0));
}

}  // namespace

void CMatchPlayer::Update() {
    steered = 0;
    if (!view) return;
    CMatchView& v = *view;

    // In the attacking half with at most one opponent (the keeper) nearer
    // the goal line: where a pass would make him offside.
    offsideArea = ((position.x < 0) != (ownGoalX < 0)) && AtMostOneOpponentNearerGoalLine(-2 * M) ? 1 : 0;

    // Energy once every 16 ticks by the pace.
    staminaTick = (staminaTick + 1) & 15;
    if (staminaTick == 0) {
        if (currentSpeed <= 1910)
            energy = std::min(energy + energyDrain * 5 / 2, energyMax);
        else if (currentSpeed > 4915) {
            if (energy > energyDrain) energy -= energyDrain;
        } else if (currentSpeed > 3413) {
            if (energy > energyDrain) energy -= energyDrain / 2;
        }
        if (int64_t(energy) * 5 < int64_t(energyMax) * 4 && v.ticksPerHalf > 0)
            energyMax = std::max(0, energyMax - 72000 / v.ticksPerHalf);
    }

    Animate();
    speedSet = 0;

    // The figure's counters run in a replay too (its keyframes put them
    // back as they were); the side's count only outside one. His minutes
    // stop at the period's length, as the club's do: stoppage time makes
    // no minutes, so nobody plays more of a match than his club.
    if (v.playState == kPlayOn) {
        if (v.periodTicks <= v.PeriodLength()) ++playTicks;
        if (ball && ball->lastPlayer == this) {
            ++ballTicks;
            if (team && !g_replaying) ++team->possessionCount;
        }
    }

    switch (animation) {
        case anim::PASE:
        case anim::PORPASE: UpdatePass(); break;
        case anim::TIRO:
        case anim::PORCHUT: UpdateKick(); break;
        case anim::CAIDA:
        case anim::CAIDA2: UpdateFall(); break;
        case anim::ENTRADA:
        case anim::ENTRADA2: UpdateTackle(); break;
        case anim::BANDA: UpdateThrowIn(); break;
        case anim::CABEZA:
        case anim::PLANCHA: UpdateFirstTime(1); break;
        case anim::CHILENA: UpdateFirstTime(2); break;
        case anim::VOLEAD:
        case anim::VOLEAI: UpdateFirstTime(0); break;
        case anim::BARRERA:
            if (ball && (ball->velocity.x || ball->velocity.y || ball->velocity.z) && MatchChance(100))
                SetAnimation(anim::PARADOS);
            break;
        case anim::PORPARADOB:
        case anim::PORAGACHADOB:
            if (ball) ball->velocity = CVector();
            BorrowAnimationFrames(anim::SACAR, anim::PORPARADO);
            break;
        case anim::PORSACAPIE: UpdateKeeperKick(); break;
        case anim::PORSACAMANO: UpdateKeeperThrow(); break;
        default: break;
    }

    const bool user = IsUserSteered();
    if (user) {
        if (KeyHeld(*this, 4)) passPower = std::min(passPower + 1, 16);
        if (KeyHeld(*this, 5)) shotPower = std::min(shotPower + 1, 16);
    }

    const bool celebrating = v.Celebrating();
    if (!StepScriptedMove()) {
        const bool keeperTakes = v.restartTaker == this && (v.lastRestartKind == kPlayPenalty || v.lastRestartKind == kPlayFreeKick);
        const bool keeperOut = v.period == 4 && !InsideOwnBox(*this);
        if (slot != 0 || celebrating || keeperTakes || keeperOut) {
            const bool urgent = autoControl || celebrating;
            const bool injuredWait = v.injured && v.playState == kPlayOn;
            const bool computer = urgent || !user || (slot != 0 && v.playState == kPlayGoalKick) ||
                                  (team && team->idleTicks > 900) || injuredWait;
            // A controlled figure waiting for a pass is run to it by the
            // computer; one whose user has been idle runs for a ball
            // landing near him.
            if (ball && ball->holder == this) {
                if (computer)
                    ThinkComputer(urgent);
                else
                    ThinkHuman();
            } else if (ball && ball->passReceiver == this) {
                ThinkComputer(true);
            } else if (computer) {
                ThinkComputer(urgent);
            } else {
                const CVector& land = ball ? ball->stageEnds[0] : position;
                const bool near = team && team->idleTicks > 120 && position.IsNear(land, 6 * M, 6 * M, 6 * M);
                if (near)
                    ThinkComputer(true);
                else
                    ThinkHuman();
            }
        }
    }

    // A figure 30 m or more from a ball it does not hold has no contact
    // with it (UpdateBallContact's own first test, without the call).
    bool farFromBall = false;
    if (ball && ball->holder != this) {
        const CVector gap = ball->position - position;
        farFromBall = std::llabs(int64_t(gap.x)) >= 30 * M || std::llabs(int64_t(gap.y)) >= 30 * M ||
                      std::llabs(int64_t(gap.z)) >= 30 * M;
    }
    if (animation != anim::TIRO && animation != anim::SACAR && animation != anim::PORCHUT && !celebrating &&
        !farFromBall)
        UpdateBallContact();

    if (slot == 0 && !celebrating) {
        const bool setPieceTaker = v.restartTaker == this && (v.lastRestartKind == kPlayPenalty || v.lastRestartKind == kPlayFreeKick);
        if (!setPieceTaker && (v.period != 4 || InsideOwnBox(*this))) ThinkKeeper();
    }

    if (!steered) Steer(heading);

    if (user && animation <= anim::CORREN) {
        if (!KeyHeld(*this, 4)) passPower = 0;
        if (!KeyHeld(*this, 5)) shotPower = 0;
    }
}

void CMatchPlayer::UpdateFall() {
    CMatchView& v = *view;
    const CAnimationInfo& a = AnimationInfo(animation);
    if (frame == std::max(a.frames, 1) - 1 && framePhase == 0 && actionTimer == 0) {
        actionTimer = v.injured == this ? 5000 : 30 + MatchRandomBelow(2 * std::max(120 - stamina, 1));
    }
    if (actionTimer > 0 && actionTimer < 10) v.foulFlags &= uint8_t(~8);
}

void CMatchPlayer::UpdateThrowIn() {
    CMatchView& v = *view;
    if (actionTimer == 0 && v.playState == kPlayThrowIn) v.SetPlayState(kPlayRestartTaken);
    if (frame != 5 || framePhase != 0 || !ball || !IsBallHolder()) return;
    const CVector aim = position + Ahead(passPower * (5 * M / 2), heading);
    CMatchPlayer* best = nullptr;
    int32_t bestDistance = 0;
    if (team) {
        for (CMatchPlayer& f : team->Figures()) {
            if (&f == this || f.slot == 0 || f.sentOff) continue;
            const int32_t d = HorizontalDistance(f.position, aim);
            if (!best || d < bestDistance) best = &f, bestDistance = d;
        }
    }
    ball->passReceiver = best;
    if (best) targetPoint = best->position;
    passReceiver = nullptr;
    ball->position = position + Ahead(M / 2, heading);
    ball->position.z = 89128;
    StrikeBall();
}
