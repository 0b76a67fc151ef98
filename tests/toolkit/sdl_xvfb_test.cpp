// The SDL display in a real window under a private X server: input, the
// palette on screen, every font and transition, and a help page.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "xvfb_input.h"
#include "xvfb_server.h"
#include "toolkit/buttons.h"
#include "toolkit/gamescreen.h"
#include "toolkit/helppopup.h"
#include "toolkit/registries.h"
#include "toolkit/screen.h"
#include "toolkit/transitions.h"

namespace {

// Key codes are stored in the order they arrive and then handed on to the base class, so the
// normal key handling still runs. The click count is raised by ClickBox, not by the screen itself.
struct SampleScreen : CScreenWnd {
    int clicks = 0;
    std::vector<int> keys;
    void OnKeyDown(int code, int repeat) override {
        keys.push_back(code);
        CScreenWnd::OnKeyDown(code, repeat);
    }
};

// The release counts only when it falls inside hitRect, and the base class gets it either way. The
// screen pointer has to be set before input arrives, since OnLButtonUp uses it unchecked.
struct ClickBox : CControlWnd {
    SampleScreen* screen = nullptr;
    void OnLButtonUp(int x, int y, uint32_t f) override {
        if (hitRect.Contains(x, y)) ++screen->clicks;
        CControlWnd::OnLButtonUp(x, y, f);
    }
    // Index 250 is the value the test later looks for in the canvas and, through the palette, in
    // the window.
    void Draw(CDrawContext& dc) override { dc.FillRect(GetLocalRect(), 250); }
};

}  // namespace

// Runs a modal screen whose own timer pushes SDL events into the queue, then compares what came
// out: the counted click, the key code, the canvas byte, the shown colour and the screenshot.
TEST(SdlDisplay, RealWindowUnderX) {
    // Locals are destroyed in reverse order, so the server, declared first, outlives everything
    // below that depends on it.
    XvfbServer x;
    if (!x.Start(90)) GTEST_SKIP() << "no Xvfb to run a private X server";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    TempFolders folders;
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
    // Ownership moves to the toolkit here, so from now on the display is reached through
    // plat::GetDisplay().
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        // The inner block makes all windows go away before Graphics_Shutdown runs.
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        CPaletteEntry pal[256];
        // The three channels follow different ramps, so swapped channels would show: entry 250 is
        // red 250, green 5, blue 125.
        for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
        SetPaletteColours(pal, nullptr, false, true);

        SampleScreen screen;
        ASSERT_TRUE(screen.Create(&wnd, CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(), CGfxColour(0, 0, 128)));
        ClickBox box;
        box.screen = &screen;
        ASSERT_TRUE(box.Create(&screen, CGfxRect(100, 100, 200, 150), "", 0, 2, CGfxColour(), CGfxColour()));
        screen.Activate();

        // A child window used only for its timer, which plays the input script from inside the
        // modal loop. The steps lie several ticks apart so that the loop can deal with one batch
        // of events before the next.
        struct Driver : CControlWnd {
            int n = 0;
            SampleScreen* s = nullptr;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 5) {
                    // The point (150, 120) lies inside the box, which spans 100 to 200 across and
                    // 100 to 150 down.
                    PushButton(SDL_MOUSEBUTTONDOWN, 150, 120);
                    PushButton(SDL_MOUSEBUTTONUP, 150, 120);
                    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
                    PushKey(SDL_KEYUP, SDL_SCANCODE_A);
                }
                if (n == 10) {
                    // Control, Shift and Insert together take the screenshot whose file is checked
                    // after the loop.
                    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
                    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
                    PushKey(SDL_KEYDOWN, SDL_SCANCODE_INSERT);
                }
                // RunModal returns the value given here, so 918 shows that the loop ended through
                // this call.
                if (n == 20) s->EndModal(918);
            }
        } driver;
        driver.s = &screen;
        driver.Create(&screen, CGfxRect(0, 0, 1, 1), "", 0, 3, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        screen.Activate();
        EXPECT_EQ(screen.RunModal(0), 918);
        EXPECT_EQ(screen.clicks, 1);
        ASSERT_FALSE(screen.keys.empty());
        // SDL numbers this key 4, so 0x1E shows that the code is translated before it reaches the
        // screen.
        EXPECT_EQ(screen.keys[0], 0x1E);
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        // The canvas holds one byte per pixel and rows are Pitch() bytes apart, so this is row
        // 120, column 150.
        EXPECT_EQ(plat::GetDisplay()->Canvas()[120 * plat::GetDisplay()->Pitch() + 150], 250);
        // What went to the window is the box through the palette.
        plat::Rgb4 shown;
        ASSERT_TRUE(plat::GetDisplay()->ShownColour(150, 120, shown));
        EXPECT_EQ(shown.red, g_palette.entries[250].red);
        EXPECT_EQ(shown.green, g_palette.entries[250].green);
        EXPECT_EQ(shown.blue, g_palette.entries[250].blue);
        const std::string shot = folders.user + "/screen00.bmp";
        ASSERT_TRUE(std::filesystem::exists(shot));
        // A BMP with a 14-byte file header, a 40-byte info header, 256 palette entries of 4 bytes
        // and one byte per pixel: 308278 bytes.
        EXPECT_EQ(std::filesystem::file_size(shot), 14u + 40 + 1024 + 640 * 480);
    }
    // Shutdown runs while the display is still set; only then is the display dropped, with the X
    // server still up.
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
}

// The sample screen: styled text in every font of the demo data, and every
// transition opening and closing a panel, in a real window.
TEST(SdlDisplay, SampleScreenShowsEveryFontAndTransition) {
    XvfbServer x;
    if (!x.Start(90)) GTEST_SKIP() << "no Xvfb to run a private X server";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        LoadPalette("MENU", nullptr, false, true);
        ASSERT_EQ(g_fontRegistry.count, 15);
        ASSERT_EQ(g_fader.height, 480);
        SetNamedCursor("Wait");
        EXPECT_NE(FindCursor("Wait"), FindCursor(""));

        CScreenWnd screen;
        ASSERT_TRUE(screen.Create(&wnd, CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(), CGfxColour()));
        CValueWnd backdrop;
        ASSERT_TRUE(backdrop.Create(&screen, CGfxRect(0, 0, 640, 480), CGfxColour(10, 20, 80), CGfxColour(60, 110, 190),
                                    CGfxColour(0, 0, 0), 0, true));
        // The labels are held by pointer because their addresses must stay put while the vector
        // grows. Declared after the screen, they are destroyed before it.
        std::vector<std::unique_ptr<CTextWnd>> labels;
        int y = 6;
        for (const CFontEntry& f : g_fontRegistry) {
            auto label = std::make_unique<CTextWnd>();
            // The literal is split after \xA3 because a hex escape swallows every hex digit that
            // follows, and the 1 of "1,000" would become part of it.
            const std::string text = std::string(f.name) + ": The Galdern League \xA3" "1,000 \xE9\xE8\xE0";
            ASSERT_TRUE(label->Create(&screen, CGfxRect(6, y, 500, y + f.height + 4), text.c_str(),
                                      kStyleTransparent | kStyleStyledText | kStyleAlignLeft, 10, CGfxColour(255, 255, 255),
                                      CGfxColour()));
            label->SetFont(f.name);
            label->effectParams[1] = 32;  // a soft shadow
            labels.push_back(std::move(label));
            // A label is the font height plus 4 high and the step is the height plus 6, which
            // leaves 2 pixels between labels. With a height of 10 the first spans 6 to 20 and the
            // next starts at 22.
            y += f.height + 6;
        }
        CButtonWnd button;
        ASSERT_TRUE(button.Create(&screen, CGfxRect(510, 440, 630, 470), "CONTINUE", kStyleBevel | kStyleHoverColours, 918,
                                  CGfxColour(255, 255, 255), CGfxColour(40, 60, 160)));
        button.SetFont("DERIDU10");
        screen.RedrawWithTransition(4);
        // Nothing in this test calls EndModal or pushes input, so it counts on RunModal returning
        // by itself with this argument.
        screen.RunModal(3);
        plat::DisplayBackend* d = plat::GetDisplay();
        // Compares the display's canvas with the window's row by row, and only the 640 visible
        // bytes, because the two may have different pitches.
        auto shownIsCanvas = [&] {
            const CSurface& c = *wnd.canvas;
            for (int row = 0; row < 480; ++row)
                if (std::memcmp(d->Canvas() + size_t(row) * size_t(d->Pitch()), c.Row(row), 640) != 0) return false;
            return true;
        };
        EXPECT_TRUE(shownIsCanvas());
        for (uint8_t type = 1; type <= 15; ++type) {
            CTextWnd panel;
            const std::string caption = "Transition " + std::to_string(type);
            // The panel covers x 380 to 620 and so overlaps the right end of the label column. The
            // red part grows with the type and reaches 240 at 15; a type of 16 would wrap to 0.
            ASSERT_TRUE(panel.Create(&screen, CGfxRect(380, 120, 620, 300), caption.c_str(), kStyleSaveUnder | kStyleOutline,
                                     20, CGfxColour(255, 255, 0), CGfxColour(uint8_t(16 * type), 40, 90)));
            panel.SetFont("DERIDU18");
            // Taken before the panel opens, so that a higher count afterwards proves that
            // something was presented for this transition.
            const int before = d->presentCount;
            panel.RedrawWithTransition(type);
            screen.RunModal(2);
            EXPECT_GT(d->presentCount, before) << int(type);
            EXPECT_TRUE(shownIsCanvas()) << int(type);
            // Destroyed by hand, before the end of the loop body, so that the next RunModal can
            // bring the closed state to the display for the last comparison.
            panel.Destroy();
            screen.RunModal(2);
            EXPECT_TRUE(shownIsCanvas()) << int(type);
        }
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
}

// A help page of the demo data in its pop-up over a game screen, in a real
// window: scrolled with the keys and the arrow, photographed, closed by OK.
TEST(SdlDisplay, HelpPageOpensInItsPopupAndScrolls) {
    XvfbServer x;
    if (!x.Start(90)) GTEST_SKIP() << "no Xvfb to run a private X server";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        LoadPalette("MANAGER", nullptr, false, true);
        CGameScreen screen;
        ASSERT_TRUE(screen.Create(&wnd, 926, nullptr));
        // Confirms that a full-width background was loaded before the help is opened over it.
        ASSERT_EQ(screen.background.width, 640) << "the demo background";
        screen.Show();
        screen.RunModal(3);
        CMiniHelpWnd help;
        ASSERT_TRUE(help.Create(&screen, "HELP", screen.HelpPage()));
        // A reference into the help window, also captured by the script below, so it is valid only
        // as long as help lives.
        CTextViewWnd& view = help.page.view;
        // A page that fits would leave nothing to scroll, and the offsets recorded below would
        // mean nothing.
        ASSERT_GT(view.GetDocumentHeight(), view.VisibleHeight()) << "the general page needs scrolling";
        // Both rectangles are in screen coordinates, as the pushed mouse events need, and are read
        // before the loop starts.
        const CGfxRect arrow = view.scrollBar.Part(CScrollBarWnd::kForwardArrow).GetScreenRect();
        const CGfxRect ok = help.okButton.GetScreenRect();
        std::vector<int> offsets;
        TimedDriver driver;
        // Each step pushes input and a later tick reads the offset, since the events are handled
        // only when the loop gets back to the queue. Reading in the same tick would give the old
        // offset.
        driver.Start(&help, [&](int n) {
            switch (n) {
            case 5:
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
                PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);
                break;
            case 8:
                offsets.push_back(view.offset);
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_PAGEDOWN);
                PushKey(SDL_KEYUP, SDL_SCANCODE_PAGEDOWN);
                break;
            case 11:
                offsets.push_back(view.offset);
                // Taken with the page already scrolled by both keys, at offset 30.
                Screenshot();
                break;
            case 14:
                PushButton(SDL_MOUSEBUTTONDOWN, arrow.left + 7, arrow.top + 7);
                PushButton(SDL_MOUSEBUTTONUP, arrow.left + 7, arrow.top + 7);
                break;
            case 18:
                offsets.push_back(view.offset);
                PushButton(SDL_MOUSEBUTTONDOWN, ok.left + 30, ok.top + 12);
                PushButton(SDL_MOUSEBUTTONUP, ok.left + 30, ok.top + 12);
                break;
            case 60:
                // The value differs from the expected 1, so a missed click fails the test instead
                // of leaving the loop running for ever.
                help.EndModal(-2);  // the OK click went nowhere
                break;
            }
        });
        // Made active before the loop starts so that the pushed Down and Page Down keys reach the
        // view.
        view.Activate();
        EXPECT_EQ(help.RunModal(0), 1);
        // Down moves from 0 to 5, Page Down adds 25 to make 30, and one click on the arrow adds 5
        // to make 35.
        EXPECT_EQ(offsets, (std::vector<int>{5, 30, 35}));
        const std::string shot = folders.user + "/screen00.bmp";
        ASSERT_TRUE(std::filesystem::exists(shot));
        EXPECT_EQ(std::filesystem::file_size(shot), 14u + 40 + 1024 + 640 * 480);
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
}
