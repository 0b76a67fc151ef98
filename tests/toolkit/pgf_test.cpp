// PGF images and frame sets: the header checked against the data, pitches,
// pictures pointing into their file, round trips, and loading by extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "frame/bufferedfile.h"
#include "image_fixture.h"
#include "imagewrite.h"
#include "toolkit/frameset.h"
#include "toolkit/image.h"

namespace {

// Builds an image as bytes: seven 32-bit words (28 bytes), then pitch * h pixel bytes, byte i
// being i * 3 + seed cut to 8 bits. The bytes between width and pitch follow the same run, so a
// reader that steps rows by the wrong pitch gets wrong values. The arguments go in unchecked,
// which lets tests build headers that must be refused.
std::vector<uint8_t> Pgf(uint32_t w, uint32_t h, int ox, int oy, uint32_t pitch, int extra, uint8_t seed = 1,
                         uint32_t magic = pgf::kImageMagic) {
    CDataWriter w32;
    w32.OpenMemory();
    // Negative origins and extras go out as two's complement, -5 as 0xFFFFFFFB, and have to come
    // back signed.
    for (uint32_t v : {magic, w, h, uint32_t(ox), uint32_t(oy), pitch, uint32_t(extra)}) w32.U32(v);
    std::vector<uint8_t> b = w32.TakeBuffer();
    for (uint32_t i = 0; i < pitch * h; ++i) b.push_back(uint8_t(i * 3 + seed));
    return b;
}

// Joins images behind a set header. The count is written as given and not taken from the list, so
// a test can promise more images than follow.
std::vector<uint8_t> Set(const std::vector<std::vector<uint8_t>>& images, uint32_t count) {
    CDataWriter w;
    w.OpenMemory();
    w.U32(pgf::kSetMagic);
    w.U32(count);
    std::vector<uint8_t> b = w.TakeBuffer();
    for (const auto& im : images) b.insert(b.end(), im.begin(), im.end());
    return b;
}

// The pixels a PGF stores for (x, y).
uint8_t Stored(uint32_t pitch, int x, int y, uint8_t seed = 1) { return uint8_t((uint32_t(y) * pitch + uint32_t(x)) * 3 + seed); }

TEST(Pgf, HeaderFieldsAndPitches) {
    struct Case {
        // Stored pitches wider than, equal to and narrower than the surface's own: width 30 has a
        // surface pitch of 32 against 36 or 32 in the data, width 1 has 4 against 1, and width 7
        // has 8 against 400.
        uint32_t width, pitch;
    } cases[] = {{30, 36}, {30, 32}, {32, 32}, {1, 1}, {7, 400}};
    for (const Case& c : cases) {
        MemoryFile f(Pgf(c.width, 3, -5, 9, c.pitch, 0x1234));
        CSurface s;
        ASSERT_TRUE(s.LoadPgfFromFile(f.file, 0, 6)) << c.width << "/" << c.pitch;
        EXPECT_EQ(s.width, int(c.width));
        EXPECT_EQ(s.height, 3);
        EXPECT_EQ(s.pitch, int((c.width + 3) & ~3u)) << "the surface keeps its own pitch";
        EXPECT_EQ(s.origin, (CGfxPoint{-5, 9}));
        EXPECT_EQ(s.extra, 0x1234);
        EXPECT_EQ(s.colourKey, 6);
        EXPECT_FALSE(s.borrowed);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < int(c.width); ++x) ASSERT_EQ(s.Row(y)[x], Stored(c.pitch, x, y)) << c.pitch;
        // Images in a set follow each other with no table of offsets, so the next one is found
        // only if the cursor has also passed the padding of the last row.
        EXPECT_EQ(f.file.cursor, f.file.data + f.file.size) << "the cursor is past the image";
    }
}

TEST(Pgf, DamagedHeadersFailWithoutReadingPastTheData) {
    // 28 + 8 x 4 = 60 bytes less one: the header is whole and only the last pixel is missing.
    auto cut = Pgf(8, 4, 0, 0, 8, 0);
    cut.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"another magic", Pgf(8, 4, 0, 0, 8, 0, 1, pgf::kSetMagic)},
        {"header cut", std::vector<uint8_t>(20, 0)},
        {"pixels cut", cut},
        {"pitch below the width", Pgf(8, 4, 0, 0, 7, 0)},
        {"no width", Pgf(0, 4, 0, 0, 8, 0)},
        {"no height", Pgf(8, 0, 0, 0, 8, 0)},
        {"huge rows", [] {
             auto b = Pgf(8, 1, 0, 0, 8, 0);
             // Offset 8 is the height. 0x40000000 rows of 8 bytes make 2^33, which is 0 in 32
             // bits, so a size check done in 32 bits would let this header through.
             CDataWriter::ToLE(uint32_t(0x40000000), b.data() + 8);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        MemoryFile f(c.bytes);
        CSurface s;
        // The surface starts with pixels, so the check below shows that a failed load also drops
        // the earlier picture.
        s.Create(2, 2, kFormat8);
        EXPECT_FALSE(s.LoadPgfFromFile(f.file)) << c.what;
        EXPECT_FALSE(s.HasPixels()) << c.what;
        EXPECT_LE(f.file.cursor, f.file.data + f.file.size) << c.what;
    }
}

TEST(Pgf, FrameSetsStopAtTheFirstMissingImage) {
    // 28 + 4 x 2 = 36 bytes and 28 + 8 x 3 = 52 bytes, the 88 counted below.
    const std::vector<std::vector<uint8_t>> images = {Pgf(4, 2, 1, 2, 4, 10, 1), Pgf(6, 3, 3, 4, 8, 11, 2)};
    {
        MemoryFile f(Set(images, 2));
        CFrameSet set;
        EXPECT_TRUE(set.LoadPgfSet(f.file));
        EXPECT_EQ(set.Count(), 2);
    }
    // The frames read so far stay, and the missing ones stay empty in their
    // places: as many as the count, or as the bytes could have held (88
    // bytes of images: at most four headers) when it is larger.
    const struct {
        uint32_t count;
        int frames;
    } cases[] = {{3u, 3}, {4u, 4}, {1000u, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : cases) {
        MemoryFile f(Set(images, c.count));
        CFrameSet set;
        EXPECT_FALSE(set.LoadPgfSet(f.file)) << c.count;
        ASSERT_EQ(set.Count(), c.frames) << c.count;
        EXPECT_EQ(set[1].extra, 11);
        // The last pixel of the last whole image: (2 x 8 + 5) x 3 + 2 = 65. The failure after it
        // must not disturb it.
        EXPECT_EQ(set[1].Row(2)[5], Stored(8, 5, 2, 2));
        for (int i = 2; i < c.frames; ++i) EXPECT_FALSE(set[i].HasPixels()) << c.count << " " << i;
    }
}

TEST(Pgf, SetsRoundTripWithSizesOriginsAndExtras) {
    // The second image has a pitch of 9 for a width of 6, a negative origin and an extra of -1.
    // Pitch is not among the things compared after the round trip, so pixels are checked row by
    // row rather than against these bytes.
    const std::vector<std::vector<uint8_t>> images = {Pgf(4, 2, 1, 2, 4, 10, 1), Pgf(6, 3, -3, 4, 9, -1, 2),
                                                      Pgf(1, 1, 0, 0, 1, 0, 3)};
    MemoryFile f(Set(images, 3));
    CFrameSet set;
    ASSERT_TRUE(set.LoadPgfSet(f.file));
    const auto saved = set.EncodePgf();
    EXPECT_EQ(CDataReader::FromLE<uint32_t>(saved.data()), pgf::kSetMagic);
    EXPECT_EQ(CDataReader::FromLE<uint32_t>(saved.data() + 4), 3u);
    MemoryFile g(saved);
    CFrameSet back;
    ASSERT_TRUE(back.LoadPgfSet(g.file));
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].Size(), set[i].Size()) << i;
        EXPECT_EQ(back[i].origin, set[i].origin) << i;
        EXPECT_EQ(back[i].extra, set[i].extra) << i;
        EXPECT_TRUE(SurfaceRows(back[i]) == SurfaceRows(set[i])) << i;
    }
    // Encoding what was read back must give the same bytes, so saving a set repeatedly does not
    // change it.
    EXPECT_EQ(back.EncodePgf(), saved);

    // A frame without pixels would make a set that cannot be read: refused.
    set.frames.SetSize(4);
    // An empty vector is how the encoder reports refusal, and the save below must then leave no
    // file behind, not even a partial one.
    EXPECT_TRUE(set.EncodePgf().empty());
    TempFolders folders;
    EXPECT_FALSE(set.SavePgf("sets\\broken.pgf"));
    EXPECT_FALSE(std::filesystem::exists(folders.user + "/sets/broken.pgf"));
}

TEST(Pgf, SingleSurfaceSaveWritesHeaderAndPitchRows) {
    TempFolders folders;
    CSurface s;
    ASSERT_TRUE(s.Create(5, 2, kFormat8));
    s.origin = {3, -4};
    s.extra = 77;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) s.Row(y)[x] = uint8_t(10 * y + x);
    {
        CBufferedFile file("pics\\one.pgf", 5);
        ASSERT_TRUE(s.SavePgf(file));
        // The size on disk is read below, so the buffered bytes have to be written out first.
        file.Flush();
    }
    const auto b = pgf::Encode(s);
    // The width of 5 is padded to rows of 8, giving 28 + 16 = 44 bytes.
    ASSERT_EQ(b.size(), 28u + 8 * 2);
    EXPECT_EQ(std::filesystem::file_size(folders.user + "/pics/one.pgf"), b.size());
    const uint32_t header[7] = {pgf::kImageMagic, 5, 2, 3, uint32_t(-4), 8, 77};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CDataReader::FromLE<uint32_t>(b.data() + 4 * i), header[i]) << i;
    CSurface back;
    ASSERT_TRUE(back.LoadImage("PICS\\ONE.PGF"));
    EXPECT_EQ(back.origin, s.origin);
    EXPECT_TRUE(SurfaceRows(back) == SurfaceRows(s));
    CSurface empty;
    CBufferedFile file("pics\\none.pgf", 5);
    EXPECT_FALSE(empty.SavePgf(file));
}

// GoogleTest builds a new fixture for each test, so files put here by one test do not carry over
// to the next.
class PgfFiles : public ::testing::Test {
protected:
    TempFolders folders;
};

TEST_F(PgfFiles, CreationFlags3PointIntoTheKeptFile) {
    PutDataFile(folders, "sprites\\set.pgf", Set({Pgf(30, 4, 1, 1, 32, 5, 1), Pgf(3, 3, 0, 0, 3, 6, 9)}, 2));
    PutDataFile(folders, "sprites\\one.pgf", Pgf(30, 4, 1, 1, 36, 5, 4));
    CFrameSet set;
    ASSERT_TRUE(set.Load("SPRITES\\SET.PGF", 3));
    ASSERT_EQ(set.Count(), 2);
    CSurface one;
    ASSERT_TRUE(one.LoadImage("sprites\\one.pgf", 3));
    // Memory pictures over the file's bytes, with the stored pitch; the file
    // outlives the call.
    for (const CSurface* s : {&set[0], &set[1], &one}) EXPECT_TRUE(s->borrowed);
    EXPECT_EQ(set[0].pitch, 32);
    EXPECT_EQ(one.pitch, 36);
    // (3 x 36 + 29) x 3 + 4 = 415, stored as 159. Stepping by a pitch of 32 instead would read
    // 123.
    EXPECT_EQ(one.Row(3)[29], Stored(36, 29, 3, 4));
    EXPECT_EQ(set[1].Row(2)[2], Stored(3, 2, 2, 9));
    // Comes after the last pixel read, because the borrowed surfaces point into the files released
    // here.
    FreeRetainedFiles();
}

TEST_F(PgfFiles, FrameSetsLoadByExtension) {
    GamePalette palette;
    CSurface pic;
    ASSERT_TRUE(pic.Create(4, 2, kFormat8));
    pic.Row(0)[0] = 5;
    ASSERT_TRUE(pic.SaveBmp("mix\\a.bmp"));
    PutDataFile(folders, "mix\\b.pgf", Set({Pgf(2, 2, 0, 0, 2, 0)}, 1));
    std::vector<demo::GifImage> gif = {{3, 3, std::vector<uint8_t>(9, 1), {}, false},
                                       {3, 3, std::vector<uint8_t>(9, 2), {}, false}};
    PutDataFile(folders, "mix\\c.gif", demo::EncodeGif(3, 3, GamePalette::Rgb(), gif));
    std::vector<uint8_t> rgb(8 * 8 * 3, 200);
    PutDataFile(folders, "mix\\d.jpg", demo::EncodeJpeg(8, 8, rgb));
    // Every colour is black, so the frames can be told apart only if their indices 3 and 4 are
    // kept as stored and not matched by colour.
    uint8_t flcPalette[256][3] = {};
    PutDataFile(folders, "mix\\e.flc",
                demo::EncodeFlc(4, 4, flcPalette, {std::vector<uint8_t>(16, 3), std::vector<uint8_t>(16, 4)}));
    PutDataFile(folders, "mix\\f.txt", {1, 2, 3});
    // A bitmap signature with its header cut short, for the failing load at the end.
    PutDataFile(folders, "mix\\g.bmp", {'B', 'M', 3});

    CFrameSet set;
    struct Case {
        const char* path;
        bool ok;
        // A running total, since each load appends to the same set: one bitmap, one PGF frame, two
        // GIF frames, one JPEG and two FLC frames make 7. The unknown extension adds nothing.
        int count;
    } cases[] = {{"MIX\\A.BMP", true, 1}, {"mix\\b.PGF", true, 2}, {"mix\\c.gif", true, 4},
                 {"mix\\d.jpg", true, 5}, {"mix\\e.flc", true, 7}, {"mix\\f.txt", false, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(set.Load(c.path), c.ok) << c.path;
        EXPECT_EQ(set.Count(), c.count) << c.path;
    }
    EXPECT_EQ(set[0].Row(0)[0], 5);
    // Index 3 is the second GIF frame, after the bitmap, the PGF frame and the first GIF frame.
    EXPECT_EQ(set[3].Row(0)[0], 2);
    EXPECT_EQ(set[4].Size(), (CGfxPoint{8, 8}));
    EXPECT_EQ(set[6].Size(), (CGfxPoint{4, 4}));
    EXPECT_EQ(set[6].Row(3)[3], 4);
    // A missing PGF set is a false result; the other readers let the file
    // system's exception through.
    EXPECT_FALSE(set.Load("mix\\gone.pgf"));
    EXPECT_THROW(set.Load("mix\\gone.gif"), CGFXException);
    // Neither way of failing on a missing file adds a frame, unlike the damaged picture below.
    EXPECT_EQ(set.Count(), 7);
    // A picture that fails stays in the set, empty, for the frames after it.
    EXPECT_THROW(set.Load("mix\\g.bmp"), CGFXException);
    ASSERT_EQ(set.Count(), 8);
    EXPECT_FALSE(set[7].HasPixels());
}

TEST_F(PgfFiles, DemoFrameSetsAreTheCutFlcFrames) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    for (const char* name : {"coreloj", "coamari", "coroja", "coamaroj", "copito", "cobander", "cobal1", "cobal2",
                             "coflecha"}) {
        CFrameSet fromPgf, fromFlc;
        ASSERT_TRUE(fromPgf.Load((std::string("DatSim\\") + name + ".pgf").c_str())) << name;
        ASSERT_TRUE(fromFlc.Load((std::string("FLCs\\") + name + ".flc").c_str())) << name;
        // The clock has a picture per minute 0..45.
        const int frames = std::string(name) == "coreloj" ? 46 : 8;
        ASSERT_EQ(fromPgf.Count(), frames) << name;
        ASSERT_EQ(fromFlc.Count(), frames) << name;
        // Comparing the encoded sets covers the size, origin, extra and pixels of every frame at
        // once.
        EXPECT_EQ(fromPgf.EncodePgf(), fromFlc.EncodePgf()) << name;
    }
    CSurface ball;
    EXPECT_TRUE(ball.LoadImage("RECURSOS\\DEMO\\balon.pgf"));
    EXPECT_GT(ball.width, 4);
}

}  // namespace
