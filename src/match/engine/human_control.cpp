// The figure a human steers: eight-way running relative to the camera,
// aiming at set pieces, and the two action keys (pass or shoot with the
// ball, tackle or hand control on without it).
#include <algorithm>

#include "match/engine/match_view.h"

namespace {

// By right + 2 up + 4 left + 8 down; -1: no direction (opposite keys cancel).
constexpr int32_t kDirections[16] = {-1,     0,      16384, 8192,   -32768, -1,     24576,  16384,
                                     -16384, -8192,  -1,    0,      -24576, -16384, -32768, -1};

struct Limits {
    int16_t low, high;
};

// Columns: y <= 0 and x >= 0, y <= 0 and x < 0, y > 0 and x >= 0, y > 0 and x < 0.
constexpr Limits kThrowIn[4] = {{910, 31858}, {910, 31858}, {-31858, -910}, {-31858, -910}};
constexpr Limits kCorner[4] = {{16566, 32586}, {182, 16202}, {-32586, -16566}, {-16202, -182}};
// A penalty's limits hold for the heading plus a quarter turn.
constexpr Limits kPenalty[4] = {{10012, 22756}, {-22756, -10012}, {10012, 22756}, {-22756, -10012}};

bool ActionUnderWay(const CMatchPlayer& f) {
    switch (f.animation) {
        case anim::PASE:
        case anim::TIRO:
        case anim::ENTRADA:
        case anim::ENTRADA2:
        case anim::PORCHUT:
        case anim::PORPASE: return true;
        case anim::CONTROL: return f.frame <= 4;
        case anim::PECHO: return f.frame <= 8;
        case anim::SACAR: return f.actionTimer <= 0;  // the run-up has begun
        default: return false;
    }
}

}  // namespace

void CMatchPlayer::ThinkHuman() {
    if (!view || !team || !ball) return;
    CMatchView& v = *view;
    const uint8_t* k = team->controls;  // right, up, left, down, first, second
    const int32_t state = v.playState;

    // Keeps the computer's bookkeeping of the figure going; its choice is
    // the user's to make.
    if (outfield && state == kPlayOn) DecideIntent();

    const bool aiming = (state == kPlayThrowIn || state == kPlayCorner || state == kPlayFreeKick || state == kPlayPenalty) && v.restartTaker == this;
    if (aiming) {
        int32_t a = heading;
        if (k[0]) a -= 128;
        if (k[2]) a += 128;
        if (state == kPlayPenalty) a += 0x4000;
        if (state != kPlayFreeKick) {
            const int column = (position.y > 0 ? 2 : 0) + (position.x < 0 ? 1 : 0);
            const Limits& l = state == kPlayThrowIn ? kThrowIn[column] : state == kPlayCorner ? kCorner[column] : kPenalty[column];
            a = std::clamp<int32_t>(int16_t(a), l.low, l.high);
        }
        if (state == kPlayPenalty) a -= 0x4000;
        Steer(int32_t(int16_t(a)));
    } else if (animation >= anim::PARADOS && animation <= anim::CORREN && state == kPlayOn) {
        directionHeld = k[0] || k[1] || k[2] || k[3];
        const int32_t d = kDirections[(k[0] ? 1 : 0) + (k[1] ? 2 : 0) + (k[2] ? 4 : 0) + (k[3] ? 8 : 0)];
        // The camera's direction to the nearest eighth of a turn: up runs
        // away from the viewer.
        const int32_t wanted = ((int32_t(v.viewAngle) + 0x1000) & 0xE000) + d - 0x4000;
        if (d != -1 && uint16_t(wanted) != 0xFFFF)
            RunInDirection(int32_t(int16_t(wanted)), 100);
        else
            Steer(heading);
    }

    if (ActionUnderWay(*this)) return;
    if (IsBallHolder()) {
        const bool penalty = state == kPlayPenalty;
        const bool passKey = !penalty && (k[4] || (state == kPlayKickOff && k[5]));
        if (passKey)
            Pass();
        else if (k[5])
            ShootAtGoal(false);
        // A shot refuses the set-piece stance and a pass at a corner only
        // ends the wait: the key starts the taker's run-up, which ends in
        // the kick along his aim, rather than the wait running out.
        if ((passKey || k[5]) && animation == anim::SACAR && actionTimer >= 0) actionTimer = 1;
        return;
    }
    if (k[4]) TryTackle(true);
    const bool ownPass = ball->passReceiver && ball->passReceiver->side == side;
    // Letting go of the second key hands control to the nearest figure in
    // front of the ball, even while a direction is held.
    if (!k[5] && shotPower != 0 && !ownPass) {
        team->SelectDesignated(true);
        shotPower = 0;
        // The direction held is the user's, not this figure's: the figure
        // he now steers holds it too, so that the step's closing choice
        // keeps him even when his own tick ran before this one.
        if (CMatchPlayer* next = team->designated; next && next != this)
            next->directionHeld = k[0] || k[1] || k[2] || k[3];
    }
}
