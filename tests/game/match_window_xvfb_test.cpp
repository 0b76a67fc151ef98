// A human club's match of the demo world played on from the match-day
// driver's view in a real window (a private X server): the game's window
// opens in the match palette, a minute is played, and the screenshot shows
// the pitch and the display over it. The screens come back in their colours.
// A whole watched match at the default length, its camera moved by the
// match, runs too, outside the default run (it takes the match's own time):
// build-test/tests/test_game --gtest_also_run_disabled_tests
//   --gtest_filter='MatchWindowXvfb.DISABLED_*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../toolkit/xvfb_server.h"
#include "../toolkit/fixture.h"
#include "user_match.h"
#include "frame/match_random.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "game/match3d.h"
#include "game/match_links_impl.h"
#include "game/match_window.h"
#include "match/match_day.h"
#include "match/match_view.h"
#include "world/world.h"

namespace {

// The game's window, stopping the match once a minute has been played and
// saving its screenshot then.
class MinuteWindow : public CGameMatchWindow {
public:
    static inline std::string shot;
    static inline int64_t shownFrames = 0;
    static inline bool sawBoard = false;

protected:
    void FrameShown(CMatchView& view) override {
        ++shownFrames;
        sawBoard = sawBoard || view.bannerTime > 0;
        const bool minute = view.previousTicks + view.periodTicks >= view.ticksPerHalf / 45;
        // A safety net: a minute takes a few hundred frames.
        if ((minute && shot.empty()) || shownFrames > 6000) {
            if (minute) {
                char name[32];
                if (SaveScreenshot(name, sizeof name)) shot = name;
            }
            view.quit = 1;
            EndModal(0);
        }
    }
};

std::unique_ptr<CMatchViewWindow> MakeMinuteWindow() {
    // Only where the game itself would open its window.
    if (!CreateGameMatchWindow()) return nullptr;
    return std::make_unique<MinuteWindow>();
}

// The game's window left to play the match out, counting what it shows.
class WholeMatchWindow : public CGameMatchWindow {
public:
    static inline int64_t shownFrames = 0, cameraMoves = 0;
    static inline int lastPeriod = 0;
    static inline CVector lastEye;

protected:
    void FrameShown(CMatchView& view) override {
        ++shownFrames;
        cameraMoves += !(view.camera.eye == lastEye);
        lastEye = view.camera.eye;
        lastPeriod = std::max(lastPeriod, int(view.period));
    }
};

std::unique_ptr<CMatchViewWindow> MakeWholeMatchWindow() {
    if (!CreateGameMatchWindow()) return nullptr;
    return std::make_unique<WholeMatchWindow>();
}

struct Bmp {
    int width = 0, height = 0;
    std::vector<uint8_t> palette, pixels;  // top row first
    bool Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
        if (b.size() < 54 + 1024) return false;
        auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
        const uint32_t offset = u32(10);
        width = int(u32(18));
        height = int(u32(22));
        if (b[28] != 8 || width <= 0 || height <= 0) return false;
        palette.assign(b.begin() + 54, b.begin() + 54 + 1024);
        const size_t stride = (size_t(width) + 3) & ~size_t(3);
        if (b.size() < offset + stride * size_t(height)) return false;
        for (int y = height - 1; y >= 0; --y)
            pixels.insert(pixels.end(), b.begin() + long(offset + stride * size_t(y)),
                          b.begin() + long(offset + stride * size_t(y) + size_t(width)));
        return true;
    }
    // Blue, green, red as the file stores them.
    void Rgb(int x, int y, int& r, int& g, int& bl) const {
        const uint8_t i = pixels[size_t(y) * size_t(width) + size_t(x)];
        bl = palette[i * 4u];
        g = palette[i * 4u + 1];
        r = palette[i * 4u + 2];
    }
};

// The game's display on a private X server in the screens' palette, the
// demo world loaded and the game's links installed; everything is put back
// after the test.
class MatchWindowXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.Start()) GTEST_SKIP() << "no Xvfb to run a private X server";
        ResetGameState();
        // Headless, the viewer keeps its own window.
        EXPECT_EQ(CreateGameMatchWindow(), nullptr);
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        auto sdl = plat::CreateSdlDisplay();
        if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
        plat::SetDisplay(std::move(sdl));
        ASSERT_EQ(Graphics_Startup(), 1);
        graphics = true;
        wnd = std::make_unique<CDisplayWnd>();
        ASSERT_TRUE(wnd->OpenDisplay());
        LoadPalette("MANAGER");
        std::memcpy(screens, g_palette.entries, sizeof screens);
        g_world.LoadTeams(10000);
        InstallSeams();
        EXPECT_NE(CreateGameMatchWindow(), nullptr);
    }
    void TearDown() override {
        g_currentMatch = nullptr;
        InstallSeams();
        wnd.reset();
        if (graphics) Graphics_Shutdown();
        plat::SetDisplay(nullptr);
        ResetGameState();
    }
    // The user's match, with a seed whose match is played in daylight
    // (palette variant 0: the view's second draw picks the variant).
    bool SetUpDaylightMatch() {
        if (!SetUpUserMatch(match, day)) return false;
        uint32_t seed = 1;
        for (;; ++seed) {
            SetMatchRandomSeed(seed);
            MatchRandom();
            if (MatchRandom() * 5 / 32768 == 0) break;
        }
        SetMatchRandomSeed(seed);
        return true;
    }

    XvfbServer x;
    XvfbVideoDriver videoDriver{"x11"};
    XvfbLeakCheckOff leakCheckOff;
    TempFolders folders;
    bool graphics = false;
    std::unique_ptr<CDisplayWnd> wnd;
    CPaletteEntry screens[256];
    CMatch match;
    CMatchDay day;
};

TEST_F(MatchWindowXvfb, PlayOnShowsTheMatchInTheGameWindow) {
    // A repeated run starts with nothing seen.
    MinuteWindow::shot.clear();
    MinuteWindow::shownFrames = 0;
    MinuteWindow::sawBoard = false;
    SetMatchViewWindowFactory(MakeMinuteWindow);
    ASSERT_TRUE(SetUpDaylightMatch());
    {
        // What the driver does when the match screen answers "play on".
        std::unique_ptr<CMatchViewHost> view = CreateMatchViewHost(day);
        for (int pass = 0; pass < 20 && MinuteWindow::shot.empty(); ++pass)
            if (!view->Run()) break;
    }
    g_currentMatch = nullptr;
    InstallSeams();
    EXPECT_TRUE(MinuteWindow::sawBoard);
    EXPECT_GT(plat::GetDisplay()->presentCount, 100);
    // The screens' colours are back.
    EXPECT_EQ(std::memcmp(screens, g_palette.entries, sizeof screens), 0);

    ASSERT_FALSE(MinuteWindow::shot.empty());
    const std::string path = folders.user + "/" + MinuteWindow::shot;
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/match3d.bmp",
                                   std::filesystem::copy_options::overwrite_existing);
    Bmp b;
    ASSERT_TRUE(b.Read(path));
    ASSERT_EQ(b.width, 640);
    ASSERT_EQ(b.height, 480);
    // The pitch: grass fills most of the lower half.
    int grass = 0, total = 0;
    for (int y = 300; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) {
            int r, g, bl;
            b.Rgb(x, y, r, g, bl);
            grass += g > r + 10 && g > bl + 10;
            ++total;
        }
    EXPECT_GT(grass * 2, total);
    // The display: the score line's white letters at the top left, and
    // the clock at minute 1 near its anchor at the top right.
    auto whiteIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int xx = x0; xx < x1; ++xx) {
                int r, g, bl;
                b.Rgb(xx, y, r, g, bl);
                n += r > 220 && g > 220 && bl > 220;
            }
        return n;
    };
    EXPECT_GT(whiteIn(4, 2, 320, 18), 40);
    EXPECT_GT(whiteIn(540, 50, 600, 106), 100);
}

// The whole match at the default length, watched: the automatic camera
// follows the play through both halves, the breaks and the final whistle
// (the line markings among what it draws at every angle it takes).
TEST_F(MatchWindowXvfb, DISABLED_AWholeWatchedMatchRunsToItsEnd) {
    WholeMatchWindow::shownFrames = WholeMatchWindow::cameraMoves = 0;
    WholeMatchWindow::lastPeriod = 0;
    WholeMatchWindow::lastEye = CVector();
    SetMatchViewWindowFactory(MakeWholeMatchWindow);
    ASSERT_TRUE(SetUpDaylightMatch());
    day.options.mode = 4;         // watch
    day.options.matchLength = 1;  // the default length
    // The driver plays on after each stoppage the view hands back, until
    // the final whistle marks the match played.
    int passes = 0;
    {
        std::unique_ptr<CMatchViewHost> view = CreateMatchViewHost(day);
        for (; passes < 5000 && !day.played; ++passes) view->Run();
    }
    const bool over = day.played != 0;
    std::printf("%d passes, %lld frames, the camera moved in %lld of them, last period %d\n", passes,
                (long long)WholeMatchWindow::shownFrames, (long long)WholeMatchWindow::cameraMoves,
                WholeMatchWindow::lastPeriod);
    EXPECT_TRUE(over);
    EXPECT_GE(WholeMatchWindow::lastPeriod, 1);
    // Two halves of 14,400 ticks, a frame a tick or so.
    EXPECT_GT(WholeMatchWindow::shownFrames, 2 * 14400 / 16);
    EXPECT_GT(WholeMatchWindow::cameraMoves, WholeMatchWindow::shownFrames / 2);
    EXPECT_EQ(std::memcmp(screens, g_palette.entries, sizeof screens), 0);
}

}  // namespace
