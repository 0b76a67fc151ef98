/*
 * Checks how surface descriptions are built and classified, and which display modes a driver
 * record keeps. The description tests need no driver: they fill a CSurfaceDesc and compare its
 * flags, capabilities and masks, or turn it back into a format code. The mode tests feed such
 * descriptions to the enumeration callback or ask the global driver list for its first device.
 * That list is shared state, so the fixture shuts it down around each of its tests.
 */
#include <gtest/gtest.h>

#include "render3d/display_modes.h"
#include "toolkit/surface.h"

namespace {

CSurfaceDesc Described(int bits, uint32_t flags, uint32_t green) {
    CSurfaceDesc d;
    d.pixelFormat.bitCount = uint32_t(bits);
    d.pixelFormat.flags = flags;
    d.pixelFormat.greenMask = green;
    return d;
}

// The driver records are global: each test starts and ends without them.
class DisplayModes : public ::testing::Test {
protected:
    void SetUp() override { ShutdownDisplayDrivers(); }
    void TearDown() override { ShutdownDisplayDrivers(); }
};

}  // namespace

TEST(PixelFormat, Codes) {
    // In 16 bits the green mask and the alpha flag decide: 0x07E0 gives 16, 0x03E0 gives 17 or,
    // with alpha, 18, and 0x00F0 with alpha gives 19. An unknown mask, or 8 bits without the
    // palette flag, gives 0; 12 bits come back as the plain bit count.
    const struct { int bits; uint32_t flags, green; int code; } cases[] = {
        {8, kPfPaletteIndexed8, 0, 8}, {8, 0, 0, 0},
        {16, 0, 0x07E0, 16},           {16, 0, 0x03E0, 17},
        {16, kPfAlphaPixels, 0x03E0, 18}, {16, kPfAlphaPixels, 0x00F0, 19},
        {16, 0, 0x0FF0, 0},            {24, 0, 0xFF00, 24},
        {32, 0, 0xFF00, 32},           {12, 0, 0, 12},
    };
    for (auto c : cases) EXPECT_EQ(GetPixelFormatCode(Described(c.bits, c.flags, c.green)), c.code) << c.bits;
    // Every format described classifies as itself.
    for (int code : {8, 16, 17, 18, 19, 24, 32}) {
        CSurfaceDesc d;
        MakeSurfaceDesc(d, 64, 32, code, 0, -1);
        EXPECT_EQ(GetPixelFormatCode(d), code);
        // Clearing the low three bits turns codes 17, 18 and 19 into 16 and leaves 8, 24 and 32 as
        // they are.
        EXPECT_EQ(d.pixelFormat.bitCount, uint32_t(code & ~7));
    }
}

TEST(SurfaceDesc, CapabilitiesAndValidFields) {
    CSurfaceDesc d;
    MakeSurfaceDesc(d, 640, 480, kFormat8, 0, -1);
    EXPECT_EQ(d.size, 108u);
    EXPECT_EQ(d.pixelFormat.size, 32u);
    EXPECT_EQ(d.caps, kCapsOffscreenPlain | kCaps3DDevice | kCapsSystemMemory);
    EXPECT_EQ(d.flags, kSdCaps | kSdHeight | kSdWidth | kSdPixelFormat);
    EXPECT_EQ(d.pixelFormat.flags, kPfRgb | kPfPaletteIndexed8);
    // Without the video-memory flag, always system memory.
    MakeSurfaceDesc(d, 256, 256, kFormat565, kSurfaceTexture, 0);
    EXPECT_EQ(d.caps, kCapsTexture | kCapsSystemMemory);
    // The last argument is the colour key: 0 is a real key and sets the flag, while -1 means none,
    // as the exact flags above show.
    EXPECT_EQ(d.flags & kSdColourKeySource, kSdColourKeySource);
    EXPECT_EQ(d.colourKeyLow, 0u);
    MakeSurfaceDesc(d, 256, 256, kFormat565, kSurfaceTexture | kSurfaceVideoMemory, -1);
    EXPECT_EQ(d.caps, kCapsTexture);
    // A z-buffer: depth in its own field, no pixel format.
    MakeSurfaceDesc(d, 640, 480, kFormat565, kSurfaceZBuffer | kSurfaceVideoMemory, -1);
    EXPECT_EQ(d.caps, kCapsZBuffer);
    // The description is reused from the texture case, so the exact comparison also proves that
    // its pixel format and colour key flags were cleared.
    EXPECT_EQ(d.flags, kSdCaps | kSdHeight | kSdWidth | kSdZBufferBitDepth);
    EXPECT_EQ(d.zBufferBitDepth, 16u);
    MakeSurfaceDesc(d, 8, 8, kFormat4444, 0, -1);
    EXPECT_EQ(d.pixelFormat.alphaMask, 0xF000u);
    EXPECT_EQ(d.pixelFormat.flags, kPfRgb | kPfAlphaPixels);
    MakePrimarySurfaceDesc(d, 2);
    EXPECT_EQ(d.flags, kSdCaps | kSdBackBufferCount);
    EXPECT_EQ(d.backBufferCount, 2);
    EXPECT_EQ(d.caps, kCapsPrimarySurface | kCaps3DDevice | kCapsFlip | kCapsComplex);
    MakePrimarySurfaceDesc(d, 0);
    // Without back buffers the count field is not marked valid, and the flip and complex
    // capabilities go with it.
    EXPECT_EQ(d.flags, kSdCaps);
    EXPECT_EQ(d.caps, kCapsPrimarySurface | kCaps3DDevice);
}

TEST_F(DisplayModes, OnlyEightBitModesAreKept) {
    CDisplayDriver driver;
    driver.InitPrimary("test");
    EXPECT_EQ(driver.isPrimary, 1);
    CDisplayDevice none;
    EXPECT_FALSE(none.HasDisplayMode(640, 480));
    // Several devices before: exactly one after.
    driver.devices.InitItems(3);
    ASSERT_TRUE(driver.EnumModesWithout3D());
    ASSERT_EQ(driver.devices.count, 1);
    CDisplayDevice& dev = driver.devices.data[0];
    const int before = dev.modes.count;
    // 640 x 480 offered again in 8, 16 and 32 bits adds one entry.
    for (int bits : {8, 16, 32}) {
        CSurfaceDesc d;
        MakeSurfaceDesc(d, 640, 480, bits, 0, -1);
        // The callback returns 1 for the depths it passes over too, so that the enumeration goes
        // on to the next mode.
        EXPECT_EQ(EnumModeCallback(d, &driver), 1);
    }
    // Only the 8-bit offer is added, and it is added even if the size is already listed.
    EXPECT_EQ(dev.modes.count, before + 1);
    driver.Release();
    EXPECT_EQ(driver.devices.count, 0);
    driver.Release();  // harmless twice
    const uint8_t guid[16] = {1, 2, 3};
    driver.InitFromGuid("other", guid);
    EXPECT_EQ(driver.isPrimary, 0);
    EXPECT_EQ(driver.guid[2], 3);
}

TEST_F(DisplayModes, TheBackBufferSizesFromSmallToLarge) {
    // SetUp has just emptied the driver list, so this call has to set the drivers up by itself.
    CDisplayDevice* dev = GetDisplayDevice(0);
    ASSERT_NE(dev, nullptr);
    const int sizes[][2] = {{320, 200}, {320, 240}, {640, 400}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    EXPECT_EQ(dev->modes.count, 7);
    for (auto& s : sizes) EXPECT_TRUE(dev->HasDisplayMode(s[0], s[1])) << s[0];
    // Sizes must match exactly; one row more is no mode.
    EXPECT_FALSE(dev->HasDisplayMode(640, 481));
    // An index past the last device gives null.
    EXPECT_EQ(GetDisplayDevice(1), nullptr);
    EXPECT_EQ(g_displayDrivers.count, 1);
    EXPECT_TRUE(InitDisplayDrivers());  // again: still one driver
    EXPECT_EQ(g_displayDrivers.count, 1);
}
