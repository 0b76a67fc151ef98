#pragma once
// Runs a dialog modally with a script: each step runs on its own cycle of
// whatever loop is running (a step may open a nested pop-up; the next steps
// then run inside it). Message boxes that open are read and answered at once.
// When the steps are used up, a dialog still running is ended with
// kScriptEnded.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "toolkit/widget_fixture.h"

struct DialogScript {
    static constexpr int kScriptEnded = -7;
    using Step = std::function<void()>;
    std::vector<std::string> messages;
    // The answer to a question with Yes and No.
    int answer = kMsgYes;

    // The text of a message box: its only label.
    static std::string BoxText(CControlWnd* box) {
        for (CControlWnd* c = box->firstChild; c; c = c->nextSibling)
            if (c->kind != kKindClickable && c->caption) return c->Caption();
        return "";
    }

    int Run(CControlWnd& dialog, std::vector<Step> steps, CControlWnd* tickerParent) {
        size_t next = 0;
        Ticker ticker;
        ticker.Start(tickerParent, [&](int) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                messages.push_back(BoxText(box));
                const bool question = box->FindDescendantById(kMsgYes) != nullptr;
                box->EndModal(question ? answer : int(kMsgOk));
                return;
            }
            if (next < steps.size()) {
                Step& s = steps[next++];
                s();
            } else if (g_modalWnd == &dialog) {
                dialog.EndModal(kScriptEnded);
            }
        });
        return dialog.RunModal(0);
    }
};

// A click at the middle of a control, through the display's event queue.
inline void ClickControl(plat::HeadlessDisplay* display, CControlWnd* control) {
    if (!control) return;
    // Display window coordinates.
    CGfxRect r = control->ClientToScreenRect(control->GetLocalRect());
    if (CControlWnd* top = GetDisplayWnd()) r = top->ScreenToClientRect(r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    display->MovePointer(x, y);
    display->PushClick(x, y);
}
