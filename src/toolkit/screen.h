#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "toolkit/control.h"

struct CEventMapEntry {
    int event;
    int firstId;
    int lastId;
    EventHandler handler;
    int adjustment;
};

// One static map per screen class; the root map is its own base.
struct CEventMap {
    const CEventMap* base;
    const CEventMapEntry* entries;  // ended by an entry with event 0
};

// A screen's member function as an event-map handler.
#define VD_EVENT_HANDLER(fn) static_cast<EventHandler>(&fn)

struct CLayerEntry {
    class CLayerObject* object;
    int owned;
};

struct CHotkey {
    uint32_t key;
    int controlId;
};

class CSurface;
// Saves a picture as the next free "screenNN.bmp" of the user's folder (its
// name into nameOut when given), through the installed writer if any.
bool SaveScreenshotPicture(const CSurface& picture, char* nameOut, int n);

// A group of controls with its canvas, dirty areas, layers, hotkeys and event
// map. Screens of the game derive from it and override GetEventMap.
class CScreenWnd : public CControlWnd {
public:
    CScreenWnd();
    ~CScreenWnd() override;

    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void Destroy() override;
    void MoveTo(const CGfxRect& rect, bool redraw) override;
    void OnChar(int character, int repeat) override;
    void OnKeyDown(int scanCode, int repeat) override;
    void Present() override;
    virtual const CEventMap* GetEventMap() const;
    static const CEventMap* RootEventMap();

    bool DispatchEvent(int event, CControlWnd* control);
    CLayerEntry* AddToLayer(CLayerObject* object, int layer);
    void ClearLayer(int layer);
    void AddHotkeys(const CHotkey* pairs);
    bool FireHotkey(uint32_t character, bool searchChildScreens);
    // A click handler for any screen's map: ends its modal run with the
    // clicked control's id.
    void EndModalWithControlId(CControlWnd* control);
    // The picture Ctrl+Shift+Insert saves; returns the file name used.
    bool SaveScreenshot(char* nameOut = nullptr, int n = 0);

    // Fields.
    CDrawContext* canvas = nullptr;
    bool ownsCanvas = false;
    CGfxRect paintArea;
    CGfxRect updateArea;
    CDynArray<CDynArray<CLayerEntry>> layers;
    CDynArray<CHotkey> hotkeys;
    int dirty = 0;

    void DeleteOwnCanvas();
    bool FitOwnCanvas();
};

// Writes an 8-bit surface as a BMP file; set by the image module.
using ScreenshotWriter = bool (*)(const CSurface& picture, const char* gamePath);
extern ScreenshotWriter g_screenshotWriter;
