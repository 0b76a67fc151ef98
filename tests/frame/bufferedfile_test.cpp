/*
 * Runs CBufferedFile mostly against real files in the temporary folders of the fixture. A typical
 * test writes through one object, ends its scope so that the destructor puts buffered bytes on
 * disk, then reads the file back raw or through a second object. The mode number selects direction
 * and buffering, adding 8 asks for a leading header word to be read, and a third constructor
 * argument is the header word to write. With the header words used here, contents are substituted
 * in buffered mode 5 and left plain in mode 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/bufferedfile.h"
#include "core/exception.h"
#include "platform/temp_roots.h"

using BufferedFileTest = TempRoots;

namespace {
std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
}

TEST(BufferedFileTables, ReadingUndoesWritingAndBothParitiesDiffer) {
    for (int parity = 0; parity < 2; ++parity) {
        bool seen[256] = {};
        for (int b = 0; b < 256; ++b) {
            uint8_t s = CBufferedFile::Substitute(static_cast<uint8_t>(b), parity);
            EXPECT_FALSE(seen[s]);   // a permutation
            seen[s] = true;
            EXPECT_EQ(CBufferedFile::Restore(s, parity), b);
        }
    }
    // Two different permutations may still agree on a few bytes, so up to 7 matches are accepted.
    int same = 0;
    for (int b = 0; b < 256; ++b)
        same += CBufferedFile::Substitute(b, 0) == CBufferedFile::Substitute(b, 1);
    EXPECT_LT(same, 8);
}

TEST_F(BufferedFileTest, BufferedWriterWritesOnceAtDestruction) {
    {
        CBufferedFile f("DAT\\ALIASING.DAT", 5);
        f.Write("abc", 3);
        f.Write("defg", 4);
        // For a buffered writer the length is the size of its buffer, not of the data; the
        // position tells how much was written.
        EXPECT_EQ(f.GetLength(), CBufferedFile::kWriterBuffer);
        EXPECT_EQ(f.GetPosition(), 7u);
        EXPECT_EQ(Slurp(user_ + "/DAT/ALIASING.DAT"), "");   // nothing before the flush
    }
    EXPECT_EQ(Slurp(user_ + "/DAT/ALIASING.DAT"), "abcdefg");
}

TEST_F(BufferedFileTest, HeaderWordSubstitutionRoundTrip) {
    const std::string payload = "The quick brown fox \x00\xFF\x80 jumps";
    {
        CBufferedFile f("DAT\\PAL.IDX", 5, 0x8001);
        f.Write(payload.data(), static_cast<uint32_t>(payload.size()));
    }
    std::string raw = Slurp(user_ + "/DAT/PAL.IDX");
    ASSERT_EQ(raw.size(), payload.size() + 2);
    // The header word is stored low byte first, so 0x8001 becomes 01 80.
    EXPECT_EQ(static_cast<uint8_t>(raw[0]), 0x01);
    EXPECT_EQ(static_cast<uint8_t>(raw[1]), 0x80);
    // Parity alternates with the payload index, starting at 0 after the header. As the header is
    // two bytes long, counting from the start of the file gives the same parity.
    for (size_t i = 0; i < payload.size(); ++i)
        EXPECT_EQ(static_cast<uint8_t>(raw[i + 2]),
                  CBufferedFile::Substitute(static_cast<uint8_t>(payload[i]), static_cast<int>(i & 1)));
    for (uint32_t mode : {4u | 8u, 6u | 8u}) {
        CBufferedFile r("dat\\pal.idx", mode);
        // Buffered reading drops the top bit of the stored 0x8001.
        EXPECT_EQ(r.HeaderWord(), 0x0001);
        EXPECT_EQ(r.GetPosition(), 2u);   // the header word counts
        std::vector<uint8_t> back(payload.size());
        // Asking for 10 bytes too many is no error: the result is the number of bytes there were.
        EXPECT_EQ(r.Read(back.data(), static_cast<uint32_t>(back.size()) + 10), payload.size());
        EXPECT_EQ(Str(back), payload);
    }
    // Unbuffered reading keeps the header word as read and the bytes as stored.
    CBufferedFile u("DAT\\PAL.IDX", 0 | 8);
    EXPECT_EQ(u.HeaderWord(), 0x8001);
    std::vector<uint8_t> rest(payload.size());
    EXPECT_EQ(u.Read(rest.data(), static_cast<uint32_t>(rest.size())), payload.size());
    EXPECT_EQ(Str(rest), raw.substr(2));
}

TEST_F(BufferedFileTest, SubstitutionSurvivesSeveralFlushes) {
    const std::string a = "abcde", b = "fghij";   // odd length: the parity carries over
    {
        CBufferedFile f("X.BIN", 5, 0x8123);
        f.Write(a.data(), 5);
        f.Flush();
        // The position restarts with the emptied buffer, so parity must not be taken from it: 'f'
        // is payload byte 5 and needs parity 1, although it is the first byte after the flush.
        EXPECT_EQ(f.GetPosition(), 0u);
        f.Write(b.data(), 5);
    }
    CBufferedFile r("X.BIN", 12);
    EXPECT_EQ(r.HeaderWord(), 0x0123);
    char back[11] = {};
    EXPECT_EQ(r.Read(back, 10), 10u);
    EXPECT_EQ(std::string(back), a + b);
}

TEST_F(BufferedFileTest, BufferedReader) {
    Put(data_ + "/TEN.BIN", "0123456789");
    CBufferedFile f("ten.bin", 4);
    EXPECT_EQ(f.GetLength(), 10u);
    char b[8] = {};
    EXPECT_EQ(f.Read(b, 6), 6u);
    EXPECT_EQ(f.GetPosition(), 6u);
    EXPECT_EQ(f.Read(b, 4), 4u);
    EXPECT_EQ(std::string(b, 4), "6789");
    EXPECT_EQ(f.Read(b, 4), 0u);
    // The file's own seek does not move the buffer's cursor.
    EXPECT_EQ(f.Seek(0, plat::kSeekBegin), 0u);
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_THROW(f.Write("x", 1), CGFXException);
}

TEST_F(BufferedFileTest, UnbufferedModes) {
    {
        CBufferedFile w("SHOT\\SCREEN00.BMP", 1, 0x8002);   // header written, contents as they are
        w.Write("BMdata", 6);
        // In this unbuffered mode the position includes the header: 2 + 6 bytes.
        EXPECT_EQ(w.GetPosition(), 8u);
        EXPECT_FALSE(w.IsBuffered());
    }
    EXPECT_EQ(Slurp(user_ + "/SHOT/SCREEN00.BMP"), std::string("\x02\x80" "BMdata", 8));
    {
        // Opened without 8, the header word is ordinary content: the read takes those two bytes,
        // and the write then lands on "BM" at offset 2 without changing the length.
        CBufferedFile rw("SHOT\\SCREEN00.BMP", 3);   // existing, read and write
        char b[2];
        EXPECT_EQ(rw.Read(b, 2), 2u);
        rw.Write("XY", 2);
        EXPECT_EQ(rw.GetLength(), 8u);
    }
    EXPECT_EQ(Slurp(user_ + "/SHOT/SCREEN00.BMP"), std::string("\x02\x80XYdata", 8));
    {
        CBufferedFile r("SHOT\\SCREEN00.BMP", 2);
        char b[20];
        EXPECT_EQ(r.Read(b, 20), 8u);
    }
    // Mode 7 writes from the start over the old contents without reading them.
    {
        CBufferedFile w7("SHOT\\SCREEN00.BMP", 7);
        // Only the two old header bytes are replaced; the file is not cut to the length written.
        w7.Write("ab", 2);
    }
    EXPECT_EQ(Slurp(user_ + "/SHOT/SCREEN00.BMP"), "abXYdata");
}

TEST_F(BufferedFileTest, WriterGrowsPastItsBuffer) {
    std::vector<uint8_t> big(CBufferedFile::kWriterBuffer + 12345);
    // The pattern repeats only every 256 bytes, so data shifted by a smaller distance would not
    // compare equal.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    {
        CBufferedFile f("BIG.DAT", 5);
        f.Write(big.data(), 1000);
        // This write takes the total 12345 bytes past the initial buffer and must keep the 1000
        // already there.
        f.Write(big.data() + 1000, static_cast<uint32_t>(big.size() - 1000));
        EXPECT_GE(f.GetLength(), big.size());
        // Reserve gives room at the cursor and Advance then counts the bytes filled in, so the
        // file must end in 1, 2, 3.
        uint8_t* c = f.Reserve(3);   // writing at the cursor directly
        c[0] = 1; c[1] = 2; c[2] = 3;
        f.Advance(3);
    }
    big.insert(big.end(), {1, 2, 3});
    std::string got = Slurp(user_ + "/BIG.DAT");
    ASSERT_EQ(got.size(), big.size());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), reinterpret_cast<const uint8_t*>(got.data())));
}

TEST_F(BufferedFileTest, FailuresThrow) {
    try {
        CBufferedFile f("NONE\\MISSING.DAT", 4);
        ADD_FAILURE();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kFileNotFound);
        // The exception carries the path just as the caller gave it.
        EXPECT_STREQ(e.text, "NONE\\MISSING.DAT");
    }
    EXPECT_THROW(CBufferedFile("NONE\\MISSING.DAT", 3), CGFXException);   // must exist
    // One byte is too short for the two-byte header word, so modes that ask for it must throw.
    Put(data_ + "/ONE.BIN", "x");
    for (uint32_t mode : {4u | 8u, 0u | 8u}) {
        try {
            CBufferedFile f("ONE.BIN", mode);
            ADD_FAILURE();
        } catch (const CGFXException& e) {
            EXPECT_EQ(e.code, CGFXException::kGeneral);
        }
    }
    EXPECT_THROW(CBufferedFile("ONE.BIN", 16), CGFXException);
    Put(data_ + "/EMPTY.BIN", "");
    // Without a header word to read, an empty file opens normally and simply has nothing to give.
    CBufferedFile e("EMPTY.BIN", 4);
    char b;
    EXPECT_EQ(e.GetLength(), 0u);
    EXPECT_EQ(e.Read(&b, 1), 0u);
}
