#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "toolkit/font.h"
#include "audio/sound_effect.h"

namespace plat {
class Cursor;
}

// Fonts, pointer cursors and sound effects found by name. Each registry is
// sorted by the upper-cased file name without its extension.
struct CCursorEntry {
    plat::Cursor* handle;  // owned; null until first asked for (or when it cannot be made)
    char name[32];
    char path[256];
    bool loadTried;
};

struct CSoundEffectEntry {
    CSoundEffect effect;
    char name[32];
};

extern CDynArray<CFontEntry> g_fontRegistry;
extern CDynArray<CCursorEntry> g_cursorRegistry;  // entry 0: the arrow
extern CDynArray<CSoundEffectEntry> g_soundEffectRegistry;
// The "SOUND VOLUME" setting, 0-100; written through SetEffectsVolume.
extern uint8_t g_soundVolume;
// The volume last given to every effect.
extern uint8_t g_effectsVolumeApplied;

// "WinFonts\*.fnt" (each font read at once) and "Cursores\*.*" (read when
// first asked for). A damaged font throws its file's error.
void RegisterFontsAndCursors();
void FreeFontsAndCursors();
// Starts the sound device and loads "Sonidos\*.*" as 11,000 Hz 8-bit mono.
void RegisterSoundEffects();
void FreeSoundEffects();
inline void LoadSoundEffectRegistry() { RegisterSoundEffects(); }
inline void FreeSoundEffectRegistry() { FreeSoundEffects(); }

// An unknown name gives the first font in name order; null without fonts.
CFontEntry* FindFont(const char* name);
// An unknown or empty name gives the arrow; null before registration.
CCursorEntry* FindCursor(const char* name);
// Null for an unknown name.
CSoundEffect* FindSoundEffect(const char* name);
// Shows the cursor of the entry; null shows the arrow.
void ShowCursorEntry(CCursorEntry* entry);
void SetNamedCursor(const char* name);
void SetEffectsVolume(uint8_t percent);
void SetAllEffectsVolume(uint8_t percent);

// The registry name of a file: upper-cased, its last four characters (the
// extension) removed; false when nothing is left.
bool RegistryName(const char* fileName, char out[32]);
