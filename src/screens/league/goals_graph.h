#pragma once
// The goal scorers' comparison: a graph of up to three players' league
// goals week by week, a label per slot showing its player and a button per
// slot that arms it. Slot 0 is white, 1 red-orange, 2 blue.
#include <cstdint>

#include "toolkit/widgets.h"

extern const CGfxColour kSlotColours[3];

// A 2 x 2 pen from (x0, y0) to (x1, y1) in n + 1 steps.
void DrawThickLine(CSurface& target, int x0, int y0, int x1, int y1, CGfxColour colour);
// Where entry i with value v is plotted.
inline CGfxPoint GraphPoint(int i, int v) { return {60 + 5 * i, 240 - 5 * v}; }

class CGoalsGraphWnd : public CControlWnd {
public:
    static constexpr const char* kBallFile = "img\\goleadores\\balon_bota.bmp";
    // Loads the ball picture; the control draws without it when missing.
    void LoadBall();
    void SetSeries(int slot, const int32_t* values, int length);
    void Draw(CDrawContext& dc) override;

    int32_t lengths[3] = {0, 0, 0};
    const int32_t* series[3] = {nullptr, nullptr, nullptr};
    CSurface ball;
};

class CCompareSlotWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, CGfxColour slotColour);
    void Draw(CDrawContext& dc) override;

    uint16_t playerId = 0;
    CGfxColour slotColour;
};

class CCompareButtonWnd : public CIconButtonWnd {
public:
    using CIconButtonWnd::Create;
    virtual bool Create(CControlWnd* parent, const CGfxRect& rect, int slot, const char* caption, uint32_t style, int id,
                        CGfxColour text, CGfxColour face);
    void Draw(CDrawContext& dc) override;

    CSurface leftArrow, rightArrow;
};
