// The goalkeeper's own tick: the ball in his hands (kick or throw), the way
// back into his area, where he stands while play runs, the dive or catch he
// picks from the ball's predicted path, and at the moment of contact whether
// his hands hold the ball, push it away or miss it.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

int32_t Speed2D(const CVector& v) { return GroundLength(v.x, v.y); }

// The index follows the order of the controls array: 0 right, 1 up, 2 left, 3 down, 4 first key, 5
// second key. A figure without a team holds no key.
bool KeyHeld(const CMatchPlayer& f, int key) { return f.team && f.team->controls[key] != 0; }

// The stances from which ThinkKeeper may place him anew or start a dive; in other animations it
// leaves him to finish.
bool Waiting(int32_t a) {
    return a == anim::PORPARADO || a == anim::PORAGACHADO || a == anim::PORANDA || a == anim::PORCORRE;
}

// The dives, the catches and what follows them, up to the high ball's punch.
bool DiveOrCatch(int32_t a) { return a >= anim::PORTIRABAJOI && a <= anim::PORDESPEJA; }

bool Negative(int32_t v) { return v < 0; }  // zero counts as positive

// A cube around b rather than a sphere, with the limit itself outside. The differences are taken
// in 64 bits so that far apart coordinates cannot overflow.
bool NearOnAllAxes(const CVector& a, const CVector& b, int32_t r) {
    return std::llabs(int64_t(a.x) - b.x) < r && std::llabs(int64_t(a.y) - b.y) < r &&
           std::llabs(int64_t(a.z) - b.z) < r;
}

}  // namespace

// The row order matters. Rows 0 and 1 have no dive animation (-1) and StartDive settles them at
// once; rows 2 to 8 are settled later by KeeperContact, which refuses other indices. ChooseDive
// can be told to start at row 2 to leave out the certain catches, and it recognises the high catch
// by its hands height of 0x1CCCC.
const CKeeperDive CMatchPlayer::kKeeperDives[9] = {
    {-1, anim::PORCOGEBAJO, 12, 0x1B333, 0, 0x4000, 0x14CCC, 104857},
    {-1, anim::PORCOGEMEDIO, 12, 0x9999, 0, 0x10000, 0x6666, 22937},
    {anim::PORDESPEJA, anim::PORCOGEALTO, 20, 0x9999, 0, 0x1CCCC, 0x6666, 32768},
    {anim::PORSALEI, anim::PORSALEIB, 20, 0x21999, 0x3555, 0x3333, 0x18CCC, 65536},
    {anim::PORTIRABAJOI, anim::PORTIRABAJOIB, 20, 0x21999, 0x3555, 0xF333, 0x18CCC, 72089},
    {anim::PORTIRAALTOI, anim::PORTIRAALTOIB, 20, 0x21999, 0x3555, 0x1B333, 0x18CCC, 98304},
    {anim::PORSALED, anim::PORSALEDB, 20, 0x21999, -0x3555, 0x3333, 0x18CCC, 65536},
    {anim::PORTIRABAJOD, anim::PORTIRABAJODB, 20, 0x21999, -0x3555, 0xF333, 0x18CCC, 72089},
    {anim::PORTIRAALTOD, anim::PORTIRAALTODB, 20, 0x21999, -0x3555, 0x1B333, 0x18CCC, 98304},
};

// Falls linearly with the ball's speed: with handling 80 it is 720 at speed 19715, about twice
// that for a still ball, and zero at 39321.
int32_t CMatchPlayer::KeeperCatchChance(int32_t handlingRating, int32_t ballSpeed) {
    return MulDiv(4 * handlingRating + 400, 39321 - ballSpeed, 19606);
}

// With handling 80 and speed 19715 this is 560 + 260 = 820, against 720 for the catch. The part
// added at the end does not depend on speed, so at 39321, where the catch chance is zero, 260
// remains.
int32_t CMatchPlayer::KeeperParryChance(int32_t handlingRating, int32_t ballSpeed) {
    return MulDiv(2 * handlingRating + 400, 39321 - ballSpeed, 19606) + 2 * handlingRating + 100;
}

// Returns the row whose hands best meet the path, or -1. The candidate is written only when a row
// is found, so the caller must test the result before using it.
int32_t CMatchPlayer::ChooseDive(const CVector* path, int first, CKeeperCandidate* chosen) const {
    const CMatchView& v = *view;
    const CMatchBall& b = *ball;
    const int32_t ballBearing = BearingTo(b.position);
    int32_t best = -1, bestC = 31858;
    bool bestInside = false;
    CKeeperCandidate pick;
    for (int i = first; i < 9; ++i) {
        const CKeeperDive& d = kKeeperDives[i];
        // Path entries lie four ticks apart, so a row with contact after 12 ticks looks at entry 3
        // and one with 20 ticks at entry 5.
        const CVector& p = path[d.contactTicks / 4];
        const bool high = d.handsHeight == 0x1CCCC;
        const bool heightFits = AbsI(WrapSub(p.z, d.handsHeight)) < 26214 || (high && p.z > d.handsHeight);
        if (!heightFits) continue;
        const int32_t error = WrapSub(HorizontalDistance(position, p), d.handsDistance);
        if (AbsI(error) >= d.tolerance) continue;
        // Compares the side on which the ball will pass with the side the hands go to, both seen
        // from the line to the ball now. For a ball coming straight at him the rows with hands
        // ahead score 0 and the side dives 0x3555, about 75 degrees, so he stays upright.
        const int32_t c = Angle16(BearingTo(p) - ballBearing - d.handsBearing);
        const bool inside = p.IsInBox(v.pitchBox);
        // The smaller angle wins, but a meeting point inside the pitch box also displaces a best
        // one outside it at a larger angle.
        const bool better = AbsI(c) < bestC || (best >= 0 && inside && !bestInside);
        if (!better) continue;
        best = i;
        bestC = AbsI(c);
        bestInside = inside;
        pick.distanceError = error;
        pick.turn = Angle16(BearingTo(p) - d.handsBearing);
        pick.point = p;
    }
    if (best >= 0 && chosen) *chosen = pick;
    return best;
}

// A row without a dive animation is a certain catch: the save, the holder and the ball's way into
// the hands are all settled here. For the others only the movement starts, and ThinkKeeper calls
// KeeperContact when the contact frame comes.
void CMatchPlayer::StartDive(int32_t index, const CKeeperCandidate& c) {
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    const CKeeperDive& d = kKeeperDives[index];
    v.foulFlags |= 0x10;
    diveIndex = index;
    divePoint = c.point;
    const int32_t ticks = d.contactTicks;
    if (d.animation < 0) {
        b.CountShot(true);
        b.shooter = nullptr;
        v.PostEvent(15, this, 0);
        v.Say(Phrase::Pma890, playerId);
        SetAnimation(d.caught);
        // A replay runs the same catch again and must not count it twice.
        if (entry && !g_replaying) ++entry->stats.saves;
        b.timerB = std::max(b.timerB, 120);
        b.velocity = CVector();
        b.SetHolder(this);
        b.inHands = 1;
        b.moveDelay = 1;
        b.moveTicks = ticks;
        // The corrections cancel out: handsDistance plus the error is the real distance to the
        // chosen point, and handsBearing plus the turn is its real bearing. The ball therefore
        // ends at that point, at the height of the hands.
        b.moveTarget = position + Along(d.handsDistance + c.distanceError, heading + d.handsBearing + c.turn);
        b.moveTarget.z = d.handsHeight;
        v.possessionChanges = 0;
    } else {
        SetAnimation(d.animation);
    }
    // The keeper takes the whole distance error and the turn into his own move, so the hands'
    // remaining reach ends at the chosen point.
    StartScriptedMove(1, ticks, position + Along(d.moveDistance + c.distanceError, heading + d.handsBearing + c.turn),
                      heading + c.turn);
}

// Tries in order to hold the ball, push it away or give it up. If none of these happens the state
// is unchanged, and the next tick of the contact frame tries again.
void CMatchPlayer::KeeperContact() {
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    if (diveIndex < 2 || diveIndex > 8) return;
    const CKeeperDive& d = kKeeperDives[diveIndex];
    const bool rushOut = animation == anim::PORSALEI || animation == anim::PORSALED;
    const bool fullDive = !rushOut && animation != anim::PORDESPEJA;
    // The hands reach what is left of the dive's distance past the moved
    // keeper, toward the point he dived for.
    const int32_t reach = d.handsDistance - d.moveDistance;
    // Reach is measured to the point predicted when the dive began, not to where the ball is now.
    const CVector p = divePoint;
    const int32_t E = AbsI(WrapSub(p.z, d.handsHeight));
    const int32_t F = WrapSub(HorizontalDistance(position, p), reach);
    const int32_t h = handling;
    const int32_t speed = Speed2D(b.velocity);
    // When rushing out, a ball lower than the hands is within reach whatever the height gap.
    const bool below = rushOut && p.z < d.handsHeight;

    // Handling widens the reach as well as the chance: at 80 the height gap may be 17825, about
    // 0.27 m, and the distance error a quarter of the row's tolerance.
    if ((E < h * 22282 / 100 || below) && AbsI(F) < int32_t(int64_t(h) * d.tolerance / 320) &&
        MatchChance(KeeperCatchChance(h, speed))) {
        b.CountShot(true);
        b.shooter = nullptr;
        v.PostEvent(15, this, rushOut ? 0 : 1);
        v.Say(rushOut ? Phrase::Pma890 : Phrase::Pma510, playerId);
        if (fullDive && v.crowdSounds) v.PlayEffect("EXCLAMA1");
        SetAnimation(d.caught);
        if (entry && !g_replaying) ++entry->stats.saves;
        b.timerB = std::max(b.timerB, 120);
        b.velocity = CVector();
        b.SetHolder(this);
        b.inHands = 1;
        b.moveDelay = 1;
        b.moveTicks = d.contactTicks;
        b.moveTarget = p;
        v.possessionChanges = 0;
        return;
    }
    // The same tests with wider limits: at handling 80 a height gap of 23592, about 0.36 m, and
    // 0.32 of the tolerance.
    if ((E < h * 29491 / 100 || below) && AbsI(F) < int32_t(int64_t(h) * d.tolerance / 250) &&
        MatchChance(KeeperParryChance(h, speed))) {
        // Up to a quarter turn to either side, so the ball leaves into the half plane he faces.
        // Handling 80 gives it a speed of 7886.
        const int32_t turn = MatchRandomBelow(32768) - 16384;
        CVector out = Along(h * 19715 / 200, heading + turn);
        out.RotatePitch(911 + MatchRandomBelow(3641));
        b.velocity = out;
        b.position = b.position + velocity;
        b.CountShot(true);
        b.shooter = nullptr;
        b.Touch(this);
        // Ends the contact: ThinkKeeper does not call again while this bit is set.
        v.foulFlags |= 0x20;
        v.PostEvent(14, this, 1);
        if (v.crowdSounds) v.PlayEffect("EXCLAMA2");
        v.Say(Phrase::Pmb, playerId);
        return;
    }
    // A ball he nearly reached may also end the attempt, so that the remaining ticks of the frame
    // do not each give him another chance.
    if (E < 29491 && AbsI(F) < d.tolerance / 3 && MatchChance(300)) v.foulFlags |= 0x20;
}

// The order of the cases matters: the ball in his hands comes first, then the way back into his
// area, then a dive under way, and only a waiting keeper in open play picks a new place or dive.
void CMatchPlayer::ThinkKeeper() {
    if (!view || !ball || !team) return;
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    const bool taker = v.restartTaker == this;

    if (taker && animation == anim::SACAR && actionTimer == 0) v.keeperHoldMs = 10000;

    // The ball in his hands.
    const bool holding = animation == anim::PORPARADOB || animation == anim::PORAGACHADOB;
    if (v.playState == kPlayGoalKick && b.holder == this && (holding || (animation == anim::SACAR && actionTimer > 0))) {
        if (IsUserSteered()) {
            // The quarter turn moves the allowed headings away from the wrap at half a turn. A
            // keeper at negative x faces 0, which becomes 16384 in the middle of 910 to 31858, so
            // he can aim about 85 degrees to either side.
            int32_t a = Angle16(heading + 0x4000);
            if (KeyHeld(*this, 0)) a -= 128;
            if (KeyHeld(*this, 2)) a += 128;
            a = position.x >= 0 ? std::clamp(a, -31858, -910) : std::clamp(a, 910, 31858);
            Steer(Angle16(a - 0x4000));
            if (animation == anim::SACAR) return;
            // With the timer at zero he releases the ball even if no key is held: a kick if the
            // chance comes up, otherwise a throw.
            if (KeyHeld(*this, 5) || (actionTimer == 0 && MatchChance(300)))
                StartKeeperKick();
            else if (KeyHeld(*this, 4) || actionTimer == 0)
                StartKeeperThrow();
            return;
        }
        if (animation == anim::SACAR) return;
        speedSet = 0;
        SteerTo(AttackedGoalCentre());
        if (actionTimer == 0) {
            if (MatchChance(200))
                StartKeeperKick();
            else
                StartKeeperThrow();
        }
        return;
    }

    const bool moving = moveTicks != 0 || moveDelay != 0;
    if (!InOwnPenaltyArea(position)) {
        // Outside his area he runs back whatever he is doing, except that a
        // dive or a catch under way (its animation, or any scripted move) is
        // let finish: a dive that carries him over the line would otherwise
        // be turned and slid along the ground toward his goal mid-air.
        if (moving || DiveOrCatch(animation)) return;
        RunTo(OwnGoalCentre(), 90);
        // A ball at his feet is not taken along: he lets go of it and it is left 0.4 m behind him.
        if (b.holder == this && !b.inHands) {
            b.ReleaseHolder(this);
            b.position = position - Along(26214, heading);
        }
        return;
    }

    if (v.playState != kPlayOn || b.holder == this) return;

    // The animations of a held ball are not listed, so a successful catch ends the contact tries.
    if (animation == anim::PORTIRABAJOI || animation == anim::PORTIRABAJOD || animation == anim::PORTIRAALTOI ||
        animation == anim::PORTIRAALTOD || animation == anim::PORSALEI || animation == anim::PORSALED ||
        animation == anim::PORDESPEJA) {
        // Every tick of the contact frame, until the chance is over.
        if (frame == 5 && !(v.foulFlags & 0x20)) KeeperContact();
        return;
    }

    if (!Waiting(animation) || moving) return;
    // With the ball in his half of the pitch the marks of the last dive are cleared; otherwise bit
    // 0x20 would keep the next dive from making contact.
    if (!Negative(b.position.x) == !Negative(position.x)) v.foulFlags &= uint8_t(~0x30);
    UpdateKeeperPosition();

    const bool near = NearOnAllAxes(b.position, position, 35 * M);
    // A loose ball that he was the last to play also counts, so he can go for it again after a
    // parry.
    const bool theirs = !team->HasBall() || (!b.holder && b.lastPlayer == this);
    if (near && theirs) {
        CKeeperCandidate c;
        int32_t dive = ChooseDive(b.path, 0, &c);
        if (dive < 0 && b.timerA != 0) {
            // The ball as if it flew straight at the goal once that timer ends.
            CVector path[16];
            // With the timer at 9, k is 2: entries 0 to 2 keep the predicted path, and from entry
            // 3 the ball runs toward the goal centre at about 1.33 m per entry, at the height of
            // entry 2.
            const int k = std::clamp((b.timerA - 1) / 4, 0, 15);
            const CVector goal = OwnGoalCentre();
            for (int j = 0; j < 16; ++j) {
                if (j <= k) {
                    path[j] = b.path[j];
                    continue;
                }
                const CVector& from = b.path[k];
                const int32_t a = PitchAngle(WrapSub(goal.x, from.x), WrapSub(goal.y, from.y));
                path[j] = from + Along((j - k) * 87160, a);
                path[j].z = from.z;
            }
            // Starting at row 2 leaves out the certain catches, since this path is only assumed.
            dive = ChooseDive(path, 2, &c);
        }
        if (dive >= 0) {
            StartDive(dive, c);
            return;
        }
    }
    if (b.holder && b.holder->side == side) return;
    // A ball within half a metre of a point 0.3 m ahead of him, now or after one more tick of his
    // run, is kicked away without being held first.
    const CVector foot = position + Along(19660, heading);
    const CVector next = foot + velocity;
    if (NearOnAllAxes(b.position, foot, M / 2) || NearOnAllAxes(b.position, next, M / 2)) ShootAtGoal(true);
}

bool CMatchPlayer::KeeperGoesForBall() const {
    if (!view || !ball || !team) return false;
    const CMatchBall& b = *ball;
    const CVector G = OwnGoalCentre();
    // A box around his goal centre, 15.5 m along the pitch and 13.5 m across to either side. Path
    // entries 7 and 14 test it 28 and 56 ticks ahead.
    auto danger = [&](const CVector& p) {
        return std::llabs(int64_t(p.x) - G.x) < 1015808 && std::llabs(int64_t(p.y) - G.y) < 884736 &&
               std::llabs(int64_t(p.z) - G.z) < 50 * M;
    };
    const bool threat = danger(b.position) || danger(b.path[7]) || danger(b.path[14]);
    const bool free = !b.holder || b.holder->side != side;
    return b.position.IsInBox(view->pitchBox) && threat && free && LaneClearance(team, b.position, 2 * M) >= 2 * M;
}

CVector CMatchPlayer::KeeperSpot() const {
    const CMatchBall& b = *ball;
    const CVector G = OwnGoalCentre();
    CVector r = b.position - G;
    r.z = 0;
    const int32_t d = GroundLength(r);
    const int32_t speed = Speed2D(b.velocity);
    // A third of the ticks the ball would need to the goal, as a path index: 20 m away at almost 1
    // m a tick gives entry 6. Adding one to the speed avoids dividing by zero for a still ball,
    // and 12 is the cap.
    const int32_t k = std::min<int32_t>(int32_t(int64_t(d) / (int64_t(speed) + 1) / 3), 12);
    const CVector& B = b.path[k];
    const int32_t g = HorizontalDistance(G, B);
    // Further off his line the closer the ball comes.
    const int32_t h = 2 * M + MulDiv(3 * M, std::max(25 * M - g, 0), 25 * M);
    // At most two thirds of the way to the ball, so he stays on the goal side of it: with the ball
    // 3 m out he stands at 2 m instead of 4.64 m.
    const int32_t out = std::min(h, int32_t(int64_t(g) * 2 / 3));
    CVector spot = G + Along(out, PitchAngle(WrapSub(B.x, G.x), WrapSub(B.y, G.y)));
    // In steps of 0.25 m, so that small moves of the ball leave him be.
    spot.x &= ~0x3FFF;
    spot.y &= ~0x3FFF;
    spot.z = 0;
    return spot;
}

void CMatchPlayer::UpdateKeeperPosition() {
    if (!view || !ball || !team) return;
    if (KeeperGoesForBall())
        RunToIntercept();
    else
        RunTo(KeeperSpot(), 90);
}
