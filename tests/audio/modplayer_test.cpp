// The module player on the fake device: the stream thread's quarters, the
// fader's volume and balance, play, stop and the song's end.
#include "audio_fixture.h"
#include "frame/datafile.h"

namespace {

class ModPlayerTest : public AudioTest {
protected:
    // A loaded player; a short song (one pattern, speed 1, fastest tempo)
    // unless told otherwise.
    std::unique_ptr<CModPlayer> Load(S3MSong s) {
        auto p = std::make_unique<CModPlayer>();
        const std::vector<uint8_t> b = WriteS3M(s);
        CDataReader r;
        EXPECT_TRUE(r.OpenMemory(b.data(), b.size()));
        EXPECT_EQ(p->LoadFromReader(r), 0);
        return p;
    }
    static S3MSong Short() {
        S3MSong s = SquareSong(4000, true, 0, 4000);
        s.speed = 1;
        s.tempo = 255;
        s.masterVolume = 0xFF;
        s.patterns[0].rows[0] = {Note(0, 4, 0)};
        return s;
    }
    static bool QuarterSilent(const std::vector<uint8_t>& bytes, int q) {
        for (uint32_t i = q * CModPlayer::kQuarterBytes; i < (q + 1) * CModPlayer::kQuarterBytes; ++i)
            if (bytes[i]) return false;
        return true;
    }
};

TEST_F(ModPlayerTest, TheFirstQuarterIsCopiedWhenTheCursorPassesQuarterThree) {
    S3MSong s = Short();
    s.speed = 30;   // a long song
    auto p = Load(s);
    ASSERT_EQ(p->Play(1), 1);
    AdvanceAudioClock(10);
    EXPECT_EQ(p->quarterReady, 1);
    EXPECT_EQ(p->nextQuarter, 0);
    AdvanceAudioClock(690);   // the cursor is in quarter 2
    EXPECT_TRUE(QuarterSilent(p->outputBuffer->Bytes(), 0));
    AdvanceAudioClock(60);    // ... and now in quarter 3: the copy goes to quarter 0
    const auto bytes = p->outputBuffer->Bytes();
    EXPECT_FALSE(QuarterSilent(bytes, 0));
    EXPECT_LT(p->outputBuffer->PlayCursor(), CModPlayer::kQuarterBytes);
    EXPECT_EQ(p->nextQuarter, 1);
    // From then on each quarter is written while the one before it plays.
    AdvanceAudioClock(1000);
    const auto later = p->outputBuffer->Bytes();
    for (int q = 0; q < 4; ++q) EXPECT_FALSE(QuarterSilent(later, q)) << q;
    // What the device plays is what the mixer made.
    const std::vector<int16_t> heard = fake->Render(2000);
    bool sound = false;
    for (int16_t v : heard) sound |= v != 0;
    EXPECT_TRUE(sound);
}

TEST_F(ModPlayerTest, ASongWithoutLoopEndsAndCanBePlayedAgain) {
    auto p = Load(Short());
    ASSERT_EQ(p->Play(0), 1);
    AdvanceAudioClock(3000);   // 64 ticks of 216 frames: well under a second
    EXPECT_EQ(p->IsPlaying(), 0);
    EXPECT_EQ(p->songEnded, 1);
    EXPECT_EQ(p->outputBuffer->Status(), 0u);
    EXPECT_EQ(p->Play(1), 1);
    EXPECT_EQ(p->orderIndex, 0);
    EXPECT_EQ(p->songEnded, 0);
    AdvanceAudioClock(3000);
    EXPECT_EQ(p->IsPlaying(), 1);   // looping goes on
}

TEST_F(ModPlayerTest, StopAnswersWhetherItWasPlaying) {
    auto p = Load(Short());
    ASSERT_EQ(p->Play(1), 1);
    EXPECT_EQ(p->Stop(), 1);
    EXPECT_EQ(p->Stop(), 0);
    AdvanceAudioClock(200);
    EXPECT_EQ(p->outputBuffer->Status(), 0u);
}

TEST_F(ModPlayerTest, AFadeToSilenceTakesTwoSecondsInSteps) {
    auto p = Load(Short());
    ASSERT_EQ(p->Play(1), 1);
    AdvanceAudioClock(100);
    EXPECT_EQ(p->outputBuffer->Volume(), 0);
    p->FadeVolume(0, 2000);
    EXPECT_EQ(p->IsFadeDone(), 0);
    std::vector<int> levels;
    int elapsed = 0;
    while (!p->IsFadeDone() && elapsed < 5000) {
        AdvanceAudioClock(100);
        elapsed += 100;
        levels.push_back(p->currentLeft);
    }
    EXPECT_EQ(p->IsFadeDone(), 1);
    EXPECT_GE(elapsed, 1900);
    EXPECT_LE(elapsed, 2100);
    EXPECT_GE(levels.size(), 19u);
    EXPECT_LE(levels.size(), 21u);
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1]);
    EXPECT_EQ(p->outputBuffer->Volume(), -10000);
}

TEST_F(ModPlayerTest, VolumeAndBalanceReachTheBuffer) {
    auto p = Load(Short());
    const struct {
        uint8_t left, right;
        int32_t volume, pan;
    } cases[] = {
        {50, 50, -1000, 0}, {0, 0, -10000, 0}, {100, 50, 0, -1000}, {50, 100, 0, 1000},
        {100, 0, 0, -10000}, {0, 100, 0, 10000}, {25, 100, 0, 2000},
    };
    for (const auto& c : cases) {
        p->SetVolume(c.left);
        p->startRight = p->targetRight = p->currentRight = c.right;
        AdvanceAudioClock(100);
        EXPECT_EQ(p->outputBuffer->Volume(), c.volume) << int(c.left) << "/" << int(c.right);
        EXPECT_EQ(p->outputBuffer->Pan(), c.pan) << int(c.left) << "/" << int(c.right);
    }
}

TEST_F(ModPlayerTest, AFadeOfNoTimeSetsTheVolumeAtOnce) {
    auto p = Load(Short());
    p->FadeVolume(25, 0);
    EXPECT_EQ(p->currentLeft, 25);
    EXPECT_EQ(p->IsFadeDone(), 1);
    AdvanceAudioClock(100);
    EXPECT_EQ(p->outputBuffer->Volume(), -2000);
}

TEST_F(ModPlayerTest, DestroyingEndsBothThreads) {
    {
        CModPlayer idle;   // no threads: nothing to wait for
    }
    auto p = Load(Short());
    EXPECT_EQ(ManualAudioThreadCount(), 2);
    p->Play(1);
    AdvanceAudioClock(500);
    p.reset();
    EXPECT_EQ(ManualAudioThreadCount(), 0);
    EXPECT_EQ(fake->BufferCount(), 0u);
}

}  // namespace
