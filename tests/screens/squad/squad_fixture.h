#pragma once
// The squad screens' tests: the demo game with these screens registered,
// the game palette, clicks at a control wherever it sits, and a scripted run
// of a modal loop that answers message boxes and keeps their texts.
#include <functional>
#include <string>
#include <vector>

#include "../../toolkit/widget_fixture.h"
#include "../common/demo_game.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/screen_dialogs.h"
#include "screens/squad/register.h"
#include "toolkit/buttons.h"
#include "toolkit/messagebox.h"
#include "toolkit/palette.h"

class SquadScreensTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterSquadScreens();
        LoadPalette("MANAGER");
        SetLanguage(1);
        g_transitionsOn = 0;
    }
    void TearDown() override {
        g_currentMatch = nullptr;
        g_currentMatchOptions = nullptr;
        g_matchRunning = 0;
        InstallSeams();
        DemoGameTest::TearDown();
    }

    static CGfxRect OnDisplay(const CControlWnd& c) {
        CGfxRect r = c.windowRect;
        for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent)
            r = r.Add(p->windowRect.TopLeft());
        return r;
    }
    // Queues a click at the middle of the control's hit area.
    void PushClick(const CControlWnd& c) {
        const CGfxRect hit = c.hitRect.Add(OnDisplay(c).TopLeft());
        const int px = (hit.left + hit.right) / 2, py = (hit.top + hit.bottom) / 2;
        display->MovePointer(px, py);
        display->PushClick(px, py);
    }
    void Click(const CControlWnd& c, int cycles = 4) {
        PushClick(c);
        Pump(cycles);
    }
    void Hover(const CControlWnd& c, int cycles = 4) {
        const CGfxRect hit = c.hitRect.Add(OnDisplay(c).TopLeft());
        display->MovePointer((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
        Pump(cycles);
    }
    // Runs the window modally with the script called on every cycle; message
    // boxes that open are answered with OK and their texts kept in messages.
    int RunScripted(CControlWnd& w, std::function<void(int)> script) {
        Ticker ticker;
        ticker.Start(wnd.get(), [&](int cycle) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                messages.push_back(BoxText(*box));
                box->EndModal(kMsgOk);
                return;
            }
            script(cycle);
        });
        const int answer = w.RunModal(0);
        ticker.Destroy();
        return answer;
    }
    // Clicks the control, answering message boxes with OK.
    void ClickAnswering(const CControlWnd& c) {
        Ticker ticker;
        ticker.Start(wnd.get(), [&](int) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                messages.push_back(BoxText(*box));
                box->EndModal(kMsgOk);
            }
        });
        Click(c);
        ticker.Destroy();
    }
    static std::string BoxText(const CControlWnd& box) {
        for (const CControlWnd* c = box.firstChild; c; c = c->nextSibling)
            if (c->kind != kKindClickable && c->caption) return c->Caption();
        return "";
    }

    std::vector<std::string> messages;
};
