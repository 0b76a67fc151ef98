// The mixing table, opening the device, and the volume scale.
#include "audio_fixture.h"

namespace {

// An entry is volume * (sample - 128): 128 * (0 - 128) = -16384, 128 * 127 = 16256 and 64 * 1 =
// 64. Volume 0 and the centre sample 128 both give silence.
TEST(MixVolumeTable, RowsAreVolumeTimesCentredSample) {
    BuildMixVolumeTable();
    for (int s = 0; s < 256; ++s) EXPECT_EQ(g_mixVolumeTable[0][s], 0);
    for (int v = 0; v <= 128; ++v) EXPECT_EQ(g_mixVolumeTable[v][128], 0);
    EXPECT_EQ(g_mixVolumeTable[128][0], -16384);
    EXPECT_EQ(g_mixVolumeTable[128][255], 16256);
    EXPECT_EQ(g_mixVolumeTable[64][129], 64);
}

TEST(PercentToHundredthsDb, TruncatedDecibelSteps) {
    // The values fit 10 * log2(percent / 100) cut toward zero to whole decibels, then times 100:
    // 75 gives -4.15, so -400, and 10 gives -33.2, so -3300. Zero has no logarithm and gets the
    // floor of -10000.
    const std::pair<unsigned, int32_t> cases[] = {
        {100, 0}, {50, -1000}, {25, -2000}, {1, -6600}, {0, -10000}, {75, -400}, {10, -3300},
    };
    for (auto [percent, db] : cases) EXPECT_EQ(PercentToHundredthsDb(percent), db) << percent;
}

// The device state is global, so it is reset on both sides of a test, even one that stops at a
// failed assertion.
class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAudioState(); }
    void TearDown() override { ResetAudioState(); }
};

TEST_F(SoundDeviceTest, OpensOnceAndHandsOutReferences) {
    auto fake = std::make_shared<plat::FakeSoundDevice>();
    plat::SetSoundDevice(fake);
    EXPECT_EQ(InitDirectSound(nullptr), 1);
    EXPECT_EQ(IsSoundAvailable(), 1);
    // A second open changes nothing.
    plat::SetSoundDevice(std::make_shared<plat::FakeSoundDevice>());
    EXPECT_EQ(InitDirectSound(nullptr), 1);
    std::shared_ptr<plat::SoundDevice> d;
    // Success is 0 here but 1 for InitDirectSound, so the two results must not be tested alike.
    EXPECT_EQ(GetDirectSound(&d), 0u);
    EXPECT_EQ(d, fake);
    EXPECT_EQ(GetDirectSound(nullptr), kInvalidArgument);
    EXPECT_EQ(ShutdownDirectSound(), 1);
    EXPECT_EQ(IsSoundAvailable(), 0);
    EXPECT_EQ(ShutdownDirectSound(), 0);
}

TEST_F(SoundDeviceTest, WithoutADeviceEverythingIsSilent) {
    plat::SetSoundDevice(std::make_shared<plat::NullSoundDevice>());
    EXPECT_EQ(InitDirectSound(nullptr), 0);
    EXPECT_EQ(IsSoundAvailable(), 0);
    // Starts out non-null, so the check below proves that the failing call clears the caller's
    // pointer.
    std::shared_ptr<plat::SoundDevice> d = std::make_shared<plat::NullSoundDevice>();
    EXPECT_EQ(GetDirectSound(&d), 1u);
    EXPECT_EQ(d, nullptr);
    // The table is there for offline mixing all the same.
    EXPECT_EQ(g_mixVolumeTable[128][0], -16384);
    // What was obtained is released.
    EXPECT_EQ(ShutdownDirectSound(), 1);
}

TEST(AudioThreads, AnExceptionEndsTheThreadQuietly) {
    // In manual mode passes run from AdvanceAudioClock, which makes the pass counts exact.
    SetAudioThreadsManual(true);
    int passes = 0, failures = 0, ends = 0;
    {
        CAudioThread t;
        CAudioThread::Body b;
        b.pass = [&] {
            if (++passes == 3) throw std::runtime_error("broken");
            return true;
        };
        b.onFailure = [&] { ++failures; };
        b.onEnd = [&] { ++ends; };
        b.periodMs = 100;
        ASSERT_TRUE(t.Start(std::move(b)));
        EXPECT_EQ(passes, 0);
        // The first pass is due at once, without waiting for a period; Start itself ran none.
        AdvanceAudioClock(0);
        EXPECT_EQ(passes, 1);
        AdvanceAudioClock(99);
        EXPECT_EQ(passes, 1);
        AdvanceAudioClock(1);
        EXPECT_EQ(passes, 2);
        // Covers five periods, but the third pass throws, so no later one runs. Both onFailure and
        // onEnd are called, once each.
        AdvanceAudioClock(500);
        EXPECT_EQ(passes, 3);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(ManualAudioThreadCount(), 0);
    }
    SetAudioThreadsManual(false);
}

TEST(AudioThreads, RealThreadsEndOnRequest) {
    SetAudioThreadsManual(false);
    // The body captures these by reference, so the thread must have ended before they go out of
    // scope.
    std::atomic<int> passes{0};
    std::atomic<bool> stop{false};
    // Can be a plain bool because it is read after Join, when the thread no longer writes it.
    bool ended = false;
    CAudioThread t;
    CAudioThread::Body b;
    b.pass = [&] {
        ++passes;
        return !stop.load();
    };
    b.onEnd = [&] { ended = true; };
    b.periodMs = 1;
    ASSERT_TRUE(t.Start(std::move(b)));
    while (passes.load() < 2) std::this_thread::yield();
    // The next pass sees the flag and returns false, which is how a body asks for its thread to
    // end.
    stop = true;
    t.Join();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(t.Started());
}

// A join cuts a long sleep short: a thread sleeping for an hour between its
// passes ends as soon as its owner asks (the jukebox's sleeps a second).
TEST(AudioThreads, AJoinDoesNotWaitOutTheSleep) {
    SetAudioThreadsManual(false);
    std::atomic<int> passes{0};
    std::atomic<bool> stop{false};
    CAudioThread t;
    CAudioThread::Body b;
    b.pass = [&] {
        ++passes;
        return !stop.load();
    };
    // A join that slept through the period would hold the test up for the hour instead of failing
    // a check.
    b.periodMs = 3600 * 1000;
    ASSERT_TRUE(t.Start(std::move(b)));
    while (passes.load() < 1) std::this_thread::yield();
    stop = true;
    t.Join();
    EXPECT_EQ(passes.load(), 2);
    EXPECT_FALSE(t.Started());
}

}  // namespace
