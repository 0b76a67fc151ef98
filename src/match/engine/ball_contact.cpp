// A figure's contact with the ball each tick: the holder keeps or loses it,
// others strike it at a point of its predicted flight, take it under
// control, get ready to trap it, or have it bounce off them.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

// The box is in the figure's frame: x ahead of him, y sideways, z up, with 65536 to a metre. point
// indexes the ball's path, and 4 * point is the length of the move in ticks, so a header (9) takes
// 36. Because offset shifts where he ends up, a ball anywhere in the header's box finishes
// centre.x - offset = 0.8 m ahead of him.
struct Reach {
    int32_t animation;
    int point;
    CVector centre;
    CVector half;
    int32_t offset;
};

// Header, bicycle kick, volley, diving header, shot.
constexpr Reach kReach[5] = {
    {anim::CABEZA, 9, {0x17FFF, 0, 0x1E147}, {0x11999, 0x8000, 0x5EB8}, 45875},
    {anim::CHILENA, 5, {0x4CCC, 0, 0x18000}, {0x8000, 0x8000, 0x8000}, 0},
    {anim::VOLEAD, 4, {0x9998, 0, 0xB333}, {0x8000, 0x8000, 0x8000}, 0},
    {anim::PLANCHA, 6, {0x2B332, 0, 0xCCCC}, {0x9999, 0x8000, 0x4000}, 111411},
    {anim::TIRO, 3, {0x9998, 0, 0}, {0xB333, 0x8000, 0x4CCC}, 13107},
};

// A point on the face of the box is outside. The differences are taken in 64 bits so that
// far-apart coordinates cannot overflow.
bool StrictlyInside(const CVector& p, const Reach& r) {
    return std::llabs(int64_t(p.x) - r.centre.x) < r.half.x && std::llabs(int64_t(p.y) - r.centre.y) < r.half.y &&
           std::llabs(int64_t(p.z) - r.centre.z) < r.half.z;
}

CVector InFrame(const CVector& p, const CVector& feet, int32_t heading) {
    return TurnedZ(p - feet, WrapNeg(heading));
}

// Height is left out, so a ball dropping straight down counts as still.
int32_t Speed2D(const CVector& v) { return GroundLength(v.x, v.y); }

// The pass that reached a team-mate counts as completed, not missed.
void CreditPass(CMatchPlayer* passer) {
    // A replay must not count the pass a second time.
    if (!passer || !passer->entry || g_replaying) return;
    CMatchPlayerStats& s = passer->entry->stats;
    // One pass moves from one count to the other, so their sum stays the same and neither falls
    // below zero.
    if (s.passesMissed > 0) {
        --s.passesMissed;
        ++s.passesCompleted;
    }
}

}  // namespace

// The order of the branches is the rule: the holder is dealt with first, a strike beats control,
// and a bounce is tried only when deflect is set.
void CMatchPlayer::UpdateBallContact() {
    if (!ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    const int32_t carry = 19660;  // 0.3 m ahead

    if (b.holder == this) {
        const CVector f = InFrame(b.position, position, heading);
        const int32_t a = int32_t(std::llabs(int64_t(f.x) - carry));
        // Only the distance along his heading is tested, not sideways drift. The keeper, and a
        // figure in either ENTRADA animation, stays the holder even with the ball this far off.
        if (a > M) {
            if (slot != 0 && animation != anim::ENTRADA && animation != anim::ENTRADA2) b.ReleaseHolder(this);
            return;
        }
        // A thrower holds the ball overhead until he lets go.
        if (currentSpeed != 0 || a <= 26214 || animation == anim::BANDA) return;
        // Reached only by a standing holder whose ball is more than 0.4 m from the carry distance.
        const CVector carryPoint = position + Along(carry, heading);
        // A slow ball keeps 0.9 of its speed and closes a sixteenth of the gap each tick; a faster
        // one is stopped and brought over by a 36-tick scripted move.
        if (Speed2D(b.velocity) <= M / 2) {
            b.velocity.Scale(58982);
            CVector step;
            (carryPoint - b.position).DividedBy(step, 16);
            b.position = b.position + step;
        } else {
            b.velocity = CVector();
            b.moveDelay = 1;
            b.moveTicks = 4 * 9;
            b.moveTarget = carryPoint;
            if (slot != 0) SetAnimation(anim::CONTROL);
        }
        return;
    }

    if (b.holder && b.holder->slot == 0 && b.holder->HoldsBall()) return;
    const CVector gap = b.position - position;
    if (std::llabs(int64_t(gap.x)) >= 30 * M || std::llabs(int64_t(gap.y)) >= 30 * M ||
        std::llabs(int64_t(gap.z)) >= 30 * M)
        return;
    // This relies on the numeric order of the animations: one numbered after CORREN shuts the
    // figure out of contact unless it is named here.
    if (animation > anim::CORREN && animation != anim::CONTROL && animation != anim::BARRERA) return;
    if (b.holder || b.timerB != 0) return;
    // The keeper's hands are his own business (keeper.cpp).
    if (slot == 0) return;

    // The ball's bearing from the figure's heading; the goal's only for a strike.
    const int32_t bb =
        Angle16(PitchAngle(WrapSub(b.position.x, position.x), WrapSub(b.position.y, position.y)) - heading);

    bool struck = false;
    if (animation != anim::CONTROL && shotPower != 0) {
        const CVector goal = AttackedGoalCentre();
        const int32_t g = Angle16(PitchAngle(WrapSub(goal.x, position.x), WrapSub(goal.y, position.y)) - heading);
        // Angles are 16-bit, 65536 to a full turn. This is the goal's bearing as seen from the
        // ball's, folded to the shorter way round.
        const int32_t gb = Angle16(g - bb);
        // The table's order is the priority, since the first reach that passes ends the search.
        for (int i = 0; i < 5 && !struck; ++i) {
            const Reach& r = kReach[i];
            // Only the predicted points a reach looks at, in the figure's frame.
            const CVector p = InFrame(b.path[r.point], position, heading);
            if (!StrictlyInside(p, r)) continue;
            const int32_t abs = std::abs(gb);
            // Limits are 140 degrees for header and volley, over 150 for the bicycle kick, 90 for
            // the diving header, none for the shot. With the goal directly opposite the ball, only
            // the bicycle kick and the shot remain.
            const bool angleOk = i == 0 || i == 2 ? abs < 25486 : i == 1 ? abs > 27307 : i == 3 ? abs < 16384 : true;
            if (!angleOk) continue;
            if ((i == 1 || i == 3) && !(InPenaltyArea(position) && InAttackingHalf(position))) continue;
            struck = true;
            CVector off(p.x - r.centre.x + r.offset, p.y - r.centre.y, 0);
            off.RotateZ(heading);
            // He ends up facing halfway between ball and goal: with bb 2000 and g 10000 he turns
            // by 6000. The bicycle kick keeps his heading.
            const int32_t h = i == 1 ? heading
                                     : Angle16(heading + bb + Angle16(g - bb) / 2);
            const CVector at = position + off;
            if (i == 4) {
                // The shot is aimed as from where the move ends; the aim's
                // error is in its target, not in how he ends up facing.
                const CVector keep = position;
                const int16_t keepHeading = heading;
                position = at;
                heading = int16_t(h);
                ShootAtGoal(true);
                position = keep;
                heading = keepHeading;
            } else {
                SetAnimation(i == 2 && gb < 0 ? anim::VOLEAI : r.animation);
            }
            StartScriptedMove(1, 4 * r.point, at, h);
            notedTouchCount = b.touchCount;
            // Clearing the receiver before crediting keeps this pass from being counted again when
            // he next meets the ball.
            if (b.passReceiver == this && b.lastPlayer != this) {
                CMatchPlayer* passer = b.lastPlayer;
                b.passReceiver = nullptr;
                CreditPass(passer);
            }
            b.timerA = 4 * r.point + 1;
        }
    }

    const int32_t speed = Speed2D(b.velocity);
    // The intended receiver can tame a faster ball: at 28000 he may control it, while it bounces
    // off anyone else.
    const int32_t limit = b.passReceiver == this ? 31456 : 23592;
    bool deflect = speed > limit;
    if (!deflect && speed != 0) {
        const int32_t dir = Angle16(b.VelocityAngle() - heading);
        const int32_t toBall = std::abs(bb);
        // A slower ball still bounces if it lies over 80 degrees off his heading and travels
        // within 25 degrees of it, that is, when it runs into him from behind.
        if (toBall > 0x38E4 && std::abs(dir) <= 0x11C7) deflect = true;
    }
    if (struck) return;

    const CVector p0 = InFrame(b.path[0], position, heading);
    if (!deflect) {
        // The box reaches 0 to 0.6 m ahead and up to 1.9 m high.
        if (p0.z < 0x1E666 && std::abs(p0.y) <= M / 2 && std::llabs(int64_t(p0.x) - carry) <= carry) {
            CMatchPlayer* receiver = b.passReceiver;
            if (receiver && v.playState == kPlayOn) {
                if (receiver == this) {
                    if (b.lastPlayer != this) CreditPass(b.lastPlayer);
                    if (b.throughBall && DistanceToAttackedGoalLine(this) < 37 * M && MatchChance(300))
                        v.Say(Phrase::Cpa690, playerId);
                } else if (receiver->side != side && !b.throughBall && MatchChance(200)) {
                    v.Say(Phrase::Fpa, playerId);
                }
            }
            // Taken before SetHolder, so the choices below rest on play and ball as they were at
            // contact.
            const bool inPlay = v.playState == kPlayOn;
            const int32_t ballSpeed = speed;
            const int32_t height = b.position.z;
            b.SetHolder(this);
            if (inPlay) v.Say(Phrase::PlayerName, playerId);
            const CVector carryPoint = position + Along(carry, heading);
            if (height >= 0xF332) {
                SetAnimation(anim::PECHO);
                b.moveDelay = 1;
                b.moveTicks = 4 * 13;
                b.moveTarget = carryPoint;
            } else if (ballSpeed > 0x2666 || height > M / 2) {
                if (animation != anim::CONTROL) SetAnimation(anim::CONTROL);
                b.moveDelay = 1;
                // The ball arrives as the animation ends: if the trap below already started it and
                // it is at frame 3, 24 ticks remain.
                b.moveTicks = std::max(1, 4 * (9 - frame));
                b.moveTarget = carryPoint;
            }
            b.velocity = CVector();
            return;
        }
        const CVector p1 = InFrame(b.path[1], position, heading);
        // Starting the trap one path point early has the animation under way when the ball comes
        // within the box above.
        if (animation != anim::CONTROL && p1.z < 0xD999 && std::abs(p1.y) <= M / 2 &&
            std::llabs(int64_t(p1.x) - carry) <= carry && speed > 0x23D7)
            SetAnimation(anim::CONTROL);
        return;
    }

    if (p0.z < 0x1B333 && std::abs(p0.y) <= M / 2 && p0.x >= 0 && p0.x <= carry) {
        // Above 1.4 m the ball glances on, tilted by 3 to 8 degrees, with 0.65 of its speed.
        if (p0.z > 0x16667) {
            v.PlayEffect("BOTE");
            b.velocity.RotatePitch(546 + MatchRandomBelow(910));
            b.velocity.Scale(0xA666);
        } else if (std::abs(p0.y) <= 21627 && p0.x <= 13107) {
            v.PlayEffect(CVector(b.velocity).Length() > 0x6B84 ? "LEDA" : "BOTE");
            b.velocity.RotateZ(29127 + MatchRandomBelow(7282));
            b.velocity.Scale(0x6666);
        } else {
            v.PlayEffect("BOTE");
            b.velocity.RotateZ(MatchRandomBelow(7282) - 3641);
            b.velocity.Scale(0x8CCC);
        }
        b.Touch(this);
    }
}
