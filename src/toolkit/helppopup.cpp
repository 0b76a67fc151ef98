// The help pop-up over a game screen.
#include "toolkit/helppopup.h"

namespace {

// Control ids.
enum : int { kIdOk = 900 };

// A click on OK is the one event handled here; the zero row ends the table.
const CEventMapEntry kHelpEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CMiniHelpWnd::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kHelpMap = {CScreenWnd::RootEventMap(), kHelpEntries};

const CGfxColour kWhite(255, 255, 255);
const CGfxColour kBlack(0, 0, 0);

}  // namespace

const CEventMap* CMiniHelpWnd::GetEventMap() const { return &kHelpMap; }

void CMiniHelpWnd::OnOk(CControlWnd*) { EndModal(1); }

// Only a window that cannot be made gives false; the results of building the background, icon,
// button and page are not passed on.
bool CMiniHelpWnd::Create(CControlWnd* parentWnd, const char* caption, const char* helpPage) {
    const uint32_t st = kStyleSaveUnder | kStyleStyledText | kStyleDraggable | kStylePopupDarken;
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(50, 30, 540, 420), caption, st, 0, kWhite, kBlack)) return false;
    SetFont("DerIdu14");
    // The ramp has the background's sides swapped, 210 x 540 against 540 x 210. Both stay local to
    // this step: a failure in the chain skips the drawing and the pop-up still opens.
    CSurface ramp;
    if (ramp.Create(210, 540, kFormat8) && ramp.GradientFill(kBlack, CGfxColour(0, 0, 128)) &&
        background.Create(540, 210, kFormat8))
        background.DrawSprite(1, 0, 0, CGfxRect(0, 0, 540, 210), ramp, nullptr, {0, 0}, 256);
    icon.Create(this, CGfxRect::FromSize(6, 7, 25, 30), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                CGfxColour::Inherit());
    icon.LoadStateImage("RECURSOS\\ICONOS\\MINIHELP.GIF", 0, 0x10, 50, 0);
    okButton.Create(this, CGfxRect::FromSize(400, 389, 74, 25), "OK", 0, kIdOk, CGfxColour(255, 223, 0), kWhite);
    page.Create(this, CGfxRect::FromSize(39, 11, 490, 370), "", 0, 0, kBlack, kWhite);
    CTextViewWnd& view = page.view;
    view.ParseHtml(helpPage, false);
    view.SetFonts("Micro8", "Micro8B", nullptr, nullptr);
    // Levels 0-4, largest font first; one name serves as both normal and bold.
    static const char* const kHeadings[5] = {"Deridu18", "Deridu14", "Deridu12", "Deridu10", "Deridu8"};
    for (int level = 0; level < 5; ++level) view.SetHeadingFonts(level, kHeadings[level], kHeadings[level], nullptr, nullptr);
    CScrollBarPartWnd& back = view.scrollBar.Part(CScrollBarWnd::kBackArrow);
    back.LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
    back.LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, -1);
    CScrollBarPartWnd& forward = view.scrollBar.Part(CScrollBarWnd::kForwardArrow);
    forward.LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
    forward.LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, -1);
    RedrawWithTransition(6);
    return true;
}

void CMiniHelpWnd::Draw(CDrawContext& dc) {
    // Black fills the upper 210 rows and the background picture the lower 210, together the
    // window's 420.
    dc.FillRectColour(CGfxRect(0, 0, 540, 210), kBlack, 256);
    dc.Blit(CGfxRect(0, 210, 540, 420), background, 0, 0);
    dc.DrawFrame(CGfxRect(0, 0, 540, 420), 2, kWhite);
    // Leaves 4 pixels around the page control, which covers 39-529 by 11-381.
    dc.DrawFrame(CGfxRect(35, 7, 533, 385), 2, kWhite);
    // Saved and put back because the context's style outlives this call, and later text would be
    // turned as well.
    const uint8_t orientation = dc.style[4];
    dc.style[4] = 1;  // a quarter turn: the caption runs down the left strip
    dc.DrawText(Caption(), CGfxRect(2, 37, 35, 420), 256);
    dc.style[4] = orientation;
}
