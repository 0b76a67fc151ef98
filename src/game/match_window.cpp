/*
 * Plays a match in the display's own canvas. Open stores the screens' mode and palette,
 * AttachCanvas lays the drawing context over the canvas memory, RunModal repeats input, tick,
 * drawing and waiting, and Close restores what Open stored. The context only borrows the display's
 * pixels, so a change of mode has to be followed by AttachCanvas before the next frame. EndModal
 * merely sets a flag, which the loop tests after the events and after the tick.
 */
#include "game/match_window.h"

#include <cstdio>
#include <cstring>

#include "match/draw/match_scene.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamefiles.h"
#include "toolkit/input_device.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace {
constexpr uint32_t kFrameMs = 16;
constexpr int kInsert = 338, kLeftCtrl = 29, kLeftShift = 42, kRightShift = 54;
}  // namespace

CGameMatchWindow::CGameMatchWindow() = default;
// Defined here because deleting the scene needs the complete CMatchScene, which the header only
// declares.
CGameMatchWindow::~CGameMatchWindow() = default;

uint32_t CGameMatchWindow::Now() { return plat::TimeGetTime(); }

bool CGameMatchWindow::Open(CMatchView& view) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display || !display->IsOpen() || !display->Canvas()) return false;
    // The scene outlives Close and is built again only when another view object is opened.
    if (!scene_ || sceneView_ != &view) {
        scene_ = std::make_unique<CMatchScene>(view);
        sceneView_ = &view;
    }
    if (!AttachCanvas()) return false;
    keptWidth_ = display->Width();
    keptHeight_ = display->Height();
    // Taken before LoadPalette brings in the match colours, because Close hands this copy back.
    std::memcpy(keptPalette_, g_palette.entries, sizeof keptPalette_);
    char name[16];
    // Variants 0 to 4 pick simul0 to simul4; a value outside, such as 7, falls back to simul0.
    std::snprintf(name, sizeof name, "simul%d", view.paletteVariant >= 0 && view.paletteVariant < 5 ? view.paletteVariant : 0);
    LoadPalette(name);
    open_ = true;
    g_matchViewActive = true;
    if (g_fullScreen) ShowMouseCursor(false);
    TraceShown("match3d");
    return true;
}

bool CGameMatchWindow::AttachCanvas() {
    plat::DisplayBackend* display = plat::GetDisplay();
    // The picture is drawn straight into the window's canvas.
    ctx_.Release();
    if (!display || !display->Canvas() ||
        !ctx_.CreateOverMemory(display->Canvas(), display->Width(), display->Height(), kFormat8, -1, display->Pitch()))
        return false;
    ctx_.area = CGfxRect(0, 0, display->Width(), display->Height());
    ctx_.ResetClip();
    return true;
}

bool CGameMatchWindow::SwitchDisplay(int w, int h) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display) return false;
    if (display->Width() == w && display->Height() == h) return true;
    // Through the display window, so that its surfaces and the screens
    // under the match follow the new canvas.
    if (g_displayWnd) return g_displayWnd->SetVideoMode(0, w, h, 0);
    return display->SetMode(w, h, display->FullScreen(), 0, 0);
}

bool CGameMatchWindow::SetResolution(int w, int h) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!open_ || !display || !display->IsOpen() || g_displayModeCount <= 0) return false;
    if (!display->SupportsMode(w, h, display->FullScreen())) return false;
    // Kept for the way back after a failed switch. keptWidth_ and keptHeight_ stay as Open set
    // them, so Close still returns to the screens' mode and not to an earlier match mode.
    const int oldW = display->Width(), oldH = display->Height();
    if (!SwitchDisplay(w, h)) {
        // The match goes on in the mode it had.
        SwitchDisplay(oldW, oldH);
        AttachCanvas();
        return false;
    }
    // A full-screen switch leaves the colours faded out for the screens'
    // own fade: the match shows at once.
    if (g_fullScreen) SetPaletteLevel(256);
    if (!AttachCanvas()) return false;
    char mode[32];
    std::snprintf(mode, sizeof mode, "match3d %dx%d", w, h);
    TraceShown(mode);
    return true;
}

void CGameMatchWindow::Close(CMatchView&) {
    // A close from inside the loop ends RunModal at its next test of the flag.
    if (running_) EndModal(0);
    if (!open_) return;
    open_ = false;
    g_matchViewActive = false;
    // The screens come back in their own mode and colours and repaint
    // themselves.
    if (ctx_.HasPixels()) ctx_.FillRect(ctx_.area, 0);
    ctx_.Release();
    SetPaletteColours(keptPalette_, nullptr, false, true);
    if (keptWidth_ > 0 && keptHeight_ > 0) SwitchDisplay(keptWidth_, keptHeight_);
    if (g_fullScreen) ShowMouseCursor(true);
    // Releases that come after the loop no longer pass through Key, so held keys are cleared here.
    for (uint8_t& k : g_keyDown) k = 0;
    TraceShown("match3d closed");
}

void CGameMatchWindow::EndModal(int code) {
    // The first code stands: after a quit has set -1, the 0 from Close is ignored.
    if (!running_ || ended_) return;
    ended_ = true;
    code_ = code;
}

int CGameMatchWindow::RunModal(CMatchView& view) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!open_ || !display) return -1;
    // Clears running_ on every way out, an exception from the view included.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{running_};
    running_ = true;
    ended_ = false;
    code_ = 0;
    uint32_t due = Now();
    while (!ended_) {
        if (!g_inputDevices.empty()) PollInputDevices(Now());
        plat::Event ev;
        while (!ended_ && display->PollEvent(ev)) {
            // The controllers record keys and sticks with their times.
            OfferToInputDevices(ev);
            switch (ev.type) {
                case plat::EventType::kQuit:
                case plat::EventType::kClose:
                    // The outer loops see the request too.
                    display->PostQuit();
                    EndModal(-1);
                    break;
                case plat::EventType::kKeyDown:
                case plat::EventType::kSysKeyDown:
                    // The key table is updated first, so it already holds the press when the view
                    // is told.
                    Key(ev.scanCode, true);
                    view.OnKey(ev.scanCode, ev.repeat);
                    break;
                case plat::EventType::kKeyUp: Key(ev.scanCode, false); break;
                default: break;
            }
        }
        if (ended_) break;
        view.OnTick();
        if (ended_) break;
        DrawAndShow();
        ++frames;
        FrameShown(view);
        // A frame every 16 ms; a slow frame is not made up for.
        due += kFrameMs;
        const uint32_t now = Now();
        // The signed difference survives the clock's wrap at 2^32: due 5 and now 4294967291 give
        // 10 ms. If due is 1016 and now is 1030, due becomes 1030 and the next frame aims at 1046.
        if (int32_t(due - now) > 0)
            display->Sleep(due - now);
        else
            due = now;
    }
    return code_;
}

bool CGameMatchWindow::DrawAndShow() {
    plat::DisplayBackend* display = plat::GetDisplay();
    // A canvas replaced by a mode switch no longer matches ctx_.pixels, and the frame is skipped
    // rather than drawn into the old memory.
    if (!display || !ctx_.HasPixels() || display->Canvas() != ctx_.pixels) return false;
    scene_->DrawView(ctx_);
    ctx_.Unlock();
    display->Present();
    return true;
}

void CGameMatchWindow::Key(int scanCode, bool down) {
    // g_keyDown is indexed directly, so codes outside 0 to 511 are dropped.
    if (scanCode < 0 || scanCode >= 512) return;
    g_keyDown[scanCode] = down ? 1 : 0;
    const bool ctrl = g_keyDown[kLeftCtrl] || g_keyDown[kLeftCtrl + 256];
    const bool shift = g_keyDown[kLeftShift] || g_keyDown[kRightShift];
    if (down && scanCode == kInsert && ctrl && shift) SaveScreenshot();
}

bool CGameMatchWindow::SaveScreenshot(char* nameOut, int n) {
    if (!ctx_.HasPixels()) return false;
    // The palette is the match's while the window is open.
    return SaveScreenshotPicture(ctx_, nameOut, n);
}

std::unique_ptr<CMatchViewWindow> CreateGameMatchWindow() {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display || display->IsHeadless() || !display->IsOpen()) return nullptr;
    return std::make_unique<CGameMatchWindow>();
}
