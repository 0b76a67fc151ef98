/*
 * Starts an Xvfb process on a display number that looks free and points DISPLAY and
 * SDL_VIDEODRIVER at it. Start() saves the old values first, and Stop() or the destructor ends the
 * process and puts them back. Start() has to come before SDL's video is initialised, because SDL
 * picks its driver then. PushSdlButton() adds left button events to SDL's own queue.
 */
#pragma once
// A private X server and SDL's x11 driver for one test, both put back
// afterwards; leak checks off while the X client libraries run.
#include <SDL2/SDL.h>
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
struct CareerLeakCheckOff {
    CareerLeakCheckOff() { __lsan_disable(); }
    ~CareerLeakCheckOff() { __lsan_enable(); }
};
#else
struct CareerLeakCheckOff {
    // Written out, though empty, so that a guard which is only declared does not count as an
    // unused variable.
    CareerLeakCheckOff() {}
};
#endif

class CareerXServer {
public:
    bool Start() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        if (const char* d = std::getenv("DISPLAY")) {
            hadDisplay_ = true;
            oldDisplay_ = d;
        }
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) {
            hadDriver_ = true;
            oldDriver_ = v;
        }
        // Starts at 100 to 179 depending on the process id, so tests running side by side tend to
        // begin apart: process 1234 starts at 134.
        for (int n = 100 + getpid() % 80; n < 260; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                // Reached only if execl fails. _exit skips the exit handlers and buffered output
                // the child inherited from the test.
                _exit(127);
            }
            // The socket's appearance shows that the server is up; the wait is at most 100 * 50 ms
            // = 5 seconds.
            for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(sock)) {
                Stop();
                continue;
            }
            setenv("DISPLAY", name.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            return true;
        }
        return false;
    }
    void Stop() {
        // The test for a positive id matters: kill with -1 would signal every process it may
        // reach.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child so that no zombie is left before another number is tried.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else unsetenv("DISPLAY");
        if (hadDriver_) setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    ~CareerXServer() { Stop(); }

private:
    pid_t pid_ = -1;
    bool hadDisplay_ = false, hadDriver_ = false;
    std::string oldDisplay_, oldDriver_;
};

inline void PushSdlButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&e);
}
