#pragma once
// Small pieces the club screens share: a control enabled or disabled only
// when it changes (the toolkit counts nested disables), the game screen's
// caption line, and objects made on the heap whose failure is the game's
// out-of-memory exception.
#include <new>

#include "core/exception.h"
#include "toolkit/gamescreen.h"

inline void SetEnabled(CControlWnd& control, bool enabled, bool redraw) {
    if (control.IsEnabled() != enabled) control.Enable(enabled, redraw);
}

// The title on the screen's header bar, as every game screen shows it.
inline bool CreateScreenCaption(CGameScreen& screen, const char* title) {
    if (!screen.caption.Create(&screen, CGfxRect::FromSize(150, 16, 297, 27), title, kStyleTransparent | kStyleStyledText, 0,
                               CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)))
        return false;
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
