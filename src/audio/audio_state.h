#pragma once

// Puts the audio floor back as a fresh run has it: the jukebox ended, the
// commentary's take lists unscanned, the sound device closed, real threads
// and the real clock.
void ResetAudioState();
