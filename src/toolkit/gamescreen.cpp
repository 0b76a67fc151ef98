// The game screen base: background and bar by screen id, palette, caption,
// option bar strip; the striped header bar and the shadow box.
#include "toolkit/gamescreen.h"

#include <cstdio>

#include "toolkit/registries.h"

// Both hooks used here are optional and tested before each call. makePanel has to be set before a
// screen is constructed, since the constructor calls it.
CGameScreenLinks g_gameScreenLinks;

namespace {

// One row covers the screen ids from first to last, both included.
struct BackgroundRow {
    int first, last;
    int background;
    int bar;  // -1 none
    bool matchOptions;
};

constexpr BackgroundRow kBackgrounds[] = {
    {914, 914, 3, 1, true},    {920, 921, 4, 1, true},    {922, 922, 2, 1, true},    {923, 925, 1, 1, true},
    {926, 928, 0, 1, true},    {929, 929, 2, -1, true},   {930, 930, 3, 1, false},   {931, 931, 2, 1, true},
    {932, 934, 1, 1, true},    {935, 935, 0, 0, true},    {936, 936, 5, -1, false},  {937, 937, 0, 0, false},
    {938, 938, 4, 1, true},    {939, 939, 0, 1, true},    {940, 940, 1, 1, true},    {941, 941, 0, 1, true},
    {942, 942, 6, 1, true},    {943, 943, 1, 1, true},    {944, 944, 0, 1, true},    {945, 949, 1, 0, false},
    {950, 951, 0, 1, true},    {952, 952, 8, 0, false},   {953, 953, 6, 0, false},   {954, 954, 8, 0, false},
    {955, 955, 9, -1, true},   {959, 959, 0, 1, true},    {960, 961, 0, 0, false},   {962, 962, 21, 0, false},
    {990, 990, 8, -1, true},   {20030, 20030, 7, -1, false},
};

}  // namespace

CScreenBackground GetScreenBackground(int screenId) {
    CScreenBackground b;  // every other id: GALDERN background 3 with bar 1
    // The ranges do not overlap, so the order of the rows does not matter. An id in a gap, such as
    // 956, keeps the defaults of CScreenBackground.
    for (const BackgroundRow& row : kBackgrounds) {
        if (screenId < row.first || screenId > row.last) continue;
        b.background = row.background;
        b.bar = row.bar;
        b.matchOptions = row.matchOptions;
        b.barTop = screenId == 960 || screenId == 961 ? 0 : 5;
        break;
    }
    return b;
}

// The number picks the folder as well as the file: 3 gives RECURSOS\GALDERN\FONDO3.bmp, 7 goes to
// the SININFO folder, and 0 gives RECURSOS\FONDO0.bmp.
bool FormatBackgroundPath(int background, char* out, int size) {
    const char* format = background == 3 || background == 4 ? "RECURSOS\\GALDERN\\FONDO%u.bmp"
                         : background == 7                  ? "RECURSOS\\GALDERN\\SININFO\\FONDO%u.bmp"
                                                            : "RECURSOS\\FONDO%u.bmp";
    const int n = std::snprintf(out, size_t(size), format, unsigned(background));
    // snprintf returns the length the whole text needs without its closing zero, so n equal to
    // size already means a cut path.
    return n > 0 && n < size;
}

// ---- option bar strip ----

bool CGameScreenPanel::Create(CGameScreen* screen, int full, int visible, bool /*withMatchOptions*/) {
    const int width = screen ? screen->Width() : 640;
    // The strip starts mostly above the screen's top edge: with full = 41 and visible = 3 its top
    // is -38 and only the lowest 3 rows show.
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(0, visible - full, width, full), "", kStyleSaveUnder, 0,
                            CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)))
        return false;
    fullHeight = full;
    visibleHeight = visible;
    helpPage = "KALDEXA\\GENERAL.HTM";
    helpTitle = "HELP";
    shown = 0;
    LoadStateImage("RECURSOS\\GALDERN\\barraPopUp.bmp", 0, 0, 50, 0);
    return true;
}

// ---- game screen ----

CGameScreen::CGameScreen() {
    if (g_gameScreenLinks.makePanel) panel = g_gameScreenLinks.makePanel();
    // Covers both a missing factory and one that returns null, so Create can use panel without a
    // test.
    if (!panel) panel = std::make_unique<CGameScreenPanel>();
}

CGameScreen::~CGameScreen() { SetNamedCursor("Wait"); }

// Creates the window first, then composes the background, and creates the option strip last, as a
// child of the finished window.
bool CGameScreen::Create(CControlWnd* parentWnd, int id, void* data) {
    if (!CScreenWnd::Create(parentWnd, CGfxRect(0, 0, 640, 480), "", kStyleBackground | kStyleStyledText, 0,
                            CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)))
        return false;
    screenId = id;
    screenData = data;
    const CScreenBackground look = GetScreenBackground(id);
    char path[64];
    if (FormatBackgroundPath(look.background, path, sizeof path)) background.LoadImage(path, 0, -1);
    // The bar is blended into the background surface once, here, so Draw needs a single blit. A
    // bar of -1 leaves the picture plain.
    if (look.bar >= 0) {
        char barPath[64], maskPath[64];
        std::snprintf(barPath, sizeof barPath, "RECURSOS\\BARRA%u.bmp", unsigned(look.bar));
        std::snprintf(maskPath, sizeof maskPath, "RECURSOS\\BARRAMASK%u.bmp", unsigned(look.bar));
        CSurface bar, mask;
        bar.LoadImage(barPath, 0, -1);
        mask.LoadImage(maskPath, 0, -1);
        // The bar's place takes its size from the loaded image, so it has to be loaded before this
        // line.
        const CGfxRect at = CGfxRect::FromPointSize({0, look.barTop}, bar.Size());
        background.BlendMasked(at, mask, {0, 0}, bar, {0, 0});
    }
    paletteIndex = 1;
    SetCursorName("");
    nextArgument = 0;
    // Match options are asked for only when the screen's row allows them and the screen was given
    // data. The base panel ignores the flag; a panel from makePanel may use it.
    panel->Create(this, 41, 3, look.matchOptions && data != nullptr);
    return true;
}

int CGameScreen::Open(CControlWnd*, void*, int32_t) { return 0; }

void CGameScreen::Show() {
    // A non-zero result from the palette hook means no transition is started here; without a hook
    // the result is 0 and the screen redraws itself.
    const int switched = g_gameScreenLinks.setPalette ? g_gameScreenLinks.setPalette(paletteIndex) : 0;
    if (!switched) RedrawWithTransition(4);
}

void CGameScreen::Draw(CDrawContext& dc) { dc.Blit(CGfxRect(0, 0, 640, 480), background, 0, 0); }

// Ends the modal run with 900 as its result, whichever control called.
void CGameScreen::EndModalReturnToMenu(CControlWnd*) { EndModal(900); }

// ---- helpers ----

void DrawStripedBar(CDrawContext& dc, const CGfxRect& rect, CGfxColour stripe, CGfxColour fill) {
    dc.FillRectColour(rect, fill, 256);
    // [start, end) from the edge inward: widths 20, 15, 11, 9, 4, 2, 1.
    static constexpr int kStripes[7][2] = {{0, 20}, {21, 36}, {38, 49}, {52, 61}, {65, 69}, {74, 76}, {84, 85}};
    // Leaves 3 pixels of the fill colour above and below the stripes.
    const int top = rect.top + 3, bottom = rect.bottom - 3;
    // Each stripe is drawn twice, mirrored. In a bar from 0 to 640, {21, 36} covers 21 to 36 on
    // the left and 604 to 619 on the right. The two sets meet when the bar is narrower than 170.
    for (const auto& s : kStripes) {
        dc.FillRectColour(CGfxRect(rect.left + s[0], top, rect.left + s[1], bottom), stripe, 256);
        dc.FillRectColour(CGfxRect(rect.right - s[1], top, rect.right - s[0], bottom), stripe, 256);
    }
}

// rect is the box itself; the window is 3 pixels larger to the right and below to make room for
// the shadow. A 100 x 50 box gets a 103 x 53 window.
bool CShadowBoxWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect) {
    return CControlWnd::Create(parentWnd, CGfxRect::FromSize(rect.left, rect.top, rect.Width() + 3, rect.Height() + 3),
                               "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
}

void CShadowBoxWnd::Draw(CDrawContext& dc) {
    // Takes off the 3 pixels that Create added, so the two numbers must change together. The box
    // starts at 0, 0 because drawing is relative to the window.
    const CGfxRect box = CGfxRect::FromPointSize({0, 0}, {Width() - 3, Height() - 3});
    dc.DrawFrame(box, 2, CGfxColour(0, 0, 0));
    // Deflating by 2, the frame's thickness, keeps the white fill off the black frame.
    dc.FillRectColour(box.Deflate(2), CGfxColour(255, 255, 255), 256);
    dc.DrawDropShadow(box, 33, 99);
}
