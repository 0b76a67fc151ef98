/*
 * Lets the manager pick one of the ready-made formations, each drawn as a small pitch with dots on
 * its own button. Open builds the popup and loads the three images that the buttons share; a click
 * then goes through the event map to a handler that ends the modal run with the answer. The
 * control id carries the formation number: Open adds it to the first id, and both the click
 * handler and the button's Draw subtract it again. No club's tactic is changed here.
 */
#include "screens/tactics/predefined_tactics.h"

#include "screens/tactics/tactics_tables.h"
#include "screens/tactics/tactics_ui.h"

using namespace tacticsui;

namespace {
// Control ids: a button per predefined tactic from the first on.
enum : int { kIdFirstTactic = 520, kIdLastTactic = 529 };

const CEventMapEntry kEntries[] = {
    {kEventClick, kIdFirstTactic, kIdLastTactic, VD_EVENT_HANDLER(CPredefinedTacticsDlg::OnTacticChosen), 0},
    {kEventClick, CPredefinedTacticsDlg::kCancel, CPredefinedTacticsDlg::kCancel, VD_EVENT_HANDLER(CPredefinedTacticsDlg::OnCancel), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

}  // namespace

CPredefinedTacticsDlg::~CPredefinedTacticsDlg() { Destroy(); }

const CEventMap* CPredefinedTacticsDlg::GetEventMap() const { return &kMap; }

int CPredefinedTacticsDlg::Open(CControlWnd* screen) {
    if (!CScreenWnd::Create(screen, Box(104, 158, 451, 250), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return 0;
    SetFont("DerIdu14");
    style |= 8;
    pitch.LoadImage("recursos\\iconos\\tacticas\\predefwincampo.bmp", 0, -1);
    playerDot.LoadImage("recursos\\iconos\\tacticas\\predefwinjug.bmp", 0, -1);
    keeperDot.LoadImage("recursos\\iconos\\tacticas\\predefwinpor.bmp", 0, -1);
    cancel.Create(this, Box(170, 218, 110, 25), "CANCEL", 0, kCancel, CGfxColour(255, 255, 0),
                  CGfxColour(160, 160, 200));
    for (int n = 0; n < kPredefinedTacticCount; ++n) {
        CPredefinedTacticButtonWnd& b = buttons[n];
        const bool top = n < 5;
        // Five buttons to a row, 80 pixels apart: n = 7 is column 2 of the lower row, so x = 24 +
        // 160 = 184 and y = 135.
        b.Create(this, Box(24 + 80 * (n % 5), top ? 35 : 135, 80, top ? 91 : 75), g_predefinedTacticNames[n], kStyleStyledText,
                 kIdFirstTactic + n, CGfxColour::Inherit(), CGfxColour::Inherit());
        b.SetStateImage(&pitch, 0, 0, 50, 0);
        b.SetStateImage(&playerDot, 1, 0, 50, 0);
        b.SetStateImage(&keeperDot, 2, 0, 50, 0);
    }
    RedrawWithTransition(6);
    return 1;
}

void CPredefinedTacticsDlg::OnTacticChosen(CControlWnd* button) {
    // Id 523 answers 3; the answers run from 0 to 9 and so cannot be mistaken for kCancel.
    if (button) EndModal(button->controlId - kIdFirstTactic);
}

void CPredefinedTacticsDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    DrawDialogChrome(dc, w, h, CGfxColour(132, 0, 0), CGfxColour(165, 32, 33));
    dc.SelectFont(fontName);
    DrawTextIn(dc, "PREDEFINED TACTICS", CGfxRect(2, 2, w - 2, 27), textColour);
}

void CPredefinedTacticButtonWnd::Draw(CDrawContext& dc) {
    const int n = controlId - kIdFirstTactic;
    // n indexes the diagram table below, so an id outside the range must draw nothing.
    if (n < 0 || n >= kPredefinedTacticCount) return;
    const int w = Width(), h = Height();
    const bool top = n < 5;
    // The 16-pixel caption strip is above the diagram in the top row and at the foot of the button
    // in the lower one: a height of 75 puts it at 59, with the diagram starting at 0 instead of
    // 16.
    const int strip = top ? 0 : h - 16, d = top ? 16 : 0;
    const bool hover = (state & kStateHover) != 0;
    if (top && !hover) dc.FillRectColour(Box(0, 0, w, 16), kWhite, 256);
    if (CSurface* image = GetStateImage(0)) DrawImageAt(dc, 0, d, *image);
    if (CSurface* keeper = GetStateImage(2)) DrawSpriteAt(dc, 26, d + 43, *keeper);
    if (CSurface* dot = GetStateImage(1))
        for (const auto& p : g_predefinedTacticDiagrams[n]) DrawSpriteAt(dc, p[0], p[1] + d, *dot);
    CGfxColour captionColour = kBlack;
    if (hover) {
        dc.FillGradientRect(Box(0, strip, w, 16), CGfxColour(80, 80, 120), CGfxColour(140, 140, 180), 256);
        captionColour = kWhite;
    }
    DrawTextIn(dc, Caption(), CGfxRect(0, strip, w, strip + 16), captionColour);
}
