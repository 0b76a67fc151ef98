/*
 * Keeps the 8-bit canvas, a copy of what was last shown and the palette, and works out which parts
 * a present must convert. Drawing goes straight into the canvas, so changes are found by comparing
 * it with the copy, while palette and size changes mark the whole picture. The headless backend
 * adds a scripted event queue on top, and the functions at the end own the one installed backend.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstring>

namespace plat {

// Clips the range to the 256 entries: first 250 with count 10 sets 6. The entries pointer must
// cover the clipped count.
void DisplayBackend::SetPaletteEntries(int first, int count, const Rgb4* entries) {
    if (first < 0 || count <= 0 || first >= 256) return;
    if (count > 256 - first) count = 256 - first;
    const size_t bytes = sizeof(Rgb4) * size_t(count);
    // Setting identical colours must not force a full conversion at the next present.
    if (std::memcmp(palette_ + first, entries, bytes) == 0) return;
    std::memcpy(palette_ + first, entries, bytes);
    // A new colour alters pixels whose canvas bytes stay the same, which the row comparison would
    // miss.
    paletteChanged_ = allChanged_ = true;
}

// This default cursor carries no picture; it only gives the caller an object to own and select.
std::unique_ptr<Cursor> DisplayBackend::MakeCursor(const CursorImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    return std::make_unique<Cursor>();
}

// Drops the old picture and clears to index 0. Rows are padded to a multiple of four, so width 641
// gets pitch 644, and code walking rows must step by pitch_, not width_.
void DisplayBackend::ResizeCanvas(int width, int height) {
    width_ = width;
    height_ = height;
    pitch_ = (width + 3) & ~3;
    canvas_.assign(size_t(pitch_) * size_t(height), 0);
    shown_.assign(canvas_.size(), 0);
    spans_.assign(size_t(height), Span{});
    allChanged_ = true;
}

namespace {

// First byte from the left where the rows differ, n when none does.
int FirstDifference(const uint8_t* a, const uint8_t* b, int n) {
    int i = 0;
    // Whole blocks are skipped while equal; the byte loop then finds the exact place in the
    // differing block or the short tail.
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// One past the last byte where the rows differ, searching down to `from`.
int LastDifference(const uint8_t* a, const uint8_t* b, int from, int n) {
    int i = n;
    // Stops before a block would reach below `from`, leaving those last few bytes to the byte
    // loop.
    for (; i - 8 >= from; i -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i - 8, 8);
        std::memcpy(&y, b + i - 8, 8);
        if (x != y) break;
    }
    while (i > from && a[i - 1] == b[i - 1]) --i;
    return i;
}

}  // namespace

// Changes at (10, 5) and (20, 7) alone give the area x 10, y 5, w 11, h 3, since right and bottom
// are exclusive.
bool DisplayBackend::CollectChanges() {
    lastChange_ = Area{};
    if (canvas_.empty()) return false;
    int top = height_, bottom = 0, left = width_, right = 0;
    if (allChanged_) {
        for (Span& s : spans_) s = Span{0, width_};
        std::memcpy(shown_.data(), canvas_.data(), canvas_.size());
        // The palette is copied only in this branch, which is enough because SetPaletteEntries
        // sets allChanged_ with each real change.
        std::memcpy(shownPalette_, palette_, sizeof palette_);
        top = left = 0;
        bottom = height_;
        right = width_;
        allChanged_ = false;
    } else {
        for (int y = 0; y < height_; ++y) {
            const size_t at = size_t(y) * size_t(pitch_);
            const uint8_t* now = canvas_.data() + at;
            uint8_t* was = shown_.data() + at;
            Span& s = spans_[size_t(y)];
            s.left = FirstDifference(now, was, width_);
            // No difference up to the width means an unchanged row; its span must be emptied, as
            // it may hold one from an earlier present.
            if (s.left == width_) {
                s = Span{};
                continue;
            }
            s.right = LastDifference(now, was, s.left, width_);
            // Bytes outside the span are already equal, so copying the span brings the whole row
            // up to date.
            std::memcpy(was + s.left, now + s.left, size_t(s.right - s.left));
            top = std::min(top, y);
            bottom = y + 1;
            left = std::min(left, s.left);
            right = std::max(right, s.right);
        }
        // With no changed row, top is still height_ and bottom still 0.
        if (top >= bottom) return false;
    }
    lastChange_ = Area{left, top, right - left, bottom - top};
    return true;
}

bool DisplayBackend::SupportsMode(int width, int height, bool) const {
    if (width <= 0 || height <= 0) return false;
    int dw = 0, dh = 0;
    DesktopSize(dw, dh);
    return width <= dw && height <= dh;
}

// Reads the shown copies, so drawing or palette changes since the last present do not affect the
// answer.
bool DisplayBackend::ShownColour(int x, int y, Rgb4& out) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || shown_.empty()) return false;
    out = shownPalette_[shown_[size_t(y) * size_t(pitch_) + size_t(x)]];
    return true;
}

bool HeadlessDisplay::SetMode(int width, int height, bool fullScreen, int x, int y) {
    if (width <= 0 || height <= 0) return false;
    // Re-entering the same size keeps the canvas and its contents.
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
    // The pointer follows an event when it is taken, not when it is queued, so GetPointer agrees
    // with the mouse event just delivered.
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

// Queues key down, then the character unless it is 0, then key up with the same scan code and
// flags.
void HeadlessDisplay::PushKey(int scanCode, uint8_t character, uint32_t keyFlags) {
    Event e;
    e.type = EventType::kKeyDown;
    e.scanCode = scanCode;
    e.keyFlags = keyFlags;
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
    // The button is no longer held at the release, so its bit is cleared.
    e.keyFlags = 0;
    queue_.push_back(e);
}

namespace {
std::unique_ptr<DisplayBackend>& Slot() {
    // A function-local static is constructed on first use, so the slot is ready even during static
    // initialisation elsewhere.
    static std::unique_ptr<DisplayBackend> display;
    return display;
}
}  // namespace

DisplayBackend* GetDisplay() { return Slot().get(); }

// Destroys the backend installed before, so pointers obtained from GetDisplay must not be kept
// across this call.
void SetDisplay(std::unique_ptr<DisplayBackend> display) { Slot() = std::move(display); }

DisplayBackend* EnsureDisplay() {
    // If creation gives null the slot stays empty, and the next call tries again.
    if (!Slot()) Slot() = CreateSdlDisplay();
    return Slot().get();
}

void ShutdownDisplay() { Slot().reset(); }

}  // namespace plat
