// A hash of the match's simulated state, field by field (never raw memory,
// so padding and pointers cannot make two equal matches differ): the tools
// print it and the tests compare it across runs and replays.
#include <cstdint>

#include "frame/match_random.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

// Folds values into one running number a byte at a time, xor first and then multiply, so the
// result depends on the order of the Add calls as well as on the values.
class Hasher {
public:
    uint64_t value = 1469598103934665603ull;

    // Widens to 64 bits and feeds the low byte first, so neither a field's width nor the machine's
    // byte order matters: -1 held in 32 bits and -1 held in 64 both feed eight bytes of 0xFF.
    void Add(int64_t v) {
        uint64_t u = uint64_t(v);
        for (int i = 0; i < 8; ++i) {
            value ^= u & 0xFF;
            value *= 1099511628211ull;
            u >>= 8;
        }
    }
    void Add(const CVector& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

}  // namespace

// Turns a pointer into a number that is the same in every run. Figure 3 of side 1 gives 1 * 11 + 3
// = 14. Null gives -1 and a pointer to none of these figures -2. The numbers stay distinct while a
// team has at most 11 figures; a twelfth of side 1 would share 22 with linesman1.
int CMatchView::FigureNumber(const CMatchPlayer* f) const {
    if (!f) return -1;
    if (f == &linesman1) return 22;
    if (f == &linesman2) return 23;
    if (f == &referee) return 24;
    for (int s = 0; s < 2; ++s) {
        const CMatchTeam& t = teams[size_t(s)];
        for (int i = 0; i < t.figureCount; ++i)
            if (&t.figureStore[size_t(i)] == f) return s * 11 + i;
    }
    return -2;
}

// The sequence of Add calls is part of the result: moving, adding or dropping a field changes the
// hash of the same match, so hashes stored earlier no longer compare.
uint64_t CMatchView::StateHash() const {
    Hasher h;
    auto fig = [&](const CMatchPlayer* f) { h.Add(FigureNumber(f)); };

    // The CMatchState part of the view, the same part that Step puts into the keyframes.
    const CMatchState& s = *this;
    fig(s.captionPlayer);
    fig(s.restartTaker);
    fig(s.fouler);
    fig(s.injured);
    fig(s.scorer);
    for (int32_t v : {s.playState, s.lastRestartKind, s.periodTicks, s.stoppageHold, s.possessionChanges, s.restartSide})
        h.Add(v);
    h.Add(s.offsideDelay);
    h.Add(s.foulFlags);
    h.Add(s.goalFlags);
    for (int32_t v : {period, previousTicks, ticksPerHalf, kickOffSide, freeKickZone, bookings, shootoutKicks,
                      shootoutRing, stoppage})
        h.Add(v);
    for (uint8_t r : shootoutResults) h.Add(r);
    for (const CMatchTeam& t : teams) {
        for (int32_t v : {t.goals, t.shootoutGoals, t.corners, t.possessionCount, t.shotsAtGoal, t.idleTicks,
                          t.figureCount})
            h.Add(v);
        fig(t.designated);
    }

    // The part that the ball, the players and the officials have in common; the figure lambda
    // below calls it before adding its own fields.
    auto object = [&](const CPitchObject& o) {
        h.Add(o.position);
        h.Add(o.velocity);
        h.Add(o.frame);
        h.Add(o.framePhase);
        h.Add(o.heading);
    };
    object(ball);
    const CBallReplayState& b = ball;
    fig(b.holder);
    fig(b.lastTouch);
    fig(b.lastPlayer);
    fig(b.passReceiver);
    fig(b.shooter);
    for (int32_t v : {b.touchSide, b.prevTouchSide, b.timerA, b.moveDelay, b.moveTicks, b.timerB, b.touchCount})
        h.Add(v);
    for (uint8_t v : {b.visible, b.enteredPitch, b.throughBall, b.inHands, b.kickByte}) h.Add(v);
    h.Add(b.restPoint);
    h.Add(b.restartSpot);
    h.Add(b.moveTarget);

    auto figure = [&](const CMatchPlayer& f) {
        object(f);
        const CFigureState& st = f;
        for (int32_t v : {st.animation, st.diveIndex, st.actionTimer, st.ballTicks, st.playTicks, st.shotPower,
                          st.passPower, st.currentSpeed, st.speedSet, st.energy, st.energyMax, st.moveDelay,
                          st.moveTicks, st.staminaTick, st.shootoutOrder, st.backTurns, st.intent, st.intentTicks})
            h.Add(v);
        for (uint8_t v : {st.controlled, st.directionHeld, st.lofted, st.wonBall, st.marking, st.autoControl}) h.Add(v);
        h.Add(st.restartHeading);
        h.Add(st.targetHeading);
        h.Add(st.moveTarget);
        h.Add(st.targetPoint);
        h.Add(st.divePoint);
        fig(st.tackleTarget);
        fig(st.markedOpponent);
        h.Add(f.defencePosition);
        h.Add(f.sentOff);
        h.Add(f.booked);
    };
    for (const CMatchTeam& t : teams)
        for (const CMatchPlayer& f : t.Figures()) figure(f);
    figure(linesman1);
    figure(linesman2);
    figure(referee);
    h.Add(linesman1.lateralSpeed);
    h.Add(linesman2.lateralSpeed);
    h.Add(referee.runSpeed);
    h.Add(referee.signalTicks);

    // Without a match day nothing is added here, not even a marker, so such a hash compares only
    // with one taken the same way.
    if (matchDay) {
        for (const CMatchDayGoal& g : matchDay->goals) {
            for (int v : {g.period, g.minute, g.ownGoal, int(g.teamId), int(g.playerId)}) h.Add(v);
        }
        for (const CMatchDayTeam& t : matchDay->teams)
            for (const CMatchDayPlayer& e : t.players) {
                h.Add(e.playerId);
                for (int c = 0; c < CMatchPlayerStats::kCounterCount; ++c) h.Add(e.stats.Counter(c));
            }
        h.Add(matchDay->extraTimePlayed);
        h.Add(matchDay->shootoutHeld);
    }
    // With the seed included, two matches that look alike but would draw different numbers next
    // still differ.
    h.Add(GetMatchRandomSeed());
    return h.value;
}
