#pragma once
// A private X server (Xvfb) and SDL's video driver for the tests that open a
// real window: never the desktop the tests were started from.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The X and GL client libraries keep allocations of their own for good.
struct XvfbLeakCheckOff {
    XvfbLeakCheckOff() { __lsan_disable(); }
    ~XvfbLeakCheckOff() { __lsan_enable(); }
};
#else
struct XvfbLeakCheckOff {
    XvfbLeakCheckOff() {}
};
#endif

// DISPLAY points at the server while it runs and is put back afterwards.
class XvfbServer {
public:
    // Display numbers from `first` on; tests that may run beside the
    // real-window ones (which take turns) start elsewhere.
    bool Start(int first = 200) {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        if (const char* d = std::getenv("DISPLAY")) {
            hadDisplay_ = true;
            oldDisplay_ = d;
        }
        for (int n = first + getpid() % 60; n < first + 120; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                if (!framebufferDir.empty())
                    execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                          "-fbdir", framebufferDir.c_str(), static_cast<char*>(nullptr));
                else
                    execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                          static_cast<char*>(nullptr));
                _exit(127);
            }
            bool up = false;
            for (int i = 0; i < 100 && !up; ++i) {
                // A server started elsewhere took the number first: ours ends.
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                up = std::filesystem::exists(sock);
                if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!up) {
                Stop();
                continue;
            }
            setenv("DISPLAY", name.c_str(), 1);
            this->name = name;
            return true;
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else unsetenv("DISPLAY");
    }
    ~XvfbServer() { Stop(); }
    std::string name;   // ":n" while it runs
    // Set before Start: the server keeps its screen in an XWD file there
    // ("Xvfb_screen0"), which a test can read to see what is shown.
    std::string framebufferDir;

private:
    pid_t pid_ = -1;
    bool hadDisplay_ = false;
    std::string oldDisplay_;
};

// SDL's video driver for one test, put back afterwards.
class XvfbVideoDriver {
public:
    explicit XvfbVideoDriver(const char* name) {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) {
            had_ = true;
            old_ = d;
        }
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~XvfbVideoDriver() {
        if (had_) setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

private:
    bool had_ = false;
    std::string old_;
};
