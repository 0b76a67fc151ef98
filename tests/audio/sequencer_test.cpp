// The sequencer: rows, ticks and the effects' arithmetic.
#include "audio_fixture.h"

namespace {

// Runs ticks until the given number have been processed.
void Ticks(CModPlayer& p, int n) {
    for (int i = 0; i < n; ++i) p.ProcessTick();
}

uint32_t PeriodOf(int semitone, int octave, uint32_t c2spd = 8363) {
    static const int table[12] = {1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960, 907};
    return ((uint32_t(table[semitone]) * 133808u) >> octave) / c2spd;
}

TEST(Sequencer, VolumeSlidesNormalAndFine) {
    struct Case {
        int parameter, speed, volumeAfterTick0, volumeAfterRow;
    } cases[] = {
        {0x0F, 6, 0, 0},       // fine down: 40 - 15 * 5 at once
        {0x04, 6, 36, 16},     // 4 down on each of the six ticks, tick 0 included
        {0x30, 6, 43, 58},     // 3 up on each tick
        {0xF0, 6, 64, 64},     // fine up, cut at 64
        {0x20, 6, 42, 52},
        // With both digits set, a 15 makes the slide fine and y, when not 0,
        // is the step down: DxF goes down by 15 * (speed - 1), DFy by y * (speed - 1).
        {0x4F, 6, 0, 0},
        {0x2F, 12, 0, 0},
        {0xF4, 6, 20, 20},     // 40 - 4 * 5
        {0xF2, 12, 18, 18},    // 40 - 2 * 11
        {0xF9, 6, 0, 0},       // cut at 0
        {0xFF, 6, 0, 0},
    };
    for (const Case& c : cases) {
        S3MSong s = SquareSong();
        s.speed = uint8_t(c.speed);
        s.patterns[0].rows[0] = {WithEffect(WithVolume(Note(0, 4, 0), 40), 'D', c.parameter)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        Ticks(*p, 1);
        EXPECT_EQ(p->channels[0].volume, c.volumeAfterTick0) << std::hex << c.parameter;
        Ticks(*p, c.speed - 1);
        EXPECT_EQ(p->channels[0].volume, c.volumeAfterRow) << std::hex << c.parameter;
        EXPECT_EQ(p->channels[0].effect, 0);
    }
}

TEST(Sequencer, TheTwelveNotePeriods) {
    // At octave 4 and C2Spd 8363 a note's period is its table entry.
    const int periods[12] = {1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960, 907};
    for (int semitone = 0; semitone < 12; ++semitone) {
        S3MSong s = SquareSong();
        s.patterns[0].rows[0] = {Note(0, 4, semitone), Note(1, 0, semitone)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        p->ProcessTick();
        EXPECT_EQ(p->channels[0].period, periods[semitone]) << semitone;
        EXPECT_EQ(p->channels[1].period, 16 * periods[semitone]) << semitone;   // octave 0
    }
}

TEST(Sequencer, TheWholeVibratoTable) {
    const int half[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
                          255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};
    for (int i = 0; i < 64; ++i) EXPECT_EQ(ModVibratoTable(i), half[i / 2]) << i;
    // Through the effect: speed 1, so the position walks the whole swing, the
    // first half above the base period and the second below it.
    for (int depth : {15, 11, 1}) {
        S3MSong s = SquareSong();
        s.speed = 130;
        s.patterns[0].rows[0] = {WithEffect(Note(0, 4, 0), 'H', 0x10 | depth)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        const int base = int(PeriodOf(0, 4));
        for (int position = 0; position < 128; ++position) {
            p->ProcessTick();
            const int swing = (half[(position % 64) / 2] * depth * 4) >> 7;
            EXPECT_EQ(p->channels[0].period - base, position < 64 ? swing : -swing) << position << " depth " << depth;
        }
    }
}

TEST(Sequencer, ChannelsMarked255PlayAsAnyOther) {
    // Channel 9 marked 255 or in use on the right: a speed command and a note
    // on it, and a note on channel 0 after them in the row.
    for (int setting : {255, 9}) {
        S3MSong s = SquareSong();
        s.channels[9] = uint8_t(setting);
        s.patterns[0].rows[0] = {WithEffect(Note(9, 4, 0), 'A', 0x03), Note(0, 4, 2)};
        s.patterns[0].rows[1] = {Note(1, 4, 4)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        p->ProcessTick();
        EXPECT_EQ(p->speed, 3) << setting;
        EXPECT_NE(p->channels[9].sampleData, nullptr) << setting;
        EXPECT_EQ(uint32_t(p->channels[9].period), PeriodOf(0, 4)) << setting;
        EXPECT_EQ(uint32_t(p->channels[0].period), PeriodOf(2, 4)) << setting;
        Ticks(*p, p->speed);
        EXPECT_EQ(uint32_t(p->channels[1].period), PeriodOf(4, 4)) << setting;
    }
}

TEST(Sequencer, ASlideWithoutParameterUsesTheMemory) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {WithEffect(WithVolume(Note(0, 4, 0), 40), 'D', 0x02)};
    s.patterns[0].rows[1] = {Effect(0, 'D', 0x00)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 12);
    EXPECT_EQ(p->channels[0].volume, 40 - 12 * 2);
    EXPECT_EQ(p->channels[0].effectMemory[0], 2);
}

TEST(Sequencer, PatternBreakActsOnTheRowsLastTick) {
    S3MSong s = SquareSong();
    s.patterns.resize(2);
    s.orders = {0, 1, 255};
    s.patterns[0].rows[10] = {Effect(0, 'C', 0x00)};
    s.patterns[1].rows[0] = {Note(1, 5, 0)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 10 * 6 + 5);   // up to the last tick of row 10
    EXPECT_EQ(p->orderIndex, 0);
    EXPECT_EQ(p->row, 11);
    Ticks(*p, 1);
    EXPECT_EQ(p->orderIndex, 1);
    EXPECT_EQ(p->row, 0);
    EXPECT_EQ(p->tick, 0);
    EXPECT_EQ(p->channels[1].sampleData, nullptr);
    Ticks(*p, 1);
    EXPECT_NE(p->channels[1].sampleData, nullptr);   // row 0 of the next entry
}

TEST(Sequencer, PatternBreakSkipsToItsRow) {
    S3MSong s = SquareSong();
    s.patterns.resize(2);
    s.orders = {0, 1};
    s.patterns[0].rows[0] = {Effect(0, 'C', 0x10)};
    s.patterns[1].rows[3] = {Note(2, 5, 0)};   // read over, not played
    s.patterns[1].rows[16] = {Note(1, 5, 0)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 6);
    EXPECT_EQ(p->orderIndex, 1);
    EXPECT_EQ(p->row, 16);
    Ticks(*p, 1);
    EXPECT_NE(p->channels[1].sampleData, nullptr);
    EXPECT_EQ(p->channels[2].sampleData, nullptr);
}

TEST(Sequencer, OrderJumpPastTheListIsIgnored) {
    S3MSong s = SquareSong();
    s.patterns.resize(2);
    s.orders = {0, 1};
    s.patterns[0].rows[0] = {Effect(0, 'B', 0x05)};
    s.patterns[0].rows[1] = {Effect(0, 'B', 0x01)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 6);
    EXPECT_EQ(p->orderIndex, 0);
    EXPECT_EQ(p->row, 1);
    Ticks(*p, 6);
    EXPECT_EQ(p->orderIndex, 1);
    EXPECT_EQ(p->row, 0);
}

TEST(Sequencer, OrderListSkipsMarkersAndEndsOrLoops) {
    for (int loop : {1, 0}) {
        S3MSong s = SquareSong();
        s.speed = 1;
        s.patterns.resize(2);
        s.orders = {0, 254, 1, 255};
        auto p = Parsed(s);
        p->ResetPlayback(loop);
        EXPECT_EQ(p->patternNumber, 0);
        Ticks(*p, 64);
        EXPECT_EQ(p->orderIndex, 2);
        EXPECT_EQ(p->patternNumber, 1);
        Ticks(*p, 64);
        EXPECT_EQ(p->orderIndex, 0);
        EXPECT_EQ(p->songEnded, loop ? 0 : 1);
        const int row = p->row;
        Ticks(*p, 10);
        EXPECT_EQ(p->row, loop ? row + 10 : row);   // an ended song reads no rows
    }
}

TEST(Sequencer, ArpeggioStepsThroughTheChord) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {WithEffect(Note(0, 4, 0), 'J', 0x37)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    const uint32_t expected[] = {PeriodOf(0, 4), PeriodOf(3, 4), PeriodOf(7, 4), PeriodOf(0, 4), PeriodOf(3, 4)};
    for (uint32_t e : expected) {
        p->ProcessTick();
        EXPECT_EQ(uint32_t(p->channels[0].period), e);
    }
}

TEST(Sequencer, NoteStartsSetThePitchStep) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {Note(0, 4, 9)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    p->ProcessTick();
    const CModChannel& c = p->channels[0];
    EXPECT_EQ(uint32_t(c.period), PeriodOf(9, 4));
    const double f = 14317056.0 / PeriodOf(9, 4);
    EXPECT_EQ(c.rate, 22000);
    EXPECT_EQ(c.integerStep, int(f / 22000));
    EXPECT_EQ(c.fractionStep, int((f / 22000 - int(f / 22000)) * 22000));
    EXPECT_EQ(c.volume, 64);   // the instrument's default without a volume byte
}

TEST(Sequencer, InstrumentZeroAboveTheCountAndNote254) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {Note(0, 4, 0), Note(1, 4, 0), Note(2, 4, 0, 7), Note(3, 4, 0)};
    s.patterns[0].rows[1] = {Note(0, 5, 0, 0)};
    S3MEvent cut = Note(1, 0, 0);   // with an instrument, which starts again
    cut.note = 254;
    S3MEvent bare = Note(3, 0, 0, 0);
    bare.note = 254;
    s.patterns[0].rows[2] = {cut, bare};
    s.patterns[0].rows[3] = {Note(1, 4, 2)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    p->ProcessTick();
    const int before = p->channels[0].period;
    // Instrument 7 of a one-instrument module is no instrument.
    EXPECT_EQ(p->channels[2].sampleData, nullptr);
    EXPECT_EQ(p->channels[2].period, 0);
    Ticks(*p, 6);
    EXPECT_EQ(p->channels[0].instrument, 0);
    EXPECT_EQ(p->channels[0].period, before);
    EXPECT_NE(p->channels[0].sampleData, nullptr);
    const int oldStep = p->channels[1].integerStep, oldFraction = p->channels[1].fractionStep;
    p->channels[1].position = p->channels[3].position = 55;
    Ticks(*p, 6);
    // 254 plays no new pitch and silences nothing: with an instrument the
    // sample starts again at the old pitch, without one the old sound goes on.
    EXPECT_NE(p->channels[1].sampleData, nullptr);
    EXPECT_EQ(p->channels[1].position, 0);
    EXPECT_EQ(uint32_t(p->channels[1].period), PeriodOf(0, 4));
    EXPECT_EQ(p->channels[1].integerStep, oldStep);
    EXPECT_EQ(p->channels[1].fractionStep, oldFraction);
    EXPECT_NE(p->channels[3].sampleData, nullptr);
    EXPECT_EQ(p->channels[3].position, 55);
    EXPECT_EQ(p->channels[3].instrument, 0);
    EXPECT_EQ(p->channels[1].note, 14);
    EXPECT_EQ(p->channels[1].octave, 15);
    Ticks(*p, 6);
    EXPECT_NE(p->channels[1].sampleData, nullptr);   // the next note sounds
    EXPECT_EQ(uint32_t(p->channels[1].period), PeriodOf(2, 4));
}

TEST(Sequencer, TempoAndSpeedCommands) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {Effect(0, 'T', 0x00), Effect(1, 'A', 0x03)};
    s.patterns[0].rows[1] = {Effect(0, 'T', 0x50)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 3);
    EXPECT_EQ(p->tempo, 125);   // T00 is ignored
    EXPECT_EQ(p->speed, 3);
    EXPECT_EQ(p->row, 1);
    Ticks(*p, 1);
    EXPECT_EQ(p->tempo, 0x50);
}

TEST(Sequencer, PortamentoGuardsPeriodsOfZeroAndBelow) {
    S3MSong s = SquareSong();
    s.instruments[0].c2spd = 55927;   // C-9 then has period 8
    s.patterns[0].rows[0] = {WithEffect(Note(0, 9, 0), 'F', 0x02), WithEffect(Note(1, 9, 0), 'F', 0x03)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    ASSERT_EQ(PeriodOf(0, 9, 55927), 8u);
    p->ProcessTick();
    EXPECT_EQ(p->channels[0].period, 1);                 // reached 0: counts as 1
    EXPECT_EQ(p->channels[0].integerStep, 14317056 / 22000);
    EXPECT_EQ(p->channels[1].period, -4);                // below 0: about 0 Hz
    EXPECT_EQ(p->channels[1].integerStep, 0);
    EXPECT_EQ(p->channels[1].fractionStep, 0);
    Ticks(*p, 200);   // keeps sliding without a fault
}

TEST(Sequencer, PortamentoDownAndFineForms) {
    const struct {
        int parameter, afterTick0, afterRow;
    } cases[] = {{0x02, 8, 48}, {0xF3, 12, 12}, {0xE3, 3, 18}};
    for (const auto& c : cases) {
        S3MSong s = SquareSong();
        s.patterns[0].rows[0] = {WithEffect(Note(0, 4, 0), 'E', c.parameter)};
        auto p = Parsed(s);
        p->ResetPlayback(1);
        const int base = int(PeriodOf(0, 4));
        p->ProcessTick();
        EXPECT_EQ(p->channels[0].period - base, c.afterTick0) << std::hex << c.parameter;
        Ticks(*p, 5);
        EXPECT_EQ(p->channels[0].period - base, c.afterRow) << std::hex << c.parameter;
    }
}

TEST(Sequencer, TonePortamentoSlidesToTheNewNote) {
    S3MSong s = SquareSong();
    s.patterns[0].rows[0] = {Note(0, 4, 0)};
    s.patterns[0].rows[1] = {WithEffect(Note(0, 4, 2), 'G', 0x10)};   // first G: memory was 0
    s.patterns[0].rows[2] = {WithEffect(Note(0, 4, 0), 'G', 0x08)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    Ticks(*p, 6);
    EXPECT_EQ(uint32_t(p->channels[0].period), PeriodOf(0, 4));
    p->ProcessTick();
    // Without a G memory the note starts as a new one, then slides on to itself.
    EXPECT_EQ(uint32_t(p->channels[0].period), PeriodOf(2, 4));
    Ticks(*p, 5);
    const uint8_t* sample = p->channels[0].sampleData;
    const int position = p->channels[0].position = 77;
    p->ProcessTick();
    // With a memory the old sound goes on and slides toward C by 4 * 8 a tick.
    EXPECT_EQ(p->channels[0].sampleData, sample);
    EXPECT_EQ(p->channels[0].position, position);
    EXPECT_EQ(uint32_t(p->channels[0].period), PeriodOf(2, 4) + 32);
    Ticks(*p, 5);
    EXPECT_EQ(uint32_t(p->channels[0].period), std::min(PeriodOf(2, 4) + 6 * 32, PeriodOf(0, 4)));
}

TEST(Sequencer, VibratoSwingsAroundTheBasePeriod) {
    S3MSong s = SquareSong();
    s.speed = 8;
    s.patterns[0].rows[0] = {WithEffect(Note(0, 4, 0), 'H', 0x88)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    const int base = int(PeriodOf(0, 4));
    std::vector<int> offsets;
    for (int i = 0; i < 8; ++i) {
        p->ProcessTick();
        offsets.push_back(p->channels[0].period - base);
    }
    // Table positions 0, 8, 16, ... at depth 8: (value * 32) >> 7.
    const std::vector<int> expected = {0, 97 * 32 >> 7, 180 * 32 >> 7, 235 * 32 >> 7, 255 * 32 >> 7,
                                       235 * 32 >> 7, 180 * 32 >> 7, 97 * 32 >> 7};
    EXPECT_EQ(offsets, expected);
}

TEST(Sequencer, TremorCutsTheVolume) {
    S3MSong s = SquareSong();
    s.speed = 8;
    s.patterns[0].rows[0] = {WithEffect(WithVolume(Note(0, 4, 0), 50), 'I', 0x11)};
    auto p = Parsed(s);
    p->ResetPlayback(1);
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) {
        p->ProcessTick();
        v.push_back(p->channels[0].volume);
    }
    EXPECT_EQ(v, (std::vector<int>{50, 50, 0, 0, 50, 50, 0, 0}));
}

// The counter runs on from row to row; a shorter tremor that finds it past
// its own cycle starts that cycle again instead of counting on in silence.
TEST(Sequencer, AShorterTremorRestartsACounterPastItsCycle) {
    S3MSong s = SquareSong();
    s.speed = 6;
    s.patterns[0].rows[0] = {WithEffect(WithVolume(Note(0, 4, 0), 50), 'I', 0x33)};  // 4 on, 4 off
    s.patterns[0].rows[1] = {WithEffect(WithVolume(Note(0, 4, 0), 40), 'I', 0x11)};  // 2 on, 2 off
    auto p = Parsed(s);
    p->ResetPlayback(1);
    std::vector<int> v;
    for (int i = 0; i < 12; ++i) {
        p->ProcessTick();
        v.push_back(p->channels[0].volume);
    }
    // Row 1 comes in at counter 6, past its cycle of 4: one silent tick
    // clears it, then the 2-on 2-off cycle runs.
    EXPECT_EQ(v, (std::vector<int>{50, 50, 50, 50, 0, 0, 0, 40, 40, 0, 0, 40}));
}

}  // namespace
