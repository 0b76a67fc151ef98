// Sound effects held in a buffer, and long sounds streamed by a voice.
#include "audio/sound_effect.h"
#include "audio/voice.h"
#include "frame/datafile.h"
#include "voice_fixture.h"

namespace {

using SoundEffect = VoiceTest;

TEST_F(SoundEffect, FormatsLengthsAndDurations) {
    const struct {
        uint32_t bytes, rate;
        uint8_t bits;
        int stereo, result, ms;
    } cases[] = {
        {1002, 11000, 16, 1, CSoundEffect::kBadFormat, 0},   // not whole frames
        {1001, 11000, 16, 0, CSoundEffect::kBadFormat, 0},
        {1001, 11000, 8, 1, CSoundEffect::kBadFormat, 0},
        {1001, 11000, 8, 0, CSoundEffect::kLoaded, 91},    // any length of 8-bit mono
        {11000, 11000, 8, 0, CSoundEffect::kLoaded, 1000},
        {22000, 11000, 16, 1, CSoundEffect::kLoaded, 500},
        {100, 11000, 12, 0, CSoundEffect::kBadFormat, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(c.bytes, 0x90);
        CDataReader r;
        ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
        CSoundEffect e;
        EXPECT_EQ(e.LoadFromReader(r, c.bytes, c.rate, c.bits, c.stereo), c.result) << c.bytes << " " << int(c.bits);
        if (c.result == CSoundEffect::kLoaded) {
            EXPECT_EQ(e.duration, c.ms);
            ASSERT_NE(e.buffer, nullptr);
            EXPECT_EQ(e.buffer->Bytes(), bytes);
            EXPECT_EQ(e.buffer->Frequency(), c.rate);
            EXPECT_EQ(r.Remaining(), 0u);   // the cursor moved past them
        } else {
            EXPECT_EQ(e.buffer, nullptr);
        }
    }
}

TEST_F(SoundEffect, LoadingFilesAndRefusals) {
    Put(data_ + "/Sonidos/CLICK8.RAW", std::string(300, '\x70'));
    CSoundEffect e;
    EXPECT_EQ(e.LoadFile("", 11000, 8, 0), CSoundEffect::kEmptyPath);
    EXPECT_EQ(e.LoadFile(nullptr, 11000, 8, 0), CSoundEffect::kEmptyPath);
    EXPECT_EQ(e.LoadFile("Sonidos\\NONE.RAW", 11000, 8, 0), CSoundEffect::kUnreadable);
    ASSERT_EQ(e.LoadFile("sonidos\\click8.raw", 11000, 8, 0), CSoundEffect::kLoaded);
    EXPECT_EQ(e.buffer->Size(), 300u);
    // More bytes than the reader holds are refused, not read past its end.
    CDataReader r;
    std::vector<uint8_t> few(10, 1);
    r.OpenMemory(few.data(), few.size());
    EXPECT_EQ(e.LoadFromReader(r, 11, 11000, 8, 0), CSoundEffect::kUnreadable);
    CDataReader closed;
    EXPECT_EQ(e.LoadFromReader(closed, 0, 11000, 8, 0), CSoundEffect::kUnreadable);
    // A buffer the device refuses is a failure.
    fake->failCreate = true;
    EXPECT_EQ(e.LoadFile("Sonidos\\CLICK8.RAW", 11000, 8, 0), CSoundEffect::kNoSound);
    EXPECT_EQ(e.buffer, nullptr);
    EXPECT_EQ(e.Play(0), 0);
    EXPECT_EQ(e.SetVolume(50), 0);
    fake->failCreate = false;
    // Without sound every load says so.
    ShutdownDirectSound();
    EXPECT_EQ(e.LoadFile("Sonidos\\CLICK8.RAW", 11000, 8, 0), CSoundEffect::kNoSound);
}

TEST_F(SoundEffect, VolumeAndPlay) {
    std::vector<uint8_t> bytes(2200, 0xA0);
    CDataReader r;
    r.OpenMemory(bytes.data(), bytes.size());
    CSoundEffect e;
    ASSERT_EQ(e.LoadFromReader(r, 2200, 11000, 8, 0), CSoundEffect::kLoaded);
    const std::pair<uint8_t, int32_t> volumes[] = {{100, 0}, {50, -1000}, {0, -10000}, {25, -2000}};
    for (auto [percent, db] : volumes) {
        EXPECT_EQ(e.SetVolume(percent), 1);
        EXPECT_EQ(e.buffer->Volume(), db);
    }
    e.SetVolume(100);
    EXPECT_EQ(e.Play(0), 1);
    EXPECT_EQ(e.buffer->Status(), plat::kSoundPlaying);
    fake->Render(1000);   // 500 of the 2200 bytes
    const uint32_t cursor = e.buffer->PlayCursor();
    EXPECT_EQ(cursor, 500u);
    // Play again restarts from where it is, not from the start.
    EXPECT_EQ(e.Play(1), 1);
    EXPECT_EQ(e.buffer->PlayCursor(), cursor);
    EXPECT_EQ(e.buffer->Status(), plat::kSoundPlaying | plat::kSoundLooping);
    e.Stop();
    EXPECT_EQ(e.buffer->Status(), 0u);
}

TEST_F(SoundEffect, StreamedSoundPlaysItsFileAndWaits) {
    const auto a = Ramp(4000, 20, 60);
    PutWave("sfx/ambiente/FONDO", a);   // a WAVE file streams its samples
    CStreamedSound s;
    EXPECT_EQ(s.Load("sfx\\ambiente\\FONDO", 11000, 8, 0), 5);   // not created
    EXPECT_EQ(s.Play(0, 0), 0);
    s.Create();
    ASSERT_EQ(s.Load("sfx\\ambiente\\FONDO", 11000, 8, 0), 0);
    EXPECT_EQ(s.SetVolume(50), 1);
    EXPECT_EQ(s.voice->stream.volume, 50);
    s.SetVolume(100);
    // Waiting returns once the file has been read to its end.
    EXPECT_EQ(s.Play(0, 1), 1);
    EXPECT_FALSE(s.voice->IsSequenceActive());
    AdvanceAudioClock(1500);
    EXPECT_EQ(HeardBytes(), a);
    // A looping sound never ends, so Play does not wait for it.
    EXPECT_EQ(s.Play(1, 1), 1);
    EXPECT_TRUE(s.voice->IsSequenceActive());
    s.Destroy();
    EXPECT_EQ(s.voice, nullptr);
    EXPECT_FALSE(VoiceThreadRunning());
}

TEST_F(SoundEffect, StreamedSoundWithoutSound) {
    ShutdownDirectSound();
    CStreamedSound s;
    s.Create();
    EXPECT_EQ(s.Load("sfx\\ambiente\\FONDO", 11000, 8, 0), 5);
    EXPECT_EQ(s.Play(0, 1), 0);
}

}  // namespace
