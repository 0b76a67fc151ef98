#pragma once
// The music around the game's start and end: the jukebox made with the main
// window, the playlist filled at start-up, the start menu's track, and the
// fade out at shutdown.
#include <cstdint>
#include <functional>

struct CConfig;

// The music's change around a screen, in two halves: the playing module
// starts fading out (the jukebox's volume 0 meanwhile) before the screen is
// built, and once it is built the fade is waited for, the volume comes back
// and a track is chosen.
struct MusicFade {
    uint32_t start = 0;       // on the audio threads' clock
    uint16_t volume = 100;    // the jukebox's volume before the fade
    bool started = false;     // false without a jukebox
};
MusicFade StartMusicFade();
// Waits for the fade and puts the volume back, choosing no track (the
// screen could not be made).
void EndMusicFade(const MusicFade& fade);

// Makes the jukebox (g_jukebox) and opens the sound device; the settings'
// music switch and volume go to the jukebox. Without a complete device the
// effects and the music are switched off (and saved so).
void StartUpGameAudio(CConfig& config);
// The start menu's music: the playing module fades out over 2000 ms, then a
// track of category 1 is chosen; with a fade already started, its second half.
void PlayStartMenuMusic();
void PlayStartMenuMusic(const MusicFade& fade);
// Any track (category 0), as the screens run from the main window choose.
void PlayScreenMusic();
void PlayScreenMusic(const MusicFade& fade);
// Reads the jukebox's switch and volume into the settings, fades the music
// out over 2000 ms (whileFading runs as the fade begins: the settings are
// complete then), frees the jukebox and closes the sound device.
void ShutDownGameAudio(CConfig& config, const std::function<void()>& whileFading = {});
