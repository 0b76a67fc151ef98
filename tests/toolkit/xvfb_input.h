#pragma once
// Driving the toolkit's windows with synthetic SDL input: where a control
// lies, and a control whose timer does a test's steps at fixed ticks while
// a modal loop runs.
#include <functional>
#include <utility>

#include "../platform/sdl_input.h"
#include "toolkit/control.h"

// The middle of a control in the display window's coordinates.
inline CGfxPoint MiddleOf(const CControlWnd& c) {
    CGfxRect r = c.windowRect;
    for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent) r = r.Add(p->windowRect.TopLeft());
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void Click(const CControlWnd& c) {
    const CGfxPoint p = MiddleOf(c);
    Click(p.x, p.y);
}

// A 1x1 see-through control whose timer calls step with the count of its
// ticks, one every 20 ms.
struct TimedDriver : CControlWnd {
    std::function<void(int)> step;
    int n = 0;
    void OnTimer(uint32_t, int) override {
        ++n;
        if (step) step(n);
    }
    bool Start(CControlWnd* on, std::function<void(int)> s) {
        Run(std::move(s));
        if (!Create(on, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour())) return false;
        StartTimer(1, 20);
        return true;
    }
    // Other steps, counted from the next tick on.
    void Run(std::function<void(int)> s) {
        n = 0;
        step = std::move(s);
    }
};
