// The message box and the click handler that ends a screen with the id of
// the control clicked.
#include "toolkit/messagebox.h"

#include <algorithm>
#include <memory>

#include "frame/screen_seam.h"
#include "toolkit/buttons.h"
#include "toolkit/displaywnd.h"
#include "toolkit/registries.h"

// Run reads a text at language * 6 + the bit number of the button's flag, so the columns must stay
// in the order of the flag bits: Retry is 8, bit 3, and in English (row 1) that is entry 9. The
// French accent is written in octal because an octal escape ends after three digits, while a hex
// escape would also swallow the "e" that follows.
const char* const g_msgBoxButtons[6 * 6] = {
    "Aceptar",  " Si ",  " No ",  "Reintentar",          "Ignorar", "Cancelar",        // Spanish
    " OK ",     " Yes ", " No ",  "Retry",               "Ignore",  "Cancel",          // English
    " OK ",     " Si ",  " No ",  "Ritenta",             "Ignora",  "Cancella",        // Italian
    "Acceptar", " Si ",  " No ",  "Reintentar",          "Ignorar", "Cancel\xB7lar",   // Catalan
    "Aceptar",  " Si ",  " No ",  "Reintentar",          "Ignorar", "Cancelar",        // Latin-American Spanish
    " OK ",     " Oui ", " Non ", "R\351essayer",        "Ignorer", "Annuler",         // French
};

namespace {

constexpr CHotkey Keys(uint32_t yes) {
    return {yes, kMsgYes};
}

}  // namespace

// The rows must follow the same language order as g_msgBoxButtons, because Run picks both with one
// language number. 13 is Enter and 27 is Escape; only the letter for Yes differs between rows.
const CHotkey g_msgBoxHotkeys[6][7] = {
    {{13, kMsgOk}, Keys('S'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
    {{13, kMsgOk}, Keys('Y'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
    {{13, kMsgOk}, Keys('S'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
    {{13, kMsgOk}, Keys('S'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
    {{13, kMsgOk}, Keys('S'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
    {{13, kMsgOk}, Keys('O'), {'N', kMsgNo}, {'R', kMsgRetry}, {'I', kMsgIgnore}, {27, kMsgCancel}, {0, 0}},
};

// EndModal acts only while this screen is the top modal window, so a click that comes after the
// box has ended changes nothing. A null control is ignored.
void CScreenWnd::EndModalWithControlId(CControlWnd* control) {
    if (control) EndModal(control->controlId);
}

namespace {

const CEventMapEntry kBoxEntries[] = {
    {kEventClick, 0, 65535, VD_EVENT_HANDLER(CScreenWnd::EndModalWithControlId), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kBoxMap = {CScreenWnd::RootEventMap(), kBoxEntries};

// Any language number outside 0 to 5 falls back to 1, English, which keeps the indexes into both
// tables in range.
int Language() { return g_languageIndex >= 0 && g_languageIndex <= 5 ? g_languageIndex : 1; }

}  // namespace

const CEventMap* CMessageBoxWnd::GetEventMap() const { return &kBoxMap; }

// Buttons grow leftwards from nextButton, each 16 high and 10 wider than its text, with a gap of
// 4. With nextButton.x at 200 and a text 30 wide, the button spans 160 to 200 and the next one
// ends at 156. The width comes from the box's current font, so that must be set before the call.
// If Create fails, nextButton stays put and no hole is left in the row.
void CMessageBoxWnd::AddButton(const char* text, int id) {
    const int width = MeasureText(font, text).x + 10;
    auto button = std::make_unique<CButtonWnd>();
    if (!button->Create(this, CGfxRect(nextButton.x - width, nextButton.y - 16, nextButton.x, nextButton.y), text,
                        kStyleBevel | kStyleHoverColours, id, CGfxColour(0, 0, 0), CGfxColour::Inherit()))
        return;
    button->frameColour = CGfxColour(128, 128, 128);
    button->shadowColour = CGfxColour(192, 192, 192);
    button->lightColour = CGfxColour(224, 224, 224);
    button->highlightColour = CGfxColour(255, 255, 255);
    button->hoverTextColour = CGfxColour(255, 255, 255);
    button->SetCursorName("curbot1");
    button->SetPressedCursorName("curbot2");
    // release() gives up ownership here; without it the unique_ptr would delete a button that is
    // already in the layer.
    AddToLayer(button.release(), 0);
    nextButton.x -= width + 4;
}

int CMessageBoxWnd::Run(CControlWnd* parentWnd, const char* caption, const char* text, uint32_t flags,
                        uint32_t timeout, int timeoutResult) {
    if (!caption) caption = "";
    if (!text) text = "";
    const CGfxPoint centre{parentWnd->Width() / 2, parentWnd->Height() / 2};
    const int cw = MeasureText(FindFont("Indust18"), caption).x;
    const CGfxPoint textSize = MeasureText(FindFont("Deridu10"), text);
    // The wider of caption and text sets the width, with a minimum of 160. A caption 100 wide over
    // a text of 200 by 30 gives W = 200, hw = 119 and hh = 54, so a box of 238 by 108.
    int W = std::max(cw, textSize.x);
    if (W <= 160) W = 160;
    const int hw = W / 2 + 19, hh = textSize.y / 2 + 39;
    const CGfxRect rect(centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh);
    const uint32_t boxStyle = kStyleFramed | kStyleSaveUnder | kStyleDraggable | (flags & ~0xFFu);
    if (!CScreenWnd::Create(parentWnd, rect, caption, boxStyle, 0, CGfxColour(255, 255, 255), CGfxColour(255, 255, 255)))
        return timeoutResult;
    // Set before the loop starts because the kTimerDestroy handler ends the box with whatever
    // modalResult holds; this is how a timeout comes to return timeoutResult.
    modalResult = timeoutResult;
    SetFont("Deridu10");
    effectParams[1] = 21;
    effectParams[3] = 96;
    LoadStateImage("dat\\icoexcl.bmp", 0, 0, 50, 0);
    auto label = std::make_unique<CTextWnd>();
    const CGfxPoint at = hitRect.TopLeft();
    label->Create(this, CGfxRect::FromSize(at.x + 16, at.y + 32, W + 5, textSize.y + 5), text, 0, 0, CGfxColour(0, 0, 0),
                  CGfxColour::Inherit());
    AddToLayer(label.release(), 0);
    nextButton = {hitRect.right - 6, hitRect.bottom - 6};
    const int language = Language();
    // The order runs from Cancel to OK because buttons are placed from right to left, which leaves
    // OK leftmost.
    for (const uint32_t flag : {kMsgCancel, kMsgIgnore, kMsgRetry, kMsgNo, kMsgYes, kMsgOk}) {
        if (!(flags & flag)) continue;
        // Turns the flag into its column by finding its bit, for example 16 gives 4.
        int index = 0;
        while ((1u << index) != flag) ++index;
        AddButton(g_msgBoxButtons[language * 6 + index], int(flag));
    }
    // The label and buttons were made under Deridu10; the box changes to Indust18, the font its
    // caption was measured with, before it is drawn.
    SetFont("Indust18");
    Redraw(false);
    RedrawWithTransition(6);
    if (timeout) StartTimer(kTimerDestroy, timeout);
    AddHotkeys(g_msgBoxHotkeys[language]);
    Activate();
    const int result = RunModal(0);
    Destroy();
    return result;
}

int ShowMessageBox(CControlWnd* parentWnd, const char* caption, const char* text, uint32_t flags, uint32_t timeout,
                   int timeoutResult) {
    if (!parentWnd) parentWnd = GetDisplayWnd();
    if (!g_interactive || !parentWnd || !parentWnd->alive) {
        if (timeout) return timeoutResult;
        // Tried from the highest flag down, so Yes | No answers No.
        for (const uint32_t flag : {kMsgCancel, kMsgIgnore, kMsgRetry, kMsgNo, kMsgYes, kMsgOk})
            if (flags & flag) return int(flag);
        return timeoutResult;
    }
    if (CDisplayWnd* display = GetDisplayWnd()) display->Present();
    CMessageBoxWnd box;
    return box.Run(parentWnd, caption, text, flags, timeout, timeoutResult);
}
