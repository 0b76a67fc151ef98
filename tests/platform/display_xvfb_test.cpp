// The SDL window under a private X server whose screen the test reads back:
// full screen shows the whole picture, scaled and letterboxed into the part
// of the window the screen really shows, whether it grew to the screen, a
// window manager left it as it was or one's frame pushed it partly off the
// screen (a window moved partly off it keeps its picture whole); the
// pointer maps onto the same canvas points; Alt+Enter
// back into a window and into full screen again does the same.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../toolkit/xvfb_server.h"
#include "platform/display.h"

namespace {

namespace fs = std::filesystem;

bool IsPictureColour(uint32_t rgb);

// The X server's screen as its XWD file holds it.
struct ScreenShot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first

    bool Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
        if (b.size() < 100) return false;
        auto be = [&](size_t i) {
            return uint32_t(b[4 * i]) << 24 | uint32_t(b[4 * i + 1]) << 16 | uint32_t(b[4 * i + 2]) << 8 | b[4 * i + 3];
        };
        const size_t offset = size_t(be(0)) + size_t(be(19)) * 12, stride = be(12);
        width = int(be(4));
        height = int(be(5));
        if (be(11) != 32 || b.size() < offset + stride * size_t(height)) return false;
        pixels.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &b[offset + size_t(y) * stride + size_t(x) * 4];
                pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(p[0] | p[1] << 8 | p[2] << 16);
            }
        return true;
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The box of every pixel in one of the picture's colours: [x0, x1) x
    // [y0, y1); empty when there is none (a window manager's frame is
    // black and white).
    void LitBox(int& x0, int& y0, int& x1, int& y1) const {
        x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (IsPictureColour(At(x, y))) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
    }
};

constexpr int kW = 640, kH = 480;
// The canvas: grey, with a 20 x 20 block of its own colour in each corner;
// the bottom right one stands where the start menu's EXIT does.
constexpr uint8_t kGrey = 1, kTopLeft = 2, kTopRight = 3, kBottomLeft = 4, kExit = 5;
const plat::Rgb4 kColours[6] = {{0, 0, 0, 0},   {128, 128, 128, 0}, {255, 0, 0, 0},
                                {0, 255, 0, 0}, {0, 0, 255, 0},     {255, 255, 0, 0}};

uint32_t Rgb(uint8_t index) {
    const plat::Rgb4& c = kColours[index];
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
}

bool IsPictureColour(uint32_t rgb) {
    for (uint8_t i = 1; i < 6; ++i)
        if (rgb == Rgb(i)) return true;
    return false;
}

class DisplayXvfb : public ::testing::Test {
protected:
    // A fresh server for each case; with `managerSaysFullScreen` its root
    // window claims a window manager that does full screen, which no one
    // then does: a window that refuses to grow.
    bool StartServer(bool managerSaysFullScreen, bool twm = false) {
        dir = fs::temp_directory_path() / ("vd98-xvfb-fb-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        x.framebufferDir = dir.string();
        if (!x.Start(150)) return false;
        // SDL's connection first: the server forgets its root's properties
        // when its last client leaves.
        display = plat::CreateSdlDisplay();
        if (!display) return false;
        // The server draws the pointer into the screen the test reads.
        display->ShowCursor(false);
        if (twm && !StartTwm()) return false;
        if (managerSaysFullScreen) {
            const std::string xprop = "xprop -display " + x.name + " -root ";
            if (std::system((xprop + "-f _NET_SUPPORTING_WM_CHECK 32c -set _NET_SUPPORTING_WM_CHECK 1").c_str()) != 0 ||
                std::system((xprop + "-f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_WM_STATE_FULLSCREEN").c_str()) != 0)
                return false;
        }
        return true;
    }
    // twm frames every window with a title bar and ignores the request for
    // full screen (it says nothing of it on the root window).
    bool StartTwm() {
        if (!fs::exists("/usr/bin/twm") || !fs::exists("/usr/bin/xwininfo")) return false;
        twmPid = fork();
        if (twmPid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execl("/usr/bin/twm", "twm", "-display", x.name.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return twmPid > 0;
    }
    // Where the window of the caption is on the screen, as the X server says.
    bool WindowPlace(const char* caption, int& ax, int& ay, int& w, int& h) {
        const std::string cmd = "xwininfo -display " + x.name + " -name " + caption + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return false;
        int found = 0;
        char line[256];
        while (fgets(line, sizeof line, p)) {
            found += std::sscanf(line, " Absolute upper-left X: %d", &ax) == 1;
            found += std::sscanf(line, " Absolute upper-left Y: %d", &ay) == 1;
            found += std::sscanf(line, " Width: %d", &w) == 1;
            found += std::sscanf(line, " Height: %d", &h) == 1;
        }
        pclose(p);
        return found == 4;
    }
    std::string WindowTree() {
        std::string out;
        if (FILE* p = popen(("xwininfo -display " + x.name + " -root -tree 2>&1").c_str(), "r")) {
            char line[256];
            while (fgets(line, sizeof line, p)) out += line;
            pclose(p);
        }
        return out;
    }
    // Waits until twm has framed the window: its corner is pushed off the
    // screen's; answers the part of it that the screen shows.
    bool FramedByTwm(const char* caption, int& shownW, int& shownH) {
        for (int i = 0; i < 100; ++i) {
            Drain();
            display->Present();
            int ax = 0, ay = 0, w = 0, h = 0;
            if (WindowPlace(caption, ax, ay, w, h) && (ax > 0 || ay > 0)) {
                shownW = std::min(w, 1024 - ax);
                shownH = std::min(h, 768 - ay);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void TearDown() override {
        display.reset();
        if (twmPid > 0) {
            kill(twmPid, SIGTERM);
            waitpid(twmPid, nullptr, 0);
            twmPid = -1;
        }
        x.Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Paint() {
        display->SetPaletteEntries(0, 6, kColours);
        uint8_t* c = display->Canvas();
        const int pitch = display->Pitch();
        for (int y = 0; y < kH; ++y)
            for (int px = 0; px < kW; ++px) {
                uint8_t v = kGrey;
                const bool left = px < 20, right = px >= kW - 20, top = y < 20, bottom = y >= kH - 20;
                if (top && left) v = kTopLeft;
                if (top && right) v = kTopRight;
                if (bottom && left) v = kBottomLeft;
                if (bottom && right) v = kExit;
                c[y * pitch + px] = v;
            }
    }
    void Drain() {
        plat::Event e;
        while (display->PollEvent(e)) {
        }
    }
    // Presents until the screen has stayed the same for a while.
    ScreenShot Settled() {
        ScreenShot last, now;
        for (int i = 0; i < 60; ++i) {
            Drain();
            display->Present();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!now.Read((dir / "Xvfb_screen0").string())) continue;
            if (i > 4 && now.pixels == last.pixels) return now;
            last = now;
        }
        return now;
    }
    // The picture on the screen: its box has the canvas's shape, every
    // corner block is where it belongs, EXIT's one included; and the
    // pointer over a point of it is over that canvas point.
    void ExpectWholePicture(const ScreenShot& shot, int wantW, int wantH, const char* what) {
        SCOPED_TRACE(what);
        int x0, y0, x1, y1;
        shot.LitBox(x0, y0, x1, y1);
        ASSERT_EQ(x1 - x0, wantW);
        ASSERT_EQ(y1 - y0, wantH);
        const int w = x1 - x0, h = y1 - y0;
        // Canvas point (cx, cy) on the screen, in the middle of its cell.
        auto at = [&](int cx, int cy) {
            return std::pair<int, int>{x0 + (2 * cx + 1) * w / (2 * kW), y0 + (2 * cy + 1) * h / (2 * kH)};
        };
        const struct {
            int cx, cy;
            uint8_t colour;
        } probes[] = {{2, 2, kTopLeft},        {kW - 3, 2, kTopRight}, {2, kH - 3, kBottomLeft},
                      {kW - 3, kH - 3, kExit}, {kW - 10, kH - 10, kExit}, {320, 240, kGrey}, {kW - 25, kH - 3, kGrey}};
        for (const auto& p : probes) {
            const auto [sx, sy] = at(p.cx, p.cy);
            EXPECT_EQ(shot.At(sx, sy), Rgb(p.colour)) << "canvas " << p.cx << "," << p.cy << " at " << sx << "," << sy;
        }
        for (const auto& [cx, cy] : {std::pair{600, 450}, std::pair{5, 7}, std::pair{320, 240}}) {
            const auto [sx, sy] = at(cx, cy);
            const std::string move =
                "DISPLAY=" + x.name + " xdotool mousemove " + std::to_string(sx) + " " + std::to_string(sy);
            ASSERT_EQ(std::system(move.c_str()), 0);
            int px = -1, py = -1;
            uint32_t flags = 0;
            for (int i = 0; i < 40 && (px != cx || py != cy); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
                display->GetPointer(px, py, flags);
            }
            EXPECT_EQ(px, cx) << "pointer at " << sx << "," << sy;
            EXPECT_EQ(py, cy) << "pointer at " << sx << "," << sy;
        }
    }

    XvfbServer x;
    pid_t twmPid = -1;
    fs::path dir;
    std::unique_ptr<plat::DisplayBackend> display;
};

}  // namespace

TEST_F(DisplayXvfb, FullScreenShowsTheWholePictureInTheWindowItReallyHas) {
    if (!fs::exists("/usr/bin/xprop") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs xprop and xdotool";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    using Path = plat::SdlPresentPath;
    const struct {
        const char* name;
        bool managerSaysFullScreen;
        int fullW, fullH;  // the picture in full screen; 0: fitted into what the screen shows
        Path path;
        const char* pathUsed;
        bool twm = false;
    } cases[] = {
        // No window manager: the window covers the screen itself.
        {"no window manager", false, 1024, 768, Path::kAuto, "surface"},
        // Full screen asked of a manager that never does it: the window stays.
        {"a window that refuses to grow", true, kW, kH, Path::kAuto, "surface"},
        // A GL renderer would draw for a size the window does not have: the
        // window's surface takes over.
        {"a window that refuses to grow, through GL", true, kW, kH, Path::kRenderer, "surface"},
        {"no window manager, through GL", false, 1024, 768, Path::kRenderer, "renderer"},
        // A manager that keeps its frame and ignores full screen: the
        // window covers the screen but its title bar pushes it down, so the
        // picture fits the part still on the screen, EXIT included.
        {"under twm", false, 0, 0, Path::kAuto, "surface", true},
        {"under twm, through GL", false, 0, 0, Path::kRenderer, "surface", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.twm && !fs::exists("/usr/bin/twm")) GTEST_SKIP() << "needs twm";
        if (!StartServer(c.managerSaysFullScreen, c.twm)) GTEST_SKIP() << "no Xvfb with SDL's X11 video";
        const char* caption = "vd98-display-test";
        display->SetCaption(caption);
        // The window is made with the first mode.
        plat::SetSdlPresentPath(c.path);
        const bool opened = display->SetMode(kW, kH, true, 44, 44);
        plat::SetSdlPresentPath(Path::kAuto);
        ASSERT_TRUE(opened);
        Paint();
        if (c.twm) {
            int shownW = 0, shownH = 0;
            ASSERT_TRUE(FramedByTwm(caption, shownW, shownH)) << WindowTree();
        }
        // In full screen the picture fills the part of the window on the screen.
        auto expectFullScreen = [&](const char* what) {
            const ScreenShot shot = Settled();
            int fullW = c.fullW, fullH = c.fullH;
            if (c.twm) {
                int shownW = 0, shownH = 0;
                ASSERT_TRUE(FramedByTwm(caption, shownW, shownH)) << WindowTree();
                ASSERT_LT(shownH, 768) << "the frame pushes the window down";
                if (int64_t(shownW) * kH <= int64_t(shownH) * kW) {
                    fullW = shownW;
                    fullH = kH * shownW / kW;
                } else {
                    fullH = shownH;
                    fullW = kW * shownH / kH;
                }
            }
            ExpectWholePicture(shot, fullW, fullH, what);
        };
        expectFullScreen("full screen");
        EXPECT_STREQ(display->PresentPath(), c.pathUsed);
        // Alt+Enter into a window and back.
        ASSERT_TRUE(display->SetMode(kW, kH, false, 44, 44));
        ExpectWholePicture(Settled(), kW, kH, "windowed");
        ASSERT_TRUE(display->SetMode(kW, kH, true, 44, 44));
        expectFullScreen("full screen again");
        TearDown();
    }
}

// Only full screen fits the picture into what the screen shows: a window
// the player has moved partly off the screen keeps its picture at its own
// size, the part off the screen included.
TEST_F(DisplayXvfb, AWindowPartlyOffTheScreenKeepsItsWholePicture) {
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    for (const plat::SdlPresentPath path : {plat::SdlPresentPath::kAuto, plat::SdlPresentPath::kRenderer}) {
        SCOPED_TRACE(path == plat::SdlPresentPath::kAuto ? "surface" : "through GL");
        if (!StartServer(false)) GTEST_SKIP() << "no Xvfb with SDL's X11 video";
        // 640 x 480 at (600, 500) on a 1024 x 768 screen: 424 x 268 of it shows.
        plat::SetSdlPresentPath(path);
        const bool opened = display->SetMode(kW, kH, false, 600, 500);
        plat::SetSdlPresentPath(plat::SdlPresentPath::kAuto);
        ASSERT_TRUE(opened);
        Paint();
        const ScreenShot shot = Settled();
        int x0, y0, x1, y1;
        shot.LitBox(x0, y0, x1, y1);
        ASSERT_EQ(x0, 600);
        ASSERT_EQ(y0, 500);
        EXPECT_EQ(x1, 1024);
        EXPECT_EQ(y1, 768);
        // One canvas pixel a screen pixel: the top right block is off the
        // screen, the grey where a fitted picture would have put it.
        EXPECT_EQ(shot.At(600 + 2, 500 + 2), Rgb(kTopLeft));
        EXPECT_EQ(shot.At(600 + 350, 500 + 5), Rgb(kGrey));
        EXPECT_EQ(shot.At(600 + 2, 500 + 260), Rgb(kGrey));
        TearDown();
    }
}
