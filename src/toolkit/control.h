#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "toolkit/drawcontext.h"
#include "toolkit/geometry.h"

class CControlWnd;
class CScreenWnd;
class CSoundEffect;
struct CFontEntry;
struct CCursorEntry;

// Style flags given to Create.
enum : uint32_t {
    kStyleFramed = 0x1,
    kStyleSaveUnder = 0x2,
    kStyleOwnCanvas = 0x4,
    kStyleStyledText = 0x8,
    kStyleLinked = 0x10,
    kStyleAlignLeft = 0x20,
    kStyleAlignRight = 0x40,
    kStyleDisabled = 0x80,
    kStyleAlignTop = 0x100,
    kStyleAlignBottom = 0x200,
    kStyleDraggable = 0x400,
    kStyleTransparent = 0x800,
    kStylePopupDarken = 0x1000,
    kStylePopupLighten = 0x2000,
    kStyleBackground = 0x4000,
    kStyleOutline = 0x8000,
    kStylePopupWindow = 0x80000000u,
};

// Control kinds.
enum : int { kKindDisplay = 0, kKindScreen = 1, kKindPlain = 2, kKindClickable = 3 };

// Event codes of the event maps.
enum : int {
    kEventClick = 1, kEventDoubleClick = 2, kEventEnter = 3, kEventLeave = 4,
    kEventButtonDown = 5, kEventButtonUp = 6, kEventBack = 7, kEventForward = 8,
    kEventPageBack = 9, kEventPageForward = 10, kEventThumb = 11, kEventDragMove = 12,
    kEventDragEnd = 13, kEventTextChanged = 14,
};

// Reserved timer ids.
enum : uint32_t {
    kTimerAnimation = 0x80000000u,
    kTimerScrollRepeat = 0x80000001u,
    kTimerCaret = 0x80000002u,
    kTimerTooltip = 0x80000003u,
    kTimerDestroy = 0x80000004u,
};

// Sounds a control can play.
enum : int {
    kSoundLUp, kSoundLDown, kSoundLDblClk, kSoundRUp, kSoundRDown, kSoundRDblClk,
    kSoundEnter, kSoundLeave, kSoundCount,
};

// One image of a control's state table (rows 0 normal, 1 hover, 2 pressed,
// 3 hover while pressed, 4 disabled; columns are animation frames).
struct CImageCell {
    char name[128];
    class CSurface* image;
    int ownsImage;
    class CSurface* mask;
    int ownsMask;
    uint16_t flags;
    uint16_t duration;  // ms the frame is shown
};

using EventHandler = void (CScreenWnd::*)(CControlWnd*);

struct CEventCacheEntry {
    int state = 0;  // 0 not looked up, -1 no handler, 1 handler known
    EventHandler handler = nullptr;
    int adjustment = 0;
};

struct CTimer {
    uint32_t id;
    uint32_t due;
    uint32_t period;
    CControlWnd* owner;
};

// What the toolkit calls on the modules above it (the application's idle
// work, the 3D match's input devices). Unset hooks do nothing.
struct CToolkitHooks {
    // The application's idle step; returns whether more idle calls are wanted.
    int (*onIdle)(int count) = nullptr;
    // Sees every message the modal loop pumps (the 3D match's input devices).
    void (*onMessage)(const void* event) = nullptr;
};
extern CToolkitHooks g_toolkitHooks;

// Anything a screen keeps in its layers and deletes with itself (controls
// made on the heap among them).
class CLayerObject {
public:
    virtual ~CLayerObject() = default;
};

// Root of every window, screen and control. Only the display window stands
// for a real window; everything under it is a record in this tree, drawn
// into its owner screen's canvas.
class CControlWnd : public CLayerObject {
public:
    CControlWnd();
    ~CControlWnd() override;
    CControlWnd(const CControlWnd&) = delete;
    CControlWnd& operator=(const CControlWnd&) = delete;

    // -1 colours (CGfxColour::Inherit()) take the parent's.
    virtual bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style,
                        int id, CGfxColour textColour, CGfxColour faceColour);
    virtual void Destroy();
    virtual void Tick() {}
    virtual void MoveTo(const CGfxRect& rect, bool redraw);
    virtual void OnMouseMove(int x, int y, uint32_t flags);
    virtual void OnLButtonDown(int x, int y, uint32_t flags);
    virtual void OnLButtonUp(int x, int y, uint32_t flags);
    virtual void OnLButtonDblClk(int x, int y, uint32_t flags);
    virtual void OnRButtonDown(int x, int y, uint32_t flags);
    virtual void OnRButtonUp(int x, int y, uint32_t flags);
    virtual void OnRButtonDblClk(int x, int y, uint32_t flags);
    virtual void OnMouseEnter(int x, int y, uint32_t flags);
    virtual void OnMouseLeave(int x, int y, uint32_t flags);
    virtual void OnTimer(uint32_t /*id*/, int /*count*/) {}
    virtual void OnKeyDown(int scanCode, int repeat);
    virtual void OnKeyUp(int scanCode);
    virtual void OnChar(int character, int repeat);
    virtual void OnSetFocus(CControlWnd* /*previous*/) {}
    virtual bool OnKillFocus(CControlWnd* /*next*/) { return true; }
    virtual void Draw(CDrawContext& dc);
    virtual void Present() {}

    // Tree.
    bool BringToFront(bool redraw);
    void Enable(bool enable, bool redraw);
    bool IsEnabled() const { return disableCount <= 0; }
    int GetText(char* buffer, int n) const;
    void SetText(const char* text);
    const char* Caption() const { return caption ? caption : ""; }
    CControlWnd* FindChildById(int id) const;
    CControlWnd* GetChildById(int id) const { return FindChildById(id); }
    CControlWnd* FindDescendantById(int id) const;
    void SetFont(const char* name);
    void SetCursorName(const char* name);
    void SetPressedCursorName(const char* name);
    void SetTooltip(const char* text);
    bool IsAlive() const { return alive; }
    bool IsInside(const CControlWnd* ancestor) const;
    int Width() const { return windowRect.Width(); }
    int Height() const { return windowRect.Height(); }
    CGfxRect GetLocalRect() const { return CGfxRect(0, 0, Width(), Height()); }

    // Coordinates.
    CGfxPoint ClientToScreenPoint(CGfxPoint p) const;
    CGfxRect ClientToScreenRect(const CGfxRect& r) const;
    CGfxPoint ScreenToClientPoint(CGfxPoint p) const;
    CGfxRect ScreenToClientRect(const CGfxRect& r) const;
    // The control's rectangle in its owner screen's client coordinates.
    CGfxRect GetScreenRect() const;

    // Colours and caption (no redraw unless asked).
    void SetTextColour(CGfxColour c) { textColour = c; }
    void SetFaceColour(CGfxColour c) { faceColour = c; }
    CGfxColour& TextColourRef() { return textColour; }
    CGfxColour& FaceColourRef() { return faceColour; }
    void SetCaption(const char* text, bool now) {
        SetText(text);
        Redraw(now);
    }
    // The relief bytes handed to DrawSprite with the state image.
    void SetImageEffect(uint8_t decay) { effectParams[0] = decay; }
    void SetImageEffectParam(uint8_t ceiling) { effectParams[2] = ceiling; }

    // Image states (toolkit/control_images.cpp): rows 0-4, columns are
    // frames; column -1 appends.
    void LoadStateImage(const char* name, int row, uint16_t flags, uint16_t duration, int column);
    void SetStateImage(CSurface* surface, int row, uint16_t flags, uint16_t duration, int column);
    void ClearStateImage(int row, int column);
    bool SelectStateRow(int row);
    CSurface* GetStateImage(int row);
    CSurface* GetStateImageFallback(int a, int b, int c, int d);
    CSurface* GetStateMaskFallback(int a, int b, int c, int d);
    CImageCell* GetStateCellFallback(int a, int b, int c, int d);
    // Whether the row has a picture to show (a loaded image or a file name).
    bool HasStateImage(int row) const;

    // Transitions (toolkit/transitions.cpp).
    bool RedrawWithTransition(uint8_t type);
    // The closing animation of the transition type, run by Destroy.
    void PlayClosingAnimation();

    // Modal loop, drawing, timers.
    int RunModal(int cycleLimit);
    CControlWnd* EndModal(int code);
    bool Redraw(bool now = false);
    void PaintTree();
    bool StartTimer(uint32_t id, uint32_t period);
    bool StopTimer(uint32_t id);
    void StopAllTimers();
    void HandleTimer(uint32_t id, int count);

    // Input routing.
    bool Activate();
    void SetCapture();
    void ReleaseCapture();
    CControlWnd* HitTest(CGfxPoint p);
    CScreenWnd* EnclosingScreen() const;
    void FireEvent(int event);
    bool PassesModalGate() const;

    // Fields, in the record's order.
    CControlWnd* parent = nullptr;
    CControlWnd* firstChild = nullptr;
    CControlWnd* lastChild = nullptr;
    CControlWnd* prevSibling = nullptr;
    CControlWnd* nextSibling = nullptr;
    int modalResult = 0;
    CGfxColour textColour;
    CGfxColour faceColour;
    uint8_t effectParams[4] = {0, 0, 255, 255};
    uint8_t textLayoutFlags = 0;
    uint8_t transitionType = 0;
    int disableCount = 0;
    int currentRow = 0;
    int currentFrame = 0;
    CGfxRect windowRect;
    CGfxRect hitRect;
    CGfxRect dragRect;
    int controlId = 0;
    // A word the screens hang on a control: a player, a team id, a number.
    intptr_t dataWord = 0;
    uint32_t style = 0;
    uint32_t nextFrameTime = 0xFFFFFFFFu;
    int kind = kKindPlain;
    char* caption = nullptr;
    char tooltip[256] = {};
    CEventCacheEntry eventCache[19];
    CControlWnd* prevModal = nullptr;
    bool inModalChain = false;
    CScreenWnd* ownerScreen = nullptr;
    char cursorName[128] = {};
    char pressedCursorName[128] = {};
    CSurface* backingImage = nullptr;
    CDynArray<CImageCell> imageRows[5];
    int16_t stateLevels[5] = {256, 256, 256, 256, 128};
    CSoundEffect* sounds[kSoundCount] = {};
    char fontName[32] = {};
    CFontEntry* font = nullptr;
    CCursorEntry* cursor = nullptr;
    CCursorEntry* pressedCursor = nullptr;
    int dragOriginX = 0;
    int dragOriginY = 0;
    bool alive = false;
    bool dragging = false;
    uint8_t notYetDrawn = 1;
    bool backingStale = true;
    bool outsideParent = false;

protected:
    void PlaySound(int which) const;
    void UpdateOutsideParent();
    void LinkAtEnd();
    void Unlink();
    void DestroyTooltip();
};

// Globals of the tree and the routing.
struct CTopWindows {
    CControlWnd* first = nullptr;
    CControlWnd* last = nullptr;
};
extern CTopWindows g_topWindows;
extern int g_outsideParentCount;
extern char g_tooltipFontName[32];
extern CFontEntry* g_tooltipFont;
extern bool g_cursorShown;
extern CControlWnd* g_modalWnd;
extern CControlWnd* g_hoverWnd;
extern CControlWnd* g_lastPointerTarget;
extern CControlWnd* g_captureWnd;
extern CControlWnd* g_focusWnd;
extern CControlWnd* g_tooltipWnd;
extern CControlWnd* g_pendingTransitionWnd;
extern uint8_t g_keyDown[512];
// The state word of the key being routed to OnKeyDown (plat::kMk* bits), else 0.
extern uint32_t g_keyDownFlags;
extern CGfxPoint g_lastPressPoint;
extern uint32_t g_mouseKeyFlags;
extern CDynArray<CTimer> g_timerList;

void SetTooltipFont(const char* name);
void ShowMouseCursor(bool show);
void DispatchTimers();
// Screen rectangle of the tooltip box for a text of size w x h at (x, y),
// kept inside a display of dw x dh.
CGfxRect PlaceTooltip(int x, int y, int w, int h, int dw, int dh);
// Finds the control under a point of the display window; the point comes
// back in the target's coordinates.
CControlWnd* FindPointerTarget(CGfxPoint displayPoint, CGfxPoint& targetPoint);
// The pointer routing of one mouse move (display window coordinates).
void RoutePointerMove(CGfxPoint displayPoint, uint32_t flags);
