/*
 * Keeps a narrow strip of buttons parked at the top edge and lowers it when the pointer reaches
 * it. The timer started in Create drives everything: OnTimer polls the pointer, calls SlideIn and
 * then enters a modal loop, and a later tick inside that loop calls SlideOut and ends it. The
 * `shown` flag tells OnTimer which of the two to look for. The buttons can be used only between
 * the end of SlideIn and the start of SlideOut, and each click handler runs its dialog on the
 * bar's parent.
 */
#include "screens/menus/option_bar.h"

#include <chrono>
#include <memory>
#include <thread>

#include "match/match_day.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/helppopup.h"
#include "world/manager.h"
#include "world/team.h"

namespace {
// Control ids.
enum : int { kIdSoundOptions = 10000, kIdHelp = 10001, kIdMatchOptions = 10002 };
// The button starts disabled, because the bar starts raised; SlideIn is what enables it.
void SetUpButton(CButtonWnd& b, CControlWnd* bar, const CGfxRect& rect, int id, const char* normal, const char* over) {
    b.Create(bar, rect, "", 0, id, CGfxColour::Inherit(), CGfxColour::Inherit());
    b.LoadStateImage(normal, 0, 0, 50, 0);
    b.LoadStateImage(over, 1, 0, 50, 0);
    b.stateLevels[4] = 256;  // drawn undimmed while the bar is up
    b.Enable(false, false);
}
}  // namespace

// Multiplies before dividing, so the rounding does not pile up and k = n lands exactly on the
// target. With 9 positions and a top going from -37 to 0, k = 1 gives -37 + 37 * 1 / 8 = -33 and k
// = 8 gives 0.
CGfxRect SlidePosition(const CGfxRect& start, const CGfxRect& target, int k, int positions) {
    const int n = positions - 1;
    if (n <= 0) return target;
    auto at = [&](int a, int b) { return a + (b - a) * k / n; };
    return CGfxRect(at(start.left, target.left), at(start.top, target.top), at(start.right, target.right),
                    at(start.bottom, target.bottom));
}

bool COptionBar::Create(CGameScreen* screen, int full, int visible, bool withMatchOptions) {
    if (!CGameScreenPanel::Create(screen, full, visible, withMatchOptions)) return false;
    SetUpButton(soundButton, this, CGfxRect::FromSize(591, 4, 32, 36), kIdSoundOptions, "RECURSOS\\iconos\\minicasc00.bmp",
                "RECURSOS\\iconos\\minicasc.gif");
    // The help pages are reachable from every screen.
    SetUpButton(helpButton, this, CGfxRect::FromSize(551, 4, 32, 36), kIdHelp, "RECURSOS\\iconos\\miniayuda00.bmp",
                "RECURSOS\\iconos\\miniayuda.gif");
    hasMatchOptions = withMatchOptions;
    if (withMatchOptions) {
        // Makes room for the wider match button: it covers x 531 to 580, which would overlap help
        // at its usual 551, so help goes to 491.
        helpButton.MoveTo(CGfxRect::FromSize(491, 4, 32, 36), false);
        SetUpButton(matchButton, this, CGfxRect::FromSize(531, 3, 49, 36), kIdMatchOptions, "RECURSOS\\iconos\\MiniOpcion00.bmp",
                    "RECURSOS\\iconos\\MiniOpcion.gif");
    }
    StartTimer(kTimerBar, 500);
    return true;
}

void COptionBar::OnTimer(uint32_t id, int count) {
    if (id != kTimerBar) {
        CGameScreenPanel::OnTimer(id, count);
        return;
    }
    // Ticks count only while the bar or its screen is the modal window; when another dialog is on
    // top the bar neither drops nor retracts.
    if (!IsAlive() || !IsEnabled() || (g_modalWnd != this && g_modalWnd != parent)) return;
    plat::DisplayBackend* d = plat::GetDisplay();
    if (!d || !parent) return;
    int x = 0, y = 0;
    uint32_t keys = 0;
    d->GetPointer(x, y, keys);
    const bool inDisplay = x >= 0 && y >= 0 && x < 640 && y < 480;
    // The pointer comes in the display's coordinates.
    CGfxPoint p{x, y};
    // Subtracts the origin of each window up to the display, which leaves p relative to the bar.
    // Raised with 40 pixels of height and 3 visible, the bar's top is -37, so a pointer at y = 2
    // becomes p.y = 39, still inside; y = 3 becomes 40 and misses.
    for (const CControlWnd* c = this; c && c->kind != kKindDisplay; c = c->parent) {
        p.x -= c->windowRect.left;
        p.y -= c->windowRect.top;
    }
    if (shown) {
        if (GetLocalRect().Contains(p.x, p.y)) return;
        // A pointer outside the 640 x 480 display leaves the bar down.
        if (inDisplay) {
            SlideOut();
            EndModal(1);
        }
    } else if (p.x >= 0 && p.x < Width() && p.y >= 0 && p.y < fullHeight && inDisplay) {
        SlideIn();
        // Blocks inside this timer call until a later tick reaches EndModal, so the bar must
        // already be down and `shown` set.
        RunModal(0);
    }
}

void COptionBar::SlideTo(const CGfxRect& target, int positions) {
    if (positions < 2) return;
    // Copied because MoveTo changes windowRect, and every step is worked out from the same start.
    const CGfxRect start = windowRect;
    for (int k = 1; k < positions; ++k) {
        const uint32_t began = plat::TimeGetTime();
        MoveTo(SlidePosition(start, target, k, positions), true);
        Redraw(true);
        if (CDisplayWnd* w = GetDisplayWnd()) w->Present();
        // About 20 ms a move; a clock that stands still does not hold it up.
        for (int wait = 0; wait < 25 && plat::TimeGetTime() - began < 20; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Nine positions make eight moves, about 160 ms. The buttons come alive after the last one, so
// none can be clicked while moving.
void COptionBar::SlideIn() {
    BringToFront(false);
    SlideTo(CGfxRect(0, 0, parent ? parent->Width() : 640, fullHeight), 9);
    soundButton.Enable(true, true);
    helpButton.Enable(true, true);
    if (hasMatchOptions) matchButton.Enable(true, true);
    shown = 1;
}

// Reverses SlideIn's order: the buttons go dead first, then four quicker moves leave just
// visibleHeight pixels in view.
void COptionBar::SlideOut() {
    soundButton.Enable(false, true);
    helpButton.Enable(false, true);
    if (hasMatchOptions) matchButton.Enable(false, true);
    SlideTo(CGfxRect(0, visibleHeight - fullHeight, parent ? parent->Width() : 640, visibleHeight), 5);
    shown = 0;
}

void COptionBar::OnSoundOptions(CControlWnd*) {
    soundButton.Enable(false, true);
    RunScreenDialog(g_screenDialogs.soundOptions, parent);
    soundButton.Enable(true, true);
}

void COptionBar::OnMatchOptions(CControlWnd*) {
    g_matchOptionsShown = 1;
    matchButton.Enable(false, true);
    // A current match's options come first; otherwise those of the human manager of the screen's
    // club. With neither, no dialog opens. The cast requires a screen with this button to hold a
    // CTeam, or null, in screenData.
    CMatchOptions* options = g_currentMatchOptions;
    if (!options) {
        auto* screen = static_cast<CGameScreen*>(parent);
        auto* club = screen ? static_cast<CTeam*>(screen->screenData) : nullptr;
        if (CManager* m = club ? club->GetHumanManager() : nullptr) options = &m->matchOptions;
    }
    if (options) RunScreenDialog(g_screenDialogs.matchOptions, parent, options, int(g_matchRunning));
    matchButton.Enable(true, true);
}

void COptionBar::OnHelp(CControlWnd*) {
    helpButton.Enable(false, true);
    {
        // The inner block destroys the help window before the button is enabled again.
        CMiniHelpWnd help;
        if (help.Create(parent, helpTitle, helpPage)) help.RunModal(0);
    }
    helpButton.Enable(true, true);
}

const CEventMap* COptionBar::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdSoundOptions, kIdSoundOptions, VD_EVENT_HANDLER(COptionBar::OnSoundOptions), 0},
        {kEventClick, kIdHelp, kIdHelp, VD_EVENT_HANDLER(COptionBar::OnHelp), 0},
        {kEventClick, kIdMatchOptions, kIdMatchOptions, VD_EVENT_HANDLER(COptionBar::OnMatchOptions), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}

std::unique_ptr<CGameScreenPanel> MakeOptionBar() { return std::make_unique<COptionBar>(); }
