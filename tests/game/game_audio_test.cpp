// The game's music start-up and shutdown on a real (dummy) SDL audio device
// with real audio threads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "audio/audio_state.h"
#include "audio/audio_thread.h"
#include "audio/jukebox.h"
#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "frame/config.h"
#include "game/game_audio.h"
#include "platform/display.h"
#include "platform/paths.h"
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

// A device whose opening fails after the game has started (it opens on a
// thread of its own): the music and the effects go off once it is known,
// and are saved so.
TEST_F(GameAudioTest, AnOpeningThatFailsLaterTurnsMusicAndEffectsOff) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    plat::SetSdlSoundOpeningHook([open] { open.wait(); });
    CConfig config;
    config.musicOn = config.soundOn = true;
    StartUpGameAudio(config);
    plat::SetSdlSoundOpeningHook({});
    // Still opening: it counts as a device.
    EXPECT_TRUE(config.musicOn);
    EXPECT_EQ(g_soundOn, 1);
    EXPECT_EQ(IsSoundAvailable(), 1);
    gate.set_value();
    for (int i = 0; i < 500 && plat::GetSoundDevice()->State() == plat::SoundDeviceState::kOpening; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(IsSoundAvailable(), 0);
    PlayStartMenuMusic();
    EXPECT_EQ(g_jukebox->IsEnabled(), 0);
    EXPECT_EQ(g_soundOn, 0);
    EXPECT_EQ(g_jukebox->currentTrack, -1);
    ShutDownGameAudio(config);
    EXPECT_FALSE(config.musicOn);
    EXPECT_FALSE(config.soundOn);
    if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// At the end the music fades out over its own length, on a device that
// takes no sound, and the window answers meanwhile: uncovered, it is shown
// again; the system's quit is kept for the loops.
TEST_F(GameAudioTest, TheLastFadeTakesItsLengthAndTheWindowAnswersMeanwhile) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    plat::SetSoundDevice(std::make_shared<plat::FakeSoundDevice>(22000));
    SetAudioThreadsManual(true);
    auto headless = std::make_unique<plat::HeadlessDisplay>();
    plat::HeadlessDisplay* display = headless.get();
    plat::SetDisplay(std::move(headless));
    ASSERT_TRUE(display->SetMode(640, 480, false, 0, 0));
    CConfig config;
    config.musicOn = true;
    StartUpGameAudio(config);
    PlayStartMenuMusic();
    bool playing = false;
    for (int i = 0; i < 50 && !playing; ++i) {
        AdvanceAudioClock(100);
        CLockGuard g(&g_jukebox->lock);
        playing = g_jukebox->currentPlayer && g_jukebox->currentPlayer->IsPlaying();
    }
    ASSERT_TRUE(playing);
    plat::Event e;
    e.type = plat::EventType::kExpose;
    display->Push(e);
    e.type = plat::EventType::kQuit;
    display->Push(e);
    const int presents = display->presentCount;
    uint32_t fadeStart = 0;
    ShutDownGameAudio(config, [&] { fadeStart = AudioNow(); });
    const uint32_t took = AudioNow() - fadeStart;
    EXPECT_GE(took, 2000u);
    EXPECT_LE(took, 2150u);
    EXPECT_EQ(g_jukebox, nullptr);
    EXPECT_GT(display->presentCount, presents);
    EXPECT_TRUE(g_quitRequested);
    ASSERT_EQ(display->Pending(), 1u);
    EXPECT_TRUE(display->PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kQuit);
    plat::SetDisplay(nullptr);
    g_quitRequested = false;
}

}  // namespace
