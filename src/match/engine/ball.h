#pragma once
#include <cstdint>

#include "match/engine/pitch_geometry.h"
#include "match/engine/pitch_object.h"

class CMatchView;
class CMatchPlayer;

// The ball's state that a replay stores and takes back, as one block.
struct CBallReplayState {
    CMatchPlayer* holder = nullptr;        // at the feet or in the hands
    CMatchPlayer* lastTouch = nullptr;     // deflections included
    CMatchPlayer* lastPlayer = nullptr;    // last holder (credited with a goal)
    CMatchPlayer* passReceiver = nullptr;  // of the last kick when it was a pass
    CMatchPlayer* shooter = nullptr;       // whose shot is in flight
    int32_t touchSide = -1;
    int32_t prevTouchSide = -2;
    int32_t timerA = 0;
    uint8_t visible = 1;
    uint8_t enteredPitch = 1;  // inside the pitch since the restart (or bounced)
    uint8_t throughBall = 0;   // the figure code's
    uint8_t inHands = 0;       // a keeper holds it: it does not move by itself
    uint8_t kickByte = 0;      // the kicker's; a bounce clears it
    int32_t moveDelay = 0;     // a scripted move: ticks before it starts
    int32_t moveTicks = 0;     // and ticks left
    int32_t timerB = 0;
    int32_t stageTicks[3] = {};
    int32_t touchCount = 0;
    CVector restPoint;     // where a rolling ball is heading
    CVector restartSpot;
    CVector moveTarget;
    CVector stageStarts[3];      // top of the flight (or start), or a roll's midpoint
    CVector stageEnds[3];        // landing point, or a roll's end
    CVector stageVelocities[3];  // velocity at the start of the next stage
    CVector path[16];            // every 4 ticks
};

// The ball: flies, bounces, rolls and spins, hits the goal frames, nets and
// hoardings, knows who has it, predicts its course and judges the line
// crossings that stop play. Positions are of the point on the ground under
// its centre; the centre is one radius higher.
class CMatchBall : public CPitchObject, public CBallReplayState {
public:
    static constexpr int32_t kRadius = 9175;             // 0.14 m
    static constexpr int32_t kGravity = -178;            // per tick per tick
    static constexpr int32_t kGroundKeep = 50462;        // of the horizontal speed (0.77)
    static constexpr int32_t kGroundBounce = 39976;      // of the vertical speed (0.61)
    static constexpr int32_t kStopBounce = 655;          // slower bounces stop
    static constexpr int32_t kRollFriction = 34;         // per tick per tick
    static constexpr int kMaxHitsPerTick = 8;
    static constexpr int kGoalFrameSolids = 6;  // two bars, four posts

    CMatchView* view = nullptr;
    uint8_t bright = 1;  // sprite row choice
    CDynArray<CBallReplayState> history;
    mutable CVector angleOf;          // VelocityAngle's (0, 0) has angle 0
    mutable int32_t velocityAngle = 0;

    explicit CMatchBall(CMatchView* owner) : view(owner) {}

    void Reset() override;
    void RecordTick() override;
    void Update() override;

    // The figure code's.
    void SetHolder(CMatchPlayer* figure);
    void Touch(CMatchPlayer* figure);
    void ReleaseHolder(CMatchPlayer* figure) {
        if (holder == figure) holder = nullptr;
    }
    void ClearHolder() { holder = nullptr; }

    // The stoppage logic's line checks; each may set restartSpot.
    bool IsHeld();
    bool CheckGoal();
    bool InAttackedHalfOf(int side) const;
    bool CheckCorner();
    bool CheckGoalKick();
    bool CheckTouchline();

    void Predict();
    // PitchAngle of the velocity, kept for the velocity it was found for.
    int32_t VelocityAngle() const {
        if (!(velocity == angleOf)) {
            angleOf = velocity;
            velocityAngle = PitchAngle(velocity.x, velocity.y);
        }
        return velocityAngle;
    }
    void CountShot(bool onTarget);

    // Ticks for a roll at v to stop under the friction f.
    static int32_t StopTicks(const CVector& v, const CVector& f);
    static CVector Friction(const CVector& v);

private:
    // One tick's step of a scripted move, stopped at the goal frame.
    void ScriptedStep(const CVector& step);
    void Collide();
    // A goal frame's bounce: its sound, and the shot's event when it comes
    // back into play; at is the centre where it met the frame.
    void OnGoalFrameHit(const CVector& at);
    // Bounces the rest of the tick's path (from -> centre + velocity) off the
    // frame where it would go into a post or the bar.
    void KeepOutOfGoalFrame(const CBoundingBox (&solids)[kGoalFrameSolids], CVector& centre, CVector from);
    void GroundAndAir();
    void JudgeShotOffTarget();
    void KeepOutsideNet();
    void JudgeMiss();
    bool ShooterInAttackedArea(int32_t maxAbsY) const;
};
