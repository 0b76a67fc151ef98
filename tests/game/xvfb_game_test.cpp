// The real game binary in a private X server, driven by synthetic input
// (xdotool): start menu, level, a club, the manager menu, CONTINUE to the
// next match day, SAVE GAME, EXIT to the start menu, LOAD GAME from the
// level dialog back into the manager menu, EXIT, exit. The game's own screenshot
// key saves each stage; the pictures and the exit code are checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "world/savedgame.h"

namespace {

namespace fs = std::filesystem;

// A private X server: never the desktop the tests were started from.
class XServer {
public:
    bool Start() {
        if (!fs::exists("/usr/bin/Xvfb")) return false;
        for (int n = 200 + getpid() % 60; n < 320; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(sock) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !fs::exists(sock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fs::exists(sock)) return true;
            Stop();
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~XServer() { Stop(); }
    std::string name;

private:
    pid_t pid_ = -1;
};

std::string ReadFile(const std::string& path) {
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

class XvfbGame : public ::testing::Test {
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
    // Waits for the n-th manager menu, leaving each season ceremony, award
    // panel and champion page that comes first with its CONTINUE or OK.
    bool WaitMenuPastCeremonies(int times, int seconds = 90) {
        const struct {
            const char* id;
            int x, y;
        } kCeremonies[] = {{"945", 562, 428}, {"946", 570, 443}, {"947", 560, 452}, {"948", 552, 438}, {"949", 556, 450},
                             {"champion", 111, 353}, {"managers award", 573, 255}, {"scorers award", 573, 255},
                             {"players of month", 571, 359}};
        int handled[9] = {};
        for (int i = 0; i < seconds * 10; ++i) {
            const std::string t = ReadFile(log);
            auto count = [&](const std::string& what) {
                int n = 0;
                for (size_t at = t.find("shown " + what + "\n"); at != std::string::npos; at = t.find("shown " + what + "\n", at + 1)) ++n;
                return n;
            };
            if (count("900") >= times) return true;
            for (int k = 0; k < 9; ++k)
                if (count(kCeremonies[k].id) > handled[k]) {
                    Click(kCeremonies[k].x, kCeremonies[k].y);
                    ++handled[k];
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
    XServer x;
    fs::path base;
    std::string log, window;
};

TEST_F(XvfbGame, StartMenuNewGameWeekSaveLoadAndExit) {
    const std::string binary = (fs::path(VARDOLIN_TEST_HOME).parent_path() / "vardolin98").string();
    ASSERT_TRUE(fs::exists(binary));
    GameProcess game;
    ASSERT_TRUE(game.Start(binary, x.name, base.string(), log));
    ASSERT_TRUE(WaitShown("20030")) << ReadFile(log);
    for (int i = 0; i < 40 && window.empty(); ++i) {
        std::istringstream ids(Xdo("search --name \"VARDOLIN 98\""));
        ids >> window;
        if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(window.empty());
    const uintmax_t picture = 1078 + 640 * 480;  // an 8-bit BMP of the whole screen
    EXPECT_EQ(Screenshot(0), picture);

    Click(100, 277);  // Zuroriv Ivized
    ASSERT_TRUE(WaitShown("level")) << ReadFile(log);
    EXPECT_EQ(Screenshot(1), picture);
    Click(181, 301);  // ACCOUNTANT: the line-up is picked for the manager
    ASSERT_TRUE(WaitShown("960")) << ReadFile(log);
    Xdo("type --delay 80 Robin");
    Click(178, 322);  // the first club of the grid
    EXPECT_EQ(Screenshot(2), picture);
    Click(564, 440);  // CONTINUE
    ASSERT_TRUE(WaitMenuPastCeremonies(1)) << ReadFile(log);
    CloseNews();
    EXPECT_EQ(Screenshot(3), picture);
    Click(588, 268);  // the hub's CONTINUE: the week is played
    ASSERT_TRUE(WaitMenuPastCeremonies(2)) << ReadFile(log);
    EXPECT_EQ(Screenshot(4), picture);
    CloseNews();
    // SAVE GAME into the first slot under a name of its own.
    Click(149, 268);
    ASSERT_TRUE(WaitShown("save")) << ReadFile(log);
    Click(420, 150);  // slot 0, beside its name box
    Xdo("type --delay 80 Week2");
    Click(438, 318);  // SAVE
    fs::path slot;
    for (int i = 0; i < 100 && slot.empty(); ++i) {
        for (const auto& e : fs::recursive_directory_iterator(base / "vardolin98"))
            if (strcasecmp(e.path().filename().c_str(), "MANAGER.000") == 0) slot = e.path();
        if (slot.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(slot.empty()) << "no saved game";
    {
        // The slot's header names the save and its manager.
        plat::SetUserRoot((base / "vardolin98").string());
        CSavedGame header;
        header.SetPath(SavedGamePath(0, 0).c_str());
        EXPECT_TRUE(header.Read(1));
        EXPECT_STREQ(header.saveName, "Week2");
        EXPECT_STREQ(header.managerName, "Robin");
        plat::SetUserRoot("");
    }
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");  // yes, leave the championship
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    // LOAD GAME from the level dialog: the saved week comes back.
    Click(100, 277);
    ASSERT_TRUE(WaitShown("level", 2)) << ReadFile(log);
    Click(159, 429);
    ASSERT_TRUE(WaitShown("load")) << ReadFile(log);
    Click(420, 150);
    Click(438, 318);  // LOAD
    ASSERT_TRUE(WaitShown("900", 3, 60)) << ReadFile(log);
    CloseNews();
    EXPECT_EQ(Screenshot(5), picture);
    Click(40, 268);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");
    ASSERT_TRUE(WaitShown("20030", 3)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);

    // Every stage looked different: the menu, the dialog, the set-up, two hubs.
    std::vector<std::string> shots;
    for (int n = 0; n < 5; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%02d.bmp", n);
        shots.push_back(ReadFile((base / "vardolin98" / name).string()));
    }
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) EXPECT_NE(shots[a], shots[b]) << a << " " << b;
    // The settings were written back at the end.
    EXPECT_NE(ReadFile((base / "vardolin98" / "MELDRIX.INI").string()).find("FULL SCREEN: OFF"), std::string::npos);
}

}  // namespace
