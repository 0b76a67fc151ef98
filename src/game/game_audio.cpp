#include "game/game_audio.h"

#include <chrono>
#include <new>
#include <thread>

#include "audio/audio_thread.h"
#include "audio/jukebox.h"
#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "core/exception.h"
#include "frame/config.h"
#include "toolkit/display_state.h"

namespace {

const struct {
    const char* name;
    int category;
} kPlaylist[] = {
    {"musicas\\quorvel0.s3m", 0}, {"musicas\\quorvel1.s3m", 0}, {"musicas\\quorvel2.s3m", 0},
    {"musicas\\quorvel3.s3m", 0}, {"musicas\\quorvel5.s3m", 0}, {"musicas\\quorvel5.s3m", 1},
};

// Fades the playing module to silence and waits until it is there; then the
// module is dropped. The jukebox's volume is 0 meanwhile.
void FadeOutMusic(uint16_t& volumeBefore) {
    {
        CLockGuard g(&g_jukebox->lock);
        volumeBefore = g_jukebox->musicVolume;
        g_jukebox->musicVolume = 0;
        if (g_jukebox->currentPlayer) g_jukebox->currentPlayer->FadeVolume(0, 2000);
    }
    // A device that stops taking sound never ends the fade: the wait gives
    // up after a few seconds rather than hang the game.
    for (int pass = 0; pass < 200; ++pass) {
        {
            CLockGuard g(&g_jukebox->lock);
            if (!g_jukebox->currentPlayer || g_jukebox->currentPlayer->IsFadeDone()) break;
        }
        if (AudioThreadsManual()) AdvanceAudioClock(100);
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    CLockGuard g(&g_jukebox->lock);
    g_jukebox->DropPlayer();
}

void Play(int category, int low, int high) {
    if (!g_jukebox) return;
    uint16_t volume = 100;
    FadeOutMusic(volume);
    {
        CLockGuard g(&g_jukebox->lock);
        g_jukebox->musicVolume = volume;
    }
    g_jukebox->PlayCategory(1, category, low, high, 1);
}

}  // namespace

void StartUpGameAudio(CConfig& config) {
    if (!g_jukebox) {
        g_jukebox = new (std::nothrow) CJukebox();
        if (!g_jukebox) throw CGFXException("", CGFXException::kOutOfMemory);
    }
    InitDirectSound(nullptr);
    {
        CLockGuard g(&g_jukebox->lock);
        g_jukebox->musicVolume = config.musicVolume > 100 ? 100 : config.musicVolume;
    }
    g_jukebox->Enable(config.musicOn ? 1 : 0);
    if (!IsSoundAvailable()) {
        g_soundOn = 0;
        config.soundOn = false;
        config.musicOn = false;
        g_jukebox->Enable(0);
    }
    CLockGuard g(&g_jukebox->lock);
    for (const auto& t : kPlaylist) g_jukebox->AddTrack(t.name, t.category);
}

void PlayStartMenuMusic() { Play(1, 1, 1); }

void PlayScreenMusic() { Play(0, 0, 0); }

void ShutDownGameAudio(CConfig& config) {
    if (g_jukebox) {
        config.musicOn = g_jukebox->IsEnabled() != 0;
        uint16_t volume = 100;
        FadeOutMusic(volume);
        config.musicVolume = volume;
        delete g_jukebox;
        g_jukebox = nullptr;
    }
    ShutdownDirectSound();
}
