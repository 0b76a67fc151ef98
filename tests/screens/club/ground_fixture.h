#pragma once
// The ground, training, injuries and insurance screens' tests: the demo game
// with the club's books and ground, these screens registered, the game
// palette and English numbers, clicks at a control wherever it sits, and a
// scripted run of a modal loop.
#include <functional>

#include "../common/demo_game.h"
#include "../../toolkit/widget_fixture.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/register_ground.h"
#include "toolkit/buttons.h"
#include "toolkit/messagebox.h"
#include "world/staff.h"
#include <string>
#include "toolkit/palette.h"
#include "world/player.h"
#include "world/stadium.h"

class GroundScreensTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        club->SetUpManagement();  // a human club keeps books and its ground
        ASSERT_TRUE(club->stadium);
        stadium = club->stadium.get();
        RegisterGroundScreens();
        LoadPalette("MANAGER");
        SetLanguage(1);       // English money: "\xA3" "1,234"
        g_transitionsOn = 0;  // screens and pop-ups at once
    }
    void TearDown() override {
        g_currentMatch = nullptr;
        InstallSeams();
        DemoGameTest::TearDown();
    }

    // Today's match at the club's ground (home) or away.
    void PlayToday(bool home) {
        match.homeTeamId = home ? uint16_t(club->teamId) : 1;
        match.awayTeamId = home ? 1 : uint16_t(club->teamId);
        match.venueTeamId = match.homeTeamId;
        g_currentMatch = &match;
    }

    static CGfxRect OnDisplay(const CControlWnd& c) {
        CGfxRect r = c.windowRect;
        for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent)
            r = r.Add(p->windowRect.TopLeft());
        return r;
    }
    // A click at a point of the control's hit area (its middle by default).
    void Click(const CControlWnd& c, int x = -1, int y = -1, int cycles = 4) {
        const CGfxRect r = OnDisplay(c);
        const CGfxRect hit = c.hitRect.Add(r.TopLeft());
        const int px = x >= 0 ? r.left + x : (hit.left + hit.right) / 2;
        const int py = y >= 0 ? r.top + y : (hit.top + hit.bottom) / 2;
        display->MovePointer(px, py);
        display->PushClick(px, py);
        Pump(cycles);
    }
    void RightClick(const CControlWnd& c) {
        const CGfxRect hit = c.hitRect.Add(OnDisplay(c).TopLeft());
        const int px = (hit.left + hit.right) / 2, py = (hit.top + hit.bottom) / 2;
        display->MovePointer(px, py);
        plat::Event e;
        e.type = plat::EventType::kRButtonDown;
        e.x = px;
        e.y = py;
        e.keyFlags = plat::kMkRButton;
        display->Push(e);
        e.type = plat::EventType::kRButtonUp;
        e.keyFlags = 0;
        display->Push(e);
        Pump(4);
    }
    // Runs the window modally with the script called on every cycle; its answer.
    int RunScripted(CControlWnd& w, std::function<void(int)> script) {
        Ticker ticker;
        ticker.Start(&w, std::move(script));
        const int answer = w.RunModal(0);
        ticker.Destroy();
        return answer;
    }
    // Clicks a control while the loop runs (no pumping of its own).
    void PushClick(const CControlWnd& c) {
        const CGfxRect r = OnDisplay(c);
        const CGfxRect hit = c.hitRect.Add(r.TopLeft());
        const int px = (hit.left + hit.right) / 2, py = (hit.top + hit.bottom) / 2;
        display->MovePointer(px, py);
        display->PushClick(px, py);
    }
    // The club's staff: a coach of each level given (0 none) for the six
    // coaching posts, and the other posts empty.
    void HireCoaches(std::initializer_list<int> levels) {
        club->FreeStaff();
        int c = 0;
        for (const int level : levels) {
            if (level > 0) {
                auto* s = new CStaff;
                s->category = uint8_t(c);
                s->SetName("Coach");
                s->level = uint8_t(level);
                club->SetStaff(uint32_t(c), s);
            }
            ++c;
        }
    }
    void ClearTraining() {
        for (CPlayer* p = club->squad; p; p = p->next) {
            p->training = 0;
            p->injury.Clear();
        }
    }
    // Clicks the control with a script running on every cycle of whatever
    // modal loop comes up (a message box), answering boxes with OK; the
    // texts of the boxes shown.
    std::string ClickAndAnswerBoxes(const CControlWnd& c) {
        std::string texts;
        Ticker ticker;
        ticker.Start(wnd.get(), [&](int) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                texts += Captions(*box);
                box->EndModal(kMsgOk);
            }
        });
        Click(c);
        ticker.Destroy();
        return texts;
    }
    static std::string Captions(const CControlWnd& w) {
        std::string s = w.Caption();
        for (const CControlWnd* c = w.firstChild; c; c = c->nextSibling) s += "|" + Captions(*c);
        return s;
    }
    static CControlWnd* Find(CControlWnd& root, int id) { return root.FindDescendantById(id); }
    static CButtonWnd* Button(CControlWnd& root, int id) { return static_cast<CButtonWnd*>(root.FindDescendantById(id)); }

    CStadium* stadium = nullptr;
    CMatch match;
};
