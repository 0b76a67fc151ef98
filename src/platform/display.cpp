#include "platform/display.h"

#include <cstring>

namespace plat {

void DisplayBackend::SetPaletteEntries(int first, int count, const Rgb4* entries) {
    if (first < 0 || count <= 0 || first >= 256) return;
    if (count > 256 - first) count = 256 - first;
    std::memcpy(palette_ + first, entries, sizeof(Rgb4) * size_t(count));
}

std::unique_ptr<Cursor> DisplayBackend::MakeCursor(const CursorImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    return std::make_unique<Cursor>();
}

void DisplayBackend::ResizeCanvas(int width, int height) {
    width_ = width;
    height_ = height;
    pitch_ = (width + 3) & ~3;
    canvas_.assign(size_t(pitch_) * size_t(height), 0);
}

bool HeadlessDisplay::SetMode(int width, int height, bool fullScreen, int x, int y) {
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) ResizeCanvas(width, height);
    fullScreen_ = fullScreen;
    windowX = x;
    windowY = y;
    open_ = true;
    return true;
}

bool HeadlessDisplay::PollEvent(Event& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    switch (out.type) {
    case EventType::kMouseMove:
    case EventType::kLButtonDown:
    case EventType::kLButtonUp:
    case EventType::kLButtonDblClk:
    case EventType::kRButtonDown:
    case EventType::kRButtonUp:
    case EventType::kRButtonDblClk:
        pointerX = out.x;
        pointerY = out.y;
        pointerFlags = out.keyFlags;
        break;
    default:
        break;
    }
    return true;
}

void HeadlessDisplay::PostQuit() {
    Event e;
    e.type = EventType::kQuit;
    queue_.push_back(e);
}

void HeadlessDisplay::GetPointer(int& x, int& y, uint32_t& keyFlags) {
    x = pointerX;
    y = pointerY;
    keyFlags = pointerFlags;
}

void HeadlessDisplay::PushKey(int scanCode, uint8_t character) {
    Event e;
    e.type = EventType::kKeyDown;
    e.scanCode = scanCode;
    queue_.push_back(e);
    if (character) {
        Event c;
        c.type = EventType::kChar;
        c.character = character;
        queue_.push_back(c);
    }
    e.type = EventType::kKeyUp;
    queue_.push_back(e);
}

void HeadlessDisplay::PushClick(int x, int y) {
    Event e;
    e.type = EventType::kLButtonDown;
    e.x = x;
    e.y = y;
    e.keyFlags = kMkLButton;
    queue_.push_back(e);
    e.type = EventType::kLButtonUp;
    e.keyFlags = 0;
    queue_.push_back(e);
}

namespace {
std::unique_ptr<DisplayBackend>& Slot() {
    static std::unique_ptr<DisplayBackend> display;
    return display;
}
}  // namespace

DisplayBackend* GetDisplay() { return Slot().get(); }

void SetDisplay(std::unique_ptr<DisplayBackend> display) { Slot() = std::move(display); }

DisplayBackend* EnsureDisplay() {
    if (!Slot()) Slot() = CreateSdlDisplay();
    return Slot().get();
}

void ShutdownDisplay() { Slot().reset(); }

}  // namespace plat
