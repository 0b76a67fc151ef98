#pragma once
// The game's own buttons: a black face with tick marks and a cross, a soft
// shadow to the lower right, a lit face while pressed or checked and a frame
// while the pointer is over them; the RETURN and CONTINUE buttons; the soft
// drop-shadow strips.
#include <cstdint>

#include "toolkit/buttons.h"

// The face and its shadow of a button: rect is the control's local rectangle and comes
// back shrunk to the face (3 pixels in on every side). work becomes an
// off-screen copy of the control's area (no pixels copied) that the face is
// filled black in; the shadow outlines go straight to dc, and only at level
// 256 (an enabled button).
// False when the off-screen context cannot be made (nothing drawn then).
bool DrawButtonFace(const CStaticWnd& button, CDrawContext& dc, CDrawContext& work, CGfxRect& rect, unsigned level);
// The grey outline, tick marks and cross on a face. The cross's two lines
// leave out the caption's ground (empty: none), so that no line runs
// through its letters.
void DrawButtonFrameMarks(CDrawContext& work, const CGfxRect& face, const CGfxRect& caption = CGfxRect());

// What every text and icon button is created with: rect is the face; the
// control is 3 pixels larger all round for the frame and shadow.
class CGameButtonBase : public CButtonWnd {
public:
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
};

// A text button whose lit face is a ramp in one colour channel.
class CTextButtonWnd : public CGameButtonBase {
public:
    void Draw(CDrawContext& dc) override;

protected:
    virtual int LitChannel() const { return 0; }  // red
};

class CGradientButtonWnd : public CTextButtonWnd {
protected:
    int LitChannel() const override { return 1; }  // green
};

class CBlueTextButtonWnd : public CTextButtonWnd {
protected:
    int LitChannel() const override { return 2; }  // blue
};

// The text-button create with the plain button look.
class CPlainButtonWnd : public CGameButtonBase {
public:
    void Draw(CDrawContext& dc) override { CButtonWnd::Draw(dc); }
};

// A button with an icon (image row 0, row 1 while the pointer is over it)
// before its caption.
class CIconButtonWnd : public CGameButtonBase {
public:
    void Draw(CDrawContext& dc) override;
};

// RETURN (id 900 on the screens) and CONTINUE (id 918), with their icons.
class CReturnButtonWnd : public CIconButtonWnd {
public:
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
};

class CContinueButtonWnd : public CIconButtonWnd {
public:
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
};

// Soft shadow strips: the lower one below an object, the side one to its
// right. Each fades from its start level; inset shortens its lines.
class CDropShadowSideWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, int startLevel, int inset);
    void Draw(CDrawContext& dc) override;

    int startLevel = 0;
    int inset = 0;
};

class CDropShadowWnd : public CControlWnd {
public:
    ~CDropShadowWnd() override { side.Destroy(); }
    using CControlWnd::Create;
    // The lower strip; the side strip is made through `side` when wanted.
    bool Create(CControlWnd* parent, const CGfxRect& rect, int startLevel, int inset);
    void Draw(CDrawContext& dc) override;

    int startLevel = 0;
    int inset = 0;
    CDropShadowSideWnd side;
};
