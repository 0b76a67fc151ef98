// Video clips: the demo clips played into a surface, frame by frame, in the
// display palette; stop and play again; clips that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/audio_thread.h"
#include "audio/sound_device.h"
#include "image_fixture.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

uint32_t g_now = 0;
// Each reading is a frame later, so no update has to wait.
uint32_t Racing() { return g_now += 40; }

class Video : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 5000;
        plat::SetTimeSource(&Racing);
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    }
    void TearDown() override { plat::SetTimeSource(nullptr); }

    // Frames until the clip ends; the first one's pixels.
    static int PlayThrough(CSurface& s, std::vector<uint8_t>& first) {
        int frames = 0;
        while (frames < 100 && s.UpdateVideoFrame()) {
            if (frames++ == 0) first = SurfaceRows(s);
        }
        return frames;
    }
    // The mean palette colour over a band of rows.
    static CGfxColour Mean(const CSurface& s, int top, int bottom) {
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < s.width; ++x, ++n) {
                const CPaletteEntry& e = g_palette.entries[s.Row(y)[x]];
                r += e.red;
                g += e.green;
                b += e.blue;
            }
        return CGfxColour(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n));
    }

    TempFolders folders;
    GamePalette palette;
};

TEST_F(Video, DemoClipsPlayIntoASurfaceInTheDisplayPalette) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    for (const char* path : {"RECURSOS\\DEMO\\clip.mpg", "recursos\\demo\\CLIP.AVI"}) {
        CSurface s;
        ASSERT_TRUE(s.LoadImage(path, 1, 5)) << path;
        EXPECT_TRUE(s.IsVideo());
        EXPECT_EQ(s.Size(), (CGfxPoint{64, 48}));
        EXPECT_EQ(s.format, kFormat8);
        EXPECT_EQ(s.colourKey, -1) << "a clip has no colour key";
        EXPECT_EQ(s.clip, CGfxRect(0, 0, 64, 48));
        EXPECT_FALSE(s.UpdateVideoFrame()) << "opened stopped";

        ASSERT_TRUE(s.PlayVideo());
        std::vector<uint8_t> first;
        EXPECT_EQ(PlayThrough(s, first), 10) << path;
        // Sky above, the stand's red seats in the middle rows, grass below.
        const CGfxColour sky = Mean(s, 0, 12), grass = Mean(s, 30, 48);
        EXPECT_GT(sky.blue, sky.red + 60) << path;
        EXPECT_GT(grass.green, grass.red + 50) << path;
        EXPECT_GT(grass.green, grass.blue + 40) << path;
        EXPECT_FALSE(s.UpdateVideoFrame()) << "after the last frame";

        // Stopped and played again, it starts from its first frame.
        ASSERT_TRUE(s.StopVideo());
        EXPECT_FALSE(s.UpdateVideoFrame());
        ASSERT_TRUE(s.PlayVideo());
        std::vector<uint8_t> again;
        EXPECT_EQ(PlayThrough(s, again), 10) << path;
        EXPECT_TRUE(again == first) << path;
        // Stopped halfway, the same.
        ASSERT_TRUE(s.StopVideo());
        ASSERT_TRUE(s.PlayVideo());
        ASSERT_TRUE(s.UpdateVideoFrame());
        ASSERT_TRUE(s.UpdateVideoFrame());
        ASSERT_TRUE(s.StopVideo());
        ASSERT_TRUE(s.PlayVideo());
        ASSERT_TRUE(s.UpdateVideoFrame());
        EXPECT_TRUE(SurfaceRows(s) == first) << path;

        s.Release();
        EXPECT_FALSE(s.IsVideo());
        EXPECT_FALSE(s.PlayVideo());
    }
}

TEST_F(Video, ClipsThatCannotBeOpenedLeaveAnEmptySurface) {
    PutDataFile(folders, "clips\\junk.avi", std::vector<uint8_t>(4000, 0x41));
    PutDataFile(folders, "clips\\empty.mpg", {});
    plat::SetDataRoot(folders.data);
    for (const char* path : {"clips\\junk.avi", "clips\\empty.mpg", "clips\\gone.mpg", "..\\clips\\junk.avi"}) {
        CSurface s;
        ASSERT_TRUE(s.Create(4, 4, kFormat8));
        EXPECT_FALSE(s.LoadVideo(path)) << path;
        EXPECT_FALSE(s.HasPixels()) << path;
        EXPECT_FALSE(s.IsVideo()) << path;
        EXPECT_FALSE(s.UpdateVideoFrame());
        EXPECT_FALSE(s.StopVideo());
    }
    // Through the entry point a missing clip leaves the 1 x 1 picture.
    CSurface s;
    EXPECT_FALSE(s.LoadImage("clips\\gone.avi"));
    EXPECT_EQ(s.Size(), (CGfxPoint{1, 1}));
}

// A fake sound device with the audio threads stepped by the test.
class VideoSound : public Video {
protected:
    void SetUp() override {
        Video::SetUp();
        ResetAudioState();
        fake = std::make_shared<plat::FakeSoundDevice>(22000);
        plat::SetSoundDevice(fake);
        SetAudioThreadsManual(true);
        ASSERT_EQ(InitDirectSound(nullptr), 1);
    }
    void TearDown() override {
        ResetAudioState();
        fake.reset();
        Video::TearDown();
    }
    int Loudest(uint32_t frames) {
        int peak = 0;
        for (int16_t v : fake->Render(frames)) peak = std::max(peak, std::abs(int(v)));
        return peak;
    }
    std::shared_ptr<plat::FakeSoundDevice> fake;
};

TEST_F(VideoSound, TheClipsSoundGoesToTheSoundDevice) {
    for (const char* path : {"RECURSOS\\DEMO\\clip.mpg", "RECURSOS\\DEMO\\clip.avi"}) {
        CSurface s;
        ASSERT_TRUE(s.LoadVideo(path)) << path;
        EXPECT_EQ(fake->BufferCount(), 1u) << path;
        AdvanceAudioClock(100);
        EXPECT_EQ(Loudest(2000), 0) << "silent until it plays";
        ASSERT_TRUE(s.PlayVideo());
        AdvanceAudioClock(70);  // the feeder fills the first quarter and starts it
        EXPECT_GT(Loudest(2000), 1000) << path;
        ASSERT_TRUE(s.StopVideo());
        EXPECT_EQ(Loudest(2000), 0) << "stopped with the picture";
        s.Release();
        EXPECT_EQ(fake->BufferCount(), 0u) << path;
    }
}

TEST_F(Video, AClipMovesWithItsSurface) {
    CSurface a;
    ASSERT_TRUE(a.LoadVideo("RECURSOS\\DEMO\\clip.mpg"));
    ASSERT_TRUE(a.PlayVideo());
    CSurface b(std::move(a));
    EXPECT_FALSE(a.IsVideo());
    EXPECT_FALSE(a.HasPixels());
    EXPECT_TRUE(b.IsVideo());
    EXPECT_TRUE(b.UpdateVideoFrame());
}

}  // namespace
