/*
 * Tears down the jukebox, commentary lists and devices first, and only then returns audio threads
 * to real mode.
 */
#include "audio/audio_state.h"

#include "audio/audio_thread.h"
#include "audio/commentary.h"
#include "audio/jukebox.h"
#include "audio/sound_device.h"

void ResetAudioState() {
    delete g_jukebox;
    g_jukebox = nullptr;
    FreeCommentaryLists();
    ShutdownDirectSound();
    plat::SetSoundDevice(nullptr);
    SetAudioThreadsManual(false);
}
