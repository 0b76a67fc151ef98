#pragma once
// The program's one window: the display window with the game's start, its
// outer loop (the start menu again and again, one game per league choice)
// and its end; the screen factory's door (CreateScreen) and the palette
// switch the screens call.
#include <cstdint>
#include <memory>

#include "frame/config.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamescreen.h"

class CMainWnd : public CDisplayWnd {
public:
    CMainWnd();
    ~CMainWnd() override;

    // The settings, the caption, the display; false when the display
    // cannot be opened.
    virtual bool Init();
    // The outer loop; answers 1.
    int Run() override;
    int RunStartMenu();
    // A screen of the id with no data, with the music of the screens (the
    // playing module faded out while it is built, then any track); 0 when
    // it cannot be made. The set-up and offers screens run through it.
    int RunScreen(int id);
    int SetPalette(int index);
    void ShutDown();

    // Makes, opens and shows the screen of the id; null when no screen has
    // the id or it refuses to open.
    std::unique_ptr<CGameScreen> CreateScreen(int id, void* data, int32_t argument);

    CConfig config;
    // The seed of every game started from the start menu; -1 the clock's.
    int64_t gameSeed = -1;
    int currentPalette = 0;
    bool shutDown = false;
};

extern CMainWnd* g_mainWnd;

// What the main window offers the floors below, installed with the other
// seams at start-up (InstallSeams) and idle while no main window is up: the
// screen runner the navigator and the game's logic show pages through (the
// factory's screen, run modally), the palette switch of the game screens and
// the option bar at their top edge.
bool MainWindowShowsPages();
int RunMainWindowScreen(int id, void* data, int32_t& argument);
int SetMainWindowPalette(int index);
std::unique_ptr<CGameScreenPanel> MakeMainWindowPanel();
// The runner keeps the match screen (955) up across the passes of a match;
// this drops it (the game's reset, the window's end).
void DropMatchScreen();
bool MatchScreenKept();
