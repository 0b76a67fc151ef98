/*
 * Checks the reader and writer for typed data: little-endian numbers, two schemes of scrambled
 * text, and opening by path. The memory tests hand bytes to the reader or take them from the
 * writer's Buffer, so the stored layout can be checked byte by byte. The file tests write into the
 * user folder and let the reader find the result. Reads share one cursor and one error flag, so
 * their order matters, and a refused read is judged by the flag and the unmoved cursor as well as
 * by its result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "frame/packagemanager.h"
#include "platform/temp_roots.h"

namespace {

// Takes ints so that numbers and characters can be mixed in one list.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

class DataFileTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        PackageThreadExit();   // a fresh manager: no package of another test stays open
    }
    void TearDown() override {
        // The reverse of SetUp: the manager lets go of its packages while the folders of the base
        // fixture are still set up.
        PackageThreadExit();
        TempRoots::TearDown();
    }
};

}  // namespace

TEST(DataReader, TypedReadsAreLittleEndianAndUnaligned) {
    auto b = Bytes({0x7F, 0xFE, 0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12,
                    0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F});
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(b.data(), b.size()));
    EXPECT_EQ(r.U8(), 0x7F);
    EXPECT_EQ(r.I8(), -2);
    EXPECT_EQ(r.U16(), 0x1234);   // at an odd offset
    EXPECT_EQ(r.I16(), -1);
    // The 32-bit fields start at offsets 6, 10 and 14, none a multiple of 4, so they cannot be
    // read as aligned words.
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_EQ(r.I32(), -2);
    // The bytes 00 00 C0 3F form 0x3FC00000, which is 1.5 as an IEEE single.
    EXPECT_FLOAT_EQ(r.F32(), 1.5f);
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(DataReader, ShortReadFailsStickyAndNeverPassesTheEnd) {
    auto b = Bytes({1, 2, 3});
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(b.data(), b.size()));
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_EQ(r.U32(), 0u);          // 1 byte left: reads nothing
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Position(), 2u);     // the cursor did not move
    EXPECT_EQ(r.U8(), 3);            // a read that fits still works
    EXPECT_TRUE(r.Failed());         // but the flag stays
    EXPECT_FALSE(r.Skip(1));
    // The data is 3 bytes long, so offset 4 lies past the end and is refused.
    EXPECT_FALSE(r.Seek(4));
    EXPECT_TRUE(r.Seek(0));
    r.ClearError();
    EXPECT_FALSE(r.Failed());
}

TEST(DataWriter, WritesFieldByFieldAndReadsBack) {
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    EXPECT_TRUE(w.U8(0xAB));
    EXPECT_TRUE(w.I16(-300));
    EXPECT_TRUE(w.U32(0xDEADBEEF));
    EXPECT_TRUE(w.F32(-0.25f));
    // The result counts the characters plus a terminator, not the bytes stored: "Galdern" gives 8,
    // yet takes 2 length bytes and 7 characters. Since 0 stands for failure, an empty text can
    // still report success with 1.
    EXPECT_EQ(w.WriteString1("Galdern"), 8);
    EXPECT_EQ(w.WriteString2("pass\xA3"), 6);
    // A null text is written as an empty one, just its two length bytes.
    EXPECT_EQ(w.WriteString1(nullptr), 1);
    // Copied before Close, because the reader below works on these bytes after the writer is
    // closed.
    std::vector<uint8_t> out = w.Buffer();
    ASSERT_EQ(out.size(), 1u + 2 + 4 + 4 + (2 + 7) + (2 + 5) + 2);
    EXPECT_EQ(out[1], 0xD4);   // -300 = 0xFED4, low byte first
    EXPECT_EQ(out[2], 0xFE);
    EXPECT_TRUE(w.Close());

    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(out.data(), out.size()));
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.I16(), -300);
    EXPECT_EQ(r.U32(), 0xDEADBEEFu);
    EXPECT_EQ(r.F32(), -0.25f);
    char text[32];
    EXPECT_EQ(r.ReadString1(text), 8);
    EXPECT_STREQ(text, "Galdern");
    EXPECT_EQ(r.ReadString2(text), 6);
    EXPECT_STREQ(text, "pass\xA3");
    EXPECT_EQ(r.ReadString1(text), 1);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(r.Failed());
}

TEST(DataText, SchemesRoundTripAndDiffer) {
    struct Case { const char* text; } cases[] = {{""}, {"A"}, {"Vardolin Rovers"}, {"\xE1\xE9\xED\xF3\xFA\xF1 \xA3"},
                                                 {"a much longer text that spans many key positions 0123456789"}};
    for (const auto& c : cases) {
        for (int scheme = 1; scheme <= 2; ++scheme) {
            CDataWriter w;
            ASSERT_TRUE(w.OpenMemory());
            size_t n = std::strlen(c.text);
            ASSERT_EQ(scheme == 1 ? w.WriteString1(c.text) : w.WriteString2(c.text), static_cast<int>(n + 1));
            auto bytes = w.Buffer();
            ASSERT_EQ(bytes.size(), n + 2);
            // The length is stored unscrambled, low byte first. That is why reading with the wrong
            // scheme further down still returns n + 1 and spoils only the characters.
            EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(n)) << c.text;
            if (n) {
                EXPECT_NE(std::memcmp(bytes.data() + 2, c.text, n), 0) << "stored in the clear: " << c.text;
            }

            char back[128];
            CDataReader r;
            ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
            EXPECT_EQ(scheme == 1 ? r.ReadString1(back) : r.ReadString2(back), static_cast<int>(n + 1));
            EXPECT_STREQ(back, c.text);
            // Read with the other scheme: the same length, garbled bytes.
            ASSERT_TRUE(r.Seek(0));
            EXPECT_EQ(scheme == 1 ? r.ReadString2(back) : r.ReadString1(back), static_cast<int>(n + 1));
            if (n) {
                EXPECT_STRNE(back, c.text);
            }
        }
    }
}

TEST(DataText, EmptyTextIsTwoZeroBytes) {
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    EXPECT_EQ(w.WriteString1(""), 1);
    EXPECT_EQ(w.WriteString2(""), 1);
    EXPECT_EQ(w.Buffer(), Bytes({0, 0, 0, 0}));
}

TEST(DataText, SecondSchemeDependsOnTheLength) {
    // The same leading text at two lengths has different bytes throughout.
    std::vector<uint8_t> a(5, 0), b(6, 0);
    // Only the characters are copied, with no terminator and no length word, since the scrambling
    // is called directly on the bare text.
    std::memcpy(a.data(), "SMITH", 5);
    std::memcpy(b.data(), "SMITH ", 6);
    datafile::ScrambleText2(a.data(), 5);
    datafile::ScrambleText2(b.data(), 6);
    // A difference at every shared position shows that the length enters the key from the first
    // byte on, not only near the end.
    for (int i = 0; i < 5; ++i) EXPECT_NE(a[i], b[i]) << i;
}

TEST(DataText, TextThatDoesNotFitIsRefused) {
    // In the first row the text of 5 needs 6 bytes with its terminator but has room for 5. The
    // others claim more than is there: 0xFFFF asks for 65535 characters with 2 left.
    struct Case { std::vector<uint8_t> bytes; size_t capacity; const char* why; } cases[] = {
        {Bytes({5, 0, 'a', 'b', 'c', 'd', 'e'}), 5, "n + 1 above the capacity"},
        {Bytes({5, 0, 'a', 'b'}), 64, "length past the end"},
        {Bytes({5}), 64, "length cut short"},
        {Bytes({}), 64, "nothing left"},
        {Bytes({0xFF, 0xFF, 1, 2}), 64, "huge length"},
    };
    for (const auto& c : cases) {
        CDataReader r;
        ASSERT_TRUE(r.OpenMemory(c.bytes.data(), c.bytes.size()));
        // Filled with 'x' so that the zero expected in dest[0] must have been written by the
        // refused read.
        std::vector<char> dest(c.capacity, 'x');
        EXPECT_EQ(r.ReadString1(dest.data(), dest.size()), 0) << c.why;
        EXPECT_EQ(dest[0], 0) << c.why;
        EXPECT_TRUE(r.Failed()) << c.why;
        // The cursor is back before the length word, so a refused text leaves the reader where the
        // text began.
        EXPECT_EQ(r.Position(), 0u) << c.why;
    }
    // Exactly fitting: n + 1 == capacity.
    auto ok = Bytes({4, 0, 1, 2, 3, 4});
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(ok.data(), ok.size()));
    char four[5];
    // Only the count matters here: a text of 4 and its terminator exactly fill the 5 bytes.
    EXPECT_EQ(r.ReadString2(four), 5);
    EXPECT_FALSE(r.Failed());
}

TEST_F(DataFileTest, OpenFlagsAndHeaderOnly) {
    std::string big(2000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    Put(data_ + "/SAVES/GAME.SAV", big);

    CDataReader r;
    EXPECT_FALSE(r.Open("SAVES\\GAME.SAV", CDataWriter::kWrite));   // 0x20 alone: refused
    EXPECT_FALSE(r.IsOpen());
    ASSERT_TRUE(r.Open("saves\\game.sav", CDataReader::kRead | CDataReader::kHeaderOnly));
    // size is that of the whole file, while Loaded counts the bytes held in memory; with the
    // header-only flag the two differ.
    EXPECT_EQ(r.size, 2000u);
    EXPECT_EQ(r.Loaded(), 512u);
    EXPECT_EQ(std::memcmp(r.data, big.data(), 512), 0);
    r.Skip(512);
    // The file's own byte 512 is also 0, as 512 * 7 = 3584 = 14 * 256. The value alone therefore
    // proves nothing, and the error flag has to be checked.
    EXPECT_EQ(r.U8(), 0);
    EXPECT_TRUE(r.Failed());   // nothing beyond the header was loaded

    // Opened again without a Close: the full load must replace the 512 bytes held so far.
    ASSERT_TRUE(r.Open("SAVES/GAME.SAV", CDataReader::kReadHelp));
    EXPECT_EQ(r.Loaded(), 2000u);
    EXPECT_EQ(r.flags, CDataReader::kReadHelp | CDataReader::kOpen);
    r.Close();
    EXPECT_EQ(r.data, nullptr);
    EXPECT_EQ(r.flags, 0u);

    EXPECT_FALSE(r.Open("SAVES\\MISSING.SAV", CDataReader::kRead));
    EXPECT_FALSE(r.Open("..\\outside", CDataReader::kRead));
    EXPECT_EQ(DataFileExists("SAVES\\GAME.SAV"), 1);
    EXPECT_EQ(DataFileExists("SAVES\\NOPE.SAV"), 0);
}

TEST_F(DataFileTest, WriterGoesToTheUserFolderAndReaderFindsIt) {
    CDataWriter w;
    ASSERT_TRUE(w.OpenF("TACTICS\\TACTIC.%03d", 7));
    EXPECT_TRUE(w.U16(7723));
    EXPECT_EQ(w.WriteString2("4-4-2"), 6);
    EXPECT_TRUE(w.Close());
    // Two bytes for the number, two for the text's length and five characters make 9; the byte
    // appended below makes 10.
    EXPECT_EQ(Slurp(user_ + "/TACTICS/TACTIC.007").size(), 2u + 2 + 5);

    CDataReader r;
    ASSERT_TRUE(r.OpenF("tactics\\tactic.%03d", 7));
    EXPECT_EQ(r.U16(), 7723);
    char t[16];
    EXPECT_EQ(r.ReadString2(t), 6);
    EXPECT_STREQ(t, "4-4-2");

    // Appending keeps what is there.
    ASSERT_TRUE(w.Open("TACTICS\\TACTIC.007", CDataWriter::kWrite | CDataWriter::kAppend));
    EXPECT_TRUE(w.U8(9));
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(Slurp(user_ + "/TACTICS/TACTIC.007").size(), 10u);

    EXPECT_FALSE(w.Open("..\\escape.dat", CDataWriter::kWrite));
    // A temporary file needs no name, so the path may be null with this flag.
    ASSERT_TRUE(w.Open(nullptr, CDataWriter::kTemporary | CDataWriter::kReadToo));
    EXPECT_TRUE(w.U32(1));
    EXPECT_EQ(w.Tell(), 4);
    EXPECT_TRUE(w.Close());
}

// A formatted path that does not fit is refused, not cut short, and closes
// what was open.
TEST_F(DataFileTest, OverlongFormattedPathIsRefused) {
    // With the 8 characters of the folder prefix the path comes to 308, well above the 255 that
    // fit.
    const std::string name(300, 'A');
    CDataWriter w;
    ASSERT_TRUE(w.OpenF("TACTICS\\TACTIC.%03d", 1));
    EXPECT_TRUE(w.U8(5));
    // The writer still has the first file open here, so the checks that follow show that the
    // refusal closed it.
    EXPECT_FALSE(w.OpenF("TACTICS\\%s", name.c_str()));
    EXPECT_EQ(w.stream, nullptr);
    EXPECT_EQ(w.flags & CDataWriter::kOpen, 0u);
    // The 255 characters a cut would keep name no file either.
    EXPECT_FALSE(std::filesystem::exists(user_ + "/TACTICS/" + name.substr(0, 255 - 8)));

    CDataReader r;
    // The first file is still there and readable, so the refused open closed it without losing it.
    ASSERT_TRUE(r.OpenF("TACTICS\\TACTIC.%03d", 1));
    EXPECT_FALSE(r.OpenF("TACTICS\\%s", name.c_str()));
    EXPECT_FALSE(r.IsOpen());
    EXPECT_EQ(r.data, nullptr);
}

TEST_F(DataFileTest, EmptyLooseFileIsNotFound) {
    // Here an empty file counts as not found, so a caller cannot tell it from a missing one by the
    // result of Open.
    Put(data_ + "/EMPTY.DAT", "");
    CDataReader r;
    EXPECT_FALSE(r.Open("EMPTY.DAT", CDataReader::kRead));
    EXPECT_EQ(r.size, 0u);
}
