// The real game binary in a private X server, driven by synthetic input
// (xdotool): a new game through the preseason to the manager menu, TRANSFERS, the market's SCOUT,
// the criteria form's AGE, RETURN to the market and to the menu, EXIT and
// exit. The game's own screenshot key saves the scout's screen before and
// after the click.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

class XvfbScoutGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
        if (!x.Start()) GTEST_SKIP() << "no Xvfb here";
        base = fs::path(::testing::TempDir()) / ("vdscout." + std::to_string(getpid()));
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
    XServer x;
    fs::path base;
    std::string log, window;
};

TEST_F(XvfbScoutGame, TheMarketsScoutInTheRealGame) {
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
    ASSERT_TRUE(ClickUntilShown(100, 277, "level")) << ReadFile(log);  // Zuroriv Ivized
    ASSERT_TRUE(ClickUntilShown(181, 301, "960")) << ReadFile(log);  // ACCOUNTANT
    Xdo("type --delay 80 Robin");
    // The first club of the grid, then CONTINUE; again (after Enter closes
    // any message) while the manager menu has not come.
    bool inMenu = false;
    for (int attempt = 0; attempt < 4 && !inMenu; ++attempt) {
        if (attempt) Xdo("key Return");
        Click(178, 322);
        Click(564, 440);
        bool preseason = false;
        for (int i = 0; i < 150 && !inMenu; ++i) {
            const std::string t = ReadFile(log);
            inMenu = t.find("shown 900\n") != std::string::npos;
            // The preseason friendlies: four dates skipped, CONTINUE.
            if (!inMenu && !preseason && t.find("shown 937\n") != std::string::npos) {
                for (int k = 0; k < 4; ++k) Click(559, 345);
                Click(559, 452);
                preseason = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(inMenu) << ReadFile(log);
    CloseNews();
    ASSERT_TRUE(ClickUntilShown(130, 357, "926")) << ReadFile(log);  // TRANSFERS
    ASSERT_TRUE(ClickUntilShown(568, 335, "939")) << ReadFile(log);  // SCOUT
    const uintmax_t picture = 1078 + 640 * 480;
    EXPECT_EQ(Screenshot(0), picture);
    Click(28, 164);  // AGE on the criteria form
    EXPECT_EQ(Screenshot(1), picture);
    ASSERT_TRUE(ClickUntilShown(571, 440, "926", 2)) << ReadFile(log);  // RETURN: back to the market
    ASSERT_TRUE(ClickUntilShown(568, 452, "900", 2)) << ReadFile(log);  // the market's RETURN
    CloseNews();
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);
}

}  // namespace
