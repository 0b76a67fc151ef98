// The SDL backend on SDL's dummy video driver: input translation, the window
// across mode switches, the caption and what a present shows.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input_keys.h"
#include "sdl_input.h"

namespace {

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy video driver";
        display = plat::CreateSdlDisplay();
        if (!display) GTEST_SKIP() << "SDL video does not start";
        ASSERT_TRUE(display->SetMode(640, 480, false, 44, 44));
        window = FindWindow();
        ASSERT_NE(window, nullptr);
        Drain();
    }
    void TearDown() override { display.reset(); }

    // The backend's one window (ids grow with every window a test made).
    static SDL_Window* FindWindow() {
        for (Uint32 id = 1; id < 10000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    std::vector<plat::Event> Drain() {
        std::vector<plat::Event> out;
        plat::Event e;
        while (display->PollEvent(e)) out.push_back(e);
        return out;
    }
    void WindowSize(int& w, int& h) { SDL_GetWindowSize(window, &w, &h); }

    std::unique_ptr<plat::DisplayBackend> display;
    SDL_Window* window = nullptr;
};

}  // namespace

TEST_F(SdlBackend, MouseFlagsComeFromTheEventsInOrder) {
    // A press and its release in one pump: each keeps its own state.
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 120, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONDOWN, 101, 120, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONUP, 102, 120, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, 103, 120, SDL_BUTTON_RIGHT);
    std::vector<plat::Event> ev = Drain();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, plat::EventType::kLButtonDown);
    EXPECT_EQ(ev[0].keyFlags, plat::kMkLButton);
    EXPECT_EQ(ev[1].keyFlags, plat::kMkLButton | plat::kMkRButton);
    EXPECT_EQ(ev[2].type, plat::EventType::kLButtonUp);
    EXPECT_EQ(ev[2].keyFlags, plat::kMkRButton);
    EXPECT_EQ(ev[3].keyFlags, 0u);
    EXPECT_EQ(ev[3].x, 103);

    // The polled pointer carries the held button and the modifiers.
    PushButton(SDL_MOUSEBUTTONDOWN, 5, 6, SDL_BUTTON_LEFT);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    k.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&k);
    int x = 0, y = 0;
    uint32_t flags = 0;
    display->GetPointer(x, y, flags);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(flags, plat::kMkLButton | plat::kMkShift);
    // A move reports the buttons it saw held.
    PushMotion(50, 60);
    display->GetPointer(x, y, flags);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(flags, plat::kMkShift);
}

TEST_F(SdlBackend, QuitAndCloseBoxAreTwoMessages) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    SDL_Event c{};
    c.type = SDL_WINDOWEVENT;
    c.window.event = SDL_WINDOWEVENT_CLOSE;
    c.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&c);
    std::vector<plat::Event> ev = Drain();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, plat::EventType::kQuit);
    EXPECT_EQ(ev[1].type, plat::EventType::kClose);
}

TEST_F(SdlBackend, ModeSwitchesKeepThePlayersWindowSize) {
    SDL_SetWindowSize(window, 800, 600);  // the player makes it larger
    Drain();
    int w = 0, h = 0;
    // Minimised and restored: the mode is entered again.
    ASSERT_TRUE(display->SetMode(640, 480, false, 44, 44));
    WindowSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Alt+Enter twice.
    ASSERT_TRUE(display->SetMode(640, 480, true, 44, 44));
    EXPECT_TRUE(display->FullScreen());
    Drain();
    ASSERT_TRUE(display->SetMode(640, 480, false, 44, 44));
    Drain();
    WindowSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(display->FullScreen());
    // A new canvas size is a new mode: the window takes it.
    ASSERT_TRUE(display->SetMode(320, 200, false, 44, 44));
    WindowSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST_F(SdlBackend, AWindowFitsOnTheDesktopAndFullScreenTakesTheScreensModes) {
    int dw = 0, dh = 0;
    display->DesktopSize(dw, dh);
    ASSERT_GT(dw, 320);
    EXPECT_TRUE(display->SupportsMode(dw, dh, false));
    EXPECT_TRUE(display->SupportsMode(320, 200, false));
    EXPECT_FALSE(display->SupportsMode(dw + 1, dh, false));
    EXPECT_FALSE(display->SupportsMode(dw, dh + 1, false));
    EXPECT_FALSE(display->SupportsMode(0, 200, false));
    // Full screen: exactly the sizes the screen lists.
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        ASSERT_EQ(SDL_GetDisplayMode(0, i, &m), 0);
        EXPECT_TRUE(display->SupportsMode(m.w, m.h, true)) << m.w << "x" << m.h;
    }
    EXPECT_FALSE(display->SupportsMode(333, 222, true));
    EXPECT_FALSE(display->SupportsMode(-640, 480, true));
}

TEST_F(SdlBackend, CaptionIsShownAsUtf8) {
    display->SetCaption("VARDOLIN 98 \x80 \x93" "Caf\xE9\x94");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "VARDOLIN 98 \xE2\x82\xAC \xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D");
}

TEST_F(SdlBackend, PresentShowsTheCanvasThroughThePalette) {
    plat::Rgb4 pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
    display->SetPaletteEntries(0, 256, pal);
    uint8_t* c = display->Canvas();
    const int pitch = display->Pitch();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c[y * pitch + x] = uint8_t(x ^ y);
    display->Present();
    struct Probe {
        int x, y;
    };
    auto expectShown = [&](int x, int y) {
        plat::Rgb4 got;
        ASSERT_TRUE(display->ShownColour(x, y, got)) << x << "," << y;
        const plat::Rgb4& want = pal[c[y * pitch + x]];
        EXPECT_EQ(got.red, want.red) << x << "," << y;
        EXPECT_EQ(got.green, want.green) << x << "," << y;
        EXPECT_EQ(got.blue, want.blue) << x << "," << y;
    };
    for (Probe p : {Probe{0, 0}, Probe{639, 0}, Probe{0, 479}, Probe{639, 479}, Probe{321, 123}}) expectShown(p.x, p.y);

    // A small change converts only its box; the rest stays as shown.
    for (int y = 100; y < 110; ++y)
        for (int x = 200; x < 230; ++x) c[y * pitch + x] = 7;
    display->Present();
    EXPECT_EQ(display->LastChange().x, 200);
    EXPECT_EQ(display->LastChange().y, 100);
    EXPECT_EQ(display->LastChange().w, 30);
    EXPECT_EQ(display->LastChange().h, 10);
    for (Probe p : {Probe{200, 100}, Probe{229, 109}, Probe{199, 100}, Probe{230, 109}, Probe{5, 5}}) expectShown(p.x, p.y);

    // A palette change is shown everywhere at the next present.
    pal[7] = {1, 2, 3, 0};
    pal[0] = {9, 9, 9, 0};
    display->SetPaletteEntries(0, 256, pal);
    display->Present();
    EXPECT_EQ(display->LastChange().w, 640);
    EXPECT_EQ(display->LastChange().h, 480);
    for (Probe p : {Probe{200, 100}, Probe{0, 0}, Probe{639, 479}}) expectShown(p.x, p.y);

    // In a window of another size the picture is scaled; what it was made
    // from still follows the canvas.
    SDL_SetWindowSize(window, 1280, 960);
    Drain();
    c[50 * pitch + 60] = 200;
    display->Present();
    expectShown(60, 50);
    expectShown(61, 50);
}

TEST_F(SdlBackend, KeypadKeysTellTheirLock) {
    // The keypad keeps its codes (those of the saved games) and says whether
    // NumLock made it a digit; the digit itself comes as text.
    auto key = [](SDL_Scancode code, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    key(SDL_SCANCODE_KP_4, KMOD_NUM);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "4");
    SDL_PushEvent(&t);
    key(SDL_SCANCODE_KP_6, KMOD_NONE);
    key(SDL_SCANCODE_LEFT, KMOD_NUM | KMOD_LSHIFT);
    std::vector<plat::Event> ev = Drain();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, plat::EventType::kKeyDown);
    EXPECT_EQ(ev[0].scanCode, 0x4B);
    EXPECT_EQ(ev[0].keyFlags, plat::kMkNumLock);
    EXPECT_EQ(ev[1].type, plat::EventType::kChar);
    EXPECT_EQ(ev[1].character, '4');
    EXPECT_EQ(ev[2].scanCode, 0x4D);
    EXPECT_EQ(ev[2].keyFlags, 0u);
    EXPECT_EQ(ev[3].scanCode, plat::kScanLeft);
    EXPECT_EQ(ev[3].keyFlags, plat::kMkNumLock | plat::kMkShift);
}

TEST_F(SdlBackend, WindowsOfOtherShapesLetterboxThePictureAndMapThePointerToIt) {
    plat::Rgb4 pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    display->SetPaletteEntries(0, 256, pal);
    uint8_t* c = display->Canvas();
    const int pitch = display->Pitch();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c[y * pitch + x] = uint8_t((x / 3) ^ (y / 5));
    const struct {
        int w, h;               // the window
        int pictureX, pictureY;  // where the picture's corner lies in it
        int pictureW, pictureH;
    } cases[] = {
        {1000, 480, 180, 0, 640, 480},   // wider: bars left and right, not scaled
        {640, 960, 0, 240, 640, 480},    // taller: bars above and below
        {1600, 900, 200, 0, 1200, 900},  // larger and wider: scaled by 1.875
        {320, 240, 0, 0, 320, 240},      // smaller: every other point shown
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        SDL_SetWindowSize(window, k.w, k.h);
        Drain();
        display->Present();
        SDL_Surface* s = SDL_GetWindowSurface(window);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, k.w);
        // Each canvas point shown is where the scale puts it, in its colour;
        // the bars are black.
        auto surfaceAt = [&](int x, int y) {
            uint32_t v;
            std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            uint8_t r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            return std::array<int, 3>{r, g, b};
        };
        // Even points: a picture of half the size shows those only.
        for (const auto& [cx, cy] : {std::pair{0, 0}, std::pair{638, 478}, std::pair{320, 240}, std::pair{16, 400}}) {
            const int sx = k.pictureX + (2 * cx + 1) * k.pictureW / 1280, sy = k.pictureY + (2 * cy + 1) * k.pictureH / 960;
            const plat::Rgb4& want = pal[c[cy * pitch + cx]];
            EXPECT_EQ(surfaceAt(sx, sy), (std::array<int, 3>{want.red, want.green, want.blue})) << cx << "," << cy;
            // The pointer there is over that canvas point.
            PushMotion(sx, sy);
            int px = 0, py = 0;
            uint32_t flags = 0;
            display->GetPointer(px, py, flags);
            EXPECT_EQ(px, cx);
            EXPECT_EQ(py, cy);
        }
        if (k.pictureX > 0) {
            EXPECT_EQ(surfaceAt(k.pictureX - 1, k.h / 2), (std::array<int, 3>{0, 0, 0}));
        }
        if (k.pictureY > 0) {
            EXPECT_EQ(surfaceAt(k.w / 2, k.pictureY - 1), (std::array<int, 3>{0, 0, 0}));
        }
        // A point on a bar lies off the canvas.
        if (k.pictureX > 0) {
            PushMotion(k.pictureX - 1, 10);
            int px = 0, py = 0;
            uint32_t flags = 0;
            display->GetPointer(px, py, flags);
            EXPECT_LT(px, 0);
        }
        // A small change is shown where the scale puts it too.
        c[100 * pitch + 200] = 250;
        display->Present();
        plat::Rgb4 got;
        if (display->ShownColour(200, 100, got)) {
            EXPECT_EQ(got.red, pal[250].red);
            EXPECT_EQ(got.green, pal[250].green);
        } else {
            // Only a picture smaller than the canvas leaves points out.
            EXPECT_LT(k.pictureW, 640);
        }
        c[100 * pitch + 200] = uint8_t((200 / 3) ^ (100 / 5));
    }
}
