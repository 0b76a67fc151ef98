#pragma once
// The tactics screens' tests: the demo game with the tactics screens
// registered, the game palette, clicks and drags at a control wherever it
// sits, and an autopilot for the dialogs the screen runs modally.
#include <functional>
#include <memory>
#include <string>

#include "../common/autopilot.h"
#include "../common/demo_game.h"
#include "game/seams.h"
#include "screens/tactics/register.h"
#include "screens/tactics/tactics_screen.h"
#include "toolkit/palette.h"
#include "toolkit/transitions.h"
#include "world/player.h"
#include "world/team.h"

class TacticsScreenTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterTacticsScreens();
        LoadPalette("MANAGER");
        SetLanguage(1);
        g_transitionsOn = 0;
    }
    void TearDown() override {
        if (pilot) pilot->Destroy();
        pilot.reset();
        screen.reset();
        InstallSeams();
        DemoGameTest::TearDown();
    }

    CTacticsScreen* OpenTactics(int32_t side = 0) {
        screen = MakeScreen(CTacticsScreen::kId, side);
        Pump();
        return dynamic_cast<CTacticsScreen*>(screen.get());
    }

    static CGfxRect OnDisplay(const CControlWnd& c) {
        CGfxRect r = c.windowRect;
        for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent)
            r = r.Add(p->windowRect.TopLeft());
        return r;
    }
    static CGfxPoint Middle(const CControlWnd& c) {
        const CGfxRect hit = c.hitRect.Add(OnDisplay(c).TopLeft());
        return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
    }
    void PushClickAt(const CControlWnd& c) {
        const CGfxPoint p = Middle(c);
        display->MovePointer(p.x, p.y);
        display->PushClick(p.x, p.y);
    }
    void Click(const CControlWnd& c) {
        PushClickAt(c);
        Pump(6);
    }
    void Hover(const CControlWnd& c) {
        const CGfxPoint p = Middle(c);
        display->MovePointer(p.x, p.y);
        Pump(4);
    }
    void Button(plat::EventType type, int x, int y, uint32_t keys) {
        plat::Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.keyFlags = keys;
        display->Push(e);
    }
    // Presses the control at its middle (or at a point of its own), moves
    // the pointer by (dx, dy) in steps and lets go.
    void Drag(const CControlWnd& c, int dx, int dy, CGfxPoint at = {-1, -1}) {
        const CGfxPoint corner = OnDisplay(c).TopLeft();
        const CGfxPoint p = at.x < 0 ? Middle(c) : CGfxPoint{corner.x + at.x, corner.y + at.y};
        display->MovePointer(p.x, p.y);
        Pump(2);
        Button(plat::EventType::kLButtonDown, p.x, p.y, plat::kMkLButton);
        Pump(2);
        for (int s = 1; s <= 4; ++s) {
            display->MovePointer(p.x + dx * s / 4, p.y + dy * s / 4);
            Pump(2);
        }
        Button(plat::EventType::kLButtonUp, p.x + dx, p.y + dy, 0);
        Pump(4);
    }
    void RightClick(const CControlWnd& c) {
        const CGfxPoint p = Middle(c);
        display->MovePointer(p.x, p.y);
        Button(plat::EventType::kRButtonDown, p.x, p.y, plat::kMkRButton);
        Button(plat::EventType::kRButtonUp, p.x, p.y, 0);
        Pump(4);
    }
    // Steps for the modal loops that come up; started by the first use.
    CAutopilot& Pilot() {
        if (!pilot) {
            pilot = std::make_unique<CAutopilot>();
            pilot->Start(wnd.get(), display, &g_testNow);
        }
        return *pilot;
    }
    // Clicks the control found by id in the modal window of that moment.
    void PilotClick(int id) {
        Pilot().Do([this, id] {
            if (CControlWnd* c = g_modalWnd ? g_modalWnd->FindDescendantById(id) : nullptr) PushClickAt(*c);
        });
    }
    // A step run once the modal window is a T (or after some tries).
    template <class T>
    void When(std::function<void(T&)> f) {
        Pilot().Do(WaitStep<T>(std::move(f), 40));
    }
    template <class T>
    std::function<void()> WaitStep(std::function<void(T&)> f, int tries) {
        return [this, f, tries] {
            if (auto* w = dynamic_cast<T*>(g_modalWnd)) {
                f(*w);
            } else if (tries > 0) {
                Pilot().steps.push_front(WaitStep<T>(f, tries - 1));
            } else {
                ADD_FAILURE() << "the expected pop-up did not come up";
            }
        };
    }
    void Wait(int steps) {
        for (int i = 0; i < steps; ++i) Pilot().Do([] {});
    }
    // Runs an opened dialog modally through the queued steps; ends it
    // when they are done.
    int RunDialog(CControlWnd& dialog) {
        Pilot().Do([&dialog] {
            if (g_modalWnd == &dialog) dialog.EndModal(kDialogEnded);
        });
        return dialog.RunModal(0);
    }
    static constexpr int kDialogEnded = -7;

    // Runs the queued steps within what the click opens.
    void ClickWithPilot(const CControlWnd& c) {
        PushClickAt(c);
        Pump(6);
        for (int i = 0; i < 40 && !Pilot().steps.empty(); ++i) Pump(10);
    }

    CPlayer* Slot(int k) const { return club->FindPlayerBySquadNumber(uint32_t(k + 1)); }

    std::unique_ptr<CGameScreen> screen;
    std::unique_ptr<CAutopilot> pilot;
};
