#pragma once
// The real game binary in a private X server, driven by synthetic input
// (xdotool) and followed through its trace ("shown <screen>" lines): the
// fixture the game's walk-through tests share.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "../../toolkit/xvfb_server.h"

namespace gamedrive {

namespace fs = std::filesystem;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameProcess {
public:
    ~GameProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Start(const std::string& binary, const std::string& display, const std::string& home, const std::string& log) {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            setenv("VARDOLIN98_TRACE", "1", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_VIDEODRIVER");
            // The X and GL client libraries keep allocations of their own for
            // good; the game's own leaks are checked by the in-process tests.
            std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
            if (!freopen(log.c_str(), "w", stderr)) _exit(126);
            execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid > 0;
    }
    // The exit code, or -1 when it has not ended within the time.
    int Wait(int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    pid_t pid = -1;
};

class CGameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
        if (!x.Start()) GTEST_SKIP() << "no Xvfb here";
        base = fs::path(::testing::TempDir()) / ("vdgame." + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "vardolin98");
        std::ofstream(base / "vardolin98" / "MELDRIX.INI", std::ios::binary)
            << "FULL SCREEN: OFF\r\nMUSIC: OFF\r\nTRANSITIONS: OFF\r\n";
        log = (base / "trace.txt").string();
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(base, ec);
    }
    std::string Xdo(const std::string& args) {
        const std::string cmd = "DISPLAY=" + x.name + " xdotool " + args + " 2>/dev/null";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        return out;
    }
    // Waits until the trace has shown the screen n times.
    bool WaitShown(const std::string& what, int times = 1, int seconds = 30) {
        for (int i = 0; i < seconds * 20; ++i) {
            const std::string t = ReadFile(log);
            int n = 0;
            for (size_t at = t.find("shown " + what + "\n"); at != std::string::npos; at = t.find("shown " + what + "\n", at + 1)) ++n;
            if (n >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Click(int x0, int y0) {
        Xdo("mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Xdo("click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // Waits for the n-th manager menu and two quiet seconds, answering what
    // comes first: each season ceremony, award panel and champion page with
    // its CONTINUE or OK, the TV notice and the match options with OK, the
    // preseason friendlies by skipping their four dates, the pre-match
    // presentation with two keys and the match reports with CONTINUE.
    size_t answeredUpTo = 0;   // the log up to here has been answered
    // Called first for each new trace line the wait answers (a test's own answers).
    std::function<void(const std::string&)> onShown;
    bool WaitMenuPastCeremonies(int times, int seconds = 90) {
        const struct {
            const char* id;
            int x, y;
        } kAnswers[] = {{"945", 562, 428}, {"946", 570, 443}, {"947", 560, 452}, {"948", 552, 438}, {"949", 556, 450},
                        {"champion", 111, 353}, {"managers award", 573, 255}, {"scorers award", 573, 255},
                        {"players of month", 571, 359}, {"tv", 96 + 369 + 37, 102 + 245 + 12},
                        {"942", 479 + 56, 439 + 12}, {"match options", 481, 351}};
        int quiet = 0;
        for (int i = 0; i < seconds * 4; ++i) {
            const std::string t = ReadFile(log);
            int hubs = 0;
            for (size_t at = t.find("shown 900\n"); at != std::string::npos; at = t.find("shown 900\n", at + 1)) ++hubs;
            ++quiet;
            for (size_t at = t.find("shown ", answeredUpTo); at != std::string::npos; at = t.find("shown ", at + 1)) {
                const size_t end = t.find('\n', at);
                if (end == std::string::npos) break;
                const std::string what = t.substr(at + 6, end - at - 6);
                answeredUpTo = end;
                quiet = 0;   // anything new: wait until all is quiet again
                if (onShown) onShown(what);
                if (what == "937") {
                    for (int k = 0; k < 4; ++k) Click(559, 345);
                    Click(559, 452);
                }
                if (what == "prematch") {
                    Xdo("key Return");
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    Xdo("key Return");
                }
                // A notice already closed (by a key meant for another box)
                // is not clicked at: its OK lies over the hub's FINANCE.
                if (what == "tv" && t.find("shown tv closed\n", end) != std::string::npos) continue;
                for (const auto& a : kAnswers)
                    if (what == a.id) Click(a.x, a.y);
            }
            if (hubs >= times && quiet >= 8) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
    // A new career: Zuroriv Ivized, ACCOUNTANT (the line-up is picked for the
    // manager), "Robin" at the first club of the grid, CONTINUE; again
    // (after Enter closes any message) while the manager menu has not come.
    // True at the first manager menu with its news closed.
    bool NewCareerToTheMenu() {
        if (!ClickUntilShown(100, 277, "level") || !ClickUntilShown(181, 301, "960")) return false;
        Xdo("type --delay 80 Robin");
        bool inMenu = false;
        for (int attempt = 0; attempt < 4 && !inMenu; ++attempt) {
            if (attempt) Xdo("key Return");
            Click(178, 322);  // the first club of the grid
            Click(564, 440);  // CONTINUE
            inMenu = WaitMenuPastCeremonies(1, 40);
        }
        if (inMenu) CloseNews();
        return inMenu;
    }
    // A click that opens a screen, repeated while the screen has not shown:
    // on a loaded machine the game may not have been taking input yet.
    bool ClickUntilShown(int x0, int y0, const std::string& what, int times = 1) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Click(x0, y0);
            if (WaitShown(what, times, 8)) return true;
        }
        return false;
    }
    // The club's news on entering the manager menu, each in a box that
    // Enter closes (Enter does nothing on the menu itself).
    void CloseNews() {
        for (int i = 0; i < 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Xdo("key Return");
        }
    }
    // The game's screenshot key; answers the new file's size in bytes.
    uintmax_t Screenshot(int n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdo("key ctrl+shift+Insert");
        char name[32];
        std::snprintf(name, sizeof name, "screen%02d.bmp", n);
        const fs::path shot = base / "vardolin98" / name;
        for (int i = 0; i < 60 && !fs::exists(shot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ec;
        return fs::file_size(shot, ec);
    }
    // The game binary beside the tests, started in the server; waits for
    // the start menu and its window.
    bool StartGame(GameProcess& game) {
        const std::string binary = (fs::path(VARDOLIN_TEST_HOME).parent_path() / "vardolin98").string();
        if (!fs::exists(binary) || !game.Start(binary, x.name, base.string(), log) || !WaitShown("20030")) return false;
        for (int i = 0; i < 40 && window.empty(); ++i) {
            std::istringstream ids(Xdo("search --name \"VARDOLIN 98\""));
            ids >> window;
            if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return !window.empty();
    }
    XvfbServer x;
    fs::path base;
    std::string log, window;
};

}  // namespace gamedrive
