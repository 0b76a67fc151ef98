// Finding the sample bytes of WAVE and raw files, loose or packed.
#include "audio/sample_probe.h"
#include "audio/wave_file.h"
#include "audio_fixture.h"
#include "frame/package.h"
#include "frame/packagemanager.h"

namespace {

// Adds builders for WAVE bytes and packages to the temporary roots. The files are made afresh by
// each test, so none depends on another's.
class SampleProbeTest : public TempRoots {
protected:
    // The package layer is shut down for this thread first, while the roots of the base class
    // still stand.
    void TearDown() override {
        PackageThreadExit();
        TempRoots::TearDown();
    }
    // The samples are 0x90 rather than 0 or 0x80, so a byte read at the reported offset can be
    // told from silence. A string is returned because the tests patch headers with replace, insert
    // and substr.
    static std::string Wave(uint16_t tag, uint16_t channels, uint16_t bits, uint32_t dataBytes, uint32_t rate = 11000) {
        CWaveFormat f;
        f.formatTag = tag;
        f.channels = channels;
        f.bits = bits;
        f.rate = rate;
        std::vector<uint8_t> d(dataBytes, 0x90);
        auto w = BuildWaveFile(f, d.data(), dataBytes);
        return std::string(w.begin(), w.end());
    }
    // The filler entry goes in first, so the wanted entry has other data ahead of it and an offset
    // relative to the entry would show up as wrong. A failing ASSERT leaves only this helper, and
    // the calling test runs on.
    void Pack(const std::string& hostPkf, const std::string& inner, const std::string& bytes) {
        CPackageFile pkg;
        ASSERT_TRUE(pkg.OpenHost(hostPkf.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate, false));
        ASSERT_TRUE(pkg.Write("SFX\\filler.bin", std::string(333, 'f').data(), 333, 0, 0, false));
        ASSERT_TRUE(pkg.Write(inner.c_str(), bytes.data(), uint32_t(bytes.size()), 0, 0, false));
        pkg.Close(false);
        PackageThreadExit();
    }
};

TEST_F(SampleProbeTest, LooseWaveFile) {
    Put(data_ + "/SFX/uno.wav", Wave(1, 2, 16, 4000, 22050));
    CSampleFileInfo info;
    // The name differs from the one on disk in case and separator, yet the record must give the
    // real host path.
    ASSERT_EQ(ProbeWaveFile("sfx\\UNO.WAV", &info), 0);
    EXPECT_EQ(std::string(info.path), data_ + "/SFX/uno.wav");
    // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header make 44.
    EXPECT_EQ(info.dataOffset, 44u);
    EXPECT_EQ(info.dataSize, 4000u);
    EXPECT_EQ(info.rate, 22050);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.stereo, 1);
}

TEST_F(SampleProbeTest, UnusableWaveFilesFailAndLeaveTheRecord) {
    // The patches use fixed header positions: 0 for RIFF, 8 for WAVE, 16 for the fmt size, here 12
    // instead of 16. Cutting at 30 ends the file inside the fmt chunk.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"compressed", Wave(2, 1, 8, 100)},
        {"24-bit", Wave(1, 1, 24, 99)},
        {"three channels", Wave(1, 3, 8, 99)},
        {"empty data", Wave(1, 1, 8, 0)},
        {"not RIFF", "RIFX" + Wave(1, 1, 8, 100).substr(4)},
        {"not WAVE", Wave(1, 1, 8, 100).replace(8, 4, "AVI ")},
        {"short fmt", Wave(1, 1, 8, 100).replace(16, 4, std::string("\x0c\0\0\0", 4))},
        {"truncated", Wave(1, 1, 8, 100).substr(0, 30)},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        Put(data_ + "/bad.wav", c.bytes);
        CSampleFileInfo info;
        // A marker value: a probe that filled in the record before finding the fault would
        // overwrite it.
        info.dataOffset = 12345;
        EXPECT_EQ(ProbeWaveFile("bad.wav", &info), 1) << c.what;
        EXPECT_EQ(info.dataOffset, 12345u) << c.what;
        EXPECT_EQ(info.path[0], 0) << c.what;
    }
    CSampleFileInfo info;
    EXPECT_EQ(ProbeWaveFile("missing.wav", &info), 1);
    EXPECT_EQ(ProbeWaveFile("..\\outside.wav", &info), 1);
    EXPECT_EQ(ProbeRawFile("missing.raw", &info, 11000, 8, 0), 1);
}

TEST_F(SampleProbeTest, ExtraChunksAndAnOversizedDataChunk) {
    std::string w = Wave(1, 1, 8, 100);
    // A LIST chunk between "fmt " and "data", and a data size past the file.
    const std::string list = std::string("LIST\x05\0\0\0abcde\0", 14);
    // Byte 36 is where "data" starts, after 12 + 24 bytes. The LIST body of 5 bytes has a pad
    // byte, so a walk that forgets to round up to even lands one byte short of the next chunk.
    w.insert(36, list);
    // The low two bytes of the data size, little-endian: 0xE8 and 0x03 make 0x03E8. The upper two
    // are already 0.
    w[36 + 14 + 4] = char(0xE8);
    w[36 + 14 + 5] = 0x03;   // 1000 bytes declared, 100 there
    Put(data_ + "/x.wav", w);
    CSampleFileInfo info;
    ASSERT_EQ(ProbeWaveFile("x.wav", &info), 0);
    EXPECT_EQ(info.dataOffset, 44u + 14u);
    EXPECT_EQ(info.dataSize, 100u);   // cut to the file
}

TEST_F(SampleProbeTest, PackedFilesReportThePackageAndAbsoluteOffsets) {
    const std::string wave = Wave(1, 1, 8, 2000);
    const std::string raw(777, '\x80');
    const std::string pkf = data_ + "/SFX.PKF";
    Pack(pkf, "SFX\\COMENT\\uno.wav", wave + raw);   // the entry holds more than its WAVE
    CPackageEntryInfo entry;
    // Gives the entry's place in the package, so the expected offsets need no knowledge of the
    // package layout.
    ASSERT_TRUE(GetPackageManager()->Locate("sfx\\coment\\uno.wav", &entry));
    CSampleFileInfo info;
    ASSERT_EQ(ProbeWaveFile("sfx\\coment\\uno.wav", &info), 0);
    EXPECT_EQ(std::string(info.path), pkf);
    EXPECT_EQ(info.dataOffset, entry.offset + 44u);
    // The size comes from the data chunk, not from the entry, which has 777 further bytes.
    EXPECT_EQ(info.dataSize, 2000u);
    EXPECT_EQ(info.rate, 11000);
    // The bytes at that offset of the package are the samples.
    FILE* f = std::fopen(pkf.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, long(info.dataOffset), SEEK_SET);
    EXPECT_EQ(std::fgetc(f), 0x90);
    std::fclose(f);
    // The raw probe reads no header: the whole entry counts as samples, 44 + 2000 + 777 = 2821
    // bytes, and rate, bits and stereo are those passed in.
    ASSERT_EQ(ProbeRawFile("sfx\\coment\\uno.wav", &info, 11000, 8, 0), 0);
    EXPECT_EQ(info.dataOffset, entry.offset);
    EXPECT_EQ(info.dataSize, uint32_t(wave.size() + raw.size()));
    EXPECT_EQ(info.bits, 8);
    EXPECT_EQ(info.stereo, 0);
}

TEST_F(SampleProbeTest, LooseRawFilesAndLongPaths) {
    Put(data_ + "/sonidos/pasa8.raw", std::string(1234, '\x80'));
    CSampleFileInfo info;
    ASSERT_EQ(ProbeRawFile("SONIDOS\\PASA8.RAW", &info, 11000, 8, 0), 0);
    EXPECT_EQ(info.dataOffset, 0u);
    EXPECT_EQ(info.dataSize, 1234u);
    EXPECT_EQ(info.rate, 11000);
    EXPECT_EQ(std::string(info.path), data_ + "/sonidos/pasa8.raw");
    // A path longer than the record holds is cut to 259 characters.
    std::string game, host = data_;
    // Both spellings grow by 41 characters a pass, in step. Components of 40 keep each directory
    // name short while the whole path passes 259.
    while (host.size() < 300) {
        game += std::string(40, 'd') + "\\";
        host += "/" + std::string(40, 'd');
    }
    Put(host + "/long.raw", "xyz");
    ASSERT_EQ(ProbeRawFile((game + "long.raw").c_str(), &info, 11000, 8, 1), 0);
    // The probe still returns 0 here, so success does not mean that the path in the record is
    // complete.
    EXPECT_EQ(std::strlen(info.path), 259u);
    EXPECT_EQ(std::string(info.path), (host + "/long.raw").substr(0, 259));
    EXPECT_EQ(info.stereo, 1);
}

TEST(WaveFile, BuildAndParseAgree) {
    CWaveFormat f;
    f.channels = 2;
    f.bits = 16;
    f.rate = 44100;
    // Seven bytes are neither even nor a whole number of 4-byte frames, so n must come back as 7
    // and not as the padded 8.
    const uint8_t d[7] = {1, 2, 3, 4, 5, 6, 7};
    const auto w = BuildWaveFile(f, d, 7);
    EXPECT_EQ(w.size(), 44u + 8u);   // odd data is padded
    CWaveFormat g;
    uint64_t at = 0;
    uint32_t n = 0;
    ASSERT_TRUE(ParseWaveBytes(w.data(), w.size(), g, at, n));
    EXPECT_EQ(at, 44u);
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(g.rate, 44100u);
    EXPECT_EQ(g.channels, 2);
    // Building again from the parsed values must give the same bytes, which also covers the fields
    // not compared one by one.
    EXPECT_EQ(BuildWaveFile(g, w.data() + at, n), w);
}

}  // namespace
