// The figures' play with the ball: which contact a ball at a given point
// starts, the launch of a kick from the kicker's ratings, offside at the
// kick, and the chances of fouls, cards and knock-downs in a tackle.
#include <cmath>
#include <cstdlib>

#include "figure_fixture.h"
#include "tackle_setup.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double Degrees(int32_t a) { return int16_t(a) * 360.0 / 65536.0; }

class Play : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        InitTeams();
        Place();
    }

    // Every figure in its place out of everyone's way, the ball loose, play on.
    void Place() {
        view->playState = view->lastRestartKind = 0;
        view->restartTaker = view->fouler = nullptr;
        view->foulFlags = view->offsideDelay = 0;
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) {
                f.Reset();
                f.sentOff = f.booked = 0;
                f.position = Metres(-40 + f.index * 3, t.side ? 30 : -30);
            }
        view->ball.Reset();
        view->ball.ClearHolder();
    }

    // f holds the ball 0.3 m ahead and kicks it at the target, to a receiver or not.
    void Kick(CMatchPlayer& f, const CVector& target, CMatchPlayer* receiver, int power) {
        CMatchBall& b = view->ball;
        b.position = f.position + CVector().FromPolar(int32_t(0.3 * M), f.heading);
        b.velocity = CVector();
        b.ClearHolder();
        b.SetHolder(&f);  // clears the receiver and the counters
        b.passReceiver = receiver;
        f.targetPoint = target;
        f.passPower = f.shotPower = power;
        f.StrikeBall();
    }

    // A point given in a figure's own frame (forward, sideways, up), on the pitch.
    static CVector FromFrame(const CMatchPlayer& f, double fwd, double side, double up) {
        const double h = int16_t(f.heading) * 2 * kPi / 65536, c = std::cos(h), s = std::sin(h);
        return f.position + Metres(fwd * c - side * s, fwd * s + side * c, up);
    }

    // The ball at p, moving by v a tick, its whole predicted flight at p.
    void BallAt(const CVector& p, const CVector& v = {}) {
        CMatchBall& b = view->ball;
        b.position = p;
        b.velocity = v;
        b.timerB = 0;
        for (CVector& q : b.path) q = p;
    }
};

// A figure of side 0 (attacking +x in the first half) standing at (x, y),
// facing the given way, with a ball at a point of its frame.
TEST_F(Play, EachStrikeAndTakeHasItsReachBox) {
    struct Case {
        const char* what;
        double x;           // where the figure stands (the attacked area begins at 36 m)
        int32_t heading;    // 0 faces the attacked goal
        double f, s, u;     // the ball in the figure's frame
        double speed;       // the ball's speed toward the figure, m a tick
        int shotPower;
        int32_t animation;  // what the figure does
        bool holds;         // and whether it takes the ball
        int32_t endsFacing = -1;  // where a strike's move leaves him facing; -1 unchecked
    };
    const Case cases[] = {
        {"header", 20, 0, 1.5, 0, 1.88, 0, 14, anim::CABEZA, false},
        {"header, past the box's front", 20, 0, 2.61, 0, 1.88, 0, 14, anim::PARADOS, false},
        {"header, too high", 20, 0, 1.5, 0, 2.26, 0, 14, anim::PARADOS, false},
        {"header, goal behind: bicycle kick in the area", 40, 0x8000, 0.3, 0, 1.5, 0, 14, anim::CHILENA, false},
        {"bicycle kick outside the area: on the chest", 20, 0x8000, 0.3, 0, 1.5, 0, 14, anim::PECHO, true},
        {"volley", 20, 0, 0.6, 0, 0.7, 0, 14, anim::VOLEAD, false},
        {"volley, ball to the left", 20, 0, 0.6, 0.3, 0.7, 0, 14, anim::VOLEAI, false},
        {"volley, ball beyond the side edge", 20, 0, 0.6, 0.5, 0.7, 0, 14, anim::PARADOS, false},
        {"diving header in the area", 40, 0, 2.7, 0, 0.8, 0, 14, anim::PLANCHA, false},
        {"diving header outside the area: nothing", 20, 0, 2.7, 0, 0.8, 0, 14, anim::PARADOS, false},
        {"shot", 20, 0, 0.6, 0, 0.0, 0, 14, anim::TIRO, false, 0},
        // Midway between the goal (22.5 degrees to his right) and the ball
        // ahead; the shot's aim error is no part of it.
        {"shot, turned off the goal", 20, 0x1000, 0.6, 0, 0.0, 0, 14, anim::TIRO, false, 0x800},
        {"volley, turned off the goal", 20, 0x1000, 0.6, 0, 0.7, 0, 14, anim::VOLEAI, false, 0x800},
        {"shot, box's back edge", 20, 0, -0.11, 0, 0.0, 0, 14, anim::PARADOS, false},
        {"no shot counter: trapped", 20, 0, 0.3, 0, 0.0, 0.3, 0, anim::CONTROL, true},
        {"a slow ball is simply taken", 20, 0, 0.3, 0, 0.0, 0.1, 0, anim::PARADOS, true},
        {"chest", 20, 0, 0.3, 0, 1.0, 0, 0, anim::PECHO, true},
        {"above the chest: nothing", 20, 0, 0.3, 0, 1.9, 0, 0, anim::PARADOS, false},
        {"too fast: off the body", 20, 0, 0.1, 0, 0.5, 0.4, 0, anim::PARADOS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMatchRandomSeed(11);
        CMatchPlayer& f = Fig(0, 9);
        f.position = Metres(c.x, 0);
        f.heading = int16_t(c.heading);
        f.SetAnimation(anim::PARADOS);
        f.moveTicks = f.moveDelay = 0;
        f.shotPower = c.shotPower;
        f.currentSpeed = 0;
        const CVector p = FromFrame(f, c.f, c.s, c.u);
        CVector v;
        if (c.speed > 0) v.FromPolar(int32_t(c.speed * M), f.heading + 0x8000);
        BallAt(p, v);
        view->ball.ClearHolder();
        f.UpdateBallContact();
        EXPECT_EQ(f.animation, c.animation);
        EXPECT_EQ(view->ball.holder == &f, c.holds);
        if (c.endsFacing != -1) {
            EXPECT_EQ(f.targetHeading, c.endsFacing);
            EXPECT_GT(f.moveTicks, 0);
        }
    }
}

TEST_F(Play, APassReceiverTrapsWhatBouncesOffOthers) {
    for (const bool receiver : {false, true}) {
        CMatchPlayer& f = Fig(0, 9);
        f.position = Metres(10, 0);
        f.heading = 0;
        f.SetAnimation(anim::PARADOS);
        f.shotPower = 0;
        CVector v;
        v.FromPolar(int32_t(0.4 * M), 0x8000);  // 0.4 m a tick: over 0.36, under 0.48
        BallAt(FromFrame(f, 0.15, 0, 0), v);
        view->ball.ClearHolder();
        view->ball.passReceiver = receiver ? &f : nullptr;
        f.UpdateBallContact();
        EXPECT_EQ(view->ball.holder == &f, receiver) << receiver;
        if (!receiver) {
            // Off the body: back the way it came at 0.4 of the speed.
            EXPECT_NEAR(CVector(view->ball.velocity).Length() / double(M), 0.16, 0.01);
            EXPECT_GT(view->ball.velocity.x, 0);
        }
    }
}

// A ground pass of 30 m along the pitch: at rating 100 no error, the ball
// leaves at the elevation and speed that bring it down at A = N / k; a
// lower rating spreads it within the stated bounds, the same way for a seed.
TEST_F(Play, TheLaunchFollowsTheRatings) {
    struct Launch {
        int32_t direction, elevation, speed;
        CVector velocity;
    };
    auto kick = [&](int rating, uint32_t seed, bool pass) {
        SetMatchRandomSeed(seed);
        CMatchPlayer& f = Fig(0, 6);
        CMatchPlayer& r = Fig(0, 9);
        f.position = Metres(-20, 0);
        f.heading = 0;
        f.passing = f.shooting = rating;
        f.energy = 15000;
        f.lofted = 0;
        r.position = Metres(10, 0);
        view->fouler = nullptr;
        Kick(f, r.position, pass ? &r : nullptr, 16);
        const CVector& v = view->ball.velocity;
        const int32_t h = CVector(v.x, v.y, 0).HorizontalLength();
        return Launch{FixedAngle(v.x, v.y), FixedAngle(h, v.z), CVector(v).Length(), v};
    };

    // The perfect passer: N = 29.7 m, A = N / 1.46, E = 8 degrees per 80 m
    // beyond 11 m + 10 degrees; the speed brings the ball down at A.
    const Launch perfect = kick(100, 1, true);
    const double N = 29.7, A = N / (95682.0 / M);
    const double E = (int32_t(int64_t(int32_t(std::lround((N - 11) * M))) * 1456 / (80 * M)) + 1820) * 2 * kPi / 65536;
    const double g = 178.0 / M;
    const double J = std::sqrt(g * A / std::sin(2 * E));
    // The engine's sine of 0 is 100 raw, a twentieth of a degree.
    EXPECT_LE(std::abs(perfect.direction), 16);
    EXPECT_NEAR(Degrees(perfect.elevation), E * 180 / kPi, 0.1);
    EXPECT_NEAR(perfect.speed / double(M), J, 0.002);
    EXPECT_GT(perfect.velocity.z, 0);
    // The same kick from another seed: nothing was drawn into it.
    const Launch again = kick(100, 999, true);
    EXPECT_EQ(again.velocity, perfect.velocity);

    // Lower ratings: within the bounds, and the bounds are used.
    struct Spread {
        int rating;
        bool pass;
        double maxDirection;  // degrees: 4 (pass) or 35 (shot) at rating 0, plus the shot's mishap
        double maxSpeed;      // m a tick: the cap
    };
    for (const Spread s : {Spread{70, true, 0.3 * 4, 0.6}, Spread{30, true, 0.7 * 4, 0.6},
                           Spread{70, false, 0.3 * 35 + 0.3 * 25 + 15, 0.6}, Spread{0, true, 4, 0.45}}) {
        double widest = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            const Launch l = kick(s.rating, seed, s.pass);
            const double dir = std::fabs(Degrees(l.direction));
            widest = std::max(widest, dir);
            ASSERT_LE(dir, s.maxDirection + 0.15) << s.rating << " seed " << seed;
            ASSERT_LE(CVector(l.velocity).Length(), int32_t(std::lround(s.maxSpeed * M)) + 10) << s.rating;
            if (!s.pass) {
                ASSERT_GE(l.elevation, 364 - 40) << seed;  // at least 2 degrees, less the table's rounding
            }
        }
        EXPECT_GT(widest, s.maxDirection / 3) << s.rating << (s.pass ? " pass" : " shot");
        // Pinned by the seed: the same draws give the same kick.
        EXPECT_EQ(kick(s.rating, 77, s.pass).velocity, kick(s.rating, 77, s.pass).velocity);
    }
}

TEST_F(Play, AShortPassRollsAndAGoalKickHasAThirdOfTheError) {
    CMatchPlayer& f = Fig(0, 6);
    CMatchPlayer& r = Fig(0, 9);
    f.position = Metres(-20, 0);
    f.heading = 0;
    f.passing = 40;
    f.energy = 15000;
    f.lofted = 0;
    r.position = Metres(-12, 0);  // 8 m: always short
    Kick(f, r.position, &r, 10);
    EXPECT_EQ(view->ball.velocity.z, 0);
    EXPECT_GT(view->ball.velocity.x, 0);
    EXPECT_EQ(f.passPower, 0);
    EXPECT_EQ(f.shotPower, 0);
    EXPECT_EQ(view->playState, 0);

    // Energy 0 and rating 0: the speed cap is 0.3 m a tick.
    f.passing = 0;
    f.energy = 0;
    r.position = Metres(30, 0);
    Kick(f, r.position, &r, 16);
    EXPECT_LE(CVector(view->ball.velocity).Length(), 78642 / 4 + 10);  // the tables' rounding
}

// Side 0 attacks +x; side 1's keeper stands on its line, one defender at
// x = 30 m. The kicker passes from x = 0 to a team-mate at (rx, ry).
TEST_F(Play, OffsideIsJudgedAtTheKick) {
    struct Case {
        const char* what;
        double rx, ry;       // the receiver
        double defenderX;    // the last outfield defender
        double targetX;      // where the pass goes, 5 m off the middle (backward when below the kicker)
        bool restart;        // the kick takes a restart
        bool offside;
        int delay;
    };
    const Case cases[] = {
        {"beyond the last defender", 35, 5, 30, 35, false, true, 90},
        {"level with nobody but the keeper, 25 m on", 25, 5, 20, 25, false, true, 60},
        {"15 m on", 15, 5, 10, 15, false, true, 30},
        {"8 m on", 8, 5, 5, 8, false, true, 15},
        {"far from the kick's line: still offside", 35, -25, 30, 35, false, true, 90},
        {"a team-mate behind the ball's line is not", -5, 5, 30, 35, false, false, 0},
        {"behind the last defender", 25, 5, 30, 25, false, false, 0},
        {"a backward pass", 35, 5, 30, -10, false, false, 0},
        {"the kick that takes a restart", 35, 5, 30, 35, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place();
        SetMatchRandomSeed(3);
        CMatchPlayer& kicker = Fig(0, 6);
        CMatchPlayer& receiver = Fig(0, 9);
        kicker.position = Metres(0, 0);
        kicker.heading = 0;
        kicker.energy = 15000;
        receiver.position = Metres(c.rx, c.ry);
        Fig(1, 0).position = Metres(52, 0);
        Fig(1, 3).position = Metres(c.defenderX, 10);
        view->playState = c.restart ? 1 : 0;
        view->restartTaker = c.restart ? &kicker : nullptr;
        Kick(kicker, Metres(c.targetX, 5), &receiver, 12);
        EXPECT_EQ(view->fouler == &receiver, c.offside);
        EXPECT_EQ(view->offsideDelay, c.delay);
        EXPECT_EQ(view->playState, 0);
    }
}

// Tackles at the moment of contact, from behind or from the front, many
// times over: the rates of knock-downs, fouls, cards and red cards match
// the chances per mille.
TEST_F(Play, FoulAndCardChances) {
    struct Case {
        const char* what;
        int aggression;
        bool behind;
        int sentOffOfTarget;  // the target's side down to 11 - n
        double down, foul, card, red;
    };
    // From behind with aggression a (a standing tackle that has not yet won
    // the ball): one tackle in ten is let go; knock-down 0.7; red and yellow
    // each 0.1 + 0.002 a, in turn; a foul besides 0.2 + 0.005 a after a
    // knock-down, 0.002 a without.
    const Case cases[] = {
        {"behind, 50", 50, true, 0, 0.7, 0.9 * (0.7 * (1 - 0.8 * 0.8 * 0.55) + 0.3 * 0.1), 0.9 * 0.7 * (1 - 0.64),
         0.9 * 0.7 * 0.2},
        {"behind, 100", 100, true, 0, 0.7, 0.9 * (0.7 * (1 - 0.7 * 0.7 * 0.3) + 0.3 * 0.2), 0.9 * 0.7 * (1 - 0.49),
         0.9 * 0.7 * 0.3},
        {"front, 50", 50, false, 0, 0.4, 0.9 * (0.4 * 0.1 + 0.6 * 0.05), 0.9 * 0.4 * 0.1 * 0.15, 0},
        {"behind, 100, the target's side down to 8", 100, true, 3, 0, 0.9 * 0.2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place();
        CMatchPlayer& t = Fig(0, 9);   // tackles
        CMatchPlayer& v = Fig(1, 9);   // is tackled
        for (int k = 0; k < c.sentOffOfTarget; ++k) Fig(1, 1 + k).sentOff = 1;
        t.aggression = c.aggression;
        v.quality = 100;  // the contact box is 0.25 m
        int downs = 0, fouls = 0, cards = 0, reds = 0;
        const int n = 4000;
        // The referee's decision only: no match day to book into.
        CMatchDay* const matchDay = view->matchDay;
        view->matchDay = nullptr;
        SetMatchRandomSeed(2024);
        for (int i = 0; i < n; ++i) {
            TackleOnce(*view, t, v, Metres(0.1, 0), int16_t(c.behind ? 0 : 0x8000));
            ASSERT_EQ(t.tackleContact, 1);
            const bool down = v.animation == anim::CAIDA || v.animation == anim::CAIDA2;
            downs += down;
            fouls += view->fouler == &t;
            cards += (view->foulFlags & 6) != 0;
            reds += (view->foulFlags & 4) != 0;
            ASSERT_FALSE((view->foulFlags & 6) && !down) << "a card without a knock-down";
        }
        view->matchDay = matchDay;
        EXPECT_NEAR(downs / double(n), c.down, 0.03);
        EXPECT_NEAR(fouls / double(n), c.foul, 0.03);
        EXPECT_NEAR(cards / double(n), c.card, 0.03);
        EXPECT_NEAR(reds / double(n), c.red, 0.025);
    }
}

// On the tick the referee gives a foul the tackle does not reach the ball:
// it stays where it lay; without a foul the same tackle knocks it loose.
TEST_F(Play, AFoulTickLeavesTheBallAlone) {
    CMatchPlayer& t = Fig(0, 9);
    CMatchPlayer& v = Fig(1, 9);
    t.aggression = 100;
    v.quality = 100;  // the contact box is 0.25 m
    CMatchDay* const matchDay = view->matchDay;
    view->matchDay = nullptr;
    SetMatchRandomSeed(77);
    int fouls = 0, clean = 0;
    for (int i = 0; i < 400; ++i) {
        Place();
        t.aggression = 100;
        v.quality = 100;
        t.position.Set(0, 0, 0);
        t.heading = 0;
        v.position = Metres(0.1, 0);
        v.heading = 0;  // from behind: fouls are frequent
        v.SetAnimation(anim::PARADOS);
        t.SetAnimation(anim::ENTRADA);
        t.frame = 4;
        t.framePhase = 1;
        t.tackleTarget = &v;
        t.tackleContact = t.wonBall = 0;
        CMatchBall& b = view->ball;
        b.ClearHolder();
        b.position = Metres(0.3, 0);  // at the point 0.3 m ahead of the tackler
        b.velocity = CVector();
        b.timerB = 0;
        t.UpdateTackle();
        ASSERT_EQ(t.tackleContact, 1);
        if (view->fouler == &t) {
            ++fouls;
            EXPECT_EQ(t.wonBall, 0);
            EXPECT_EQ(b.timerB, 0);
            EXPECT_EQ(b.velocity, CVector());
        } else {
            ++clean;
            EXPECT_EQ(t.wonBall, 1);
            EXPECT_GE(b.timerB, 12);
        }
    }
    view->matchDay = matchDay;
    EXPECT_GT(fouls, 50);
    EXPECT_GT(clean, 20);
}

}  // namespace
