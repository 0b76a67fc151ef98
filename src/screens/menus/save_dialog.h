#pragma once
// The save and load dialog: the ten saved-game slots of the current league
// mode with their names, managers, levels and dates.
#include <cstdint>

class CControlWnd;
class CTeam;

// Opens the dialog over parent (mode 1 save, 0 load), runs it and destroys
// it: the operation's result (non-zero on success), 0 when cancelled or not
// opened. A successful load sets g_gameLoaded.
int RunSaveGameDialog(CControlWnd* parent, CTeam* club, int mode);
