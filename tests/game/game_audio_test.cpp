// The game's music start-up and shutdown on a real (dummy) SDL audio device
// with real audio threads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/audio_state.h"
#include "audio/jukebox.h"
#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "frame/config.h"
#include "game/game_audio.h"
#include "platform/sound.h"
#include "toolkit/display_state.h"

namespace {

class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAudioState(); }
    void TearDown() override {
        ResetAudioState();
        g_soundOn = 1;
    }
};

TEST_F(GameAudioTest, StartUpPlaysTheMenuModuleAndStopsCleanly) {
    CConfig config;
    StartUpGameAudio(config);
    ASSERT_NE(g_jukebox, nullptr);
    if (!IsSoundAvailable()) GTEST_SKIP() << "no SDL audio device here";
    EXPECT_STREQ(plat::GetSoundDevice()->Name(), "sdl");
    EXPECT_EQ(g_jukebox->trackNames.count, 6);
    PlayStartMenuMusic();
    // Within a few seconds the jukebox's thread has the menu's module playing
    // and the device is pulling it.
    uint32_t firstCursor = 0;
    bool playing = false;
    for (int i = 0; i < 400 && !playing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        CLockGuard g(&g_jukebox->lock);
        CModPlayer* p = g_jukebox->currentPlayer;
        playing = p && p->IsPlaying() && p->outputBuffer;
        if (playing) firstCursor = p->outputBuffer->PlayCursor();
    }
    ASSERT_TRUE(playing);
    EXPECT_STREQ(g_jukebox->trackNames[g_jukebox->currentTrack].text, "musicas\\quorvel5.s3m");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    {
        CLockGuard g(&g_jukebox->lock);
        CModPlayer* p = g_jukebox->currentPlayer;
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsPlaying());
        EXPECT_NE(p->outputBuffer->PlayCursor(), firstCursor);
        EXPECT_EQ(p->quarterReady, 1);
    }
    ShutDownGameAudio(config);
    EXPECT_EQ(g_jukebox, nullptr);
    EXPECT_EQ(IsSoundAvailable(), 0);
    EXPECT_TRUE(config.musicOn);
    EXPECT_EQ(config.musicVolume, 100);
}

TEST_F(GameAudioTest, WithoutASoundDeviceMusicAndEffectsGoOff) {
    plat::SetSoundDevice(std::make_shared<plat::NullSoundDevice>());
    CConfig config;
    StartUpGameAudio(config);
    EXPECT_FALSE(config.musicOn);
    EXPECT_FALSE(config.soundOn);
    EXPECT_EQ(g_jukebox->IsEnabled(), 0);
    PlayStartMenuMusic();
    EXPECT_EQ(g_jukebox->currentTrack, -1);
    ShutDownGameAudio(config);
    EXPECT_FALSE(config.musicOn);
    EXPECT_EQ(g_jukebox, nullptr);
}

}  // namespace
