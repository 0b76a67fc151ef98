// The SDL2 display backend: one window showing the 8-bit canvas. The changed
// rows are converted straight into the window's own surface (scaled and
// letterboxed when the window is not the canvas's size), so a present costs
// what changed rather than the whole frame. On a hardware GL an accelerated
// renderer takes the frames instead, through a streaming texture updated by
// rectangle. The picture always fits the size the window really has: a
// window manager may refuse a full-screen size, and without one nobody
// makes the window full screen but the game itself.
#include <SDL2/SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_keys.h"
#include "platform/sdl_subsystems.h"
#include "platform/x11_window.h"

namespace plat {
namespace {

SdlPresentPath g_presentPath = SdlPresentPath::kAuto;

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

// Rounds towards minus infinity (window points left of the picture).
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// SDL's video subsystem, held for the backend's life.
class SdlVideo {
public:
    SdlVideo() {
        // The close box is the window's own message; only the system's quit
        // (SIGINT, SIGTERM, the session ending) arrives as SDL_QUIT.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The window's surface is the X server's own image, not a texture
        // behind a GL renderer of SDL's.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        WatchProcessExit();
        std::lock_guard<std::mutex> g(SdlSubsystemLock());
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (ok_) X11EndProcessOnLostDisplay();
    }
    ~SdlVideo() {
        // At the process's end the video goes with the process (see
        // ProcessExiting).
        if (!ok_ || ProcessExiting()) return;
        std::lock_guard<std::mutex> g(SdlSubsystemLock());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// A GPU to render with: a DRM render node this process may open, on a video
// driver that draws through GL. Asked before any GL library is loaded.
bool HardwareGlLikely() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string d = driver;
    if (d != "x11" && d != "wayland" && d != "kmsdrm") return false;
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"))
        if (*soft && std::strcmp(soft, "0") != 0) return false;
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (dirent* e = readdir(dir)) {
        if (std::strncmp(e->d_name, "renderD", 7) != 0) continue;
        const std::string node = std::string("/dev/dri/") + e->d_name;
        if (access(node.c_str(), R_OK | W_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// The renderer's GL draws on the processor (Mesa's llvmpipe and the like).
bool SoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return (info.flags & SDL_RENDERER_ACCELERATED) == 0;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return true;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return true;
    const std::string r = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

// An SDL cursor, freed with its owner.
struct SdlCursor : Cursor {
    explicit SdlCursor(SDL_Cursor* c) : cursor(c) {}
    ~SdlCursor() override { SDL_FreeCursor(cursor); }
    SDL_Cursor* cursor;
};

class SdlDisplay : public DisplayBackend {
public:
    ~SdlDisplay() override {
        if (ProcessExiting()) {
            // The window goes with the process; destroying it waits on the
            // X server, which may be gone.
            (void)texture_.release();
            (void)renderer_.release();
            (void)window_.release();
            return;
        }
        Close();
    }

    bool Init() { return video_.Ok(); }

    bool IsHeadless() const override { return false; }
    const char* PresentPath() const override { return renderer_ ? "renderer" : "surface"; }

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
        SDL_Window* w = window_.get();
        const bool sdlFull = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
        if (fullScreen) {
            if (!fullScreen_) {
                // The player's window comes back as it was.
                SDL_GetWindowSize(w, &windowW_, &windowH_);
                windowMaximised_ = (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) != 0;
            }
            if (fullScreenManaged_) {
                if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
            } else if (!ownFullScreen_) {
                // Nobody here makes a window full screen (no window manager,
                // or one that does not know how): the window covers the
                // screen itself, as far as it is let.
                SDL_Rect bounds;
                const int screen = std::max(0, SDL_GetWindowDisplayIndex(w));
                if (SDL_GetDisplayBounds(screen, &bounds) != 0) return false;
                SDL_SetWindowPosition(w, bounds.x, bounds.y);
                SDL_SetWindowSize(w, bounds.w, bounds.h);
                ownFullScreen_ = true;
            }
        } else {
            const bool wasFull = fullScreen_;
            if (sdlFull) SDL_SetWindowFullscreen(w, 0);
            ownFullScreen_ = false;
            if (sizeChanged) {
                windowW_ = width;
                windowH_ = height;
                windowMaximised_ = false;
                SDL_SetWindowSize(w, width, height);
            } else if (wasFull && !windowMaximised_) {
                SDL_SetWindowSize(w, windowW_, windowH_);
            }
            SDL_SetWindowPosition(w, x, y);
        }
        SDL_ShowWindow(w);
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
        fullScreen_ = ownFullScreen_ = false;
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
        // GL draws into the size SDL believes the window has: where the
        // window is not that size the surface takes over, for good.
        if (renderer_ && windowChanged_ && !RealSizeIsSdls()) DropRenderer();
        if (renderer_) PresentThroughTexture();
        else PresentToSurface();
    }

    bool ShownColour(int x, int y, Rgb4& out) const override {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        uint32_t pixel;
        const SDL_PixelFormat* format;
        if (!renderer_ && surface_ && mapped_) {
            if (SDL_MUSTLOCK(surface_)) return false;
            const int dx = colFirst_[size_t(x)], dy = rowFirst_[size_t(y)];
            // A picture smaller than the canvas leaves some points out.
            if (dx == colFirst_[size_t(x) + 1] || dy == rowFirst_[size_t(y) + 1]) return false;
            std::memcpy(&pixel,
                        static_cast<const uint8_t*>(surface_->pixels) + size_t(picture_.y + dy) * size_t(surface_->pitch) +
                            size_t(picture_.x + dx) * 4,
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
        const bool gl = g_presentPath == SdlPresentPath::kRenderer ||
                        (g_presentPath == SdlPresentPath::kAuto && HardwareGlLikely());
        // Made hidden: the mode decides its size and place before it shows.
        window_.reset(SDL_CreateWindow(Cp1252ToUtf8(caption_).c_str(), x, y, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                           (gl ? SDL_WINDOW_OPENGL : 0)));
        if (!window_) return false;
        fullScreenManaged_ = X11FullScreenManaged(window_.get());
        if (gl) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
            if (renderer_ && g_presentPath == SdlPresentPath::kAuto && SoftwareGl(renderer_.get())) renderer_.reset();
        }
        windowW_ = width;
        windowH_ = height;
        SDL_StartTextInput();
        // A GL library loaded with the renderer may have put a handler of
        // its own in place.
        X11EndProcessOnLostDisplay();
        return true;
    }

    // SDL's size of the window is the size it really has, and in full screen
    // the screen shows all of it.
    bool RealSizeIsSdls() const {
        int w = 0, h = 0, rw = 0, rh = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        if (X11WindowSize(window_.get(), rw, rh) && (rw != w || rh != h)) return false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        return !fullScreen_ || !X11ShownPart(window_.get(), sx, sy, sw, sh) ||
               (sx == 0 && sy == 0 && sw == w && sh == h);
    }

    void DropRenderer() {
        texture_.reset();
        renderer_.reset();
        windowChanged_ = true;
        MarkAllChanged();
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
        windowChanged_ = exposed_ = false;
    }

    // Where the picture goes in the surface: the largest box of the canvas's
    // shape in the part of the surface that the screen really shows of the
    // window (in full screen a frame may push it partly off), centred; and which
    // canvas column and row each of its points shows.
    void Layout(const SDL_Surface* s) {
        int ox = 0, oy = 0, ow = s->w, oh = s->h, rw = 0, rh = 0;
        if (X11WindowSize(window_.get(), rw, rh)) {
            ow = std::min(ow, rw);
            oh = std::min(oh, rh);
        }
        int sx = 0, sy = 0, sw = 0, sh = 0;
        // Only in full screen: a window the player drags partly off the
        // screen keeps its picture whole.
        if (fullScreen_ && X11ShownPart(window_.get(), sx, sy, sw, sh) && sw > 0 && sh > 0) {
            ox = std::min(sx, ow);
            oy = std::min(sy, oh);
            ow = std::min(ow, sx + sw) - ox;
            oh = std::min(oh, sy + sh) - oy;
        }
        ow = std::max(ow, 0);
        oh = std::max(oh, 0);
        output_ = SDL_Rect{ox, oy, ow, oh};
        int pw, ph;
        if (int64_t(ow) * height_ <= int64_t(oh) * width_) {
            pw = ow;
            ph = int(int64_t(height_) * ow / width_);
        } else {
            ph = oh;
            pw = int(int64_t(width_) * oh / height_);
        }
        pw = std::max(pw, 1);
        ph = std::max(ph, 1);
        picture_ = SDL_Rect{ox + std::max(0, (ow - pw) / 2), oy + std::max(0, (oh - ph) / 2), pw, ph};
        direct_ = pw == width_ && ph == height_;
        // Point d of the picture shows canvas point d * canvas / picture; canvas
        // point c is shown from picture point ceil(c * picture / canvas) on.
        colFirst_.resize(size_t(width_) + 1);
        rowFirst_.resize(size_t(height_) + 1);
        for (int c = 0; c <= width_; ++c) colFirst_[size_t(c)] = int((int64_t(c) * pw + width_ - 1) / width_);
        for (int r = 0; r <= height_; ++r) rowFirst_[size_t(r)] = int((int64_t(r) * ph + height_ - 1) / height_);
        colSource_.resize(size_t(pw));
        for (int d = 0; d < pw; ++d) colSource_[size_t(d)] = int(int64_t(d) * width_ / pw);
        mapped_ = s->format->BytesPerPixel == 4 && picture_.x + pw <= s->w && picture_.y + ph <= s->h;
    }

    // The changed spans into the picture's place in a 32-bit surface,
    // scaled by the nearest point where the picture is not the canvas's size.
    void ConvertChangedToPicture(SDL_Surface* s) const {
        const size_t pitch = size_t(s->pitch) / 4;
        uint32_t* base = static_cast<uint32_t*>(s->pixels) + size_t(picture_.y) * pitch + size_t(picture_.x);
        for (int y = lastChange_.y; y < lastChange_.y + lastChange_.h; ++y) {
            const Span span = spans_[size_t(y)];
            if (span.right <= span.left) continue;
            const int dy0 = rowFirst_[size_t(y)], dy1 = rowFirst_[size_t(y) + 1];
            if (dy0 == dy1) continue;
            const uint8_t* from = canvas_.data() + size_t(y) * size_t(pitch_);
            uint32_t* to = base + size_t(dy0) * pitch;
            const int dx0 = colFirst_[size_t(span.left)], dx1 = colFirst_[size_t(span.right)];
            if (direct_) {
                ConvertRow(from + span.left, to + span.left, span.right - span.left, surfaceLut_);
            } else {
                for (int dx = dx0; dx < dx1; ++dx) to[dx] = surfaceLut_[from[colSource_[size_t(dx)]]];
            }
            for (int dy = dy0 + 1; dy < dy1; ++dy)
                std::memcpy(base + size_t(dy) * pitch + size_t(dx0), to + dx0, size_t(dx1 - dx0) * 4);
        }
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
        if (windowChanged_) {
            Layout(s);
            MarkAllChanged();
        }
        if (TakePaletteChange() || windowChanged_) {
            BuildLut(s->format, surfaceLut_);
            BuildLut(stagingSurface_->format, stagingLut_);
        }
        const bool changed = CollectChanges();
        if (!changed && !windowChanged_) {
            // The window was uncovered: what it showed goes to it again.
            if (exposed_) SDL_UpdateWindowSurfaceRects(window_.get(), &output_, 1);
            exposed_ = false;
            return;
        }
        if (mapped_) {
            if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
            if (windowChanged_) {
                // The bars beside the picture.
                SDL_Rect all = output_;
                SDL_FillRect(s, &all, SDL_MapRGB(s->format, 0, 0, 0));
            }
            ConvertChangedToPicture(s);
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
            if (windowChanged_ || exposed_) {
                SDL_UpdateWindowSurfaceRects(window_.get(), &output_, 1);
            } else {
                const int x0 = colFirst_[size_t(lastChange_.x)], x1 = colFirst_[size_t(lastChange_.x + lastChange_.w)];
                const int y0 = rowFirst_[size_t(lastChange_.y)], y1 = rowFirst_[size_t(lastChange_.y + lastChange_.h)];
                const SDL_Rect r{picture_.x + x0, picture_.y + y0, x1 - x0, y1 - y0};
                if (r.w > 0 && r.h > 0) SDL_UpdateWindowSurfaceRects(window_.get(), &r, 1);
            }
        } else {
            // A surface of another depth: the frame is converted whole and
            // SDL scales it.
            ConvertChangedRows(staging_.data(), size_t(width_), stagingLut_);
            if (windowChanged_) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
            SDL_Rect to = picture_;
            SDL_BlitScaled(stagingSurface_.get(), nullptr, s, &to);
            SDL_UpdateWindowSurfaceRects(window_.get(), &output_, 1);
        }
        windowChanged_ = exposed_ = false;
    }

    // Window coordinates to canvas coordinates; the renderer converts its
    // own, the window surface is scaled here.
    void ToCanvas(int& x, int& y) const {
        if (renderer_ || picture_.w <= 0 || picture_.h <= 0) return;
        x = FloorDiv((x - picture_.x) * width_, picture_.w);
        y = FloorDiv((y - picture_.y) * height_, picture_.h);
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
            case SDL_WINDOWEVENT_EXPOSED:
                exposed_ = true;
                e.type = EventType::kExpose;
                break;
            case SDL_WINDOWEVENT_CLOSE: e.type = EventType::kClose; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                windowChanged_ = true;
                // SDL makes the window's surface anew at the next present.
                surface_ = nullptr;
                e.type = EventType::kExpose;
                break;
            case SDL_WINDOWEVENT_MOVED:
                // In full screen the screen may show another part of the
                // window now.
                if (fullScreen_) windowChanged_ = true;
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
    SdlPtr<SDL_Renderer> renderer_;         // a hardware GL's (or forced)
    SdlPtr<SDL_Texture> texture_;
    std::vector<uint32_t> staging_;         // the frame as 32-bit pixels
    SdlPtr<SDL_Surface> stagingSurface_;  // over staging_
    uint32_t stagingLut_[256] = {};
    uint32_t surfaceLut_[256] = {};
    SDL_Surface* surface_ = nullptr;        // the window's own; SDL owns it
    int surfaceW_ = 0, surfaceH_ = 0;
    uint32_t surfaceFormat_ = 0;
    SDL_Rect output_{0, 0, 0, 0};           // the part of it the window shows
    SDL_Rect picture_{0, 0, 0, 0};          // where the picture lies in it
    bool direct_ = false;                   // the picture is the canvas's size
    bool mapped_ = false;                   // converted here (32-bit surface)
    std::vector<int> colFirst_, rowFirst_;  // canvas column/row -> first picture point
    std::vector<int> colSource_;            // picture column -> canvas column
    bool windowChanged_ = true;             // the whole window needs drawing
    bool exposed_ = false;                  // the window needs showing again
    bool fullScreenManaged_ = true;         // a window manager does full screen
    bool ownFullScreen_ = false;            // full screen by covering the screen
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

void SetSdlPresentPath(SdlPresentPath path) { g_presentPath = path; }

}  // namespace plat
