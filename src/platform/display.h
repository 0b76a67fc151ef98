#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/cursor.h"

// The display and input stand-in under the toolkit: one window showing an
// 8-bit canvas through a 256-colour palette, and the window's input turned
// into the toolkit's messages. Two backends: SDL2 (a real window, or SDL's
// own dummy/offscreen drivers) and headless (memory only, scripted events).
namespace plat {

struct Rgb4 {
    uint8_t red, green, blue, flags;
};

enum class EventType : uint8_t {
    kQuit,
    kMouseMove,      // recorded only; the modal loop polls the pointer
    kLButtonDown,
    kLButtonUp,
    kLButtonDblClk,
    kRButtonDown,
    kRButtonUp,
    kRButtonDblClk,
    kKeyDown,        // scanCode: PC set-1 (+256 extended)
    kKeyUp,
    kSysKeyDown,     // a key pressed with Alt held
    kChar,           // character: a CP1252 byte
    kActivate,       // active: gained or lost the focus
    kMinimise,
    kRestore,
    kClose,          // the window's close box
    kExpose,         // the window must be painted again
    kMove,           // the window moved; x, y: its client area on the desktop
    // A captured joystick (joystick 0 or 1): x, y its axes as 0..65535,
    // keyFlags its buttons (bit 0 button 1, bit 1 button 2).
    kJoyMove,
    kJoyButtonDown,
    kJoyButtonUp,
};

// Mouse key-state bits. Key events carry them too, with kMkNumLock while
// NumLock is on (never in a mouse event's word).
enum : uint32_t { kMkLButton = 0x1, kMkRButton = 0x2, kMkShift = 0x4, kMkControl = 0x8, kMkNumLock = 0x100 };

struct Event {
    EventType type = EventType::kQuit;
    int x = 0, y = 0;        // mouse events: logical canvas coordinates
    uint32_t keyFlags = 0;   // mouse and key events: kMk* bits
    int scanCode = 0;
    int repeat = 0;          // key events: 1 for an auto-repeat
    uint8_t character = 0;
    bool active = false;
    int joystick = 0;        // joystick events: 0 or 1
    uint32_t time = 0;       // TimeGetTime when the event arose
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    virtual bool IsHeadless() const = 0;
    // Opens (or re-enters) the window in that mode; the canvas takes the size.
    // In a window (x, y) is where the client area goes on the desktop.
    virtual bool SetMode(int width, int height, bool fullScreen, int x, int y) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetCaption(const char* caption) = 0;
    // Desktop size, used to keep the window's client area on it.
    virtual void DesktopSize(int& w, int& h) const = 0;
    // Whether a canvas of that size can be shown: in a window, one that
    // fits on the desktop; full screen, a mode the screen offers.
    virtual bool SupportsMode(int width, int height, bool fullScreen) const;

    uint8_t* Canvas() { return canvas_.empty() ? nullptr : canvas_.data(); }
    const uint8_t* Canvas() const { return canvas_.empty() ? nullptr : canvas_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    bool FullScreen() const { return fullScreen_; }

    // The display palette: entries the canvas is shown through. A change
    // shows with the next present.
    void SetPaletteEntries(int first, int count, const Rgb4* entries);
    const Rgb4* PaletteEntries() const { return palette_; }
    // Shows the canvas through the palette. Only what changed since the last
    // present is converted: the whole picture after a palette or size change,
    // else the changed span of each row.
    virtual void Present() = 0;
    // The colour the last present gave canvas point (x, y); false when
    // nothing has been shown there.
    virtual bool ShownColour(int x, int y, Rgb4& out) const;
    // Bounding box of what the last present converted (w or h 0: nothing).
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Area& LastChange() const { return lastChange_; }
    // How frames reach the screen: "memory" (headless), "surface" (the
    // window's own surface) or "renderer" (an accelerated renderer).
    virtual const char* PresentPath() const { return "memory"; }
    // Paces palette fades (about one frame); nothing when headless.
    virtual void WaitVerticalBlank() {}
    // Called by the modal loop after a cycle without messages.
    virtual void IdleWait() {}
    // Paces animation frames; nothing when headless.
    virtual void Sleep(uint32_t ms) { sleptMs += ms; }
    uint64_t sleptMs = 0;

    // Input.
    virtual bool PollEvent(Event& out) = 0;
    virtual bool PeekEvent() = 0;
    virtual void PostQuit() = 0;
    // Pointer in canvas coordinates and the mouse key-state word.
    virtual void GetPointer(int& x, int& y, uint32_t& keyFlags) = 0;
    virtual void SetCapture(bool on) = 0;
    virtual void ShowCursor(bool show) = 0;
    // A cursor of the picture; null when the backend cannot make one.
    virtual std::unique_ptr<Cursor> MakeCursor(const CursorImage& image);
    // Null shows the arrow.
    virtual void SetCursor(Cursor* cursor) { currentCursor_ = cursor; }
    Cursor* CurrentCursor() const { return currentCursor_; }
    virtual void Beep() = 0;
    // Keeps the screen saver off while the game is shown.
    virtual void HoldScreenSaver(bool hold) = 0;

    int presentCount = 0;

protected:
    void ResizeCanvas(int width, int height);
    // Everything counts as changed at the next present.
    void MarkAllChanged() { allChanged_ = true; }
    // Compares the canvas with what the last present showed, row by row:
    // fills spans_ (one per row, empty where the row is unchanged) and
    // lastChange_, and takes the canvas as shown. False when nothing changed.
    bool CollectChanges();
    // The palette changed since the last call.
    bool TakePaletteChange() {
        const bool changed = paletteChanged_;
        paletteChanged_ = false;
        return changed;
    }

    struct Span {
        int left = 0, right = 0;  // changed bytes [left, right) of a row
    };
    std::vector<uint8_t> canvas_;
    std::vector<uint8_t> shown_;  // the canvas as the last present showed it
    std::vector<Span> spans_;
    Area lastChange_;
    int width_ = 0, height_ = 0, pitch_ = 0;
    bool fullScreen_ = false;
    bool allChanged_ = true;
    bool paletteChanged_ = true;
    Rgb4 palette_[256] = {};
    Rgb4 shownPalette_[256] = {};
    Cursor* currentCursor_ = nullptr;
};

// A memory-only backend for tests: events are queued by the test, the
// pointer is moved by the test (and by queued mouse events).
class HeadlessDisplay : public DisplayBackend {
public:
    bool IsHeadless() const override { return true; }
    bool SetMode(int width, int height, bool fullScreen, int x, int y) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SetCaption(const char* caption) override { caption_ = caption ? caption : ""; }
    void DesktopSize(int& w, int& h) const override { w = desktopW; h = desktopH; }
    void Present() override {
        CollectChanges();
        ++presentCount;
    }
    bool PollEvent(Event& out) override;
    bool PeekEvent() override { return !queue_.empty(); }
    void PostQuit() override;
    void GetPointer(int& x, int& y, uint32_t& keyFlags) override;
    void SetCapture(bool on) override { captured = on; }
    void ShowCursor(bool show) override { cursorShown = show; }
    void Beep() override { ++beeps; }
    void HoldScreenSaver(bool hold) override { screenSaverHeld = hold; }

    void Push(const Event& e) { queue_.push_back(e); }
    void PushKey(int scanCode, uint8_t character = 0, uint32_t keyFlags = 0);
    void PushClick(int x, int y);
    void MovePointer(int x, int y) { pointerX = x; pointerY = y; }
    size_t Pending() const { return queue_.size(); }
    const std::string& Caption() const { return caption_; }

    int pointerX = 0, pointerY = 0;
    uint32_t pointerFlags = 0;
    int desktopW = 1024, desktopH = 768;
    int windowX = 0, windowY = 0;
    int beeps = 0;
    bool captured = false, cursorShown = true, screenSaverHeld = false;

private:
    std::deque<Event> queue_;
    std::string caption_;
    bool open_ = false;
};

// The SDL2 window. Uses whatever SDL video driver is chosen (x11, wayland,
// dummy, offscreen). Returns null when SDL's video cannot start.
std::unique_ptr<DisplayBackend> CreateSdlDisplay();
// How the SDL window shows its frames: kAuto takes an accelerated renderer
// only on a hardware GL (a software GL costs more start-up and memory than
// it saves), else the window's own surface; the others force one (tests,
// benchmarks). Applies to windows made afterwards.
enum class SdlPresentPath : uint8_t { kAuto, kSurface, kRenderer };
void SetSdlPresentPath(SdlPresentPath path);

// The backend in use. The toolkit creates one at start-up unless one was
// installed before (tests install a headless one).
DisplayBackend* GetDisplay();
void SetDisplay(std::unique_ptr<DisplayBackend> display);
// Installs the SDL backend unless one is there; null when SDL's video fails.
DisplayBackend* EnsureDisplay();
void ShutdownDisplay();

}  // namespace plat
