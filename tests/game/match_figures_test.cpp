// The 3D match's people on a fixture of the demo world: both teams built
// from the clubs' records and data files, placed for every kind of restart,
// then steered through a scripted minute with every figure kept inside its
// turn, speed and stadium limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "competitions/match_link.h"
#include "frame/match_random.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "match/match_links.h"
#include "platform/paths.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Checks the match's people at three stages: as built from two clubs, as placed for a restart, and
// as steered tick by tick by a script in the test itself. One loaded world serves the whole suite,
// while each test gets its own match day and view, with the engine's global state and random seed
// reset first. The tests drive the view's teams, ball and officials directly, so they must keep
// the order themselves: build the figures, choose the taker, place everyone, then in each tick
// record, measure, steer, animate and move the ball. Positions are fixed point from the centre
// spot, x along the pitch and y across it, with M as one metre.
constexpr int32_t M = kFixedOne;

class DemoMatchFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat::SetDataRoot("");
        g_currentDate = CDate(1, 1, 1997);
        g_world.LoadTeams(10000);
    }
    // These are globals that outlive the suite, so they are emptied for whatever runs next in the
    // same process.
    static void TearDownTestSuite() {
        g_world.Clear();
        g_nameGen.Clear();
        g_countries.Clear();
    }

    void SetUp() override {
        ResetMatchEngineState();
        // A fixed seed after the reset makes the script's own MatchRandom draws repeat from run to
        // run.
        SetMatchRandomSeed(20240);
        SetMatchLinks(&link_, GetCompetitionMatchLink());
        // The first two clubs of the world that can field eleven.
        std::vector<uint16_t> clubs;
        // World order decides the pair: the first club found plays at home, the second away.
        for (uint32_t n = 0; n < g_world.CountTeams() && clubs.size() < 2; ++n) {
            CTeam* t = g_world.GetNthTeam(n);
            if (t && t->squadCount >= 16) clubs.push_back(uint16_t(t->teamId));
        }
        // A failed assertion here leaves SetUp before clubs[1] is read, and the test body is then
        // skipped. TearDown still runs, with both pointers empty.
        ASSERT_EQ(clubs.size(), 2u);
        match_.homeTeamId = match_.venueTeamId = clubs[0];
        match_.awayTeamId = clubs[1];
        day_ = std::make_unique<CMatchDay>();
        day_->match = &match_;
        // Takes no arguments: the fixture comes through day_->match, so the club ids and that
        // pointer are set first.
        day_->LoadFromMatch();
        day_->options.mode = 4;
        view = std::make_unique<CMatchView>();
        // A plain pointer: day_ has to outlive the view.
        view->matchDay = day_.get();
        view->SetPitchSize(day_->pitchLength, day_->pitchWidth);
        view->ticksPerHalf = CMatchOptions::HalfTicks(day_->options.matchLength);
        view->LoadRemapTables(1);
        view->LoadMatchPalette(2);
        view->LoadShirtNumberGlyphs();
        view->InitTeams();
        // Comes after InitTeams because the scene's nodes point at the teams' figures.
        view->BuildScene();
    }
    void TearDown() override {
        // The view goes first, as it points into the match day. SetMatchLinks was given the
        // address of link_, which dies with the fixture, so the links must not be used beyond this
        // teardown.
        view.reset();
        day_.reset();
        InstallSeams();
        ResetMatchEngineState();
    }

    // Sets up one restart from scratch, for side 0 or 1. The state is written to the view first
    // because the engine calls that follow take no arguments and find the kind, side, wall and
    // spot there.
    void Restart(int kind, int side, const CVector& spot, int wall) {
        view->stoppage = 0;
        view->playState = view->lastRestartKind = kind;
        view->restartSide = side;
        view->freeKickZone = wall;
        view->ball.restartSpot = spot;
        view->restartTaker = nullptr;
        // Rebuilding the figures keeps the places of one case from leaking into the next. The
        // scene is rebuilt after them, since it refers to them.
        for (CMatchTeam& t : view->teams) t.BuildFigures();
        view->BuildScene();
        view->ball.Reset();
        view->restartTaker = view->teams[size_t(side)].ChooseSetPieceTaker();
        // Two separate passes: both teams finish their set-up before either is positioned, so
        // neither is placed against a half-prepared opponent.
        for (CMatchTeam& t : view->teams) t.SetUpRestart();
        for (CMatchTeam& t : view->teams) t.PositionForSetPiece();
        view->linesman1.Reset();
        view->linesman2.Reset();
        view->referee.Reset();
    }

    template <class Fn>
    void ForEachFigure(Fn fn) {
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) fn(f);
    }
    // Height is ignored. The limits are strict and lie 19660 raw units inside the stadium's
    // distances, the same on both sides of the centre.
    bool InStadium(const CVector& p) const {
        return std::abs(p.x) < view->stadiumDistances[9] - 19660 && std::abs(p.y) < view->stadiumDistances[11] - 19660;
    }
    static double Metres(int32_t raw) { return raw / double(M); }

    // Members are destroyed in reverse order, so the view goes before the match day, and the match
    // day before the match it points to.
    CGameMatchWorldLink link_;
    CMatch match_;
    std::unique_ptr<CMatchDay> day_;
    std::unique_ptr<CMatchView> view;
};

TEST_F(DemoMatchFigures, BothTeamsAreBuiltFromTheClubsAndTheirKits) {
    for (int s = 0; s < 2; ++s) {
        const CMatchTeam& t = view->teams[size_t(s)];
        EXPECT_EQ(t.figureCount, 11);
        // Compares addresses: the team must refer to the match day's own record, not to a copy of
        // it.
        EXPECT_EQ(t.teamData, &day_->teams[s]);
        EXPECT_EQ(t.shirtColour, t.kit[176]);
        EXPECT_GT(t.crest.width, 2);
        for (const CMatchPlayer& f : t.Figures()) {
            EXPECT_EQ(f.playerId, day_->teams[s].players[f.slot].playerId);
            EXPECT_GE(f.role, 1);
            EXPECT_LE(f.role, 18);
            EXPECT_GT(f.energy, 0);
            // The tactic's points lie on the ground's pitch.
            EXPECT_LE(std::abs(f.tacticDefence.x), view->halfLength);
            EXPECT_LE(std::abs(f.tacticDefence.y), view->halfWidth);
        }
    }
    // Each keeper must differ from his own side's shirts and from the other keeper. A keeper's
    // colour is not compared with the opponents' shirts.
    EXPECT_NE(view->teams[0].keeperColour, view->teams[0].shirtColour);
    EXPECT_NE(view->teams[1].keeperColour, view->teams[1].shirtColour);
    EXPECT_NE(view->teams[1].keeperColour, view->teams[0].keeperColour);
    // Scene: the 22 figures, the three officials and the ball come last.
    const CScene& s = view->drawList;
    // 22 + 3 + 1 = 26, so the first figure is 26 from the end. In a scene of 100 nodes the figures
    // take 74 to 95, the officials 96 to 98 and the ball 99.
    EXPECT_EQ(s.nodes[s.Count() - 26].object, view->teams[0].bySlot[0]);
    EXPECT_EQ(s.nodes[s.Count() - 1].object, &view->ball);
}

TEST_F(DemoMatchFigures, EveryRestartKindPlacesEveryoneInsideTheStadium) {
    const int32_t L = view->halfLength, W = view->halfWidth;
    struct Case {
        int kind, side, wall;
        CVector spot;
    };
    // Spots are written for period 0, in which side 0 attacks towards +x: its corner is at x = L
    // and side 1's at -L. Kind 3 starts on a touchline, and kind 7 starts 11 m from a goal line.
    const Case cases[] = {
        {2, 0, 0, {}},
        {2, 1, 0, {}},
        {3, 0, 0, {10 * M, -W, 0}},
        {3, 1, 0, {-30 * M, W, 0}},
        {4, 0, 0, {L, -W, 0}},
        {4, 1, 0, {-L, W, 0}},
        {5, 0, 0, {-20 * M, 5 * M, 0}},
        {5, 1, 1, {L - 4 * M, 30 * M, 0}},
        {5, 0, 2, {L - 25 * M, -10 * M, 0}},
        {5, 1, 6, {-(L - 20 * M), 3 * M, 0}},
        {6, 0, 0, {-(L - 5 * M), 5 * M, 0}},
        {6, 1, 0, {L - 5 * M, -5 * M, 0}},
        {7, 0, 0, {L - 11 * M, 0, 0}},
        {7, 1, 0, {-(L - 11 * M), 0, 0}},
    };
    for (int period : {0, 1, 4}) {
        view->period = period;
        for (const Case& c : cases) {
            // Periods 0 and 1 run the full table, period 4 just the two kind 7 rows.
            if (period == 4 && c.kind != 7) continue;
            CVector spot = c.spot;
            // The sides change ends in period 1, so the spot is turned about the centre: (L - 25
            // m, -10 m) becomes (-(L - 25 m), 10 m).
            if (period == 1) spot = CVector(-spot.x, -spot.y, 0);
            Restart(c.kind, c.side, spot, c.wall);
            const std::string what = "kind " + std::to_string(c.kind) + " side " + std::to_string(c.side) +
                                     " period " + std::to_string(period);
            CMatchPlayer* taker = view->restartTaker;
            // Asserted, not expected, because the taker is dereferenced below.
            ASSERT_NE(taker, nullptr) << what;
            EXPECT_EQ(view->ball.holder, taker) << what;
            EXPECT_EQ(taker->side, c.side);
            EXPECT_EQ(view->teams[size_t(c.side)].designated, taker);
            ForEachFigure([&](CMatchPlayer& f) {
                EXPECT_TRUE(InStadium(f.position)) << what << " " << f.side << "/" << f.slot;
                EXPECT_GE(f.animation, 0);
                EXPECT_LT(f.animation, anim::kCount);
                // Leaves the lambda for this figure alone, after the stadium and animation checks.
                // The taker, his own side and the opposing keeper have no distance to keep.
                if (&f == taker || f.side == c.side || !f.outfield) return;
                // Opponents give the taker room.
                const double d = Metres(HorizontalDistance(f.position, taker->position));
                // Measured from the taker, not from the ball. A room of 0 always passes, which is
                // how the other restarts go unchecked.
                const double room = c.kind == 2 ? 8.9 : (c.kind == 7 && period != 4) ? 9.9 : (c.kind == 5 && c.wall) ? 8.9 : 0;
                EXPECT_GE(d, room) << what << " " << f.slot;
            });
            for (CMatchPlayer* o : {static_cast<CMatchPlayer*>(&view->linesman1), static_cast<CMatchPlayer*>(&view->linesman2),
                                    static_cast<CMatchPlayer*>(&view->referee)})
                EXPECT_TRUE(InStadium(o->position)) << what;
            if (c.kind == 5 && c.wall > 0) {
                int wall = 0;
                // Men in the wall are recognised by their animation and must match the number
                // asked for exactly: wall 6 for side 1 needs six such figures on side 0.
                for (const CMatchPlayer& f : view->teams[size_t(1 - c.side)].Figures()) wall += f.animation == anim::BARRERA;
                EXPECT_EQ(wall, c.wall) << what;
            }
        }
    }
}

// A minute of play with the figures run by a script of our own (the
// behaviour comes later): the nearest figure of each side chases the ball,
// holders dribble toward goal and pass, the others keep to their tactic.
TEST_F(DemoMatchFigures, AScriptedMinuteKeepsEveryFigureWithinItsLimits) {
    Restart(2, 0, CVector(), 0);
    // Ends the restart by hand and frees the ball, to agree with the script's own holder, which
    // starts as null.
    view->playState = 0;
    CMatchBall& ball = view->ball;
    ball.ReleaseHolder(view->restartTaker);
    struct Before {
        int16_t heading;
        int32_t speed;
        CVector position;
    };
    std::map<const CMatchPlayer*, Before> before;
    std::map<const CMatchPlayer*, double> travelled;
    CMatchPlayer* holder = nullptr;
    int holdTicks = 0, passes = 0, dribbleTicks = 0;
    const int32_t maxSpeed = 7870;
    // At 16 ms a tick, 3750 ticks are 60 s.
    for (int tick = 0; tick < 3750; ++tick) {
        // Recording comes before anything moves, so the history holds each tick's starting state.
        for (CMatchTeam& t : view->teams) t.RecordTicks();
        ball.RecordTick();
        view->linesman1.RecordTick();
        view->linesman2.RecordTick();
        view->referee.RecordTick();
        for (CMatchTeam& t : view->teams) t.UpdateDistances();
        for (CMatchTeam& t : view->teams) t.AssignMarkers();
        // Taken before steering, so the checks below compare the end of the tick with its start.
        ForEachFigure([&](CMatchPlayer& f) { before[&f] = {f.heading, f.currentSpeed, f.position}; });

        // The ball: taken by whoever reaches it, carried for a while, then passed.
        if (!holder) {
            // The first outfield figure in team order within half a metre takes the ball, provided
            // it is less than a metre up. The test on holder keeps a second figure from taking it
            // in the same tick.
            for (CMatchTeam& t : view->teams)
                for (CMatchPlayer& f : t.Figures())
                    if (!holder && f.outfield && Metres(HorizontalDistance(f.position, ball.position)) < 0.5 &&
                        ball.position.z < M) {
                        holder = &f;
                        ball.SetHolder(&f);
                        holdTicks = 0;
                    }
        } else if (++holdTicks > 90 + MatchRandom() % 60) {
            CMatchPlayer* mate = &holder->team->figureStore[size_t(1 + MatchRandom() % 10)];
            CVector pass = mate->position - ball.position;
            // A fortieth of the gap becomes the velocity: a mate 20 m away gives 0.5 m, with 0.05
            // m of lift added below.
            pass.MulDiv(1, 40);
            pass.z = 2 * M / 40;
            ball.ReleaseHolder(holder);
            ball.velocity = pass;
            holder = nullptr;
            ++passes;
        }
        // The script has no throw-ins or goals: a ball over any line, even at a dribbler's feet,
        // goes back to the centre spot at rest.
        if (!InStadium(ball.position) || std::abs(ball.position.x) > view->halfLength ||
            std::abs(ball.position.y) > view->halfWidth) {
            ball.ReleaseHolder(holder);
            holder = nullptr;
            ball.position = CVector();
            ball.velocity = CVector();
        }

        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) {
                f.steered = 0;
                // When this returns true the engine is moving the figure itself. The script then
                // leaves him alone, and the turn and acceleration limits are not applied to him.
                const bool scripted = f.StepScriptedMove();
                if (!scripted) {
                    if (&f == holder) {
                        // The goal's centre lies on y = 0, so the second component is just the
                        // figure's own y negated.
                        f.RunInDirection(FixedAngle(f.AttackedGoalCentre().x - f.position.x, -f.position.y), 100);
                        ++dribbleTicks;
                    } else if (&f == t.nearestToBall && !holder) {
                        f.RunTo(ball.position, 100);
                    } else {
                        const bool attacking = t.HasBall();
                        CVector aim = attacking ? f.attackPosition : f.defencePosition;
                        // The target shifts by -2 to 2 m across the pitch each tick, and the pace
                        // varies from 60 to 100, so the limits are tested under constantly
                        // changing orders.
                        aim.y += (MatchRandom() % 5 - 2) * M;
                        f.RunTo(aim, 60 + MatchRandom() % 41);
                    }
                }
                f.Animate();
                const Before& b = before[&f];
                // Angle16 wraps the difference round the circle: from 32700 to -32700 is a turn of
                // 136, not 65400.
                const int32_t turn = std::abs(int32_t(Angle16(f.heading - b.heading)));
                if (!scripted) {
                    ASSERT_LT(turn, 1280) << "tick " << tick << " " << f.side << "/" << f.slot;
                    const int32_t change = f.currentSpeed - b.speed;
                    // A tick may add up to 262 or take off up to 458. A dead stop is accepted from
                    // any speed.
                    ASSERT_TRUE((change <= 262 && change >= -458) || f.currentSpeed == 0) << tick << " " << change;
                }
                ASSERT_LE(std::abs(f.currentSpeed), maxSpeed);
                ASSERT_TRUE(InStadium(f.position)) << "tick " << tick << " " << f.side << "/" << f.slot;
                ASSERT_GE(f.animation, 0);
                ASSERT_LT(f.animation, anim::kCount);
                // A loop entered from another keeps its stride; drawing caps the frame.
                ASSERT_GE(f.frame, 0);
                ASSERT_LT(f.frame, 32);
                // Adds up the path tick by tick, so a figure who returns to his starting place
                // still counts as having run.
                travelled[&f] += Metres(HorizontalDistance(b.position, f.position));
            }
        ball.Update();
        view->linesman1.Update();
        view->linesman2.Update();
        view->referee.Update();
        for (CMatchTeam& t : view->teams) t.SelectDesignated(false);
        ReplayClockEndTick();

        for (const CMatchLinesman* l : {&view->linesman1, &view->linesman2}) {
            ASSERT_LE(std::abs(l->lateralSpeed), CMatchLinesman::kMaxSpeed);
            // An exact match: a linesman stays one metre outside his touchline and moves along it.
            ASSERT_EQ(std::abs(l->position.y), view->halfWidth + M);
            ASSERT_EQ(l->animation == anim::LINPARADO || l->animation == anim::LINCORRIENDO, true);
        }
        const CMatchReferee& r = view->referee;
        ASSERT_LE(r.runSpeed, CMatchReferee::kMaxRun);
        ASSERT_LE(std::abs(r.position.x), view->halfLength - 0x58000);
        ASSERT_LE(std::abs(r.position.y), view->halfWidth - 0x58000);
    }
    EXPECT_GT(passes, 5);
    EXPECT_GT(dribbleTicks, 300);
    // Everybody ran (the keepers too, to their places) and the linesmen followed.
    for (const auto& [f, metres] : travelled) EXPECT_GT(metres, 1.0) << f->side << "/" << f->slot;
    EXPECT_NE(view->linesman1.position.x, view->halfLength / 2);
    // Keyframes of every figure were stored every 1024 ticks.
    EXPECT_EQ(view->teams[0].bySlot[5]->history.count, 4);
    EXPECT_EQ(view->referee.ownHistory.count, 4);
}

}  // namespace
