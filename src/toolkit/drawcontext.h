#pragma once
#include <cstdint>

#include "toolkit/geometry.h"
#include "toolkit/surface.h"

struct CFontEntry;
class CControlWnd;
class CScreenWnd;

// What a control's Draw receives: the canvas surface aimed at the control
// (origin at its corner, clipped to it and its ancestors) and its text state.
class CDrawContext : public CSurface {
public:
    CGfxRect area;
    CGfxColour textColour;
    CGfxColour faceColour;
    char fontName[32] = {};
    CFontEntry* font = nullptr;
    uint32_t flags = 0;
    uint8_t style[5] = {};

    void SetTextColour(CGfxColour c) { textColour = c; }
    void SetFaceColour(CGfxColour c) { faceColour = c; }
};

// Aims the owner screen's canvas at one control for the length of a paint.
class CWndPainter {
public:
    CScreenWnd* owner = nullptr;
    CControlWnd* window = nullptr;
    CDrawContext* context = nullptr;

    // False when the control has no owner screen or the canvas has no pixels.
    bool Begin(CControlWnd* window);
    void ClipToSurfaceRect(const CGfxRect& rect);
    bool IsUpdateNeeded() const;
    // Merges the drawn area into the owner's update area.
    void End();

private:
    CGfxPoint savedOrigin_;
    CGfxRect savedClip_;
};
