#pragma once
// The widget tests' set-up: fonts under the names the widgets ask for, the
// demo palette, pictures copied from the demo data, and a ticker that drives
// whatever modal loop runs on the fake clock.
#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <functional>
#include <string>

#include "draw_fixture.h"
#include "golden.h"

// One font file of solid boxes: every glyph `width` pixels wide.
inline void PutBoxFont(const TempFolders& folders, const char* name, int height, int width) {
    CFontEntry f = MakeBoxFont(height, 32, 255, [width](int) { return width; });
    PutFont(folders, name, f);
    f.FreeBits();
}

// A game file copied from the built demo data into the test's data folder.
inline void CopyDemoFile(const TempFolders& folders, const std::string& gamePath) {
    std::string rel = gamePath;
    for (char& c : rel) if (c == '\\') c = '/';
    // The demo writer may have used another case for the folders.
    std::filesystem::path from = VARDOLIN_DEMO_DATA;
    for (const auto& part : std::filesystem::path(rel)) {
        std::filesystem::path next = from / part;
        if (!std::filesystem::exists(next))
            for (const auto& e : std::filesystem::directory_iterator(from))
                if (strcasecmp(e.path().filename().c_str(), part.c_str()) == 0) next = e.path();
        from = next;
    }
    const std::vector<uint8_t> bytes = ReadHostFile(from.string());
    ASSERT_FALSE(bytes.empty()) << gamePath;
    TempFolders::Put(folders.data + "/" + rel, bytes.data(), bytes.size());
}

// Calls f with a cycle number on every cycle of the running modal loop,
// moving the fake clock on by step ms each time.
struct Ticker : CControlWnd {
    std::function<void(int)> f;
    int cycle = 0;
    uint32_t step = 10;
    void Start(CControlWnd* parentWnd, std::function<void(int)> script, uint32_t ms = 10) {
        f = std::move(script);
        step = ms;
        Create(parentWnd, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        StartTimer(1, 1);
        g_testNow += ms;  // the first call is due at once
    }
    void OnTimer(uint32_t, int) override {
        g_testNow += step;
        if (f) f(++cycle);
    }
    void Draw(CDrawContext&) override {}
};

// Box fonts of known sizes under every name the widgets use ("CALEND8",
// the fallback, stands out by its width of 3).
class BoxFontTest : public ToolkitTest {
protected:
    void SetUp() override {
        struct F {
            const char* name;
            int height, width;
        };
        for (const F& f : {F{"DERIDU8", 8, 4}, F{"DERIDU10", 10, 5}, F{"DERIDU12", 12, 6}, F{"DERIDU14", 14, 7},
                           F{"DERIDU18", 18, 8}, F{"INDUST18", 18, 5}, F{"MICRO8", 8, 4}, F{"MICRO8B", 8, 6},
                           F{"CALEND8", 9, 3}})
            PutBoxFont(folders, f.name, f.height, f.width);
        ToolkitTest::SetUp();
        UseMenuPalette();
        UseFixtureEdgeTable();
    }
};

// The two fixture fonts of real letters under every name the widgets use,
// for the golden pictures.
class LetterFontTest : public ToolkitTest {
protected:
    void SetUp() override {
        const std::vector<uint8_t> deridu = ReadHostFile(FixturePath("DERIDU10.FNT"));
        const std::vector<uint8_t> micro = ReadHostFile(FixturePath("MICRO8.FNT"));
        ASSERT_FALSE(deridu.empty());
        ASSERT_FALSE(micro.empty());
        for (const char* n : {"DERIDU10", "DERIDU12", "DERIDU14", "DERIDU18", "INDUST18"})
            TempFolders::Put(folders.data + "/WinFonts/" + n + ".FNT", deridu.data(), deridu.size());
        for (const char* n : {"DERIDU8", "MICRO8", "MICRO8B", "CALEND8"})
            TempFolders::Put(folders.data + "/WinFonts/" + n + ".FNT", micro.data(), micro.size());
        ToolkitTest::SetUp();
        UseMenuPalette();
        UseFixtureEdgeTable();
    }
};
