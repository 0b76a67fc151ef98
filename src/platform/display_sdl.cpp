// The SDL2 display backend: one window showing the 8-bit canvas. With an
// accelerated renderer the changed rows go into a streaming texture by
// rectangle; without one they are converted straight into the window's own
// surface, so a present costs what changed rather than the whole frame.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_keys.h"

namespace plat {
namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

uint32_t ButtonBits(uint32_t sdlButtons) {
    uint32_t f = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) f |= kMkLButton;
    if (sdlButtons & SDL_BUTTON_RMASK) f |= kMkRButton;
    return f;
}

// SDL's video subsystem, held for the backend's life.
class SdlVideo {
public:
    SdlVideo() {
        // The close box is the window's own message; only the system's quit
        // (SIGINT, SIGTERM, the session ending) arrives as SDL_QUIT.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~SdlVideo() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// An SDL cursor, freed with its owner.
struct SdlCursor : Cursor {
    explicit SdlCursor(SDL_Cursor* c) : cursor(c) {}
    ~SdlCursor() override { SDL_FreeCursor(cursor); }
    SDL_Cursor* cursor;
};

class SdlDisplay : public DisplayBackend {
public:
    ~SdlDisplay() override { Close(); }

    bool Init() { return video_.Ok(); }

    bool IsHeadless() const override { return false; }

    bool SetMode(int width, int height, bool fullScreen, int x, int y) override {
        if (width <= 0 || height <= 0) return false;
        const bool sizeChanged = width != width_ || height != height_;
        if (!window_ && !CreateWindow(width, height, x, y)) return false;
        if (sizeChanged || canvas_.empty()) {
            ResizeCanvas(width, height);
            staging_.assign(size_t(width) * size_t(height), 0);
            stagingSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(staging_.data(), width, height, 32,
                                                                     width * 4, SDL_PIXELFORMAT_ARGB8888));
            if (renderer_) {
                texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height));
                if (!texture_) return false;
                // The picture keeps its shape at any window size.
                SDL_RenderSetLogicalSize(renderer_.get(), width, height);
            }
        }
        const bool wasFull = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        if (fullScreen) {
            if (!wasFull) {
                // The player's window comes back as it was.
                SDL_GetWindowSize(window_.get(), &windowW_, &windowH_);
                windowMaximised_ = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
            }
            if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        } else {
            if (wasFull) SDL_SetWindowFullscreen(window_.get(), 0);
            if (sizeChanged) {
                windowW_ = width;
                windowH_ = height;
                windowMaximised_ = false;
                SDL_SetWindowSize(window_.get(), width, height);
            } else if (wasFull && !windowMaximised_) {
                SDL_SetWindowSize(window_.get(), windowW_, windowH_);
            }
            SDL_SetWindowPosition(window_.get(), x, y);
        }
        SDL_ShowWindow(window_.get());
        fullScreen_ = fullScreen;
        windowChanged_ = true;
        MarkAllChanged();
        return true;
    }

    void Close() override {
        texture_.reset();
        renderer_.reset();
        window_.reset();
        surface_ = nullptr;
    }

    bool IsOpen() const override { return window_ != nullptr; }

    void SetCaption(const char* caption) override {
        caption_ = caption ? caption : "";
        if (window_) SDL_SetWindowTitle(window_.get(), Cp1252ToUtf8(caption_).c_str());
    }

    void DesktopSize(int& w, int& h) const override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            w = mode.w;
            h = mode.h;
        } else {
            w = 1024;
            h = 768;
        }
    }

    bool SupportsMode(int width, int height, bool fullScreen) const override {
        if (!fullScreen) return DisplayBackend::SupportsMode(width, height, false);
        if (width <= 0 || height <= 0) return false;
        const int screen = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_.get())) : 0;
        SDL_DisplayMode mode;
        for (int i = 0, n = SDL_GetNumDisplayModes(screen); i < n; ++i)
            if (SDL_GetDisplayMode(screen, i, &mode) == 0 && mode.w == width && mode.h == height) return true;
        return false;
    }

    void Present() override {
        if (!window_ || canvas_.empty()) return;
        ++presentCount;
        if (renderer_) PresentThroughTexture();
        else PresentToSurface();
    }

    bool ShownColour(int x, int y, Rgb4& out) const override {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        uint32_t pixel;
        const SDL_PixelFormat* format;
        if (!renderer_ && surface_ && direct_) {
            if (SDL_MUSTLOCK(surface_)) return false;
            std::memcpy(&pixel, static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch) +
                                    size_t(x) * 4,
                        4);
            format = surface_->format;
        } else {
            if (!stagingSurface_) return false;
            pixel = staging_[size_t(y) * size_t(width_) + size_t(x)];
            format = stagingSurface_->format;
        }
        SDL_GetRGB(pixel, format, &out.red, &out.green, &out.blue);
        out.flags = 0;
        return true;
    }

    void WaitVerticalBlank() override { SDL_Delay(10); }
    void Sleep(uint32_t ms) override {
        DisplayBackend::Sleep(ms);
        SDL_Delay(ms);
    }
    // Keeps an idle screen from spinning a whole core.
    void IdleWait() override { SDL_Delay(1); }

    bool PollEvent(Event& out) override {
        Pump();
        if (pending_.empty()) return false;
        out = pending_.front();
        pending_.pop_front();
        return true;
    }

    bool PeekEvent() override {
        Pump();
        return !pending_.empty();
    }

    void PostQuit() override {
        Event e;
        e.type = EventType::kQuit;
        pending_.push_back(e);
    }

    void GetPointer(int& x, int& y, uint32_t& keyFlags) override {
        Pump();
        x = pointerX_;
        y = pointerY_;
        keyFlags = KeyFlags();
    }

    void SetCapture(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }
    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    std::unique_ptr<Cursor> MakeCursor(const CursorImage& image) override {
        if (image.width <= 0 || image.height <= 0 ||
            image.argb.size() != size_t(image.width) * size_t(image.height))
            return nullptr;
        std::vector<uint32_t> pixels = image.argb;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32, image.width * 4,
                                               SDL_PIXELFORMAT_ARGB8888),
            &SDL_FreeSurface);
        if (!surface) return nullptr;
        SDL_Cursor* c = SDL_CreateColorCursor(surface.get(), image.hotX, image.hotY);
        if (!c) return nullptr;
        return std::make_unique<SdlCursor>(c);
    }

    void SetCursor(Cursor* cursor) override {
        DisplayBackend::SetCursor(cursor);
        SDL_Cursor* c = cursor ? static_cast<SdlCursor*>(cursor)->cursor : SDL_GetDefaultCursor();
        if (c) SDL_SetCursor(c);
    }
    void Beep() override {
        if (window_) SDL_FlashWindow(window_.get(), SDL_FLASH_BRIEFLY);
    }
    void HoldScreenSaver(bool hold) override {
        if (hold) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

private:
    bool CreateWindow(int width, int height, int x, int y) {
        window_.reset(SDL_CreateWindow(Cp1252ToUtf8(caption_).c_str(), x, y, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // Without acceleration a renderer would only add a copy of the whole
        // frame: the window's own surface is used instead.
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        windowW_ = width;
        windowH_ = height;
        SDL_StartTextInput();
        return true;
    }

    static void ConvertRow(const uint8_t* __restrict from, uint32_t* __restrict to, int n,
                           const uint32_t* __restrict lut) {
        for (int x = 0; x < n; ++x) to[x] = lut[from[x]];
    }

    void ConvertChangedRows(uint32_t* target, size_t targetPitch, const uint32_t* lut) const {
        for (int y = lastChange_.y; y < lastChange_.y + lastChange_.h; ++y) {
            const Span s = spans_[size_t(y)];
            const uint8_t* from = canvas_.data() + size_t(y) * size_t(pitch_);
            uint32_t* to = target + size_t(y) * targetPitch;
            ConvertRow(from + s.left, to + s.left, s.right - s.left, lut);
        }
    }

    void BuildLut(const SDL_PixelFormat* format, uint32_t* lut) const {
        for (int i = 0; i < 256; ++i) lut[i] = SDL_MapRGB(format, palette_[i].red, palette_[i].green, palette_[i].blue);
    }

    void PresentThroughTexture() {
        if (!texture_ || !stagingSurface_) return;
        if (TakePaletteChange()) BuildLut(stagingSurface_->format, stagingLut_);
        if (CollectChanges()) {
            ConvertChangedRows(staging_.data(), size_t(width_), stagingLut_);
            const SDL_Rect r{lastChange_.x, lastChange_.y, lastChange_.w, lastChange_.h};
            SDL_UpdateTexture(texture_.get(), &r, staging_.data() + size_t(r.y) * size_t(width_) + size_t(r.x),
                              width_ * 4);
        }
        // The renderer's back buffer holds nothing after a present: draw it all.
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
        windowChanged_ = false;
    }

    void PresentToSurface() {
        SDL_Surface* s = SDL_GetWindowSurface(window_.get());
        if (!s || !stagingSurface_) return;
        if (s != surface_ || s->w != surfaceW_ || s->h != surfaceH_ || s->format->format != surfaceFormat_) {
            surface_ = s;
            surfaceW_ = s->w;
            surfaceH_ = s->h;
            surfaceFormat_ = s->format->format;
            windowChanged_ = true;
        }
        const bool direct = s->w == width_ && s->h == height_ && s->format->BytesPerPixel == 4;
        if (direct != direct_ || windowChanged_) {
            direct_ = direct;
            MarkAllChanged();
        }
        if (TakePaletteChange() || windowChanged_) {
            BuildLut(s->format, surfaceLut_);
            BuildLut(stagingSurface_->format, stagingLut_);
        }
        if (direct) {
            if (!CollectChanges() && !windowChanged_) return;
            if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
            ConvertChangedRows(static_cast<uint32_t*>(s->pixels), size_t(s->pitch) / 4, surfaceLut_);
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
            const SDL_Rect r{lastChange_.x, lastChange_.y, lastChange_.w, lastChange_.h};
            if (windowChanged_ || r.w == 0) SDL_UpdateWindowSurface(window_.get());
            else SDL_UpdateWindowSurfaceRects(window_.get(), &r, 1);
        } else {
            // A window of another size: the picture is scaled whole, with black
            // bars where its shape does not fill the window.
            if (!CollectChanges() && !windowChanged_) return;
            ConvertChangedRows(staging_.data(), size_t(width_), stagingLut_);
            const double scale = std::min(double(s->w) / width_, double(s->h) / height_);
            const int w = std::max(1, int(width_ * scale)), h = std::max(1, int(height_ * scale));
            picture_ = SDL_Rect{(s->w - w) / 2, (s->h - h) / 2, w, h};
            if (windowChanged_) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
            SDL_Rect to = picture_;
            SDL_BlitScaled(stagingSurface_.get(), nullptr, s, &to);
            SDL_UpdateWindowSurface(window_.get());
        }
        windowChanged_ = false;
    }

    // Window coordinates to canvas coordinates; the renderer converts its
    // own, the window surface is scaled here.
    void ToCanvas(int& x, int& y) const {
        if (renderer_ || direct_ || picture_.w <= 0 || picture_.h <= 0) return;
        x = (x - picture_.x) * width_ / picture_.w;
        y = (y - picture_.y) * height_ / picture_.h;
    }

    // Button and modifier state as the translated events left it, so that
    // each event carries the state of its own moment.
    uint32_t KeyFlags() const {
        uint32_t f = buttons_;
        if (mods_ & KMOD_SHIFT) f |= kMkShift;
        if (mods_ & KMOD_CTRL) f |= kMkControl;
        return f;
    }

    void SyncInputState() {
        buttons_ = ButtonBits(SDL_GetMouseState(nullptr, nullptr));
        mods_ = uint16_t(SDL_GetModState());
    }

    void Pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Translate(ev);
    }

    void Translate(const SDL_Event& ev) {
        Event e;
        e.time = TimeGetTime();
        switch (ev.type) {
        case SDL_QUIT:
            e.type = EventType::kQuit;
            pending_.push_back(e);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SyncInputState();
                e.type = EventType::kActivate;
                e.active = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = EventType::kActivate; e.active = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: e.type = EventType::kMinimise; break;
            case SDL_WINDOWEVENT_RESTORED: e.type = EventType::kRestore; break;
            case SDL_WINDOWEVENT_EXPOSED: e.type = EventType::kExpose; break;
            case SDL_WINDOWEVENT_CLOSE: e.type = EventType::kClose; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                windowChanged_ = true;
                e.type = EventType::kExpose;
                break;
            case SDL_WINDOWEVENT_MOVED:
                e.type = EventType::kMove;
                e.x = ev.window.data1;
                e.y = ev.window.data2;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                // Keeps the hover logic from sticking to a control at the edge.
                pointerX_ = pointerY_ = -1;
                return;
            default: return;
            }
            pending_.push_back(e);
            break;
        case SDL_MOUSEMOTION:
            pointerX_ = ev.motion.x;
            pointerY_ = ev.motion.y;
            ToCanvas(pointerX_, pointerY_);
            buttons_ = ButtonBits(ev.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            const bool dbl = down && ev.button.clicks >= 2 && ev.button.clicks % 2 == 0;
            EventType t;
            uint32_t bit;
            if (ev.button.button == SDL_BUTTON_LEFT) {
                t = down ? (dbl ? EventType::kLButtonDblClk : EventType::kLButtonDown) : EventType::kLButtonUp;
                bit = kMkLButton;
            } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                t = down ? (dbl ? EventType::kRButtonDblClk : EventType::kRButtonDown) : EventType::kRButtonUp;
                bit = kMkRButton;
            } else {
                return;
            }
            buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
            pointerX_ = ev.button.x;
            pointerY_ = ev.button.y;
            ToCanvas(pointerX_, pointerY_);
            e.type = t;
            e.x = pointerX_;
            e.y = pointerY_;
            e.keyFlags = KeyFlags();
            pending_.push_back(e);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            mods_ = ev.key.keysym.mod;
            const int code = SdlScancodeToSet1(ev.key.keysym.scancode);
            if (!code) return;
            const bool down = ev.type == SDL_KEYDOWN;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) && code != kScanLAlt && code != kScanRAlt;
            e.type = down ? (alt ? EventType::kSysKeyDown : EventType::kKeyDown) : EventType::kKeyUp;
            e.scanCode = code;
            e.repeat = ev.key.repeat ? 1 : 0;
            // The keypad's digits share their codes with the arrows; the
            // lock tells them apart.
            e.keyFlags = KeyFlags() | ((mods_ & KMOD_NUM) ? uint32_t(kMkNumLock) : 0u);
            pending_.push_back(e);
            // The keys that give a character without text input.
            if (down && !alt) {
                uint8_t ch = 0;
                switch (ev.key.keysym.scancode) {
                case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: ch = 13; break;
                case SDL_SCANCODE_ESCAPE: ch = 27; break;
                case SDL_SCANCODE_BACKSPACE: ch = 8; break;
                case SDL_SCANCODE_TAB: ch = 9; break;
                default: break;
                }
                if (ch) {
                    Event c;
                    c.time = e.time;
                    c.type = EventType::kChar;
                    c.character = ch;
                    c.repeat = e.repeat;
                    pending_.push_back(c);
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (char ch : Utf8ToCp1252(ev.text.text)) {
                Event c;
                c.time = e.time;
                c.type = EventType::kChar;
                c.character = uint8_t(ch);
                pending_.push_back(c);
            }
            break;
        default:
            break;
        }
    }

    SdlVideo video_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> texture_;
    std::vector<uint32_t> staging_;         // the frame as 32-bit pixels
    SdlPtr<SDL_Surface> stagingSurface_;  // over staging_
    uint32_t stagingLut_[256] = {};
    uint32_t surfaceLut_[256] = {};
    SDL_Surface* surface_ = nullptr;        // the window's own; SDL owns it
    int surfaceW_ = 0, surfaceH_ = 0;
    uint32_t surfaceFormat_ = 0;
    bool direct_ = false;                   // surface_ is canvas-sized
    SDL_Rect picture_{0, 0, 0, 0};          // where a scaled picture lies
    bool windowChanged_ = true;             // the whole window needs drawing
    int windowW_ = 0, windowH_ = 0;         // the windowed size to come back to
    bool windowMaximised_ = false;
    std::string caption_;
    std::deque<Event> pending_;
    int pointerX_ = 0, pointerY_ = 0;
    uint32_t buttons_ = 0;
    uint16_t mods_ = 0;
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlDisplay() {
    auto d = std::make_unique<SdlDisplay>();
    if (!d->Init()) return nullptr;
    return d;
}

}  // namespace plat
