#pragma once
// The 3D match's on-screen display, drawn over the finished picture: the
// score line, the replay letter, the clock, the taker choice list, the
// player box with its stamina bar, and between them the sliding banners
// (event caption, score board, shoot-out board: captions.cpp). Everything
// is laid out for 640 x 480 and scaled to the view's area.
#include <cstdint>

#include "toolkit/drawcontext.h"

class CMatchView;
class CMatchPlayer;
class CDrawContext3D;

namespace osd {

constexpr int kLayoutWidth = 640;
constexpr int kLayoutHeight = 480;

// a x b / c to the nearest integer, halves away from zero; 0 when c is 0.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
// A layout point or rectangle at the area's size; alignX clears the two
// low bits of the scaled x values (toward minus infinity).
CGfxPoint ScaleToWindow(CGfxPoint p, CGfxPoint size);
CGfxRect ScaleRect(const CGfxRect& r, CGfxPoint size, bool alignX = false);
// The display font for a rectangle of this height.
const char* FontForHeight(int height);

// The clock's frame for a period's ticks: the minute, held at the last
// frame once the period runs over; -1 when there are no frames.
int ClockFrame(int32_t periodTicks, int32_t periodLength, int frames);
// Whether the clock shows at this minute (always while a board runs).
bool ClockShown(int minute, int32_t scoreBoardTimer);

// What a banner's timer gives at this moment: how far in it is (v for the
// caption, u for the boards), its slide to the left in layout units, the
// letters' extra spacing in pixels and the background's shade level
// (0 none, 1..85 blended black, 86 darkened).
struct CBannerPhase {
    int32_t in = 0;
    int32_t slide = 0;
    int32_t spacing = 0;
    int32_t level = 0;
};
CBannerPhase CaptionPhase(int32_t captionTimer, int32_t width);
CBannerPhase BoardPhase(int32_t scoreBoardTimer, int32_t width);

// One character and its shadow one pixel right and down; nothing at level 0.
void DrawShadowedChar(char c, CDrawContext& ctx, const CGfxRect& cell, unsigned level);
// A line of display text from r's top left in the font for r's height,
// characters spacing pixels apart; a negative spacing right-aligns the
// text to r.left with the characters 1 - spacing apart.
void DrawOverlayText(const char* text, CDrawContext& ctx, CGfxRect r, int spacing);
// A background at a banner's shade level.
void ShadeRect(CDrawContext& ctx, const CGfxRect& r, int32_t level);

}  // namespace osd

// The display over one frame of a match view. Keeps only the shirt icons
// it builds from the kits; the rest is read from the view every frame.
class CMatchOverlay {
public:
    explicit CMatchOverlay(CMatchView& view) : view(view) {}
    CMatchView& view;

    void Draw(CDrawContext& ctx);
    // The steps of Draw, in its order.
    void DrawScoreLine(CDrawContext& ctx);
    void DrawReplayLetter(CDrawContext& ctx);
    void DrawClock(CDrawContext& ctx);
    void DrawChoiceList(CDrawContext& ctx);
    void DrawCaption(CDrawContext& ctx);
    void DrawScoreBoard(CDrawContext& ctx);
    void DrawShootoutBoard(CDrawContext& ctx);
    void DrawPlayerBox(CDrawContext& ctx);

    // A 16 x 20 shirt in the side's kit colours.
    const CSurface& ShirtIcon(int side);

private:
    CSurface shirtIcons_[2];
    uint8_t shirtIconColours_[2][2] = {};
};

// The figure the player box follows: the one a human side's controller
// steers when the user plays the match, else none.
CMatchPlayer* FocusPlayer(CMatchView& view);

// Loads the display's pictures into the view: the nine icon animations
// ("Datsim\coreloj.pgf" ..., 0 the clock with a frame per minute) and the
// shoot-out's scored and missed pictures, mapped to the match palette. An
// icon set whose cache will not read is cut from "FLCs\<name>.flc" and
// saved as its cache; one that reads from neither is left empty (its icon
// is skipped). A missing picture throws the file-not-found exception.
void LoadOverlayPictures(CMatchView& view);
