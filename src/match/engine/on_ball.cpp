// The computer's figures when their side has the ball: stepping back
// onside, the shot, the dribble, carrying the ball, the long ball into
// space, the pass under pressure, shaking off a marker, the choice of a
// receiver, and what each role does with and without the ball.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Decides, call by call, what a computer figure does while his side attacks. DecideAttacking tests
// the pointers, then tries the choices in a fixed order and stops at the first that acts;
// TryDribblePast, PlayLongBall and the role methods rely on those tests. A choice that lasts
// several ticks is kept in intent (1 shaking off, 2 dribble, 3 carry, 5 shot, 6 stepping back)
// with intentTicks, intentLength and intentPoint, and wide players also keep defenderPhase. Random
// draws are taken in code order, so moving a condition changes what later draws decide. Lengths
// are 16.16 metres and angles have 65536 to the turn.
CVector ClampToZone(const CBoundingBox& z, CVector p) {
    if (z.min.x <= z.max.x) {
        p.x = std::clamp(p.x, z.min.x, z.max.x);
        p.y = std::clamp(p.y, z.min.y, z.max.y);
        p.z = std::clamp(p.z, z.min.z, z.max.z);
    }
    return p;
}

// Leaves the point alone while the pitch box has no width, and does not touch z at all.
CVector ClampToPitch(const CMatchView& v, CVector p) {
    if (v.pitchBox.min.x < v.pitchBox.max.x) {
        p.x = std::clamp(p.x, v.pitchBox.min.x, v.pitchBox.max.x);
        p.y = std::clamp(p.y, v.pitchBox.min.y, v.pitchBox.max.y);
    }
    return p;
}

// Adds in 64 bits, so two large coordinates of the same sign cannot overflow before the halving.
CVector Midpoint(const CVector& a, const CVector& b) {
    return {int32_t((int64_t(a.x) + b.x) / 2), int32_t((int64_t(a.y) + b.y) / 2), int32_t((int64_t(a.z) + b.z) / 2)};
}

// These are the roles that go to ActCentreForward; 13, 16 and 17, which go to ActStriker, do not
// count here. The helper of the same name in set_pieces.cpp uses another list.
bool IsForward(int32_t role) { return role == 9 || role == 12 || role == 14; }

// A chance of a per mille that may be negative or above 1000.
bool Chance(int64_t perMille) { return MatchChance(int32_t(std::clamp<int64_t>(perMille, -1, 1001))); }

}  // namespace

// Scores each team-mate by the free angle around the line to him, weighted by distance, and
// returns the best or null. The kind narrows the choice: 0 takes anybody, 1 only men in the
// attacking half, 2 nobody more than 4 m further back, 3 only men at least 3 m further forward.
// Callers chain several kinds as fallbacks, so null is a normal answer.
CMatchPlayer* CMatchPlayer::ChoosePassReceiver(int kind) const {
    if (!team || !opponents || !view) return nullptr;
    CMatchPlayer* best = nullptr;
    // Below 10 degrees' worth there is no receiver; 10 itself will do.
    int64_t bestScore = 1819;
    const int32_t mine = DistanceToOwnGoalLine(this);
    for (CMatchPlayer& t : const_cast<CMatchTeam*>(team)->Figures()) {
        if (&t == this || !t.outfield || t.sentOff) continue;
        const int32_t theirs = DistanceToOwnGoalLine(&t);
        // A man 6 m or more behind stays in the running only on a draw by play style, and the draw
        // is made for such men alone.
        if (mine - theirs >= 6 * M && !ChanceByPlayStyle(100, 300, 900)) continue;
        if (kind == 1 && !t.InAttackingHalf(t.position)) continue;
        if (kind == 2 && theirs < mine - 4 * M) continue;
        if (kind == 3 && theirs < mine + 3 * M) continue;
        const int32_t D = HorizontalDistance(position, t.position);
        if (D <= 4 * M) continue;
        const int32_t bt = BearingTo(t.position);
        // The free angle starts at 175 degrees, which is what a pass with no opponent in range is
        // scored on.
        int32_t c = 31858;
        for (const CMatchPlayer& o : opponents->Figures()) {
            if (o.sentOff) continue;
            const int32_t od = HorizontalDistance(position, o.position);
            // Opponents 1.5 m or more beyond the receiver's distance do not count against the
            // pass.
            if (od >= D + 3 * M / 2) continue;
            const int32_t s = AbsI(Angle16(BearingTo(o.position) - bt));
            if (od < 8 * M && s / 2 < c)
                c = s;
            else if (od > D - 8 * M && s < c)
                c = s;
        }
        // The best distance for a pass is 8 m.
        const int64_t off = std::llabs(int64_t(D) - 8 * M) * 10 / 3 / M;
        // Every 3 m away from 8 m adds 10 to the divisor. At 20 m off is 40, so a free angle of
        // 31858 scores 31858 * 100 / 140 = 22755, while at 8 m it keeps its full value.
        int64_t score = int64_t(c) * 100 / (100 + off);
        if (bt >= 29127)
            score /= 2;
        else if (bt >= 18204)
            score = score * 2 / 3;
        if (score > bestScore) bestScore = score, best = &t;
    }
    return best;
}

// Turns a low pass into a high one when an opponent nearer than the receiver stands within 20
// degrees (3640) of the line to him. A pass already asked for high skips the search, and a null
// receiver means no pass.
void CMatchPlayer::PassToTeammate(CMatchPlayer* receiver, bool high, bool firstTime) {
    if (!receiver) return;
    if (!high && opponents) {
        const int32_t rd = HorizontalDistance(position, receiver->position);
        const int32_t rb = BearingTo(receiver->position);
        for (const CMatchPlayer& o : opponents->Figures())
            if (!o.sentOff && HorizontalDistance(position, o.position) < rd &&
                AbsI(Angle16(BearingTo(o.position) - rb)) <= 3640)
                high = true;
    }
    PassTo(receiver, high, firstTime);
}

// Picks the man closest to the pitch's long axis, that is with the smallest y either way; on a tie
// the earlier one stays.
CMatchPlayer* CMatchPlayer::FindTeammateInPenaltyArea() const {
    if (!team) return nullptr;
    CMatchPlayer* best = nullptr;
    for (CMatchPlayer& t : const_cast<CMatchTeam*>(team)->Figures()) {
        if (&t == this || t.sentOff || !InAttackedPenaltyArea(t.position)) continue;
        if (!best || AbsI(t.position.y) < AbsI(best->position.y)) best = &t;
    }
    return best;
}

// Returns false only if a pointer is missing or the role has no method here, which leaves the
// figure without an order from this call. The order is stepping back, shot, dribble, carry, long
// ball, pass under pressure, a marker run already begun, and last the role's own play.
bool CMatchPlayer::DecideAttacking() {
    if (!ball || !team || !opponents || !view) return false;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    const bool holder = b.holder == this;
    const CVector G = AttackedGoalCentre();

    // Back out of an offside position.
    bool stepBack = false;
    // Once begun, stepping back goes on until offsideArea clears; the draw below is only for
    // beginning it.
    if (intent == 6) {
        if (offsideArea)
            stepBack = true;
        else
            intent = 0;
    } else if (b.holder && !holder && InAttackingHalf(position) &&
               DistanceToAttackedGoalLine(this) < DistanceToAttackedGoalLine(b.holder) && offsideArea &&
               RandomFrom(0, 1000) < 200) {
        stepBack = true;
    }
    if (stepBack) {
        // The x is the place in the zone nearest the halfway line: a zone from 10 to 40 m gives 10
        // m, and one that spans 0 gives 0. He keeps his own y as far as the zone allows.
        const CVector p(std::min(zone.max.x, std::max(zone.min.x, 0)), std::clamp(position.y, zone.min.y, zone.max.y),
                        std::min(zone.max.z, std::max(zone.min.z, 0)));
        RunTo(p, 90);
        intent = 6;
        return true;
    }

    if (holder) {
        const int32_t X = HorizontalDistance(position, G);
        if (v.possessionChanges >= 1 && team->tactics[6] == 1 && DistanceToOwnGoalLine(this) < 28 * M) {
            intent = 5;  // a long clearance
        } else {
            // The draws are made even when a shot is already meant.
            const bool open = LaneClearance(opponents, G, M / 2) >= M / 2;
            // In the area the chance grows towards goal: 125 per mille at 15 m, 250 at 5 m, none
            // from 25 m. The second draw comes on every 16th tick of possession wherever he is,
            // also after the first has failed in the area; at 20 m it is 15 - 7 = 8 per mille.
            // Both need the narrow lane to be open.
            if (open && ((InAttackedPenaltyArea(position) && Chance((25 * int64_t(M) - X) * 250 / (20 * M))) ||
                         (possessionTicks % 16 == 0 && Chance(15 - int64_t(X) * 15 / (40 * M))))) {
                intent = 5;
            } else if (X < 28 * M && LaneClearance(opponents, G, 2 * M) >= 2 * M &&
                       MatchChance(IsForward(role) ? 20 : 5)) {
                intent = 5;
            }
        }
        // A meant shot takes over the holder's play until it is struck, as this block returns true
        // either way. F is the widest angle to goal he will shoot from: with shooting and quality
        // adding up to 100 it is 4551 + 910 = 5461, about 30 degrees. Facing the goal he shoots at
        // once, at half of F on half the draws, and at F or wider he only keeps running and
        // turning.
        if (intent == 5) {
            RunTo(G, 90);
            const int32_t bearing = AbsI(BearingTo(G));
            const int32_t F = (shooting + quality) * 9102 / 200 + 910;
            if (Chance(int64_t(F - bearing) * 1000 / F)) {
                ShootAtGoal(false);
                intent = 0;
                defenderPhase = 0;
            }
            return true;
        }
        // CarryForward is asked only when no dribble is on or begun, so the two cannot both set
        // intent in one call.
        if (TryDribblePast() || CarryForward()) return true;
        if (PlayLongBall()) return true;
        // The better the dribbler, the longer he holds on: dribbling 60 gives 200 per mille before
        // the style draw, and 100 gives none.
        if (nearestOpponentAhead < 2 * M && Chance(500 - 5 * dribbling) && ChanceByPlayStyle(500, 750, 100)) {
            if (CMatchPlayer* r = ChoosePassReceiver(0)) {
                PassToTeammate(r, false, false);
                return true;
            }
        }
    }

    // Only continues a run that ActCentreForward began. Without the test on intent, ShakeOffMarker
    // would start one for any role with an opponent within 5 m.
    if (intent == 1 && ShakeOffMarker()) return true;
    switch (role) {
        case 2:
        case 3:
        case 7:
        case 8:
        case 11:
        case 18: return ActWidePlayer();
        case 4: return ActSweeper();
        case 5:
        case 6: return ActCentreBack();
        case 9:
        case 12:
        case 14: return ActCentreForward();
        case 10:
        case 15: return ActCentralMidfielder();
        case 13:
        case 16:
        case 17: return ActStriker();
        default: return false;
    }
}

// The first call picks an opponent to beat and a point to run to; later calls find intent 2 and
// just run there until the time is up.
bool CMatchPlayer::TryDribblePast() {
    if (intent != 2) {
        // Willingness fades with time on the ball. A centre forward in the attacking half after
        // 400 ticks has 1000 - 200 = 800 per mille; a centre back in his own half after 100 ticks
        // has 700, halved to 350.
        const int64_t base = (InAttackingHalf(position) ? 1000 : 750) - possessionTicks / 2;
        if (!Chance(base / (IsForward(role) ? 1 : 2))) return false;
        const CMatchPlayer* near = nullptr;
        int32_t nearDistance = 0;
        for (const CMatchPlayer& o : opponents->Figures()) {
            // Only opponents within 45 degrees of straight ahead are worth dribbling past.
            if (o.sentOff || AbsI(BearingTo(o.position)) >= 8192) continue;
            const int32_t d = HorizontalDistance(position, o.position);
            if (d >= 311296) continue;  // 4.75 m
            if (!near || d < nearDistance) near = &o, nearDistance = d;
        }
        if (!near || !MatchChance(near->speed < speed ? 800 : 400)) return false;
        intent = 2;
        intentTicks = 0;
        intentLength = 60 + MatchRandomBelow(50);
        // The heading is the line to the opponent turned by 35 to 65 degrees: a draw under 30
        // degrees (5463) less 65 (11833). Adding 100 degrees (18204) on half the draws gives the
        // same span on the other side.
        int32_t a = PitchAngle(WrapSub(near->position.x, position.x), WrapSub(near->position.y, position.y)) +
                    MatchRandomBelow(5463) - 11833;
        if (MatchChance(500)) a += 18204;
        intentPoint = position + Along(20 * M, a);
        intentPoint.z = 0;
    }
    RunTo(ClampToZone(zone, intentPoint), 90);
    if (++intentTicks >= intentLength) intent = 0;
    return true;
}

// Runs out to a random point 20 m away for intentLength ticks, then back towards the start for as
// long again. It begins only with an opponent nearer than 5 m.
bool CMatchPlayer::ShakeOffMarker() {
    if (intent != 1) {
        if (nearestOpponent >= 5 * M) return false;
        intent = 1;
        intentTicks = 0;
        intentLength = 50 + MatchRandomBelow(50);
        intentPoint = position;
        intentPoint2 = position + Along(20 * M, MatchRandom() * 255 / 128);
        intentPoint2.z = 0;
    } else if (nearestOpponent > 5 * M || intentTicks >= 2 * intentLength) {
        // The marker is more than 5 m off, or the way out and back is done. False lets the caller
        // give another order in the same tick.
        intent = 0;
        return false;
    }
    if (intentTicks < intentLength)
        RunTo(intentPoint2, 90);
    else
        RunTo(intentPoint, 40);
    ++intentTicks;
    return true;
}

// Carries the ball out of his own half early in a possession while nobody is near. The conditions
// to go on are tested on the first tick too, and when they fail false lets DecideAttacking try the
// long ball at once.
bool CMatchPlayer::CarryForward() {
    if (intent != 3) {
        if (!InOwnHalf(position) || possessionTicks >= 30 || nearestOpponent < 8 * M ||
            !ChanceByPlayStyle(20, 300, 800))
            return false;
        intent = 3;
        intentTicks = 0;
        intentLength = 30 + MatchRandomBelow(160);
    }
    if (!InOwnHalf(position) || nearestOpponent < 8 * M || intentTicks >= intentLength) {
        intent = 0;
        return false;
    }
    // The target is the other goal line at his own y, so he runs straight up the pitch.
    RunTo({WrapNeg(ownGoalX), position.y, 0}, 9);
    ++intentTicks;
    return true;
}

// Three draws must succeed before receivers are looked at. A centre forward 15 m from goal with
// tactics[2] at 50 has 600, 600 and 400 per mille, together about 144. A higher tactics[2] makes
// the long ball rarer.
bool CMatchPlayer::PlayLongBall() {
    const int32_t own = DistanceToOwnGoalLine(this), att = DistanceToAttackedGoalLine(this);
    if (own <= 26 * M || att <= 9 * M) return false;
    const int32_t p = team->tactics[2];
    if (!MatchChance((att < 20 * M ? 500 : 200) + (IsForward(role) ? 100 : 200))) return false;
    if (!Chance((125 - int64_t(p)) * 8)) return false;
    if (!MatchChance(role == 2 || role == 3 || role == 7 || role == 11 ? 800 : 400)) return false;
    const CVector G = AttackedGoalCentre();
    const int32_t up = ownGoalX < 0 ? 0 : 0x8000;
    CMatchPlayer* best = nullptr;
    int32_t bestSpace = 0;
    CVector bestPoint;
    for (CMatchPlayer& t : team->Figures()) {
        if (&t == this || !t.outfield || t.sentOff) continue;
        const int32_t theirs = DistanceToOwnGoalLine(&t);
        // A receiver is further up the pitch than the passer, or nearer the middle and less than
        // 12 m behind him.
        if (!(theirs > own || (AbsI(t.position.y) < AbsI(position.y) && theirs > own - 12 * M))) continue;
        const int32_t D = HorizontalDistance(position, t.position);
        if (D <= 9 * M || D >= 45 * M) continue;
        if (t.offsideArea && !MatchChance(200)) continue;
        const int32_t toGoal = PitchAngle(WrapSub(G.x, t.position.x), WrapSub(G.y, t.position.y));
        // The direction lies halfway between straight up the pitch and the receiver's line to
        // goal: with the goal 40 degrees off, it is 20 degrees.
        const int32_t dir = up + Angle16(toGoal - up) / 2;
        CVector S = ClampToPitch(*view, position + Along(D / 5, dir));
        S.z = 0;
        const int32_t sb = BearingTo(S);
        int32_t space = 200 * M;
        for (const CMatchPlayer& o : opponents->Figures()) {
            if (o.sentOff) continue;
            const bool near = HorizontalDistance(position, o.position) <= 6 * M;
            const bool inLine = AbsI(Angle16(BearingTo(o.position) - sb)) <= 3641;
            if (near && inLine) {
                space = 0;
                break;
            }
            // An opponent outside the box of the present space cannot make it smaller, so the
            // distance is not worked out for him.
            if (!o.position.IsNear(S, space, space, space)) continue;
            space = std::min(space, HorizontalDistance(S, o.position));
            // Below 7 m the receiver cannot meet the 9 m asked for after the loop, so the exact
            // figure no longer matters.
            if (space < 7 * M) break;
        }
        if (space > bestSpace) best = &t, bestSpace = space, bestPoint = S;
    }
    if (!best || bestSpace <= 9 * M || nearestOpponentAhead >= best->nearestOpponent) return false;
    // With no opponent within 10 m ahead the passer keeps the ball, unless the chosen point is in
    // the penalty area.
    if (!InAttackedPenaltyArea(bestPoint) && nearestOpponentAhead >= 10 * M) return false;
    // Dividing by 655, a hundredth of a metre, gives about 100 per mille for each metre from goal:
    // 500 at 5 m, certain from 10 m.
    PassToTeammate(best, true, Chance(DistanceToAttackedGoalLine(best) / 655));
    return true;
}

// Sets phase 1 and the point ActWidePlayer then runs to with the ball: as far forward as the zone
// goes, at the height of attackPosition. The back roles go wider, halfway to the touchline: 20 m
// with a half width of 34 m gives 27 m.
void CMatchPlayer::ChooseSupportPoint() {
    defenderPhase = 1;
    const bool back = role == 2 || role == 3 || role == 5 || role == 6;
    CVector s;
    s.x = std::clamp(WrapNeg(ownGoalX), zone.min.x, zone.max.x);
    if (back) {
        const int32_t touch = attackPosition.y < 0 ? WrapNeg(view->halfWidth) : view->halfWidth;
        s.y = int32_t((int64_t(attackPosition.y) + touch) / 2);
    } else {
        s.y = attackPosition.y;
    }
    s.y = std::clamp(s.y, zone.min.y, zone.max.y);
    s.z = std::clamp(0, zone.min.z, zone.max.z);
    s.x = WrapAdd(s.x, MatchRandom() * 12 - 3 * M);
    s.y = WrapAdd(s.y, MatchRandom() * 12 - 3 * M);
    // The random shift may have carried the point out of the zone, so it is clamped again, now to
    // a box half a metre smaller.
    CBoundingBox inner = zone;
    inner.Shrink(M / 2);
    supportPoint = ClampToZone(inner, s);
    RunTo(supportPoint, 90);
}

// With the ball he looks for a man in the attacking half first, on 1000 - 10 * tactics[2] per
// mille, then for one not far behind, then for anybody. The run towards goal is ordered first, so
// he moves on if nobody is found.
bool CMatchPlayer::ActCentreBack() {
    const int32_t p = team->tactics[2];
    if (ball->holder != this) {
        RunTo(attackPosition, team->tactics[4] != 0 ? 9 : 40);
        return true;
    }
    RunTo(AttackedGoalCentre(), 90);
    CMatchPlayer* r = MatchChance(1000 - 10 * p) ? ChoosePassReceiver(1) : nullptr;
    if (!r) r = ChoosePassReceiver(2);
    if (!r) r = ChoosePassReceiver(0);
    if (r) PassToTeammate(r, false, false);
    return true;
}

bool CMatchPlayer::ActSweeper() {
    const int32_t p = team->tactics[2];
    if (ball->holder != this) {
        CVector at = attackPosition;
        // Keeps his own y but falls level with the team's deepest player.
        if (team->deepest && team->deepest != this) at.x = team->deepest->position.x;
        RunTo(at, team->tactics[4] != 0 ? 9 : 40);
        return true;
    }
    RunTo(ClampToZone(zone, AttackedGoalCentre()), 9);
    // There is no fallback here: if the draw asks for a man further forward and none is found, he
    // keeps the ball this tick.
    if (MatchChance(1000 - 10 * p)) {
        if (CMatchPlayer* r = ChoosePassReceiver(3)) PassToTeammate(r, false, true);
    } else if (CMatchPlayer* r = ChoosePassReceiver(0)) {
        PassToTeammate(r, false, false);
    }
    return true;
}

bool CMatchPlayer::ActCentralMidfielder() {
    const int32_t p = team->tactics[2];
    CMatchBall& b = *ball;
    if (b.holder != this) {
        // The target is half the ball's place and a quarter each of the two positions: ball at 20
        // m, positions at 0 and 8 m, gives 12 m, then clamped to the zone.
        const CVector shape = Midpoint(GetTacticalPosition(), attackPosition);
        RunTo(ClampToZone(zone, Midpoint(b.position, shape)), 40);
        return true;
    }
    const CVector G = AttackedGoalCentre();
    RunTo(G, 90);
    // He turns first: no pass is considered until the goal is within 40 degrees of his heading.
    if (AbsI(BearingTo(G)) >= 7282) return true;
    if (ChanceByPlayStyle(20, 280, 700)) {
        if (CMatchPlayer* r = ChoosePassReceiver(0)) {
            PassToTeammate(r, false, false);
            return true;
        }
    }
    CMatchPlayer* r = nullptr;
    if (MatchChance(10 * p)) {
        CMatchPlayer* back = ChoosePassReceiver(2);
        if (back && HorizontalDistance(position, back->position) > 6 * M) r = back;
    }
    if (!r) r = ChoosePassReceiver(1);
    if (r) PassToTeammate(r, false, true);
    return true;
}

bool CMatchPlayer::ActCentreForward() {
    const int32_t p = team->tactics[2];
    CMatchBall& b = *ball;
    const CVector G = AttackedGoalCentre();
    if (b.holder == this) {
        if (nearestOpponentAhead < 2 * M) {
            CMatchPlayer* r = MatchChance(1000 - 10 * p) ? ChoosePassReceiver(1) : nullptr;
            if (!r) r = ChoosePassReceiver(2);
            if (!r) r = ChoosePassReceiver(0);
            if (r) PassToTeammate(r, false, false);
        } else {
            RunTo(G, 90);
        }
        return true;
    }
    const int32_t mine = HorizontalDistance(position, G);
    // He goes for a loose ball unless he is at least 8 m nearer the goal than it is. From 12 m he
    // leaves a ball 21 m out and chases one 19 m out.
    if (!b.holder && !(mine + 8 * M <= HorizontalDistance(b.position, G))) {
        RunTo(b.position, 90);
    } else if (nearestOpponent > 4 * M) {
        RunTo(ClampToZone(zone, Midpoint(b.position, attackPosition)), 90);
    } else if (std::llabs(int64_t(b.position.x) - G.x) >= int64_t(mine) + 12 * M) {
        // He is closely marked and the ball is well behind him, so he tries to lose the marker;
        // intent 1 then lets DecideAttacking carry the run on.
        if (!ShakeOffMarker()) RunTo(attackPosition, 90);
    } else {
        RunTo(attackPosition, 90);
    }
    return true;
}

// Plays like ActCentreForward without the ball. With it he may pass on a style draw, now and then
// tries a pass from further than a third of the half length, and otherwise runs at goal.
bool CMatchPlayer::ActStriker() {
    const int32_t p = team->tactics[2];
    if (ball->holder != this) return ActCentreForward();
    const CVector G = AttackedGoalCentre();
    if (ChanceByPlayStyle(20, 280, 700)) {
        if (CMatchPlayer* r = ChoosePassReceiver(0)) {
            PassToTeammate(r, false, false);
            return true;
        }
    }
    if (MatchChance(50) && HorizontalDistance(position, G) > view->halfLength / 3) {
        CMatchPlayer* r = MatchChance(10 * p) ? ChoosePassReceiver(3) : ChoosePassReceiver(1);
        if (r) {
            PassToTeammate(r, false, true);
            return true;
        }
    }
    RunTo(G, 90);
    return true;
}

// With the ball, phase 1 runs to supportPoint and crosses there, phase 2 runs at goal and crosses
// as soon as it finds a man, and other phases choose afresh. Without it, phase 3 holds
// attackPosition and phase 4 pushes to the front of the zone.
bool CMatchPlayer::ActWidePlayer() {
    const int32_t p = team->tactics[2];
    const int32_t style = team->tactics[4];
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    const CVector G = AttackedGoalCentre();
    if (b.holder == this) {
        auto cross = [&](CMatchPlayer* r, bool firstTime) {
            PassToTeammate(r, HorizontalDistance(position, r->position) > 10 * M, firstTime);
        };
        if (defenderPhase == 1) {
            if (position.IsNear(supportPoint, 4 * M, 4 * M, 4 * M)) {
                CMatchPlayer* r = FindTeammateInPenaltyArea();
                if (!r) r = ChoosePassReceiver(2);
                if (r)
                    cross(r, Chance(DistanceToAttackedGoalLine(r) / 655));
                else
                    defenderPhase = 2;
            } else {
                RunTo(supportPoint, 90);
                // Tested for equality so that the event goes out on one tick and not on each one
                // after it.
                if (possessionTicks == 360) v.PostEvent(17, this, 0);
            }
            return true;
        }
        if (defenderPhase == 2) {
            RunTo(G, 90);
            CMatchPlayer* r = FindTeammateInPenaltyArea();
            if (!r) r = ChoosePassReceiver(2);
            if (r)
                cross(r, true);
            else if (!position.IsInBox(zone) && MatchChance(500))
                Pass();
            return true;
        }
        // A ball that did not come from a team-mate's kick (won, picked up
        // loose or let go by the other side) may start an overlapping run.
        const bool fromTeamMate = b.shooter && b.shooter != this && b.shooter->side == side;
        if (!fromTeamMate && MatchChance(team->tactics[3] * 10)) {
            defenderPhase = 2;
            RunTo(G, 90);
            return true;
        }
        if (ChanceByPlayStyle(900, 600, 300)) {
            ChooseSupportPoint();
            return true;
        }
        if (ChanceByPlayStyle(20, 280, 700)) {
            CMatchPlayer* r = ChoosePassReceiver(0);
            // The pass must be long enough for the team's style: more than 6 m with tactics[2] at
            // 50, more than 12 m at 0.
            if (r && HorizontalDistance(position, r->position) > (100 - p) * 12 * M / 100) {
                PassToTeammate(r, false, false);
                return true;
            }
        }
        CMatchPlayer* r = nullptr;
        if (MatchChance(10 * p)) {
            CMatchPlayer* back = ChoosePassReceiver(2);
            if (back && HorizontalDistance(position, back->position) > 6 * M) r = back;
        }
        if (!r) r = ChoosePassReceiver(1);
        if (r)
            PassToTeammate(r, false, true);
        else
            ChooseSupportPoint();
        return true;
    }
    // Phases 1 and 2 belong to play with the ball, so once it is gone they are replaced. Until he
    // is on the ball's side he waits at attackPosition, and the draw between 3 and 4 is made once
    // and kept.
    if (defenderPhase <= 2) {
        if (OnBallSide())
            defenderPhase = MatchChance(style == 1 ? 800 : 500) ? 3 : 4;
        else {
            RunTo(attackPosition, 40);
            return true;
        }
    }
    if (defenderPhase == 3) {
        RunTo(attackPosition, style == 1 ? 40 : 90);
    } else {
        const CVector at(std::clamp(WrapNeg(ownGoalX), zone.min.x, zone.max.x),
                         std::clamp(attackPosition.y, zone.min.y, zone.max.y), std::clamp(0, zone.min.z, zone.max.z));
        RunTo(at, 90);
    }
    return true;
}
