// Bitmap files: the reader's header handling and RLE8 decoding, the writer's
// layout, and the one image entry point.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "core/exception.h"
#include "frame/packagemanager.h"
#include "toolkit/image.h"

namespace {

// The cast comes before each shift: a plain uint8_t would become a signed int, and a byte of 0x80
// or more shifted by 24 would not fit it. Neither reader checks the length, so `at` must leave
// four bytes here and two in Get16.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Get16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Stores the low byte first whatever the host's byte order. Negative fields arrive cast to
// unsigned, so a height of -2 is written as FE FF FF FF.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// A bitmap header with the 40-byte information header, then `pixels`.
std::vector<uint8_t> InfoFile(int32_t width, int32_t height, uint32_t compression, const std::vector<uint8_t>& pixels,
                              uint32_t offset = 54) {
    // The fields below reach up to byte 33, so `offset` must be at least 34. Bytes not written
    // stay zero, and no colour table is put in: the pixels follow the header directly.
    std::vector<uint8_t> b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Callers pad uncompressed rows to 4 bytes themselves; `pixels` is appended as it is, so a
    // test can also hand in rows that are too short.
    Set32(b, 2, uint32_t(offset + pixels.size()));
    Set32(b, 10, offset);
    Set32(b, 14, 40);
    Set32(b, 18, uint32_t(width));
    Set32(b, 22, uint32_t(height));
    Set16(b, 26, 1);
    // Tests of other depths overwrite this field at 28 after the file is built.
    Set16(b, 28, 8);
    Set32(b, 30, compression);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

std::vector<uint8_t> Pixels(const CSurface& s) {
    std::vector<uint8_t> out;
    // Copies `width` bytes a row, so whatever a row's memory holds beyond the picture stays out of
    // the comparison. This takes one byte per pixel and suits 8-bit surfaces.
    for (int y = 0; y < s.height; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.width);
    return out;
}

// Texts of the exception a decode throws, or "" when it does not throw.
std::string DecodeError(const std::vector<uint8_t>& file, CSurface& s) {
    try {
        // The result of Decode is dropped, so "" means no CGFXException was thrown, not that a
        // picture was read; callers check the surface as well. Another exception type passes
        // through and fails the test.
        bmp::Decode(s, file.data(), file.size(), "CREST.BMP", 0, -1);
    } catch (const CGFXException& e) {
        return e.text;
    }
    return "";
}

// ---------------------------------------------------------------------------

TEST(BmpRead, UncompressedRowsBottomUpAndTopDown) {
    // 3 x 2, rows padded to 4 bytes; file order: first row then second.
    const std::vector<uint8_t> rows = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE};
    struct Case {
        int32_t height;
        std::vector<uint8_t> expected;  // surface rows top first
    } cases[] = {
        {2, {4, 5, 6, 1, 2, 3}},   // bottom-up: the file's first row is the bottom
        {-2, {1, 2, 3, 4, 5, 6}},  // top-down: shown the right way up
    };
    for (const Case& c : cases) {
        CSurface s;
        // A width of 3 takes 4 bytes in the file. The 0xEE pad bytes would show up in the pixels
        // if the reader stepped by width instead of by the padded row.
        const auto file = InfoFile(3, c.height, 0, rows);
        ASSERT_TRUE(bmp::Decode(s, file.data(), file.size(), "x.bmp", 0, 7)) << c.height;
        EXPECT_EQ(s.width, 3);
        EXPECT_EQ(s.height, 2);
        EXPECT_EQ(s.format, kFormat8);
        EXPECT_EQ(s.colourKey, 7);
        EXPECT_EQ(Pixels(s), c.expected) << c.height;
    }
}

TEST(BmpRead, DmSignatureReadsFromByte54AndShortHeaderUses16BitSizes) {
    auto file = InfoFile(2, 1, 0, {9, 8, 0, 0});
    file[0] = 'D';
    // The file is just 58 bytes long, so an offset of 1000 would lie outside it. Decoding can
    // succeed only if the pixels are taken from byte 54.
    Set32(file, 10, 1000);  // ignored for "DM"
    CSurface s;
    ASSERT_TRUE(bmp::Decode(s, file.data(), file.size(), "dm.bmp", 0, -1));
    EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{9, 8}));

    // The short header: 16-bit width at 18, height at 20; compression is not
    // looked at, so a 1 there still means raw rows.
    std::vector<uint8_t> core(26, 0);
    core[0] = 'B';
    core[1] = 'M';
    // 14 bytes of file header and 12 of short header put the pixels at 26.
    Set32(core, 10, 26);
    Set32(core, 14, 12);
    Set16(core, 18, 5);
    Set16(core, 20, 2);
    Set16(core, 22, 1);
    Set16(core, 24, 8);
    // Rows of 5 are padded to 8. Byte 30, where the longer header has its compression, already
    // falls among these pixels and holds the 5 of the first row, so reading it as a compression
    // would go wrong.
    const std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0};
    core.insert(core.end(), rows.begin(), rows.end());
    // The surface still holds the 2 x 1 picture from above, so this also shows that a decode
    // replaces the old size.
    ASSERT_TRUE(bmp::Decode(s, core.data(), core.size(), "core.bmp", 0, -1));
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{6, 7, 8, 9, 10, 1, 2, 3, 4, 5}));
}

TEST(BmpRead, Rle8Table) {
    // Top-down 4 x 3 images, so the expected pixels read in file order.
    struct Case {
        // In a stream, a count and a value make a run. After a 0 comes 0 for end of line, 1 for
        // end of bitmap, 2 for a delta with its x and y steps, or a literal's length from 3 up. In
        // the delta row, 1,3 leaves the position at x 1, row 0; the delta 2,1 moves it to x 3, row
        // 1, so the 4 lands at index 7.
        const char* what;
        std::vector<uint8_t> stream;
        // A full row does not move on by itself. In the first stream 3 + 1 pixels fill row 0, and
        // the 0,0 after them leads to row 1, not row 2. Pixels the stream does not reach are
        // expected as zero.
        std::vector<uint8_t> expected;
    } cases[] = {
        {"runs, then end of line and end of bitmap",
         {3, 7, 1, 8, 0, 0, 2, 5, 0, 1},
         {7, 7, 7, 8, 5, 5, 0, 0, 0, 0, 0, 0}},
        {"odd literal is padded to 16 bits",
         {0, 3, 1, 2, 3, 0xFF, 1, 4, 0, 0, 0, 4, 9, 9, 9, 9, 0, 1},
         {1, 2, 3, 4, 9, 9, 9, 9, 0, 0, 0, 0}},
        {"even literal has no padding",
         {0, 4, 1, 2, 3, 4, 0, 0, 2, 6, 0, 1},
         {1, 2, 3, 4, 6, 6, 0, 0, 0, 0, 0, 0}},
        {"delta skips pixels without writing them",
         {1, 3, 0, 2, 2, 1, 1, 4, 0, 1},
         {3, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}},
        {"runs and literals are cut at the row's end",
         {6, 5, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1},
         {5, 5, 5, 5, 1, 2, 3, 4, 0, 0, 0, 0}},
        {"delta past the last row stops decoding",
         {2, 1, 0, 2, 0, 9, 2, 2},
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"image filled without end of bitmap",
         {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0},
         {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
        {"last row filled by an odd literal whose pad byte is missing",
         {0, 0, 0, 0, 1, 9, 0, 3, 6, 7, 8},
         {0, 0, 0, 0, 0, 0, 0, 0, 9, 6, 7, 8}},
        {"run into a zero-filled picture keeps zeros elsewhere",
         {0, 2, 1, 1, 3, 4, 0, 1},
         {0, 0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CSurface s;
        const auto file = InfoFile(4, -3, 1, c.stream);
        // EXPECT rather than ASSERT lets the remaining streams run after one fails, and `what`
        // tells which it was.
        EXPECT_EQ(DecodeError(file, s), "") << c.what;
        EXPECT_EQ(Pixels(s), c.expected) << c.what;
    }
}

TEST(BmpRead, LaterHeadersReadWithTheInformationLayout) {
    // What image tools write today: 108- and 124-byte headers extend the 40-byte one.
    for (uint32_t header : {40u, 56u, 108u, 124u}) {
        // The pixels start right after the longer header, at 54, 70, 122 and 138. A reader that
        // assumed 54 would take the zeros of the last three headers for pixels.
        const uint32_t offset = 14 + header;
        auto file = InfoFile(3, -2, 0, {1, 2, 3, 0, 4, 5, 6, 0}, offset);
        // InfoFile wrote 40 here; the bytes from 54 up to the offset stay zero.
        Set32(file, 14, header);
        CSurface s;
        ASSERT_EQ(DecodeError(file, s), "") << header;
        EXPECT_EQ(s.width, 3) << header;
        EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6})) << header;
    }
}

TEST(BmpRead, OtherBitDepthsAreRefusedSayingSo) {
    for (uint16_t bits : {1, 4, 16, 24, 32, 0}) {
        // 32 bytes are enough for 4 x 2 pixels even at 32 bits each, so the depth is the reason
        // for the refusal and not missing data.
        auto file = InfoFile(4, 2, 0, std::vector<uint8_t>(4 * 2 * 4, 9));
        Set16(file, 28, bits);
        CSurface s;
        const std::string err = DecodeError(file, s);
        EXPECT_NE(err.find(std::to_string(bits) + " bits per pixel"), std::string::npos) << err;
        EXPECT_NE(err.find("CREST.BMP"), std::string::npos) << err;
        EXPECT_FALSE(s.HasPixels());
    }
    // The short header keeps its bit count at 24.
    std::vector<uint8_t> core(26, 0);
    core[0] = 'B';
    core[1] = 'M';
    Set32(core, 10, 26);
    Set32(core, 14, 12);
    Set16(core, 18, 4);
    Set16(core, 20, 1);
    Set16(core, 24, 24);
    // One row of 4 pixels at 3 bytes each, again so that the data is complete for the stated
    // depth.
    core.resize(26 + 12, 7);
    CSurface s;
    EXPECT_NE(DecodeError(core, s).find("24 bits per pixel"), std::string::npos);
}

TEST(BmpRead, OtherFilesAreRefusedAsNoBitmap) {
    auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The samples are all longer than a 54-byte header, so they are not refused merely for being
    // short.
    png.resize(80, 0x41);
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    jpeg.resize(80, 0x20);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"text", bytes("This file holds the names of the club's players, one a line, and nothing else.\n")},
        {"a GIF", bytes("GIF89a, its screen descriptor, colour table and blocks of picture data")},
        {"a PNG", png},
        {"a JPEG", jpeg},
        {"zeros", std::vector<uint8_t>(80, 0)},
    };
    for (const auto& c : cases) {
        CSurface s;
        const std::string err = DecodeError(c.file, s);
        // The whole text is compared, since a message about size or depth would also contain the
        // file name.
        EXPECT_EQ(err, "Not a bitmap: CREST.BMP") << c.what;
        EXPECT_FALSE(s.HasPixels()) << c.what;
    }
    // A bitmap of another depth is still named for its depth.
    auto file = InfoFile(4, 2, 0, std::vector<uint8_t>(4 * 2 * 4, 9));
    Set16(file, 28, 16);
    CSurface s;
    EXPECT_EQ(DecodeError(file, s), "Bitmap has 16 bits per pixel, not 8: CREST.BMP");
}

TEST(BmpRead, Rle8BottomUpWritesFromTheLastRow) {
    CSurface s;
    // The stream's first line, two 1s, belongs to the bottom row; end of line then moves up, so
    // the 9s come out on top.
    const auto file = InfoFile(2, 2, 1, {2, 1, 0, 0, 2, 9, 0, 1});
    ASSERT_TRUE(bmp::Decode(s, file.data(), file.size(), "r.bmp", 0, -1));
    EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{9, 9, 1, 1}));
}

TEST(BmpRead, DamagedFilesThrowNamingTheFileAndLeaveNoPicture) {
    // Exactly the data of a 4 x 4 picture. The cases using it with a changed width or height
    // therefore fail because of that field.
    const std::vector<uint8_t> fourRows(16, 1);
    struct Case {
        // The limits matter here: INT32_MIN has no positive counterpart in 32 bits, and 100000 x
        // 100000 is 10,000,000,000 pixels, more than a 32-bit size can hold. The 4 x 5 case needs
        // 20 bytes and has 16; the first RLE8 stream ends on a count without its value.
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"too short for a header", std::vector<uint8_t>(20, 0)},
        {"information header cut", InfoFile(4, 4, 0, {})},
        {"no width", InfoFile(0, 4, 0, fourRows)},
        {"negative width", InfoFile(-4, 4, 0, fourRows)},
        {"no height", InfoFile(4, 0, 0, fourRows)},
        {"most negative height", InfoFile(4, INT32_MIN, 0, fourRows)},
        {"huge width", InfoFile(0x7FFFFFF0, 1, 0, fourRows)},
        {"huge RLE8 picture", InfoFile(100000, 100000, 1, {0, 1})},
        {"pixel offset past the end", InfoFile(4, 4, 0, fourRows, 54)},
        {"rows cut short", InfoFile(4, 5, 0, fourRows)},
        {"RLE8 stream ends inside the picture", InfoFile(4, 4, 1, {4, 1, 0, 0, 4})},
        {"RLE8 literal runs past the file", InfoFile(4, 4, 1, {0, 4, 1, 2})},
        {"RLE8 delta cut", InfoFile(4, 4, 1, {0, 2, 1})},
    };
    // These two cases are finished by index, so a row added above them in the table means changing
    // the numbers. Here the 54-byte header is cut at 40; the next line moves the pixel offset far
    // past the 70-byte file.
    cases[1].file.resize(40);
    Set32(cases[8].file, 10, 5000);
    for (Case& c : cases) {
        CSurface s;
        // The surface starts with a picture so that the check below proves a failed decode drops
        // the old one, not just that nothing was created.
        s.Create(2, 2, kFormat8);
        const std::string err = DecodeError(c.file, s);
        EXPECT_NE(err.find("CREST.BMP"), std::string::npos) << c.what << ": " << err;
        EXPECT_FALSE(s.HasPixels()) << c.what;
    }
}

// ---------------------------------------------------------------------------

TEST(BmpWrite, EightBitLayoutAndRoundTrip) {
    // Palette entries show up as {blue, green, red, 0}.
    const CLogPalette saved = g_palette;
    // The three channels run differently so that a swapped order would show: entry 10 is red 10,
    // green 245, blue 5. The palette is global, hence the copy taken above and put back at the
    // end.
    for (int i = 0; i < 256; ++i) g_palette.entries[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    // These widths leave remainders of 1, 3, 0, 1 and 2 when divided by 4, so each amount of row
    // padding occurs.
    for (int width : {1, 3, 4, 5, 638}) {
        CSurface s;
        ASSERT_TRUE(s.Create(width, 3, kFormat8));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) s.Row(y)[x] = uint8_t(x * 7 + y * 31 + 1);
        const auto b = bmp::Encode(s, g_palette.entries);
        // Rounds up to a multiple of 4: 5 becomes 8 and 638 becomes 640, while 4 stays 4.
        const uint32_t row = uint32_t(width + 3) & ~3u;
        // 1078 is 14 + 40 bytes of headers and 256 colour entries of 4 bytes.
        ASSERT_EQ(b.size(), 1078 + 3 * row) << width;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(Get32(b, 2), b.size());
        EXPECT_EQ(Get32(b, 6), 0u);
        EXPECT_EQ(Get32(b, 10), 1078u);
        EXPECT_EQ(Get32(b, 14), 40u);
        // The padded length is stored as the width, so the padding counts as pixels for whoever
        // reads the file. A surface 5 wide comes back 8 wide.
        EXPECT_EQ(Get32(b, 18), row) << "the width is the row length";
        EXPECT_EQ(Get32(b, 22), 3u);
        EXPECT_EQ(Get16(b, 26), 1);
        EXPECT_EQ(Get16(b, 28), 8);
        EXPECT_EQ(Get32(b, 30), 0u);
        EXPECT_EQ(Get32(b, 34), 3 * row);
        // Resolution and colour counts are left at zero; for 8 bits a count of zero stands for all
        // 256 colours.
        for (size_t i = 38; i < 54; ++i) EXPECT_EQ(b[i], 0) << i;
        // The colour table starts at 54, so entry 10 is at byte 94.
        EXPECT_EQ(b[54 + 4 * 10 + 0], 5);    // blue
        EXPECT_EQ(b[54 + 4 * 10 + 1], 245);  // green
        EXPECT_EQ(b[54 + 4 * 10 + 2], 10);   // red
        EXPECT_EQ(b[54 + 4 * 10 + 3], 0);
        // Bottom-up: the file's first row is the surface's last.
        EXPECT_EQ(b[1078], s.Row(2)[0]);

        CSurface back;
        ASSERT_TRUE(bmp::Decode(back, b.data(), b.size(), "w.bmp", 0, -1));
        EXPECT_EQ(back.width, int(row));
        EXPECT_EQ(back.height, 3);
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(std::memcmp(back.Row(y), s.Row(y), size_t(width)), 0) << width << " row " << y;
            // The added columns must be zero and not leftover row memory, or the same picture
            // could give different files.
            for (int x = width; x < int(row); ++x) EXPECT_EQ(back.Row(y)[x], 0) << width;
        }
    }
    g_palette = saved;
}

TEST(BmpWrite, EveryKindOfFileRoundTripsThroughSaveAndLoad) {
    // Load, save, load: the same pixels; save again: the same bytes.
    const std::vector<uint8_t> raw = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 0, 9, 10, 11, 12};
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"bottom-up", InfoFile(5, 4, 0, raw)},
        {"top-down", InfoFile(5, -4, 0, raw)},
        {"RLE8 with delta, end of line and end of bitmap",
         InfoFile(5, 4, 1, {2, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 1, 9, 0, 0, 5, 4, 0, 1})},
        {"RLE8 bottom-up filled to the end", InfoFile(5, 3, 1, {5, 1, 0, 0, 5, 2, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0})},
    };
    // `raw` stops after the third row's 4 pixels, 20 bytes in all. Filling up to 32 bytes
    // completes four rows of 8, the last of them all zero.
    cases[0].file.resize(54 + 8 * 4, 0);
    cases[1].file.resize(54 + 8 * 4, 0);
    for (const Case& c : cases) {
        CSurface first;
        ASSERT_EQ(DecodeError(c.file, first), "") << c.what;
        const auto saved = bmp::Encode(first, g_palette.entries);
        CSurface second;
        ASSERT_TRUE(bmp::Decode(second, saved.data(), saved.size(), "again.bmp", 0, -1)) << c.what;
        // The writer stores whole multiples of 4 pixels: 5 comes back as 8.
        EXPECT_EQ(second.width, 8) << c.what;
        ASSERT_EQ(second.height, first.height) << c.what;
        for (int y = 0; y < first.height; ++y)
            EXPECT_EQ(std::memcmp(second.Row(y), first.Row(y), 5), 0) << c.what << " row " << y;
        // The second surface is already 8 wide, so encoding it rounds nothing up and the files can
        // match byte for byte.
        EXPECT_EQ(bmp::Encode(second, g_palette.entries), saved) << c.what;
    }
    // The RLE8 case, bottom-up: what the delta skipped stays zero.
    CSurface s;
    ASSERT_EQ(DecodeError(cases[2].file, s), "");
    // The stream's first line gives 7 7 1 2 3 at the bottom. The delta 1,1 then goes to x 1 two
    // rows above it, where the 9 is written, and the last line puts the 4s at the top.
    EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{4, 4, 4, 4, 4, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 1, 2, 3}));
}

TEST(BmpWrite, TopDownCopyOfAWrittenFileReadsTheSame) {
    CSurface s;
    ASSERT_TRUE(s.Create(7, 5, kFormat8));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) s.Row(y)[x] = uint8_t(10 * y + x);
    auto bottomUp = bmp::Encode(s, g_palette.entries);
    // The same rows stored top first, with a negative height.
    auto topDown = bottomUp;
    // Height is the field at 22; the minus sign marks rows stored from the top.
    Set32(topDown, 22, uint32_t(-5));
    // Rows are 8 bytes, 7 pixels and one pad, so row r is copied from row 4 - r. Header and
    // colours stay as they were.
    for (int r = 0; r < 5; ++r)
        std::memcpy(topDown.data() + 1078 + 8 * r, bottomUp.data() + 1078 + 8 * (4 - r), 8);
    for (const std::vector<uint8_t>* file : {&bottomUp, &topDown}) {
        CSurface back;
        ASSERT_TRUE(bmp::Decode(back, file->data(), file->size(), "t.bmp", 0, -1));
        ASSERT_EQ(back.height, 5);
        // Compares 7 of the 8 columns that come back, as the eighth is padding.
        for (int y = 0; y < 5; ++y) EXPECT_EQ(std::memcmp(back.Row(y), s.Row(y), 7), 0) << y;
    }
}

TEST(BmpWrite, TwentyFourBitConversions) {
    struct Case {
        // In 565, 555 and 1555 the missing low bits are filled with ones: a 5-bit 0 gives 7, a
        // 6-bit 0 gives 3, and 0x10 gives 16 * 8 + 7 = 135. In 4444 the four bits are repeated, so
        // 8 gives 0x88 = 136. The top bit of 555 and 1555 and the alpha of 4444 do not reach the
        // file.
        int format;
        uint16_t pixel;
        uint8_t blue, green, red;
    } cases[] = {
        {kFormat565, 0x0000, 7, 3, 7},
        {kFormat565, 0xFFFF, 255, 255, 255},
        {kFormat565, 0xF800, 7, 3, 255},
        {kFormat565, 0x07E0, 7, 255, 7},
        {kFormat565, 0x001F, 255, 3, 7},
        {kFormat555, 0x7C00, 7, 7, 255},
        {kFormat555, 0x03E0, 7, 255, 7},
        {kFormat555, 0x8000 | 0x0010, 135, 7, 7},
        {kFormat1555, 0x801F, 255, 7, 7},
        {kFormat4444, 0xF00F, 255, 0, 0},
        {kFormat4444, 0x0F80, 0, 136, 255},
    };
    for (const Case& c : cases) {
        // Width 5: the 8-pixel file row is longer than the surface's pitch.
        CSurface s;
        ASSERT_TRUE(s.Create(5, 2, c.format));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) {
                // Row gives bytes, so a 16-bit pixel is stored low byte first at twice its x.
                s.Row(y)[2 * x] = uint8_t(c.pixel);
                s.Row(y)[2 * x + 1] = uint8_t(c.pixel >> 8);
            }
        // No palette is needed for these formats, and the file has no colour table: pixels start
        // at 54.
        const auto b = bmp::Encode(s, nullptr);
        // Each row is 8 pixels of 3 bytes, 24 in all, which is already a multiple of 4.
        ASSERT_EQ(b.size(), 54u + 2 * 8 * 3) << c.format;
        EXPECT_EQ(Get32(b, 10), 54u);
        EXPECT_EQ(Get32(b, 18), 8u);
        EXPECT_EQ(Get16(b, 28), 24);
        EXPECT_EQ(Get32(b, 34), 48u);
        // Both surface rows hold the same pixel, so bottom-up order plays no part here. These are
        // pixels 0 to 4; the black check below starts at pixel 6, leaving pixel 5 uncompared.
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(b[54 + 3 * x], c.blue) << c.format << " " << c.pixel;
            EXPECT_EQ(b[55 + 3 * x], c.green) << c.format << " " << c.pixel;
            EXPECT_EQ(b[56 + 3 * x], c.red) << c.format << " " << c.pixel;
        }
        // Past the surface's own row memory the pixels are black.
        for (size_t i = 54 + 3 * 6; i < 54 + 3 * 8; ++i) EXPECT_EQ(b[i], 0) << c.format;
        // The reader reads palette indices only: the 24-bit file is refused
        // by name rather than shown as noise.
        CSurface back;
        const std::string err = DecodeError(b, back);
        EXPECT_NE(err.find("24 bits per pixel"), std::string::npos) << err;
        EXPECT_FALSE(back.HasPixels());
        // Back from the file's bytes: each channel's top bits are the pixel again.
        const uint8_t* px = b.data() + 54;
        // Shifting right drops the filled-in low bits. The top bit of 1555 and the alpha of 4444
        // are not in the file and are put in as ones, so 0x0F80 comes back as 0xFF80. A 1555 case
        // added without its top bit would fail here.
        const uint16_t again = c.format == kFormat565
                                   ? uint16_t((px[2] >> 3) << 11 | (px[1] >> 2) << 5 | px[0] >> 3)
                                   : c.format == kFormat4444
                                         ? uint16_t(0xF000 | (px[2] >> 4) << 8 | (px[1] >> 4) << 4 | px[0] >> 4)
                                         : uint16_t((c.format == kFormat1555 ? 0x8000 : 0) | (px[2] >> 3) << 10 |
                                                    (px[1] >> 3) << 5 | px[0] >> 3);
        // (5-5-5 has no top bit to keep, 4-4-4-4 no alpha.)
        const uint16_t kept = c.format == kFormat555    ? uint16_t(c.pixel & 0x7FFF)
                              : c.format == kFormat4444 ? uint16_t(c.pixel | 0xF000)
                                                        : c.pixel;
        EXPECT_EQ(again, kept) << c.format;
    }
}

TEST(BmpWrite, TrueColourSurfacesKeepTheirBytes) {
    for (int format : {kFormat24, kFormat32}) {
        // 3 or 4 bytes. The fourth byte of a 32-bit pixel is left unset, because the file takes
        // just the first three.
        const int bpp = BytesPerPixel(format);
        CSurface s;
        ASSERT_TRUE(s.Create(3, 2, format));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (int k = 0; k < 3; ++k) s.Row(y)[x * bpp + k] = uint8_t(100 * y + 10 * x + k);
        const auto b = bmp::Encode(s, nullptr);
        // Width 3 is widened to 4 pixels, or 12 bytes a row, which puts surface row 0 at byte 66.
        ASSERT_EQ(b.size(), 54u + 2 * 4 * 3);
        // First file row = surface row 1; blue, green, red as in memory.
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(b[54 + 3 * x + k], 100 + 10 * x + k) << format;
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(b[54 + 12 + 3 * x + k], 10 * x + k) << format;
    }
}

TEST(BmpWrite, EmptySurfaceWritesNothing) {
    CSurface s;
    // A surface that was never created has no pixels. Encode answers with an empty vector rather
    // than a bare header, and SaveBmp reports false.
    EXPECT_TRUE(bmp::Encode(s, g_palette.entries).empty());
    EXPECT_FALSE(s.SaveBmp("empty.bmp"));
}

// ---------------------------------------------------------------------------

class ImageFiles : public ::testing::Test {
protected:
    void Put(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
        // The path is joined as it stands, so callers here write forward slashes, while LoadImage
        // and SaveBmp are given backslashes.
        TempFolders::Put(folders.data + "/" + gamePath, bytes.data(), bytes.size());
    }
    // The test framework builds a new fixture object for each test, so each one gets its own
    // TempFolders.
    TempFolders folders;
};

TEST_F(ImageFiles, SavedPicturesLoadBackThroughTheEntryPoint) {
    CSurface s;
    ASSERT_TRUE(s.Create(638, 4, kFormat8));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 638; ++x) s.Row(y)[x] = uint8_t(x ^ y);
    ASSERT_TRUE(s.SaveBmp("SHOTS\\wide.bmp"));
    // Saved pictures go to the user folder, whereas Put writes to the data folder; the tests
    // together load from both.
    const std::string host = folders.user + "/SHOTS/wide.bmp";
    ASSERT_TRUE(std::filesystem::exists(host));
    EXPECT_EQ(std::filesystem::file_size(host), 1078u + 4 * 640);

    CSurface back;
    // The path differs in case from the one saved, so the lookup must ignore case even where the
    // file system does not.
    ASSERT_TRUE(back.LoadImage("shots\\WIDE.BMP"));
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 4);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(std::memcmp(back.Row(y), s.Row(y), 638), 0);
}

TEST_F(ImageFiles, EntryPointChoosesByExtension) {
    // The same valid 2 x 1 bitmap goes under four names, so different outcomes can come only from
    // the extension.
    const auto pic = InfoFile(2, 1, 0, {4, 5, 0, 0});
    Put("pics/lower.bmp", pic);
    Put("pics/MOVIE.GIF", pic);
    Put("pics/PHOTO.jpg", pic);
    Put("pics/notes.txt", pic);

    CSurface s;
    EXPECT_TRUE(s.LoadImage("PICS\\lower.bmp", 0, 3));
    EXPECT_EQ(Pixels(s), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(s.colourKey, 3);

    // A missing file leaves a 1 x 1 8-bit picture.
    EXPECT_FALSE(s.LoadImage("PICS\\gone.bmp"));
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(s.height, 1);
    EXPECT_EQ(s.format, kFormat8);
    EXPECT_TRUE(s.HasPixels());

    // Another extension: false and the surface as it was.
    ASSERT_TRUE(s.Create(3, 3, kFormat8));
    EXPECT_FALSE(s.LoadImage("PICS\\notes.txt"));
    EXPECT_EQ(s.width, 3);

    // A bitmap's bytes behind another reader's extension are that reader's
    // clean failure, not an exception.
    for (const char* path : {"PICS\\MOVIE.GIF", "PICS\\PHOTO.jpg"}) EXPECT_FALSE(s.LoadImage(path)) << path;
}

TEST_F(ImageFiles, DamagedFileOnDiskThrowsWithItsName) {
    // 4 x 9 pixels need 36 bytes and the file has 3.
    Put("pics/bad.bmp", InfoFile(4, 9, 0, {1, 2, 3}));
    // Declared outside the try block so that its state can still be checked after the exception.
    CSurface s;
    try {
        s.LoadImage("PICS\\bad.bmp");
        // Reached only if LoadImage returns, whether true or false; this damage must be reported
        // by an exception.
        ADD_FAILURE();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        // The text must hold the path as the caller gave it, in its own case and with the
        // backslash, not the host path of the file.
        EXPECT_NE(std::string(e.text).find("PICS\\bad.bmp"), std::string::npos) << e.text;
    }
    EXPECT_FALSE(s.HasPixels());
}

}  // namespace
