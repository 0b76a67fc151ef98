#pragma once
// The base of every full game screen: its background and bar chosen by the
// screen id, its palette, the data it was opened with, its caption line and
// the option bar at its top edge; two drawing helpers the management screens
// share.
#include <cstdint>
#include <memory>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"

class CGameScreen;

// Which picture a screen shows: background number and folder, the bar
// blended over it (-1 none) and its top edge, and whether the option bar
// may offer the match options.
struct CScreenBackground {
    int background = 3;
    int bar = 1;
    int barTop = 5;
    bool matchOptions = false;
};
CScreenBackground GetScreenBackground(int screenId);
// "RECURSOS\FONDO%u.bmp", or the GALDERN (3, 4) and GALDERN\SININFO (7)
// folders; false when it does not fit.
bool FormatBackgroundPath(int background, char* out, int size);

// The option bar at the top edge of a game screen (41 pixels high, 3 of them
// showing). This is the strip itself with the screen's help page; the main
// window's screens get the menus' full bar (its buttons and its slide)
// through g_gameScreenLinks.makePanel.
class CGameScreenPanel : public CScreenWnd {
public:
    using CScreenWnd::Create;
    virtual bool Create(CGameScreen* screen, int fullHeight, int visibleHeight, bool withMatchOptions);

    const char* helpPage = "KALDEXA\\GENERAL.HTM";
    const char* helpTitle = "HELP";
    int fullHeight = 0;
    int visibleHeight = 0;
    int shown = 0;
};

// What the game screens need from above the toolkit, installed by the game
// at start-up. Unset links: the palette is left as it is, and each screen
// gets the plain strip as its option bar.
struct CGameScreenLinks {
    // The main window's palette switch by index (1 the game palette, 2
    // "MENU"); 1 when it switched (and presented), 0 when nothing changed.
    int (*setPalette)(int index) = nullptr;
    std::unique_ptr<CGameScreenPanel> (*makePanel)() = nullptr;
};
extern CGameScreenLinks g_gameScreenLinks;

class CGameScreen : public CScreenWnd {
public:
    CGameScreen();
    // Shows the wait cursor until the next screen sets its own.
    ~CGameScreen() override;

    using CScreenWnd::Create;
    // The 640 x 480 screen under parent with the background of the id; false
    // (nothing else done) when the window cannot be made.
    bool Create(CControlWnd* parent, int screenId, void* data);
    // Builds the screen; the base makes none.
    virtual int Open(CControlWnd* parent, void* data, int32_t argument);
    // The screen's palette, then the wipe when the palette did not change.
    virtual void Show();
    void Draw(CDrawContext& dc) override;

    // The RETURN control's usual handler: back to the manager menu (900).
    void EndModalReturnToMenu(CControlWnd* control);
    // Sets the help page the option bar shows (a constant text).
    void SetHelpPage(const char* page) {
        if (panel) panel->helpPage = page;
    }
    const char* HelpPage() const { return panel ? panel->helpPage : "KALDEXA\\GENERAL.HTM"; }

    CSurface background;
    int paletteIndex = 0;
    void* screenData = nullptr;
    CTextWnd caption;
    std::unique_ptr<CGameScreenPanel> panel;
    // The word a screen passes to the screen it opens next.
    int32_t nextArgument = 0;
    int screenId = 0;
};

// A table header bar: the fill colour with seven stripes in from each end.
void DrawStripedBar(CDrawContext& dc, const CGfxRect& rect, CGfxColour stripe, CGfxColour fill);

// A white box with a black frame and a soft shadow; the control is 3 pixels
// larger than rect for the shadow.
class CShadowBoxWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect);
    void Draw(CDrawContext& dc) override;
};
