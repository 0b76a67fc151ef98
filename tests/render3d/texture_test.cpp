// Textures and the shared texture cache: names, holders, failed loads and the
// aligned texel page.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "core/memory.h"
#include "frame/packagemanager.h"
#include "platform/temp_roots.h"
#include "render3d/raster.h"
#include "render3d/texture.h"
#include "toolkit/image.h"
#include "toolkit/palette.h"

namespace {

class TextureCacheTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        PackageThreadExit();
        g_textureCache.Clear();
    }
    void TearDown() override {
        g_textureCache.Clear();
        PackageThreadExit();
        TempRoots::TearDown();
    }
    // An 8-bit picture whose texel (x, y) is (x + 3 y) & 255 at a data path.
    void WritePicture(const std::string& relative, int w, int h) {
        CSurface s;
        ASSERT_TRUE(s.Create(w, h, kFormat8));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.Row(y)[x] = uint8_t(x + 3 * y);
        CPaletteEntry palette[256] = {};
        const std::vector<uint8_t> b = bmp::Encode(s, palette);
        Put(data_ + "/" + relative, std::string(b.begin(), b.end()));
    }
};

TEST_F(TextureCacheTest, NamesAreCaseInsensitiveAndEveryHolderReleases) {
    WritePicture("datsim/red.bmp", 256, 256);
    CTexture* t = g_textureCache.Acquire("red.bmp", "datsim\\red.bmp");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name, "RED.BMP");
    // Found again in upper case without a file: the same texture, one more holder.
    EXPECT_EQ(g_textureCache.Acquire("RED.BMP", nullptr), t);
    EXPECT_EQ(g_textureCache.Holders("Red.Bmp"), 2);
    EXPECT_EQ(g_textureCache.entries[0].refCount, 1);
    EXPECT_EQ(g_textureCache.entries[0].owned, 1);
    g_textureCache.Release("red.BMP");
    EXPECT_EQ(g_textureCache.entries.count, 1);
    g_textureCache.Release("red.bmp");
    // The last release frees the array's storage, not only its entries.
    EXPECT_EQ(g_textureCache.entries.count, 0);
    EXPECT_EQ(g_textureCache.entries.data, nullptr);
    g_textureCache.Release("red.bmp");  // once gone, further releases do nothing
    EXPECT_EQ(g_textureCache.entries.count, 0);
}

TEST_F(TextureCacheTest, MissingNamesAndFailedLoadsLeaveTheCacheAsItWas) {
    WritePicture("datsim/red.bmp", 256, 256);
    const int blocks = g_liveBlocks;
    EXPECT_EQ(g_textureCache.Acquire("net.bmp", nullptr), nullptr);
    EXPECT_EQ(g_textureCache.entries.count, 0);
    EXPECT_EQ(g_textureCache.Acquire("net.bmp", "simuldat\\modelos\\red.bmp"), nullptr);
    EXPECT_EQ(g_textureCache.entries.count, 0);
    EXPECT_EQ(g_liveBlocks, blocks);
    // A second try with another file loads; the name is what is kept.
    CTexture* t = g_textureCache.Acquire("net.bmp", "DATSIM\\RED.BMP");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g_textureCache.Acquire("net.bmp", "no\\such.bmp"), t);
    // A damaged file is the game's exception, and nothing is cached.
    Put(data_ + "/datsim/bad.bmp", "BM not really a bitmap");
    EXPECT_THROW(g_textureCache.Acquire("bad.bmp", "datsim\\bad.bmp"), CGFXException);
    EXPECT_EQ(g_textureCache.Holders("bad.bmp"), 0);
}

TEST_F(TextureCacheTest, EntriesStayInNameOrder) {
    WritePicture("a.bmp", 8, 8);
    const char* names[] = {"mid", "ZED", "alpha", "Beta", "mad"};
    for (const char* n : names) ASSERT_NE(g_textureCache.Acquire(n, "a.bmp"), nullptr) << n;
    ASSERT_EQ(g_textureCache.entries.count, 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(std::strcmp(g_textureCache.entries[i - 1].texture->name, g_textureCache.entries[i].texture->name), 0);
    g_textureCache.Release("MAD");
    EXPECT_EQ(g_textureCache.entries.count, 4);
    for (const char* n : names) EXPECT_EQ(g_textureCache.Holders(n), std::strcmp(n, "mad") != 0) << n;
    EXPECT_TRUE(g_textureCache.RestorePalettes());
}

TEST_F(TextureCacheTest, TheTexelPageIsAlignedMadeOnceAndPadsSmallPictures) {
    WritePicture("big.bmp", 256, 256);
    WritePicture("small.bmp", 20, 10);
    CTexture* big = g_textureCache.Acquire("big", "big.bmp");
    ASSERT_NE(big, nullptr);
    uint8_t* page = big->GetTexelPage();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(page) % kTexelPageSize, 0u);
    EXPECT_EQ(big->GetTexelPage(), page);
    EXPECT_EQ(page[0], 0);
    EXPECT_EQ(page[1 * 256 + 5], 8);
    EXPECT_EQ(page[255 * 256 + 255], uint8_t(255 + 3 * 255));
    // Reloading the picture keeps the page made from the first one.
    ASSERT_TRUE(big->LoadFile("small.bmp", 0, -1));
    EXPECT_EQ(big->GetTexelPage(), page);
    EXPECT_EQ(page[255 * 256 + 255], uint8_t(255 + 3 * 255));

    CTexture* small = g_textureCache.Acquire("small", "small.bmp");
    ASSERT_NE(small, nullptr);
    const uint8_t* p = small->GetTexelPage();
    EXPECT_EQ(p[9 * 256 + 19], uint8_t(19 + 27));
    EXPECT_EQ(p[10 * 256 + 0], 0);   // below the picture
    EXPECT_EQ(p[0 * 256 + 30], 0);   // beside it
}

}  // namespace
