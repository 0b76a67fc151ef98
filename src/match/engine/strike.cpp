// Striking the ball: the launch velocity from the figure's target, counters
// and ratings with their errors, and what every kick sets off (offside,
// crosses, clearances, pass and shot bookkeeping, the ball put in play).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

int32_t Spread(int32_t n) { return MatchRandomBelow(2 * n + 1) - n; }

// The generator's 15 bits read as a signed value.
int32_t SignedDraw() {
    // Maps 0..32767 to -16384..16383; a draw of 20000 becomes -12768.
    const int32_t r = MatchRandom();
    return r >= 16384 ? r - 32768 : r;
}

}  // namespace

// Works out a distance N, a direction D, an elevation E and a speed J, with errors that grow as
// the rating falls. A set passReceiver makes it a pass, otherwise it is a shot. If the ball is in
// hands and he is not its holder, the counters are cleared and nothing is struck.
void CMatchPlayer::StrikeBall() {
    if (!ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    if (!IsBallHolder() && b.inHands) {
        passPower = shotPower = 0;
        return;
    }
    const bool pass = b.passReceiver != nullptr;
    const CVector d = targetPoint - b.position;
    const int32_t P = passPower, K = shotPower;

    int32_t lmax = 38 * M;
    if (v.lastRestartKind == kPlayCorner || InAttackedPenaltyArea(targetPoint))
        lmax = 80 * M;
    else if (animation == anim::BANDA || animation == anim::PORSACAMANO)
        lmax = 20 * M;

    const int32_t rating = pass ? passing : shooting;
    // Weight of the errors, from 0 at rating 100 to 100 at rating 0. Rating 70 gives 30, or 10
    // after a goal kick.
    int32_t g = 100 - std::clamp(rating, 0, 100);
    if (v.lastRestartKind == kPlayGoalKick) g /= 3;
    int32_t S = pass ? P : K;
    if (S <= 3) S = 4;

    const int32_t l = pass ? g * 26214 / 100 : g * 39321 / 100;
    // The error reaches 40 % for passes and 60 % for shots at g = 100. With g = 30 a 20 m pass
    // comes out between 17.6 and 22.4 m.
    const int32_t N = FixedMul(d.Length(), MatchRandomBelow(2 * l + 1) - l + M);
    // More power makes k smaller and the kick faster: S = 4 gives about 1.62 and turns 30 m into
    // 18.5 m, S = 16 gives 1.46 and 20.5 m.
    const int32_t k = (16 - S) * 14417 / 16 + 95682;

    bool shortPass = false;
    int32_t A;
    if (!lofted) {
        // The limit is drawn between 15 and 20 m. Despite its name the flag is also set for shots
        // that are not lofted.
        shortPass = N < 15 * M + MatchRandom() * 10;
        A = shortPass ? N : FixedDiv(N, k);
    } else if (pass && N >= lmax) {
        A = FixedDiv(N, k);
    } else if (InAttackedPenaltyArea(targetPoint)) {
        A = N + MatchRandom() * 4;
    } else {
        A = N + SignedDraw() * 4;
    }

    const int32_t B = pass ? g * 728 / 100 : g * 6372 / 100;
    int32_t D = PitchAngle(d.x, d.y) + Spread(B);

    int32_t E;
    if (!lofted && shortPass) {
        E = 10012;
    } else if (!lofted) {
        const int32_t F = g * 1274 / 100;
        E = (pass ? MulDiv(N - 11 * M, 1456, 80 * M) : 0) + Spread(F) + PitchAngle(N, WrapSub(targetPoint.z, b.position.z)) +
            1820;
    } else {
        // A lofted shot takes its angle from passPower: P = 5 gives 364 * 6 = 2184, or 12 degrees.
        E = pass ? 7828 : 364 * (std::max(P, 2) + 1);
        const int32_t F = pass ? g * 1456 / 100 : g * 3641 / 100;
        E += Spread(F) - MulDiv(N, pass ? 3641 : 910, 80 * M);
    }
    if (!pass) {
        const int32_t F2 = g * 4551 / 100;
        const int32_t G = F2 + 2731;
        if (MatchChance(6 * g)) E += MatchRandomBelow(F2 + 1820);
        if (MatchChance(6 * g)) D += Spread(G);
        // Close shots are kept flatter: the ceiling is 42 degrees under 15 m, 47 under 20 m and 50
        // beyond.
        const int32_t top = A < 15 * M ? 7646 : A < 20 * M ? 8556 : 9102;
        E = std::clamp(E, 364, top);
    }
    if (slot == 0 && lofted && animation != anim::PORSACAMANO && InOwnPenaltyArea(position))
        E += 546 + MatchRandomBelow(910);

    const int32_t sE = FixedSin(E), cE = FixedCos(E);
    // The range formula solved for speed, with 178 as gravity per tick squared. For A = 20 m at 45
    // degrees on level ground, H is 20 m, Z about 1.086 and J about 0.233 m per tick. The floor of
    // 655 keeps the divisor positive when the target lies above the launch line.
    const int32_t H = std::max(FixedMul(2 * cE, FixedMulAdd(WrapSub(b.position.z, targetPoint.z), cE, A, sE)), 655);
    const int32_t Z = FixedMul3(A, A, 178);
    // Z / H is a squared speed below 1: it must divide in floating point.
    int32_t J = Z > 0 ? int32_t(std::sqrt(double(Z) / double(H)) * 65536.0) : 0;
    // Runs from 0.3 m per tick with no energy and g = 100 up to 0.6 with energy 15000 and g = 0.
    const int32_t cap = (MulDiv(39321, energy, 15000) + MulDiv(39321, 100 - g, 100) + 78642) / 4;
    J = std::min(J, cap);

    CVector rest;
    b.restPoint = b.position + rest.FromPolar(N - 22937 + MatchRandom() * 179 / 128, D);
    // A short ball leaves along the ground: cE is a mere factor on its speed, and there is no
    // vertical part.
    if (shortPass) {
        b.velocity.FromPolar(FixedMul(cE, 2 * J), D);
        b.velocity.z = 0;
    } else {
        b.velocity.FromPolar(FixedMul(cE, J), D);
        b.velocity.z = FixedMul(sE, J);
    }
    b.inHands = 0;
    // Velocity and inHands have to be set by now, because OnBallKicked starts by predicting the
    // ball's path.
    OnBallKicked();
    b.timerB = std::max(b.timerB, 4);
    passPower = shotPower = 0;
}

// Predict comes first since the cross test reads stageEnds. The later checks exclude one another
// in order: offside, clearance, then pass or shot remarks. The taker of a restart skips them, so
// restartTaker is cleared after they are done.
void CMatchPlayer::OnBallKicked() {
    if (!ball || !view) return;
    CMatchBall& b = *ball;
    CMatchView& v = *view;
    b.Predict();
    b.shooter = this;
    CMatchPlayer* receiver = b.passReceiver;
    const bool pass = receiver != nullptr;
    if (!g_replaying && pass && entry) ++entry->stats.passesMissed;

    const CVector land = b.stageEnds[0];
    if (animation != anim::BANDA && InAttackingCornerZone(position) && InAttackingHalf(land) &&
        (InPenaltyArea(land) || InCornerZone(land)) && HorizontalDistance(position, land) > 10 * M) {
        const bool farSide = (land.y < 0) != (position.y < 0);
        if (AbsI(land.y) < 2 * M)
            v.Say(Phrase::Cpc480);
        else if (farSide && AbsI(land.y) < 26 * M)
            v.Say(Phrase::Cpc470);
        else if (!farSide)
            v.Say(Phrase::Cpc490);
        if (v.lastRestartKind != kPlayCorner) v.PostEvent(16, this, 0);
    }

    if (v.restartTaker != this) {
        bool caught = false;
        const bool forward = ownGoalX < 0 ? b.velocity.x > 0 : b.velocity.x < 0;
        if (v.playState == kPlayOn && forward && team) {
            const CVector dir = targetPoint - position;
            const int32_t a = PitchAngle(dir.x, dir.y);
            const int32_t len = std::min(GroundLength(dir), 55 * M);
            const int32_t c = DistanceToAttackedGoalLine(this);
            if (receiver && receiver->side == side)
                caught = receiver->IsInvolvedOffside(position, a, len, c, true, pass);
            for (CMatchPlayer& f : team->Figures()) {
                // Stopping at the first one caught matters, as IsInvolvedOffside also records him
                // in fouler.
                if (caught) break;
                if (&f == this || &f == receiver || f.sentOff) continue;
                caught = f.IsInvolvedOffside(position, a, len, c, false, pass);
            }
        }
        bool cleared = false;
        if (!caught && b.lastPlayer && b.lastPlayer->side != side &&
            (InOwnPenaltyArea(position) || (InCornerZone(position) && InOwnHalf(position))) &&
            (InAttackingHalf(targetPoint) || AbsI(targetPoint.x) < 15 * M)) {
            v.PostEvent(14, this, 0);
            cleared = true;
        }
        if (!caught && !cleared && pass) {
            // Positive when the ball is played back: with the own goal at -x, a kick from x = 10 m
            // to -20 m gives 30 m.
            const int32_t toOwn = ownGoalX < 0 ? WrapSub(position.x, targetPoint.x) : WrapSub(targetPoint.x, position.x);
            if (AbsI(position.y) > 15 * M && AbsI(targetPoint.y) > 15 * M && (position.y < 0) != (targetPoint.y < 0)) {
                v.Say(Phrase::Cpa670);
            } else if (toOwn > 25 * M) {
                v.Say(Phrase::Cpa710);
            } else if (-toOwn > 20 * M &&
                       AbsI(WrapSub(WrapNeg(ownGoalX), targetPoint.x)) < 30 * M) {
                v.Say(Phrase::Cpa660);
            } else if (HorizontalDistance(position, targetPoint) < 8 * M && InAttackingHalf(position) &&
                       MatchChance(500)) {
                v.Say(Phrase::Cpa680);
            }
        }
        if (!caught && !cleared && !pass) {
            const int32_t bearing = std::abs(int32_t(BearingTo(AttackedGoalCentre())));
            // Up to 75 degrees off the goal centre counts as a shot at goal; the remarks below
            // need less than 65 degrees.
            if (bearing < 13653) {
                if (team && !g_replaying) ++team->shotsAtGoal;
                const int32_t dist = DistanceToAttackedGoalLine(this);
                if (!(v.goalFlags & 0x60) && bearing < 11833 && dist > 9 * M + M / 2) {
                    if (dist > 30 * M && dist < 40 * M)
                        v.Say(Phrase::Cpd740, playerId);
                    else if (dist >= 40 * M && dist < 45 * M)
                        v.Say(Phrase::Cpd770, playerId);
                }
            }
        }
    }

    b.SetHolder(this);
    b.ClearHolder();
    if (v.restartTaker == this) v.restartTaker = nullptr;
    // A kick after the whistle (a pass as the half ends, a header once a
    // foul is given) does not set play going again: the stoppage's checks
    // would run on, with the clock, and a ball out or in the net would
    // change the restart or count.
    if (v.playState != kPlayWhistle) v.playState = kPlayOn;
    b.kickByte = DistanceToAttackedGoalLine(this) > 30 * M ? 1 : 0;
}

// More than a test: on true he becomes the fouler and offsideDelay is set. He must have fewer than
// two opponents nearer the goal line and be nearer to it than the kicker. For the receiver that is
// enough; others must also be close to the path of the ball.
bool CMatchPlayer::IsInvolvedOffside(const CVector& start, int32_t a, int32_t len, int32_t c, bool isReceiver,
                                     bool pass) {
    if (!view) return false;
    if (CountOpponentsNearerGoalLine(0) > 1 || DistanceToAttackedGoalLine(this) >= c) return false;
    if (!isReceiver) {
        const bool slow = currentSpeed <= 1910;
        const bool facing = std::abs(int32_t(BearingTo(AttackedGoalCentre()))) < 20025;
        // Lets off a figure who is running fast and faces 110 degrees or more away from the goal.
        if (!slow && !facing) return false;
        const int32_t t = pass ? 5 * M : 3 * M;
        CVector mid;
        mid = start + mid.FromPolar(len / 2, a);
        const int32_t r = len / 2 + t;
        if (!position.IsNear(mid, r, r, r)) return false;
        CVector rel = position - start;
        rel.z = 0;
        // Turns the path onto the x axis, so a 20 m pass covers x from -1.67 to 21.67 m and 5 m to
        // either side.
        rel.RotateZ(WrapNeg(a));
        const int32_t lo = pass ? -109226 : -M;
        if (rel.x < lo || rel.x > len + t / 3 || AbsI(rel.y) > t) return false;
    }
    CMatchView& v = *view;
    v.fouler = this;
    const int32_t e = AbsI(WrapSub(position.x, start.x));
    // Grows with the distance along x from the kicker: 10 m gives 15, 20 m gives 30, 25 m gives 60
    // and 35 m gives 90.
    v.offsideDelay = uint8_t(e > 30 * M ? 90 : e > 20 * M ? 60 : e <= 10 * M ? 15 : 30);
    return true;
}
