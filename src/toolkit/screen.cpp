/*
 * Runs a screen: a control that groups others, may own a canvas, and turns control events and
 * typed characters into calls of its own member functions. Events go through DispatchEvent, which
 * searches the class's event maps and leaves the result in the control's eventCache. Characters go
 * through OnChar to FireHotkey, which uses that same cache to act as a click on the matching
 * control. Layers hold objects that the screen deletes unless their entry says otherwise.
 */
#include "toolkit/screen.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "toolkit/arrayutil.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamefiles.h"
#include "toolkit/palette.h"
#include "toolkit/image.h"

ScreenshotWriter g_screenshotWriter = nullptr;

namespace {

const CEventMapEntry kRootEntries[] = {{0, 0, 0, nullptr, 0}};
// The root map names itself as base, and that is how DispatchEvent knows the chain has ended; its
// own entries are not searched.
const CEventMap kRootMap = {&kRootMap, kRootEntries};

// Upper case of a CP1252 character.
uint32_t UpperCp1252(uint32_t c) {
    // Folds one byte, so 0xE9 becomes 0xC9. 0xF7 is the division sign and has no case, and 0xFF
    // has its capital outside the regular block, at 0x9F. Folding twice gives the same result,
    // which FireHotkey relies on when it passes a folded key to child screens.
    c &= 0xFF;
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;
    if (c == 0xFF) return 0x9F;
    return c;
}

}  // namespace

CScreenWnd::CScreenWnd() {
    kind = kKindScreen;
}

CScreenWnd::~CScreenWnd() {
    Destroy();
    DeleteOwnCanvas();
    hotkeys.Free();
    for (int i = 0; i < layers.count; ++i) ClearLayer(i);
    layers.Free();
}

const CEventMap* CScreenWnd::RootEventMap() { return &kRootMap; }
const CEventMap* CScreenWnd::GetEventMap() const { return &kRootMap; }

// A borrowed canvas is left alone, and a second call does nothing, so both Destroy and the
// destructor may call it.
void CScreenWnd::DeleteOwnCanvas() {
    if (ownsCanvas) delete canvas;
    if (ownsCanvas) canvas = nullptr;
    ownsCanvas = false;
}

// Create makes the canvas without pixels; they are allocated here, and again whenever the size
// changes. If that fails the screen is left with no canvas at all.
bool CScreenWnd::FitOwnCanvas() {
    if (!ownsCanvas || !canvas) return canvas != nullptr;
    if (canvas->HasPixels() && canvas->width == Width() && canvas->height == Height()) return true;
    if (!canvas->Create(Width(), Height(), kFormat8)) {
        DeleteOwnCanvas();
        return false;
    }
    return true;
}

bool CScreenWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                        CGfxColour textCol, CGfxColour face) {
    if ((st & (kStylePopupDarken | kStylePopupLighten)) && g_hoverWnd) {
        CControlWnd* h = g_hoverWnd;
        // Cleared before the call, so nothing run by OnMouseLeave still finds the old control as
        // the hovered one.
        g_hoverWnd = nullptr;
        h->OnMouseLeave(-1, -1, 0);
    }
    if (!CControlWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    if (st & kStyleOwnCanvas) {
        ownerScreen = this;
        paintArea = GetLocalRect();
        updateArea = GetLocalRect();
        canvas = new CDrawContext;
        ownsCanvas = true;
    }
    return true;
}

// Hotkeys and layers outlive this call; the destructor frees them.
void CScreenWnd::Destroy() {
    DeleteOwnCanvas();
    CControlWnd::Destroy();
}

void CScreenWnd::MoveTo(const CGfxRect& rect, bool redraw) {
    CControlWnd::MoveTo(rect, redraw);
    FitOwnCanvas();
}

bool CScreenWnd::DispatchEvent(int event, CControlWnd* control) {
    if (event < 0 || event >= 19 || !control) return false;
    // Cache states: 0 not looked up yet, 1 handler known, -1 no handler. Writing -1 first means a
    // search that finds nothing is remembered too.
    control->eventCache[event].state = -1;
    // Goes from the most derived map towards the root and stops at the first match, so a derived
    // screen's entry overrides its base's. An entry with a null handler still matches and so
    // swallows the event.
    for (const CEventMap* map = GetEventMap(); map && map->base != map; map = map->base) {
        for (const CEventMapEntry* e = map->entries; e && e->event != 0; ++e) {
            if (e->event == event && e->firstId <= control->controlId && control->controlId <= e->lastId) {
                control->eventCache[event] = CEventCacheEntry{1, e->handler, e->adjustment};
                if (e->handler) (this->*(e->handler))(control);
                return true;
            }
        }
    }
    return false;
}

CLayerEntry* CScreenWnd::AddToLayer(CLayerObject* object, int layer) {
    if (layer < 0) return nullptr;
    // Layers come into being on demand: adding to layer 3 of an empty screen makes layers 0 to 3.
    // The entry starts as owned, so ClearLayer will delete the object.
    if (layers.count < layer + 1) layers.SetSize(layer + 1);
    CLayerEntry* e = layers.data[layer].AddSlot();
    *e = CLayerEntry{object, 1};
    return e;
}

void CScreenWnd::ClearLayer(int layer) {
    if (layer < 0 || layer >= layers.count) return;
    CDynArray<CLayerEntry>& l = layers.data[layer];
    for (int i = l.count - 1; i >= 0; --i)
        if (l.data[i].owned) delete l.data[i].object;
    l.Free();
}

// Keeps hotkeys sorted for the binary search in FireHotkey. The list ends at key 0, and a key
// already present keeps its first control. Keys must be given in upper case, since lookups are
// folded. With 65 and 67 stored, adding 66 ends at lo = 1, between them.
void CScreenWnd::AddHotkeys(const CHotkey* pairs) {
    for (; pairs && pairs->key != 0; ++pairs) {
        int lo = 0, hi = hotkeys.count;
        bool found = false;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (hotkeys.data[mid].key == pairs->key) { found = true; break; }
            if (hotkeys.data[mid].key < pairs->key) lo = mid + 1;
            else hi = mid;
        }
        if (!found) ArrayInsertAt(hotkeys, lo, *pairs);
    }
}

bool CScreenWnd::FireHotkey(uint32_t character, bool searchChildScreens) {
    const uint32_t key = UpperCp1252(character);
    int lo = 0, hi = hotkeys.count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (hotkeys.data[mid].key == key) {
            CControlWnd* c = FindDescendantById(hotkeys.data[mid].controlId);
            if (c && c->IsEnabled()) {
                const CEventCacheEntry e = c->eventCache[kEventClick];
                if (e.state == 1) (this->*(e.handler))(c);
                else if (e.state == 0) DispatchEvent(kEventClick, c);
                // The key counts as used even if the control has no click handler. A missing or
                // disabled control instead lets the search go on into child screens.
                return true;
            }
            break;
        }
        if (hotkeys.data[mid].key < key) lo = mid + 1;
        else hi = mid - 1;
    }
    if (!searchChildScreens) return false;
    for (CControlWnd* c = firstChild; c; c = c->nextSibling)
        if ((c->kind == kKindDisplay || c->kind == kKindScreen) && static_cast<CScreenWnd*>(c)->FireHotkey(key, true))
            return true;
    return false;
}

void CScreenWnd::OnChar(int character, int repeat) {
    // An unused character climbs from parent to parent until it reaches the modal screen, which
    // stops it and searches its child screens as well.
    if (FireHotkey(UpperCp1252(uint32_t(character)), g_modalWnd == this)) return;
    if (g_modalWnd != this && parent) parent->OnChar(character, repeat);
}

void CScreenWnd::OnKeyDown(int scanCode, int repeat) {
    // 338 is Insert with the extended-key offset of 256; either Ctrl and either Shift will do. The
    // key still goes on to the base class.
    if (scanCode == 338 && (g_keyDown[29] || g_keyDown[29 + 256]) && (g_keyDown[42] || g_keyDown[54]))
        SaveScreenshot();
    CControlWnd::OnKeyDown(scanCode, repeat);
}

bool SaveScreenshotPicture(const CSurface& picture, char* nameOut, int n) {
    char name[32];
    for (long i = 0; i < 100; ++i) {
        std::snprintf(name, sizeof name, "screen%02ld.bmp", i);
        if (!tk::GameFileExists(name)) break;
    }
    if (nameOut && n > 0) {
        // The name is handed back before writing, so it is filled in even when the save fails.
        // strncpy adds no terminator to a name that fills the buffer, hence the explicit one.
        std::strncpy(nameOut, name, size_t(n) - 1);
        nameOut[n - 1] = 0;
    }
    if (g_screenshotWriter) return g_screenshotWriter(picture, name);
    return picture.SaveBmp(name);
}

bool CScreenWnd::SaveScreenshot(char* nameOut, int n) {
    const CSurface* picture = (canvas && canvas->HasPixels()) ? canvas : &g_backBuffer;
    if (!picture->HasPixels()) return false;
    return SaveScreenshotPicture(*picture, nameOut, n);
}
