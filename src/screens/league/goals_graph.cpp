// The goals graph, the compare slots and their buttons.
#include "screens/league/goals_graph.h"

#include <cstdlib>

#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

// Draws the comparison of up to three players: a graph with one value per week for each slot, a
// label with the slot's player, and a button with a pair of arrow pictures. The slot number, 0 to
// 2, ties them together: it picks the line colour here and the arrow files in the button. The
// graph holds the arrays given to SetSeries by pointer and reads them at each Draw, where
// GraphPoint turns an entry into pixels and DrawThickLine joins two of them. The slot label looks
// its player and crest up anew each time it is drawn.
const CGfxColour kSlotColours[3] = {{255, 255, 255}, {255, 31, 0}, {0, 0, 220}};

namespace {
const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

void Text(CDrawContext& dc, const char* text, const CGfxRect& r) {
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}
}  // namespace

// The step count is the larger of |dx + 1| and |dy|, so a line that climbs steeply still moves at
// most one pixel down or up per step and leaves no gaps. Neighbouring weeks are 5 pixels apart,
// which gives at least 6 steps. A line from a point to itself gets n = 1 and paints the same
// square twice; n is 0 when x1 is x0 - 1 on the same row, and the test keeps that from dividing by
// zero.
void DrawThickLine(CSurface& target, int x0, int y0, int x1, int y1, CGfxColour colour) {
    const int n = std::max(std::abs(x1 - x0 + 1), std::abs(y1 - y0));
    if (n == 0) {
        target.FillRectColour(CGfxRect::FromSize(x0, y0, 2, 2), colour, 256);
        return;
    }
    for (int s = 0; s <= n; ++s)
        target.FillRectColour(CGfxRect::FromSize(x0 + s * (x1 - x0) / n, y0 + s * (y1 - y0) / n, 2, 2), colour, 256);
}

void CGoalsGraphWnd::LoadBall() {
    if (!ball.LoadImage(kBallFile, 0, -1)) ball.Release();
}

// Keeps the pointer and not a copy, so the caller's array must stay alive and in place until the
// slot is given another one. A null array empties the slot and forces its length to 0, whatever
// length was passed.
void CGoalsGraphWnd::SetSeries(int slot, const int32_t* values, int length) {
    if (slot < 0 || slot > 2) return;
    series[slot] = values;
    lengths[slot] = values ? length : 0;
}

void CGoalsGraphWnd::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    for (const CGfxRect& r : {CGfxRect::FromSize(2, 2, 34, 280), CGfxRect::FromSize(36, 2, 243, 5),
                              CGfxRect::FromSize(276, 7, 3, 275), CGfxRect::FromSize(36, 256, 240, 26)})
        dc.FillRectColour(r, kWhite, 256);
    if (ball.HasPixels()) dc.Blit(CGfxRect(3, 246, 35, 281), ball, 0, 0);
    dc.FillRectColour(CGfxRect::FromSize(8, 7, 19, 233), CGfxColour(200, 220, 240), 256);
    dc.FillRectColour(CGfxRect::FromSize(42, 262, 231, 17), CGfxColour(192, 227, 192), 256);
    // The alignment bits are cleared for the captions and numbers below, and the caller's flags
    // are put back once the numbers are done.
    const uint32_t flags = dc.flags;
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    dc.SelectFont("Deridu14");
    dc.textColour = CGfxColour(100, 130, 10);
    dc.DrawTextStyled("WEEKS", CGfxRect(42, 262, 273, 279), 256, true);
    dc.textColour = CGfxColour(100, 120, 140);
    dc.style[4] = 1;
    Text(dc, "GOALS", CGfxRect(8, 7, 27, 240));
    dc.style[4] = 0;
    const CGfxColour band(30, 52, 98), tick(59, 85, 130);
    for (const CGfxRect& r : {CGfxRect::FromSize(36, 7, 22, 249), CGfxRect::FromSize(269, 7, 7, 249),
                              CGfxRect::FromSize(58, 7, 211, 6), CGfxRect::FromSize(58, 239, 211, 17)})
        dc.FillRectColour(r, band, 256);
    for (int y : {14, 39, 64, 88, 114, 139, 164, 189, 214}) dc.FillRectColour(CGfxRect::FromSize(36, y, 22, 4), tick, 256);
    for (int x : {79, 104, 129, 154, 179, 204, 229, 254}) dc.FillRectColour(CGfxRect::FromSize(x, 239, 4, 17), tick, 256);
    // The black ground shows through as grid lines: 42 columns and 45 rows of 4-pixel cells at a
    // pitch of 5 need 42 x 5 + 1 = 211 by 45 x 5 + 1 = 226 pixels. GraphPoint relies on these
    // offsets: entry 0 with value 1 lands at (60, 235), inside the cell at (59, 234). A change to
    // the pitch or origin must be made in both places.
    dc.FillRectColour(CGfxRect::FromSize(58, 13, 211, 226), kBlack, 256);
    for (int i = 0; i < 42; ++i)
        for (int j = 0; j < 45; ++j) {
            const bool strong = (i + 1) % 5 == 0 || (j + 1) % 5 == 0;
            dc.FillRectColour(CGfxRect::FromSize(59 + 5 * i, 234 - 5 * j, 4, 4),
                              strong ? CGfxColour(170, 191, 170) : CGfxColour(212, 223, 170), 256);
        }
    dc.SelectFont("Deridu10");
    dc.textColour = kWhite;
    char text[8];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(text, sizeof text, "%d", 5 * (i + 1));
        dc.DrawText(text, CGfxRect(69 + 25 * i, 239, 95 + 25 * i, 256), 256);
    }
    for (int i = 0; i < 9; ++i) {
        std::snprintf(text, sizeof text, "%d", 5 * (i + 1));
        dc.DrawText(text, CGfxRect(36, 209 - 25 * i, 58, 225 - 25 * i), 256);
    }
    dc.flags = flags;
    for (int k = 0; k < 3; ++k) {
        const int32_t* v = series[k];
        const int n = lengths[k];
        if (!v || n <= 0) continue;
        const CGfxColour c = kSlotColours[k];
        auto dot = [&](int i) {
            const CGfxPoint p = GraphPoint(i, v[i]);
            DrawThickLine(dc, p.x, p.y, p.x, p.y, c);
        };
        if (n == 1) {
            dot(0);
            continue;
        }
        // Zero has no row in the grid, so no line runs to or from it. A non-zero entry beside a
        // zero is marked with a dot instead, or it would vanish when both neighbours are zero.
        // With 0, 2, 3, 0 the passes give a dot at entry 1, a line from 1 to 2 and a dot at entry
        // 2.
        for (int i = 0; i + 1 < n; ++i) {
            const int a = v[i], b = v[i + 1];
            if (a == 0 && b == 0) continue;
            if (a == 0) dot(i + 1);
            else if (b == 0) dot(i);
            else {
                const CGfxPoint p = GraphPoint(i, a), q = GraphPoint(i + 1, b);
                DrawThickLine(dc, p.x, p.y, q.x, q.y, c);
            }
        }
    }
}

bool CCompareSlotWnd::Create(CControlWnd* parentWnd, int x, int y, CGfxColour colour) {
    slotColour = colour;
    return CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 131, 29), "", 0, 0, CGfxColour::Inherit(),
                               CGfxColour::Inherit());
}

void CCompareSlotWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 129, 6), slotColour, 256);
    dc.FillRectColour(CGfxRect::FromSize(1, 8, 129, 20), CGfxColour(200, 220, 240), 256);
    // Player 0 means an empty slot, which shows just the coloured strip and the blank panel.
    if (!playerId) return;
    CPlayer* player = g_playerIndex.GetPlayer(playerId);
    const uint32_t team = g_playerIndex.GetTeamOfPlayer(playerId);
    CTeamHandle* handle = team ? g_world.GetTeamHandle(team) : nullptr;
    if (CSurface* crest = handle ? handle->GetSmallestCrest() : nullptr; crest && crest->HasPixels())
        dc.DrawSprite(0x20, 64, 128, CGfxRect::FromSize(10 - crest->width / 2, 18 - crest->height / 2, crest->width, crest->height),
                      *crest, nullptr, {0, 0}, 256);
    if (player && player->shortName) {
        dc.textColour = CGfxColour(80, 100, 120);
        dc.flags = (dc.flags & ~(kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom)) | kStyleAlignLeft;
        Text(dc, player->shortName, CGfxRect(25, 8, 130, 28));
    }
}

bool CCompareButtonWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, int slot, const char* text, uint32_t st,
                               int id, CGfxColour textCol, CGfxColour face) {
    // The base grows the rectangle by 3 for the frame and keeps the hit
    // area to the rectangle asked for.
    const bool made = CGameButtonBase::Create(parentWnd, rect, text, st | kStyleTransparent | kStyleHoverColours, id,
                                              textCol, face);
    // The order must match kSlotColours, since the same slot number indexes both. Slot 1 loads
    // "flecha roja izq.bmp" and "flecha roja der.bmp". A picture that fails to load is left out by
    // Draw and does not change the result of Create.
    static const char* const kNames[3] = {"blanca", "roja", "azul"};
    if (slot >= 0 && slot <= 2) {
        char file[64];
        std::snprintf(file, sizeof file, "img\\goleadores\\flecha %s izq.bmp", kNames[slot]);
        if (!leftArrow.LoadImage(file, 0, -1)) leftArrow.Release();
        std::snprintf(file, sizeof file, "img\\goleadores\\flecha %s der.bmp", kNames[slot]);
        if (!rightArrow.LoadImage(file, 0, -1)) rightArrow.Release();
    }
    SetFont("DerIdu10");
    return made;
}

void CCompareButtonWnd::Draw(CDrawContext& dc) {
    const bool pressed = state & kStatePressed, checked = state & kStateChecked;
    // The button is drawn at half strength when disabled, or when just one of pressed and checked
    // is set; with both or neither it is at full strength. Everything goes into the work surface
    // first, so the face, arrows and caption fade together in the final blend.
    const unsigned level = !IsEnabled() || (pressed != checked) ? 128 : 256;
    CDrawContext work;
    CGfxRect F = GetLocalRect();
    if (!DrawButtonFace(*this, dc, work, F, level)) return;
    DrawButtonFrameMarks(work, F);
    if (leftArrow.HasPixels())
        work.DrawSprite(0x10, 0, 255, CGfxRect::FromSize(F.left + 8, (F.top + F.bottom - leftArrow.height) / 2,
                                                          leftArrow.width, leftArrow.height),
                        leftArrow, nullptr, {0, 0}, 256);
    if (rightArrow.HasPixels())
        work.DrawSprite(0x10, 0, 255, CGfxRect::FromSize(F.right - rightArrow.width - 8,
                                                          (F.top + F.bottom - rightArrow.height) / 2, rightArrow.width,
                                                          rightArrow.height),
                        rightArrow, nullptr, {0, 0}, 256);
    work.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    Text(work, Caption(), F);
    if (level < 256) dc.BlendConstant(F, level, work, F.TopLeft());
    else dc.Blit(F, work, F.left, F.top);
}
