// Voices: the sample and sequence tables, playing sequences through the voice
// thread onto the fake device, appending, stopping, and the thread's life.
#include "audio/voice.h"
#include "voice_fixture.h"

namespace {

std::vector<int32_t> Ids(CVoice& v, int32_t sequence) {
    CLockGuard g(&v.tableLock);
    CVoiceSequence* s = v.FindSequence(sequence);
    return s ? std::vector<int32_t>(s->ids.begin(), s->ids.end()) : std::vector<int32_t>{-1};
}

bool Active(CVoice& v, int32_t sequence) {
    CLockGuard g(&v.tableLock);
    CVoiceSequence* s = v.FindSequence(sequence);
    return s && s->active;
}

std::vector<uint8_t> Concat(std::initializer_list<const std::vector<uint8_t>*> parts) {
    std::vector<uint8_t> all;
    for (auto* p : parts) all.insert(all.end(), p->begin(), p->end());
    return all;
}

using Voice = VoiceTest;

TEST_F(Voice, ASequenceArrivesInOrderAt11000Hz) {
    const auto a = Ramp(3000, 1, 100), b = Ramp(5000, 150, 100);
    PutWave("SFX/a.wav", a);
    PutWave("SFX/B.WAV", b);
    CVoice v;
    ASSERT_EQ(v.AddSample("sfx\\A.wav", 1, 11000, 8, 0), 1);
    ASSERT_EQ(v.AddSample("SFX\\b.wav", 2, 11000, 8, 0), 1);
    ASSERT_EQ(v.AddSequence(SampleIds({1, 2}), 7), 1);
    ASSERT_EQ(v.PlaySequence(7, 0), 1);
    EXPECT_TRUE(v.IsBusy());
    AdvanceAudioClock(2500);
    EXPECT_EQ(HeardBytes(), Concat({&a, &b}));
    EXPECT_FALSE(v.IsBusy());
    EXPECT_EQ(v.stream.buffer->Frequency(), 11000u);
}

TEST_F(Voice, TableRules) {
    CVoice v;
    const std::string longest(260, 'x'), tooLong(261, 'x');
    EXPECT_EQ(v.AddSample(nullptr, 1, 11000, 8, 0), 0);
    EXPECT_EQ(v.AddSample(tooLong.c_str(), 1, 11000, 8, 0), 0);
    EXPECT_EQ(v.AddSample(longest.c_str(), 1, 11000, 8, 0), 1);
    EXPECT_EQ(v.AddSample("other", 1, 11000, 8, 0), 0);   // the id exists
    EXPECT_EQ(v.SetSample("other", 1, 22050, 16, 1, 0), 1);
    EXPECT_STREQ(v.FindSample(1)->path, "other");
    EXPECT_EQ(v.FindSample(1)->rate, 22050u);
    EXPECT_EQ(v.SetSample("new", 2, 11000, 8, 0, 0), 0);
    EXPECT_EQ(v.SetSample("new", 2, 11000, 8, 0, 1), 1);
    EXPECT_EQ(v.SetSample(tooLong.c_str(), 2, 11000, 8, 0, 1), 0);
    EXPECT_STREQ(v.FindSample(2)->path, "new");

    EXPECT_EQ(v.AddSequence(SampleIds({1}), 5), 1);
    EXPECT_EQ(v.AddSequence(SampleIds({2}), 5), 0);
    EXPECT_EQ(v.SetSequence(SampleIds({2}), 6, 0, 0), 0);
    EXPECT_EQ(v.SetSequence(SampleIds({2, 1}), 6, 0, 1), 1);
    EXPECT_EQ(Ids(v, 6), (std::vector<int32_t>{2, 1}));
    v.ClearAll();
    EXPECT_EQ(v.FindSample(1), nullptr);
    EXPECT_EQ(Ids(v, 5), std::vector<int32_t>{-1});
}

TEST_F(Voice, SetSequenceKeepingItsStateStartsAgain) {
    CVoice v;
    v.AddSequence(SampleIds({1, 2}), 3);
    v.PlaySequence(3, 1);
    {
        CLockGuard g(&v.tableLock);
        v.FindSequence(3)->current = 1;
    }
    EXPECT_EQ(v.SetSequence(SampleIds({4}), 3, 1, 0), 1);
    {
        CLockGuard g(&v.tableLock);
        CVoiceSequence* s = v.FindSequence(3);
        EXPECT_EQ(s->active, 1);
        EXPECT_EQ(s->loop, 1);
        EXPECT_EQ(s->current, -1);
    }
    EXPECT_EQ(v.SetSequence(SampleIds({4}), 3, 0, 0), 1);
    EXPECT_FALSE(Active(v, 3));
}

TEST_F(Voice, AMissingIdStillPlaysSilence) {
    CVoice v;
    EXPECT_EQ(v.PlaySequence(99, 0), 0);
    EXPECT_EQ(v.stream.playing, 1);
    AdvanceAudioClock(300);
    EXPECT_EQ(v.stream.buffer->Status(), plat::kSoundPlaying | plat::kSoundLooping);
    ASSERT_FALSE(heard.empty());
    for (int16_t s : heard) ASSERT_EQ(s, 0);
}

TEST_F(Voice, AppendWhileActiveAndWhileIdle) {
    const auto a = Ramp(6000, 1, 90), b = Ramp(2000, 140, 90);
    PutWave("SFX/a.wav", a);
    PutWave("SFX/b.wav", b);
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSample("SFX\\b.wav", 2, 11000, 8, 0);
    v.AddSequence(SampleIds({1}), 4);
    v.AddSequence(SampleIds({}), 8);
    // Idle: sequence 8 is redefined as exactly the list, not active.
    EXPECT_EQ(v.AppendToSequence(SampleIds({2, 2}), 8), 1);
    EXPECT_EQ(Ids(v, 8), (std::vector<int32_t>{2, 2}));
    EXPECT_FALSE(v.IsSequenceActive());
    // Active: the list joins the active sequence, whatever id is passed.
    v.SetSequence(SampleIds({1, 1}), 4, 0, 0);
    v.PlaySequence(4, 0);
    EXPECT_EQ(v.AppendToSequence(SampleIds({2}), 8), 1);
    EXPECT_EQ(Ids(v, 4), (std::vector<int32_t>{1, 1, 2}));
    EXPECT_EQ(Ids(v, 8), (std::vector<int32_t>{2, 2}));
    AdvanceAudioClock(3000);
    EXPECT_EQ(HeardBytes(), Concat({&a, &a, &b}));
}

TEST_F(Voice, AppendAfterTheLastFileOpenedStartsAfresh) {
    PutWave("SFX/a.wav", Ramp(6000, 1, 90));
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSequence(SampleIds({1}), 4);
    v.PlaySequence(4, 0);
    AdvanceAudioClock(0);   // the voice thread opens the one file
    EXPECT_FALSE(Active(v, 4));
    EXPECT_TRUE(v.IsBusy());   // blocks of it wait in the queue
    EXPECT_EQ(v.AppendToSequence(SampleIds({1}), 9), 1);
    EXPECT_EQ(Ids(v, 4), std::vector<int32_t>{1});
    EXPECT_EQ(Ids(v, 9), std::vector<int32_t>{1});
    EXPECT_FALSE(Active(v, 9));
}

TEST_F(Voice, LoopingAndMissingSamples) {
    const auto a = Ramp(1500, 10, 50);
    PutWave("SFX/a.wav", a);
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSample("SFX\\gone.wav", 2, 11000, 8, 0);
    // A missing file and an id without a sample are skipped without a word.
    v.AddSequence(SampleIds({2, 1, 3, 1}), 5);
    v.PlaySequence(5, 0);
    AdvanceAudioClock(2000);
    EXPECT_EQ(HeardBytes(), Concat({&a, &a}));
    // Nothing to open: the sequence ends at once.
    v.AddSequence(SampleIds({2, 3}), 6);
    v.PlaySequence(6, 0);
    AdvanceAudioClock(62);
    EXPECT_FALSE(v.IsBusy());
    // A looping sequence comes round again; one of missing files just stays silent.
    heard.clear();
    v.AddSequence(SampleIds({1}), 7);
    v.PlaySequence(7, 1);
    AdvanceAudioClock(1500);
    EXPECT_TRUE(Active(v, 7));
    const auto bytes = HeardBytes();
    ASSERT_GE(bytes.size(), 3 * a.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), bytes.begin() + std::ptrdiff_t(2 * a.size())));
    v.Stop();
    v.AddSequence(SampleIds({2}), 8);
    v.PlaySequence(8, 1);
    AdvanceAudioClock(200);
    EXPECT_TRUE(Active(v, 8));
    EXPECT_EQ(v.stream.GetQueuedBlockCount(), 0);
}

TEST_F(Voice, StopDropsTheFileTheQueueAndTheSequences) {
    const auto a = Ramp(9000, 1, 90);
    PutWave("SFX/a.wav", a);
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSequence(SampleIds({1, 1}), 4);
    v.PlaySequence(4, 0);
    AdvanceAudioClock(0);
    EXPECT_GT(v.stream.GetQueuedBlockCount(), 0);
    v.Stop();
    EXPECT_EQ(v.stream.playing, 0);
    EXPECT_EQ(v.stream.GetQueuedBlockCount(), 0);
    EXPECT_FALSE(v.IsBusy());
    EXPECT_EQ(v.stopRequested, 1);
    AdvanceAudioClock(100);
    // The next play starts the output and the sequence from the top.
    heard.clear();
    v.PlaySequence(4, 0);
    AdvanceAudioClock(3000);
    EXPECT_EQ(HeardBytes(), Concat({&a, &a}));
}

TEST_F(Voice, AShortReadIsHeardAsSilence) {
    const std::string host = PutWave("SFX/a.wav", std::vector<uint8_t>(10000, 0x10));
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSequence(SampleIds({1}), 4);
    v.PlaySequence(4, 0);
    AdvanceAudioClock(0);   // 4096 bytes read
    std::filesystem::resize_file(host, 44 + 5000);
    AdvanceAudioClock(2000);
    int tone = 0;
    for (int16_t s : heard) {
        ASSERT_NE(s, -32768);   // a zero byte
        tone += s == (0x10 - 128) * 256;
    }
    EXPECT_EQ(tone, 2 * 5000);
}

TEST_F(Voice, WithoutSoundEverythingAnswersNo) {
    ShutdownDirectSound();
    plat::SetSoundDevice(std::make_shared<plat::NullSoundDevice>());
    InitDirectSound(nullptr);
    CVoice v;
    EXPECT_EQ(v.OpenOutput(11000, 8, 0), 0);
    EXPECT_EQ(v.AddSample("x", 1, 11000, 8, 0), 0);
    EXPECT_EQ(v.SetSample("x", 1, 11000, 8, 0, 1), 0);
    EXPECT_EQ(v.AddSequence(SampleIds({1}), 1), 0);
    EXPECT_EQ(v.AppendToSequence(SampleIds({1}), 1), 0);
    EXPECT_EQ(v.PlaySequence(1, 0), 0);
    EXPECT_FALSE(v.IsBusy());
    EXPECT_FALSE(v.IsSequenceActive());
    v.Stop();
    v.ClearAll();
    AdvanceAudioClock(100);
}

TEST_F(Voice, TheThreadLivesWithTheVoices) {
    EXPECT_FALSE(VoiceThreadRunning());
    auto a = std::make_unique<CVoice>();
    auto b = std::make_unique<CVoice>();
    EXPECT_TRUE(VoiceThreadRunning());
    EXPECT_EQ(VoiceCount(), 2);
    // The voice thread and the stream buffers' feeder.
    EXPECT_EQ(ManualAudioThreadCount(), 2);
    a.reset();
    EXPECT_TRUE(VoiceThreadRunning());
    b.reset();
    EXPECT_FALSE(VoiceThreadRunning());
    EXPECT_EQ(ManualAudioThreadCount(), 0);
    CVoice c;
    EXPECT_TRUE(VoiceThreadRunning());
    EXPECT_EQ(VoiceCount(), 1);
}

TEST_F(Voice, BusyUntilTheLastFileIsQueued) {
    // A file longer than one visit queues: after the thread's first visit the
    // sequence is done with, but most of the file is still to be read.
    const auto a = Ramp(10000, 1, 90);
    PutWave("SFX/a.wav", a);
    CVoice v;
    v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
    v.AddSequence(SampleIds({1}), 2);
    ASSERT_EQ(v.PlaySequence(2, 0), 1);
    VoiceStreamPass();
    ASSERT_FALSE(v.IsSequenceActive());
    // The device plays the queue out before the thread comes round again.
    for (int i = 0; i < 8 && v.stream.GetQueuedBlockCount() > 0; ++i) {
        fake->Render(250 * 22);
        StreamBufferPass();
    }
    ASSERT_EQ(v.stream.GetQueuedBlockCount(), 0);
    EXPECT_TRUE(v.IsBusy());
    AdvanceAudioClock(3000);
    EXPECT_FALSE(v.IsBusy());
}

TEST_F(Voice, RealThreadsSpeakAndEnd) {
    SetAudioThreadsManual(false);
    const auto a = Ramp(800, 1, 90);
    PutWave("SFX/a.wav", a);
    {
        CVoice v;
        v.AddSample("SFX\\a.wav", 1, 11000, 8, 0);
        v.AddSequence(SampleIds({1}), 2);
        v.PlaySequence(2, 0);
        // Real threads on a loaded machine: the wait ends when the voice does,
        // with a bound far beyond it only so that a hang still fails.
        for (int i = 0; i < 6000 && v.IsBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(v.IsBusy());
        // The bytes are in the device's buffer, after the first quarter's silence.
        const auto bytes = v.stream.buffer->Bytes();
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), a.begin(), a.end()), bytes.end());
    }
    EXPECT_FALSE(VoiceThreadRunning());
    SetAudioThreadsManual(true);
}

}  // namespace
