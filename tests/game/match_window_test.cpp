// The game's match window on the headless display: the 3D view opens in
// the display mode the match options index, Ctrl+F keys switch it while the
// match runs, a size the display cannot show changes nothing, and closing
// brings the screens back in their own mode, surfaces and colours.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "../toolkit/fixture.h"
#include "game/seams.h"
#include "user_match.h"
#include "game/game_state.h"
#include "game/match3d.h"
#include "game/match_links_impl.h"
#include "game/match_window.h"
#include "match/match_day.h"
#include "match/match_view.h"
#include "world/world.h"

namespace {

constexpr int kLeftCtrl = 0x1D, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41;

// What the window showed, frame by frame, and the keys it is given.
struct Seen {
    int width = 0, height = 0, viewWidth = 0, displayMode = -1;
    uintmax_t shotBytes = 0;
    bool matchColoursShown = false, cursorShown = true;
};

class ScriptedWindow : public CGameMatchWindow {
public:
    static inline std::vector<Seen> seen;
    static inline std::vector<int> keys;  // scan codes, one per frame, with left Ctrl held
    static inline bool shoot = false;     // a screenshot of each frame's picture

protected:
    void FrameShown(CMatchView& view) override {
        g_testNow += 16;
        plat::DisplayBackend* d = plat::GetDisplay();
        auto* headless = static_cast<plat::HeadlessDisplay*>(d);
        Seen s{d->Width(), d->Height(), view.width, view.Options().displayMode, 0, false, headless->cursorShown};
        s.matchColoursShown = std::memcmp(d->PaletteEntries(), g_palette.entries, sizeof g_palette.entries) == 0;
        if (shoot) {
            char name[32];
            if (SaveScreenshot(name, sizeof name))
                s.shotBytes = std::filesystem::file_size(std::filesystem::path(plat::UserRoot()) / name);
        }
        seen.push_back(s);
        if (seen.size() <= keys.size()) {
            plat::Event e;
            e.type = plat::EventType::kKeyDown;
            e.scanCode = kLeftCtrl;
            headless->Push(e);
            headless->PushKey(keys[seen.size() - 1]);
            e.type = plat::EventType::kKeyUp;
            headless->Push(e);
        } else {
            view.quit = 1;
            EndModal(0);
        }
    }
};

class GameMatchWindow : public ToolkitTest {
protected:
    void SetUp() override {
        ResetGameState();
        ToolkitTest::SetUp();
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        LoadPalette("MANAGER");
        std::memcpy(game, g_palette.entries, sizeof game);
        OpenScreen(screen);
        g_world.LoadTeams(10000);
        InstallSeams();
        SetMatchViewWindowFactory([]() -> std::unique_ptr<CMatchViewWindow> { return std::make_unique<ScriptedWindow>(); });
        ScriptedWindow::seen.clear();
        ScriptedWindow::keys.clear();
        ScriptedWindow::shoot = false;
    }
    void TearDown() override {
        InstallSeams();
        g_currentMatch = nullptr;
        screen.Destroy();
        ToolkitTest::TearDown();
        ResetGameState();
    }
    // One shown pass of a match the user plays, its options' display mode
    // set; the options as the match left them.
    CMatchOptions Play(int displayMode) {
        CMatch match;
        CMatchDay day;
        EXPECT_TRUE(SetUpUserMatch(match, day));
        day.options.displayMode = displayMode;
        {
            std::unique_ptr<CMatchViewHost> view = CreateMatchViewHost(day);
            view->Run();
        }
        g_currentMatch = nullptr;
        return day.options;
    }
    // The screens' mode, surfaces and colours, as before the match.
    void ExpectScreensBack() {
        EXPECT_EQ(display->Width(), 640);
        EXPECT_EQ(display->Height(), 480);
        EXPECT_EQ(g_displayWidth, 640);
        EXPECT_EQ(g_displayHeight, 480);
        EXPECT_EQ(g_primarySurface.pixels, display->Canvas());
        EXPECT_EQ(g_primarySurface.width, 640);
        EXPECT_EQ(g_backBuffer.width, 640);
        EXPECT_EQ(screen.windowRect, CGfxRect(0, 0, 640, 480));
        EXPECT_EQ(std::memcmp(game, g_palette.entries, sizeof game), 0);
        EXPECT_EQ(std::memcmp(game, display->PaletteEntries(), sizeof game), 0);
        EXPECT_FALSE(g_matchViewActive);
    }

    CScreenWnd screen;
    CPaletteEntry game[256];
};

TEST_F(GameMatchWindow, OpensInTheOptionsDisplayModeWhenTheDisplayCanShowIt) {
    struct Case {
        int displayMode, desktopW, desktopH, width, height;
    };
    // A mode larger than the desktop leaves the screens' mode and the option.
    const Case cases[] = {{4, 1024, 768, 800, 600}, {0, 1024, 768, 320, 200}, {5, 1024, 768, 1024, 768},
                          {3, 1024, 768, 640, 480}, {4, 640, 480, 640, 480},  {5, 800, 600, 640, 480}};
    for (const Case& c : cases) {
        display->desktopW = c.desktopW;
        display->desktopH = c.desktopH;
        ScriptedWindow::seen.clear();
        ScriptedWindow::shoot = true;
        const CMatchOptions o = Play(c.displayMode);
        ASSERT_FALSE(ScriptedWindow::seen.empty()) << c.displayMode;
        const Seen& first = ScriptedWindow::seen.front();
        EXPECT_EQ(first.width, c.width) << c.displayMode << " " << c.desktopW;
        EXPECT_EQ(first.height, c.height) << c.displayMode << " " << c.desktopW;
        EXPECT_EQ(first.viewWidth, c.width) << c.displayMode;
        // The picture is the whole new canvas.
        EXPECT_EQ(first.shotBytes, uintmax_t(1078 + c.width * c.height)) << c.displayMode;
        EXPECT_EQ(o.displayMode, c.displayMode);
        ExpectScreensBack();
    }
}

TEST_F(GameMatchWindow, CtrlFKeysSwitchTheRunningMatchOnlyToSizesTheDisplayShows) {
    // On a 1024 x 768 desktop 1280 x 1024 cannot be shown: nothing changes,
    // and it never has an index among the options' modes anyway.
    ScriptedWindow::keys = {kF5, kF7, kF6, kF7};
    const CMatchOptions o = Play(3);
    const std::vector<Seen>& s = ScriptedWindow::seen;
    ASSERT_EQ(s.size(), 5u);
    const struct {
        int width, height, displayMode;
    } expected[] = {{640, 480, 3}, {800, 600, 4}, {800, 600, 4}, {1024, 768, 5}, {1024, 768, 5}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s[i].width, expected[i].width) << i;
        EXPECT_EQ(s[i].height, expected[i].height) << i;
        EXPECT_EQ(s[i].viewWidth, expected[i].width) << i;
        EXPECT_EQ(s[i].displayMode, expected[i].displayMode) << i;
        EXPECT_TRUE(s[i].matchColoursShown) << i;
    }
    EXPECT_EQ(o.displayMode, 5);
    ExpectScreensBack();
}

TEST_F(GameMatchWindow, AModeRefusedWhileTheMatchRunsKeepsTheOptionsIndex) {
    display->desktopW = 640;
    display->desktopH = 480;
    constexpr int kF1 = 0x3B;
    ScriptedWindow::keys = {kF5, kF1};
    const CMatchOptions o = Play(3);
    const std::vector<Seen>& s = ScriptedWindow::seen;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].width, 640);
    EXPECT_EQ(s[1].viewWidth, 640);
    EXPECT_EQ(s[1].displayMode, 3);
    EXPECT_EQ(s[2].width, 320);
    EXPECT_EQ(s[2].height, 200);
    EXPECT_EQ(s[2].displayMode, 0);
    EXPECT_EQ(o.displayMode, 0);
    ExpectScreensBack();
}

TEST_F(GameMatchWindow, FullScreenTheMatchShowsInItsColoursWithoutThePointer) {
    ASSERT_TRUE(wnd->SwitchMode(0, true));
    ASSERT_TRUE(g_fullScreen);
    // A full-screen switch fades the colours out for the screens' own fade.
    ScriptedWindow::keys = {kF5};
    Play(2);
    const std::vector<Seen>& s = ScriptedWindow::seen;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].width, 640);
    EXPECT_EQ(s[0].height, 400);
    EXPECT_EQ(s[1].width, 800);
    for (const Seen& f : s) {
        EXPECT_TRUE(f.matchColoursShown) << f.width;
        EXPECT_FALSE(f.cursorShown) << f.width;
    }
    EXPECT_TRUE(g_fullScreen);
    EXPECT_TRUE(display->cursorShown);
    EXPECT_EQ(display->Width(), 640);
    EXPECT_EQ(display->Height(), 480);
    EXPECT_EQ(g_primarySurface.pixels, display->Canvas());
    EXPECT_FALSE(g_matchViewActive);
}

}  // namespace
