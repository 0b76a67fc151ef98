#pragma once
#include <cstdint>

#include "toolkit/surface.h"

class CScreenWnd;

// Blend levels of the soft wipe, loaded when the display opens.
extern CSurface g_fader;      // "dat\fader.bmp"
extern CSurface g_faderSlow;  // "dat\faderp.bmp", for the slowest processors
void LoadFaders();
void ReleaseFaders();

// Which transition types animate when a control is presented, and when it
// is destroyed.
bool HasOpeningTransition(uint8_t type);
bool HasClosingTransition(uint8_t type);

// The primary surface drawn as the screen's own area (origin at its corner,
// clipped to it).
void AimPrimaryAt(const CScreenWnd* screen);
