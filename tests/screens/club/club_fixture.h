#pragma once
// The club screens' tests: the demo game with the club's books and
// screens registered, the game palette and English numbers, and clicks at
// a control wherever it sits in nested screens and pop-ups.
#include <functional>

#include "../common/demo_game.h"
#include "../../toolkit/widget_fixture.h"
#include "game/seams.h"
#include "screens/club/register.h"
#include "toolkit/buttons.h"
#include "toolkit/palette.h"

class ClubScreenTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        club->SetUpManagement();  // a human club keeps books
        ASSERT_TRUE(club->weeklyBooks);
        RegisterClubScreens();
        LoadPalette("MANAGER");  // the palette the game's screens use
        SetLanguage(1);          // English money: "\xA3" "1,234"
        g_transitionsOn = 0;     // screens and pop-ups at once, not wiped in
    }
    void TearDown() override {
        InstallSeams();
        DemoGameTest::TearDown();
    }

    // A control's rectangle on the display, through every parent.
    static CGfxRect OnDisplay(const CControlWnd& c) {
        CGfxRect r = c.windowRect;
        // The display window itself stands where the desktop puts it.
        for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent)
            r = r.Add(p->windowRect.TopLeft());
        return r;
    }
    // Queues a click in the middle of the control (no pumping).
    void PushClickOn(const CControlWnd& c) {
        const CGfxRect r = OnDisplay(c);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        display->MovePointer(x, y);
        display->PushClick(x, y);
    }
    void Click(const CControlWnd& c) {
        PushClickOn(c);
        Pump(4);
    }
    // Clicks the control, then runs the script while the modal pop-up it
    // opens is up (cycle by cycle, the pop-up in g_modalWnd).
    void ClickIntoDialog(const CControlWnd& c, std::function<void(int)> script) {
        Ticker ticker;
        ticker.Start(wnd.get(), std::move(script));
        Click(c);
        ticker.Destroy();
    }
    // The modal pop-up's control of the id, searched through its children.
    static CControlWnd* InDialog(int id) { return g_modalWnd ? g_modalWnd->FindDescendantById(id) : nullptr; }
};
