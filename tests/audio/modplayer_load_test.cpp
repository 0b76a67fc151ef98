// Loading S3M modules: the tables built, the modules refused, and the
// canonical form a loaded module is written back in.
#include "audio_fixture.h"
#include "frame/datafile.h"
#include "frame/package.h"
#include "frame/packagemanager.h"

namespace {

// Builds S3M files in memory from song descriptions, loads them into a CModPlayer and checks the
// resulting tables, the refusals and the bytes written back. The ModLoad tests hand the bytes
// straight to ParseModule and need no sound device. The ModLoadFile tests go through LoadFile or
// LoadFromReader, which also create the output buffer and start the player's threads, so they run
// on the audio fixture. Refusals are provoked by damaging a file that is known to load.
std::vector<uint8_t> Bytes(const S3MSong& s) { return WriteS3M(s); }

// Answers 0 for a module that was accepted. Callers pass temporaries and read the player's tables
// afterwards, so the player must not depend on b once this returns.
int Parse(CModPlayer& p, const std::vector<uint8_t>& b) { return p.ParseModule(b.data(), uint32_t(b.size())); }

// Stores the low byte first, as the format wants, whatever the host's order: 30000 (0x7530)
// becomes 0x30, 0x75. The caller makes sure that at + 1 lies inside b.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

TEST(ModLoad, TrailingEndMarkersLeaveTheCount) {
    // No more than two trailing 255s are dropped in these cases: three of them leave 4 - 2 = 2
    // entries. A 254 between patterns is counted.
    const std::pair<std::vector<uint8_t>, int> cases[] = {
        {{0, 255, 255}, 1}, {{0, 255, 255, 255}, 2}, {{0, 1}, 2}, {{0, 254, 1, 255}, 3},
    };
    for (const auto& [orders, counted] : cases) {
        S3MSong s = SquareSong();
        // Two patterns, because an order that names a missing one would have the module refused.
        s.patterns.resize(2);
        s.orders = orders;
        CModPlayer p;
        ASSERT_EQ(Parse(p, Bytes(s)), 0);
        EXPECT_EQ(p.orderCount, counted);
        // The dropped markers' bytes are still there behind the counted entries.
        if (orders.size() > size_t(counted)) {
            EXPECT_EQ(p.orderList[counted], 255);
        }
    }
}

TEST(ModLoad, HeaderChannelsAndInstruments) {
    S3MSong s = SquareSong();
    // 0x88 splits into the high bit, which disables the channel, and type 8. The value 255 has
    // that bit too but is kept whole and not marked disabled.
    s.channels[0] = 0x88;
    s.channels[1] = 255;
    s.channels[2] = 3;
    s.globalVolume = 48;
    s.speed = 4;
    s.tempo = 150;
    s.masterVolume = 0xC0;
    S3MSample empty;
    empty.type = 0;
    S3MSample adlib;
    adlib.type = 2;
    s.instruments.push_back(empty);
    s.instruments.push_back(adlib);
    s.instruments[0].name = "a sample name of thirty-one chars";
    s.instruments[0].fileName = "SQUARE.SMP";
    s.instruments[0].c2spd = 16726;
    s.instruments[0].volume = 50;
    CModPlayer p;
    ASSERT_EQ(Parse(p, Bytes(s)), 0);
    EXPECT_EQ(p.channelSettings[0].disabled, 1);
    EXPECT_EQ(p.channelSettings[0].type, 8);
    EXPECT_EQ(p.channelSettings[1].disabled, 0);
    EXPECT_EQ(p.channelSettings[1].type, 255);
    EXPECT_EQ(p.channelSettings[2].type, 3);
    EXPECT_EQ(p.headerGlobalVolume, 48);
    EXPECT_EQ(p.initialSpeed, 4);
    EXPECT_EQ(p.initialTempo, 150);
    EXPECT_EQ(p.headerMasterVolume, 0x40);   // the stereo bit is dropped
    EXPECT_EQ(p.instrumentCount, 3);
    const CModInstrument& m = p.instruments[0];
    EXPECT_STREQ(m.name, "a sample name of thirty-one");   // cut to 27
    EXPECT_STREQ(m.fileName, "SQUARE.SMP");
    EXPECT_EQ(m.c2spd, 16726u);
    EXPECT_EQ(m.length, 1000u);
    EXPECT_EQ(m.defaultVolume, 50);
    ASSERT_NE(m.sampleData, nullptr);
    // Samples are unsigned around 0x80 and the wave changes side every 8 positions, so position 8
    // is the first high one: 0x80 + 0x40.
    EXPECT_EQ(m.sampleData[8], 0xC0);
    // The empty and the adlib instrument carry no sample, yet they keep their places in the table
    // and in the count of 3.
    for (int i : {1, 2}) {
        EXPECT_EQ(p.instruments[i].sampleData, nullptr);
        EXPECT_EQ(p.instruments[i].length, 0u);
        EXPECT_EQ(p.instruments[i].c2spd, 0u);
    }
}

TEST(ModLoad, LoopsOnlyWhenTheyCanEnd) {
    const struct {
        uint32_t begin, end;
        // A loop stays on when begin < end and end is at most the length of 1000. Otherwise the
        // module still loads, with the loop off.
        int on;
    } cases[] = {{400, 1000, 1}, {0, 1000, 1}, {400, 1001, 0}, {500, 500, 0}, {600, 500, 0}};
    for (const auto& c : cases) {
        CModPlayer p;
        ASSERT_EQ(Parse(p, Bytes(SquareSong(1000, true, c.begin, c.end))), 0);
        EXPECT_EQ(p.instruments[0].loopFlag, c.on) << c.begin << "-" << c.end;
    }
}

// A tick gets longer as the tempo falls, 440 frames at 125 and 55,000 at 1, so a tempo of 0 would
// give no usable length.
TEST(ModLoad, HeaderTempoZeroPlaysAt125) {
    S3MSong s = SquareSong();
    s.tempo = 0;
    CModPlayer p;
    ASSERT_EQ(Parse(p, Bytes(s)), 0);
    EXPECT_EQ(p.initialTempo, 125);
}

TEST(ModLoad, RefusesModulesThatWouldReadOutsideTheFile) {
    const std::vector<uint8_t> good = Bytes(SquareSong());
    // The undamaged file must load first, or the refusals below would prove nothing.
    CModPlayer ok;
    ASSERT_EQ(Parse(ok, good), 0);
    const size_t insPtr = 0x60 + 2, patPtr = insPtr + 2;   // two orders, one instrument
    // The pointer tables hold file offsets in units of 16 bytes, so a stored 0x000A means offset
    // 0xA0.
    const size_t header = size_t(16) * (good[insPtr] | good[insPtr + 1] << 8);
    // Each case damages its own copy of the good file. 0x20, 0x22 and 0x24 hold the counts of
    // orders, instruments and patterns, and 0x60 is the first order. A pointer set to size / 16
    // lands at the file's end or less than 16 bytes before it, which leaves no room for what it
    // should name.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"too short for a header", [](auto& b) { b.resize(0x50); }},
        {"no orders", [](auto& b) { Put16(b, 0x20, 0); }},
        {"negative instrument count", [](auto& b) { Put16(b, 0x22, 0xFFFF); }},
        {"100 instruments", [](auto& b) { Put16(b, 0x22, 100); }},
        {"no patterns", [](auto& b) { Put16(b, 0x24, 0); }},
        {"pointer tables past the end", [](auto& b) { Put16(b, 0x24, 30000); }},
        {"instrument header past the end", [&](auto& b) { Put16(b, insPtr, uint16_t(b.size() / 16)); }},
        {"sample past the end", [&](auto& b) { b[header + 0x10] = 0xFF; b[header + 0x11] = 0xFF; }},
        {"sample pointer past the end", [&](auto& b) { b[header + 0x0D] = 0x40; }},
        {"pattern past the end", [&](auto& b) { Put16(b, patPtr, uint16_t(b.size() / 16)); }},
        {"order names a missing pattern", [](auto& b) { b[0x60] = 1; }},
        {"orders are all markers", [](auto& b) { b[0x60] = 254; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.damage(b);
        CModPlayer p;
        EXPECT_EQ(Parse(p, b), CModPlayer::kUnreadable) << c.what;
        // A refusal must not leave a half-read module behind.
        EXPECT_EQ(p.moduleData, nullptr) << c.what;
    }
}

TEST(ModLoad, RefusesAPatternShorterThan64Rows) {
    S3MSong s = SquareSong();
    s.instruments.clear();   // the pattern is the file's last part
    // The parameter 3 is the file's last non-zero byte, so removing zeros from the end stops
    // there. With an empty last row it would eat into the earlier rows as well.
    s.patterns[0].rows[63] = {Effect(0, 'A', 3)};
    std::vector<uint8_t> b = Bytes(s);
    CModPlayer p;
    ASSERT_EQ(Parse(p, b), 0);
    // Without the padding and the last row's end byte.
    while (b.back() == 0) b.pop_back();
    EXPECT_EQ(Parse(p, b), CModPlayer::kUnreadable);
}

TEST(ModLoad, WritingALoadedModuleIsAFixedPoint) {
    S3MSong s = SquareSong(700, true, 100, 700);
    s.patterns.resize(3);
    // Two of the three trailing markers are dropped on loading, which gives the 7 - 2 = 5 orders
    // expected below.
    s.orders = {0, 254, 2, 1, 255, 255, 255};
    s.patterns[0].rows[0] = {Note(0, 4, 0), WithVolume(Note(1, 5, 7), 40), Effect(2, 'D', 0x0F)};
    s.patterns[1].rows[63] = {Effect(20, 'T', 0x80)};
    s.patterns[2].rows[10] = {WithEffect(Note(3, 3, 11), 'G', 4)};
    CModPlayer a;
    // The song passes through a player once before the comparison, since a song made by hand need
    // not be in canonical form yet. From then on loading and writing must give the same bytes.
    const std::vector<uint8_t> first = Bytes(SongFromPlayer(*Parsed(s)));
    ASSERT_EQ(Parse(a, first), 0);
    const std::vector<uint8_t> second = Bytes(SongFromPlayer(a));
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.orderCount, 5);
    const S3MPattern back = DecodePattern(a.patterns[0]);
    ASSERT_EQ(back.rows[0].size(), 3u);
    EXPECT_EQ(back.rows[0][1].volume, 40);
    // Effect letters count from A = 1, so D is 4.
    EXPECT_EQ(back.rows[0][2].effect, 4);
}

class ModLoadFile : public AudioTest {};

TEST_F(ModLoadFile, LoadsLooseAndPackedAndReportsFailures) {
    const std::vector<uint8_t> bytes = Bytes(SquareSong());
    Put(data_ + "/musicas/quorvel0.s3m", std::string(bytes.begin(), bytes.end()));
    {
        CPackageFile pkg;
        const std::string host = data_ + "/PAQ.PKF";
        ASSERT_TRUE(pkg.OpenHost(host.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate, false));
        ASSERT_TRUE(pkg.Write("PAQ\\packed.s3m", bytes.data(), uint32_t(bytes.size()), 0, 0, false));
        // Closed before the player looks for the packed module, so that the file on disk is
        // complete.
        pkg.Close(false);
    }
    PackageThreadExit();
    CModPlayer p;
    EXPECT_EQ(p.LoadFile(""), CModPlayer::kEmptyPath);
    EXPECT_EQ(p.LoadFile(nullptr), CModPlayer::kEmptyPath);
    EXPECT_EQ(p.LoadFile("musicas\\missing.s3m"), CModPlayer::kUnreadable);
    // This name and the packed one below differ in case from the names written, and must be found
    // all the same.
    EXPECT_EQ(p.LoadFile("MUSICAS\\Quorvel0.S3M"), CModPlayer::kLoaded);
    EXPECT_EQ(p.loaded, 1);
    ASSERT_NE(p.outputBuffer, nullptr);
    // Four quarters of 5,500 frames at 4 bytes a frame, which is one second of 16-bit stereo.
    EXPECT_EQ(p.outputBuffer->Size(), 88000u);
    EXPECT_EQ(p.outputBuffer->Format().rate, 22000u);
    EXPECT_TRUE(p.streamThread.Started());
    EXPECT_TRUE(p.faderThread.Started());
    EXPECT_EQ(p.LoadFile("paq\\packed.s3m"), CModPlayer::kLoaded);
    // A second load keeps the buffer and the threads.
    EXPECT_EQ(fake->created, 1);
    Put(data_ + "/musicas/bad.s3m", "not a module at all");
    EXPECT_EQ(p.LoadFile("musicas\\bad.s3m"), CModPlayer::kUnreadable);
    // The module loaded before does not survive a failed load.
    EXPECT_EQ(p.loaded, 0);
    EXPECT_EQ(p.moduleData, nullptr);
    PackageThreadExit();
}

TEST_F(ModLoadFile, LoadingIntoAPlayingPlayerStopsIt) {
    const std::vector<uint8_t> bytes = Bytes(SquareSong());
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CModPlayer p;
    ASSERT_EQ(p.LoadFromReader(r), 0);
    EXPECT_EQ(r.Remaining(), 0u);   // the reader's cursor moved past the module
    ASSERT_EQ(p.Play(1), 1);
    EXPECT_EQ(p.IsPlaying(), 1);
    CDataReader again;
    ASSERT_TRUE(again.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(p.LoadFromReader(again), 0);
    // The load itself stops the music, as the clock has not moved since.
    EXPECT_EQ(p.IsPlaying(), 0);
    EXPECT_EQ(p.outputBuffer->Status(), 0u);
    EXPECT_EQ(p.Play(0), 1);
    // A reader that was never opened fails like an unreadable file, and Play then refuses.
    CDataReader closed;
    EXPECT_EQ(p.LoadFromReader(closed), CModPlayer::kUnreadable);
    EXPECT_EQ(p.loaded, 0);
    EXPECT_EQ(p.Play(1), 0);
}

TEST_F(ModLoadFile, WithoutSoundNothingIsMade) {
    // Sound is shut down before the device is exchanged and started again on the new one.
    ShutdownDirectSound();
    plat::SetSoundDevice(std::make_shared<plat::NullSoundDevice>());
    ASSERT_EQ(InitDirectSound(nullptr), 0);
    const std::vector<uint8_t> bytes = Bytes(SquareSong());
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CModPlayer p;
    EXPECT_EQ(p.LoadFromReader(r), CModPlayer::kNoSound);
    EXPECT_EQ(p.moduleData, nullptr);
    EXPECT_EQ(p.outputBuffer, nullptr);
    EXPECT_FALSE(p.streamThread.Started());
    EXPECT_EQ(p.Play(1), 0);
    EXPECT_EQ(p.Stop(), 0);
    // The volume is recorded even though there is no buffer to apply it to.
    EXPECT_EQ(p.SetVolume(30), 1);
    EXPECT_EQ(p.currentLeft, 30);
}

TEST_F(ModLoadFile, AMissingOutputBufferGivesNoSoundButLoads) {
    // Sound is available here and only the buffer fails. The result is kNoSound as in the test
    // above, but the module counts as loaded, so the result alone does not tell a caller which
    // happened.
    fake->failCreate = true;
    const std::vector<uint8_t> bytes = Bytes(SquareSong());
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CModPlayer p;
    EXPECT_EQ(p.LoadFromReader(r), CModPlayer::kNoSound);
    EXPECT_EQ(p.loaded, 1);
    EXPECT_EQ(p.Play(1), 0);
}

}  // namespace
