#include <cstdio>
#include <string>

#include "core/exception.h"
#include "platform/paths.h"
#include "scene_fixture.h"
#include "toolkit/palette.h"
#include "user_folder.h"

namespace {

class SkyTest : public SceneFixture {
protected:
    // A panorama whose every column tells its number: the low byte in the
    // upper half, the high byte in the lower half.
    void NumberedPanorama() {
        ASSERT_TRUE(scene->skyPicture.Create(640, 320, kFormat8));
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 640; ++x) scene->skyPicture.Row(y)[x] = uint8_t(y < 160 ? x & 255 : 0x80 | x >> 8);
    }
    int ColumnShown(int x) const { return At(x, 10) | (At(x, 200) & 3) << 8; }
    // Camera over the centre spot looking up: the horizon sits at the
    // clamp, two thirds of the view.
    void LookUp(int16_t yaw) { Look({0, 0, 10 * M}, yaw, 0x1000); }
};

TEST_F(SkyTest, SettingOffFillsAboveTheHorizonAndHoldsNoSurface) {
    NumberedPanorama();
    view->ownOptions.showSky = 0;
    Look({-60 * M, 0, 10 * M}, 0, 0);
    Clear(0xEE);
    const int h = scene->HorizonRow(ctx);
    ASSERT_GT(h, 0);
    ASSERT_LT(h, 320);
    scene->DrawSky(ctx);
    const uint8_t sky = uint8_t(FindNearestColour(CGfxColour(20, 107, 198)));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; x += 7) ASSERT_EQ(At(x, y), y < h ? sky : 0xEE) << x << "," << y;
    EXPECT_FALSE(scene->skyPicture.HasPixels());
    EXPECT_FALSE(scene->skyStrip.HasPixels());
}

TEST_F(SkyTest, HorizonRows) {
    // Looking steeply down both points lie above the view: no sky.
    Look({0, 0, 40 * M}, 0, -0x3800);
    EXPECT_EQ(scene->HorizonRow(ctx), 0);
    // Looking up the horizon is clamped to two thirds of the view.
    Look({-60 * M, 0, 10 * M}, 0, 0x1000);
    EXPECT_EQ(scene->HorizonRow(ctx), 320);
    // In the stands, pitched less than 10 degrees down: the 30 m point
    // alone; one step further down, the higher of the two.
    CVector far(70 * M, 0, 0), near(30 * M, 0, 0);
    CGfxPoint pf, pn;
    Look({0, 0, 25 * M}, 0, -1820);
    ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &far, &pf);
    ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &near, &pn);
    ASSERT_LT(pf.y, pn.y);
    EXPECT_EQ(scene->HorizonRow(ctx), std::min(pf.y, 320));
    Look({0, 0, 25 * M}, 0, -1819);
    ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &near, &pn);
    EXPECT_EQ(scene->HorizonRow(ctx), std::min(pn.y, 320));
    Look({0, 0, 25 * M - 1}, 0, -1819);
    ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &far, &pf);
    EXPECT_EQ(scene->HorizonRow(ctx), std::min(pf.y, 320));
    // The clamp follows the view's height.
    MakeContext(320, 240);
    Look({-60 * M, 0, 10 * M}, 0, 0x1000);
    EXPECT_EQ(scene->HorizonRow(ctx), 160);
}

TEST_F(SkyTest, PanoramaTurnsWithTheHeading) {
    NumberedPanorama();
    // Heading 0x8000 starts the strip at panorama column 320; the strip
    // runs on round the turn.
    const struct {
        uint16_t yaw;
        int first;
    } cases[] = {{0, 0}, {0x8000, 320}, {0x4000, 480}, {0xC000, 160}, {0x0067, 639}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        LookUp(int16_t(c.yaw));
        Clear();
        scene->DrawSky(ctx);
        const int off = (c.yaw * 640) >> 16;
        EXPECT_EQ(scene->skyCacheOffset, off);
        EXPECT_EQ(ColumnShown(0), c.first);
        for (int x = 0; x < 640; ++x) ASSERT_EQ(ColumnShown(x), (x + 640 - off) % 640) << x;
        EXPECT_EQ(At(5, 319), 0x80 | (((5 + 640 - off) % 640) >> 8));
        EXPECT_EQ(At(5, 320), 0);  // below the horizon: untouched
    }
}

TEST_F(SkyTest, NarrowViewShowsTheWholeTurnAtItsScale) {
    NumberedPanorama();
    MakeContext(320, 240);
    LookUp(int16_t(0x8000));
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyStrip.width, 320);
    EXPECT_EQ(scene->skyStrip.height, 160);
    // Every other panorama column, from 320 on.
    EXPECT_EQ(At(0, 10), 320 & 255);
    EXPECT_EQ(At(1, 10), 322 & 255);
    EXPECT_EQ(At(160, 10), 0);
    EXPECT_EQ(At(319, 10), 318 & 255);
}

TEST_F(SkyTest, StripIsRebuiltOnlyWhenTurningOrLoweringTheHorizon) {
    NumberedPanorama();
    // Find a camera whose horizon lies halfway down the sky's reach.
    int16_t mid = 0;
    for (int16_t p = -0x800; p < 0x800; p += 16) {
        Look({-60 * M, 0, 10 * M}, 0, p);
        const int h = scene->HorizonRow(ctx);
        if (h > 150 && h < 250) {
            mid = p;
            break;
        }
    }
    Look({-60 * M, 0, 10 * M}, 0, mid);
    const int h0 = scene->HorizonRow(ctx);
    ASSERT_GT(h0, 150);
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyCacheHeight, h0);
    scene->skyStrip.Row(0)[3] = 0xAB;  // a mark a rebuild would paint over
    Look({-60 * M, 0, 10 * M}, 0, int16_t(mid - 0x100));  // the horizon moves up
    ASSERT_LT(scene->HorizonRow(ctx), h0);
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyStrip.Row(0)[3], 0xAB);
    EXPECT_EQ(scene->skyCacheHeight, h0);
    LookUp(0);  // down again, past the rows built
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyStrip.Row(0)[3], 3);
    EXPECT_EQ(scene->skyCacheHeight, 320);
    scene->skyStrip.Row(0)[3] = 0xAB;
    LookUp(0x100);  // a turn by one column rebuilds
    scene->DrawSky(ctx);
    EXPECT_NE(scene->skyStrip.Row(0)[3], 0xAB);
    // A change of width makes a new strip.
    MakeContext(800, 600);
    LookUp(0);
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyStrip.width, 800);
}

TEST_F(SkyTest, ShortPanoramaDrawsNoSkyInsteadOfDividingByZero) {
    // One row at half width makes a strip of no rows.
    ASSERT_TRUE(scene->skyPicture.Create(640, 1, kFormat8));
    MakeContext(320, 240);
    LookUp(0);
    Clear(0xEE);
    scene->DrawSky(ctx);
    EXPECT_FALSE(scene->skyStrip.HasPixels());
    EXPECT_EQ(Count(0xEE), 320 * 240);
}

TEST_F(SkyTest, SkyFileOfNoPixelsFailsToLoad) {
    // An 8-bit bitmap of 640 x 0 in the user's folder, which reads look in first.
    const ScopedUserFolder user;
    const std::string path = plat::ResolveWrite(CMatchScene::kSkyFile);
    std::vector<uint8_t> b(54 + 1024, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, 640);
    put32(22, 0);
    b[26] = 1, b[28] = 8;
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    LookUp(0);
    bool threw = false;
    try {
        scene->DrawSky(ctx);
    } catch (const CGFXException& e) {
        threw = std::string(e.text).find("cielo1.bmp") != std::string::npos;
    }
    std::remove(path.c_str());
    EXPECT_TRUE(threw);
    EXPECT_FALSE(scene->skyStrip.HasPixels());
}

TEST_F(SkyTest, DemoPanoramaLoadsOnFirstUse) {
    LookUp(0);
    scene->DrawSky(ctx);
    EXPECT_EQ(scene->skyPicture.width, 640);
    EXPECT_EQ(scene->skyPicture.height, 320);
    EXPECT_EQ(scene->skyStrip.height, 320);
    // Some sky above the horizon, nothing below it.
    EXPECT_NE(At(100, 10), 0);
    EXPECT_EQ(At(100, 400), 0);
}

TEST_F(SkyTest, FrameDrawsTheWorldInOrderAndLeavesTheModelMatrix) {
    view->ownOptions.showSky = 0;
    camera.eye = {-60 * M, 0, 10 * M};
    CMatrix moved;
    moved.SetTranslation({5 * M, 0, 0});
    ctx.SetModelMatrix(moved);
    Clear(0xEE);
    scene->DrawFrame(ctx, camera);
    const uint8_t sky = uint8_t(FindNearestColour(CGfxColour(20, 107, 198)));
    EXPECT_EQ(At(320, 0), sky);
    // The grass lies below the sky and the lines over it.
    EXPECT_NE(At(320, 470), 0xEE);
    EXPECT_EQ(ctx.modelMatrix, CMatrix().SetIdentity());
}

}  // namespace
