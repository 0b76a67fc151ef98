// Streaming buffers on the fake device: quarters filled from the queue,
// silence, blocks spread over quarters, the feeder's life.
#include "audio/stream_buffer.h"
#include "audio_fixture.h"

namespace {

// The filling tests step the feeder by hand with StreamBufferPass. In the 8-bit mono streams used
// here a frame is one byte, so Play11k(n) moves the cursor n bytes; the fake device renders at
// 22,000 Hz and needs twice as many frames.
class StreamBufferTest : public AudioTest {
protected:
    // Moves the fake output on by `frames` frames of an 11000 Hz stream.
    void Play11k(uint32_t frames) { fake->Render(frames * 2); }
    static std::vector<uint8_t> Block(uint32_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }
    // Counts over the half-open range from..to, so neighbouring ranges such as 0..q and q..2q
    // share no byte.
    static int Count(const std::vector<uint8_t>& b, uint32_t from, uint32_t to, uint8_t value) {
        int n = 0;
        for (uint32_t i = from; i < to; ++i) n += b[i] == value;
        return n;
    }
};

TEST_F(StreamBufferTest, VolumePercentagesInDecibels) {
    CStreamBuffer s;
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    // Volumes are hundredths of a decibel, and halving the percentage costs 1000: 50 gives -1000,
    // 25 gives -2000. At 1 the exact figure would be about -6644, but -6600 is expected. Zero has
    // no logarithm and takes the floor of -10000.
    const std::pair<uint16_t, int32_t> cases[] = {{100, 0}, {50, -1000}, {25, -2000}, {1, -6600}, {0, -10000}, {150, -10000}};
    for (auto [percent, db] : cases) {
        s.SetVolume(percent);
        EXPECT_EQ(s.buffer->Volume(), db) << percent;
    }
    EXPECT_EQ(s.volume, 0);   // 150 is stored as 0
}

TEST_F(StreamBufferTest, OpenMakesASecondOfSilence) {
    CStreamBuffer s;
    EXPECT_EQ(s.Open(999, 8, 0), 0);
    EXPECT_EQ(s.Open(11000, 12, 0), 0);
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    EXPECT_EQ(s.size, 11000u);
    EXPECT_EQ(s.Quarter(), 2748u);   // 2750 cut to a multiple of 4
    EXPECT_EQ(Count(s.buffer->Bytes(), 0, 11000, 0x80), 11000);
    // Opening again replaces the buffer: 22050 frames of 4 bytes make 88200. Signed 16-bit samples
    // are silent at 0, unsigned 8-bit ones at 0x80.
    ASSERT_EQ(s.Open(22050, 16, 1), 1);
    EXPECT_EQ(s.size, 88200u);
    EXPECT_EQ(s.Silence(), 0);
    EXPECT_EQ(Count(s.buffer->Bytes(), 0, 88200, 0), 88200);
    // A refused format keeps the old buffer.
    EXPECT_EQ(s.Open(11000, 24, 0), 0);
    EXPECT_NE(s.buffer, nullptr);
    EXPECT_EQ(s.size, 88200u);
}

// A pass fills at most one quarter, and once playing only the one after the quarter under the
// cursor; filling further ahead would overwrite sound not yet heard.
TEST_F(StreamBufferTest, QuartersFillFromTheQueueThenSilence) {
    CStreamBuffer s;
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    const uint32_t q = s.Quarter();
    const auto a = Block(1000, 0x10);
    ASSERT_EQ(s.QueueBlock(a.data(), uint32_t(a.size())), 1);
    s.Play();
    EXPECT_EQ(s.buffer->Status(), 0u);   // the feeder starts it
    StreamBufferPass();
    EXPECT_EQ(s.buffer->Status(), plat::kSoundPlaying | plat::kSoundLooping);
    auto b = s.buffer->Bytes();
    // The queue's bytes, then silence in the same quarter.
    EXPECT_EQ(Count(b, 0, 1000, 0x10), 1000);
    EXPECT_EQ(Count(b, 1000, q, 0x80), int(q - 1000));
    EXPECT_EQ(s.GetQueuedBlockCount(), 0);
    EXPECT_EQ(s.nextQuarter, 1);
    // The quarter after the playing one is filled next: silence from an empty queue.
    const auto c = Block(500, 0x20);
    StreamBufferPass();
    EXPECT_EQ(s.nextQuarter, 2);
    s.QueueBlock(c.data(), uint32_t(c.size()));
    StreamBufferPass();
    EXPECT_EQ(s.nextQuarter, 2);   // quarter 2 waits until quarter 1 plays
    // The cursor lands at 2758, 10 bytes into quarter 1, which lets the next pass fill quarter 2.
    Play11k(q + 10);
    StreamBufferPass();
    EXPECT_EQ(s.nextQuarter, 3);
    b = s.buffer->Bytes();
    EXPECT_EQ(Count(b, q, 2 * q, 0x80), int(q));
    EXPECT_EQ(Count(b, 2 * q, 2 * q + 500, 0x20), 500);
    // Quarter 3 takes the rest of the buffer.
    Play11k(q);
    StreamBufferPass();
    EXPECT_EQ(s.nextQuarter, 0);
    b = s.buffer->Bytes();
    // Three quarters of 2748 end at 8244, so the last one has 2756 bytes, 8 more than the others.
    EXPECT_EQ(Count(b, 3 * q, 11000, 0x80), int(11000 - 3 * q));
}

TEST_F(StreamBufferTest, ALongBlockIsSpreadOverQuarters) {
    CStreamBuffer s;
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    const uint32_t q = s.Quarter();
    std::vector<uint8_t> a(6000);
    // A period of 251 does not divide the quarter of 2748, so bytes copied from a wrong quarter's
    // offset show as a mismatch.
    for (size_t i = 0; i < a.size(); ++i) a[i] = uint8_t(i % 251);
    s.QueueBlock(a.data(), 6000);
    EXPECT_TRUE(s.HasEnoughQueued());
    s.Play();
    StreamBufferPass();
    EXPECT_EQ(s.consumed, q);
    EXPECT_EQ(s.GetQueuedBlockCount(), 1);
    StreamBufferPass();
    EXPECT_EQ(s.consumed, 2 * q);
    // A half-copied long block counts only what is left.
    EXPECT_FALSE(s.HasEnoughQueued());
    // With 5496 bytes copied, the third pass puts the last 504 in quarter 2 and pads it with
    // silence. The block then leaves the queue and consumed returns to 0 for the next one.
    Play11k(q + 1);
    StreamBufferPass();
    EXPECT_EQ(s.GetQueuedBlockCount(), 0);
    EXPECT_EQ(s.consumed, 0u);
    const auto b = s.buffer->Bytes();
    for (uint32_t i = 0; i < 6000; ++i) ASSERT_EQ(b[i], a[i]) << i;
    EXPECT_EQ(Count(b, 6000, 3 * q, 0x80), int(3 * q - 6000));
}

TEST_F(StreamBufferTest, PlayOnAPlayingBufferRearmsIt) {
    CStreamBuffer s;
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    const auto a = Block(3000, 0x33);
    s.QueueBlock(a.data(), 3000);
    s.Play();
    StreamBufferPass();
    Play11k(4000);
    const uint32_t cursor = s.buffer->PlayCursor();
    const auto more = Block(100, 0x44);
    s.QueueBlock(more.data(), 100);
    s.Play();
    EXPECT_EQ(s.playing, 1);
    EXPECT_EQ(s.nextQuarter, 0);
    EXPECT_EQ(s.GetQueuedBlockCount(), 2);   // queued blocks stay
    EXPECT_EQ(Count(s.buffer->Bytes(), 0, 11000, 0x80), 11000);
    EXPECT_EQ(s.buffer->PlayCursor(), cursor);   // the position stays where it stopped
    // Had the block continued at byte 2748, only 252 bytes of 0x33 would land here. Quarter 0 is
    // filled although the cursor is at 4000, inside quarter 1.
    StreamBufferPass();
    const auto b = s.buffer->Bytes();
    // Play starts the oldest block over.
    EXPECT_EQ(Count(b, 0, s.Quarter(), 0x33), int(s.Quarter()));
}

TEST_F(StreamBufferTest, FlushAndStopOutput) {
    CStreamBuffer s;
    ASSERT_EQ(s.Open(11000, 8, 0), 1);
    const auto a = Block(3000, 1);
    s.QueueBlock(a.data(), 3000);
    s.QueueBlock(a.data(), 3000);
    s.Play();
    StreamBufferPass();
    s.StopOutput();
    EXPECT_EQ(s.playing, 0);
    EXPECT_EQ(s.buffer->Status(), 0u);
    StreamBufferPass();   // a stopped buffer keeps its queue
    EXPECT_EQ(s.GetQueuedBlockCount(), 2);
    // consumed has to be cleared with the queue, or the next block would start partway in.
    s.Flush();
    EXPECT_EQ(s.GetQueuedBlockCount(), 0);
    EXPECT_EQ(s.consumed, 0u);
}

// One feeder serves both buffers: the first constructor starts it and only the last destructor
// ends it.
TEST_F(StreamBufferTest, TheFeederLivesWithTheBuffers) {
    EXPECT_FALSE(StreamFeederRunning());
    auto a = std::make_unique<CStreamBuffer>();
    EXPECT_TRUE(StreamFeederRunning());
    auto b = std::make_unique<CStreamBuffer>();
    EXPECT_EQ(StreamBufferCount(), 2);
    EXPECT_EQ(ManualAudioThreadCount(), 1);
    a.reset();
    EXPECT_TRUE(StreamFeederRunning());
    b.reset();
    EXPECT_FALSE(StreamFeederRunning());
    EXPECT_EQ(ManualAudioThreadCount(), 0);
    CStreamBuffer c;
    EXPECT_TRUE(StreamFeederRunning());
    // The feeder's own pace: every 62 ms.
    ASSERT_EQ(c.Open(11000, 8, 0), 1);
    c.Play();
    // This is less than one period, yet the buffer already plays, so the first pass does not wait
    // for 62 ms to go by.
    AdvanceAudioClock(61);
    EXPECT_EQ(c.buffer->Status(), plat::kSoundPlaying | plat::kSoundLooping);
}

TEST_F(StreamBufferTest, ARealFeederFillsAndEndsWithTheLastBuffer) {
    // Set before the buffer is made, because constructing it starts the feeder.
    SetAudioThreadsManual(false);
    {
        CStreamBuffer s;
        ASSERT_EQ(s.Open(11000, 8, 0), 1);
        const auto a = Block(2000, 0x55);
        s.QueueBlock(a.data(), 2000);
        s.Play();
        // Waits about one second at most (200 times 5 ms), so a feeder that never runs fails the
        // check below instead of hanging.
        for (int i = 0; i < 200 && s.GetQueuedBlockCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(s.GetQueuedBlockCount(), 0);
        EXPECT_EQ(Count(s.buffer->Bytes(), 0, 2000, 0x55), 2000);
        EXPECT_TRUE(StreamFeederRunning());
    }
    EXPECT_FALSE(StreamFeederRunning());
    SetAudioThreadsManual(true);
}

TEST_F(StreamBufferTest, WithoutSoundNothingIsQueued) {
    ShutdownDirectSound();
    plat::SetSoundDevice(std::make_shared<plat::NullSoundDevice>());
    InitDirectSound(nullptr);
    CStreamBuffer s;
    EXPECT_EQ(s.Open(11000, 8, 0), 0);
    const auto a = Block(10, 1);
    EXPECT_EQ(s.QueueBlock(a.data(), 10), 0);
    s.Play();
    EXPECT_EQ(s.playing, 0);
    // The feeder counts a buffer from its construction, so a pass has to cope with one whose Open
    // was refused.
    StreamBufferPass();
}

}  // namespace
