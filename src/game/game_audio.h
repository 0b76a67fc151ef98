#pragma once
// The music around the game's start and end: the jukebox made with the main
// window, the playlist filled at start-up, the start menu's track, and the
// fade out at shutdown.
#include <functional>

struct CConfig;

// Makes the jukebox (g_jukebox) and opens the sound device; the settings'
// music switch and volume go to the jukebox. Without a complete device the
// effects and the music are switched off (and saved so).
void StartUpGameAudio(CConfig& config);
// The start menu's music: the playing module fades out over 2000 ms, then a
// track of category 1 is chosen.
void PlayStartMenuMusic();
// Any track (category 0), as the screens run from the main window choose.
void PlayScreenMusic();
// Reads the jukebox's switch and volume into the settings, fades the music
// out over 2000 ms (whileFading runs as the fade begins: the settings are
// complete then), frees the jukebox and closes the sound device.
void ShutDownGameAudio(CConfig& config, const std::function<void()>& whileFading = {});
