#include <SDL2/SDL.h>

#include <cstring>

#include "platform/display.h"
#include "platform/input_keys.h"

namespace plat {
namespace {

// An SDL cursor, freed with its owner.
struct SdlCursor : Cursor {
    explicit SdlCursor(SDL_Cursor* c) : cursor(c) {}
    ~SdlCursor() override { SDL_FreeCursor(cursor); }
    SDL_Cursor* cursor;
};

class SdlDisplay : public DisplayBackend {
public:
    ~SdlDisplay() override {
        Close();
        if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Init() { return inited_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

    bool IsHeadless() const override { return false; }

    bool SetMode(int width, int height, bool fullScreen, int x, int y) override {
        if (width <= 0 || height <= 0) return false;
        if (!window_) {
            window_ = SDL_CreateWindow(caption_.c_str(), x, y, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) return false;
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) {
                Close();
                return false;
            }
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
            SDL_StartTextInput();
        }
        if (width != width_ || height != height_ || !texture_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
            if (!texture_) return false;
            ResizeCanvas(width, height);
        }
        // The picture keeps its shape at any window size.
        SDL_RenderSetLogicalSize(renderer_, width, height);
        if (fullScreen) {
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, width, height);
            SDL_SetWindowPosition(window_, x, y);
        }
        SDL_ShowWindow(window_);
        fullScreen_ = fullScreen;
        return true;
    }

    void Close() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    bool IsOpen() const override { return window_ != nullptr; }

    void SetCaption(const char* caption) override {
        caption_ = caption ? caption : "";
        // The window title is UTF-8; game texts are CP1252 (Latin-1 part kept).
        std::string utf8;
        for (unsigned char c : caption_) {
            if (c < 0x80) utf8.push_back(char(c));
            else { utf8.push_back(char(0xC0 | c >> 6)); utf8.push_back(char(0x80 | (c & 0x3F))); }
        }
        if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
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

    void Present() override {
        if (!texture_ || canvas_.empty()) return;
        uint32_t lut[256];
        for (int i = 0; i < 256; ++i)
            lut[i] = 0xFF000000u | uint32_t(palette_[i].red) << 16 | uint32_t(palette_[i].green) << 8 |
                     palette_[i].blue;
        void* dst = nullptr;
        int dstPitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &dst, &dstPitch) != 0) return;
        for (int y = 0; y < height_; ++y) {
            const uint8_t* s = canvas_.data() + size_t(y) * pitch_;
            uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + size_t(y) * dstPitch);
            for (int x = 0; x < width_; ++x) d[x] = lut[s[x]];
        }
        SDL_UnlockTexture(texture_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        ++presentCount;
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
        if (window_) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
    }
    void HoldScreenSaver(bool hold) override {
        if (hold) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

private:
    uint32_t KeyFlags() const {
        uint32_t f = 0;
        const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        if (buttons & SDL_BUTTON_LMASK) f |= kMkLButton;
        if (buttons & SDL_BUTTON_RMASK) f |= kMkRButton;
        const SDL_Keymod mod = SDL_GetModState();
        if (mod & KMOD_SHIFT) f |= kMkShift;
        if (mod & KMOD_CTRL) f |= kMkControl;
        return f;
    }

    void PushMouse(EventType type, int x, int y) {
        pointerX_ = x;
        pointerY_ = y;
        Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.keyFlags = KeyFlags();
        pending_.push_back(e);
    }

    void Pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Translate(ev);
    }

    void Translate(const SDL_Event& ev) {
        Event e;
        switch (ev.type) {
        case SDL_QUIT:
            e.type = EventType::kClose;
            pending_.push_back(e);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = EventType::kActivate; e.active = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = EventType::kActivate; e.active = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: e.type = EventType::kMinimise; break;
            case SDL_WINDOWEVENT_RESTORED: e.type = EventType::kRestore; break;
            case SDL_WINDOWEVENT_EXPOSED: e.type = EventType::kExpose; break;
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
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            const bool dbl = down && ev.button.clicks >= 2 && ev.button.clicks % 2 == 0;
            EventType t;
            if (ev.button.button == SDL_BUTTON_LEFT)
                t = down ? (dbl ? EventType::kLButtonDblClk : EventType::kLButtonDown) : EventType::kLButtonUp;
            else if (ev.button.button == SDL_BUTTON_RIGHT)
                t = down ? (dbl ? EventType::kRButtonDblClk : EventType::kRButtonDown) : EventType::kRButtonUp;
            else
                return;
            PushMouse(t, ev.button.x, ev.button.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = SdlScancodeToSet1(ev.key.keysym.scancode);
            if (!code) return;
            const bool down = ev.type == SDL_KEYDOWN;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) && code != kScanLAlt && code != kScanRAlt;
            e.type = down ? (alt ? EventType::kSysKeyDown : EventType::kKeyDown) : EventType::kKeyUp;
            e.scanCode = code;
            e.repeat = ev.key.repeat ? 1 : 0;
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
                c.type = EventType::kChar;
                c.character = uint8_t(ch);
                pending_.push_back(c);
            }
            break;
        default:
            break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::string caption_;
    std::deque<Event> pending_;
    int pointerX_ = 0, pointerY_ = 0;
    bool inited_ = false;
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlDisplay() {
    auto d = std::make_unique<SdlDisplay>();
    if (!d->Init()) return nullptr;
    return d;
}

}  // namespace plat
