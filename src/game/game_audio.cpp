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
#include "toolkit/displaywnd.h"

namespace {

const struct {
    const char* name;
    int category;
} kPlaylist[] = {
    {"musicas\\quorvel0.s3m", 0}, {"musicas\\quorvel1.s3m", 0}, {"musicas\\quorvel2.s3m", 0},
    {"musicas\\quorvel3.s3m", 0}, {"musicas\\quorvel5.s3m", 0}, {"musicas\\quorvel5.s3m", 1},
};

constexpr int kFadeOutMs = 2000;
// The fader moves the volume every 100 ms: the fade is done within this.
constexpr uint32_t kFadeOutWaitMs = kFadeOutMs + 100 + 50;

// Without a device (or once its opening has failed) the effects and the
// music are off, and are saved so.
void NoteMissingDevice(CConfig* config) {
    if (IsSoundAvailable()) return;
    g_soundOn = 0;
    if (config) config->soundOn = config->musicOn = false;
    if (g_jukebox) g_jukebox->Enable(0);
}

// The playing module starts fading to silence; the jukebox's volume is 0
// until the fade has been waited for. Answers when it started, on the clock
// of the audio threads.
uint32_t StartFadeOut(uint16_t& volumeBefore) {
    CLockGuard g(&g_jukebox->lock);
    volumeBefore = g_jukebox->musicVolume;
    g_jukebox->musicVolume = 0;
    if (g_jukebox->currentPlayer) g_jukebox->currentPlayer->FadeVolume(0, kFadeOutMs);
    return AudioNow();
}

// Waits until the fade is done, then drops the module. The window keeps
// answering through the wait, which never outlasts the fade's own length
// (the fader moves the volume by the clock, pulled by the device or not).
void FinishFadeOut(uint32_t start) {
    for (;;) {
        {
            CLockGuard g(&g_jukebox->lock);
            if (!g_jukebox->currentPlayer || g_jukebox->currentPlayer->IsFadeDone()) break;
        }
        if (AudioNow() - start >= kFadeOutWaitMs) break;
        ServiceDisplayWhileWaiting();
        if (AudioThreadsManual()) AdvanceAudioClock(50);
        else std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    CLockGuard g(&g_jukebox->lock);
    g_jukebox->DropPlayer();
}

void Play(const MusicFade& fade, int category, int low, int high) {
    if (!fade.started || !g_jukebox) return;
    EndMusicFade(fade);
    g_jukebox->PlayCategory(1, category, low, high, 1);
}

}  // namespace

MusicFade StartMusicFade() {
    MusicFade fade;
    if (!g_jukebox) return fade;
    NoteMissingDevice(nullptr);
    fade.start = StartFadeOut(fade.volume);
    fade.started = true;
    return fade;
}

void EndMusicFade(const MusicFade& fade) {
    if (!fade.started || !g_jukebox) return;
    FinishFadeOut(fade.start);
    CLockGuard g(&g_jukebox->lock);
    g_jukebox->musicVolume = fade.volume;
}

void PlayStartMenuMusic(const MusicFade& fade) { Play(fade, 1, 1, 1); }

void PlayScreenMusic(const MusicFade& fade) { Play(fade, 0, 0, 0); }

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
    // A device still opening counts: a failed opening is noted later.
    NoteMissingDevice(&config);
    CLockGuard g(&g_jukebox->lock);
    for (const auto& t : kPlaylist) g_jukebox->AddTrack(t.name, t.category);
}

void PlayStartMenuMusic() { PlayStartMenuMusic(StartMusicFade()); }

void PlayScreenMusic() { PlayScreenMusic(StartMusicFade()); }

void ShutDownGameAudio(CConfig& config, const std::function<void()>& whileFading) {
    NoteMissingDevice(&config);
    if (!g_jukebox) {
        if (whileFading) whileFading();
        ShutdownDirectSound();
        return;
    }
    config.musicOn = g_jukebox->IsEnabled() != 0;
    uint16_t volume = 100;
    const uint32_t start = StartFadeOut(volume);
    config.musicVolume = volume;
    if (whileFading) whileFading();
    FinishFadeOut(start);
    delete g_jukebox;
    g_jukebox = nullptr;
    ShutdownDirectSound();
}
