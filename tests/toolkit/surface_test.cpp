/*
 * Checks pixel surfaces in memory: their row pitch and lifetime, and copies that are clipped,
 * keyed, stretched or overlapping. Sources carry a pattern that encodes each pixel's position, so
 * a copy that starts at the wrong place shows up as a wrong value. Destinations for the clipping
 * cases are filled with a canary value, so a stray write shows up too. The tests build their own
 * surfaces, but the colour table and the live block counter are global, so the counter is compared
 * with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/memory.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

namespace {

// The pattern stays below 200, so a pixel that still holds 250 was not drawn.
constexpr uint8_t kCanary = 250;  // never a pattern value

// A destination with a canary border of 4 pixels around a 16x16 clip.
struct Canvas {
    CSurface s;
    Canvas() {
        EXPECT_TRUE(s.Create(24, 24, kFormat8));
        for (int y = 0; y < 24; ++y) std::memset(s.Row(y), kCanary, 24);
        // Set after Create, which resets the clip to the whole surface. The canary fill above
        // writes through Row and ignores the clip.
        s.clip = CGfxRect(4, 4, 20, 20);
    }
    // The right and bottom edges are exclusive, and r must lie within the 24x24 surface because
    // nothing is checked here.
    int CountNot(uint8_t v, const CGfxRect& r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.Row(y)[x] != v;
        return n;
    }
    // Canary bytes outside the clip that were changed.
    int Damaged() const {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (!s.clip.Contains(x, y)) n += s.Row(y)[x] != kCanary;
        return n;
    }
};

// Source pixel value = (x + 16 * y) % 200, so a copied pixel tells where it came from.
void FillPattern(CSurface& src, int w, int h) {
    ASSERT_TRUE(src.Create(w, h, kFormat8));
    // Values are unique only up to 199. In a 16-wide source, (8, 12) gives 200 and starts again at
    // 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src.Row(y)[x] = uint8_t((x + 16 * y) % 200);
}

}  // namespace

// The three conditions together allow a single pitch for each width: 5 gives 8, while 639 and 640
// both give 640.
TEST(Surface, EightBitPitchIsRoundedUpToFour) {
    for (int w : {1, 2, 3, 4, 5, 639, 640}) {
        CSurface s;
        ASSERT_TRUE(s.Create(w, 3, kFormat8));
        EXPECT_EQ(s.pitch % 4, 0) << w;
        EXPECT_GE(s.pitch, w);
        EXPECT_LT(s.pitch, w + 4);
    }
    CSurface s;
    EXPECT_FALSE(s.Create(0, 10, kFormat8));
    EXPECT_FALSE(s.Create(10, 10, 12));
}

TEST(Surface, FreshAndCreatedState) {
    CSurface s;
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(s.colourKey, -1);
    EXPECT_EQ(s.clip, CGfxRect::Empty());
    ASSERT_TRUE(s.Create(7, 5, kFormat565, 0, 3));
    EXPECT_EQ(s.clip, CGfxRect(0, 0, 7, 5));
    EXPECT_EQ(s.colourKey, 3);
    EXPECT_EQ(s.origin, CGfxPoint{});
    // Release drops the pixels and resets the key to -1, but leaves the size as it was.
    s.Release();
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(s.colourKey, -1);
    EXPECT_EQ(s.width, 7);  // size stays
}

struct ClipCase {
    const char* name;
    CGfxRect dest;
    int sx, sy;
    CGfxRect expectDrawn;  // in destination pixels
    // A value of -1 marks a case where nothing may be drawn; expectDrawn is then not used.
    int firstValue;        // source value at the drawn area's top-left
};

TEST(Surface, BlitClipsOnEverySideWithoutTouchingCanaries) {
    // In "all sides" the target starts at -5 and the clip at 4, so 9 columns and 9 rows are
    // skipped and the first value is 9 + 144 = 153. The source has only 16 - 9 = 7 pixels left
    // each way, so drawing ends at 4 + 7 = 11.
    const ClipCase cases[] = {
        {"inside", {6, 6, 10, 10}, 0, 0, {6, 6, 10, 10}, 0},
        {"left", {0, 6, 8, 10}, 0, 0, {4, 6, 8, 10}, 4},
        {"top", {6, 0, 10, 8}, 0, 0, {6, 4, 10, 8}, 4 * 16},
        {"right", {16, 6, 30, 10}, 0, 0, {16, 6, 20, 10}, 0},
        {"bottom", {6, 16, 10, 30}, 0, 0, {6, 16, 10, 20}, 0},
        {"all sides", {-5, -5, 40, 40}, 0, 0, {4, 4, 11, 11}, 9 + 9 * 16},
        {"outside", {30, 30, 40, 40}, 0, 0, {0, 0, 0, 0}, -1},
    };
    CSurface src;
    FillPattern(src, 16, 16);
    for (const ClipCase& c : cases) {
        Canvas dst;
        // A blit that is clipped away completely still reports success.
        EXPECT_TRUE(dst.s.Blit(c.dest, src, c.sx, c.sy)) << c.name;
        EXPECT_EQ(dst.Damaged(), 0) << c.name;
        if (c.firstValue < 0) {
            EXPECT_EQ(dst.CountNot(kCanary, CGfxRect(0, 0, 24, 24)), 0) << c.name;
            continue;
        }
        const CGfxRect d = c.expectDrawn;
        EXPECT_EQ(dst.s.Row(d.top)[d.left], c.firstValue) << c.name;
        // Works because no pattern value equals the canary: every drawn pixel differs from it, so
        // the count must be the full area.
        EXPECT_EQ(dst.CountNot(kCanary, d), d.Width() * d.Height()) << c.name;
        // Nothing outside the expected area changed.
        int changed = 0;
        // Damaged looks only outside the clip; this also finds stray pixels inside the clip but
        // beyond the expected area.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (!d.Contains(x, y)) changed += dst.s.Row(y)[x] != kCanary;
        EXPECT_EQ(changed, 0) << c.name;
    }
}

TEST(Surface, LeftClipOfTenTakesSourceTenFurtherRight) {
    CSurface src, dst;
    FillPattern(src, 16, 4);
    ASSERT_TRUE(dst.Create(20, 4, kFormat8));
    dst.clip = CGfxRect(10, 0, 20, 4);
    ASSERT_TRUE(dst.Blit(CGfxRect(0, 0, 16, 4), src, 0, 0));
    EXPECT_EQ(dst.Row(0)[10], 10);
    EXPECT_EQ(dst.Row(1)[15], 15 + 16);
}

TEST(Surface, SmallSourceIsNeverReadOutsideItsPixels) {
    // A 1x1 stand-in image drawn over a whole screen copies one pixel only.
    std::vector<uint8_t> cell(4, 0);
    cell[0] = 77;
    CSurface src, dst;
    ASSERT_TRUE(src.CreateOverMemory(cell.data(), 1, 1, kFormat8, -1, 4));
    ASSERT_TRUE(dst.Create(640, 480, kFormat8));
    ASSERT_TRUE(dst.Blit(CGfxRect(0, 0, 640, 480), src, 0, 0));
    // Counting nonzero pixels relies on a new surface starting out as zeros.
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) drawn += dst.Row(y)[x] != 0;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(dst.Row(0)[0], 77);
    // A negative source point starts the picture further in.
    CSurface dst2;
    ASSERT_TRUE(dst2.Create(8, 8, kFormat8));
    ASSERT_TRUE(dst2.Blit(CGfxRect(0, 0, 8, 8), src, -3, -2));
    EXPECT_EQ(dst2.Row(2)[3], 77);
    EXPECT_EQ(dst2.Row(0)[0], 0);
}

TEST(Surface, KeyedBlits) {
    CSurface src;
    ASSERT_TRUE(src.Create(4, 1, kFormat8, 0, 5));
    // Holds the key 5 twice and also a 0, so that skipping the key and skipping index 0 give
    // different results.
    const uint8_t px[4] = {5, 1, 5, 0};
    std::memcpy(src.Row(0), px, 4);

    CSurface d8;
    ASSERT_TRUE(d8.Create(4, 1, kFormat8));
    std::memset(d8.Row(0), 9, 4);
    ASSERT_TRUE(d8.Blit(CGfxRect(0, 0, 4, 1), src, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(d8.Row(0), d8.Row(0) + 4), (std::vector<uint8_t>{9, 1, 9, 0}));

    // Onto 16 bits a keyed 8-bit source leaves index 0 out, whatever the key.
    for (int i = 0; i < 256; ++i) g_colour16Tables[0][i] = uint16_t(0x1000 + i);
    CSurface d16;
    ASSERT_TRUE(d16.Create(4, 1, kFormat565));
    auto* row = reinterpret_cast<uint16_t*>(d16.Row(0));
    for (int x = 0; x < 4; ++x) row[x] = 0xBEEF;
    ASSERT_TRUE(d16.Blit(CGfxRect(0, 0, 4, 1), src, 0, 0));
    // The pixel equal to the key is converted like any other, while the last one, index 0, keeps
    // 0xBEEF.
    EXPECT_EQ(row[0], 0x1005);
    EXPECT_EQ(row[1], 0x1001);
    EXPECT_EQ(row[3], 0xBEEF);
    // Without a key every byte converts.
    src.colourKey = -1;
    ASSERT_TRUE(d16.Blit(CGfxRect(0, 0, 4, 1), src, 0, 0));
    EXPECT_EQ(row[3], 0x1000);
}

TEST(Surface, BorrowedMemoryAndPitchZero) {
    const int before = g_liveBlocks;
    uint8_t mem[12] = {};
    {
        CSurface s;
        ASSERT_TRUE(s.CreateOverMemory(mem, 3, 4, kFormat8, -1, 0));
        // A pitch of 0 means the width itself, without rounding up to 4. Four rows of 3 fill the
        // 12 bytes exactly, and mem[11] is the last pixel.
        EXPECT_EQ(s.pitch, 3);
        EXPECT_TRUE(s.borrowed);
        s.FillRect(CGfxRect(0, 0, 3, 4), 4);
    }  // releasing must not free the borrowed memory
    EXPECT_EQ(mem[11], 4);
    EXPECT_EQ(g_liveBlocks, before);
    CSurface own;
    ASSERT_TRUE(own.Create(3, 3, kFormat8));
    EXPECT_EQ(g_liveBlocks, before + 1);
    own.Release();
    EXPECT_EQ(g_liveBlocks, before);
}

TEST(Surface, FillAndOriginAndMapPoint) {
    CSurface s;
    ASSERT_TRUE(s.Create(10, 10, kFormat8));
    // Set before ClipTo, which shifts its rectangle by the origin.
    s.origin = {2, 3};
    s.ClipTo(CGfxRect(0, 0, 4, 4));  // caller coordinates: (2,3)-(6,7)
    EXPECT_EQ(s.clip, CGfxRect(2, 3, 6, 7));
    ASSERT_TRUE(s.FillRect(CGfxRect(-10, -10, 100, 100), 8));
    int filled = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) filled += s.Row(y)[x] == 8;
    EXPECT_EQ(filled, 16);
    CGfxPoint p{0, 0};
    EXPECT_TRUE(s.MapPoint(p));
    EXPECT_EQ(p, (CGfxPoint{2, 3}));
    // With the origin added this is (6, 3), and x 6 is the exclusive right edge of the clip.
    CGfxPoint q{4, 0};
    EXPECT_FALSE(s.MapPoint(q));
}

TEST(Surface, StretchBlitScalesAndRefusesOtherFormats) {
    CSurface src, dst, d16;
    FillPattern(src, 2, 2);
    ASSERT_TRUE(dst.Create(4, 4, kFormat8));
    // The source is 0, 1 over 16, 17 and each pixel becomes a 2x2 block, so column 1 still shows 0
    // and column 2 shows 1.
    ASSERT_TRUE(dst.StretchBlit(CGfxRect(0, 0, 4, 4), src, CGfxRect(0, 0, 2, 2)));
    EXPECT_EQ(dst.Row(0)[1], 0);
    EXPECT_EQ(dst.Row(0)[2], 1);
    EXPECT_EQ(dst.Row(3)[3], 17);
    ASSERT_TRUE(d16.Create(4, 4, kFormat565));
    EXPECT_FALSE(d16.StretchBlit(CGfxRect(0, 0, 4, 4), src, CGfxRect(0, 0, 2, 2)));
    // The source rectangle is clipped to the source.
    ASSERT_TRUE(dst.StretchBlit(CGfxRect(0, 0, 4, 4), src, CGfxRect(0, 0, 50, 50)));
    EXPECT_EQ(dst.Row(3)[3], 17);
}

// Row 7 must get the old row 5, which is 3 + 80 = 83 at column 3. A plain copy from the top down
// would overwrite rows before reading them and leave 19 there, the value from row 1.
TEST(Surface, OverlappingBlitWithinOneSurface) {
    CSurface s;
    FillPattern(s, 8, 8);
    ASSERT_TRUE(s.Blit(CGfxRect(0, 2, 8, 8), s, 0, 0));  // move down by two rows
    EXPECT_EQ(s.Row(2)[3], 3);
    EXPECT_EQ(s.Row(7)[3], 3 + 5 * 16);
}
