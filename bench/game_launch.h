#pragma once
// The real game binary started under a private X server (Xvfb) whose screen
// is a file the benchmark reads: the time to the first picture on the screen
// is seen from outside, dynamic linking, SDL's start and the game's own
// start-up all included, and the game's memory is read from /proc.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace launch {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline std::string TempDir(const char* tag) {
    std::string t = (std::filesystem::temp_directory_path() / (std::string("vd98-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(t.data())) return {};
    return t;
}

// Xvfb with its screen in an XWD file (-fbdir), mapped here.
class Screen {
public:
    bool Start() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        dir_ = TempDir("fb");
        if (dir_.empty()) return false;
        for (int n = 300 + getpid() % 50; n < 400; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            std::string display = std::to_string(n);
            display.insert(display.begin(), ':');
            name.swap(display);
            pid_ = fork();
            if (pid_ == 0) {
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) {
                    dup2(null, 1);
                    dup2(null, 2);
                }
                execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      "-fbdir", dir_.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 200; ++i) {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                if (std::filesystem::exists(sock) && Map()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            Stop();
        }
        return false;
    }
    void Stop() {
        if (map_) munmap(const_cast<uint8_t*>(map_), mapSize_);
        map_ = nullptr;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        dir_.clear();
    }
    ~Screen() { Stop(); }

    // A sum over a sparse grid of the screen's pixels: 0 while all is black.
    uint64_t Sample() const {
        uint64_t sum = 0;
        for (int y = 1; y < height_; y += 6)
            for (int x = 1; x < width_; x += 6) sum = sum * 31 + Pixel(x, y);
        return sum;
    }
    bool AnyLit() const {
        for (int y = 1; y < height_; y += 3)
            for (int x = 1; x < width_; x += 3)
                if (Pixel(x, y)) return true;
        return false;
    }
    uint32_t Pixel(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, pixels_ + size_t(y) * size_t(stride_) + size_t(x) * 4, 4);
        return v & 0xFFFFFFu;
    }
    std::string name;

private:
    bool Map() {
        const std::string file = dir_ + "/Xvfb_screen0";
        const int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct stat st;
        if (fstat(fd, &st) != 0 || st.st_size < 100) {
            close(fd);
            return false;
        }
        mapSize_ = size_t(st.st_size);
        void* m = mmap(nullptr, mapSize_, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (m == MAP_FAILED) return false;
        map_ = static_cast<const uint8_t*>(m);
        auto be = [&](int i) {
            const uint8_t* p = map_ + 4 * i;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        width_ = int(be(4));
        height_ = int(be(5));
        stride_ = int(be(12));
        const size_t offset = size_t(be(0)) + size_t(be(19)) * 12;
        if (be(11) != 32 || offset + size_t(stride_) * size_t(height_) > mapSize_) return false;
        pixels_ = map_ + offset;
        return true;
    }
    pid_t pid_ = -1;
    std::string dir_;
    const uint8_t* map_ = nullptr;
    const uint8_t* pixels_ = nullptr;
    size_t mapSize_ = 0;
    int width_ = 0, height_ = 0, stride_ = 0;
};

inline long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// Mapped files of the process whose path contains `part`.
inline int MappedCount(pid_t pid, const char* part) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line, last;
    int n = 0;
    while (std::getline(in, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path != last && path.find(part) != std::string::npos) ++n;
        last = path;
    }
    return n;
}

inline double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double a = 0;
    in >> a;
    return a;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
inline double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// One start of the game in its own user folder with the given settings.
struct Run {
    double firstMs = -1;     // the first lit pixel of the screen
    double settledMs = -1;   // the last change before a quiet spell
    long rssKb = -1;         // resident memory once settled
    int ffmpegMapped = -1;   // FFmpeg's libraries mapped then
    int glMapped = -1;       // GL libraries mapped then
    int exitCode = -1;       // after SIGTERM
};

// A user folder with only the FULL SCREEN setting; the game adds its
// settings and colour-table caches there as it runs.
inline std::string MakeHome(bool fullScreen) {
    const std::string home = TempDir("home");
    std::filesystem::create_directories(home + "/xdg/vardolin98");
    std::ofstream ini(home + "/xdg/vardolin98/MELDRIX.INI", std::ios::binary);
    ini << "FULL SCREEN: " << (fullScreen ? "ON" : "OFF") << "\r\n";
    return home;
}

// The game started in that user folder, until its screen has been quiet
// for quietMs, then ended with SIGTERM.
inline Run StartGame(const Screen& screen, const std::string& binary, const std::string& data, const std::string& home,
                     int quietMs = 700, int timeoutMs = 8000) {
    Run r;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/xdg").c_str(), 1);
        setenv("DISPLAY", screen.name.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    uint64_t last = screen.Sample();
    auto lastChange = t0;
    bool exited = false;
    int status = 0;
    for (;;) {
        const auto now = Clock::now();
        const uint64_t v = screen.Sample();
        if (v != last) {
            last = v;
            lastChange = now;
            if (r.firstMs < 0 && screen.AnyLit()) r.firstMs = Ms(now - t0);
        }
        if (r.firstMs >= 0 && Ms(now - lastChange) > quietMs) break;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (Ms(now - t0) > timeoutMs) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (r.firstMs >= 0) r.settledMs = Ms(lastChange - t0);
    if (!exited) {
        r.rssKb = StatusKb(pid, "VmRSS");
        r.ffmpegMapped = MappedCount(pid, "/libav");
        r.glMapped = MappedCount(pid, "/libGL") + MappedCount(pid, "/libLLVM");
        kill(pid, SIGTERM);
        exited = waitpid(pid, &status, 0) == pid;
    }
    if (exited && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

}  // namespace launch
