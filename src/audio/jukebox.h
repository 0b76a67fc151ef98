#pragma once
#include <cstdint>

#include "audio/audio_thread.h"
#include "core/dynarray.h"
#include "frame/lock.h"

class CModPlayer;

struct CTrackName {
    char text[256];
};

// The game's background music: a playlist of modules with a category each;
// its thread starts the next track, chosen by the current selection's rule,
// once the playing one has ended. Callers that touch the current player or
// the music volume directly hold the lock (jukebox lock, then player lock).
class CJukebox {
public:
    CLock lock;
    int enabled = 1;
    int selectionSaved = 0;
    int savedSelection[5] = {};   // fifth value, shuffle, range low, range high, category
    int fifthValue = 0;
    int shuffle = 0;
    int rangeLow = 0, rangeHigh = 0;
    CModPlayer* currentPlayer = nullptr;   // owned
    int currentTrack = -1;
    uint16_t musicVolume = 100;
    CDynArray<CTrackName> trackNames;
    CDynArray<int32_t> trackCategories;
    CAudioThread thread;
    int stopRequest = 0;
    int threadFinished = 0;

    CJukebox();
    ~CJukebox();
    CJukebox(const CJukebox&) = delete;
    CJukebox& operator=(const CJukebox&) = delete;

    void AddTrack(const char* fileName, int category);
    int Enable(int flag);
    int IsEnabled();
    void PlayCategory(int shuffle, int category, int rangeLow, int rangeHigh, int fifthValue);
    // With the lock held.
    void StartSelection(int shuffle, int category, int rangeLow, int rangeHigh, int fifthValue);
    // Stops and frees the current player (lock held).
    void DropPlayer();
    // One pass of the thread; false ends it.
    bool ThreadPass();
};

// The one jukebox of the run (made by the frame at start-up).
extern CJukebox* g_jukebox;
