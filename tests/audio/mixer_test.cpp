// The module mixer: tick lengths, quarters, sample ends and loops, sides
// and levels.
#include "audio_fixture.h"

namespace {

// A channel playing the first instrument at exactly one sample per frame.
void PlayAtUnitStep(CModPlayer& p, int ch, int volume = 64) {
    CModChannel& c = p.channels[ch];
    const CModInstrument& m = p.instruments[0];
    c.sampleData = m.sampleData;
    c.length = int(m.length);
    c.looped = m.loopFlag;
    c.loopBegin = int(m.loopBegin);
    c.loopEnd = int(m.loopEnd);
    c.position = 0;
    c.rate = 22000;
    c.integerStep = 1;
    c.fractionStep = 0;
    c.instrument = 1;
    c.volume = volume;
}

int16_t Left(const CModPlayer& p, int frame) { return p.preMixQuarter[2 * frame]; }
int16_t Right(const CModPlayer& p, int frame) { return p.preMixQuarter[2 * frame + 1]; }
// The square wave's byte at a sample position through level 128.
int16_t Square(int position, int level = 128) { return int16_t(level * ((position / 8) % 2 ? 0x40 : -0x40)); }

TEST(Mixer, FramesPerTickFollowTheTempo) {
    for (auto [tempo, frames] : {std::pair{125, 440}, {32, 1719}, {255, 216}, {1, 55000}}) {
        S3MSong s = SquareSong();
        s.tempo = uint8_t(tempo);
        auto p = Parsed(s);
        p->ResetPlayback(1);
        p->MixQuarter();
        EXPECT_EQ(p->framesPerTick, frames) << tempo;
    }
}

TEST(Mixer, ATickInProgressContinuesInTheNextQuarter) {
    auto p = Parsed(SquareSong());   // speed 6, tempo 125: rows of 2640 frames
    p->ResetPlayback(1);
    p->MixQuarter();
    // 5500 frames: two rows and 220 frames of the third row's first tick.
    EXPECT_EQ(p->row, 3);
    EXPECT_EQ(p->tick, 1);
    EXPECT_EQ(p->framesDoneOfTick, 220);
    p->MixQuarter();
    // 11000 frames = 25 ticks of 440: every tick ended with the quarter.
    EXPECT_EQ(p->framesDoneOfTick, 0);
    EXPECT_EQ(p->row, 5);
    EXPECT_EQ(p->tick, 1);
}

TEST(Mixer, ASampleWithoutLoopEndsAndFallsSilent) {
    auto p = Parsed(SquareSong(1000));
    p->ResetPlayback(1);
    p->masterVolume = 127;
    PlayAtUnitStep(*p, 0);
    p->channelSettings[0].type = 0;
    p->framesDoneOfTick = 1;   // no tick falls due at the start
    p->framesPerTick = 6000;
    p->MixQuarter();
    for (int f : {0, 8, 999}) EXPECT_EQ(Left(*p, f), Square(f)) << f;
    for (int f : {1000, 1001, 5499}) EXPECT_EQ(Left(*p, f), 0) << f;
    EXPECT_EQ(p->channels[0].sampleData, nullptr);
}

TEST(Mixer, ALoopedSampleRepeatsItsLoop) {
    auto p = Parsed(SquareSong(1000, true, 400, 1000));
    p->ResetPlayback(1);
    p->masterVolume = 127;
    PlayAtUnitStep(*p, 0);
    p->channelSettings[0].type = 0;
    p->framesDoneOfTick = 1;
    p->framesPerTick = 6000;
    p->MixQuarter();
    for (int f : {0, 399, 999}) EXPECT_EQ(Left(*p, f), Square(f)) << f;
    for (int f : {1000, 1600, 2200}) EXPECT_EQ(Left(*p, f), Square(400)) << f;
    EXPECT_EQ(Left(*p, 1599), Square(999));
    EXPECT_NE(p->channels[0].sampleData, nullptr);
    EXPECT_EQ(p->channels[0].position, 400 + (5500 - 400) % 600);
}

TEST(Mixer, ChannelTypesChooseTheSide) {
    auto p = Parsed(SquareSong(20000));
    p->ResetPlayback(1);
    p->masterVolume = 127;
    p->channelSettings[0].type = 3;
    p->channelSettings[1].type = 9;
    PlayAtUnitStep(*p, 0);
    p->framesDoneOfTick = 1;
    p->framesPerTick = 6000;
    p->MixQuarter();
    EXPECT_EQ(Left(*p, 9), Square(9));
    EXPECT_EQ(Right(*p, 9), 0);
    PlayAtUnitStep(*p, 0);
    p->channels[0].sampleData = nullptr;
    PlayAtUnitStep(*p, 1);
    p->framesDoneOfTick = 1;
    p->MixQuarter();
    EXPECT_EQ(Left(*p, 9), 0);
    EXPECT_EQ(Right(*p, 9), Square(9));
}

TEST(Mixer, ANoteOnAChannelMarked255SoundsOnTheRight) {
    // Through the row: the setting of the channel's byte in the header
    // chooses the side, and 255 plays like the types above 7.
    const struct {
        int setting;
        bool left;
    } cases[] = {{3, true}, {9, false}, {255, false}};
    for (const auto& c : cases) {
        S3MSong s = SquareSong(20000);
        s.channels[5] = uint8_t(c.setting);
        s.patterns[0].rows[0] = {Note(5, 5, 0)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        p->MixQuarter();
        ASSERT_NE(p->channels[5].sampleData, nullptr) << c.setting;
        int left = 0, right = 0;
        for (int f = 0; f < 5500; ++f) {
            left += Left(*p, f) != 0;
            right += Right(*p, f) != 0;
        }
        EXPECT_EQ(left > 0, c.left) << c.setting;
        EXPECT_EQ(right > 0, !c.left) << c.setting;
    }
}

TEST(Mixer, LevelsFromVolumeGlobalAndMasterVolume) {
    const struct {
        int volume, global, master, level;
    } cases[] = {
        {64, 64, 127, 128}, {64, 64, 200, 128}, {64, 64, 8, 16}, {32, 64, 127, 64},
        {64, 32, 127, 64},  {64, 90, 127, 128}, {255, 64, 127, 100},   // 255: default volume 50
    };
    for (const auto& c : cases) {
        S3MSong s = SquareSong(20000);
        s.instruments[0].volume = 50;
        auto p = Parsed(s);
        p->ResetPlayback(1);
        PlayAtUnitStep(*p, 0, c.volume);
        p->channelSettings[0].type = 0;
        p->globalVolume = c.global;
        p->masterVolume = c.master;
        p->framesDoneOfTick = 1;
        p->framesPerTick = 6000;
        p->MixQuarter();
        EXPECT_EQ(Left(*p, 8), Square(8, c.level)) << c.volume << " " << c.global << " " << c.master;
    }
}

TEST(Mixer, LoudPassagesClip) {
    // A channel adds into 32-bit sums, which keep what 16 bits cannot.
    int32_t out[4] = {32000, 0, -32000, 0};
    BuildMixVolumeTable();
    const uint8_t loud[2] = {0xFF, 0x00};
    int position = 0, fraction = 0;
    MixChannel(out, 2, 2, loud, 128, 2, 22000, position, 1, fraction, 0, 0, 0, 0);
    EXPECT_EQ(out[0], 32000 + 16256);
    EXPECT_EQ(out[2], -32000 - 16384);
    EXPECT_EQ(position, 2);
    // Four or five full channels on the left: the square's low and high
    // parts sum to 4 or 5 x 8192 each way, which end at the 16-bit limits
    // (four fit exactly below, 32768 above does not), never wrapped round.
    for (int channels : {5, 4}) {
        auto p = Parsed(SquareSong(20000));
        p->ResetPlayback(1);
        p->masterVolume = 127;
        for (int ch = 0; ch < channels; ++ch) {
            PlayAtUnitStep(*p, ch);
            p->channelSettings[ch].type = 0;
        }
        p->framesDoneOfTick = 1;
        p->framesPerTick = 6000;
        p->MixQuarter();
        EXPECT_EQ(Left(*p, 0), -32768) << channels;
        EXPECT_EQ(Left(*p, 8), 32767) << channels;
        EXPECT_EQ(Right(*p, 8), 0) << channels;
    }
}

TEST(Mixer, FractionalStepsCarry) {
    BuildMixVolumeTable();
    std::vector<uint8_t> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[i] = uint8_t(128 + i);
    int32_t out[20] = {};
    int position = 0, fraction = 0;
    // Half a sample per frame in 16-bit fractions (32767 a frame): the first
    // carry comes on the third frame, then every second one.
    MixChannel(out, 10, 2, ramp.data(), 1, 100, 22000, position, 0, fraction, 11000, 0, 0, 0);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(out[2 * i]);
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4}));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(fraction, int(22000u * 65526u / 65535u));
}

TEST(Mixer, NotPlayingGivesSilence) {
    auto p = Parsed(SquareSong());
    p->ResetPlayback(1);
    PlayAtUnitStep(*p, 0);
    p->playing = 0;
    p->MixQuarter();
    for (int f = 0; f < 5500; f += 500) EXPECT_EQ(Left(*p, f), 0);
}

}  // namespace
