#pragma once
// Drives whatever modal loop runs on the headless display: a queue of steps
// (clicks, typing, checks) taken one per few cycles, message boxes answered
// as they come (their texts kept), and a guard that ends a loop left
// waiting, so a test never hangs.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolkit/control.h"
#include "toolkit/messagebox.h"

class CAutopilot : public CControlWnd {
public:
    // Runs under the display window: its timer fires in every modal loop.
    void Start(CControlWnd* displayWnd, plat::HeadlessDisplay* d, uint32_t* clock) {
        display = d;
        now = clock;
        Create(displayWnd, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        StartTimer(1, 1);
        *now += 10;
    }
    void Click(int x, int y) {
        steps.push_back([this, x, y] {
            display->MovePointer(x, y);
            display->PushClick(x, y);
        });
    }
    void Type(const std::string& text) {
        steps.push_back([this, text] {
            for (unsigned char c : text) display->PushKey(0, c);
        });
    }
    void Do(std::function<void()> f) { steps.push_back(std::move(f)); }

    void OnTimer(uint32_t, int) override {
        *now += 10;
        ++cycles;
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
            if (box->firstChild) messages.push_back(box->firstChild->Caption());
            int answer = int(kMsgOk);
            if (decide && box->firstChild) {
                answer = decide(box->firstChild->Caption());
            } else if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            box->EndModal(answer);
            return;
        }
        // Windows the test leaves as soon as they run (their answer 0).
        if (leaveAtOnce && g_modalWnd && g_modalWnd != parent && leaveAtOnce(g_modalWnd)) {
            left.push_back(g_modalWnd);
            g_modalWnd->EndModal(0);
            return;
        }
        if (++wait < gap) return;
        wait = 0;
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            idle = 0;
        } else if (++idle > 200 && g_modalWnd && g_modalWnd != parent) {
            // Nothing left to do and a loop still waits: end it.
            stuck = true;
            g_modalWnd->EndModal(-2);
        }
    }
    void Draw(CDrawContext&) override {}

    plat::HeadlessDisplay* display = nullptr;
    uint32_t* now = nullptr;
    std::deque<std::function<void()>> steps;
    std::deque<int> answers;  // for the message boxes in turn; OK when empty
    std::function<int(const std::string&)> decide;  // or an answer by the box's text
    std::vector<std::string> messages;
    std::function<bool(CControlWnd*)> leaveAtOnce;
    std::vector<const void*> left;
    int cycles = 0, wait = 0, gap = 3, idle = 0;
    bool stuck = false;
};
