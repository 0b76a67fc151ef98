// The linesmen and the referee: where they stand at a restart, how they
// follow play, and the flag, whistle, penalty and card signals.
#include "match/engine/officials.h"

#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Widened to 64 bits first, so the most negative int32_t still has a positive magnitude.
int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }

// Ground distance from a to b, the engine's way.
int32_t Ground(const CVector& a, const CVector& b) { return GroundDistance(a, b); }

int16_t AngleTo(const CVector& from, const CVector& to) {
    return Angle16(PitchAngle(WrapSub(to.x, from.x), WrapSub(to.y, from.y)));
}

// Replay is tested before recording, so a tick being replayed is read from the history and not
// appended to it again. While g_replayFreeze is set the state is neither read nor stored.
template <class State>
void KeyframeOwnState(CDynArray<State>& history, State& state) {
    if (g_replayFreeze != 0) return;
    if (g_replaying)
        TakeBackKeyframe(history, g_replayTick, state);
    else if (g_recording)
        *history.AddSlot() = state;
}

}  // namespace

// Linesmen.

CMatchLinesman::CMatchLinesman(CMatchView* owner, int32_t n) : CMatchPlayer(owner), number(n) {
    animation = anim::LINPARADO;
}

void CMatchLinesman::Reset() {
    CPitchObject::Reset();
    CLinesmanState& own = *this;
    own = CLinesmanState{};
    kitRemap = view ? view->RemapPage(number == 1 ? 5 : 6) : nullptr;
    if (g_replaying) {
        CFigureState& state = *this;
        TakeBackKeyframe(history, 0, state);
        TakeBackKeyframe(ownHistory, 0, own);
        // Leaving here keeps both histories, which the replay still has to read, and keeps the
        // position that came with keyframe 0.
        return;
    }
    history.Free();
    ownHistory.Free();
    if (view) {
        // The two stand diagonally opposite, a metre outside their touchlines and halfway between
        // the centre and a goal line.
        if (number == 1)
            position.Set(view->halfLength / 2, -view->halfWidth - M, 0);
        else
            position.Set(-view->halfLength / 2, view->halfWidth + M, 0);
    }
    SetAnimation(anim::LINPARADO);
}

void CMatchLinesman::RecordTick() {
    CMatchPlayer::RecordTick();
    CLinesmanState& own = *this;
    KeyframeOwnState(ownHistory, own);
}

void CMatchLinesman::Update() {
    if (!view) return;
    if (view->period == 4) {
        FollowBall();
        return;
    }
    switch (view->stoppage) {
        case 2: SignalThrowIn(); break;
        case 4: SignalCorner(); break;
        case 3:
        case 8: SignalPlay(); break;
        case 5:
            // Stoppage 5 raises the flag only while offsideDelay is set; otherwise he keeps up
            // with the ball as in open play.
            if (view->offsideDelay != 0)
                SignalPlay();
            else
                FollowBall();
            break;
        default: FollowBall(); break;
    }
}

void CMatchLinesman::FollowBall() {
    const int32_t L = view->halfLength;
    const int32_t x = position.x;
    // Number 1 works from 4 m to L - 4 m, number 2 the mirrored half. The limits stop the push,
    // not the man: from top speed friction still carries him about 1.4 m further, which the 4 m
    // margin absorbs.
    const bool mayGoDown = number == 1 ? x >= 4 * M : int64_t(x) >= int64_t(4 * M) - L;
    const bool mayGoUp = number == 1 ? int64_t(x) <= int64_t(L) - 4 * M : x <= -4 * M;
    const CVector& b = view->ball.position;
    const int32_t d = Ground(position, b);
    int32_t push = 0;  // -1 toward smaller x, +1 toward larger x
    // Within 3 m he backs away from the ball. Further off he chases it only when it is more than 4
    // m away along the line; in between there is no push and friction brings him to rest, so he
    // doesn't jitter.
    if (d < 3 * M)
        push = b.x > x ? -1 : 1;
    else if (Abs(WrapSub(b.x, x)) > 4 * M)
        push = b.x > x ? 1 : -1;
    if ((push < 0 && mayGoDown) || (push > 0 && mayGoUp)) lateralSpeed += push * kAcceleration;
    if (lateralSpeed > 0)
        lateralSpeed = std::max(lateralSpeed - kFriction, 0);
    else if (lateralSpeed < 0)
        lateralSpeed = std::min(lateralSpeed + kFriction, 0);
    lateralSpeed = std::clamp(lateralSpeed, -kMaxSpeed, kMaxSpeed);
    position.x = WrapAdd(position.x, lateralSpeed);
    if (lateralSpeed < 0)
        heading = Angle16(0x8000);
    else if (lateralSpeed > 0)
        heading = 0;
    else
        TurnToBall();
    SetAnimation(lateralSpeed == 0 ? anim::LINPARADO : anim::LINCORRIENDO);
    Animate();
}

// Called once per tick of a stoppage. The flag waits until he stands still, so FollowBall runs on
// until lateralSpeed is exactly 0. Stage 0 starts raising the flag, stage 1 waits for the
// animation to return to LINPARADO before pointing, and stage 2 goes on animating. Reset puts the
// stage back to 0.
void CMatchLinesman::Signal(int32_t signalState) {
    if (lateralSpeed != 0) {
        FollowBall();
        return;
    }
    // Both face into the pitch: number 1 stands at negative y and looks toward positive y, number
    // 2 the reverse.
    heading = Angle16(number == 1 ? 0x4000 : 0xC000);
    if (signalStage == 0) {
        SetAnimation(anim::LINBANDERA);
        signalStage = 1;
    } else if (signalStage == 1) {
        Animate();
        if (animation == anim::LINPARADO) {
            SetAnimation(signalState);
            signalStage = 2;
        }
    } else {
        Animate();
    }
}

void CMatchLinesman::SignalThrowIn() {
    const int32_t goal = view->OwnGoalX(view->restartSide);
    // The linesmen face opposite ways, so one direction of play needs opposite signals. If the
    // restarting side's own goal is at negative x, number 1 shows LINDERECHA and number 2
    // LINIZQUIERDA.
    Signal((number == 1) != (goal < 0) ? anim::LINIZQUIERDA : anim::LINDERECHA);
}

void CMatchLinesman::SignalCorner() { Signal(anim::LINCORNER); }

void CMatchLinesman::SignalPlay() { Signal(anim::LINJUEGO); }

// The referee.

CMatchReferee::CMatchReferee(CMatchView* owner) : CMatchPlayer(owner) { animation = anim::ARBPARADO; }

void CMatchReferee::Reset() {
    CPitchObject::Reset();
    CRefereeState& own = *this;
    own = CRefereeState{};
    kitRemap = view ? view->RemapPage(4) : nullptr;
    if (g_replaying) {
        CFigureState& state = *this;
        TakeBackKeyframe(history, 0, state);
        TakeBackKeyframe(ownHistory, 0, own);
        return;
    }
    history.Free();
    ownHistory.Free();
    position = CVector();
    SetAnimation(anim::ARBPARADO);
    if (!view) return;
    const CVector spot = view->ball.restartSpot;
    switch (view->playState) {
        case kPlayKickOff:
        case kPlayGoalKick: position.Set(4 * M, 8 * M, 0); break;
        case kPlayCorner:
            // Four fifths of the way out to the corner and half as far across on the other side: a
            // spot at (50, 30) puts him at (40, -15).
            position.Set(int32_t(int64_t(spot.x) * 80 / 100), int32_t(-(int64_t(spot.y) * 50 / 100)), 0);
            break;
        case kPlayFreeKick:
            if (view->freeKickZone != 0) {
                // Mirrored across the pitch, but at least 15 m from the middle: a spot at y = 10 m
                // gives -10, pushed out to -15, and y = 0 gives +15.
                int32_t y = WrapNeg(spot.y);
                if (Abs(y) < 15 * M) y = y < 0 ? -15 * M : 15 * M;
                position.Set(spot.x, y, spot.z);
            }
            break;
        // Offset toward positive y, so the fixed heading in PenaltyKickStance looks back at the
        // spot.
        case kPlayPenalty: position.Set(spot.x, WrapAdd(spot.y, 12 * M), spot.z); break;
        default: break;
    }
}

void CMatchReferee::RecordTick() {
    CMatchPlayer::RecordTick();
    CRefereeState& own = *this;
    KeyframeOwnState(ownHistory, own);
}

void CMatchReferee::Update() {
    if (!view) return;
    const int32_t kind = view->stoppage;
    if (kind >= 1 && kind <= 8) {
        if (kind == 1) {
            FollowPlay();
        } else if (kind == 5 || kind == 7) {
            const uint8_t f = view->foulFlags;
            // A card goes before the penalty. With flags 3, SignalFoul shows the card, clears bit
            // 2 and zeroes signalTicks; the next tick finds flags 1 and SignalPenalty starts from
            // its first step.
            if (!(f & 1) || (f & 6))
                SignalFoul();
            else
                SignalPenalty();
        } else {
            FaceBall();
        }
        return;
    }
    switch (view->playState) {
        case kPlayOn:
        case kPlayGoalKick: FollowPlay(); break;
        case kPlayKickOff:
        case kPlayThrowIn:
        case kPlayCorner:
        case kPlayFreeKick: FaceBall(); break;
        case kPlayPenalty: PenaltyKickStance(); break;
        default: break;
    }
}

void CMatchReferee::MoveAlong(const CVector& direction, int32_t distance) {
    if (direction == CVector() || distance == 0) return;
    CVector step;
    step.FromPolar(distance, PitchAngle(direction.x, direction.y));
    position = position + step;
}

// Holds him 5.5 m (0x58000) inside the lines. His run ends only if he was heading within 30
// degrees (5461 units) of straight out, so he can still slide along the edge. FollowPlay sets the
// heading after this call, so the one tested is from the tick before.
void CMatchReferee::KeepInsidePitch() {
    const int32_t mx = view->halfLength - 0x58000, my = view->halfWidth - 0x58000;
    const int32_t h = heading;
    auto within = [h](int32_t lo, int32_t hi) { return h >= lo && h <= hi; };
    if (position.x > mx) {
        position.x = mx;
        if (within(-5461, 5461)) runSpeed = 0;
    } else if (position.x < -mx) {
        position.x = -mx;
        // Headings near 180 degrees change sign there, so this side needs two tests instead of one
        // range.
        if (h >= 0x8000 - 5461 || h <= -0x8000 + 5461) runSpeed = 0;
    }
    if (position.y > my) {
        position.y = my;
        if (within(10923, 21845)) runSpeed = 0;
    } else if (position.y < -my) {
        position.y = -my;
        if (within(-21845, -10923)) runSpeed = 0;
    }
}

void CMatchReferee::FollowPlay() {
    const CMatchBall& b = view->ball;
    CVector point = b.position;
    // He aims 4 m to his own side of the ball, not at the ball itself: with the ball at y = 0 and
    // him at y = 10 m, the point is y = 4 m.
    point.y = WrapAdd(point.y, b.position.y < position.y ? 4 * M : -4 * M);
    point.z = position.z;
    if (Ground(position, point) > 8 * M) {
        moveDirection = point - position;
        runSpeed += kAcceleration;
    } else if (Ground(position, b.position) < 3 * M) {
        const CVector& v = b.velocity;
        if (v != CVector()) {
            const int32_t toBall = AngleTo(position, b.position);
            const int32_t travel = PitchAngle(v.x, v.y);
            const int32_t rel = Angle16(toBall - travel);
            // Steps square to the ball's travel, toward the side he is already on. For a ball
            // rolling toward positive x with him ahead of it at larger y, rel is negative and he
            // moves toward positive y, out of its path.
            moveDirection = rel >= 0 ? CVector(v.y, WrapNeg(v.x), v.z) : CVector(WrapNeg(v.y), v.x, v.z);
        }
        runSpeed += kAcceleration;
    }
    // Friction applies even while accelerating, so the net gain is 164 a tick and top speed takes
    // 44 ticks from rest.
    runSpeed = std::clamp(runSpeed - kFriction, 0, kMaxRun);
    MoveAlong(moveDirection, runSpeed);
    KeepInsidePitch();
    if (runSpeed != 0 && moveDirection != CVector())
        heading = Angle16(PitchAngle(moveDirection.x, moveDirection.y));
    else
        TurnToBall();
    SetAnimation(runSpeed == 0       ? anim::ARBPARADO
                 : runSpeed <= 2365 ? anim::ARBANDANDO
                 : runSpeed <= 4731 ? anim::ARBTROTANDO
                                    : anim::ARBCORRIENDO);
    Animate();
}

void CMatchReferee::FaceBall() {
    if (runSpeed != 0 && moveDirection != CVector())
        heading = Angle16(PitchAngle(moveDirection.x, moveDirection.y));
    else
        TurnToBall();
    SetAnimation(anim::ARBPARADO);
}

void CMatchReferee::PenaltyKickStance() {
    heading = Angle16(0xC000);
    ++signalTicks;
    // Counted from Reset, the whistle pose covers ticks 101 to 199.
    SetAnimation(signalTicks >= 101 && signalTicks <= 199 ? anim::ARBPITA : anim::ARBPARADO);
    Animate();
}

// Accelerates outside accelerateBeyond and brakes inside it. From top speed braking takes about
// 2.2 m, so he halts short of the point. True comes on the tick friction would take the speed
// below 0; if he is already standing within range, that is the first call.
bool CMatchReferee::RunToSignalPoint(const CVector& point, int32_t accelerateBeyond) {
    TurnToPoint(point);
    if (Ground(position, point) > accelerateBeyond) runSpeed += kAcceleration;
    // 6936 is kMaxRun less one tick of friction, which caps the speed.
    runSpeed = runSpeed >= kMaxRun ? 6936 : runSpeed - kFriction;
    bool stopped = false;
    if (runSpeed < 0) {
        runSpeed = 0;
        stopped = true;
    }
    if (!(position.x == point.x && position.y == point.y)) MoveAlong(point - position, runSpeed);
    return stopped;
}

// signalTicks is both clock and step: whistle up to 50, start the run at 51, stay at 52 until he
// has stopped, then point for 100 ticks. signalling is up from the first tick until 153, and the
// count runs on past that, so the signal doesn't repeat.
void CMatchReferee::SignalPenalty() {
    if (signalTicks <= 50) {
        if (signalTicks == 0) signalling = 1;
        SetAnimation(anim::ARBPITA);
        ++signalTicks;
    } else if (signalTicks == 51) {
        SetAnimation(anim::ARBCORRIENDO);
        ++signalTicks;
    } else if (signalTicks == 52) {
        if (RunToSignalPoint(view->ball.restartSpot, 3 * M)) {
            SetAnimation(anim::ARBPENALTY);
            ++signalTicks;
        }
        Animate();
    } else {
        const bool parity = view->fouler && view->fouler->side == (view->period & 1);
        heading = Angle16(parity ? 0x8000 : 0);
        ++signalTicks;
        Animate();
        if (signalTicks == 153) {
            SetAnimation(anim::ARBPARADO);
            signalling = 0;
        }
    }
}

void CMatchReferee::SignalFoul() {
    CMatchPlayer* offender = view->fouler;
    if (offender) TurnToPoint(offender->position);
    const bool card = (view->foulFlags & 6) != 0;
    if (signalTicks <= 50) {
        if (card && signalTicks == 1) signalling = 1;
        SetAnimation(anim::ARBPITA);
        ++signalTicks;
        return;
    }
    // Without a card the signal ends with the whistle, and signalling was not raised here.
    if (!card) return;
    if (signalTicks == 51) {
        SetAnimation(anim::ARBCORRIENDO);
        ++signalTicks;
    } else if (signalTicks == 52) {
        const CVector target = offender ? offender->position : position;
        if (RunToSignalPoint(target, 5 * M)) {
            SetAnimation((view->foulFlags & 2) ? anim::ARBAMARI : anim::ARBROJA);
            ++signalTicks;
        }
        Animate();
    } else {
        ++signalTicks;
        Animate();
        // Frame 5 is held so the card stays up until the count ends.
        if (frame >= 5) {
            frame = 5;
            framePhase = 0;
        }
        if (signalTicks >= 153) {
            // The animation tells which card was shown, and just that bit is cleared. Flags 7
            // become 5, so the zeroed count starts a second round for ARBROJA, and signalling
            // stays up until no bit is left.
            view->foulFlags &= uint8_t(~(animation == anim::ARBAMARI ? 2 : 4));
            SetAnimation(anim::ARBPARADO);
            signalling = (view->foulFlags & 7) ? 1 : 0;
            signalTicks = 0;
        }
    }
}
