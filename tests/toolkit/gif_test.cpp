// GIF decoding: giflib as the oracle on generated images, the stream rules
// (extensions, interlacing, code sizes, damaged data) and the loaders.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image_fixture.h"
#include "imagewrite.h"
#include "toolkit/frameset.h"
#include "toolkit/gif.h"

namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    std::vector<uint8_t> local;  // rgb, empty for the global table
    bool interlaced = false;
};

// giflib, writing and reading memory.
int WriteBytes(GifFileType* g, const GifByteType* d, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(g->UserData);
    out->insert(out->end(), d, d + n);
    return n;
}
struct Input {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};
int ReadBytes(GifFileType* g, GifByteType* d, int n) {
    auto* in = static_cast<Input*>(g->UserData);
    const size_t take = std::min(size_t(n), in->bytes->size() - in->pos);
    std::memcpy(d, in->bytes->data() + in->pos, take);
    in->pos += take;
    return int(take);
}

ColorMapObject* Map(const std::vector<uint8_t>& rgb) {
    std::vector<GifColorType> c(rgb.size() / 3);
    for (size_t i = 0; i < c.size(); ++i) c[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return GifMakeMapObject(int(c.size()), c.data());
}

// Rows are given in stream order: interlaced frames are written as they
// are, so a test sees where the decoder puts each stored row.
std::vector<uint8_t> GiflibEncode(int sw, int sh, const std::vector<uint8_t>& global, const std::vector<Frame>& frames,
                                  bool extensions = false) {
    std::vector<uint8_t> out;
    int err = 0;
    GifFileType* g = EGifOpen(&out, WriteBytes, &err);
    EXPECT_NE(g, nullptr);
    EGifSetGifVersion(g, true);
    ColorMapObject* gm = Map(global);
    EGifPutScreenDesc(g, sw, sh, 8, 0, gm);
    for (const Frame& f : frames) {
        if (extensions) {
            EGifPutComment(g, "a comment before the image");
            const GifByteType control[4] = {0, 5, 0, 0};
            EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, control);
        }
        ColorMapObject* lm = f.local.empty() ? nullptr : Map(f.local);
        EXPECT_EQ(EGifPutImageDesc(g, 0, 0, f.w, f.h, f.interlaced, lm), GIF_OK);
        for (int y = 0; y < f.h; ++y)
            EGifPutLine(g, const_cast<GifPixelType*>(f.px.data() + size_t(y) * size_t(f.w)), f.w);
        if (lm) GifFreeMapObject(lm);
        // giflib keeps a copy of a local table and loses it at the next image without one.
        if (g->Image.ColorMap) {
            GifFreeMapObject(g->Image.ColorMap);
            g->Image.ColorMap = nullptr;
        }
    }
    EGifCloseFile(g, &err);
    GifFreeMapObject(gm);
    return out;
}

struct Decoded {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    std::vector<uint32_t> colours;  // as many as the image's table has
};

std::vector<Decoded> GiflibDecode(const std::vector<uint8_t>& bytes) {
    Input in{&bytes};
    int err = 0;
    GifFileType* g = DGifOpen(&in, ReadBytes, &err);
    std::vector<Decoded> out;
    if (!g) return out;
    if (DGifSlurp(g) == GIF_OK)
        for (int i = 0; i < g->ImageCount; ++i) {
            const SavedImage& im = g->SavedImages[i];
            Decoded d;
            d.w = im.ImageDesc.Width;
            d.h = im.ImageDesc.Height;
            d.px.assign(im.RasterBits, im.RasterBits + size_t(d.w) * size_t(d.h));
            const ColorMapObject* m = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : g->SColorMap;
            for (int k = 0; m && k < m->ColorCount; ++k)
                d.colours.push_back(uint32_t(m->Colors[k].Red) | uint32_t(m->Colors[k].Green) << 8 |
                                    uint32_t(m->Colors[k].Blue) << 16);
            out.push_back(d);
        }
    DGifCloseFile(g, &err);
    return out;
}

std::vector<Decoded> OurDecode(const std::vector<uint8_t>& bytes, int pitchPad = 0) {
    CGifDecoder d;
    CImageDecodeInfo info;
    info.wantColours = 1;
    std::vector<Decoded> out;
    if (d.ReadHeader(bytes.data(), bytes.size(), info) != CGifDecoder::kOk) return out;
    while (d.NextImage() == CGifDecoder::kOk) {
        int w = 0, h = 0;
        if (!d.PeekImageSize(w, h)) break;
        const int pitch = w + pitchPad;
        std::vector<uint8_t> buffer(size_t(pitch) * size_t(h), 0xEE);
        info.pixels = buffer.data();
        info.pitch = pitch;
        info.capacity = buffer.size();
        EXPECT_EQ(d.DecodeImage(info), CGifDecoder::kOk);
        Decoded x;
        x.w = info.width;
        x.h = info.height;
        for (int y = 0; y < h; ++y) {
            x.px.insert(x.px.end(), buffer.begin() + ptrdiff_t(y) * pitch, buffer.begin() + ptrdiff_t(y) * pitch + w);
            for (int k = w; k < pitch; ++k) EXPECT_EQ(buffer[size_t(y) * size_t(pitch) + size_t(k)], 0xEE);
        }
        x.colours.assign(info.colours, info.colours + 256);
        out.push_back(x);
    }
    return out;
}

uint32_t g_seed = 1;
int Next() {
    g_seed = g_seed * 1103515245u + 12345u;
    return int(g_seed >> 16);
}

std::vector<uint8_t> Palette(int n, int salt) {
    std::vector<uint8_t> p;
    for (int i = 0; i < n; ++i) p.insert(p.end(), {uint8_t(i * 7 + salt), uint8_t(255 - i), uint8_t(i * 13 + 3 * salt)});
    return p;
}

Frame Picture(int w, int h, int colours, int kind, bool interlaced = false) {
    Frame f{w, h, std::vector<uint8_t>(size_t(w) * size_t(h)), {}, interlaced};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v;
            switch (kind) {
            case 0: v = Next(); break;                     // noise: many codes, full tables
            case 1: v = (x / 7 + y / 5); break;            // blocks
            case 2: v = 3; break;                          // one long run
            default: v = (x * x + y * 3) / 11; break;      // gradients
            }
            f.px[size_t(y) * size_t(w) + size_t(x)] = uint8_t(v % colours);
        }
    return f;
}

void ExpectSame(const std::vector<Decoded>& ours, const std::vector<Decoded>& theirs, const std::string& what) {
    ASSERT_EQ(ours.size(), theirs.size()) << what;
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].w, theirs[i].w) << what << " frame " << i;
        EXPECT_EQ(ours[i].h, theirs[i].h) << what << " frame " << i;
        EXPECT_TRUE(ours[i].px == theirs[i].px) << what << " frame " << i;
        for (size_t k = 0; k < theirs[i].colours.size(); ++k)
            EXPECT_EQ(ours[i].colours[k], theirs[i].colours[k]) << what << " frame " << i << " colour " << k;
    }
}

// ---------------------------------------------------------------------------

TEST(GifOracle, OurFramesEqualGiflibsOnGeneratedImages) {
    g_seed = 7;
    struct Case {
        const char* what;
        int colours;
        std::vector<Frame> frames;
    } cases[] = {
        {"noise, 256 colours (table resets)", 256, {Picture(97, 61, 256, 0)}},
        {"noise, 4 colours (code size 2)", 4, {Picture(130, 40, 4, 0)}},
        {"two colours", 2, {Picture(33, 17, 2, 1)}},
        {"one long run", 16, {Picture(300, 200, 16, 2)}},
        {"gradient, 64 colours", 64, {Picture(211, 57, 64, 3)}},
        {"a single pixel", 256, {Picture(1, 1, 256, 0)}},
        {"one wide row and one tall column", 256, {Picture(1000, 1, 256, 3), Picture(1, 300, 256, 0)}},
        {"interlaced", 256, {Picture(37, 10, 256, 0, true), Picture(9, 3, 256, 3, true)}},
    };
    for (const Case& c : cases) {
        const auto bytes = GiflibEncode(c.frames[0].w, c.frames[0].h, Palette(c.colours, 1), c.frames);
        ExpectSame(OurDecode(bytes), GiflibDecode(bytes), c.what);
        // Rows placed at a pitch wider than the image come out the same.
        ExpectSame(OurDecode(bytes, 3), GiflibDecode(bytes), std::string(c.what) + ", pitch");
    }
}

TEST(GifOracle, LocalTablesBelongToTheirOwnImage) {
    g_seed = 3;
    std::vector<Frame> frames = {Picture(20, 10, 256, 0), Picture(20, 10, 16, 0), Picture(20, 10, 256, 3)};
    frames[1].local = Palette(16, 99);
    const auto bytes = GiflibEncode(20, 10, Palette(256, 5), frames);
    const auto ours = OurDecode(bytes);
    ExpectSame(ours, GiflibDecode(bytes), "local table on the second image");
    // The third image is back on the global colours.
    ASSERT_EQ(ours.size(), 3u);
    EXPECT_EQ(ours[2].colours[0], ours[0].colours[0]);
    EXPECT_NE(ours[1].colours[0], ours[0].colours[0]);
}

TEST(GifOracle, DemoWriterFilesDecodeAlikeInBoth) {
    g_seed = 11;
    for (int kind = 0; kind < 4; ++kind) {
        std::vector<demo::GifImage> images;
        for (int f = 0; f < 3; ++f) {
            const Frame p = Picture(61 + f, 23, 256, kind, f == 1);
            images.push_back({p.w, p.h, p.px, {}, p.interlaced});
        }
        const auto bytes = demo::EncodeGif(61, 23, Palette(256, 2), images);
        const auto theirs = GiflibDecode(bytes);
        ExpectSame(OurDecode(bytes), theirs, "demo writer, kind " + std::to_string(kind));
        ASSERT_EQ(theirs.size(), 3u);
        for (int f = 0; f < 3; ++f) EXPECT_TRUE(theirs[size_t(f)].px == images[size_t(f)].pixels) << kind << " " << f;
    }
}

// ---------------------------------------------------------------------------

TEST(GifStream, InterlacedTenRowsGoInTheirOrder) {
    // Stored row i holds the value i.
    Frame f{3, 10, {}, {}, true};
    for (int y = 0; y < 10; ++y) f.px.insert(f.px.end(), {uint8_t(y), uint8_t(y), uint8_t(y)});
    const auto d = OurDecode(GiflibEncode(3, 10, Palette(16, 0), {f}));
    ASSERT_EQ(d.size(), 1u);
    const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d[0].px[size_t(order[i]) * 3], i) << "stored row " << i;
}

TEST(GifStream, ExtensionsAndVersionBytesChangeNothing) {
    g_seed = 5;
    const std::vector<Frame> frames = {Picture(40, 30, 256, 0), Picture(40, 30, 256, 3)};
    const auto plain = GiflibEncode(40, 30, Palette(256, 0), frames);
    const auto extended = GiflibEncode(40, 30, Palette(256, 0), frames, true);
    ASSERT_GT(extended.size(), plain.size());
    ExpectSame(OurDecode(extended), OurDecode(plain), "comment and graphic control");
    auto odd = plain;
    std::memcpy(odd.data() + 3, "x7q", 3);
    ExpectSame(OurDecode(odd), OurDecode(plain), "version bytes");
}

TEST(GifStream, ResultCodes) {
    const auto good = GiflibEncode(4, 4, Palette(4, 0), {Picture(4, 4, 4, 1)});
    // The minimum code size byte follows the 13-byte header, the 12-byte
    // table and the 10-byte descriptor.
    const size_t codeSizeAt = 13 + 12 + 10;
    ASSERT_EQ(good[codeSizeAt], 2);
    struct Case {
        const char* what;
        int codeSize;
        int result;
    } cases[] = {{"1", 1, CGifDecoder::kBadCodeSize}, {"10", 10, CGifDecoder::kBadCodeSize},
                 {"2", 2, CGifDecoder::kOk}, {"0", 0, CGifDecoder::kBadCodeSize}};
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[codeSizeAt] = uint8_t(c.codeSize);
        CGifDecoder d;
        CImageDecodeInfo info;
        std::vector<uint8_t> px(16);
        ASSERT_EQ(d.ReadHeader(bytes.data(), bytes.size(), info), CGifDecoder::kOk);
        ASSERT_EQ(d.NextImage(), CGifDecoder::kOk);
        info.pixels = px.data();
        info.capacity = px.size();
        EXPECT_EQ(d.DecodeImage(info), c.result) << c.what;
        EXPECT_EQ(d.NextImage(), CGifDecoder::kEndOfStream) << c.what;
    }

    CGifDecoder d;
    CImageDecodeInfo info;
    EXPECT_EQ(d.ReadHeader(nullptr, 0, info), CGifDecoder::kNoData);
    EXPECT_EQ(d.NextImage(), CGifDecoder::kNoData);
    const std::vector<uint8_t> notGif = {'G', 'I', 'X', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(d.ReadHeader(notGif.data(), notGif.size(), info), CGifDecoder::kNotGif);
    EXPECT_EQ(d.ReadHeader(good.data(), 20, info), CGifDecoder::kNoData) << "colour table cut";
    // An image too big for the buffer is refused, not written past it.
    std::vector<uint8_t> small(15);
    ASSERT_EQ(d.ReadHeader(good.data(), good.size(), info), CGifDecoder::kOk);
    ASSERT_EQ(d.NextImage(), CGifDecoder::kOk);
    info.pixels = small.data();
    info.capacity = small.size();
    EXPECT_EQ(d.DecodeImage(info), CGifDecoder::kNoData);
}

TEST(GifStream, DamagedImageData) {
    // Minimum size 2: clear (4), pixel 1, then 7 while the next free code is 6.
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '7', 'a', 2, 0, 1, 0, 0x81, 0, 0};
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), {uint8_t(i * 60), 0, 0});
    bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0});
    const size_t dataAt = bytes.size();
    bytes.insert(bytes.end(), {2, 2, 0xCC, 0x0B, 0, 0x3B});
    CGifDecoder d;
    CImageDecodeInfo info;
    std::vector<uint8_t> px(2, 9);
    ASSERT_EQ(d.ReadHeader(bytes.data(), bytes.size(), info), CGifDecoder::kOk);
    ASSERT_EQ(d.NextImage(), CGifDecoder::kOk);
    info.pixels = px.data();
    info.capacity = 2;
    EXPECT_EQ(d.DecodeImage(info), CGifDecoder::kBadCode);
    EXPECT_EQ(px[0], 1);

    // Cut off inside the data: what was decoded stays and the image ends.
    // Codes: clear, 1, 2, end -> two pixels; keep only the first byte.
    bytes.resize(dataAt);
    bytes.insert(bytes.end(), {2, 1, 0x8C});
    px = {9, 9};
    ASSERT_EQ(d.ReadHeader(bytes.data(), bytes.size(), info), CGifDecoder::kOk);
    ASSERT_EQ(d.NextImage(), CGifDecoder::kOk);
    info.pixels = px.data();
    EXPECT_EQ(d.DecodeImage(info), CGifDecoder::kOk);
    EXPECT_EQ(px[0], 1);
    EXPECT_EQ(px[1], 9);
    EXPECT_EQ(d.NextImage(), CGifDecoder::kEndOfStream);
}

// ---------------------------------------------------------------------------

class GifFiles : public ::testing::Test {
protected:
    TempFolders folders;
    GamePalette palette;
};

TEST_F(GifFiles, GamePaletteFilesAreNotRemappedOthersAre) {
    g_seed = 9;
    const Frame f = Picture(16, 16, 256, 0);
    PutDataFile(folders, "pics\\same.gif", GiflibEncode(16, 16, GamePalette::Rgb(), {f}));
    const std::vector<uint8_t> other = Palette(256, 40);
    PutDataFile(folders, "pics\\other.gif", GiflibEncode(16, 16, other, {f}));
    CSurface s;
    ASSERT_TRUE(s.LoadImage("PICS\\SAME.GIF", 0, 4));
    EXPECT_EQ(s.colourKey, 4);
    EXPECT_TRUE(SurfaceRows(s) == f.px);
    ASSERT_TRUE(s.LoadImage("pics\\other.gif"));
    for (size_t i = 0; i < f.px.size(); ++i) {
        const uint8_t* c = other.data() + 3 * f.px[i];
        ASSERT_EQ(SurfaceRows(s)[i], RgbToPaletteIndex(CGfxColour(c[0], c[1], c[2]))) << i;
    }
}

TEST_F(GifFiles, FramesAreSizedFromTheirOwnDescriptors) {
    g_seed = 2;
    std::vector<Frame> frames = {Picture(30, 20, 256, 0), Picture(50, 40, 256, 3), Picture(7, 5, 256, 1, true)};
    PutDataFile(folders, "anim\\grow.gif", GiflibEncode(30, 20, GamePalette::Rgb(), frames));
    CFrameSet set;
    ASSERT_TRUE(set.Load("ANIM\\grow.gif"));
    ASSERT_EQ(set.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set[i].width, frames[size_t(i)].w);
        EXPECT_EQ(set[i].height, frames[size_t(i)].h);
        EXPECT_TRUE(SurfaceRows(set[i]) == frames[size_t(i)].px) << i;
    }
    // Appending: a second load adds its frames after the first ones; an
    // image cut in its descriptor ends the set, its frame left empty.
    auto bytes = GiflibEncode(30, 20, GamePalette::Rgb(), {frames[0]});
    ASSERT_EQ(bytes.back(), 0x3B);
    bytes.back() = 0x2C;
    bytes.insert(bytes.end(), {0, 0, 0});
    PutDataFile(folders, "anim\\cut.gif", bytes);
    EXPECT_FALSE(set.LoadGifFrames("anim\\cut.gif"));
    ASSERT_EQ(set.Count(), 5);
    EXPECT_TRUE(SurfaceRows(set[3]) == frames[0].px);
    EXPECT_FALSE(set[4].HasPixels());
}

TEST_F(GifFiles, TheDemoDataIconsLoad) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    for (const char* path : {"recursos\\iconos\\volver.gif", "RECURSOS\\ICONOS\\MINIHELP.GIF",
                             "RECURSOS\\ICONOS\\HIGHLIGHTS\\kickoff.gif", "RECURSOS\\DEMO\\balon.gif",
                             "RECURSOS\\DEMO\\balon_ALPHA.GIF"}) {
        CSurface s;
        EXPECT_TRUE(s.LoadImage(path)) << path;
        CFrameSet set;
        EXPECT_TRUE(set.Load(path)) << path;
        EXPECT_EQ(set.Count(), 4) << path;
    }
    // The mask is stored with the menu palette: its bytes are its weights.
    CFrameSet mask;
    ASSERT_TRUE(mask.Load("RECURSOS\\DEMO\\balon_ALPHA.GIF"));
    int opaque = 0;
    for (uint8_t v : SurfaceRows(mask[0])) {
        EXPECT_TRUE(v == 0 || v == 255) << int(v);
        opaque += v == 255;
    }
    EXPECT_GT(opaque, 400);
}

}  // namespace
