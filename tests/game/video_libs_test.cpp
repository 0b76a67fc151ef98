// FFmpeg's libraries are mapped by the first video clip and by nothing
// before it: not at start, not by a headless season. Without them a clip is
// skipped with one log line naming the library. Run in a process of its own
// (nothing else of the tests may have opened a clip there).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/log.h"
#include "game/simulate.h"
#include "platform/paths.h"
#include "toolkit/surface.h"
#include "toolkit/video_libs.h"

namespace {

int FfmpegMappings() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    int n = 0;
    while (std::getline(maps, line))
        if (line.find("/libavformat") != std::string::npos || line.find("/libavcodec") != std::string::npos ||
            line.find("/libavutil") != std::string::npos || line.find("/libswscale") != std::string::npos)
            ++n;
    return n;
}

TEST(VideoLibraries, OnlyTheFirstClipMapsThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int problems = 0;
            auto fail = [&](const char* what) {
                std::fprintf(stderr, "%s\n", what);
                ++problems;
            };
            if (FfmpegMappings()) fail("mapped at start");
            FILE* null = std::fopen("/dev/null", "w");
            SimulateSeasons(1, 7, null);
            std::fclose(null);
            if (FfmpegMappings()) fail("mapped by a headless season");

            plat::SetDataRoot(VARDOLIN_DEMO_DATA);
            std::vector<std::string> lines;
            SetLogSink([&](const std::string& l) { lines.push_back(l); });
            SetVideoLibraryNames({"libvardolin-none-such.so.1"});
            for (const char* clip : {"RECURSOS\\DEMO\\clip.mpg", "RECURSOS\\DEMO\\clip.avi"}) {
                CSurface s;
                if (s.LoadImage(clip) || s.IsVideo()) fail("a clip opened without the libraries");
            }
            if (lines.size() != 1 || lines[0].find("libavutil.so.") == std::string::npos)
                fail("not one log line naming the missing library");
            if (FfmpegMappings()) fail("mapped by a failed look-up");
            SetVideoLibraryNames({});
            SetLogSink({});

            CSurface s;
            if (!s.LoadImage("RECURSOS\\DEMO\\clip.mpg") || !s.IsVideo()) fail("the clip did not open");
            if (!FfmpegMappings()) fail("not mapped by the first clip");
            std::exit(problems ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
