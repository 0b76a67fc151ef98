#pragma once
// Small controls the competition screens and views share: a picture with a
// soft shadow, a view's title banner with its emblem, and three plain boxes.
// (The colour-ramp strip is the toolkit's CValueWnd.)
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/surface.h"

// A picture centred on a point with a soft shadow to its lower right; the
// control is twice the picture's size so the shadow has room.
class CShadowImageWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    // False (nothing made) when the file cannot be loaded.
    bool Create(CControlWnd* parent, int x, int y, const char* file);
    // Shrinks the control to the picture's own size, centred on (x, y).
    void CentreOn(int x, int y);
    void Draw(CDrawContext& dc) override;

    CSurface image;
};

// A view's title: the label look, a one-pixel frame (two when asked) and an
// emblem with its shadow centred on the middle of the banner's left edge.
class CTitleBannerWnd : public CTextWnd {
public:
    using CTextWnd::Create;
    // The emblem is made on the same parent; with a file given, the answer is
    // whether the emblem could be made (the banner is made either way).
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, int id, CGfxColour text,
                CGfxColour face, CGfxColour frame, const char* emblemFile, int doubleFrame);
    void Draw(CDrawContext& dc) override;

    CShadowImageWnd emblem;
    CGfxColour outlineColour;
    int32_t doubleFrame = 0;
};

// Filled with the face colour, framed 2 pixels thick in the text colour.
class CFramedBoxWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// Filled with the face colour, outlined in the text colour.
class COutlinedBoxWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// No fill: two outlines in its colour, the second one pixel further in.
class CDoubleOutlineWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CGfxColour colour;
};

// Makes a framed or outlined box as a plain control with the two colours.
bool CreateBoxControl(CControlWnd& box, CControlWnd* parent, const CGfxRect& rect, CGfxColour face, CGfxColour text);

// A game screen's caption line: white styled text with a soft shadow in
// "Deridu14".
void SetUpScreenCaption(CTextWnd& caption);
