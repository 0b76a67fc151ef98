#pragma once
#include <cstdint>

#include "match/engine/match_player.h"

// The officials: two linesmen, each patrolling one touchline in one half and
// flagging stoppages, and the referee, who follows play and shows the
// whistle, the penalty spot and the cards. Neither touches the ball.

// A linesman's own state, kept in the replay with the figure's.
struct CLinesmanState {
    int32_t lateralSpeed = 0;  // along the touchline, 16.16 m per tick
    int32_t signalStage = 0;   // 0 flag down, 1 raising it, 2 pointing
};

class CMatchLinesman : public CMatchPlayer, public CLinesmanState {
public:
    static constexpr int32_t kMaxSpeed = 5461;
    static constexpr int32_t kAcceleration = 655;
    static constexpr int32_t kFriction = 163;

    int32_t number = 1;
    CDynArray<CLinesmanState> ownHistory;

    CMatchLinesman(CMatchView* view, int32_t number);

    void Reset() override;
    void RecordTick() override;
    void Update() override;

    void FollowBall();
    void SignalThrowIn();
    void SignalCorner();
    void SignalPlay();

private:
    void Signal(int32_t signalState);
};

// The referee's own state, kept in the replay with the figure's: the
// stoppage hold waits on signalling, so a replay must see it again.
struct CRefereeState {
    int32_t runSpeed = 0;  // 0..7099, 16.16 m per tick
    CVector moveDirection;
    int32_t signalTicks = 0;
    uint8_t signalling = 0;
};

class CMatchReferee : public CMatchPlayer, public CRefereeState {
public:
    static constexpr int32_t kMaxRun = 7099;
    static constexpr int32_t kAcceleration = 327;
    static constexpr int32_t kFriction = 163;

    CDynArray<CRefereeState> ownHistory;

    explicit CMatchReferee(CMatchView* view);

    void Reset() override;
    void RecordTick() override;
    void Update() override;

    void FollowPlay();
    void FaceBall();
    void SignalPenalty();
    void SignalFoul();
    void PenaltyKickStance();

private:
    // SignalPenalty step 3 and its card form: runs to the point, true once he
    // has stopped there.
    bool RunToSignalPoint(const CVector& point, int32_t accelerateBeyond);
    void MoveAlong(const CVector& direction, int32_t distance);
    void KeepInsidePitch();
};
