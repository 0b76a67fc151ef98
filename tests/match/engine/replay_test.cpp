// Replay keyframes: what is stored on which ticks, and that a replay puts
// the ball back on its recorded course bit for bit.
#include <vector>

#include "ball_fixture.h"

namespace {

class Replay : public BallFixture {
protected:
    // The simulation's order: restart (objects reset, counters back to 0),
    // then per tick RecordTick, Update and the end-of-tick bookkeeping.
    void Restart() {
        ReplayClockRestart();
        Ball().Reset();
    }
    void RunTicks(int n, std::vector<CVector>* trace) {
        for (int i = 0; i < n; ++i) {
            Ball().RecordTick();
            Ball().Update();
            ReplayClockEndTick();
            if (trace) trace->push_back(Ball().position);
        }
    }
    // A long kick that bounces off the hoardings and rolls.
    void Kick() {
        CMatchBall& b = Ball();
        b.position = Metres(-10, 5, 0);
        b.velocity = Metres(0.2, 0.45, 0.2);
        b.SetHolder(&shooter);
        b.ReleaseHolder(&shooter);
        b.shooter = &shooter;
        b.timerB = 3;
    }
};

TEST_F(Replay, A2049TickStretchStoresThreeFrames) {
    view->playState = 2;
    Restart();
    EXPECT_EQ(Ball().position, CVector());  // a kick-off on the centre spot
    EXPECT_EQ(Ball().baseHistory.count, 0);
    Kick();
    RunTicks(2049, nullptr);
    EXPECT_EQ(Ball().baseHistory.count, 3);  // ticks 0, 1024, 2048
    EXPECT_EQ(Ball().history.count, 3);
    EXPECT_EQ(g_replayFreeze, 2049 % 1024);
    // Frame 0 is the state before the first update.
    EXPECT_EQ(Ball().baseHistory[0].position, Metres(-10, 5, 0));
    EXPECT_EQ(Ball().history[0].shooter, &shooter);

    // A stretch of n ticks holds (n + 1023) / 1024 frames.
    Restart();
    RunTicks(1024, nullptr);
    EXPECT_EQ(Ball().baseHistory.count, 1);
    RunTicks(1, nullptr);
    EXPECT_EQ(Ball().baseHistory.count, 2);
}

TEST_F(Replay, ReplayingRestoresEveryPositionBitForBit) {
    view->playState = 3;
    view->ball.restartSpot = Metres(-10, 5, 0);
    Restart();
    Kick();
    std::vector<CVector> recorded;
    RunTicks(2500, &recorded);
    const int frames = Ball().baseHistory.count;
    ASSERT_EQ(frames, 3);

    // Play has moved on: the ball is elsewhere, with other state.
    Ball().position = Metres(30, -20, 4);
    Ball().velocity = Metres(-1, 0, 0);
    Ball().shooter = nullptr;
    Ball().touchCount = 99;

    g_replaying = 1;
    Restart();
    EXPECT_EQ(Ball().position, Metres(-10, 5, 0));
    EXPECT_EQ(Ball().shooter, &shooter);
    std::vector<CVector> replayed;
    for (int i = 0; i < 2500; ++i) {
        // Disturb the ball just before each later keyframe: the frame puts
        // it back on course.
        if (i == 1023 || i == 2047) Ball().position.x += 12345;
        RunTicks(1, &replayed);
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        if (i == 1023 || i == 2047) continue;  // the disturbed ticks
        ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
    }
    // Playback never appends.
    EXPECT_EQ(Ball().baseHistory.count, frames);
    EXPECT_EQ(Ball().history.count, frames);
    EXPECT_EQ(g_replayTick, 2);
}

TEST_F(Replay, OnlyKeyframeTicksStoreOrTakeBack) {
    CMatchBall& b = Ball();
    Restart();
    b.position = Metres(1, 2, 0);
    b.heading = -12345;
    b.RecordTick();
    ASSERT_EQ(b.baseHistory.count, 1);
    g_replayFreeze = 5;
    b.RecordTick();
    EXPECT_EQ(b.baseHistory.count, 1);
    g_replaying = 1;
    b.position = Metres(9, 9, 9);
    b.RecordTick();  // not a keyframe tick, even while replaying
    EXPECT_EQ(b.position, Metres(9, 9, 9));
    g_replayFreeze = 0;
    g_recording = 1;
    b.heading = 0;
    b.RecordTick();  // replaying: takes frame 0 back, never appends
    EXPECT_EQ(b.position, Metres(1, 2, 0));
    EXPECT_EQ(b.heading, -12345);  // a signed 16-bit angle
    EXPECT_EQ(b.baseHistory.count, 1);

    // Beyond what was recorded, and with nothing recorded, nothing is read.
    g_replayTick = 7;
    b.position = Metres(3, 3, 0);
    b.RecordTick();
    EXPECT_EQ(b.position, Metres(3, 3, 0));
    g_replaying = 0;
    b.Reset();  // outside a replay: emptied
    EXPECT_EQ(b.baseHistory.count, 0);
    EXPECT_EQ(b.history.count, 0);
    b.Reset();
    EXPECT_EQ(b.baseHistory.count, 0);
    g_replaying = 1;
    b.position = Metres(4, 4, 0);
    b.Reset();
    b.RecordTick();
    EXPECT_EQ(b.position, Metres(4, 4, 0));
}

}  // namespace
