// The computer's figures when their side does not have the ball: the entry
// of a figure's decision, marking an opponent (loose or tight, with the
// line held), covering behind as the sweeper, and falling back to the
// shape between the tactic's place and the ball.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

constexpr int32_t M = kFixedOne;

CVector ClampToZone(const CMatchPlayer& f, CVector p) {
    const CBoundingBox& z = f.zone;
    if (z.min.x <= z.max.x) {
        p.x = std::clamp(p.x, z.min.x, z.max.x);
        p.y = std::clamp(p.y, z.min.y, z.max.y);
        p.z = std::clamp(p.z, z.min.z, z.max.z);
    }
    return p;
}

CVector Midpoint(const CVector& a, const CVector& b) {
    return {int32_t((int64_t(a.x) + b.x) / 2), int32_t((int64_t(a.y) + b.y) / 2), int32_t((int64_t(a.z) + b.z) / 2)};
}

// From his own goal line, the distance at which a holder is pressed.
int32_t PressingDistance(int32_t setting) { return setting <= 0 ? 75 * M : setting == 1 ? 40 * M : 0; }

}  // namespace

bool CMatchPlayer::DecideIntent() {
    if (!ball || !team || !view) return false;
    CMatchBall& b = *ball;
    possessionTicks = b.holder == this ? possessionTicks + 1 : 0;
    if (IsUserSteered()) return true;
    if (team->nearestToBall == this && !b.holder) {
        RunToIntercept();
        return true;
    }
    return b.touchSide == side ? DecideAttacking() : DecideDefending();
}

CVector CMatchPlayer::GetTacticalPosition() const {
    CVector p = defencePosition;
    if (!view || !ball || !team) return p;
    const int64_t L = view->halfLength;
    const int64_t ballFromGoal = std::llabs(int64_t(ball->position.x) - ownGoalX);
    const int32_t pressing = team->tactics[7];
    const bool forward = pressing >= 2 || (pressing == 1 ? ballFromGoal < 4 * L / 3 : ballFromGoal < 2 * L / 3);
    if (forward) p.x = int32_t(p.x - (int64_t(ownGoalX) + p.x) / 33);
    return p;
}

int32_t CMatchPlayer::MarkingDistance(const CMatchPlayer& r) const {
    const int32_t L = view ? view->halfLength : 0;
    if (L <= 0) return 0;
    // 8 m a goal line's length away from a man without the ball.
    const int64_t ticks = std::max(r.possessionTicks, 0);
    const int32_t factor = ticks == 0 ? 8 * M : int32_t(int64_t(800) * M / (ticks + 100));
    const int32_t b = MulDiv(DistanceToAttackedGoalLine(&r), factor, L);
    return b < 0 ? 4 * M : std::min(4 * M, b);
}

bool CMatchPlayer::DecideDefending() {
    if (!ball || !team || !view) return false;
    CMatchBall& b = *ball;
    // A goalkeeper with the ball, in his hands or at his feet: back to the places.
    if (b.holder && b.holder->slot == 0) {
        RunTo(GetTacticalPosition(), 90);
        return true;
    }
    const CVector goal = OwnGoalCentre();
    if (CMatchPlayer* r = markedOpponent) {
        const int32_t toGoal = PitchAngle(WrapSub(goal.x, r->position.x), WrapSub(goal.y, r->position.y));
        CVector mark = r->position + Along(MarkingDistance(*r), toGoal);
        mark.z = 0;
        const bool holds = b.holder == r;
        const bool pressed = DistanceToOwnGoalLine(r) > PressingDistance(team->tactics[7]) || r->possessionTicks > 600;
        const bool close = position.IsNear(mark, 2 * M, 2 * M, 2 * M);
        // The distance to him matters only for a tackle on the ball.
        const bool onBall = b.passReceiver == r || holds;
        const int32_t gap = onBall ? HorizontalDistance(position, r->position) : 0;
        if (b.passReceiver == r || (holds && close && pressed)) {
            RunTo(ClampToZone(*this, Midpoint(mark, r->position)), 90);
            if (gap < RandomFrom(0, 170393)) TryTackle(false);
            return true;
        }
        // The line holds instead of dropping back with a runner just ahead of it.
        if (AbsI(WrapSub(mark.y, position.y)) < 22937 && DistanceToOwnGoalLine(this) < DistanceToAttackedGoalLine(r) &&
            AbsI(WrapSub(mark.x, position.x)) < 3 * M &&
            std::llabs(int64_t(position.x) - r->position.x) < std::llabs(int64_t(mark.x) - r->position.x))
            mark.x = position.x;
        RunTo(ClampToZone(*this, mark), 90);
        if (holds && gap < int32_t(int64_t(MatchRandom()) * 819 / 128)) {
            const int32_t setting = team->tactics[8];
            const bool deepest = team->deepest == this;
            const int32_t chance = setting <= 0 ? 20 : setting == 1 ? (deepest ? 400 : 100) : (deepest ? 800 : 200);
            if (MatchChance(chance)) TryTackle(false);
        }
        return true;
    }
    CMatchPlayer* receiver = b.passReceiver;
    if (receiver && !b.holder && InOwnPenaltyArea(position) && InOwnPenaltyArea(receiver->position)) {
        RunToIntercept();
        return true;
    }
    if (role != 4) {
        RunTo(ClampToZone(*this, Midpoint(GetTacticalPosition(), b.position)), 90);
        return true;
    }
    DefendSweeper();
    return true;
}

void CMatchPlayer::DefendSweeper() {
    if (!ball || !team || !view) return;
    CMatchBall& b = *ball;
    const CVector goal = OwnGoalCentre();
    CVector cover = GetTacticalPosition();
    if (CMatchPlayer* h = b.holder) {
        const int32_t toGoal = PitchAngle(WrapSub(goal.x, h->position.x), WrapSub(goal.y, h->position.y));
        CVector mark = h->position + Along(MarkingDistance(*h), toGoal);
        mark.z = 0;
        mark = ClampToZone(*this, mark);
        const bool inBox = h->InAttackedPenaltyArea(h->position);
        const bool loose = !h->markedBy && HorizontalDistance(h->position, position) < 12 * M &&
                           HorizontalDistance(h->position, goal) < view->halfLength / 2;
        if (inBox || loose) {
            const int64_t gap = HorizontalDistance(position, mark);
            if (MatchChance(int32_t(1000 - std::min<int64_t>(gap * 1000 / (3 * M), 1000)))) TryTackle(false);
            RunTo(mark, 90);
            return;
        }
        cover.x = int32_t((int64_t(mark.x) + 2 * int64_t(goal.x) + cover.x) / 4);
        cover.y = int32_t((int64_t(mark.y) + 2 * int64_t(goal.y) + cover.y) / 4);
        cover.z = 0;
        cover = ClampToZone(*this, cover);
    }
    if (team->deepest && team->deepest != this) cover.x = team->deepest->position.x;
    RunTo(cover, 90);
}
