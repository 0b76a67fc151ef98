// The questions the figures' behaviour keeps asking: pitch zones, goal-line
// distances, lanes of a kick, who holds the ball, chances, and whom to mark.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Tests and measurements a figure makes from its own position, the ball, its team and its
// opponents. Own and attacking side are told by comparing the sign of x with that of ownGoalX, so
// the same code serves both teams. The lane queries all end in DistanceFromLane, and the marking
// choice runs in two stages, first a bit mask of candidates, then the cheapest of them.
// ClearIntent is the one method here that changes the figure; the others only return a result.
constexpr int32_t M = 0x10000;
constexpr int32_t kFar = 200 * M;
constexpr int32_t kAreaHalfWidth = 1321205;  // 20.16 m
constexpr int32_t kGoalAreaDepth = 360448;   // 5.5 m
constexpr int32_t kGoalAreaHalfWidth = 600309;  // 9.16 m
constexpr int32_t kCornerZoneDepth = 22 * M;

int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }
bool Negative(int32_t v) { return v < 0; }  // zero counts as positive

}  // namespace


// The arguments are not in style order: a is for style 0, b for style 2 and c for the rest, which
// includes a figure without a team.
bool CMatchPlayer::ChanceByPlayStyle(int32_t a, int32_t b, int32_t c) const {
    const int32_t style = team ? team->tactics[4] : 1;
    return MatchChance(style == 0 ? a : style == 2 ? b : c);
}

bool CMatchPlayer::InPenaltyArea(const CVector& p) const { return view && view->InPenaltyArea(p); }

bool CMatchPlayer::InOwnPenaltyArea(const CVector& p) const {
    return InPenaltyArea(p) && Negative(p.x) == Negative(ownGoalX);
}

CVector CMatchPlayer::ToWorld(const CVector& p) const { return view ? view->ToPitch(side, p) : p; }

// percent is counted from the own goal line: 0 is that line, 50 the halfway line, 100 the far one.
// With a half length of 50 m and percent 75 the bound lies 25 m into the other half, so x = 30 m
// becomes 25 m when the own goal is at negative x.
CVector CMatchPlayer::LimitSpot(const CVector& point, int32_t percent) const {
    CVector out = point;
    const int64_t hl = view ? view->halfLength : 0;
    if (ownGoalX < 0)
        out.x = int32_t(std::min<int64_t>(point.x, int64_t(percent - 50) * hl / 50));
    else
        out.x = int32_t(std::max<int64_t>(point.x, int64_t(50 - percent) * hl / 50));
    return out;
}

bool CMatchPlayer::InCornerZone(const CVector& p) const {
    const int32_t L = view ? view->halfLength : 0;
    return Abs(p.x) > int64_t(L) - kCornerZoneDepth && Abs(p.y) > kAreaHalfWidth;
}

bool CMatchPlayer::InAttackingCornerZone(const CVector& p) const { return InCornerZone(p) && InAttackingHalf(p); }

bool CMatchPlayer::InGoalArea(const CVector& p) const {
    // The box test keeps out points beyond the pitch, which the test on |x| alone would let
    // through.
    if (!view || !p.IsInBox(view->pitchBox)) return false;
    return Abs(p.x) > int64_t(view->halfLength) - kGoalAreaDepth && Abs(p.y) < kGoalAreaHalfWidth;
}

bool CMatchPlayer::InAttackedPenaltyArea(const CVector& p) const { return InPenaltyArea(p) && InAttackingHalf(p); }

bool CMatchPlayer::InOwnHalf(const CVector& p) const { return Negative(p.x) == Negative(ownGoalX); }

bool CMatchPlayer::InAttackingHalf(const CVector& p) const { return !InOwnHalf(p); }

bool CMatchPlayer::OnBallSide() const { return ball && Negative(position.y) == Negative(ball->position.y); }

int16_t CMatchPlayer::BearingTo(const CVector& p) const {
    // Relative to the heading, so 0 is straight ahead. An angle of 0xF000 seen from heading 0x1000
    // gives 0xE000, which as 16 bits is -0x2000, an eighth of a turn.
    return Angle16(PitchAngle(WrapSub(p.x, position.x), WrapSub(p.y, position.y)) - heading);
}

int32_t CMatchPlayer::CountOpponentsNearerGoalLine(int32_t margin) const {
    if (!opponents) return 0;
    // A negative margin makes the test stricter: with -2 m an opponent counts only when more than
    // 2 m nearer the line.
    const int64_t limit = int64_t(margin) + DistanceToAttackedGoalLine(this);
    int32_t n = 0;
    for (const CMatchPlayer& o : opponents->Figures())
        if (DistanceToOwnGoalLine(&o) < limit) ++n;
    return n;
}

bool CMatchPlayer::AtMostOneOpponentNearerGoalLine(int32_t margin) const {
    if (!opponents) return true;
    // secondOpponentLine holds for the side named in lineOf, so for other opponents the figures
    // are counted instead.
    if (!team || team->lineOf != opponents) return CountOpponentsNearerGoalLine(margin) <= 1;
    // Two or more are nearer exactly when the second nearest is.
    const int64_t limit = int64_t(margin) + DistanceToAttackedGoalLine(this);
    return !(team->secondOpponentLine < limit);
}

int32_t CMatchPlayer::DistanceFromLane(const CVector& start, int32_t angle, int32_t length, int32_t halfWidth) const {
    const CVector middle = start + Along(length / 2, angle);
    // A cheap box around the lane's middle rejects distant figures first. halfWidth is used only
    // here, so the result may exceed it: in a 20 m lane with halfWidth 2 m, a figure 10 m beside
    // the middle is within the 12 m reach and gets 10 m, not kFar.
    const int64_t reach = int64_t(halfWidth) + length / 2;
    const CVector off = position - middle;
    if (!(Abs(off.x) < reach && Abs(off.y) < reach && Abs(off.z) < reach)) return kFar;
    const CVector u = Along(M, angle);
    const CVector d = position - start;
    // u has length one, so the dot product is the distance along the lane and the cross product's
    // length is the distance from its axis.
    const int32_t along = d.Dot(u);
    if (along < 0 || along > length) return kFar;
    CVector cross;
    u.Cross(cross, d);
    return cross.Length();
}

int32_t CMatchPlayer::NearestToLane(const CMatchTeam* t, int32_t angle, int32_t length, int32_t halfWidth) const {
    int32_t best = kFar;
    if (!t) return best;
    for (const CMatchPlayer& f : t->Figures())
        if (&f != this && f.outfield) best = std::min(best, f.DistanceFromLane(position, angle, length, halfWidth));
    return best;
}

int32_t CMatchPlayer::LaneClearance(const CMatchTeam* t, const CVector& point, int32_t halfWidth) const {
    const CVector d = point - position;
    return NearestToLane(t, PitchAngle(d.x, d.y), GroundLength(d), halfWidth);
}

CMatchPlayer* CMatchPlayer::FindReceiverInLane(const CMatchTeam* t, int32_t angle, int32_t length,
                                               int32_t halfWidth) const {
    if (!t) return nullptr;
    CMatchPlayer* best = nullptr;
    int32_t bestDistance = kFar;
    for (const CMatchPlayer& f : t->Figures()) {
        if (&f == this || !f.outfield) continue;
        const int32_t d = f.DistanceFromLane(position, angle, length, halfWidth);
        // Strictly less, so figures outside the lane, which measure kFar, are not picked, and the
        // first of two equal ones stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = const_cast<CMatchPlayer*>(&f);
        }
    }
    return best;
}

bool CMatchPlayer::HoldsBall() const {
    // Catches hold the ball from some frame on, throws and kicks up to one. The 5 for BANDA must
    // agree with UpdateThrowIn, which strikes the ball on frame 5.
    switch (animation) {
        case anim::PECHO: return frame >= 1;
        case anim::BANDA: return frame < 5;
        case anim::PORPARADOB:
        case anim::PORAGACHADOB:
        case anim::PORCOGEMEDIO: return true;
        case anim::PORTIRABAJOIB:
        case anim::PORTIRABAJODB:
        case anim::PORTIRAALTOIB:
        case anim::PORTIRAALTODB: return frame >= 4;
        case anim::PORCOGEBAJO: return frame >= 2;
        case anim::PORCOGEALTO:
        case anim::PORSALEIB:
        case anim::PORSALEDB: return frame >= 7;
        case anim::PORSACAPIE: return frame < 20;
        case anim::PORSACAMANO: return frame < 6;
        default: return false;
    }
}

// Clears this figure's side of the marking only: the opponent's own pointers stay as they are, and
// so does assignedMarking.
void CMatchPlayer::ClearIntent() {
    intent = defenderPhase = intentTicks = intentLength = 0;
    markedOpponent = markedBy = nullptr;
    intentPoint = intentPoint2 = supportPoint = CVector();
}


CMatchPlayer* CMatchPlayer::ChooseMarkedOpponent(const int32_t* nearestMate) const {
    if (!team || !opponents || !view) return nullptr;
    // Only opponents to whom this figure is the nearest outfield team-mate.
    uint32_t nearestTo = 0;
    for (const CMatchPlayer& o : opponents->Figures()) {
        // The distance table has eleven entries for each side: side 1, index 3 reads entry 14.
        const int32_t mine = o.distances[side * 11 + index];
        bool nearest = true;
        if (nearestMate) {
            // On equal distances both team-mates count as nearest, here as in the loop below.
            nearest = mine <= nearestMate[o.index];
        } else {
            for (const CMatchPlayer& q : team->Figures())
                if (&q != this && q.outfield && o.distances[side * 11 + q.index] < mine) nearest = false;
        }
        if (nearest) nearestTo |= 1u << o.index;
    }
    return ChooseMarkedAmong(nearestTo);
}

CMatchPlayer* CMatchPlayer::ChooseMarkedAmong(uint32_t nearestTo) const {
    if (!team || !opponents || !view) return nullptr;
    const bool manToMan = team->tactics[5] != 0;
    const int64_t L = view->halfLength;
    CMatchPlayer* assigned = assignedMarking;
    if (assigned) {
        if (manToMan) {
            // The assigned man is kept, without looking at nearestTo or markedBy, while he is
            // within a limit from the own goal line. The limit uses tactics[1] if this figure's
            // defencePosition lies inside that line, else tactics[0].
            const int64_t defenceLine = L + team->tactics[1];
            const int64_t limit = Abs(WrapSub(defencePosition.x, ownGoalX)) < defenceLine ? defenceLine
                                                                                         : L + team->tactics[0];
            if (Abs(WrapSub(assigned->position.x, ownGoalX)) < limit) return assigned;
        } else if (assigned->position.IsInBox(zone)) {
            return assigned;
        }
    }
    CMatchPlayer* best = nullptr;
    int64_t bestCost = INT64_MAX;
    const int32_t myGoalDistance = DistanceToOwnGoalLine(this);
    const std::span<CMatchPlayer> theirs = opponents->Figures();
    // Takes the set bits from the lowest up, so the lower index wins on equal cost. Bit k must be
    // the opponent at place k of Figures().
    for (uint32_t bits = nearestTo; bits != 0; bits &= bits - 1) {
        const size_t k = size_t(std::countr_zero(bits));
        if (k >= theirs.size()) break;
        CMatchPlayer& o = theirs[k];
        if (!o.outfield || o.markedBy) continue;
        int64_t cost = distances[o.side * 11 + o.index];
        // Outside the zone a man costs 1.2 times his distance when marking man to man (78643 /
        // 65536), and 1.5 times otherwise.
        if (!o.position.IsInBox(zone)) cost = cost * (manToMan ? 78643 : 0x18000) / M;
        const int32_t theirGoalDistance = int32_t(Abs(WrapSub(o.position.x, ownGoalX)));
        // An opponent already nearer the own goal costs more the further he is away in x: 3 m adds
        // a fifth, 15 m doubles the cost.
        if (theirGoalDistance < myGoalDistance) cost = cost * (M + Abs(WrapSub(o.position.x, position.x)) / 15) / M;
        if (cost < bestCost) {
            bestCost = cost;
            best = &o;
        }
    }
    return best ? best : assigned;
}
