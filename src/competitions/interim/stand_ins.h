/*
 * Declares the game-wide flags and the player event function, with CPlayer only forward-declared
 * so that users need not include its header.
 */
#pragma once
#include <cstdint>

class CPlayer;

extern int32_t g_gameLoaded;
extern int32_t g_interactive;

namespace interim {
void AddMatchEvent(CPlayer* p, int code, int matches, int competition);
}
