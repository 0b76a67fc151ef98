// JPEG loading: our glue against libjpeg-turbo's own output, row padding and
// pitch, the size scanner, and files that are cut or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "image_fixture.h"
#include "imagewrite.h"
#include "toolkit/jpeg.h"

namespace {

// Red climbs left to right, green top to bottom, and blue flips between 220 and 30 on 8 x 8
// squares, so a picture has both smooth ramps and hard edges. The divisions stay below 255: at w =
// 101 the last column gets 100 * 255 / 101 = 252, and a 1 x 1 picture gets red and green 0.
std::vector<uint8_t> Scene(int w, int h) {
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgb.data() + (size_t(y) * size_t(w) + size_t(x)) * 3;
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t(((x / 8 + y / 8) & 1) ? 220 : 30);
        }
    return rgb;
}

// libjpeg alone: indices into the game palette, or RGB rows.
std::vector<uint8_t> Libjpeg(const std::vector<uint8_t>& file, bool quantise, int& w, int& h) {
    // The standard error handler ends the process on a fatal error, so this helper must be fed
    // files that decode. It serves as the reference the tests compare our decoder with.
    jpeg_decompress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, file.data(), (unsigned long)file.size());
    jpeg_read_header(&c, TRUE);
    // These settings belong between reading the header, which fills in libjpeg's defaults, and
    // starting the decompressor, which fixes them for the run.
    if (quantise) {
        c.quantize_colors = TRUE;
        c.desired_number_of_colors = 256;
        // libjpeg takes an outside colour map for three-component output; a grey file would
        // otherwise come out with one component and the map would be dropped.
        if (c.jpeg_color_space == JCS_GRAYSCALE) c.out_color_space = JCS_RGB;
        // The map is indexed by component first, then by colour: three rows of 256 samples. It
        // lives in the image pool, so finishing the decompression releases it and nothing here
        // frees it.
        JSAMPARRAY map = (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, 256, 3);
        for (int i = 0; i < 256; ++i) {
            map[0][i] = g_palette.entries[i].red;
            map[1][i] = g_palette.entries[i].green;
            map[2][i] = g_palette.entries[i].blue;
        }
        // With a map and its count already set, libjpeg matches pixels to these colours instead of
        // choosing a palette from the picture.
        c.colormap = map;
        c.actual_number_of_colors = 256;
    }
    jpeg_start_decompress(&c);
    w = int(c.output_width);
    h = int(c.output_height);
    // The output size and component count are known once the decompressor has started: one byte a
    // pixel when quantising, three for RGB. Rows are packed without padding, unlike those of our
    // decoder.
    const size_t row = size_t(w) * size_t(c.output_components);
    std::vector<uint8_t> out(row * size_t(h));
    while (c.output_scanline < c.output_height) {
        // Each read advances output_scanline, which therefore serves as both the loop's counter
        // and the index of the row to fill.
        JSAMPROW p = out.data() + row * c.output_scanline;
        jpeg_read_scanlines(&c, &p, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return out;
}

class Jpeg : public ::testing::Test {
protected:
    // A fixture object is made anew for each test, so this is constructed before the test's body
    // runs and destroyed after it.
    GamePalette palette;
};

TEST_F(Jpeg, QuantisedPicturesEqualTheLibrarysOwnOutput) {
    struct Case {
        int w, h;
        bool progressive, grey;
    } cases[] = {{101, 37, false, false}, {64, 64, true, false}, {17, 9, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        const auto file = demo::EncodeJpeg(c.w, c.h, Scene(c.w, c.h), c.progressive, c.grey);
        int w = 0, h = 0;
        // The reference is made from the same encoded bytes, so the loss of JPEG compression is
        // the same on both sides and the comparison can be exact.
        const auto expected = Libjpeg(file, true, w, h);
        CSurface s;
        ASSERT_TRUE(jpeg::Decode(s, file.data(), file.size(), 0, 2)) << c.w;
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
        // The pitch is the width rounded up to a multiple of four: 101 gives 104, 64 stays 64, 17
        // gives 20 and 1 gives 4.
        EXPECT_EQ(s.pitch, (c.w + 3) & ~3);
        EXPECT_EQ(s.colourKey, 2);
        // The reference holds w * h bytes without padding, so the surface's rows must be taken
        // without theirs. Comparing to a single bool keeps a failure to one line naming the case.
        EXPECT_TRUE(SurfaceRows(s) == expected) << c.w << " progressive " << c.progressive << " grey " << c.grey;
    }
}

TEST_F(Jpeg, RowsArePaddedToFourAndRgbComesAsBlueGreenRed) {
    const auto file = demo::EncodeJpeg(101, 5, Scene(101, 5));
    int w = 0, h = 0;
    const auto rgb = Libjpeg(file, false, w, h);
    for (int noQuantise : {0, 1}) {
        // For RGB, 303 bytes round up to 304, one byte of padding; for indices, 101 round up to
        // 104, three bytes.
        const size_t row = noQuantise ? (101 * 3 + 3) & ~3u : 104;
        // The 16 bytes beyond the rows are left out of the capacity given below. They must still
        // hold 0xEE afterwards, which shows any write past the end.
        std::vector<uint8_t> buffer(row * 5 + 16, 0xEE);
        CImageDecodeInfo info;
        info.wantColours = 1;
        info.noQuantise = noQuantise;
        for (int i = 0; i < 256; ++i) info.colours[i] = GamePalette::Colour(i);
        info.pixels = buffer.data();
        info.capacity = row * 5;
        ASSERT_EQ(GetJpegDecoder().Decode(file.data(), file.size(), info), CJpegDecoder::kOk);
        // After decoding, width holds the padded row length in bytes, not the pixel count: 304 for
        // RGB and 104 for indices.
        EXPECT_EQ(size_t(info.width), row);
        EXPECT_EQ(info.height, 5);
        for (size_t i = row * 5; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "past the capacity";
        for (int y = 0; y < 5; ++y) {
            const uint8_t* r = buffer.data() + row * size_t(y);
            const size_t used = noQuantise ? 303 : 101;
            // The buffer started as 0xEE, so zeros here mean that the decoder wrote the padding
            // itself.
            for (size_t k = used; k < row; ++k) EXPECT_EQ(r[k], 0) << "padding " << y;
            if (noQuantise)
                for (int x = 0; x < 101; ++x) {
                    const uint8_t* q = rgb.data() + (size_t(y) * 101 + size_t(x)) * 3;
                    // The reference is in red, green, blue order and ours is reversed, hence the
                    // crossed indices 0 and 2.
                    ASSERT_EQ(r[3 * x], q[2]);
                    ASSERT_EQ(r[3 * x + 1], q[1]);
                    ASSERT_EQ(r[3 * x + 2], q[0]);
                }
        }
    }
    // A buffer too small for the picture gets what fits and nothing more.
    std::vector<uint8_t> small(104 * 2 + 50 + 8, 0xEE);
    CImageDecodeInfo info;
    info.wantColours = 1;
    info.pixels = small.data();
    // Room for two full rows of 104 and 50 bytes of the third, 258 in all, followed by 8 guard
    // bytes. The decoder's return value is left unchecked here; what matters is that the guard
    // bytes survive.
    info.capacity = 104 * 2 + 50;
    GetJpegDecoder().Decode(file.data(), file.size(), info);
    for (size_t i = info.capacity; i < small.size(); ++i) EXPECT_EQ(small[i], 0xEE);
}

TEST_F(Jpeg, GreyPicturesUseTheGivenColours) {
    std::vector<uint8_t> rgb(16 * 16 * 3, 128);
    const auto file = demo::EncodeJpeg(16, 16, rgb, false, true);
    CSurface s;
    ASSERT_TRUE(jpeg::Decode(s, file.data(), file.size(), 0, -1));
    // The surface holds palette indices, so each is looked up before comparing. The tolerance
    // allows for a palette without an exact 128 grey.
    for (uint8_t v : SurfaceRows(s)) {
        const CPaletteEntry& e = g_palette.entries[v];
        EXPECT_NEAR(e.red, 128, 20) << int(v);
        EXPECT_NEAR(e.green, 128, 20) << int(v);
        EXPECT_NEAR(e.blue, 128, 20) << int(v);
    }
}

TEST_F(Jpeg, PicturesInInksComeInTheirColours) {
    // Blocks of 16 x 16 in colours of the palette: a green logo's greens, a
    // red, a blue, and greys made of the black ink alone.
    auto nearest = [](int r, int g, int b) {
        // The starting distance lies above the largest possible one, 3 * 255 * 255 = 195075, so
        // the first entry is taken. The strict comparison keeps the lowest index when two entries
        // are equally near.
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            const CPaletteEntry& p = g_palette.entries[i];
            const int d = (p.red - r) * (p.red - r) + (p.green - g) * (p.green - g) + (p.blue - b) * (p.blue - b);
            if (d < bestDistance) best = i, bestDistance = d;
        }
        return best;
    };
    // Snapping the wanted colours to palette entries gives the quantiser a match for every block,
    // so an error seen later comes from the ink conversion or the compression. The order matters:
    // blocks 0 to 3 are colours, 4 and 5 the greys.
    const int targets[] = {nearest(0, 160, 0), nearest(40, 200, 60), nearest(200, 30, 30), nearest(30, 40, 200),
                           nearest(128, 128, 128), nearest(40, 40, 40)};
    // Six blocks make 96 x 16. Edges on multiples of 16 keep JPEG's 8 x 8 blocks from straddling
    // two colours.
    const int blocks = int(std::size(targets)), w = 16 * blocks, h = 16;
    std::vector<uint8_t> inks(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CPaletteEntry& t = g_palette.entries[targets[x / 16]];
            uint8_t* q = inks.data() + (size_t(y) * w + size_t(x)) * 4;
            // Inverted inks: colour ink for the colours, black ink for the greys.
            const bool grey = x / 16 >= 4;
            // Inverted, 255 means no ink. A colour block carries its red, green and blue as the
            // three colour inks with no black; a grey one with red 128 becomes 255, 255, 255, 128.
            // Red alone stands for the grey, so the entry's channels should be about equal.
            q[0] = grey ? 255 : t.red;
            q[1] = grey ? 255 : t.green;
            q[2] = grey ? 255 : t.blue;
            q[3] = grey ? t.red : 255;
        }
    for (bool ycck : {false, true}) {
        const auto file = demo::EncodeJpegInks(w, h, inks, ycck);
        CSurface s;
        ASSERT_TRUE(jpeg::Decode(s, file.data(), file.size(), 0, -1)) << ycck;
        ASSERT_EQ(s.format, kFormat8);
        ASSERT_EQ(s.width, w);
        for (int b = 0; b < blocks; ++b) {
            const CPaletteEntry& want = g_palette.entries[targets[b]];
            // The samples stay at least four pixels from the block's edges, where compression
            // would mix in the neighbours.
            for (int y : {4, 8, 11})
                for (int x : {4, 8, 11}) {
                    const CPaletteEntry& got = g_palette.entries[s.Row(y)[16 * b + x]];
                    EXPECT_NEAR(got.red, want.red, 12) << "block " << b << " ycck " << ycck;
                    EXPECT_NEAR(got.green, want.green, 12) << "block " << b << " ycck " << ycck;
                    EXPECT_NEAR(got.blue, want.blue, 12) << "block " << b << " ycck " << ycck;
                }
        }
        // Without quantising: blue, green, red rows.
        const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
        std::vector<uint8_t> buffer(row * h);
        CImageDecodeInfo info;
        info.noQuantise = 1;
        info.pixels = buffer.data();
        info.capacity = buffer.size();
        ASSERT_EQ(GetJpegDecoder().Decode(file.data(), file.size(), info), CJpegDecoder::kOk);
        EXPECT_EQ(size_t(info.width), row);
        for (int b = 0; b < blocks; ++b) {
            const CPaletteEntry& want = g_palette.entries[targets[b]];
            // The pixel at the middle of block b on row 8: for b = 2 that is column 40, byte 120
            // of the row. Without the palette step the tolerance can drop from 12 to 6.
            const uint8_t* p = buffer.data() + row * 8 + size_t(16 * b + 8) * 3;
            EXPECT_NEAR(p[2], want.red, 6) << b;
            EXPECT_NEAR(p[1], want.green, 6) << b;
            EXPECT_NEAR(p[0], want.blue, 6) << b;
        }
        // The library's own palette is not to be had for inks.
        std::vector<uint8_t> indices(size_t(w) * h);
        // Neither wantColours nor noQuantise is set here. The buffer is big enough for 96 x 16
        // indices, so a lack of room does not explain the failure.
        CImageDecodeInfo own;
        own.pixels = indices.data();
        own.capacity = indices.size();
        EXPECT_EQ(GetJpegDecoder().Decode(file.data(), file.size(), own), CJpegDecoder::kFailed);
    }
}

// A JFIF header carrying a 2 x 2 thumbnail in place of the library's own.
std::vector<uint8_t> WithThumbnail(const std::vector<uint8_t>& file) {
    EXPECT_EQ(file[2], 0xFF);
    EXPECT_EQ(file[3], 0xE0);
    // The length is big-endian and counts its own two bytes but not the marker, so the segment
    // ends at offset 4 + length; a length of 16 puts the next marker at 20.
    const size_t oldLength = size_t(file[4] << 8 | file[5]);
    // Length 28 is made of 2 for itself, 5 for the name with its zero, 2 version, 1 units, 4
    // density, 2 thumbnail size and 2 * 2 * 3 = 12 thumbnail bytes. Changing the thumbnail means
    // changing this number.
    std::vector<uint8_t> app = {0xFF, 0xE0, 0, 28, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 2, 2};
    for (int i = 0; i < 12; ++i) app.push_back(uint8_t(0xC0 + i));  // thumbnail bytes that look like markers
    std::vector<uint8_t> out(file.begin(), file.begin() + 2);
    out.insert(out.end(), app.begin(), app.end());
    out.insert(out.end(), file.begin() + 4 + ptrdiff_t(oldLength), file.end());
    return out;
}

TEST_F(Jpeg, TheScannerSizesWithoutDecoding) {
    const auto baseline = demo::EncodeJpeg(101, 37, Scene(101, 37));
    const auto progressive = demo::EncodeJpeg(101, 37, Scene(101, 37), true);
    auto comment = baseline;
    // Length 8 covers itself and six bytes that look like the start of a frame header. A scan that
    // searched for 0xFF 0xC0 without stepping over whole segments would take its size from here.
    const std::vector<uint8_t> com = {0xFF, 0xFE, 0, 8, 0xFF, 0xC0, 0, 17, 0, 1};
    comment.insert(comment.begin() + 2, com.begin(), com.end());
    auto fill = baseline;
    // The standard allows any number of 0xFF bytes before a marker's code, so the scanner has to
    // skip them instead of reading 0xFF as the code.
    fill.insert(fill.begin() + 2, {0xFF, 0xFF, 0xFF});
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {{"baseline", baseline}, {"progressive", progressive}, {"JFIF thumbnail", WithThumbnail(baseline)},
                 {"comment holding a frame marker", comment}, {"fill bytes", fill}};
    for (const Case& c : cases) {
        CImageDecodeInfo info;
        EXPECT_TRUE(ScanJpegSize(c.file.data(), c.file.size(), info)) << c.what;
        // The scanner reports the width in pixels, 101, where decoding to indices would leave the
        // padded 104.
        EXPECT_EQ(info.width, 101) << c.what;
        EXPECT_EQ(info.height, 37) << c.what;
        CSurface s;
        EXPECT_TRUE(jpeg::Decode(s, c.file.data(), c.file.size(), 0, -1)) << c.what;
        EXPECT_EQ(s.width, 101) << c.what;
    }
    // No frame header: the scan ends at the data's end.
    for (const std::vector<uint8_t>& junk : {std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF},
                                             std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xFF},
                                             std::vector<uint8_t>{0xFF, 0xC0, 0, 17, 8, 0},
                                             std::vector<uint8_t>(300, 0x12), std::vector<uint8_t>{}}) {
        // In turn: a segment claiming 0x7FFF bytes in a six-byte file, fill bytes with no code
        // after them, a frame header cut before its size, bytes with no marker, and no data.
        CImageDecodeInfo info;
        EXPECT_FALSE(ScanJpegSize(junk.data(), junk.size(), info));
        EXPECT_EQ(GetJpegDecoder().Decode(junk.data(), junk.size(), info), CJpegDecoder::kFailed);
    }
}

TEST_F(Jpeg, CutAndDamagedFilesFail) {
    const auto file = demo::EncodeJpeg(64, 48, Scene(64, 48));
    auto cut = file;
    cut.resize(file.size() * 2 / 3);  // inside the scan data
    auto header = file;
    header.resize(200);
    // Markers in the middle of the scan data.
    size_t scan = 2;
    while (scan + 1 < file.size() && !(file[scan] == 0xFF && file[scan + 1] == 0xDA)) ++scan;
    // The start-of-scan marker must have been found with enough data behind it for the damage
    // below, which reaches 80 bytes past it.
    ASSERT_LT(scan + 100, file.size());
    auto bad = file;
    // Starting 40 bytes on clears the scan header. In coded data a real 0xFF byte is followed by
    // 0, so each of these twenty pairs reads as a marker.
    for (size_t i = scan + 40; i < scan + 80; i += 2) {
        bad[i] = 0xFF;
        bad[i + 1] = 0xD4;
    }
    for (const std::vector<uint8_t>* f : {&cut, &header, &bad}) {
        CSurface s;
        // For a cut scan libjpeg on its own merely warns and fills in the rest, so Decode has to
        // turn that into a failure.
        EXPECT_FALSE(jpeg::Decode(s, f->data(), f->size(), 0, -1));
    }
    std::vector<uint8_t> buffer(64);
    CImageDecodeInfo info;
    info.pixels = buffer.data();
    info.capacity = buffer.size();
    EXPECT_EQ(GetJpegDecoder().Decode(file.data(), 0, info), CJpegDecoder::kFailed) << "nothing to read";
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    EXPECT_EQ(GetJpegDecoder().Decode(text.data(), text.size(), info), CJpegDecoder::kFailed);
    // The decoder is fine afterwards.
    CSurface s;
    // The undamaged file must decode after all the failures above, so a failed run may not leave
    // anything behind that spoils the next.
    EXPECT_TRUE(jpeg::Decode(s, file.data(), file.size(), 0, -1));
}

TEST_F(Jpeg, TheDemoPictureLoads) {
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    CSurface s;
    ASSERT_TRUE(s.LoadImage("RECURSOS\\DEMO\\estadio.jpg"));
    EXPECT_EQ(s.Size(), (CGfxPoint{160, 120}));
}

}  // namespace
