// The one-line edit box: typing, deleting, caret keys, the caret's blink and
// password stars.
#include "toolkit/editbox.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/input_keys.h"

namespace {

constexpr int kMaxStars = 79;

}  // namespace

bool CEditBoxWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                         CGfxColour textCol, CGfxColour face) {
    if (!CStaticWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    const int length = int(std::strlen(Caption()));
    caret = length;
    caretState = 0;
    maxLength = std::max(maxLength, length);
    StartTimer(kTimerCaret, 768);
    return true;
}

void CEditBoxWnd::SetMaxLength(int n) {
    maxLength = n;
    const std::string text = Caption();
    if (n >= 0 && int(text.size()) > n) SetText(text.substr(0, size_t(n)).c_str());
    Redraw(false);
}

void CEditBoxWnd::Draw(CDrawContext& dc) {
    const char* text = Caption();
    const int length = int(std::strlen(text));
    char stars[kMaxStars + 1];
    const char* shown = text;
    int shownLength = length;
    if (style & kStylePassword) {
        shownLength = std::min(length, kMaxStars);
        std::memset(stars, '*', size_t(shownLength));
        stars[shownLength] = 0;
        shown = stars;
    }
    const CGfxRect local = GetLocalRect();
    if (!(style & kStyleTransparent)) dc.FillRectRGB(local, dc.faceColour);
    dc.DrawText(shown, local, 256);
    caret = std::clamp(caret, 0, length);
    if (caretState == 2) return;
    const std::string before(shown, size_t(std::min(caret, shownLength)));
    const CGfxPoint size = MeasureText(font, shown);
    const int w = local.Width(), h = local.Height();
    const int left = (dc.flags & kStyleAlignLeft) ? 0 : (dc.flags & kStyleAlignRight) ? w - size.x : w / 2 - size.x / 2;
    const int top = (dc.flags & kStyleAlignTop) ? 0 : (dc.flags & kStyleAlignBottom) ? h - size.y : h / 2 - size.y / 2;
    const int x = std::max(MeasureText(font, before.c_str()).x - 1, 0) + left;
    dc.DrawVLine({x, top}, size.y, caretState == 1 ? CGfxColour(255, 255, 255) : CGfxColour(0, 0, 0), 256);
}

void CEditBoxWnd::OnChar(int character, int repeat) {
    std::string text = Caption();
    const int length = int(text.size());
    caret = std::clamp(caret, 0, length);
    if (character == 8) {
        // At the start there is nothing to delete: nothing happens at all.
        if (caret == 0) return;
        text.erase(size_t(caret - 1), 1);
        --caret;
    } else if (character >= 32 && character <= 255 && length < maxLength) {
        text.insert(size_t(caret), 1, char(character));
        ++caret;
    } else {
        // Enter, Escape and a full box's characters go on to the screen.
        CStaticWnd::OnChar(character, repeat);
        return;
    }
    SetText(text.c_str());
    Redraw(false);
    FireEvent(kEventTextChanged);
}

void CEditBoxWnd::OnKeyDown(int scanCode, int repeat) {
    // With NumLock on (and Shift not held) the keypad's 4 and 6, which share
    // their codes with the arrows, type digits: their characters follow and
    // the caret must stay for them.
    const bool typed = !(scanCode & plat::kScanExtended) && (g_keyDownFlags & plat::kMkNumLock) &&
                       !(g_keyDownFlags & plat::kMkShift);
    const int key = typed ? 0 : scanCode & 0xFF;
    if (key == 0x4B) {
        caret = std::max(caret - 1, 0);
    } else if (key == 0x4D) {
        // Held at the end of the text, so the left arrow moves at once again.
        caret = std::min(caret + 1, int(std::strlen(Caption())));
    } else {
        CStaticWnd::OnKeyDown(scanCode, repeat);
    }
    Redraw(false);
}

void CEditBoxWnd::OnSetFocus(CControlWnd*) {
    caretState = 1;
    Redraw(false);
}

bool CEditBoxWnd::OnKillFocus(CControlWnd*) {
    if (focusMode == CEditBoxFocus::kKeep) return false;
    caretState = 2;
    Redraw(false);
    return true;
}

void CEditBoxWnd::OnTimer(uint32_t id, int count) {
    if (id != kTimerCaret) {
        CStaticWnd::OnTimer(id, count);
        return;
    }
    if (!IsEnabled()) return;
    if (g_modalWnd && g_modalWnd->kind != kKindDisplay) {
        bool inside = false;
        const CControlWnd* c = this;
        for (int level = 0; c && level <= 8 && !inside; ++level, c = c->parent) inside = c == g_modalWnd;
        if (!inside) return;
    }
    if (g_focusWnd != this || caretState == 2) return;
    caretState ^= 1;
    Redraw(false);
}
