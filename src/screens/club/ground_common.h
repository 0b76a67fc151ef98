#pragma once
// Small pieces the ground, training, injuries and insurance screens share:
// rectangles by corner and size, enabling that only acts on a change (the
// toolkit counts nested disables), the screens' title line, controls made on
// the heap whose failure is the game's out-of-memory exception, and the
// refusal box every one of them shows.
#include <cstdint>
#include <new>

#include "core/exception.h"
#include "toolkit/gamescreen.h"
#include "toolkit/messagebox.h"
#include "toolkit/displaywnd.h"

namespace groundui {

inline CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

inline const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kGrey222(222, 223, 222);
inline const CGfxColour kButtonFace(160, 160, 200), kReturnText(140, 140, 180), kYellow(255, 255, 0);

inline void SetEnabled(CControlWnd& control, bool enabled, bool redraw) {
    if (control.IsEnabled() != enabled) control.Enable(enabled, redraw);
}

// The title on the screen's header bar.
inline bool CreateTitle(CGameScreen& screen, const char* title) {
    if (!screen.caption.Create(&screen, Box(150, 16, 297, 27), title, 0x808, 0, kWhite, kBlack)) return false;
    screen.caption.SetFont("DerIdu14");
    screen.caption.effectParams[1] = 32;
    return true;
}

template <class T>
T* NewOrThrow() {
    T* object = new (std::nothrow) T;
    if (!object) throw CGFXException("", CGFXException::kOutOfMemory);
    return object;
}

// A refusal or notice with one OK button over the game's window.
inline void ShowNotice(const char* text) {
    ShowMessageBox(g_displayWnd, "VARDOLIN 98", text, 0x1001);
}

}  // namespace groundui
