#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "platform/clock.h"
#include "platform/cpuinfo.h"
#include "platform/sound.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "toolkit/buttons.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "toolkit/screen.h"
#include "toolkit/startup.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/transitions.h"

// A clock the tests drive.
inline uint32_t g_testNow = 1000;
inline uint32_t TestClock() { return g_testNow; }

// Fresh data and user folders for a test.
class TempFolders {
public:
    TempFolders() {
        std::string tmpl = ::testing::TempDir() + "vdtk.XXXXXX";
        if (::mkdtemp(tmpl.data())) base = tmpl;
        data = base + "/data";
        user = base + "/user";
        std::filesystem::create_directories(data + "/dat");
        std::filesystem::create_directories(user);
        plat::SetDataRoot(data);
        plat::SetUserRoot(user);
    }
    ~TempFolders() {
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    static void Put(const std::string& host, const void* bytes, size_t n) {
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary).write(static_cast<const char*>(bytes), std::streamsize(n));
    }
    std::string base, data, user;
};

// A screen over the whole display window, as most tests want one.
inline void OpenScreen(CScreenWnd& s, int id = 1) {
    s.Create(g_displayWnd, CGfxRect(0, 0, 640, 480), "", 0x4008, id, CGfxColour(), CGfxColour());
}

// A control drawn alone into a canvas of its size filled with one index, the
// context set up as the window painter sets it; `times` draws (the first
// paint of some rows and cards shows only part of them).
inline void PaintAlone(CControlWnd& c, CDrawContext& dc, uint8_t fill = 0, int times = 1) {
    ASSERT_TRUE(dc.Create(c.Width(), c.Height(), kFormat8));
    dc.FillRect(c.GetLocalRect(), fill);
    for (int i = 0; i < times; ++i) {
        dc.area = c.GetLocalRect();
        dc.SelectFont(c.fontName);
        dc.flags = c.style;
        dc.textColour = c.textColour;
        dc.faceColour = c.faceColour;
        c.Draw(dc);
    }
}

// The headless display opened as the game opens it, windowed, 640x480.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_testNow = 1000;
        plat::SetTimeSource(&TestClock);
        savedCpu_ = g_cpuInfo;
        sound = std::make_shared<plat::FakeSoundDevice>(22000);
        plat::SetSoundDevice(sound);
        auto d = MakeDisplay();
        display = d.get();
        plat::SetDisplay(std::move(d));
        ASSERT_EQ(Graphics_Startup(), 1);
        g_fullScreenSetting = 0;
        g_canvasWanted = true;
        g_transitionsOn = 1;
        wnd = std::make_unique<CDisplayWnd>();
        ASSERT_TRUE(wnd->OpenDisplay());
    }
    void TearDown() override {
        wnd.reset();
        Graphics_Shutdown();
        plat::SetDisplay(nullptr);
        plat::SetTimeSource(nullptr);
        // The processor the drawing tests pretend to have.
        g_cpuInfo = savedCpu_;
        ResetAudioState();
        ResetToolkitState();
    }
    // The backend the test runs on.
    virtual std::unique_ptr<plat::HeadlessDisplay> MakeDisplay() { return std::make_unique<plat::HeadlessDisplay>(); }
    // Runs a few cycles of the display's loop so queued events are handled.
    void Pump(int cycles = 30) {
        try {
            wnd->RunModal(cycles);
        } catch (const CGFXException& e) {
            if (e.code != CGFXException::kModalFailed) throw;
        }
    }

    TempFolders folders;
    plat::HeadlessDisplay* display = nullptr;
    std::shared_ptr<plat::FakeSoundDevice> sound;
    CCpuInfo savedCpu_;
    std::unique_ptr<CDisplayWnd> wnd;
};
