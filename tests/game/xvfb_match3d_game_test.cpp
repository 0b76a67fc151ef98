// The real game binary in a private X server: a new career whose manager
// chooses to watch his matches; the week goes on to his club's match day,
// the match screen's KICK OFF plays on, the 3D match opens in the game's
// window, and the screenshot key saves it with the pitch and the display.
// Ctrl+F5 switches the running match to 800 x 600; leaving it with Esc
// brings the screens back at 640 x 480.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../screens/common/game_driver.h"
#include "lost_display.h"

namespace {

using namespace gamedrive;

class XvfbMatch3D : public CGameDriverTest {
protected:
    // Answers what comes up until the 3D match shows (true) or the time is
    // out: the watch mode in the match options, the pre-match screen and
    // then the match screen's KICK OFF, the hub's CONTINUE, and the
    // ceremonies and friendlies as the walk-through answers them.
    bool PlayOnToTheMatch(int seconds) {
        const struct {
            const char* id;
            int x, y;
        } kAnswers[] = {{"945", 562, 428}, {"946", 570, 443}, {"947", 560, 452}, {"948", 552, 438}, {"949", 556, 450},
                        {"champion", 111, 353}, {"managers award", 573, 255}, {"scorers award", 573, 255},
                        {"players of month", 571, 359},
                        {"942", 479 + 56, 439 + 12}};
        size_t upTo = 0;
        auto answer = [&](const std::string& what) {
            if (what == "match options") {
                Click(101 + 8 + 2 + 5 + 49, 109 + 38 + 29 + 100 + 12);  // WATCH
                Click(481, 351);                                        // OK
            } else if (what == "prematch") {
                Xdo("key Return");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                Xdo("key Return");
                // The match screen follows (it leaves no trace line).
                std::this_thread::sleep_for(std::chrono::seconds(3));
                Click(265 + 56, 445 + 12);  // KICK OFF
            } else if (what == "kick off") {
                Click(265 + 56, 445 + 12);
            } else if (what == "937") {
                for (int k = 0; k < 4; ++k) Click(559, 345);
                Click(559, 452);
            } else if (what == "tv") {
                // The notice takes clicks once it has opened. One closed
                // meanwhile is not clicked at: its OK lies over the hub's
                // FINANCE, which would leave the hub.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                if (ReadFile(log).find("shown tv closed\n", upTo) == std::string::npos)
                    Click(96 + 369 + 37, 102 + 245 + 12);
            } else if (what == "900" || what == "tv closed") {
                // The club's news follow the notice, each in a box that
                // takes the hub's clicks until it is closed.
                CloseNews();
                Click(588, 268);  // the hub's CONTINUE
            }
            for (const auto& a : kAnswers)
                if (what == a.id) Click(a.x, a.y);
        };
        std::string last;
        int quiet = 0;
        for (int i = 0; i < seconds * 4; ++i) {
            const std::string t = ReadFile(log);
            for (size_t at = t.find("shown ", upTo); at != std::string::npos; at = t.find("shown ", at + 1)) {
                const size_t end = t.find('\n', at);
                if (end == std::string::npos) break;
                const std::string what = t.substr(at + 6, end - at - 6);
                upTo = end;
                if (what == "match3d") return true;
                answer(what);
                last = what;
                quiet = 0;
            }
            // A click the screen was not yet taking, or a notice that took
            // the hub's CONTINUE: the hub, the match options and the match
            // screen are answered again (a notice's place may open a screen).
            if (++quiet >= 32 && !last.empty()) {
                if (last == "prematch")
                    answer("kick off");
                else if (last == "900" || last == "match options" || last == "tv" || last == "tv closed")
                    answer(last);
                else
                    Click(588, 268);
                quiet = 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
    // The X window's size as xdotool reports it ("Geometry: 640x480").
    bool WindowSizeBecomes(int w, int h) {
        const std::string want = "Geometry: " + std::to_string(w) + "x" + std::to_string(h);
        for (int i = 0; i < 40; ++i) {
            if (Xdo("getwindowgeometry " + window).find(want) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
};

TEST_F(XvfbMatch3D, WatchedMatchOpensInTheGameWindow) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(100, 277, "level")) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(181, 301, "960")) << ReadFile(log);  // ACCOUNTANT: the line-up is picked for the manager
    Xdo("type --delay 80 Robin");
    Click(178, 322);  // the first club of the grid
    Click(564, 440);  // CONTINUE
    ASSERT_TRUE(PlayOnToTheMatch(240)) << ReadFile(log);
    // Past the opening curtain, into the introduction's score board.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const uintmax_t picture = 1078 + 640 * 480;  // an 8-bit BMP of the whole window
    ASSERT_EQ(Screenshot(0), picture) << ReadFile(log);

    std::ifstream in(base / "vardolin98" / "screen00.bmp", std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(b.size(), picture);
    auto rgb = [&](int x, int y, int& r, int& g, int& bl) {
        const uint8_t i = b[1078 + size_t(479 - y) * 640 + size_t(x)];
        bl = b[54 + i * 4u], g = b[54 + i * 4u + 1], r = b[54 + i * 4u + 2];
    };
    // The pitch in the lower half, the score line's white letters at the top.
    int grass = 0, total = 0, white = 0;
    for (int y = 300; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) {
            int r, g, bl;
            rgb(x, y, r, g, bl);
            grass += g > r + 10 && g > bl + 10;
            ++total;
        }
    // The score line's letters: near the palette's white (whatever the
    // match's light, its palette variant), each with its black shadow one
    // pixel right and down, unless another letter covers it.
    int wr = 0, wg = 0, wb = 0, best = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int bl = b[54 + i * 4], g = b[54 + i * 4 + 1], r = b[54 + i * 4 + 2];
        const int d = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - bl) * (255 - bl);
        if (d < best) best = d, wr = r, wg = g, wb = bl;
    }
    auto nearWhite = [&](int r, int g, int bl) { return std::abs(r - wr) + std::abs(g - wg) + std::abs(bl - wb) < 60; };
    for (int y = 2; y < 18; ++y)
        for (int x = 4; x < 320; ++x) {
            int r, g, bl, sr, sg, sb;
            rgb(x, y, r, g, bl);
            rgb(x + 1, y + 1, sr, sg, sb);
            white += nearWhite(r, g, bl) && (sr + sg + sb < 30 || nearWhite(sr, sg, sb));
        }
    EXPECT_GT(grass * 2, total);
    EXPECT_GT(white, 40);
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
        fs::copy_file(base / "vardolin98" / "screen00.bmp", std::string(keep) + "/game_match3d.bmp",
                      fs::copy_options::overwrite_existing);

    // The match's display mode: the window takes the new size at once.
    bool switched = false;
    for (int attempt = 0; attempt < 5 && !switched; ++attempt) {
        Xdo("key ctrl+F5");
        switched = WaitShown("match3d 800x600", 1, 8);
    }
    ASSERT_TRUE(switched) << ReadFile(log);
    EXPECT_EQ(Screenshot(1), uintmax_t(1078 + 800 * 600)) << ReadFile(log);
    EXPECT_TRUE(WindowSizeBecomes(800, 600)) << Xdo("getwindowgeometry " + window);

    // Out of the match: the screens in their own mode.
    bool closed = false;
    for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
        Xdo("key Escape");
        closed = WaitShown("match3d closed", 1, 8);
    }
    ASSERT_TRUE(closed) << ReadFile(log);
    EXPECT_TRUE(WindowSizeBecomes(640, 480)) << Xdo("getwindowgeometry " + window);
    EXPECT_EQ(Screenshot(2), picture) << ReadFile(log);
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS")) {
        std::error_code ec;
        fs::copy_file(base / "vardolin98" / "screen01.bmp", std::string(keep) + "/game_match3d_800.bmp",
                      fs::copy_options::overwrite_existing, ec);
        fs::copy_file(base / "vardolin98" / "screen02.bmp", std::string(keep) + "/game_after_match3d.bmp",
                      fs::copy_options::overwrite_existing, ec);
    }
}

// The X server gone in a watched match: the game ends as it does on its
// screens, not spinning in the window's teardown.
TEST_F(XvfbMatch3D, LosingTheXServerInAWatchedMatchEndsTheGame) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(100, 277, "level")) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(181, 301, "960")) << ReadFile(log);
    Xdo("type --delay 80 Robin");
    Click(178, 322);
    Click(564, 440);
    ASSERT_TRUE(PlayOnToTheMatch(240)) << ReadFile(log);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ExpectEndOnLostServer(x, game, base / "vardolin98", log);
}

}  // namespace
