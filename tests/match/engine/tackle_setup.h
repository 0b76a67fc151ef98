#pragma once
// One tick of a sliding tackle at its contact frame: the tackler at the
// centre spot facing along x, his target standing at victimAt, the ball out
// of reach (the tackle has not won it) and the referee's last call cleared.
#include "match/engine/match_view.h"

inline void TackleOnce(CMatchView& view, CMatchPlayer& t, CMatchPlayer& v, const CVector& victimAt, int16_t victimHeading) {
    constexpr int32_t M = CMatchPlayer::M;
    t.position.Set(0, 0, 0);
    t.heading = 0;
    v.position = victimAt;
    v.heading = victimHeading;
    v.SetAnimation(anim::PARADOS);
    t.SetAnimation(anim::ENTRADA);
    t.frame = 4;
    t.framePhase = 1;
    t.tackleTarget = &v;
    t.tackleContact = t.wonBall = 0;
    t.booked = t.sentOff = 0;
    view.fouler = nullptr;
    view.foulFlags = 0;
    view.ball.position.Set(20 * M, 20 * M, 0);
    view.ball.ClearHolder();
    t.UpdateTackle();
}
