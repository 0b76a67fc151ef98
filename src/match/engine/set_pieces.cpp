// Where a side stands at a restart: the kick-off partner, markers at
// corners and free kicks, the penalty line-up, the shoot-out wait, the
// throw-in receiver and the free-kick wall.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"

namespace {

// Puts the players of one side in place for a restart by writing their positions directly.
// SetUpRestart resets everybody and brings a partner to the ball at a kick-off;
// PositionForSetPiece then picks the placements by play state and by which side restarts. The
// draws come from the match's random numbers, and during a replay nobody is placed here. Each
// placement starts from where the players already stand, so the order of the calls matters.
constexpr int32_t M = 0x10000;
constexpr int32_t kPenaltyLine = 1087897;  // 16.6 m
constexpr int32_t kPenaltyLineOut = 17 * M;
constexpr int32_t kWallDistance = 602931;  // 9.2 m

// The penalty line-up: role codes by place, for the kicking side (0) and
// the other side (1).
constexpr int32_t kPenaltyOrder[2][11] = {{12, 7, 8, 16, 13, 9, 17, 10, 18, 11, 14},
                                          {3, 11, 18, 5, 15, 4, 6, 8, 7, 2, 0}};

// PlaceFreeKick fills the wall from the highest value down, so roles up to 6 are the last to be
// taken from their marks.
int32_t WallPriority(int32_t role) {
    if (role <= 6) return 0;
    if (role == 7 || role == 8 || role == 10 || role == 11 || role == 15 || role == 18) return 1;
    return 2;
}

// Widened first, so even the lowest 32-bit value has a positive result.
int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }
bool Negative(int32_t v) { return v < 0; }

bool IsForward(int32_t role) { return role == 12 || role == 13 || role == 14 || role == 16 || role == 17; }

}  // namespace

void CMatchTeam::SetUpRestart() {
    idleTicks = 0;
    mostAdvanced = deepest = nullptr;
    for (CMatchPlayer& f : Figures()) f.Reset();
    if (!g_replaying && view && view->playState == kPlayKickOff && view->restartSide == side) {
        const CVector spot = view->ball.restartSpot;
        CMatchPlayer* partner = nullptr;
        int32_t best = 10000 * M;
        for (CMatchPlayer& f : Figures()) {
            if (!f.outfield || &f == view->restartTaker) continue;
            const CVector d = f.position - spot;
            // A man as far off as the best on one axis alone cannot be nearer, so his length is
            // not worked out.
            if (Abs(d.x) >= best || Abs(d.y) >= best || Abs(d.z) >= best) continue;
            const int32_t dist = d.Length();
            if (dist < best) {
                best = dist;
                partner = &f;
            }
        }
        if (partner) {
            partner->autoControl = 1;
            // The partner stands 0.4 m from the halfway line and 1.5 m to the side he was already
            // on. The sign changes with the period: side 1 gets -0.4 m in period 1 and 0.4 m in
            // period 2.
            partner->position.x = side == (view->period & 1) ? -26214 : 26214;
            partner->position.y = partner->position.y < 0 ? -98304 : 98304;
            partner->TurnToPoint(spot);
            if (designated) {
                designated->TurnToPoint(partner->position);
                const int32_t toGoal = Angle16(designated->BearingTo(designated->AttackedGoalCentre()));
                // Leaves him facing halfway between the partner and the goal: with the goal 80
                // degrees off the partner's line, he turns 40 of them.
                designated->heading = Angle16(designated->heading + toGoal / 2);
            }
        }
    }
    tick8 = -1;
    UpdateKeyFigures();
}

// Stands the man one metre nearer his own goal line than the point, so between the opponent and
// the goal.
void CMatchTeam::StandGoalSide(CMatchPlayer& f, const CVector& p) const {
    f.position = p;
    f.position.x = WrapAdd(f.position.x, f.ownGoalX < 0 ? -M : M);
}

void CMatchTeam::PositionForSetPiece() {
    if (g_replaying || !view) return;
    UpdateDistances();
    tick8 = -1;
    const int32_t state = view->playState;
    const bool taking = view->restartSide == side;
    const int32_t wall = view->freeKickZone;
    // At a free kick with a wall, PlaceFreeKick runs after this and moves men again, so marking
    // must come first.
    if ((state == kPlayCorner || (state == kPlayFreeKick && wall > 0)) && !taking) PlaceMarkers();
    // Period 4 is the shoot-out, where the players wait around the centre instead of lining up at
    // the area.
    if (state == kPlayPenalty && view->period != 4) PlacePenaltyLineUp();
    if (state == kPlayPenalty && view->period == 4) PlaceShootoutWait();
    if (state == kPlayThrowIn) PlaceThrowIn();
    if (state == kPlayFreeKick) PlaceFreeKick();
}

// Gives out marks in passes, the firmest claims first: fixed role pairs and the post, then
// assigned markings, then the nearest free opponent in the area. taken holds the opponents already
// marked and placed the own men already set, both by index from 0 to 10, so a later pass cannot
// undo an earlier one.
void CMatchTeam::PlaceMarkers() {
    CMatchTeam& other = view->teams[size_t(1 - side)];
    const CVector spot = view->ball.restartSpot;
    bool taken[11] = {};
    bool placed[11] = {};
    // The other side's designated man counts as marked from the start, so nobody is sent to him.
    if (other.designated) taken[other.designated->index] = true;
    for (CMatchPlayer& f : Figures())
        if (!f.outfield) placed[f.index] = true;
    auto freeOpponent = [&](const CMatchPlayer& o) { return !taken[o.index]; };

    bool nearPostTaken = false;
    for (CMatchPlayer& f : Figures()) {
        // Roles 5 and 6 look for role 9, and 10 for 10; 0 means there is no fixed pairing.
        const int32_t wants = (f.role == 5 || f.role == 6) ? 9 : f.role == 10 ? 10 : 0;
        if (wants) {
            for (CMatchPlayer& o : other.Figures()) {
                if (o.role != wants || !freeOpponent(o)) continue;
                taken[o.index] = true;
                placed[f.index] = true;
                StandGoalSide(f, o.position);
            }
        } else if ((f.role == 2 || f.role == 3) && !nearPostTaken &&
                   Negative(f.defencePosition.y) == Negative(spot.y)) {
            // The first of roles 2 and 3 whose defencePosition is on the ball's side takes the
            // post, half a metre off the goal line and 4 m from the middle.
            nearPostTaken = true;
            placed[f.index] = true;
            f.position.Set(f.ownGoalX < 0 ? f.ownGoalX + 32768 : f.ownGoalX - 32768, Negative(spot.y) ? -4 * M : 4 * M, 0);
        }
    }
    for (CMatchPlayer& f : Figures()) {
        CMatchPlayer* o = f.assignedMarking;
        // An assigned marking counts only if it is a player of this opposing team whom nobody has
        // yet, and only while he is in the area.
        if (!f.outfield || placed[f.index] || !o || o->team != &other || taken[o->index]) continue;
        if (!o->InAttackedPenaltyArea(o->position)) continue;
        taken[o->index] = placed[f.index] = true;
        StandGoalSide(f, o->position);
    }
    auto nearestInArea = [&](const CMatchPlayer& f, int32_t limit) -> CMatchPlayer* {
        CMatchPlayer* best = nullptr;
        int32_t bestDistance = limit;
        for (CMatchPlayer& o : other.Figures()) {
            if (!o.outfield || taken[o.index] || !o.InAttackedPenaltyArea(o.position)) continue;
            const int32_t d = (o.position - f.position).Length();
            if (d < bestDistance) {
                bestDistance = d;
                best = &o;
            }
        }
        return best;
    };
    // The forwards are left out of this pass, so they get only the opponents the others leave
    // over.
    for (CMatchPlayer& f : Figures()) {
        if (!f.outfield || placed[f.index] || IsForward(f.role)) continue;
        if (CMatchPlayer* o = nearestInArea(f, 1000 * M)) {
            taken[o->index] = placed[f.index] = true;
            StandGoalSide(f, o->position);
        }
    }
    for (CMatchPlayer& f : Figures()) {
        if (!f.outfield || placed[f.index]) continue;
        placed[f.index] = true;
        if (CMatchPlayer* o = nearestInArea(f, 100 * M)) {
            taken[o->index] = true;
            StandGoalSide(f, o->position);
        } else if (IsForward(f.role)) {
            // A forward with nobody to mark goes to defencePosition; the others are spread at
            // random in front of their own goal.
            f.position = f.defencePosition;
        } else {
            const int32_t in = MatchRandom() * 33;
            const int32_t across = MatchRandom() * 80 - 20 * M;
            f.position.Set(f.ownGoalX < 0 ? f.ownGoalX + in : f.ownGoalX - in, across, 0);
        }
    }
    const CVector ahead(view->OwnGoalX(side) < 0 ? M : -M, 0, 0);
    const std::span<CMatchPlayer> all = Figures();
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].TurnToBall();
        // Starting at i + 1 handles each pair once. A man is turned to the ball only after the
        // moves made for everybody before him.
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[j].outfield) all[j].position.MidpointIfNear(all[i].position, M, ahead);
    }
}

void CMatchTeam::PlacePenaltyLineUp() {
    const CMatchPlayer* taker = view->restartTaker;
    const int32_t kicking = view->restartSide;
    const int32_t s = side == kicking ? 0 : 1;
    const int32_t goalX = WrapNeg(view->OwnGoalX(kicking));  // the goal being shot at
    const int32_t inward = goalX < 0 ? 1 : -1;
    const int32_t W = view->halfWidth;
    bool used[11] = {};
    for (CMatchPlayer& f : Figures()) {
        if (&f == taker || !f.outfield) continue;
        // Each place is given once, and each role stands once in a row of the table. A second man
        // with the same role keeps his position, but the distance rules below still hold for him.
        for (int k = 0; k < 11; ++k) {
            if (used[k] || kPenaltyOrder[s][k] != f.role) continue;
            used[k] = true;
            // The two sides interleave along the line. With a half width of 33 m the kicking
            // side's first places are at 30 and 24 m and the other side's at 27 and 21 m.
            const int32_t y = W - int32_t(int64_t(W) * (2 * k + 1 + s) / 11);
            f.position.Set(goalX + inward * kPenaltyLine, goalX < 0 ? WrapNeg(y) : y, 0);
            break;
        }
        if (taker) f.position.KeepAway(taker->position, 10 * M);
        // Keeping away from the taker may push a man towards the goal, so this comes after it. The
        // test includes equality, so a man left exactly at 16.6 m also ends at 17 m.
        if (Abs(WrapSub(f.position.x, goalX)) <= kPenaltyLine) f.position.x = goalX + inward * kPenaltyLineOut;
        f.TurnToBall();
    }
}

void CMatchTeam::PlaceShootoutWait() {
    const bool kicking = view->restartSide == side;
    for (CMatchPlayer& f : Figures()) {
        // The keeper of the side not kicking stays where he is, while the kicking side's keeper
        // waits with the rest.
        if (&f == view->restartTaker || (!kicking && !f.outfield)) continue;
        const int32_t length = MatchRandom() * 20;
        const int32_t angle = MatchRandom() * 2;
        f.position.FromPolar(length, angle);
        // Both positions are overwritten too, so a man sent to either of them stays at his waiting
        // place.
        f.defencePosition = f.attackPosition = f.position;
    }
}

// The throwing side brings up the man nearest along the touchline; the other side only moves its
// deepest player.
void CMatchTeam::PlaceThrowIn() {
    CMatchPlayer* taker = view->restartTaker;
    if (!taker) return;
    if (view->restartSide == side) {
        CMatchPlayer* receiver = nullptr;
        int64_t best = 100 * M;
        for (CMatchPlayer& f : Figures()) {
            if (!f.outfield || &f == taker) continue;
            const int64_t dx = Abs(WrapSub(f.position.x, taker->position.x));
            if (dx < best) {
                best = dx;
                receiver = &f;
            }
        }
        if (!receiver) return;
        const int32_t p = MatchRandom() * 50 / 32768;
        const int32_t q = MatchRandom() * 50 / 32768;
        const CVector t = taker->position;
        const CVector d = receiver->position - t;
        receiver->position.x = t.x + int32_t(int64_t(d.x) * p / 100);
        // He comes part of the way in, plus 7 m across so that he is not on top of the taker. From
        // 10 m along and 20 m across, p = 30 and q = 25 give 3 m along and 5 + 7 = 12 m across.
        receiver->position.y = t.y + int32_t(int64_t(d.y) * q / 100) + (Negative(d.y) ? -7 * M : 7 * M);
        taker->TurnToPoint(receiver->position);
    } else if (deepest) {
        deepest->position.y = 0;
        const int64_t takerFromGoal = Abs(WrapSub(taker->position.x, deepest->ownGoalX));
        const int64_t ownFromGoal = Abs(WrapSub(deepest->position.x, deepest->ownGoalX));
        // If the throw is at least as near the goal as he is, he drops level with it.
        if (takerFromGoal <= ownFromGoal) deepest->position.x = taker->position.x;
    }
}

void CMatchTeam::PlaceFreeKick() {
    CMatchPlayer* taker = view->restartTaker;
    const int32_t n = view->freeKickZone;
    const bool taking = view->restartSide == side;
    if (n > 0 && !taking) {
        std::vector<CMatchPlayer*> outfielders;
        for (CMatchPlayer& f : Figures()) {
            if (!f.outfield) continue;
            outfielders.push_back(&f);
            if (taker) {
                f.position.KeepAway(taker->position, 10 * M);
                // A man pushed off the pitch is mirrored through the taker, which keeps his
                // distance: with the taker at 30 m, 38 m becomes 22 m.
                if (!f.position.IsInBox(view->pitchBox))
                    f.position.Set(WrapSub(WrapMul(taker->position.x, 2), f.position.x),
                                   WrapSub(WrapMul(taker->position.y, 2), f.position.y),
                                   WrapSub(WrapMul(taker->position.z, 2), f.position.z));
            }
            f.TurnToBall();
        }
        if (!taker) return;
        // The sort is stable, so men of equal priority keep the team's order.
        std::stable_sort(outfielders.begin(), outfielders.end(), [](const CMatchPlayer* a, const CMatchPlayer* b) {
            return WallPriority(a->role) > WallPriority(b->role);
        });
        const CVector centre = taker->position + Along(kWallDistance, taker->heading);
        const int32_t across = Angle16(taker->heading + 0x4000);
        const int32_t count = std::min<int32_t>(n, int32_t(outfielders.size()));
        // The places are spaced for n men: with n = 4 they lie at -0.9, -0.45, 0 and 0.45 m. With
        // fewer outfielders the last places stay empty.
        for (int32_t i = 0; i < count; ++i) {
            CMatchPlayer& f = *outfielders[size_t(i)];
            f.SetAnimation(anim::BARRERA);
            // 0.45 m apart, the wall's middle 0.225 m to one side of the line.
            const int32_t offset = int32_t(int64_t(18 * i - 9 * n) * M / 40);
            f.position = centre + Along(offset, across);
            f.TurnToBall();
        }
    } else if (n == 0 && taking && view) {
        CMatchTeam& other = view->teams[size_t(1 - side)];
        for (CMatchPlayer& f : Figures()) {
            // The taker stays on the ball.
            if (&f == taker) continue;
            // Men in their own half are left alone; the rest may be brought level with the
            // opponents' deepest player.
            if (Negative(f.position.x) == Negative(f.ownGoalX)) continue;
            if (f.CountOpponentsNearerGoalLine(0) > 1) continue;
            if (other.deepest) f.position.x = other.deepest->position.x;
            // The new x may have brought him close to the ball, so the distance is restored last.
            if (taker) f.position.KeepAway(taker->position, kWallDistance);
        }
    }
}
