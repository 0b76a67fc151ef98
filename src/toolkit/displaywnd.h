#pragma once
#include "platform/display.h"
#include "toolkit/drawcontext.h"
#include "toolkit/screen.h"

// The one display window: the real window of the toolkit, kind 0, whose
// canvas every screen under it draws into.
class CDisplayWnd : public CScreenWnd {
public:
    CDisplayWnd();
    ~CDisplayWnd() override;

    virtual bool OpenDisplay();
    virtual int Run();
    virtual int OnIdleHook() { return 0; }

    bool SetVideoMode(int device, int width, int height, int bitsPerPixel);
    bool SwitchMode(int device, bool fullScreen);
    void EnableCanvas(bool on);
    // The window moved (client area at x, y on the desktop) or was minimised.
    void SyncWindowRect(int x, int y, bool minimised);
    void OnActivate(bool active, bool minimised);
    void FlipBuffers();
    // Alt+Enter.
    void ToggleFullScreen();

    int windowX = 44;
    int windowY = 44;
};

extern CDisplayWnd* g_displayWnd;
inline CDisplayWnd* GetDisplayWnd() { return g_displayWnd; }
extern CDrawContext g_primarySurface;
extern CDrawContext g_backBuffer;
extern const char* g_displayCaption;

bool InitDirectDraw();
void ShutdownDirectDraw();
// One message of the backend, handled as the display window's message map
// does; false for the quit message.
bool DispatchDisplayEvent(const plat::Event& event);
// Keeps the window answering while the game waits on something else (the
// music fading out): its messages are taken, a window that was uncovered
// is shown again, input is dropped and a quit is kept for the loops.
void ServiceDisplayWhileWaiting();
